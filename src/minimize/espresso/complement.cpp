/*
 * Computes complements by fixing one variable at a time, solving both halves and joining the
 * answers with that variable's literal. complement_cubes lists the complement of one output, and
 * complement_per_output runs it on F and D together for each output and prunes the list.
 * SmallestCube follows the same recursion over many outputs but keeps one bounding cube per
 * branch. A set mask bit marks a literal and the data bit its sign; free positions hold data 1, so
 * equal cubes are equal word for word.
 */
#include "minimize/espresso/complement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>

#include "minimize/espresso/cube_math.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// b holds every point of a (both non-void).
bool contains(const SingleCube& b, const SingleCube& a)
{
    // Each literal of b must appear in a with the same sign: b with mask 01, data 01 contains a
    // with mask 11, data 01, but not one with data 10.
    return (b.mask & ~a.mask) == 0 && ((a.data ^ b.data) & b.mask) == 0;
}

bool key_less(const SingleCube& a, const SingleCube& b) { return std::tie(a.mask, a.data) < std::tie(b.mask, b.data); }

// The complement of one cube: one cube per negated literal.
void append_negated_literals(std::vector<SingleCube>& out, std::uint32_t data, std::uint32_t literals,
                             std::uint32_t inputs)
{
    for (std::uint32_t lit = literals; lit != 0; lit &= lit - 1) {
        // Isolates the lowest literal. Its sign is inverted and the other positions become free:
        // inputs 11, data 01, literals 11 give data 10 with mask 01, then data 11 with mask 10.
        const std::uint32_t bit = lit & (~lit + 1);
        out.push_back(SingleCube{(inputs & ~bit) | (~data & bit), bit});
    }
}

// The variable with the most literals (ties to the lowest bit): the split of a unate cover.
std::uint32_t most_used_variable(const SingleCover& f)
{
    std::array<int, 32> counts{};
    const std::uint32_t inputs = full_mask(f.variables);
    for (const SingleCube& c : f.cubes)
        for (std::uint32_t lit = c.mask & inputs; lit != 0; lit &= lit - 1)
            ++counts[static_cast<std::size_t>(std::countr_zero(lit))];
    const auto best = std::max_element(counts.begin(), counts.end());
    return *best == 0 ? 0 : std::uint32_t{1} << (best - counts.begin());
}

// Drops every cube contained in another one (of two equal cubes the first stays).
void remove_contained(std::vector<SingleCube>& cubes)
{
    // Larger cubes first, so a cube can only be contained in one before it.
    std::stable_sort(cubes.begin(), cubes.end(),
                     [](const SingleCube& a, const SingleCube& b) { return espresso_detail::bit_count(a.mask) < espresso_detail::bit_count(b.mask); });
    std::vector<SingleCube> kept;
    kept.reserve(cubes.size());
    // Testing against the kept cubes is enough: a dropped cube lies in a kept one, and containment
    // is transitive.
    for (const SingleCube& c : cubes)
        if (std::none_of(kept.begin(), kept.end(), [&](const SingleCube& k) { return contains(k, c); }))
            kept.push_back(c);
    cubes.swap(kept);
}

// x·A + x'·B, where neither half uses x.
std::vector<SingleCube> merge_halves(std::vector<SingleCube> a, std::vector<SingleCube> b, std::uint32_t x)
{
    // One common order lets a single pass pair off equal cubes. It relies on free positions having
    // the same data bit in both halves.
    std::sort(a.begin(), a.end(), key_less);
    std::sort(b.begin(), b.end(), key_less);
    std::vector<SingleCube> result;
    result.reserve(a.size() + b.size());
    std::vector<SingleCube> only_a;
    std::vector<SingleCube> only_b;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && key_less(a[i], b[j]))) {
            only_a.push_back(a[i++]);
        } else if (i == a.size() || key_less(b[j], a[i])) {
            only_b.push_back(b[j++]);
        } else {
            result.push_back(a[i]);  // in both halves: no literal of x
            ++i;
            ++j;
        }
    }
    // A cube inside a cube of the other half needs no literal of x either.
    for (const SingleCube& c : only_a) {
        // c belongs to the complement where x is 1 and o covers it where x is 0, so leaving x out
        // adds no wrong point. All of b is searched, since a cube present in both halves can do
        // the covering too.
        const bool lift = std::any_of(b.begin(), b.end(), [&](const SingleCube& o) { return contains(o, c); });
        result.push_back(lift ? c : SingleCube{c.data, c.mask | x});
    }
    for (const SingleCube& c : only_b) {
        const bool lift = std::any_of(a.begin(), a.end(), [&](const SingleCube& o) { return contains(o, c); });
        result.push_back(lift ? c : SingleCube{c.data & ~x, c.mask | x});
    }
    return result;
}

std::vector<SingleCube> complement_cubes(const SingleCover& f)
{
    const std::uint32_t inputs = full_mask(f.variables);
    // The recursion ends here or at a cube without literals: no cubes is constant 0, whose
    // complement is everything, and a literal-free cube is constant 1, whose complement is empty.
    if (f.cubes.empty())
        return {universal_single_cube(f.variables)};
    std::uint32_t all_one = inputs;
    std::uint32_t all_zero = inputs;
    for (const SingleCube& c : f.cubes) {
        if ((c.mask & inputs) == 0)
            return {};
        // A bit survives in all_one or all_zero only if each cube has that variable as a literal
        // of the same sign.
        all_one &= c.mask & c.data;
        all_zero &= c.mask & ~c.data;
    }

    // F = C·G: the complement is C' + G'.
    if (const std::uint32_t common = all_one | all_zero; common != 0) {
        std::vector<SingleCube> result;
        append_negated_literals(result, all_one, common, inputs);
        SingleCover g{{}, f.variables, 1};
        g.cubes.reserve(f.cubes.size());
        // The common literals become free in G. For x·y + x·z this leaves y + z, and the answer is
        // x' plus the complement of that. A lone cube turns into the universal cube, so its
        // recursion adds nothing.
        for (const SingleCube& c : f.cubes)
            g.cubes.push_back(SingleCube{c.data | common, c.mask & ~common});
        std::vector<SingleCube> rest = complement_cubes(g);
        result.insert(result.end(), rest.begin(), rest.end());
        return result;
    }

    // The fallback finds a variable because each cube still has a literal at this point. Splitting
    // on 0 would recurse on an unchanged cover without end.
    std::uint32_t x = select_binate_variable(f);
    if (x == 0)
        x = most_used_variable(f);
    std::vector<SingleCube> high = complement_cubes(cover_cofactor(f, SingleCube{inputs, x}));
    std::vector<SingleCube> low = complement_cubes(cover_cofactor(f, SingleCube{inputs & ~x, x}));
    return merge_halves(std::move(high), std::move(low), x);
}

// The smallest cube holding both input parts.
void supercube_into(Cube& into, std::uint32_t data, std::uint32_t mask, std::uint32_t inputs)
{
    // A literal stays only where both cubes have it with the same sign. Masks 11 and 11 with data
    // 11 and 01 keep bit 0 alone. The outputs are left to the caller.
    const std::uint32_t kept = into.mask & mask & ~(into.data ^ data);
    into.data = (into.data & kept) | (inputs & ~kept);
    into.mask = kept;
}

// Bounds the complement without listing it. An empty optional means that the complement is empty,
// so a join takes the other half unchanged.
class SmallestCube {
public:
    explicit SmallestCube(int n) : n_(n), inputs_(full_mask(n)) {}

    std::optional<Cube> of(const std::vector<Cube>& cubes, std::uint32_t outputs) const
    {
        if (cubes.empty())
            return universal_cube(n_, outputs);
        std::uint32_t live = outputs;
        // An output with a literal-free cube is fully covered and has nothing to bound. Its cubes
        // stay in the list, but the leaf visits live outputs only.
        for (const Cube& c : cubes)
            if ((c.mask & inputs_) == 0)
                live &= ~c.outputs;
        if (live == 0)
            return std::nullopt;

        const std::uint32_t x = binate_variable(cubes);
        if (x == 0)
            return unate_leaf(cubes, live);
        std::optional<Cube> high = of(half(cubes, x, x), live);
        std::optional<Cube> low = of(half(cubes, 0, x), live);
        if (high)
            high->mask |= x;  // literal x: data bit stays 1
        if (low) {
            low->mask |= x;
            low->data &= ~x;
        }
        if (!high || !low)
            return high ? high : low;
        // The two halves carry opposite literals of x, so the join always frees x.
        supercube_into(*high, low->data, low->mask, inputs_);
        high->outputs |= low->outputs;
        return high;
    }

private:
    std::uint32_t binate_variable(const std::vector<Cube>& cubes) const
    {
        return espresso_detail::binate_variable(cubes, n_);
    }

    std::vector<Cube> half(const std::vector<Cube>& cubes, std::uint32_t value, std::uint32_t x) const
    {
        std::vector<Cube> out;
        out.reserve(cubes.size());
        // Cubes with the opposite literal have no points in this half. The others lose x, so each
        // level has one variable fewer and the recursion ends.
        for (const Cube& c : cubes)
            if ((c.mask & x) == 0 || (c.data & x) == value)
                out.push_back(Cube{c.data | x, c.mask & ~x, c.outputs});
        return out;
    }

    // A unate cover without a universal cube for an output misses, for that output, exactly
    // the points outside its single-literal cubes: their negated literals bound it.
    std::optional<Cube> unate_leaf(const std::vector<Cube>& cubes, std::uint32_t live) const
    {
        std::optional<Cube> result;
        for (std::uint32_t o = live; o != 0; o &= o - 1) {
            const std::uint32_t bit = o & (~o + 1);
            Cube part = universal_cube(n_, bit);
            for (const Cube& c : cubes) {
                const std::uint32_t lit = c.mask & inputs_;
                // Longer cubes give no bound: x + y·z has the complement x'·(y' + z'), whose
                // smallest cube is x'. The cover is unate, so two single literals cannot conflict.
                if ((c.outputs & bit) != 0 && espresso_detail::bit_count(lit) == 1) {
                    part.mask |= lit;
                    part.data = (part.data & ~lit) | (~c.data & lit);
                }
            }
            if (!result) {
                result = part;
            } else {
                supercube_into(*result, part.data, part.mask, inputs_);
                result->outputs |= bit;
            }
        }
        return result;
    }

    int n_;
    std::uint32_t inputs_;
};

}  // namespace

SingleCover complement(const SingleCover& f)
{
    SingleCover result{complement_cubes(f), f.variables, 1};
    return result;
}

Cover complement_per_output(const Cover& f, const Cover& d)
{
    Cover r{{}, f.variables, f.outputs};
    for (int k = 0; k < f.outputs; ++k) {
        SingleCover on = select_output_single(f, k);
        SingleCover dc = select_output_single(d, k);
        // With D added, the complement holds only points where output k is neither on nor
        // don't-care.
        on.cubes.insert(on.cubes.end(), dc.cubes.begin(), dc.cubes.end());
        std::vector<SingleCube> off = complement_cubes(on);
        remove_contained(off);
        for (const SingleCube& c : off)
            r.cubes.push_back(Cube{c.data, c.mask, std::uint32_t{1} << k});
    }
    return r;
}

std::optional<Cube> smallest_cube_containing_complement(std::vector<Cube> cubes, int n, std::uint32_t outputs)
{
    return SmallestCube(n).of(cubes, outputs);
}

}  // namespace vrx
