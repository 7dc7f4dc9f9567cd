/*
 * Splits a cover into cubes that the rest cannot replace and cubes that it can, then thins out the
 * second group one cube at a time. The coverage tests are done by cube_is_covered(), with D
 * counted among the covering cubes. The work is done on indices, so a caller can map the result
 * back to its own cubes.
 */
#include "minimize/espresso/irredundant.h"

#include <algorithm>
#include <span>

#include "minimize/espresso/cube_math.h"
#include "minimize/espresso/tautology.h"

namespace vrx {

namespace {

std::vector<Cube> cubes_at(const Cover& f, const std::vector<std::size_t>& indices)
{
    std::vector<Cube> cubes;
    cubes.reserve(indices.size());
    for (std::size_t i : indices)
        cubes.push_back(f.cubes[i]);
    return cubes;
}

}  // namespace

std::vector<std::size_t> irredundant_order(const Cover& f, const Cover& d)
{
    const int n = f.variables;
    const std::span<const Cube> all(f.cubes);
    std::vector<std::size_t> essential;  // E_r, pushed at the front
    std::vector<std::size_t> redundant;  // R_r, pushed at the front
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Two equal cubes cover each other, so both land in redundant; neither may be dropped
        // until the other is known to stay.
        const bool covered = cube_is_covered(all[i], {all.first(i), all.subspan(i + 1), d.cubes}, n);
        (covered ? redundant : essential).push_back(i);
    }
    std::reverse(essential.begin(), essential.end());
    std::reverse(redundant.begin(), redundant.end());

    const std::vector<Cube> essential_cubes = cubes_at(f, essential);
    std::erase_if(redundant, [&](std::size_t i) { return cube_is_covered(f.cubes[i], {essential_cubes, d.cubes}, n); });
    std::stable_sort(redundant.begin(), redundant.end(),
                     [&](std::size_t a, std::size_t b) { return espresso_detail::free_positions(f.cubes[a]) < espresso_detail::free_positions(f.cubes[b]); });

    // Walk the rest smallest first: a cube the others still cover goes.
    std::vector<Cube> rest = cubes_at(f, redundant);
    std::vector<std::size_t> kept;
    for (std::size_t at = 0; at < rest.size();) {
        const std::span<const Cube> others(rest);
        // Each test sees the cubes kept so far and those not yet walked, but none already removed,
        // so coverage is not lost. The spans are rebuilt on each pass because erase shifts the
        // cubes, and redundant is erased in step with rest.
        if (cube_is_covered(rest[at], {essential_cubes, d.cubes, others.first(at), others.subspan(at + 1)}, n)) {
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));
            redundant.erase(redundant.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            kept.push_back(redundant[at]);
            ++at;
        }
    }
    std::reverse(kept.begin(), kept.end());
    kept.insert(kept.end(), essential.begin(), essential.end());
    return kept;
}

void irredundant(Cover& f, const Cover& d)
{
    const std::vector<std::size_t> order = irredundant_order(f, d);
    f.cubes = cubes_at(f, order);
}

}  // namespace vrx
