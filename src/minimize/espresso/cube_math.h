#pragma once
// Small word-level helpers shared by the Espresso steps.

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "terms/bits.h"
#include "terms/cube.h"

namespace vrx::espresso_detail {

// Population counts without a library call (the build targets no particular processor).
inline int bit_count(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// A cube's don't-care positions plus one (free_count of the term library, without the call).
inline int free_positions(const Cube& c) { return bit_count(c.data & ~c.mask) + 1; }

// b holds every point and output of a (both non-empty).
inline bool contains(const Cube& b, const Cube& a)
{
    return (b.mask & ~a.mask) == 0 && ((a.data ^ b.data) & b.mask) == 0 && (a.outputs & ~b.outputs) == 0;
}

// The cubes meet on the inputs and share an output.
inline bool intersects(const Cube& a, const Cube& b)
{
    return (a.outputs & b.outputs) != 0 && (a.mask & b.mask & (a.data ^ b.data)) == 0;
}

// The most binate input variable over n inputs (most literals, ties to the lowest bit), as a
// word with that bit set; 0 when the cubes are unate.
inline std::uint32_t binate_variable(std::span<const Cube> cubes, int n)
{
    std::array<int, 32> ones{};
    std::array<int, 32> zeros{};
    const std::uint32_t inputs = full_mask(n);
    for (const Cube& c : cubes)
        for (std::uint32_t lit = c.mask & inputs; lit != 0; lit &= lit - 1) {
            const auto bit = static_cast<std::size_t>(std::countr_zero(lit));
            ++(((c.data >> bit) & 1U) != 0 ? ones : zeros)[bit];
        }
    int best = -1;
    int best_sum = 0;
    for (std::size_t bit = 0; bit < 32; ++bit)
        if (ones[bit] != 0 && zeros[bit] != 0 && ones[bit] + zeros[bit] > best_sum) {
            best_sum = ones[bit] + zeros[bit];
            best = static_cast<int>(bit);
        }
    return best < 0 ? 0 : std::uint32_t{1} << best;
}

}  // namespace vrx::espresso_detail
