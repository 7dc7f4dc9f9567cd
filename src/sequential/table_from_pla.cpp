#include "sequential/table_from_pla.h"

#include <charconv>

#include "base/prompter.h"
#include "input/pla_to_state_table.h"
#include "sequential/table_setup.h"

namespace vrx {

namespace {

std::optional<CState> refuse(Prompter& prompter, std::string_view message) {
    prompter.show(std::string(message));
    return std::nullopt;
}

// The code in the name "S<code>" that starts a converted line.
std::uint16_t code_of_line(const std::string& line) {
    unsigned value = 0;
    const char* first = line.data() + 1;
    std::from_chars(first, line.data() + line.size(), value);
    return static_cast<std::uint16_t>(value);
}

// The names are kept as entered unless they are the defaults for the counts.
bool default_names(const NameList& names, int which, int count) {
    CNames defaults(which == names_list::Variables ? count : 0, which == names_list::Functions ? count : 0,
                    which == names_list::StateVariables ? count : 0);
    return names == defaults.names(which);
}

}  // namespace

std::optional<CState> ConvertPlaToStateTable(const std::vector<std::string>& lines, const InputParams& params,
                                             const TableSettings& table, const CNames& names, Prompter& prompter) {
    std::optional<ConvertedStateTable> converted = convert_pla_to_state_table(lines, params, table, names, prompter);
    if (!converted) return std::nullopt;
    const int k = table.state_variables;
    if (k > kMaxStateVariables) return refuse(prompter, kPlaTooManyStateVariables);
    if (converted->headings.size() > static_cast<std::size_t>(kMaxColumns))
        return refuse(prompter, kPlaRowsExceedColumns);
    if (converted->name_length > kMaxNameLength) return refuse(prompter, kPlaStateNamesTooLong);

    PlaTableSource source;
    StateTableParams& p = source.params;
    p.inputCount = converted->params.variables;
    p.outputCount = converted->params.functions;
    p.assignmentOption = format_code::Binary;
    p.machineType = machine_type::Mealy;
    p.columnCount = static_cast<std::uint8_t>(converted->headings.size());
    p.nameLength = static_cast<std::uint8_t>(converted->name_length);
    p.headingMode = heading_mode::Entered;
    const bool defaultIo = default_names(converted->input_names, names_list::Variables, p.inputCount) &&
                           default_names(converted->output_names, names_list::Functions, p.outputCount);
    p.namesCode = defaultIo ? names_code::Default : names_code::Entered;
    source.inputNames = converted->input_names;
    source.outputNames = converted->output_names;
    for (const TableHeading& heading : converted->headings) {
        source.headingValues.push_back(heading.value);
        source.headingMasks.push_back(heading.care);
    }
    source.lines = converted->lines;
    source.stateCount = static_cast<std::uint16_t>(converted->lines.size());
    source.stateVarCount = static_cast<std::uint16_t>(k);
    for (const std::string& line : converted->lines) source.codes.push_back(code_of_line(line));

    CState result = SetUpTableFromPla(source);
    if (!default_names(converted->state_variable_names, names_list::StateVariables, k)) {
        result.stateVarNamesMode = names_code::Entered;
        result.names.set_names(names_list::StateVariables, converted->state_variable_names);
        result.names.resize_names(names_list::StateVariables, k);
    }
    return result;
}

}  // namespace vrx
