#pragma once
// Convert to PLA Table: the D flip-flop form of a state machine as PLA table lines. Each
// transition becomes a line "present code, input combination, two blanks, next code, outputs";
// the present code and inputs form the PLA row's input part, the next code (the D inputs) and
// the outputs its output part.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/names.h"
#include "sequential/state_table.h"

namespace vrx {

class Prompter;

inline constexpr std::string_view kDontCareRowsQuestion =
    "When next state = '-',\nthen add don't care rows to PLA table?";
inline constexpr std::string_view kPlaTooWide =
    "The PLA table would need more than 32 input or output variables.";

// String 1024: asked when the table already has a window from an earlier conversion.
inline constexpr std::string_view kClosePreviousConversion = "Do you want to close '%1'\nfrom previous conversion?";
// OK lets that window (its document's title) close and the conversion go on; Cancel ends it.
bool AskClosePreviousConversion(std::string_view title, Prompter& prompter);

// Digits of the state codes in the PLA table: the minimum number of state variables, or all
// of the table's state variables when a code does not fit in the minimum.
int PlaCodeWidth(const CState& table);

// ConvertToPla on the rows of the last check: asks whether don't-care next states get lines
// and answers the lines (plaRows). The rows are released.
std::vector<std::string> ConvertToPla(CState& table, Prompter& prompter);

// The PLA table window made by the conversion.
struct PlaConversion {
    std::vector<std::string> lines;
    int inputs = 0;     // w + inputCount
    int outputs = 0;    // w + outputCount
    int stateVars = 0;  // w
    NameList inputNames;   // state variables, then the inputs
    NameList outputNames;  // D(state variable) for each, then the outputs
};

// The whole Convert to PLA Table command after its enabling (headings not entered): both check
// passes without formatting, the conversion, the new window's counts and names. None when a
// check failed (its message shown) or the table is too wide for a PLA table.
std::optional<PlaConversion> ConvertStateTableToPla(CState& table, Prompter& prompter);

// Convert to PLA Table is offered for a table with text whose headings were not entered.
bool CanConvertToPla(const CState& table);

// Why Convert to PLA Table is not offered for the table (one line), or nothing when it is.
std::optional<std::string> ConvertToPlaDisabledReason(const CState& table);

}  // namespace vrx
