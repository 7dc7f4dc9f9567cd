#pragma once
// The set-up of a new state table window: an empty table from the format dialog, a reduced
// table, or a table made by converting a state graph or a PLA table.

#include <string>
#include <string_view>
#include <vector>

#include "sequential/format_dialog.h"
#include "sequential/state_table.h"

namespace vrx {

class Prompter;
class StateDialogHost;

struct NewTableWindow {
    CState table;
    std::string title;
};

// The title up to its first '.' (the whole title when there is none) followed by the suffix.
std::string derived_title(std::string_view title, std::string_view suffix);

// New State Table document: empty text, straight-binary assignment, default headings, then the
// confirmed format dialog applied (it may run the names and headings dialogs).
CState NewStateTable(const StateTableFormatDialog& dialog, StateDialogHost& host, Prompter& prompter);

// The reduced table's window: parameters, headings and names of the source, the source's
// stateCount (already the reduced count); its codes only when it holds exactly that many.
NewTableWindow SetUpReducedTable(const CState& source, std::string_view sourceTitle);

// What the conversion of a state graph hands over.
struct GraphTableSource {
    std::string title;
    StateTableParams params;  // inputs, outputs, names code, code format, columns, name length, machine type
    NameList inputNames;
    NameList outputNames;
    bool ownHeadings = false;  // the conversion produced its own column headings
    std::vector<std::uint32_t> headingValues;
    std::vector<std::uint32_t> headingMasks;
    std::vector<std::string> lines;
    std::uint16_t stateVarCount = 0;
    char stateVarNamesMode = names_code::Default;
    std::vector<std::uint16_t> codes;
    NameList stateVarNames;
};
NewTableWindow SetUpTableFromGraph(const GraphTableSource& source);

// What the conversion of a PLA table (made from a state table) back to a state table hands over.
struct PlaTableSource {
    StateTableParams params;  // counts already without the state variables
    NameList inputNames;
    NameList outputNames;
    std::vector<std::uint32_t> headingValues;
    std::vector<std::uint32_t> headingMasks;
    std::vector<std::string> lines;
    std::uint16_t stateCount = 0;
    std::uint16_t stateVarCount = 0;
    std::vector<std::uint16_t> codes;
};
CState SetUpTableFromPla(const PlaTableSource& source);

}  // namespace vrx
