#pragma once
// Espresso on Berkeley PLA files: the don't-care set a file describes, and the comparison
// of a minimized PLA with its source on the care set.

#include <string>

#include "input/berkeley_pla.h"
#include "terms/cover.h"

namespace vrx {

// The don't-care set the minimizer takes: the file's D, or, when the file gives an off-set
// (fr, fdr), every point in neither F nor R, output by output.
Cover pla_dont_cares(const BerkeleyPla& pla);

// Whether `result` equals the source's F outside its don't-care set, output by output: every
// result cube lies in F ∪ D, and every F cube in result ∪ D. Checked with the single-output
// tautology of the term library, apart from the minimizer's own checker. The first failure
// is described in `problem`.
bool pla_equal_on_care_set(const BerkeleyPla& source, const Cover& result, std::string& problem);

}  // namespace vrx
