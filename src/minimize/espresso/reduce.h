#pragma once
// REDUCE and LAST_GASP: shrinking cubes to the part only they cover, so that the next
// expansion can grow them in a better direction.

#include <optional>
#include <span>

#include "terms/cover.h"

namespace vrx {

// c ∩ the smallest cube containing the complement of the other cubes (and D) cofactored by
// c: the part of c that nothing else covers, boxed. Nothing when that part is empty.
std::optional<Cube> reduce_cube(const Cube& c, std::span<const Cube> others_before, std::span<const Cube> others_after,
                                const Cover& d);

// Orders F (the largest cube first, then by increasing distance from it) and reduces each
// cube in that order against the cubes as they stand; cubes that become empty are deleted.
void reduce(Cover& f, const Cover& d);

// Reduces every cube independently, expands the reduced cubes that are not already in F,
// adds each expansion that strictly contains another reduced cube to F, and if any was
// added makes F irredundant again.
void last_gasp(Cover& f, const Cover& d, const Cover& r);

}  // namespace vrx
