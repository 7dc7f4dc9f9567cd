#pragma once
// Covers: ordered lists of cubes over n inputs and m outputs.
//
// Order: cubes[0] is the first cube of the list. "Pushing at the front" inserts at index 0, so
// an operation that pushes each new cube at the front lists its cubes in the reverse of the
// order it made them; every such order below is kept because the Espresso loop's tie-breaks
// depend on it. A vector keeps the hot paths (cofactor, tautology, complement) to one
// allocation per cover; where an operation pushes many cubes at the front it builds them at
// the back and reverses once.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "terms/cube.h"

namespace vrx {

template <class CubeT>
struct BasicCover {
    std::vector<CubeT> cubes;
    int variables = 0;  // n
    int outputs = 0;    // m; 1 for a single-output cover

    friend bool operator==(const BasicCover&, const BasicCover&) = default;
};

using Cover = BasicCover<Cube>;
using SingleCover = BasicCover<SingleCube>;

// The cofactor of F with respect to c: the cubes of F that do not conflict with c on an input
// literal, with c's literal positions made don't care (and, multiple-output, the outputs c
// lacks set). Same counts as F; cubes in the reverse order of F.
Cover cover_cofactor(const Cover& f, const Cube& c);
SingleCover cover_cofactor(const SingleCover& f, const SingleCube& c);

// The binate input position with the most literals (ties to the lowest bit), as a word with
// that bit set; 0 when the cover is unate.
std::uint32_t select_binate_variable(const Cover& f);
std::uint32_t select_binate_variable(const SingleCover& f);

// The cost that Espresso's loop compares: cubes, input literals, output bits.
struct CoverCost {
    int cubes = 0;
    int literals = 0;
    int output_bits = 0;
    friend bool operator==(const CoverCost&, const CoverCost&) = default;
};
CoverCost cover_cost(const Cover& f);

// --- List surgery. A deep copy preserving order is the cover's copy constructor. ---

// Moves the cube at `index` of `from` to the front of `to`.
template <class CubeT>
void move_to_front(BasicCover<CubeT>& from, std::size_t index, BasicCover<CubeT>& to)
{
    const auto pos = from.cubes.begin() + static_cast<std::ptrdiff_t>(index);
    to.cubes.insert(to.cubes.begin(), *pos);
    from.cubes.erase(pos);
}

// Deletes the cube at `index`.
template <class CubeT>
void remove_cube(BasicCover<CubeT>& f, std::size_t index)
{
    f.cubes.erase(f.cubes.begin() + static_cast<std::ptrdiff_t>(index));
}

// Appends every cube of `from` to the end of `to`, in order; `from` becomes empty.
template <class CubeT>
void append_all(BasicCover<CubeT>& to, BasicCover<CubeT>& from)
{
    to.cubes.insert(to.cubes.end(), std::make_move_iterator(from.cubes.begin()),
                    std::make_move_iterator(from.cubes.end()));
    from.cubes.clear();
}

// Pushes a copy of the cube at the front.
template <class CubeT>
void push_front_copy(BasicCover<CubeT>& f, const CubeT& c)
{
    f.cubes.insert(f.cubes.begin(), c);
}

// Makes every cube carry exactly one output bit: a cube with k bits keeps its place with the
// lowest bit, and a copy for each higher bit (in increasing bit order) is pushed at the
// front. Cubes without outputs are left as they are.
void split_outputs(Cover& f);

// The cubes of F that have output bit k (0 <= k < m; none otherwise), each pushed at the front of the new cover (so in
// the reverse of F's order). `reset` chooses what their outputs word becomes.
enum class OutputReset { ToBit, ToOne };
Cover select_output(const Cover& f, int k, OutputReset reset);
// The same cubes as single-output cubes.
SingleCover select_output_single(const Cover& f, int k);

}  // namespace vrx
