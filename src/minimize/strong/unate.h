#pragma once
// The unate recursive paradigm on the input parts of wide cubes (outputs ignored): split on
// the most binate variable until a cover is unate or trivial.

#include <optional>

#include "minimize/strong/cube.h"

namespace vrx::wide {

// The input to split the cubes on: the binate one with the most literals, else the unate one
// with the most literals (the first of equals); -1 when no cube has a literal.
int split_input(const Layout& layout, const Cubes& cubes);
// The same for cubes stored one after another as `layout.words()` words each, counting into
// `counts`, which a caller asking many times keeps for their capacity.
struct LiteralCounts {
    std::vector<int> zeros;  // per input, the cubes with a 0-literal there
    std::vector<int> ones;   // ... with a 1-literal
    std::vector<Word> low;   // bit 2i of every input
};
int split_input(const Layout& layout, const std::vector<Word>& cubes, LiteralCounts& counts);

// The cubes cover every input point.
bool is_tautology(const Layout& layout, const Cubes& cubes);

// Input parts whose union is the complement of the cubes' union (outputs 0); nothing when
// making it takes more than `budget` cubes over all levels of the recursion.
std::optional<Cubes> complement(const Layout& layout, const Cubes& cubes, std::size_t budget);

// The smallest cube containing the complement; nothing when the cubes are a tautology.
std::optional<Cube> complement_hull(const Layout& layout, const Cubes& cubes);

// The cubes of `cubes` that have output k and meet c's inputs, each cofactored with respect
// to c: the cover the minimizer tests for c and output k. Gathered straight into the
// working buffers by the two overloads below.
struct Cofactors {
    const Cube& c;
    int k;
    const std::vector<const Cube*>& cubes;
};
bool is_tautology(const Layout& layout, const Cofactors& cofactors);
// `hull` widened to hold the cofactors' complement as well (its input part: the other bits
// stay as they are); answers whether that complement has a point. Bits `hull` has already
// are not looked for, so that widening one hull by several covers costs less than their
// hulls one by one.
bool widen_by_complement_hull(const Layout& layout, const Cofactors& cofactors, Cube& hull);

}  // namespace vrx::wide
