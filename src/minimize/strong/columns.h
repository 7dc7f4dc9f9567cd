#pragma once
// A list of cubes seen column by column: for every bit of the cubes' words, the set of cubes
// that have it, as a bit set over their positions in the list. Which cubes meet or miss a
// given cube in a given input then takes a word operation per 64 cubes instead of a test per
// cube: EXPAND asks that of the whole off-set for every cube it raises, REDUCE and
// IRREDUNDANT of the cover for every cube. A cube that changes is taken out and put in again.

#include <bit>
#include <cstddef>
#include <vector>

#include "minimize/strong/cube.h"

namespace vrx::wide {

class CubeColumns {
public:
    CubeColumns() = default;
    // Room for `cubes` cubes of `words` words each, none of them in yet.
    CubeColumns(std::size_t cubes, std::size_t words) : words_(words), blocks_((cubes + 63) / 64), sets_(words * 64 * blocks_, 0) {}
    // `flat` holds the cubes one after another, `words` words each.
    CubeColumns(const std::vector<Word>& flat, std::size_t words) : CubeColumns(words == 0 ? 0 : flat.size() / words, words)
    {
        for (std::size_t at = 0; at * words < flat.size(); ++at)
            add(at, &flat[at * words]);
    }

    // Puts cube c in at position `at`, or takes it out (c as it was put in).
    void add(std::size_t at, const Word* c) { mark(at, c, true); }
    void remove(std::size_t at, const Word* c) { mark(at, c, false); }

    std::size_t blocks() const { return blocks_; }  // words of one set
    // The cubes having bit `bit` of their words.
    const Word* having(std::size_t bit) const { return sets_.data() + bit * blocks_; }

    // Word b of the set of cubes whose input field i meets `value` (a field: bit 0 the
    // input may be 0, bit 1 it may be 1).
    Word meeting(int i, unsigned value, std::size_t b) const
    {
        const auto low = static_cast<std::size_t>(2 * i);
        return ((value & 1U) != 0 ? having(low)[b] : 0) | ((value & 2U) != 0 ? having(low + 1)[b] : 0);
    }

    // set := the cubes having one of the bits first .. first + count - 1 that c has (as the
    // outputs of a cube).
    void with_any_of(const Word* c, std::size_t first, std::size_t count, std::vector<Word>& set) const
    {
        set.assign(blocks_, 0);
        for (std::size_t bit = first; bit < first + count; ++bit) {
            if (((c[bit / 64] >> (bit % 64)) & 1U) == 0)
                continue;
            const Word* with_bit = having(bit);
            for (std::size_t b = 0; b < blocks_; ++b)
                set[b] |= with_bit[b];
        }
    }
    // Keeps in `set` the cubes that meet c in each of the first `inputs` input fields. The
    // fields where c is don't care are passed over unless `every_field` (a cube with an
    // empty field meets nothing).
    void keep_meeting(const Word* c, int inputs, bool every_field, std::vector<Word>& set) const
    {
        for (int i = 0; i < inputs; ++i) {
            const auto bit = static_cast<std::size_t>(2 * i);
            const auto field = static_cast<unsigned>((c[bit / 64] >> (bit % 64)) & 3U);
            if (field == 3 && !every_field)
                continue;
            for (std::size_t b = 0; b < blocks_; ++b)
                set[b] &= meeting(i, field, b);
        }
    }

    // Calls visit(position) for every cube of `set` in the given blocks, in ascending order
    // when the blocks ascend.
    template <class Visit>
    static void for_each(const Word* set, const std::vector<std::size_t>& blocks, Visit visit)
    {
        for (std::size_t b : blocks)
            for (Word x = set[b]; x != 0; x &= x - 1)
                visit(b * 64 + static_cast<std::size_t>(std::countr_zero(x)));
    }

private:
    void mark(std::size_t at, const Word* c, bool in)
    {
        const Word position = Word{1} << (at % 64);
        for (std::size_t w = 0; w < words_; ++w)
            for (Word x = c[w]; x != 0; x &= x - 1) {
                Word& set = sets_[(w * 64 + static_cast<std::size_t>(std::countr_zero(x))) * blocks_ + at / 64];
                set = in ? set | position : set & ~position;
            }
    }

    std::size_t words_ = 0;
    std::size_t blocks_ = 0;
    std::vector<Word> sets_;  // bit b's set at b * blocks_
};

}  // namespace vrx::wide
