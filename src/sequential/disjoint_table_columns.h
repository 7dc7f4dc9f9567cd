#pragma once
// Checked rows whose column headings overlap say together, for a combination two columns share,
// what each of those columns says. Routines that compare states column by column (the exact
// reduction) need columns that do not overlap: this rewrites such a table on disjoint columns
// with the same behaviour in every state.

#include <optional>
#include <string>

#include "sequential/state_table.h"

namespace vrx {

// Rewrites the checked rows (packed outputs), the headings and the column count on disjoint
// columns when the headings overlap; a table without overlaps is left as it is. The reason when
// the disjoint columns would be more than a table holds (the table then unchanged).
std::optional<std::string> MakeColumnsDisjoint(CState& table);

}  // namespace vrx
