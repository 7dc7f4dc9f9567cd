/*
 * Simplifies the functions of one document and prints the resulting text. The document is loaded
 * before the options are read, because the default routine depends on its kind. State tables then
 * leave for a path of their own, while kinds with a term language go through simplify_document,
 * which fills an OutputText. The exit status follows the outcome and not whether text was printed.
 */
#include <optional>
#include <ostream>

#include "app/vlx_document.h"
#include "base/stop_flag.h"
#include "cli/cli.h"
#include "cli/interrupt_stop.h"
#include "cli/petrick_budget_note.h"
#include "cli/document_source.h"
#include "cli/simplify_state_table.h"
#include "minimize/output_text.h"
#include "app/document_simplify.h"
#include "cli/option_values.h"
#include "cli/text_output.h"

namespace vrx::cli {

namespace {

// The simplification options of the command line; an error text when one is not understood.
std::optional<std::string> read_options(const Options& options, DocKind kind, SimplifyOptions& out) {
    // The dialog opens on Espresso II for PLA tables.
    const std::string routine = options.value_or("routine", kind == DocKind::PlaTable ? "espresso" : "pichart");
    // The routine is settled first, since the output and form checks below depend on it.
    const std::optional<Routine> named = routine_named(routine);
    if (!named) return "unknown routine '" + routine + "' (" + std::string(kRoutineNames) + ")";
    out.routine = *named;

    const std::string output = options.value_or("output", "alpha");
    // "pla" is tested twice: with an Espresso routine the first test takes it, and with another,
    // such as pichart, it falls through to the second and gets its own message instead of "unknown
    // output form".
    if (output == "alpha") out.output_format = OutputFormat::Alphanumeric;
    else if (output == "binary") out.output_format = OutputFormat::Binary;
    else if (output == "pla" && is_espresso(out.routine)) out.output_format = OutputFormat::PlaTable;
    else if (output == "pla") return "the PLA Table output comes only with the Espresso routines";
    else return "unknown output form '" + output + "' (alpha, binary, pla)";

    const std::string form = options.value_or("form", "sop");
    if (form == "sop") out.form = EquationForm::SumOfProducts;
    else if (form == "pos") out.form = EquationForm::ProductOfSums;
    else return "unknown form '" + form + "' (sop, pos)";

    // Each choice is valid alone, so the pair is checked once both are known. A PLA table with
    // --form pos and no --routine is refused here too, since its default routine is espresso.
    if (is_espresso(out.routine) && form == "pos") return "the Espresso routines give Sum-of-Products only";
    out.complemented = options.has("complemented");
    out.all_primes = options.has("all-primes");
    out.essentials = options.has("essentials");
    out.costs = options.has("costs");
    return std::nullopt;
}

}  // namespace

int run_simplify(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("simplify takes one FILE");
    // --form is the equations' form of a text body too, never a loaded document's.
    static constexpr std::string_view own[] = {"form"};
    LoadResult loaded = load_input(context, args.front(), own);
    if (!loaded.document) return loaded.status;
    const VlxDocument& doc = *loaded.document;
    SimplifyOptions options;
    if (auto error = read_options(context.options, doc.kind(), options)) return context.usage_error(*error);
    // The options have already been checked here, so a state table obeys the same rules on
    // routine, output and form.
    if (doc.kind() == DocKind::StateTable) return run_simplify_state_table(context, doc, options);
    if (!has_term_language(doc.kind()))
        return context.usage_error(std::string("simplifying ") + std::string(kind_name(doc.kind())) +
                                   " documents is not supported yet");

    OutputText out;
    // The stop flag is a reference to the one that interrupt_stop_flag hands out, so a stop raised
    // during the run is seen by the routine working on it.
    StopFlag& stop = interrupt_stop_flag();
    forget_petrick_budget_note();
    const SimplifyOutcome outcome = simplify_document(doc, options, out, context.prompter, stop);
    if (outcome != SimplifyOutcome::Written) print_petrick_budget_note(context);
    // Text gathered before a run was given up is still printed, so a caller has to look at the
    // exit status to know whether the result is complete.
    if (!out.text().empty()) write_text(context.out, out.text(), context.options.has("crlf"));
    return outcome == SimplifyOutcome::Written ? kSuccess : kRefused;
}

}  // namespace vrx::cli
