/*
 * Sets the binary codes and state-variable names of a state table or graph. For a table,
 * RunStateAssignment checks the text, fills an AssignmentDialog, applies the caller's choices to
 * it and hands it to ApplyAssignmentDialog, which rewrites the text with or without a code column.
 * For a graph, the codes are edited in a text of their own, one line per state, and read back by
 * line position. Both sides read codes as fields ended by a tab, and the table's assignmentShown
 * flag must agree with its text, because the column is removed by position alone.
 */
#include "sequential/state_assignment.h"

#include <algorithm>

#include "base/prompter.h"
#include "base/range_message.h"
#include "sequential/dialog_host.h"
#include "sequential/state_messages.h"
#include "sequential/state_table.h"
#include "sequential/table_line.h"
#include "sequential/table_text.h"

namespace vrx {

namespace {

// A space is not among the delimiters, so a code field runs on to a tab or the line end.
constexpr std::string_view kCodeDelimiters = "\t\r\n";

NameList default_state_var_names(int count) {
    NameList names;
    CNames::fill_default_names(names, 'Q', count, 0);
    return names;
}

// The codes hold one valid code per state (bounds checked with its message).
bool codes_usable(const std::vector<std::uint16_t>& codes, int states, int nbits, Prompter& prompter) {
    // Validity is tested before the count, so an invalid list brings its message even when its
    // length is wrong too.
    if (!is_valid_assignment(codes, nbits, prompter)) return false;
    return codes.size() == static_cast<std::size_t>(states);
}

// The state-variable names after a dialog 123: defaults, entered, or kept.
void apply_names_choice(CNames& names, char mode, int count, StateDialogHost& host, Prompter& prompter) {
    if (mode == names_code::Default) {
        names.set_names(names_list::StateVariables, default_state_var_names(count));
    } else if (mode == names_code::Entered) {
        // The editor's result is not needed: a cancelled edit leaves the names as they were, and
        // the resize below still fits them to the count.
        EditStateVarNames(names, count, host, prompter);
    }
    names.resize_names(names_list::StateVariables, count);
}

// The code field of a code editor line: after its leading blanks, up to the next tab.
Selection code_of_line(std::string_view text, std::size_t line_start) {
    std::size_t code = line_start;
    while (code < text.size() && is_blank_char(text[code])) ++code;
    return select_token(text, code, kCodeDelimiters);
}

}  // namespace

// The list is both input and output: a code is compared with those already read, so the caller
// starts with an empty list and goes through the states in order. On failure nothing is appended.
// A line without a tab fails with no message.
bool ReadCodeField(std::string_view line, std::vector<std::uint16_t>& codes, char format, int nbits,
                   Prompter& prompter) {
    // Leading blanks go first, so that the tab found next is the one ending the code, as in a code
    // editor line, which begins with a tab.
    const std::size_t first = line.find_first_not_of(kBlanks);
    line = first == std::string_view::npos ? std::string_view{} : line.substr(first);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    const std::string_view code = line.substr(0, tab);

    std::uint16_t value = 0;
    if (!read_term_token(nullptr, code, format, nbits, TermSide::Input, read_mode::ValueOnly, prompter, &value))
        return false;
    // The term reader also serves terms with don't cares, so a dash is refused here: a state needs
    // one definite code.
    if (format == format_code::Binary && code.find('-') != std::string_view::npos) {
        prompter.show(std::string(state_msg::DashInCode));
        return false;
    }
    if (std::find(codes.begin(), codes.end(), value) != codes.end()) {
        prompter.show(std::string(state_msg::DuplicateCode));
        return false;
    }
    codes.push_back(value);
    return true;
}

// Inserts without looking for an existing column, so the caller must hide a shown one first or
// each line would carry two codes. Codes that do not suit the state count or the number of
// variables are reset before they are written.
void ShowAssignmentColumn(CState& table, char format, Prompter& prompter) {
    if (!codes_usable(table.stateCodes, table.stateCount, table.stateVarCount, prompter))
        table.ResetAssignment(table.stateCount);

    std::vector<std::string> lines = split_text(table.text);
    for (std::size_t i = 0; i < table.stateCount && i < lines.size(); ++i) {
        std::string& line = lines[i];
        // An empty last line gets no code; an empty line before it still does.
        if (line.empty() && i + 1 == lines.size()) break;
        // On a line of nothing but blanks the search returns npos, which min turns into the line's
        // end. The code goes in after the indent: two blanks and "S1" become two blanks, "00", a
        // tab and "S1".
        const std::size_t first = std::min(line.find_first_not_of(kBlanks), line.size());
        line.insert(first, value_to_text(table.stateCodes[i], format, table.stateVarCount) + "\t");
    }
    table.text = join_lines(lines);
    table.formatted = false;
    const std::size_t first_code = std::min(table.text.find_first_not_of(kBlanks), table.text.size());
    // Selects the first state's code, so it is ready to be typed over.
    table.selection = select_token(table.text, first_code, kCodeDelimiters);
}

// Must run only while the column is shown. It removes the first field of each state line, whatever
// it holds, so a second call would take the state names.
void HideAssignmentColumn(CState& table) {
    std::vector<std::string> lines = split_text(table.text);
    for (std::size_t i = 0; i < table.stateCount && i < lines.size(); ++i) {
        std::string& line = lines[i];
        std::size_t pos = std::min(line.find_first_not_of(kBlanks), line.size());
        const std::size_t field = pos;
        while (pos < line.size() && !is_blank_char(line[pos])) ++pos;
        while (pos < line.size() && is_blank_char(line[pos])) ++pos;
        // The blanks after the code go with it and the indent stays, so the state name moves to
        // where the code began.
        line.erase(field, pos - field);
    }
    table.text = join_lines(lines);
    table.formatted = false;
    table.selection = {0, 0};
}

// ---- dialog 123

AssignmentDialog AssignmentDialog::ForTable(CState& table) {
    // The state count is taken from the text as it stands, since the minimum number of variables
    // depends on it.
    table.stateCount = static_cast<std::uint16_t>(last_content_line(split_lines(table.text)));
    AssignmentDialog d;
    d.minimum = min_state_variables(table.stateCount);
    d.count = std::max<int>(table.stateVarCount, d.minimum);
    // Kept apart from count, so that ClickRoutine can return to it after the default routine has
    // lowered count to the minimum.
    d.openingCount = d.count;
    d.namesMode = table.stateVarNamesMode;
    d.format = table.params.assignmentOption;
    d.columnShown = table.assignmentShown;
    d.hideEnabled = table.assignmentShown;
    d.currentNamesEnabled = table.stateVarNamesMode != names_code::Default;
    d.defaultRoutineEnabled = table.defaultAssignment != assignment_routine::DefaultStraightBinary;
    return d;
}

AssignmentDialog AssignmentDialog::ForGraph(int states, const GraphAssignment& fields) {
    AssignmentDialog d;
    d.minimum = min_state_variables(states);
    d.count = std::max<int>(fields.stateVarCount, d.minimum);
    d.openingCount = d.count;
    d.namesMode = fields.stateVarNamesMode;
    d.format = fields.assignmentOption;
    d.currentNamesEnabled = fields.stateVarNamesMode != names_code::Default;
    d.defaultRoutineEnabled = fields.defaultAssignment != assignment_routine::DefaultStraightBinary;
    return d;
}

std::optional<std::string> AssignmentDialog::RangeError() const {
    return integer_range_error(count, minimum, kMaxStateVariables);
}

// Chooses a routine and adjusts the fields that depend on it. A disabled routine returns false
// silently, an out-of-range count with a message, and both leave the dialog unchanged. With
// minimum 3 and opening count 4, the default routine sets count to 3 and a later click on display
// puts it back to 4, dropping any count entered in between.
bool AssignmentDialog::ClickRoutine(char chosen, Prompter& prompter) {
    const bool enabled = chosen == assignment_routine::DisplayOrChange ||
                         (chosen == assignment_routine::DefaultStraightBinary && defaultRoutineEnabled) ||
                         (chosen == assignment_routine::Hide && hideEnabled);
    if (!enabled) return false;
    if (std::optional<std::string> error = RangeError()) {
        prompter.show(*error);
        return false;
    }
    routine = chosen;
    switch (chosen) {
        case assignment_routine::DisplayOrChange:
            // A hide request is touched just while a column is shown, as without one there is
            // nothing to remove.
            if (columnShown) hideRequest = false;
            count = openingCount;
            formatEnabled = true;
            break;
        case assignment_routine::DefaultStraightBinary:
            if (columnShown) hideRequest = true;
            count = minimum;
            formatEnabled = false;
            break;
        default:
            if (columnShown) hideRequest = true;
            count = openingCount;
            formatEnabled = false;
            break;
    }
    return true;
}

void ApplyAssignmentDialog(CState& table, const AssignmentDialog& d, StateDialogHost& host, Prompter& prompter) {
    table.stateVarNamesMode = d.namesMode;
    table.defaultAssignment = d.routine;
    // Must be worked out before the next lines overwrite the table's old format and count. It
    // decides whether a shown column has to be written again.
    const bool changed = d.count != table.stateVarCount || d.format != table.params.assignmentOption;
    table.params.assignmentOption = d.format;
    table.stateVarCount = static_cast<std::uint16_t>(d.count);
    apply_names_choice(table.names, d.namesMode, d.count, host, prompter);

    // Done before the routine, and with the flag cleared, so the default routine below does not
    // remove a second field from each line.
    if (d.hideRequest) {
        HideAssignmentColumn(table);
        table.assignmentShown = false;
    }
    switch (d.routine) {
        case assignment_routine::DisplayOrChange:
            if (table.assignmentShown && !changed) break;
            // The old column goes before the new one is inserted, so its codes are replaced in the
            // new format and width.
            if (table.assignmentShown) HideAssignmentColumn(table);
            else table.assignmentShown = true;
            ShowAssignmentColumn(table, table.params.assignmentOption, prompter);
            break;
        case assignment_routine::DefaultStraightBinary:
            if (table.assignmentShown && !d.hideRequest) {
                HideAssignmentColumn(table);
                table.assignmentShown = false;
            }
            table.ResetAssignment(table.stateCount);
            break;
        default: break;
    }
    table.FormatTable();
    table.formatted = false;  // the routine changed the text; the next check formats it again
}

// Returns true for the two routines that deal with the codes, even if the code editor was
// cancelled, and false for any other. The format and count are stored first because EditGraphCodes
// reads them from the fields.
bool ApplyAssignmentDialog(GraphAssignment& fields, CNames& names, const NameList& stateNames,
                           const AssignmentDialog& d, StateDialogHost& host, Prompter& prompter) {
    fields.stateVarNamesMode = d.namesMode;
    fields.defaultAssignment = d.routine;
    fields.assignmentOption = d.format;
    fields.stateVarCount = static_cast<std::uint16_t>(d.count);
    apply_names_choice(names, d.namesMode, d.count, host, prompter);

    if (d.routine == assignment_routine::DisplayOrChange) {
        EditGraphCodes(fields, stateNames, host, prompter);
        return true;
    }
    if (d.routine == assignment_routine::DefaultStraightBinary) {
        fields.stateCodes.clear();
        // Straight binary: each state's code is its position, so three states get 0, 1 and 2.
        for (std::size_t i = 0; i < stateNames.size(); ++i) fields.stateCodes.push_back(static_cast<std::uint16_t>(i));
        return true;
    }
    return false;
}

// On success the rows stay allocated and the caller must free them; on failure they are freed
// here.
CheckResult CheckForAssignment(CState& table, Prompter& prompter) {
    CheckResult read = table.ReadRows(nullptr, OutputLayout::Packed, check_command::Plain, prompter);
    if (read) read = table.ResolveNextStates(nullptr, check_command::Plain, prompter);
    if (!read) table.FreeRows();
    return read;
}

namespace {

// Why the dialog keeps the routine's button disabled (one line), or nothing when it is enabled.
std::optional<std::string> DisabledRoutineReason(const AssignmentDialog& dialog, char routine) {
    if (routine == assignment_routine::DefaultStraightBinary && !dialog.defaultRoutineEnabled)
        return "The table already has the default assignment (straight binary)";
    if (routine == assignment_routine::Hide && !dialog.hideEnabled)
        return "No assignment to hide: the table shows no state assignment";
    return std::nullopt;
}

}  // namespace

// Applies the choices in the order a user would make them. The routine comes first because
// clicking it resets the count and decides whether a format may be chosen. Once the table check
// has passed, every way out frees the rows.
bool RunStateAssignment(CState& table, const AssignmentChoice& choice, StateDialogHost& host, Prompter& prompter) {
    if (!CheckForAssignment(table, prompter)) return false;
    AssignmentDialog dialog = AssignmentDialog::ForTable(table);
    // A choice the dialog keeps disabled is refused with one line saying why.
    auto refuse = [&](const std::string& reason) {
        prompter.show(reason);
        return false;
    };
    // Asked before the click, because ClickRoutine turns down a disabled routine without a
    // message.
    if (choice.routine)
        if (auto reason = DisabledRoutineReason(dialog, *choice.routine)) {
            table.FreeRows();
            return refuse(*reason);
        }
    bool accepted = !choice.routine || dialog.ClickRoutine(*choice.routine, prompter);
    if (accepted && choice.count) dialog.count = *choice.count;
    if (accepted && choice.format) {
        if (dialog.formatEnabled) dialog.format = *choice.format;
        else accepted = refuse("The code format is chosen only when the assignment is shown or changed");
    }
    if (accepted && choice.namesMode) {
        if (*choice.namesMode != names_code::Current || dialog.currentNamesEnabled) dialog.namesMode = *choice.namesMode;
        else accepted = refuse("The table has no state variable names of its own");
    }
    if (accepted) {
        // The range is tested again, since the chosen count has replaced the one ClickRoutine
        // tested.
        if (std::optional<std::string> error = dialog.RangeError()) {
            prompter.show(*error);
            accepted = false;
        }
    }
    if (accepted) ApplyAssignmentDialog(table, dialog, host, prompter);
    table.FreeRows();
    return accepted;
}

// ---- dialog 121

bool EditStateVarNames(CNames& names, int stateVarCount, StateDialogHost& host, Prompter& prompter) {
    // The dialog gets names from a resized copy, so cancelling leaves the caller's list as it was,
    // its length included.
    CNames working = names;
    working.resize_names(names_list::StateVariables, stateVarCount);
    StateVarNamesDialogValues values{working.names(names_list::StateVariables)};
    while (host.run_state_var_names(values)) {
        // Cutting comes before the comparison, because two long names that differ only past the
        // limit become equal once cut. Duplicates bring the dialog up again with the names as cut.
        for (std::string& name : values.names)
            if (name.size() > static_cast<std::size_t>(values.maxLength)) name.resize(static_cast<std::size_t>(values.maxLength));
        if (!CNames::all_distinct(values.names)) {
            prompter.show(std::string(state_msg::DuplicateStateNames));
            continue;
        }
        names.set_names(names_list::StateVariables, values.names);
        return true;
    }
    return false;
}

// ---- dialog 131

void PrepareGraphCodes(std::vector<std::uint16_t>& codes, int states, int nbits, Prompter& prompter) {
    // The size is compared first, so a list of the wrong length is replaced by straight binary
    // without a validity message.
    if (codes.size() == static_cast<std::size_t>(states) && is_valid_assignment(codes, nbits, prompter)) return;
    codes.clear();
    for (int i = 0; i < states; ++i) codes.push_back(static_cast<std::uint16_t>(i));
}

std::string CodeEditorText(const std::vector<std::uint16_t>& codes, const NameList& stateNames, char format,
                           int nbits) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < stateNames.size() && i < codes.size(); ++i)
        lines.push_back("\t" + value_to_text(codes[i], format, nbits) + "\t" + stateNames[i]);
    return join_lines(lines);
}

// Plain Tab selects the whole code of the next line, going from the last line back to the first.
// Shift+Tab walks through the current code one character at a time. With the code 011 at positions
// 1 to 3, a selection of the whole code moves to position 1, then 2, then 3, then 1 again.
Selection CodeEditorTab(std::string_view text, Selection selection, bool shift) {
    const LineSpan here = line_span(text, selection.end);
    if (shift) {
        const Selection code = code_of_line(text, here.start);
        if (code.start == code.end) return code;
        const bool one_char_in_code =
            selection.end == selection.start + 1 && selection.start >= code.start && selection.start < code.end;
        std::size_t next = one_char_in_code ? selection.start + 1 : code.start;
        if (next >= code.end) next = code.start;
        return {next, next + 1};
    }
    std::size_t next = text.find('\n', here.end);
    // A line break that ends the text has no line after it, so it too leads back to the start.
    next = next == std::string_view::npos || next + 1 >= text.size() ? 0 : next + 1;
    return code_of_line(text, next);
}

// Line i gives the code of state i: the name behind the code is not compared, and lines beyond the
// state count are ignored.
std::optional<std::vector<std::uint16_t>> ReadCodeEditor(std::string_view text, int states, char format, int nbits,
                                                         Prompter& prompter) {
    const std::vector<std::string> lines = split_lines(text);
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < states; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A missing line is read as an empty one, which has no tab and so fails the whole reading.
        const std::string_view line = at < lines.size() ? std::string_view(lines[at]) : std::string_view{};
        if (!ReadCodeField(line, codes, format, nbits, prompter)) return std::nullopt;
    }
    return codes;
}

bool EditGraphCodes(GraphAssignment& fields, const NameList& stateNames, StateDialogHost& host, Prompter& prompter) {
    const int states = static_cast<int>(stateNames.size());
    // This changes the fields before the editor opens, so codes replaced here stay replaced even
    // when the user cancels.
    PrepareGraphCodes(fields.stateCodes, states, fields.stateVarCount, prompter);
    CodeEditorValues values;
    values.text = CodeEditorText(fields.stateCodes, stateNames, fields.assignmentOption, fields.stateVarCount);
    values.selection = code_of_line(values.text, 0);
    while (host.run_code_editor(values)) {
        // A failed reading opens the editor again with the text as entered. The codes in the
        // fields are replaced only when all lines have been read.
        if (auto codes = ReadCodeEditor(values.text, states, fields.assignmentOption, fields.stateVarCount, prompter)) {
            fields.stateCodes = std::move(*codes);
            return true;
        }
    }
    return false;
}

}  // namespace vrx
