#pragma once
// Convert to State Table of a PLA table made from a state machine, end to end: the PLA rows are
// read and turned into state table lines (input/pla_to_state_table.h), and the new table window
// is set up from them: one next-state column per PLA row, headed by the row's input part; one
// state per present-state code, named "S" and the code, which stays its assignment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_params.h"
#include "input/names.h"
#include "input/table_language.h"
#include "sequential/state_table.h"

namespace vrx {

class Prompter;

inline constexpr std::string_view kPlaRowsExceedColumns =
    "A state table holds at most 32 next-state columns: the PLA table has too many rows.";
inline constexpr std::string_view kPlaStateNamesTooLong =
    "The state codes of the PLA table give state names of more than 5 characters.";
inline constexpr std::string_view kPlaTooManyStateVariables = "A state table has at most 16 state variables.";

// None when the PLA table's check failed or the machine does not fit a state table (message shown).
std::optional<CState> ConvertPlaToStateTable(const std::vector<std::string>& lines, const InputParams& params,
                                             const TableSettings& table, const CNames& names, Prompter& prompter);

}  // namespace vrx
