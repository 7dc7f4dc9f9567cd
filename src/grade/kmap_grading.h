#pragma once
// Grading a Karnaugh map: its cells against the solution's map, then Check Solution's verdict
// on its own map and equation.

#include <optional>

#include "grade/grade_row.h"
#include "kmap/ckmap.h"

namespace vrx {
class StopFlag;
}

namespace vrx::grade {

// The solution's map completed (every cell 1, 0 or X), or none with the message why not.
std::optional<CKMap_Map> completed_map(const CKMap& kmap, std::string& message);

Grading grade_kmap(const CKMap_Map& solution, CKMap submission, StopFlag& stop);

}  // namespace vrx::grade
