#pragma once
// Complements for Espresso: the exact complement of a single-output cover, the off-set R of
// a multiple-output function computed output by output, and the smallest cube containing the
// complement of a cofactored cover (REDUCE).

#include <cstdint>
#include <optional>
#include <vector>

#include "terms/cover.h"

namespace vrx {

// The exact complement of a single-output cover over its n variables, by the unate recursive
// paradigm: common-cube factoring, splitting on the most binate variable (on the most used
// variable once the cover is unate), and a merge that keeps cubes equal in both halves once
// and lifts a cube contained in a cube of the other half out of the splitting variable.
SingleCover complement(const SingleCover& f);

// R: for each output k, the complement of the cubes of F and D having bit k, each resulting
// cube carrying bit k alone (output 1's cubes first). Cubes contained in another cube of the
// same output are left out.
Cover complement_per_output(const Cover& f, const Cover& d);

// The smallest cube containing the complement, within `outputs`, of a cover whose cubes'
// outputs lie within `outputs`; nothing when the cover is a tautology for all of them.
std::optional<Cube> smallest_cube_containing_complement(std::vector<Cube> cubes, int n, std::uint32_t outputs);

}  // namespace vrx
