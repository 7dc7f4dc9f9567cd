/*
 * Steps a machine through a list of input combinations and prints one line per step. A state
 * table, state graph or SM chart is first turned into a StepMachine, and everything after that
 * works without knowing the document's kind. The machine's own input count decides how the list is
 * read, so the machine has to be built before the list is checked.
 */
#include <algorithm>
#include <ostream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/options.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "graph/to_state_table.h"
#include "sequential/machine_step.h"
#include "sm/sm_chart_payload.h"
#include "sm/sm_step.h"

namespace vrx::cli {

namespace {

// The machine of the document, or none with the exit status in status (its message shown).
std::optional<StepMachine> machine_of(Context& context, const VlxDocument& doc, int& status) {
    // Set up front, so a table that does not open leaves the right status behind; a wrong kind
    // replaces it at the end. When a machine is returned, the caller ignores this value.
    status = kRefused;
    if (doc.kind() == DocKind::StateTable) {
        std::optional<CState> table = open_state_table(doc, context.options, context.prompter);
        if (!table) return std::nullopt;
        return step_machine_from_table(*table, context.prompter);
    }
    if (doc.kind() == DocKind::StateGraph) {
        // A copy, so the conversion works on its own graph and the loaded document stays as it
        // was.
        StateGraphPayload graph = std::get<StateGraphPayload>(doc.payload);
        ConversionView view;
        return StateGraphStepMachine(graph.graph, graph.window.params, context.prompter, view);
    }
    if (doc.kind() == DocKind::SmChart) {
        const SmChartPayload& chart = std::get<SmChartPayload>(doc.payload);
        return SmChartStepMachine(chart.chart, chart.window.params, context.prompter);
    }
    status = context.usage_error("run takes a state table, a state graph or an SM chart");
    return std::nullopt;
}

}  // namespace

int run_run(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("run takes one FILE");
    std::optional<std::string> inputs = context.options.value("inputs");
    if (!inputs) return context.usage_error("run needs --inputs \"01,11,...\"");
    // --inputs is the sequence here; a state table typed as a text body has as many inputs as
    // a combination has characters.
    Options documentOptions = context.options;
    // Without a comma find gives npos and substr takes the whole text. For "01,11,10" the first
    // part is "01", its two digits are counted, and the document options get inputs = "2".
    const std::string first = inputs->substr(0, inputs->find(','));
    documentOptions.set("inputs", std::to_string(std::count_if(first.begin(), first.end(), [](char ch) { return ch == '0' || ch == '1'; })));
    static constexpr std::string_view own[] = {"inputs"};
    LoadResult loaded = load_document(args.front(), documentOptions, context.prompter, own);
    // load_document gets no Context, so the text of a usage error comes back in the result and is
    // printed here; other statuses are passed on as they are.
    if (!loaded.document) return loaded.status == kUsage ? context.usage_error(loaded.error) : loaded.status;

    int status = kSuccess;
    std::optional<StepMachine> machine = machine_of(context, *loaded.document, status);
    if (!machine) return status;
    CombinationList combinations = read_combinations(*inputs, machine->inputCount);
    if (!combinations.error.empty()) return context.usage_error("--inputs: " + combinations.error);

    MachineRun run = run_machine(*machine, combinations.inputs);
    std::string text;
    for (const MachineStep& step : run.steps) text += step_line(*machine, step) + "\n";
    // The steps made so far are printed before a stop reason is shown, so a run that ends with
    // kRefused can still have output.
    write_text(context.out, text, false);
    if (run.stopReason.empty()) return kSuccess;
    context.prompter.show(run.stopReason);
    return kRefused;
}

}  // namespace vrx::cli
