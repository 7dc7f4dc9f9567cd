/*
 * Shrinks cubes to what the others leave uncovered, and uses such shrunken cubes to look for new
 * primes. reduce() works in sequence, each cube seeing the earlier reductions, so F and D together
 * still cover the same points. last_gasp() reduces each cube against the unchanged F instead;
 * those results need not form a cover, so they serve only as seeds for expand(), and F itself only
 * gains cubes before irredundant() trims it.
 */
#include "minimize/espresso/reduce.h"

#include <algorithm>
#include <vector>

#include "minimize/espresso/complement.h"
#include "minimize/espresso/cube_math.h"
#include "minimize/espresso/expand.h"
#include "minimize/espresso/irredundant.h"
#include "minimize/espresso/tautology.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// Positions whose code differs, plus differing output bits.
int distance(const Cube& a, const Cube& b, std::uint32_t inputs)
{
    // A position counts once, whether the values differ or one cube is free there: data 0, mask 1
    // against data 1, mask 0 differs in both words but adds 1.
    return espresso_detail::bit_count(((a.data ^ b.data) | (a.mask ^ b.mask)) & inputs) +
           espresso_detail::bit_count(a.outputs ^ b.outputs);
}

}  // namespace

std::optional<Cube> reduce_cube(const Cube& c, std::span<const Cube> others_before, std::span<const Cube> others_after,
                                const Cover& d)
{
    std::vector<Cube> cofactor;
    append_cofactor(cofactor, others_before, c);
    append_cofactor(cofactor, others_after, c);
    append_cofactor(cofactor, d.cubes, c);
    // No other cube meets c, so no part of it can be given up.
    if (cofactor.empty())
        return c;
    const std::optional<Cube> box = smallest_cube_containing_complement(std::move(cofactor), d.variables, c.outputs);
    // No box means that the other cubes and D cover all of c.
    if (!box)
        return std::nullopt;
    Cube reduced = c;
    // The cofactor frees the positions where c has literals; intersecting with c puts those
    // literals back.
    if (!cube_intersect(reduced, *box, d.variables))
        return std::nullopt;
    return reduced;
}

void reduce(Cover& f, const Cover& d)
{
    if (f.cubes.empty())
        return;
    const std::uint32_t inputs = full_mask(f.variables);
    const auto largest = std::max_element(f.cubes.begin(), f.cubes.end(),
                                          [](const Cube& a, const Cube& b) { return espresso_detail::free_positions(a) < espresso_detail::free_positions(b); });
    std::rotate(f.cubes.begin(), largest, largest + 1);
    const Cube first = f.cubes.front();
    std::stable_sort(f.cubes.begin() + 1, f.cubes.end(), [&](const Cube& a, const Cube& b) {
        return distance(a, first, inputs) < distance(b, first, inputs);
    });

    const std::span<const Cube> all(f.cubes);
    std::vector<char> gone(f.cubes.size(), 0);
    std::vector<Cube> others;
    for (std::size_t i = 0; i < f.cubes.size(); ++i) {
        // The list is rebuilt for each cube, so that it holds the reduced forms and leaves out
        // deleted cubes. Of two equal cubes the first may vanish, but the second is then tested
        // without it and keeps what only they covered.
        others.clear();
        for (std::size_t j = 0; j < f.cubes.size(); ++j)
            if (j != i && !gone[j])
                others.push_back(f.cubes[j]);
        if (const std::optional<Cube> reduced = reduce_cube(all[i], others, {}, d))
            f.cubes[i] = *reduced;
        else
            gone[i] = 1;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < f.cubes.size(); ++i)
        if (!gone[i])
            f.cubes[kept++] = f.cubes[i];
    f.cubes.resize(kept);
}

void last_gasp(Cover& f, const Cover& d, const Cover& r)
{
    const std::span<const Cube> all(f.cubes);
    std::vector<Cube> reduced;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (const std::optional<Cube> c = reduce_cube(all[i], all.first(i), all.subspan(i + 1), d))
            reduced.push_back(*c);

    Cover fresh{{}, f.variables, f.outputs};
    for (const Cube& c : reduced)
        if (std::find(f.cubes.begin(), f.cubes.end(), c) == f.cubes.end())
            fresh.cubes.push_back(c);
    if (fresh.cubes.empty())
        return;
    std::vector<Cube> origins;
    // Expansion reorders and deletes cubes, so only origins tells which seed a grown cube came
    // from.
    expand(fresh, r, &origins);

    bool added = false;
    for (std::size_t i = 0; i < fresh.cubes.size(); ++i) {
        const Cube& grown = fresh.cubes[i];
        const bool covers_another = std::any_of(reduced.begin(), reduced.end(), [&](const Cube& g) {
            // A grown cube contains its own seed anyway, so only a different reduced cube shows a
            // gain.
            return g != origins[i] && g != grown && espresso_detail::contains(grown, g);
        });
        if (covers_another) {
            push_front_copy(f, grown);
            added = true;
        }
    }
    if (added)
        irredundant(f, d);
}

}  // namespace vrx
