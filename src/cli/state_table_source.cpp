#include "cli/state_table_source.h"

#include <sstream>

#include "cli/option_values.h"
#include "cli/options.h"
#include "input/input_lib.h"

namespace vrx::cli {

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.emplace_back(without_surrounding_blanks(part));
    return parts;
}

}  // namespace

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
