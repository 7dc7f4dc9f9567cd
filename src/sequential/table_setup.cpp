#include "sequential/table_setup.h"

namespace vrx {

namespace {

std::string text_of_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The names of a table window: the given input and output names over defaults for the counts.
CNames table_names(const StateTableParams& p, int stateVars, const NameList& inputs, const NameList& outputs) {
    CNames names(p.inputCount, p.outputCount, stateVars);
    if (!inputs.empty()) names.set_names(names_list::Variables, inputs);
    if (!outputs.empty()) names.set_names(names_list::Functions, outputs);
    names.resize_names(names_list::Variables, p.inputCount);
    names.resize_names(names_list::Functions, p.outputCount);
    return names;
}

}  // namespace

std::string derived_title(std::string_view title, std::string_view suffix) {
    return std::string(title.substr(0, title.find('.'))) + std::string(suffix);
}

CState NewStateTable(const StateTableFormatDialog& dialog, StateDialogHost& host, Prompter& prompter) {
    CState table;
    table.formatted = false;
    table.reserved = 0;
    table.assignmentShown = false;
    table.stateVarNamesMode = names_code::Default;
    table.defaultAssignment = assignment_routine::DefaultStraightBinary;
    table.stateCount = 0;
    table.stateVarCount = 0;
    table.names = CNames(dialog.inputCount, dialog.outputCount, 0);
    table.stateCodes.clear();
    table.SetDefaultHeadings(dialog.columnCount, dialog.inputCount);
    ApplyParameters(table, dialog, true, host, prompter);
    return table;
}

NewTableWindow SetUpReducedTable(const CState& source, std::string_view sourceTitle) {
    NewTableWindow window;
    CState& table = window.table;
    window.title = derived_title(sourceTitle, "_R");
    table.params = source.params;
    table.headingValues = source.headingValues;
    table.headingMasks = source.headingMasks;
    table.stateCount = source.stateCount;
    table.ComputeMinStateVariables();
    table.stateVarCount = table.minStateVarCount;
    if (source.stateCodes.size() == source.stateCount) {
        table.stateCodes = source.stateCodes;
        table.defaultAssignment = source.defaultAssignment;
    } else {
        table.ResetAssignment(table.stateCount);
    }
    table.names = table_names(table.params, table.stateVarCount, source.names.names(names_list::Variables),
                              source.names.names(names_list::Functions));
    return window;
}

NewTableWindow SetUpTableFromGraph(const GraphTableSource& source) {
    NewTableWindow window;
    CState& table = window.table;
    window.title = derived_title(source.title, "_T");
    table.params = source.params;
    table.params.headingMode = source.ownHeadings ? heading_mode::Entered : heading_mode::Default;
    table.headingValues = source.headingValues;
    table.headingMasks = source.headingMasks;
    if (table.headingValues.size() != table.params.columnCount || table.headingMasks.size() != table.params.columnCount)
        table.SetDefaultHeadings(table.params.columnCount, table.params.inputCount);
    table.text = text_of_lines(source.lines);
    table.stateCount = static_cast<std::uint16_t>(source.lines.size());
    table.stateVarCount = source.stateVarCount;
    table.stateVarNamesMode = source.stateVarNamesMode;
    if (source.codes.size() == table.stateCount) table.stateCodes = source.codes;
    else table.ResetAssignment(table.stateCount);
    const bool entered = source.params.namesCode == names_code::Entered;
    table.names = table_names(table.params, table.stateVarCount, entered ? source.inputNames : NameList{},
                              entered ? source.outputNames : NameList{});
    if (table.stateVarNamesMode != names_code::Default && !source.stateVarNames.empty()) {
        table.names.set_names(names_list::StateVariables, source.stateVarNames);
        table.names.resize_names(names_list::StateVariables, table.stateVarCount);
    }
    return window;
}

CState SetUpTableFromPla(const PlaTableSource& source) {
    CState table;
    table.params = source.params;
    table.headingValues = source.headingValues;
    table.headingMasks = source.headingMasks;
    if (table.headingValues.size() != table.params.columnCount || table.headingMasks.size() != table.params.columnCount)
        table.SetDefaultHeadings(table.params.columnCount, table.params.inputCount);
    table.text = text_of_lines(source.lines);
    table.stateCount = source.stateCount;
    table.stateVarCount = source.stateVarCount;
    table.stateCodes = source.codes;
    table.defaultAssignment = assignment_routine::DisplayOrChange;
    table.names = table_names(table.params, table.stateVarCount, source.inputNames, source.outputNames);
    return table;
}

}  // namespace vrx
