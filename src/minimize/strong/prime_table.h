#pragma once
// Every prime of a small multiple-output function by a table over all its input cubes.
//
// Each of the 3^n input cubes is given the set of outputs it lies inside of: a point's are
// read from the cubes, and a cube with a free input has the outputs both of its halves have.
// A cube with outputs is a prime, carrying all of them, when freeing any one of its literals
// loses one of them. Time and memory grow as 3^n, which is why the table is kept to a few
// inputs, where it is far faster than any search over the cubes.

#include <cstddef>
#include <optional>

#include "minimize/strong/cube.h"

namespace vrx::wide {

// The widest function the table takes (3^13 cubes of one word: 13 MB).
constexpr int kPrimeTableInputs = 13;

// The primes of the union of `cubes` in ascending order, or nothing once they are more
// than `limit` (the count stops there at once). At most kPrimeTableInputs inputs.
std::optional<Cubes> primes_by_table(const Layout& layout, const Cubes& cubes, std::size_t limit);

}  // namespace vrx::wide
