#include <ostream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/option_values.h"
#include "cli/output_path.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "input/input_lib.h"
#include "sequential/state_assignment.h"

namespace vrx::cli {

namespace {

// The choices of the assignment dialog given as options; an error text, or nothing.
std::optional<std::string> read_choice(const Options& options, AssignmentChoice& choice) {
    if (auto routine = options.value("routine")) {
        if (*routine == "show") choice.routine = assignment_routine::DisplayOrChange;
        else if (*routine == "default") choice.routine = assignment_routine::DefaultStraightBinary;
        else if (*routine == "hide") choice.routine = assignment_routine::Hide;
        else return "--routine must be show, default or hide";
    }
    int count = 0;
    if (auto error = read_number(options, "state-vars", 0, kMaxStateVariables, count)) return error;
    if (options.has("state-vars")) choice.count = count;
    if (auto format = options.value("code-format")) {
        if (*format == "dec") choice.format = format_code::Decimal;
        else if (*format == "bin") choice.format = format_code::Binary;
        else if (*format == "hex") choice.format = format_code::Hexadecimal;
        else if (*format == "oct") choice.format = format_code::Octal;
        else return "--code-format must be dec, bin, hex or oct";
    }
    if (options.has("svar-names")) choice.namesMode = names_code::Entered;
    return std::nullopt;
}

}  // namespace

int run_assign(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("assign takes one FILE");
    AssignmentChoice choice;
    if (auto error = read_choice(context.options, choice)) return context.usage_error(*error);
    const std::optional<std::string> out = context.options.value("o");
    if (out)
        if (auto error = output_path_error(*out, args, OutputKind::Document)) return context.usage_error(*error);

    // The choices are the dialog's: they describe a text body, never change a loaded table.
    static constexpr std::string_view own[] = {"state-vars", "code-format", "svar-names"};
    int status = kSuccess;
    std::optional<CState> table = load_state_table(context, args.front(), "assign", status, own);
    if (!table) return status;
    // Shown codes that the table cannot use are refused with their message, not replaced by
    // others on a run that then reports success.
    const char routine = choice.routine.value_or(table->defaultAssignment);
    if (routine == assignment_routine::DisplayOrChange && !table->stateCodes.empty() &&
        !is_valid_assignment(table->stateCodes, table->stateVarCount, context.prompter))
        return kRefused;
    CliDialogHost host(context.options);
    if (!RunStateAssignment(*table, choice, host, context.prompter)) return kRefused;
    if (out) {
        std::optional<VlxDocument> doc = state_table_document(context, *table);
        if (!doc) return kRefused;
        return save_document(context, std::move(*doc), *out);
    }
    write_text(context.out, table->text, context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
