#pragma once
// Tautology of multiple-output covers, and the covering test built on it: a cube c is
// covered by a cover when the cover's cofactor with respect to c is a tautology for every
// output of c.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "terms/cube.h"

namespace vrx {

// True when the cubes cover all 2^n input points for every output in `outputs`. Uses the
// universal-cube, single-literal-column, missing-output and minterm-count shortcuts before
// splitting on the most binate variable.
bool is_cover_tautology(std::span<const Cube> cubes, int n, std::uint32_t outputs);

// True when every point of c (for each of its outputs) lies in the union of the parts.
bool cube_is_covered(const Cube& c, std::initializer_list<std::span<const Cube>> parts, int n);

// The cofactor with respect to c of the cubes that share an output with c and meet it on
// the inputs, each cube's outputs restricted to c's (the outputs c lacks play no part in
// whether c is covered). Appended to `out`.
void append_cofactor(std::vector<Cube>& out, std::span<const Cube> cubes, const Cube& c);

}  // namespace vrx
