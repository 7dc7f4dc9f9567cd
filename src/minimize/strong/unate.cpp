#include "minimize/strong/unate.h"

#include <algorithm>
#include <bit>

namespace vrx::wide {

namespace {

// Adds the literals of one cube (its words masked by `inputs`) to the counts.
void add_literals(const Word* c, const Word* inputs, std::size_t words, std::vector<int>& zeros, std::vector<int>& ones)
{
    for (std::size_t w = 0; w < words; ++w) {
        const Word x = c[w] & inputs[w];
        const Word low = inputs[w] & 0x5555555555555555ULL;
        for (Word b = x & ~(x >> 1) & low; b != 0; b &= b - 1)  // field 01
            ++zeros[w * 32 + static_cast<std::size_t>(std::countr_zero(b)) / 2];
        for (Word b = ~x & (x >> 1) & low; b != 0; b &= b - 1)  // field 10
            ++ones[w * 32 + static_cast<std::size_t>(std::countr_zero(b)) / 2];
    }
}

// Adds the literals of flat cubes (`words` words each; `low` holds bit 2i of every input, so
// that other bits are not looked at) to the counts.
void add_literals_flat(const std::vector<Word>& cubes, std::size_t words, const Word* low, int* zeros, int* ones)
{
    for (std::size_t at = 0; at < cubes.size(); at += words)
        for (std::size_t w = 0; w < words; ++w) {
            const Word x = cubes[at + w];
            const std::size_t first = w * 32;  // the input of the word's lowest field
            for (Word b = x & ~(x >> 1) & low[w]; b != 0; b &= b - 1)  // field 01
                ++zeros[first + static_cast<std::size_t>(std::countr_zero(b)) / 2];
            for (Word b = ~x & (x >> 1) & low[w]; b != 0; b &= b - 1)  // field 10
                ++ones[first + static_cast<std::size_t>(std::countr_zero(b)) / 2];
        }
}

LiteralCounts count_literals(const Layout& layout, const Cubes& cubes)
{
    const auto n = static_cast<std::size_t>(layout.inputs());
    LiteralCounts counts;
    counts.zeros.assign(n, 0);
    counts.ones.assign(n, 0);
    for (const Cube& c : cubes)
        add_literals(c.data(), layout.input_mask().data(), layout.words(), counts.zeros, counts.ones);
    return counts;
}

// The variable to split on: the most binate one; for a unate cover the one with the most
// literals, so that the recursion still shrinks. -1 when no cube has a literal.
struct Split {
    int variable = -1;
    bool binate = false;
};

Split choose_split(const std::vector<int>& zeros, const std::vector<int>& ones)
{
    Split best;
    int best_sum = 0;
    for (std::size_t i = 0; i < zeros.size(); ++i) {
        const bool binate = zeros[i] > 0 && ones[i] > 0;
        const int sum = zeros[i] + ones[i];
        if (sum == 0 || (best.binate && !binate))
            continue;
        if ((binate && !best.binate) || sum > best_sum) {
            best = {static_cast<int>(i), binate};
            best_sum = sum;
        }
    }
    return best;
}

// The cubes that meet x_j = value, with input j made don't care.
Cubes cofactor(const Layout& layout, const Cubes& cubes, int j, unsigned value)
{
    Cubes out;
    out.reserve(cubes.size());
    const unsigned wanted = value == 0 ? 1U : 2U;
    for (const Cube& c : cubes)
        if ((layout.field(c, j) & wanted) != 0) {
            out.push_back(c);
            layout.set_field(out.back(), j, 3);
        }
    return out;
}

int split_of(const LiteralCounts& counts) { return choose_split(counts.zeros, counts.ones).variable; }

bool has_universal(const Layout& layout, const Cubes& cubes)
{
    return std::any_of(cubes.begin(), cubes.end(), [&](const Cube& c) { return layout.inputs_universal(c); });
}

// The smallest cube containing every cube (inputs only).
Cube hull(const Layout& layout, const Cubes& cubes)
{
    Cube h(layout.words());
    for (const Cube& c : cubes)
        unite(h, c);
    for (std::size_t w = 0; w < h.size(); ++w)
        h[w] &= layout.input_mask()[w];
    return h;
}

// The half-space cubes whose union is the complement of one cube.
void append_complement_of_cube(const Layout& layout, const Cube& c, Cubes& out)
{
    for (int i = 0; i < layout.inputs(); ++i) {
        const unsigned f = layout.field(c, i);
        if (f == 3)
            continue;
        Cube half = layout.universal(false);
        layout.set_field(half, i, 3U & ~f);
        out.push_back(std::move(half));
    }
}

}  // namespace

int split_input(const Layout& layout, const Cubes& cubes) { return split_of(count_literals(layout, cubes)); }

int split_input(const Layout& layout, const std::vector<Word>& cubes, LiteralCounts& counts)
{
    const auto n = static_cast<std::size_t>(layout.inputs());
    counts.zeros.assign(n, 0);
    counts.ones.assign(n, 0);
    std::vector<Word>& low = counts.low;
    if (low.size() != layout.words()) {
        low.clear();
        for (std::size_t w = 0; w < layout.words(); ++w)
            low.push_back(layout.input_mask()[w] & 0x5555555555555555ULL);
    }
    add_literals_flat(cubes, layout.words(), low.data(), counts.zeros.data(), counts.ones.data());
    return split_of(counts);
}

namespace {

// The complement, counting the cubes made at every level against `budget`; once it is spent
// the answer is incomplete and the caller drops it.
Cubes complement_within(const Layout& layout, const Cubes& cubes, std::size_t& budget)
{
    if (budget == 0)
        return {};
    if (cubes.empty())
        return {layout.universal(false)};
    if (has_universal(layout, cubes))
        return {};
    Cubes out;
    if (cubes.size() == 1) {
        append_complement_of_cube(layout, cubes.front(), out);
        budget -= std::min(budget, out.size());
        return out;
    }
    // Literals common to every cube come out first: F = l·F_l, so F' = l' + l·(F_l)'.
    const Cube common = hull(layout, cubes);
    if (!layout.inputs_universal(common)) {
        append_complement_of_cube(layout, common, out);
        Cubes rest;
        rest.reserve(cubes.size());
        for (const Cube& c : cubes)
            rest.push_back(layout.cofactor(c, common));
        for (Cube& c : complement_within(layout, rest, budget))
            out.push_back(intersection(c, common));
        budget -= std::min(budget, out.size());
        return out;
    }
    const int j = split_of(count_literals(layout, cubes));
    Cubes low = complement_within(layout, cofactor(layout, cubes, j, 0), budget);
    Cubes high = complement_within(layout, cofactor(layout, cubes, j, 1), budget);
    // A cube in both halves needs no literal on x_j.
    std::sort(high.begin(), high.end());
    std::vector<bool> matched(high.size(), false);
    for (Cube& c : low) {
        const auto at = std::lower_bound(high.begin(), high.end(), c);
        if (at != high.end() && *at == c && !matched[static_cast<std::size_t>(at - high.begin())]) {
            matched[static_cast<std::size_t>(at - high.begin())] = true;
        } else {
            layout.set_field(c, j, 1);
        }
        out.push_back(std::move(c));
    }
    for (std::size_t i = 0; i < high.size(); ++i)
        if (!matched[i]) {
            layout.set_field(high[i], j, 2);
            out.push_back(std::move(high[i]));
        }
    budget -= std::min(budget, out.size());
    return out;
}

}  // namespace

std::optional<Cubes> complement(const Layout& layout, const Cubes& cubes, std::size_t budget)
{
    Cubes out = complement_within(layout, cubes, budget);
    if (budget == 0)
        return std::nullopt;
    return out;
}

namespace {

// The tautology test and the complement's hull over cubes stored as flat word arrays, one
// buffer per level of the recursion: each level filters and cofactors its cubes in place or
// into the next level's buffer, so that the recursion allocates nothing once the buffers
// have grown. Only the input fields are looked at.
class FlatUnate {
public:
    explicit FlatUnate(const Layout& layout)
        : inputs_count_(layout.inputs()), words_(layout.words()), levels_(static_cast<std::size_t>(layout.inputs()) + 2),
          zeros_(static_cast<std::size_t>(layout.inputs())), ones_(static_cast<std::size_t>(layout.inputs()))
    {
        for (std::size_t w = 0; w < words_; ++w) {
            inputs_.push_back(layout.input_mask()[w]);
            low_.push_back(layout.input_mask()[w] & 0x5555555555555555ULL);
        }
        regions_.resize(levels_.size() * words_);
    }

    bool fits(const Layout& layout) const { return layout.inputs() == inputs_count_ && layout.words() == words_; }

    void load(const Cubes& cubes)
    {
        std::vector<Word>& top = levels_[0];
        top.clear();
        for (const Cube& c : cubes)
            for (std::size_t w = 0; w < words_; ++w)
                top.push_back(c[w] & inputs_[w]);
    }

    void load(const Layout& layout, const Cofactors& cofactors)
    {
        std::vector<Word>& top = levels_[0];
        top.clear();
        const Cube& c = cofactors.c;
        for (const Cube* g : cofactors.cubes)
            if (layout.has_output(*g, cofactors.k) && !layout.disjoint_inputs(*g, c))
                for (std::size_t w = 0; w < words_; ++w)
                    top.push_back(((*g)[w] | ~c[w]) & inputs_[w]);
    }

    // Whether the cubes of `level` cover every input point; the level's buffer is used up.
    bool tautology(std::size_t level)
    {
        std::vector<Word>& cubes = levels_[level];
        for (;;) {
            if (cubes.empty())
                return false;
            if (has_universal(cubes))
                return true;
            // A unate variable can be set to the value its literals avoid: only the cubes
            // without a literal there remain, and they must cover everything.
            const int active = mark_unate_and_binate(cubes);
            if (active == 0)
                return false;
            if (std::any_of(unate_.begin(), unate_.end(), [](Word u) { return u != 0; })) {
                drop_cubes_with_unate_literals(cubes);
                continue;
            }
            // Fewer points than the space holds cannot cover it (exact while the counts fit).
            if (active < 63) {
                unsigned long long points = 0;
                for (std::size_t at = 0; at < cubes.size(); at += words_)
                    points += 1ULL << (active - literals(&cubes[at]));
                if (points < (1ULL << active))
                    return false;
            }
            count(cubes);
            const int j = split_variable();
            cofactor_into(cubes, j, 1, levels_[level + 1]);
            if (!tautology(level + 1))
                return false;
            keep_cofactor(cubes, j, 2);
        }
    }

    // Widens `acc` to hold the smallest cube containing the complement of the cubes of level
    // 0; `found` becomes true when the complement is not empty. Each bit the hull may add is
    // asked for at most once: is there an uncovered point with input i at that value? Each
    // uncovered cube found on the way adds all its bits, so most bits come with the first
    // few, and only the literals the hull keeps take a full proof. Level 0 stays as it is.
    void widen_by_uncovered(Word* acc, bool& found)
    {
        levels_[1] = levels_[0];
        std::copy(inputs_.begin(), inputs_.end(), region_of(1));
        if (!find_uncovered(1))
            return;
        found = true;
        unite(acc, region_of(1));
        for (int i = 0; i < inputs_count_; ++i)
            for (unsigned value : {1U, 2U}) {
                if ((Layout::field(acc, i) & value) != 0)
                    continue;
                cofactor_into(levels_[0], i, value, levels_[1]);
                std::copy(inputs_.begin(), inputs_.end(), region_of(1));
                Layout::set_field(region_of(1), i, value);
                if (find_uncovered(1))
                    unite(acc, region_of(1));
            }
    }

    // Looks for a cube of input points inside region_of(level) that no cube of `level` covers;
    // when there is one, answers true with such a cube in region_of(level). The unate inputs
    // are set to the values their literals avoid (an uncovered point exists there if
    // anywhere), the binate ones split. The level's buffer is used up.
    bool find_uncovered(std::size_t level)
    {
        std::vector<Word>& cubes = levels_[level];
        Word* const region = region_of(level);
        for (;;) {
            if (cubes.empty())
                return true;
            if (has_universal(cubes))
                return false;
            mark_unate_and_binate(cubes);
            if (std::any_of(unate_.begin(), unate_.end(), [](Word u) { return u != 0; })) {
                for (std::size_t w = 0; w < words_; ++w) {
                    // A unate input's literals are all 0 (field 01) or all 1 (field 10);
                    // the region takes the other value.
                    const Word u = unate_[w];
                    const Word zeros = zeros_seen_[w] & u;
                    region[w] = (region[w] & ~(u | u << 1)) | (zeros << 1) | (u & ~zeros);
                }
                drop_cubes_with_unate_literals(cubes);
                continue;
            }
            count(cubes);
            const int j = split_variable();
            cofactor_into(cubes, j, 1, levels_[level + 1]);
            std::copy_n(region, words_, region_of(level + 1));
            Layout::set_field(region_of(level + 1), j, 1);
            if (find_uncovered(level + 1)) {
                std::copy_n(region_of(level + 1), words_, region);
                return true;
            }
            keep_cofactor(cubes, j, 2);
            Layout::set_field(region, j, 2);
        }
    }

private:
    // Which inputs are unate and which binate in the cubes (bit 2i of unate_ and binate_),
    // from the union of their 0- and 1-literals (the inputs with a 0-literal in
    // zeros_seen_); answers the number of binate inputs.
    int mark_unate_and_binate(const std::vector<Word>& cubes)
    {
        std::vector<Word>& zeros = zeros_seen_;
        std::vector<Word>& ones = binate_;
        zeros.assign(words_, 0);
        ones.assign(words_, 0);
        for (std::size_t at = 0; at < cubes.size(); at += words_)
            for (std::size_t w = 0; w < words_; ++w) {
                const Word x = cubes[at + w];
                zeros[w] |= x & ~(x >> 1) & low_[w];
                ones[w] |= ~x & (x >> 1) & low_[w];
            }
        unate_.resize(words_);
        int active = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            unate_[w] = zeros[w] ^ ones[w];
            binate_[w] = zeros[w] & ones[w];
            active += count_ones(binate_[w]);
        }
        return active;
    }
    // Keeps the cubes without a literal on a unate input (see mark_unate_and_binate).
    void drop_cubes_with_unate_literals(std::vector<Word>& cubes) const
    {
        keep_flat(cubes, words_, [&](const Word* c) {
            for (std::size_t w = 0; w < words_; ++w)
                if ((~(c[w] & (c[w] >> 1)) & unate_[w]) != 0)
                    return false;
            return true;
        });
    }

    bool universal(const Word* c) const
    {
        for (std::size_t w = 0; w < words_; ++w)
            if ((c[w] & inputs_[w]) != inputs_[w])
                return false;
        return true;
    }
    bool has_universal(const std::vector<Word>& cubes) const
    {
        for (std::size_t at = 0; at < cubes.size(); at += words_)
            if (universal(&cubes[at]))
                return true;
        return false;
    }
    int literals(const Word* c) const { return literals_of(c, low_.data(), words_); }

    Word* region_of(std::size_t level) { return &regions_[level * words_]; }
    void unite(Word* acc, const Word* p) const
    {
        for (std::size_t w = 0; w < words_; ++w)
            acc[w] |= p[w];
    }

    // How often each input appears as a 0-literal and as a 1-literal.
    // As add_literals on every cube, in one loop (the levels hold input bits only).
    void count(const std::vector<Word>& cubes)
    {
        std::fill(zeros_.begin(), zeros_.end(), 0);
        std::fill(ones_.begin(), ones_.end(), 0);
        add_literals_flat(cubes, words_, low_.data(), zeros_.data(), ones_.data());
    }

    // The counted cubes' split variable, as split_input chooses it.
    int split_variable() const { return choose_split(zeros_, ones_).variable; }

    // The cubes that allow `value` (1: x_j = 0, 2: x_j = 1) at input j, with j made don't care.
    void cofactor_into(const std::vector<Word>& cubes, int j, unsigned value, std::vector<Word>& out) const
    {
        const FieldMasks at_j(j, value);
        out.resize(cubes.size());
        std::size_t kept = 0;
        if (words_ == 1) {  // most functions: a loop without inner loops
            for (const Word c : cubes)
                if ((c & at_j.wanted) != 0)
                    out[kept++] = c | at_j.free;
        } else {
            for (std::size_t at = 0; at < cubes.size(); at += words_)
                if ((cubes[at + at_j.word] & at_j.wanted) != 0) {
                    std::copy_n(&cubes[at], words_, &out[kept]);
                    out[kept + at_j.word] |= at_j.free;
                    kept += words_;
                }
        }
        out.resize(kept);
    }
    void keep_cofactor(std::vector<Word>& cubes, int j, unsigned value) const
    {
        const FieldMasks at_j(j, value);
        keep_flat(cubes, words_, [&](const Word* c) { return (c[at_j.word] & at_j.wanted) != 0; });
        for (std::size_t at = 0; at < cubes.size(); at += words_)
            cubes[at + at_j.word] |= at_j.free;
    }

    // Where input j's field lies: its word, the bits of `value` in it, and the whole field.
    struct FieldMasks {
        FieldMasks(int j, unsigned value)
            : word(static_cast<std::size_t>(2 * j) / 64), wanted(Word{value & 3U} << (static_cast<unsigned>(2 * j) % 64)),
              free(Word{3} << (static_cast<unsigned>(2 * j) % 64))
        {
        }
        std::size_t word;
        Word wanted;
        Word free;
    };

    int inputs_count_;
    std::size_t words_;
    std::vector<Word> inputs_;
    std::vector<Word> low_;
    std::vector<std::vector<Word>> levels_;  // a split removes a variable: inputs + 2 levels suffice
    std::vector<int> zeros_;
    std::vector<int> ones_;
    std::vector<Word> unate_;
    std::vector<Word> binate_;
    std::vector<Word> zeros_seen_;
    std::vector<Word> regions_;  // per level, the region find_uncovered searches
};

// The working buffers of the last layout, kept for their capacity: the minimizer asks for
// thousands of small tests on one layout.
FlatUnate& flat_unate(const Layout& layout)
{
    thread_local std::optional<FlatUnate> kept;
    if (!kept || !kept->fits(layout))
        kept.emplace(layout);
    return *kept;
}

}  // namespace

bool is_tautology(const Layout& layout, const Cubes& cubes)
{
    FlatUnate& flat = flat_unate(layout);
    flat.load(cubes);
    return flat.tautology(0);
}

bool is_tautology(const Layout& layout, const Cofactors& cofactors)
{
    FlatUnate& flat = flat_unate(layout);
    flat.load(layout, cofactors);
    return flat.tautology(0);
}

std::optional<Cube> complement_hull(const Layout& layout, const Cubes& cubes)
{
    FlatUnate& flat = flat_unate(layout);
    flat.load(cubes);
    Cube hull(layout.words());
    bool found = false;
    flat.widen_by_uncovered(hull.data(), found);
    if (!found)
        return std::nullopt;
    return hull;
}

bool widen_by_complement_hull(const Layout& layout, const Cofactors& cofactors, Cube& hull)
{
    FlatUnate& flat = flat_unate(layout);
    flat.load(layout, cofactors);
    bool found = false;
    flat.widen_by_uncovered(hull.data(), found);
    return found;
}

}  // namespace vrx::wide
