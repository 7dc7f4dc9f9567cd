#pragma once
// A fixed-width row of bits for the PI chart's cover relation (which minterms an implicant
// covers, which implicants cover a minterm).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vrx {

class BitRow {
public:
    BitRow() = default;
    explicit BitRow(std::size_t bits) : words_((bits + 63) / 64, 0) {}

    void set(std::size_t i) { words_[i / 64] |= bit(i); }
    void reset(std::size_t i) { words_[i / 64] &= ~bit(i); }
    bool test(std::size_t i) const { return (words_[i / 64] & bit(i)) != 0; }

    // Bits set in both this row and `within`.
    std::size_t count_within(const BitRow& within) const
    {
        std::size_t count = 0;
        for (std::size_t w = 0; w < words_.size(); ++w)
            count += static_cast<std::size_t>(std::popcount(words_[w] & within.words_[w]));
        return count;
    }
    // Every bit of this row that is also in `within` is set in `other`.
    bool subset_within(const BitRow& other, const BitRow& within) const
    {
        for (std::size_t w = 0; w < words_.size(); ++w)
            if ((words_[w] & within.words_[w] & ~other.words_[w]) != 0)
                return false;
        return true;
    }
    // Calls f(i) for every i set in both this row and `within`, in increasing order.
    template <typename F>
    void for_each_within(const BitRow& within, F&& f) const
    {
        for (std::size_t w = 0; w < words_.size(); ++w)
            for (std::uint64_t word = words_[w] & within.words_[w]; word != 0; word &= word - 1)
                f(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
    }

private:
    static std::uint64_t bit(std::size_t i) { return std::uint64_t{1} << (i % 64); }
    std::vector<std::uint64_t> words_;
};

}  // namespace vrx
