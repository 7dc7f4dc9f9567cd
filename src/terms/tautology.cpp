#include "terms/tautology.h"

#include <algorithm>
#include <cstdint>

#include "terms/bits.h"

namespace vrx {

namespace {

bool is_void(const SingleCube& c, int n) { return (~(c.data | c.mask) & full_mask(n)) != 0; }

// Sum of the cubes' minterm counts, stopped once it reaches 2^n (overlaps count twice, so a
// smaller sum proves a missing minterm; a larger one proves nothing).
bool too_few_minterms(const SingleCover& f)
{
    const int n = f.variables;
    const std::uint64_t space = std::uint64_t{1} << n;
    std::uint64_t sum = 0;
    for (const SingleCube& c : f.cubes) {
        sum += std::uint64_t{1} << (n - popcount(c.mask & full_mask(n)));
        if (sum >= space)
            return false;
    }
    return true;
}

// A variable that is the same literal in every cube leaves the opposite half uncovered.
bool common_literal(const SingleCover& f)
{
    std::uint32_t all_one = full_mask(f.variables);
    std::uint32_t all_zero = all_one;
    for (const SingleCube& c : f.cubes) {
        all_one &= c.mask & c.data;
        all_zero &= c.mask & ~c.data;
    }
    return (all_one | all_zero) != 0;
}

bool tautology(const SingleCover& f)
{
    const int n = f.variables;
    const std::uint32_t inputs = full_mask(n);
    if (std::any_of(f.cubes.begin(), f.cubes.end(), [&](const SingleCube& c) { return (c.mask & inputs) == 0; }))
        return true;
    if (f.cubes.empty() || common_literal(f) || too_few_minterms(f))
        return false;
    const std::uint32_t x = select_binate_variable(f);
    if (x == 0)
        return false;  // a unate cover is a tautology only through a universal cube
    return tautology(cover_cofactor(f, SingleCube{inputs, x})) &&
           tautology(cover_cofactor(f, SingleCube{inputs & ~x, x}));
}

}  // namespace

bool is_tautology(const SingleCover& f)
{
    if (f.variables < 0 || f.variables > 32)
        return false;
    SingleCover cubes{{}, f.variables, f.outputs};
    cubes.cubes.reserve(f.cubes.size());
    for (const SingleCube& c : f.cubes)
        if (!is_void(c, f.variables))  // an empty cube covers nothing
            cubes.cubes.push_back(c);
    return tautology(cubes);
}

}  // namespace vrx
