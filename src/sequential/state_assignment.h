#pragma once
// State assignment: the STATE ASSIGNMENT OPTIONS dialog and its application, the code column of
// a state table, the reading of a typed code, the state-variable names dialog and the code
// editor of graphs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/check_result.h"
#include "input/input_lib.h"
#include "input/names.h"

namespace vrx {

struct CState;
class Prompter;
class StateDialogHost;

// Reads the code before the first tab of a line (leading blanks skipped) and appends it to
// codes. A line without a tab fails silently; other failures show their message.
bool ReadCodeField(std::string_view line, std::vector<std::uint16_t>& codes, char format, int nbits,
                   Prompter& prompter);

// Inserts each state's code and a tab in front of the first stateCount lines of the text and
// selects the first code. Invalid codes are replaced by the straight-binary assignment first.
void ShowAssignmentColumn(CState& table, char format, Prompter& prompter);
// Deletes the first field and the blanks after it from the first stateCount lines.
void HideAssignmentColumn(CState& table);

// The assignment fields of a graph window (state graph or SM chart).
struct GraphAssignment {
    std::uint16_t stateVarCount = 0;
    std::vector<std::uint16_t> stateCodes;
    char assignmentOption = format_code::Decimal;
    char stateVarNamesMode = names_code::Default;
    char defaultAssignment = '1';
};

// STATE ASSIGNMENT OPTIONS dialog 123 as values, with its enabling rules.
struct AssignmentDialog {
    int count = 0;  // state variables
    char namesMode = names_code::Default;
    char routine = '0';  // '0' display or change, '1' default straight binary, '2' hide
    char format = format_code::Decimal;
    bool hideRequest = false;

    int openingCount = 0;
    int minimum = 0;
    bool columnShown = false;  // the window is a table whose code column is shown

    bool hideEnabled = false;
    bool currentNamesEnabled = true;
    bool defaultRoutineEnabled = true;
    bool formatEnabled = true;

    // Opening for a table: stateCount becomes the number of the last line with content.
    static AssignmentDialog ForTable(CState& table);
    static AssignmentDialog ForGraph(int states, const GraphAssignment& fields);

    // The standard range message when the count is outside minimum..16.
    std::optional<std::string> RangeError() const;
    // A routine radio clicked: the values are taken over first (a bad count is shown and the
    // click has no effect: false).
    bool ClickRoutine(char chosen, Prompter& prompter);
};

// OK of dialog 123 in a State Table window.
void ApplyAssignmentDialog(CState& table, const AssignmentDialog& dialog, StateDialogHost& host, Prompter& prompter);
// OK of dialog 123 in a graph window; true when the document became modified.
bool ApplyAssignmentDialog(GraphAssignment& fields, CNames& names, const NameList& stateNames,
                           const AssignmentDialog& dialog, StateDialogHost& host, Prompter& prompter);

// The first step of the State Assignment command: both passes of the check (no formatting yet). The
// caller then opens dialog 123 (AssignmentDialog::ForTable), applies it on OK and frees the rows.
CheckResult CheckForAssignment(CState& table, Prompter& prompter);

// What is chosen in dialog 123 without a window (vrx-cli): a routine click first, then the
// fields; unset fields keep the dialog's values.
struct AssignmentChoice {
    std::optional<char> routine;
    std::optional<int> count;
    std::optional<char> format;
    std::optional<char> namesMode;
};
// The whole State Assignment command with the choices in place of the dialog; false when the
// check failed or a choice was refused (its message shown).
bool RunStateAssignment(CState& table, const AssignmentChoice& choice, StateDialogHost& host, Prompter& prompter);

// STATE VARIABLE NAMES dialog 121 on the window's names; true on OK.
bool EditStateVarNames(CNames& names, int stateVarCount, StateDialogHost& host, Prompter& prompter);

// ---- code editor of graphs (dialog 131)

// Codes to edit: reset to 0, 1, ... when they do not hold one valid code per state.
void PrepareGraphCodes(std::vector<std::uint16_t>& codes, int states, int nbits, Prompter& prompter);
// One line per state: "\t" code "\t" name, lines separated by "\r\n".
std::string CodeEditorText(const std::vector<std::uint16_t>& codes, const NameList& stateNames, char format,
                           int nbits);
// Tab: the code of the next line (wrapping); Shift+Tab: the next character of the current code.
Selection CodeEditorTab(std::string_view text, Selection selection, bool shift);
// OK: every line through ReadCodeField; none after the first failure.
std::optional<std::vector<std::uint16_t>> ReadCodeEditor(std::string_view text, int states, char format, int nbits,
                                                         Prompter& prompter);
// The whole dialog: prepares the codes, runs it until the codes read or Cancel; true on OK.
bool EditGraphCodes(GraphAssignment& fields, const NameList& stateNames, StateDialogHost& host, Prompter& prompter);

}  // namespace vrx
