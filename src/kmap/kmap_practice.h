#pragma once
// Practice maps: a random Karnaugh-map problem made from a seed, the same on every machine for
// the same options, for the desktop's New Practice Map and vrx-cli's worksheets.

#include <cstdint>
#include <string>

#include "kmap/ckmap.h"

namespace vrx {

struct PracticeOptions {
    int variables = 4;  // 3 to 5
    EquationForm form = EquationForm::SumOfProducts;
    bool dont_cares = false;
    std::uint32_t seed = 1;
    friend bool operator==(const PracticeOptions&, const PracticeOptions&) = default;
};

// The New Practice Map dialog: the problem and how the student types the terms.
struct PracticeStart {
    PracticeOptions problem;
    TutorialInput input = TutorialInput::EachTerm;
};

// The problem's map: the 1's (Sum-of-Products) or 0's (Product-of-Sums) and, when asked, some
// don't cares are plotted; the other cells are left empty and count as the other value. The
// function is never constant and the map has at least two cells to loop. A 5-variable map
// takes the Diagonal form.
CKMap make_practice_map(const PracticeOptions& options);

// The title that names the problem, from which it can be made again:
// "Practice 4 SOP X 1234" (X when it has don't cares).
std::string practice_title(const PracticeOptions& options);

}  // namespace vrx
