#include "input/pla_to_state_table.h"

#include <algorithm>

#include "base/prompter.h"
#include "input/input_lib.h"

namespace vrx {

namespace {

// The state named by a k-digit binary code, or the message number of a code that is no number.
struct StateName {
    int message = 0;
    std::string name;
};

StateName state_name(const std::string& code) {
    ValueResult value = text_to_value(code, format_code::Binary, static_cast<int>(code.size()));
    if (value.message != 0) return {value.message, {}};
    return {0, "S" + std::to_string(value.value)};
}

NameList slice(const NameList& names, std::size_t from, std::size_t to) {
    from = std::min(from, names.size());
    to = std::clamp(to, from, names.size());
    return NameList(names.begin() + static_cast<std::ptrdiff_t>(from), names.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

std::string ConvertedStateTable::body() const {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

bool can_convert_to_state_table(const std::vector<std::string>& lines, const TableSettings& table) {
    const bool has_text = std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
    return has_text && table.state_variables > 0;
}

std::optional<ConvertedStateTable> convert_pla_to_state_table(const std::vector<std::string>& lines,
                                                              const InputParams& params, const TableSettings& table,
                                                              const CNames& names, Prompter& prompter) {
    const int k = table.state_variables;
    if (k <= 0 || k > params.variables || k > params.functions) return std::nullopt;
    TableCheck check = check_table(lines, params, table, TableMode::ConvertToStateTable, nullptr, prompter);
    if (!check) return std::nullopt;
    const TableRows& read = check.rows;

    std::vector<std::string> state_names;
    for (const std::string& code : read.states) {
        StateName name = state_name(code);
        if (name.message != 0) {
            prompter.show(name.message);
            return std::nullopt;
        }
        state_names.push_back(std::move(name.name));
    }

    ConvertedStateTable result;
    const bool has_outputs = params.functions > k;
    for (std::size_t state = 0; state < state_names.size(); ++state) {
        auto belongs = [state](const TableRow& row) { return row.state == static_cast<int>(state); };
        std::string line = state_names[state];
        for (const TableRow& row : read.rows) {
            // A next state with don't cares (the rows a state table writes for '-') stays '-'.
            const bool specified = row.next_state.find('-') == std::string::npos;
            line += belongs(row) && specified ? "\t" + state_name(row.next_state).name : "\t-";
        }
        // Another state's column gets a don't care of the full output width, so the row reads.
        if (has_outputs)
            for (const TableRow& row : read.rows)
                line += "\t" + (belongs(row) ? row.outputs : std::string(row.outputs.size(), '-'));
        result.lines.push_back(std::move(line));
    }

    result.headings = read.headings;
    result.params = params;
    result.params.variables = static_cast<std::uint8_t>(params.variables - k);
    result.params.functions = static_cast<std::uint8_t>(params.functions - k);
    std::size_t longest = 0;
    for (const std::string& name : state_names) longest = std::max(longest, name.size());
    // Codes above the number of states give longer names than the count alone suggests.
    result.name_length = std::max(state_names.size() > 10 ? 3 : 2, static_cast<int>(longest));

    const NameList& variables = names.names(names_list::Variables);
    const NameList& functions = names.names(names_list::Functions);
    const auto uk = static_cast<std::size_t>(k);
    result.state_variable_names = slice(variables, 0, uk);
    result.input_names = slice(variables, uk, variables.size());
    result.output_names = slice(functions, uk, functions.size());
    return result;
}

}  // namespace vrx
