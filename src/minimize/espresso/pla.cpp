/*
 * Derives the don't-care set of a PLA and checks a minimized cover against its source. The check
 * takes one output at a time and tests inclusion both ways with D added to the covering side, so
 * differences inside D do not count. It stops at the first failure.
 */
#include "minimize/espresso/pla.h"

#include "minimize/espresso/complement.h"
#include "terms/tautology.h"

namespace vrx {

namespace {

SingleCover joined(SingleCover a, const SingleCover& b)
{
    a.cubes.insert(a.cubes.end(), b.cubes.begin(), b.cubes.end());
    return a;
}

// A cube lies inside a cover exactly when the cover, cofactored by that cube, is true everywhere.
bool covered(const SingleCube& c, const SingleCover& by) { return is_tautology(cover_cofactor(by, c)); }

}  // namespace

Cover pla_dont_cares(const BerkeleyPla& pla)
{
    if (!pla.has_off_set())
        return pla.dont_care;
    return complement_per_output(pla.on, pla.off);
}

bool pla_equal_on_care_set(const BerkeleyPla& source, const Cover& result, std::string& problem)
{
    if (result.variables != source.inputs || result.outputs != source.outputs) {
        problem = "the numbers of inputs and outputs differ";
        return false;
    }
    const Cover d = pla_dont_cares(source);
    for (int k = 0; k < source.outputs; ++k) {
        const SingleCover on = select_output_single(source.on, k);
        const SingleCover dc = select_output_single(d, k);
        const SingleCover got = select_output_single(result, k);
        const auto describe = [&](const SingleCube& c, const char* what) {
            // Outputs are numbered from 1 in the message, and the text is cut to its input part.
            problem = "output " + std::to_string(k + 1) + ": " + what + " " +
                      cube_text(Cube{c.data, c.mask, 1}, source.inputs, 1).substr(0, static_cast<std::size_t>(source.inputs));
        };
        // Adding D to both sides lets the result use don't-care points and lets it leave out
        // points of F that D also holds.
        const SingleCover on_dc = joined(on, dc);
        const SingleCover got_dc = joined(got, dc);
        for (const SingleCube& c : got.cubes)
            if (!covered(c, on_dc)) {
                describe(c, "the result's cube is not in F or D:");
                return false;
            }
        for (const SingleCube& c : on.cubes)
            if (!covered(c, got_dc)) {
                describe(c, "the cube of F is not covered:");
                return false;
            }
    }
    return true;
}

}  // namespace vrx
