#pragma once
// The strong Espresso of `vrx-cli espresso`, on cubes of any width:
//
//   EXPAND every cube to a prime (growing first toward the other cubes it can take whole,
//   then toward those most of the rest need, then dropping the literals no off-set cube
//   needs and raising every output it can take), IRREDUNDANT by a minimum cover over the
//   relatively redundant cubes, then REDUCE (in two orders by turns), EXPAND, IRREDUNDANT
//   while the cost (cubes, literals, output bits) falls, a LAST_GASP when it stops falling
//   (or after two rounds in a row that each take out less than one cube in 200),
//   and, when the loop has lowered the cost at all, one more try with EXPAND's other kind
//   of prime (outputs weighed against literals, or the fewest literals first), given up at
//   its first round that gains nothing; finally
//   MAKE_SPARSE (lowering outputs a cube need not cover, then expanding the inputs again),
//   followed by REDUCE, EXPAND of the inputs alone, IRREDUNDANT and MAKE_SPARSE while that
//   lowers the cost (a cover of at most 200 cubes first getting back every output its cubes
//   can carry). Such a small cover then has each cube the raised outputs reach replaced by
//   the prime of fewest literals around what the others leave it, and a last gasp over
//   pairs (the primes around two cubes reduced on their own join the cover when IRREDUNDANT
//   then drops more cubes). The loop keeps the best expanded, irredundant cover, so every
//   result cube is prime. Small functions are also solved exactly (every prime and a minimum
//   cover, searched only among covers cheaper than the heuristic one), and the cheaper
//   answer stands.

#include <cstdint>
#include <optional>

#include "minimize/strong/cube.h"

namespace vrx::wide {

struct StrongLimits {
    int exact_inputs = 12;           // exact minimization up to this many inputs ...
    std::size_t exact_primes = 2000;  // ... while F ∪ D has at most this many primes
    // The off-set is computed while it takes at most this many cubes to make; past that
    // (a sum of many products over disjoint inputs has an immense complement) EXPAND asks
    // the covering test of F ∪ D instead, literal by literal, and the REDUCE loop is left out.
    std::size_t off_set_cubes = 2000000;
    // ... and at most this many per cube of F ∪ D (past a few hundred EXPAND would spend more
    // on the off-set than the covering test costs; the field's benchmarks stay below 600).
    std::size_t off_set_cubes_per_cube = 2000;
    // The exact minimum cover's search effort (see minimum_cover); past it the best cover found
    // so far stands. Its first descent already reaches the best cover of nearly every function.
    std::size_t exact_effort = 200000;
    // The effort of IRREDUNDANT's minimum-cover search.
    std::size_t irredundant_effort = 200000;
    // Exact minimization is tried only when the heuristic cover has at most this many cubes:
    // past that the primes are too many or the covering search stops short of beating it.
    std::size_t exact_cubes = 200;
    // Wider functions are solved exactly too while the heuristic cover is tiny: their primes
    // are then few enough to find by splitting, and the covering problem is small.
    int tiny_exact_inputs = 17;
    std::size_t tiny_exact_cubes = 25;
    // Among them, functions with at least twice as many outputs as inputs are solved exactly
    // up to larger covers: there the heuristic's choice of which outputs each cube carries
    // leaves most to gain, while elsewhere larger covers mostly cost the primes and the
    // covering rows for nothing. Such a cover of at most `many_outputs_wide_cubes` cubes may
    // have `many_outputs_prime_factor` times as many primes as `exact_primes`.
    std::size_t many_outputs_exact_cubes = 100;
    std::size_t many_outputs_wide_cubes = 45;
    std::size_t many_outputs_prime_factor = 3;
};

// F (on-set) and D (don't-care set) over the same layout; answers the minimized cover.
// `off`, when given, is the off-set the file stated (then D is what lies in none of the
// three); otherwise the off-set is computed as the complement of F ∪ D.
Cubes espresso_strong(const Layout& layout, const Cubes& f, const Cubes& d, const Cubes* off = nullptr,
                      const StrongLimits& limits = {});

// The off-set per output: cubes with a single output bit whose union is, for each output k,
// the complement of the cubes of `cover` having output k. Nothing when making it takes more
// than `budget` cubes.
std::optional<Cubes> complement_per_output(const Layout& layout, const Cubes& cover, std::size_t budget = SIZE_MAX);

// Whether c (each of its outputs) lies inside the union of the cubes.
bool is_covered(const Layout& layout, const Cube& c, const std::vector<const Cube*>& cubes);

}  // namespace vrx::wide
