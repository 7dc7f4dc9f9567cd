#pragma once
// The candidates of the last gasp over pairs of the strong Espresso: once a cover of fewest
// cubes stops improving, two cubes may together hold what a single new prime covers, which no
// expansion of one cube at a time finds.

#include <functional>

#include "minimize/strong/cube.h"

namespace vrx::wide {

// For every two of `cores` (each cube of a cover reduced on its own against the rest) at most
// one input apart, whose smallest common cube `fits` (meets no off-set cube of its outputs),
// that common cube raised to a prime by `expand`. Each prime once, none that `cover` holds.
Cubes pair_primes(const Layout& layout, const Cubes& cores, const Cubes& cover,
                  const std::function<bool(const Cube&)>& fits, const std::function<void(Cube&)>& expand);

}  // namespace vrx::wide
