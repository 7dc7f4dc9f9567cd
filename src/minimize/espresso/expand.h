#pragma once
// EXPAND: makes every cube of a cover as large as the off-set allows, choosing the raised
// positions so that the cube covers as many other cubes of the cover as it can; cubes that
// an expanded cube contains are deleted.

#include <vector>

#include "terms/cover.h"

namespace vrx {

// Sorts F by decreasing free_count (stable), then expands each cube in that order against
// the off-set R. When `origins` is given it receives, for each cube of the result, the cube
// it was expanded from.
void expand(Cover& f, const Cover& r, std::vector<Cube>* origins = nullptr);

// The expansion of one cube c of F against R (c itself at `self`, which makes no covering
// row). Exposed for tests.
Cube expand_cube(const Cube& c, std::size_t self, const Cover& f, const Cover& r);

}  // namespace vrx
