#pragma once
// Cubes of any width for the strong Espresso of `vrx-cli espresso`, in positional notation:
// input i owns two bits, 2i (the input may be 0) and 2i + 1 (it may be 1), so "--" is 11,
// a literal is 01 or 10 and 00 makes the cube empty; output k is bit 2n + k. Intersection is
// then a word-wise AND and containment a word-wise test, whatever the number of inputs.

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vrx::wide {

using Word = std::uint64_t;

// The set bits of a word. Without the processor's population count in the target,
// std::popcount is a library call; the inline form is several times faster in the hot loops.
inline int count_ones(Word x)
{
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}

// The input literals of a cube given as bare words, `low` holding bit 2i of every input.
inline int literals_of(const Word* c, const Word* low, std::size_t words)
{
    int count = 0;
    for (std::size_t w = 0; w < words; ++w)
        count += count_ones(~(c[w] & (c[w] >> 1)) & low[w]);
    return count;
}

// Keeps, in order, the cubes of a flat array (`words` words each) that `keep` accepts.
template <class Keep>
void keep_flat(std::vector<Word>& cubes, std::size_t words, Keep keep)
{
    std::size_t kept = 0;
    for (std::size_t at = 0; at < cubes.size(); at += words)
        if (keep(&cubes[at])) {
            std::copy_n(&cubes[at], words, &cubes[kept]);
            kept += words;
        }
    cubes.resize(kept);
}

// The words of one cube. Up to `kInline` words (384 bits: 130 inputs and 109 outputs, as
// wide as the field's benchmarks go) live inside the object, so that copying, cofactoring
// and intersecting cubes never allocate; wider cubes keep their words on the heap.
class Cube {
public:
    static constexpr std::size_t kInline = 6;

    Cube() = default;
    explicit Cube(std::size_t words) : size_(words)
    {
        if (words > kInline)
            heap_.assign(words, 0);
    }

    std::size_t size() const { return size_; }
    Word* data() { return size_ > kInline ? heap_.data() : local_.data(); }
    const Word* data() const { return size_ > kInline ? heap_.data() : local_.data(); }
    Word& operator[](std::size_t w) { return data()[w]; }
    Word operator[](std::size_t w) const { return data()[w]; }

    friend bool operator==(const Cube& a, const Cube& b)
    {
        return std::equal(a.data(), a.data() + a.size_, b.data(), b.data() + b.size_);
    }
    friend std::strong_ordering operator<=>(const Cube& a, const Cube& b)
    {
        return std::lexicographical_compare_three_way(a.data(), a.data() + a.size_, b.data(), b.data() + b.size_);
    }

private:
    std::array<Word, kInline> local_{};
    std::size_t size_ = 0;
    std::vector<Word> heap_;
};

using Cubes = std::vector<Cube>;

// The shape shared by every cube of a cover, with the masks the word operations need.
class Layout {
public:
    Layout(int inputs, int outputs);

    int inputs() const { return n_; }
    int outputs() const { return m_; }
    std::size_t words() const { return words_; }

    // Every input universal, the given outputs set (none when `all_outputs` is false).
    Cube universal(bool all_outputs) const;
    Cube with_output(const Cube& c, int k) const;  // c's inputs, output k alone

    // The input field of variable i: 0 empty, 1 may be 0, 2 may be 1, 3 don't care. Also on
    // a cube's bare words.
    static unsigned field(const Word* c, int i)
    {
        const auto bit = static_cast<std::size_t>(2 * i);
        return static_cast<unsigned>((c[bit / 64] >> (bit % 64)) & 3U);
    }
    static void set_field(Word* c, int i, unsigned value)
    {
        const auto bit = static_cast<std::size_t>(2 * i);
        Word& word = c[bit / 64];
        word = (word & ~(Word{3} << (bit % 64))) | (Word{value & 3U} << (bit % 64));
    }
    unsigned field(const Cube& c, int i) const { return field(c.data(), i); }
    void set_field(Cube& c, int i, unsigned value) const { set_field(c.data(), i, value); }
    bool has_output(const Cube& c, int k) const
    {
        const auto bit = static_cast<std::size_t>(2 * n_ + k);
        return ((c[bit / 64] >> (bit % 64)) & 1U) != 0;
    }
    void set_output(Cube& c, int k, bool on) const;

    bool inputs_empty(const Cube& c) const;  // some input field is 00
    bool outputs_empty(const Cube& c) const;
    bool inputs_universal(const Cube& c) const;
    // Whether a ∩ b has an empty input field.
    bool disjoint_inputs(const Cube& a, const Cube& b) const
    {
        for (std::size_t w = 0; w < words_; ++w) {
            const Word x = a[w] & b[w] & inputs_[w];
            if (((x | (x >> 1)) & low_[w]) != low_[w])
                return true;
        }
        return false;
    }
    bool share_output(const Cube& a, const Cube& b) const
    {
        for (std::size_t w = 0; w < words_; ++w)
            if ((a[w] & b[w] & outputs_[w]) != 0)
                return true;
        return false;
    }
    // The number of input fields where a ∩ b is empty.
    int input_distance(const Cube& a, const Cube& b) const
    {
        int d = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            const Word x = a[w] & b[w] & inputs_[w];
            d += count_ones(~(x | (x >> 1)) & low_[w]);
        }
        return d;
    }
    // The input fields that are not don't care.
    int literals(const Cube& c) const { return literals_of(c.data(), low_.data(), words_); }
    int output_count(const Cube& c) const;

    // The cofactor of c with respect to p (their input parts meet): c with every input
    // where p has a literal made don't care.
    Cube cofactor(const Cube& c, const Cube& p) const;

    const Cube& input_mask() const { return inputs_; }
    const Cube& output_mask() const { return outputs_; }

private:
    int n_;
    int m_;
    std::size_t words_;
    Cube inputs_;   // every input bit
    Cube outputs_;  // every output bit
    Cube low_;      // bit 2i of every input
};

// Bit-set helpers over whole cubes.
inline bool contains(const Cube& a, const Cube& b)  // every bit of b is in a
{
    for (std::size_t w = 0; w < a.size(); ++w)
        if ((b[w] & ~a[w]) != 0)
            return false;
    return true;
}

inline Cube intersection(const Cube& a, const Cube& b)
{
    Cube c(a.size());
    for (std::size_t w = 0; w < a.size(); ++w)
        c[w] = a[w] & b[w];
    return c;
}

inline void unite(Cube& a, const Cube& b)  // a := the smallest cube containing a and b
{
    for (std::size_t w = 0; w < a.size(); ++w)
        a[w] |= b[w];
}

// A cover's cost: cubes first, then input literals, then output bits.
struct Cost {
    std::size_t cubes = 0;
    long literals = 0;
    long output_bits = 0;
    friend auto operator<=>(const Cost&, const Cost&) = default;
};
Cost cost_of(const Layout& layout, const Cubes& f);

}  // namespace vrx::wide
