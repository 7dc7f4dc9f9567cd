#pragma once
// Exact two-level minimization of small multiple-output functions: every prime of F ∪ D
// (the outputs taken as one multiple-valued variable, so a prime carries every output it
// can) and a minimum cover of the on-set points outside D by them.

#include <cstddef>
#include <optional>

#include "minimize/strong/cube.h"

namespace vrx::wide {

// A minimum cover (fewest cubes, then fewest literals; past the search `effort` the best one
// found), or nothing when the function is too large for it (more than `max_primes` primes)
// or when no cover of primes costs less than `rival` (fewer cubes, or as many and no more
// literals). A rival cover (of prime cubes, as a heuristic gives them) is also improved by
// exchanging its cubes for primes of fewer literals, which keeps its cost when the search
// stops short of it.
std::optional<Cubes> exact_cover(const Layout& layout, const Cubes& f, const Cubes& d, std::size_t max_primes,
                                 std::size_t effort, const Cubes* rival = nullptr);

}  // namespace vrx::wide
