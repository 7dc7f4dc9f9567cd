#pragma once
// The Simplification command on a state table: the flip-flop passes of the table's flip-flop
// type (D, T, SR or JK; SR and JK split at 8 state variables) and the output pass, each run
// through the PI chart / Petrick simplifier and written as one section of a single report.

#include "minimize/simplify.h"
#include "minimize/simplify_terms.h"

namespace vrx {

struct CState;
class OutputText;
class Prompter;
class StopFlag;

// Checks the table with the simplifier as its sink (the don't-care warning on), warns by size,
// runs every pass and appends the report to `out`. The table's rows are released at the end.
SimplifyOutcome simplify_state_table(CState& table, const SimplifyOptions& options, OutputText& out,
                                     Prompter& prompter, StopFlag& stop);

}  // namespace vrx
