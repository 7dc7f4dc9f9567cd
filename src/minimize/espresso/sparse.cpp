/*
 * Lowers outputs that other cubes already supply, then uses the freedom this gives to drop
 * literals. A cube with fewer outputs has fewer off-set cubes to avoid, so only cubes that lost an
 * output are tried for raising. If any input changed, swallowed cubes are removed and the outputs
 * are lowered again. All of this happens on a copy that replaces F at the end.
 */
#include "minimize/espresso/sparse.h"

#include <vector>

#include "minimize/espresso/blocking.h"
#include "minimize/espresso/cube_math.h"
#include "minimize/espresso/irredundant.h"
#include "terms/bits.h"

namespace vrx {

namespace {

// For each output, an irredundant cover of the cubes having it; the cubes it leaves out lose
// that output. Answers which cubes lost one; cubes left without outputs are deleted.
std::vector<char> lower_outputs(Cover& f, const Cover& d)
{
    std::vector<char> lowered(f.cubes.size(), 0);
    for (int k = 0; k < f.outputs; ++k) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        Cover on{{}, f.variables, 1};
        // Maps a position in the single-output cover back to its cube in F.
        std::vector<std::size_t> where;
        for (std::size_t i = 0; i < f.cubes.size(); ++i)
            if (f.cubes[i].outputs & bit) {
                on.cubes.push_back(Cube{f.cubes[i].data, f.cubes[i].mask, 1});
                where.push_back(i);
            }
        Cover dc{{}, d.variables, 1};
        for (const Cube& c : d.cubes)
            if (c.outputs & bit)
                dc.cubes.push_back(Cube{c.data, c.mask, 1});
        const std::vector<std::size_t> kept = irredundant_order(on, dc);
        if (kept.size() == on.cubes.size())
            continue;
        std::vector<char> stays(on.cubes.size(), 0);
        for (std::size_t i : kept)
            stays[i] = 1;
        for (std::size_t i = 0; i < where.size(); ++i)
            if (!stays[i]) {
                // Only this output's bit is cleared, so the covers built for the other outputs are
                // unaffected.
                f.cubes[where[i]].outputs &= ~bit;
                lowered[where[i]] = 1;
            }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < f.cubes.size(); ++i)
        if (f.cubes[i].outputs != 0) {
            f.cubes[kept] = f.cubes[i];
            // The flags move with the cubes, because make_sparse() indexes both alike.
            lowered[kept] = lowered[i];
            ++kept;
        }
    f.cubes.resize(kept);
    lowered.resize(kept);
    return lowered;
}

// c with only the literals it needs to stay apart from the off-set cubes of its outputs.
Cube raise_inputs(const Cube& c, const Cover& r)
{
    std::vector<std::uint64_t> rows;
    for (const Cube& off : r.cubes)
        if (off.outputs & c.outputs)
            rows.push_back(c.mask & off.mask & (c.data ^ off.data));
    // A row lists the literals that separate c from one off-set cube, and one of them has to
    // survive. For c with data 11, mask 11 and a single off-set cube with data 10, mask 11, the
    // row is 01, so bit 0 stays and bit 1 is freed.
    const auto keep = static_cast<std::uint32_t>(smallest_blocking_set(std::move(rows)));
    const std::uint32_t raise = c.mask & full_mask(r.variables) & ~keep;
    return Cube{c.data | raise, c.mask & ~raise, c.outputs};
}

}  // namespace

void make_sparse(Cover& f, const Cover& d, const Cover& r)
{
    Cover sparse = f;
    const std::vector<char> lowered = lower_outputs(sparse, d);
    bool inputs_changed = false;
    std::vector<char> gone(sparse.cubes.size(), 0);
    for (std::size_t i = 0; i < sparse.cubes.size(); ++i) {
        if (!lowered[i] || gone[i])
            continue;
        const Cube raised = raise_inputs(sparse.cubes[i], r);
        if (raised == sparse.cubes[i])
            continue;
        inputs_changed = true;
        sparse.cubes[i] = raised;
        for (std::size_t j = 0; j < sparse.cubes.size(); ++j)
            if (j != i && !gone[j] && espresso_detail::contains(raised, sparse.cubes[j]))
                gone[j] = 1;
    }
    if (inputs_changed) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < sparse.cubes.size(); ++i)
            if (!gone[i])
                sparse.cubes[kept++] = sparse.cubes[i];
        sparse.cubes.resize(kept);
        // A grown cube may make an output of another cube redundant, so the outputs are lowered
        // once more; the inputs are not raised again.
        lower_outputs(sparse, d);
    }
    f = std::move(sparse);
}

}  // namespace vrx
