/*
 * Tests each cube of F against its consensus with the rest of F and D, and moves those not fully
 * covered into D, where they still take part in the later tests.
 */
#include "minimize/espresso/essentials.h"

#include "minimize/espresso/tautology.h"

namespace vrx {

namespace {

void add_consensus(std::vector<Cube>& h, const Cube& c, const Cube& other, int n)
{
    if (auto consensus = cube_consensus(c, other, n))
        h.push_back(*consensus);
}

}  // namespace

Cover essentials(Cover& f, Cover& d)
{
    const int n = f.variables;
    Cover e{{}, f.variables, f.outputs};
    std::vector<Cube> h;
    for (std::size_t i = 0; i < f.cubes.size();) {
        const Cube c = f.cubes[i];
        h.clear();
        for (std::size_t j = 0; j < f.cubes.size(); ++j)
            if (j != i)
                add_consensus(h, c, f.cubes[j], n);
        for (const Cube& dc : d.cubes)
            add_consensus(h, c, dc, n);
        if (cube_is_covered(c, {h}, n)) {
            ++i;
            continue;
        }
        push_front_copy(e, c);
        // The next cube slides into slot i, so i must not advance here.
        move_to_front(f, i, d);
    }
    return e;
}

}  // namespace vrx
