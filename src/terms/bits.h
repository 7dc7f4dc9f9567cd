#pragma once
// Word helpers shared by every term and cube operation.

#include <bit>
#include <cstdint>
#include <span>

namespace vrx {

// The word with the low n bits set (0 <= n <= 32); n = 32 gives all ones without a shift by 32.
constexpr std::uint32_t full_mask(int n)
{
    if (n <= 0)
        return 0;
    if (n >= 32)
        return ~std::uint32_t{0};
    return (std::uint32_t{1} << n) - 1;
}

constexpr int popcount(std::uint32_t word) { return std::popcount(word); }

// Position of the largest count; the first maximum wins. -1 for an empty array.
constexpr int index_of_largest(std::span<const std::uint8_t> counts)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i)
        if (best < 0 || counts[i] > counts[best])
            best = i;
    return best;
}

}  // namespace vrx
