#include "cli/state_table_source.h"

#include <charconv>
#include <iterator>
#include <sstream>

#include "cli/options.h"
#include "input/input_lib.h"
#include "sequential/format_dialog.h"

namespace vrx::cli {

namespace {

std::optional<int> parse_int(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        std::size_t first = part.find_first_not_of(' ');
        std::size_t last = part.find_last_not_of(' ');
        parts.push_back(first == std::string::npos ? std::string() : part.substr(first, last - first + 1));
    }
    return parts;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::optional<char> parse_code_format(const std::string& text) {
    if (text == "dec") return format_code::Decimal;
    if (text == "bin") return format_code::Binary;
    if (text == "hex") return format_code::Hexadecimal;
    if (text == "oct") return format_code::Octal;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> apply_state_table_options(VlxDocument& doc, const Options& options) {
    auto& table = std::get<StateTablePayload>(doc.payload);
    InputParams& params = doc.params;
    params.variables = 1;
    params.functions = 1;
    if (auto v = options.value("inputs")) {
        auto n = parse_int(*v, 0, 32);
        if (!n) return "--inputs must be a number from 0 to 32";
        params.variables = static_cast<std::uint8_t>(*n);
    }
    if (auto v = options.value("outputs")) {
        auto n = parse_int(*v, 0, 32);
        if (!n) return "--outputs must be a number from 0 to 32";
        params.functions = static_cast<std::uint8_t>(*n);
    }
    if (auto v = options.value("columns")) {
        auto n = parse_int(*v, 1, kMaxColumns);
        if (!n) return "--columns must be a number from 1 to 32";
        table.columnCount = static_cast<std::uint8_t>(*n);
    }
    if (min_input_count(table.columnCount) > params.variables)
        return "--columns needs at least " + std::to_string(min_input_count(table.columnCount)) + " input variables";
    if (auto v = options.value("name-length")) {
        auto n = parse_int(*v, 1, kMaxNameLength);
        if (!n) return "--name-length must be a number from 1 to 5";
        table.nameLength = static_cast<std::uint8_t>(*n);
    }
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
    if (auto v = options.value("codes")) {
        table.stateCodes.clear();
        const int nbits = 16;
        for (const std::string& code : split(*v, ',')) {
            ValueResult value = text_to_value(code, params.format, nbits);
            if (value.message != 0) return "--codes: " + code + " is not a state code in the code format";
            table.stateCodes.push_back(static_cast<std::uint16_t>(value.value));
        }
        table.defaultAssignment = assignment_routine::DisplayOrChange;
        table.stateVarCount = static_cast<std::uint16_t>(min_state_variables(static_cast<int>(table.stateCodes.size())));
    }
    if (auto v = options.value("state-vars")) {
        auto n = parse_int(*v, 0, kMaxStateVariables);
        if (!n) return "--state-vars must be a number from 0 to 16";
        table.stateVarCount = static_cast<std::uint16_t>(*n);
    }
    if (auto v = options.value("svar-names")) {
        table.stateVarNames = words(*v);
        table.stateVarNamesMode = names_code::Entered;
    }
    return std::nullopt;
}

std::optional<std::string> CliPasswords::enter_password() {
    if (asked_ || !password_) return std::nullopt;
    asked_ = true;
    return password_->substr(0, kMaxPasswordChars);
}

bool CliDialogHost::first_run(int dialog) { return runs_[dialog]++ == 0; }

bool CliDialogHost::run_names(NamesDialogValues& values) {
    if (!first_run(0)) return false;
    if (auto names = options_.value("names")) values.variables = words(*names);
    if (auto names = options_.value("fnames")) values.functions = words(*names);
    return true;
}

bool CliDialogHost::run_headings(HeadingsDialogValues& values) {
    if (!first_run(1)) return false;
    if (auto headings = options_.value("headings")) values.headings = split(*headings, ',');
    return true;
}

bool CliDialogHost::run_state_var_names(StateVarNamesDialogValues& values) {
    if (!first_run(2)) return false;
    if (auto names = options_.value("svar-names")) values.names = words(*names);
    return true;
}

bool CliDialogHost::run_code_editor(CodeEditorValues&) { return first_run(3); }

std::optional<CState> open_state_table(const VlxDocument& doc, const Options& options, Prompter& prompter) {
    CliPasswords passwords(options.value("password"));
    std::optional<CState> table = OpenStateTable(stored_state_table(doc), false, passwords, prompter);
    if (!table) return std::nullopt;
    // Formatting pads the line holding the caret; a printed table has its caret at the end.
    table->selection = {table->text.size(), table->text.size()};
    table->FormatTable();
    return table;
}

}  // namespace vrx::cli
