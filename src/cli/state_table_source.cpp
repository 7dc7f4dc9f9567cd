#include "cli/state_table_source.h"

#include <algorithm>
#include <bit>
#include <set>
#include <sstream>

#include "cli/option_values.h"
#include "cli/options.h"
#include "input/input_lib.h"
#include "sequential/format_dialog.h"

namespace vrx::cli {

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.emplace_back(without_surrounding_blanks(part));
    return parts;
}

std::optional<char> parse_code_format(const std::string& text) {
    if (text == "dec") return format_code::Decimal;
    if (text == "bin") return format_code::Binary;
    if (text == "hex") return format_code::Hexadecimal;
    if (text == "oct") return format_code::Octal;
    return std::nullopt;
}

constexpr std::string_view kCodesError =
    "--codes must give distinct state codes in the code format, each below 2 to the power of the state variables";

// "0,2,3": distinct codes of at most `bits` bits in the code format; none when one is not.
std::optional<std::vector<std::uint16_t>> parse_codes(const std::string& list, char format, int bits) {
    std::vector<std::uint16_t> codes;
    std::set<std::uint32_t> seen;
    for (const std::string& text : split(list, ',')) {
        if (text.empty()) return std::nullopt;
        ValueResult value = text_to_value(text, format, kMaxStateVariables);
        if (value.message != 0 || value.value >> bits != 0 || !seen.insert(value.value).second) return std::nullopt;
        codes.push_back(static_cast<std::uint16_t>(value.value));
    }
    return codes;
}

}  // namespace

std::optional<std::string> apply_state_table_options(VlxDocument& doc, const Options& options) {
    auto& table = std::get<StateTablePayload>(doc.payload);
    InputParams& params = doc.params;
    params.variables = 1;
    params.functions = 1;
    int inputs = 1;
    int outputs = 1;
    int columns = table.columnCount;
    int nameLength = table.nameLength;
    if (auto error = read_number(options, "inputs", 0, 32, inputs)) return error;
    if (auto error = read_number(options, "outputs", 0, 32, outputs)) return error;
    if (auto error = read_number(options, "columns", 1, kMaxColumns, columns)) return error;
    params.variables = static_cast<std::uint8_t>(inputs);
    params.functions = static_cast<std::uint8_t>(outputs);
    table.columnCount = static_cast<std::uint8_t>(columns);
    if (min_input_count(table.columnCount) > params.variables)
        return "--columns needs at least " + std::to_string(min_input_count(table.columnCount)) + " input variables";
    if (auto error = read_number(options, "name-length", 1, kMaxNameLength, nameLength)) return error;
    table.nameLength = static_cast<std::uint8_t>(nameLength);
    if (options.has("moore")) table.machineType = machine_type::Moore;
    if (auto v = options.value("code-format")) {
        auto code = parse_code_format(*v);
        if (!code) return "--code-format must be dec, bin, hex or oct";
        params.format = *code;
    }
    if (auto v = options.value("headings")) {
        std::vector<std::string> texts = split(*v, ',');
        if (texts.size() != table.columnCount)
            return "--headings must give one heading for each of the " + std::to_string(table.columnCount) + " columns";
        HeadingsReading read = ReadHeadings(texts, params.variables);
        if (!read.error.empty()) return read.error;
        table.headingMode = heading_mode::Entered;
        table.headingValues = read.values;
        table.headingMasks = read.masks;
    }
    int stateVars = table.stateVarCount;
    if (auto error = read_number(options, "state-vars", 0, kMaxStateVariables, stateVars)) return error;
    if (auto v = options.value("codes")) {
        std::optional<std::vector<std::uint16_t>> codes =
            parse_codes(*v, params.format, options.has("state-vars") ? stateVars : kMaxStateVariables);
        if (!codes) return std::string(kCodesError);
        table.stateCodes = std::move(*codes);
        table.defaultAssignment = assignment_routine::DisplayOrChange;
        if (!options.has("state-vars")) {
            // Enough state variables for the states and for the widest code given.
            stateVars = min_state_variables(static_cast<int>(table.stateCodes.size()));
            for (std::uint16_t code : table.stateCodes)
                stateVars = std::max(stateVars, static_cast<int>(std::bit_width(code)));
        }
    }
    table.stateVarCount = static_cast<std::uint16_t>(stateVars);
    std::optional<NameList> stateNames;
    if (auto error = read_names(options, "svar-names", names_list::StateVariables, stateNames)) return error;
    if (stateNames) {
        table.stateVarNames = std::move(*stateNames);
        table.stateVarNamesMode = names_code::Entered;
    }
    return std::nullopt;
}

std::optional<std::string> check_codes_cover_states(const VlxDocument& doc, const Options& options) {
    if (!options.has("codes")) return std::nullopt;
    const auto& table = std::get<StateTablePayload>(doc.payload);
    std::size_t rows = 0;
    std::istringstream lines(table.text);
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++rows;
    if (rows == table.stateCodes.size()) return std::nullopt;
    return "--codes gives " + std::to_string(table.stateCodes.size()) + " codes for the " + std::to_string(rows) +
           " states of the table";
}

std::optional<std::string> CliPasswords::enter_password() {
    if (asked_ || !password_) return std::nullopt;
    asked_ = true;
    return password_->substr(0, kMaxPasswordChars);
}

bool CliDialogHost::first_run(int dialog) { return runs_[dialog]++ == 0; }

bool CliDialogHost::run_names(NamesDialogValues& values) {
    if (!first_run(0)) return false;
    // The names options were checked when the document was read.
    std::optional<NameList> names;
    if (!read_names(options_, "names", names_list::Variables, names) && names) values.variables = *names;
    names.reset();
    if (!read_names(options_, "fnames", names_list::Functions, names) && names) values.functions = *names;
    return true;
}

bool CliDialogHost::run_headings(HeadingsDialogValues& values) {
    if (!first_run(1)) return false;
    if (auto headings = options_.value("headings")) values.headings = split(*headings, ',');
    return true;
}

bool CliDialogHost::run_state_var_names(StateVarNamesDialogValues& values) {
    if (!first_run(2)) return false;
    std::optional<NameList> names;
    if (!read_names(options_, "svar-names", names_list::StateVariables, names) && names) values.names = *names;
    return true;
}

bool CliDialogHost::run_code_editor(CodeEditorValues&) { return first_run(3); }

std::optional<CState> open_state_table(const VlxDocument& doc, const Options& options, Prompter& prompter) {
    std::optional<std::string> password;  // checked when the document was read
    read_text(options, "password", password);
    CliPasswords passwords(password);
    std::optional<CState> table = OpenStateTable(stored_state_table(doc), false, passwords, prompter);
    if (!table) return std::nullopt;
    // Formatting pads the line holding the caret; a printed table has its caret at the end.
    table->selection = {table->text.size(), table->text.size()};
    table->FormatTable();
    return table;
}

}  // namespace vrx::cli
