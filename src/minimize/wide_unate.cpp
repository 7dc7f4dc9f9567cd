#include "minimize/wide_unate.h"

#include <algorithm>
#include <bit>

namespace vrx::wide {

namespace {

// How often each input appears as a 0-literal and as a 1-literal.
struct LiteralCounts {
    std::vector<int> zeros;
    std::vector<int> ones;
};

LiteralCounts count_literals(const Layout& layout, const Cubes& cubes)
{
    const auto n = static_cast<std::size_t>(layout.inputs());
    LiteralCounts counts{std::vector<int>(n), std::vector<int>(n)};
    const Cube& inputs = layout.input_mask();
    for (const Cube& c : cubes)
        for (std::size_t w = 0; w < layout.words(); ++w) {
            const Word x = c[w] & inputs[w];
            const Word low = inputs[w] & 0x5555555555555555ULL;
            const Word zero = x & ~(x >> 1) & low;  // field 01
            const Word one = ~x & (x >> 1) & low;   // field 10
            for (Word b = zero; b != 0; b &= b - 1)
                ++counts.zeros[w * 32 + static_cast<std::size_t>(std::countr_zero(b)) / 2];
            for (Word b = one; b != 0; b &= b - 1)
                ++counts.ones[w * 32 + static_cast<std::size_t>(std::countr_zero(b)) / 2];
        }
    return counts;
}

// The variable to split on: the most binate one; for a unate cover the one with the most
// literals, so that the recursion still shrinks. -1 when no cube has a literal.
struct Split {
    int variable = -1;
    bool binate = false;
};

Split choose_split(const LiteralCounts& counts)
{
    Split best;
    int best_sum = 0;
    for (std::size_t i = 0; i < counts.zeros.size(); ++i) {
        const bool binate = counts.zeros[i] > 0 && counts.ones[i] > 0;
        const int sum = counts.zeros[i] + counts.ones[i];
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

int split_input(const Layout& layout, const Cubes& cubes) { return choose_split(count_literals(layout, cubes)).variable; }

bool is_tautology(const Layout& layout, Cubes cubes)
{
    for (;;) {
        if (cubes.empty())
            return false;
        if (has_universal(layout, cubes))
            return true;
        const LiteralCounts counts = count_literals(layout, cubes);
        // A unate variable can be set to the value its literals avoid: only the cubes without
        // a literal there remain, and they must cover everything.
        std::vector<int> unate;
        bool binate = false;
        for (std::size_t i = 0; i < counts.zeros.size(); ++i) {
            if (counts.zeros[i] > 0 && counts.ones[i] > 0)
                binate = true;
            else if (counts.zeros[i] + counts.ones[i] > 0)
                unate.push_back(static_cast<int>(i));
        }
        if (!binate)
            return false;
        if (!unate.empty()) {
            std::erase_if(cubes, [&](const Cube& c) {
                return std::any_of(unate.begin(), unate.end(), [&](int i) { return layout.field(c, i) != 3; });
            });
            continue;
        }
        // Fewer points than the space holds cannot cover it (exact while the counts fit).
        const int active = static_cast<int>(std::count_if(counts.zeros.begin(), counts.zeros.end(),
                                                          [](int z) { return z > 0; }));
        if (active < 63) {
            unsigned long long points = 0;
            for (const Cube& c : cubes)
                points += 1ULL << (active - layout.literals(c));
            if (points < (1ULL << active))
                return false;
        }
        const int j = choose_split(counts).variable;
        if (!is_tautology(layout, cofactor(layout, cubes, j, 0)))
            return false;
        cubes = cofactor(layout, cubes, j, 1);
    }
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
    const int j = choose_split(count_literals(layout, cubes)).variable;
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

std::optional<Cube> complement_hull(const Layout& layout, const Cubes& cubes)
{
    if (cubes.empty())
        return layout.universal(false);
    if (has_universal(layout, cubes))
        return std::nullopt;
    const Cube common = hull(layout, cubes);
    if (!layout.inputs_universal(common)) {
        // F' = l' + l·(F_l)': two or more common literals make the hull universal; one
        // literal gives its half-space alone when F_l is a tautology.
        if (layout.literals(common) >= 2)
            return layout.universal(false);
        Cubes rest;
        rest.reserve(cubes.size());
        for (const Cube& c : cubes)
            rest.push_back(layout.cofactor(c, common));
        if (!is_tautology(layout, std::move(rest)))
            return layout.universal(false);
        Cubes half;
        append_complement_of_cube(layout, common, half);
        return half.front();
    }
    const int j = choose_split(count_literals(layout, cubes)).variable;
    std::optional<Cube> low = complement_hull(layout, cofactor(layout, cubes, j, 0));
    if (low && layout.inputs_universal(*low)) {
        // Any point of the other half makes the hull universal: a tautology test decides.
        if (!is_tautology(layout, cofactor(layout, cubes, j, 1)))
            return low;
        layout.set_field(*low, j, 1);
        return low;
    }
    std::optional<Cube> high = complement_hull(layout, cofactor(layout, cubes, j, 1));
    if (low)
        layout.set_field(*low, j, 1);
    if (high)
        layout.set_field(*high, j, 2);
    if (low && high) {
        unite(*low, *high);
        return low;
    }
    return low ? low : high;
}

}  // namespace vrx::wide
