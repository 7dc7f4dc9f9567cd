/*
 * Reduces a document to one of two forms for the writers: a Machine for state tables and state
 * graphs, a SopDesign for kinds with a term language. The caller asks the variant which one it
 * holds. A step that fails ends the call with none, so a writer never gets a partial design.
 */
#include "cli/interchange_design.h"

#include <filesystem>

#include "app/document_check.h"
#include "base/stop_flag.h"
#include "cli/cli.h"
#include "cli/interrupt_stop.h"
#include "cli/option_values.h"
#include "cli/state_table_source.h"
#include "graph/state_graph_payload.h"
#include "machine/machine_sources.h"

namespace vrx::cli {

std::optional<ExportDesign> export_design(Context& context, const VlxDocument& doc) {
    // With -o "out/adder.blif" the title is "adder"; with neither --title nor -o it is "design".
    const std::string title = context.options.value_or(
        "title", std::filesystem::path(context.options.value_or("o", "design")).stem().string());
    if (doc.kind() == DocKind::StateTable) {
        std::optional<CState> table = open_state_table(doc, context.options, context.prompter);
        if (!table) return std::nullopt;
        std::optional<Machine> machine = read_machine(*table, title, context.prompter);
        if (!machine) return std::nullopt;
        make_transitions_disjoint(*machine);  // overlapping columns each say their part
        return ExportDesign{std::move(*machine)};
    }
    if (doc.kind() == DocKind::StateGraph) {
        StateGraphPayload graph = std::get<StateGraphPayload>(doc.payload);
        std::optional<Machine> machine = read_graph_machine(graph.graph, graph.window.params, title, context.prompter);
        if (!machine) return std::nullopt;
        return ExportDesign{std::move(*machine)};
    }
    // Both state kinds have returned by now, so this turns away what has neither states nor terms.
    if (!has_term_language(doc.kind())) {
        context.prompter.show("Only a Terms, Equations, Truth Table, PLA Table, State Table or State Graph document can be exported.");
        return std::nullopt;
    }
    // The default depends on the kind and holds unless --routine is given; an unknown name stops
    // here, before any minimization starts.
    Routine routine = default_routine(doc.kind());
    if (auto text = context.options.value("routine")) {
        auto chosen = routine_named(*text);
        if (!chosen) {
            context.prompter.show("Unknown routine '" + *text + "' (" + std::string(kRoutineNames) + ").");
            return std::nullopt;
        }
        routine = *chosen;
    }
    // The flag by which Ctrl+C stops a long BLIF import is handed to the minimization as well.
    StopFlag& stop = interrupt_stop_flag();
    std::optional<SopDesign> design = minimized_design(doc, routine, title, context.prompter, stop);
    if (!design) return std::nullopt;
    return ExportDesign{std::move(*design)};
}

}  // namespace vrx::cli
