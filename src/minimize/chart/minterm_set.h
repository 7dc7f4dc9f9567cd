#pragma once
// A set of minterm numbers of an n-variable function: a bitmap for up to 24 variables, a hash
// set beyond (where only the minterms actually entered are held).

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace vrx {

class MintermSet {
public:
    explicit MintermSet(int variables)
    {
        if (variables <= kBitmapVariables)
            bits_.assign((std::size_t{1} << variables) / 64 + 1, 0);
        else
            bitmap_ = false;
    }

    // True when v was not in the set before.
    bool insert(std::uint32_t v)
    {
        if (!bitmap_)
            return hashed_.insert(v).second;
        std::uint64_t& word = bits_[v / 64];
        const std::uint64_t bit = std::uint64_t{1} << (v % 64);
        const bool added = (word & bit) == 0;
        word |= bit;
        return added;
    }
    bool contains(std::uint32_t v) const
    {
        if (!bitmap_)
            return hashed_.count(v) != 0;
        return (bits_[v / 64] >> (v % 64) & 1) != 0;
    }

private:
    static constexpr int kBitmapVariables = 24;
    bool bitmap_ = true;
    std::vector<std::uint64_t> bits_;
    std::unordered_set<std::uint32_t> hashed_;
};

}  // namespace vrx
