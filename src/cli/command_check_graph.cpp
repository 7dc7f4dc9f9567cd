#include <ostream>

#include "cli/cli.h"
#include "cli/document_options.h"
#include "cli/document_source.h"
#include "cli/solution_file.h"
#include "cli/text_output.h"
#include "graph/partial_checker.h"
#include "graph/to_state_table.h"

namespace vrx::cli {

int run_check_graph(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 2) return context.usage_error("check-graph takes GRAPH and SOLUTION");
    if (args[0] == "-" && args[1] == "-") return context.usage_error("only one of GRAPH and SOLUTION can be stdin");
    // The document options describe a text SOLUTION; the graph is a document of its own.
    LoadResult loaded = load_input(context, args[0], kDocumentOptionNames);
    if (!loaded.document) return loaded.status;
    if (loaded.document->kind() != DocKind::StateGraph) return context.usage_error("check-graph takes a state graph");
    StateGraphPayload& graph = std::get<StateGraphPayload>(loaded.document->payload);
    if (graph.graph.states.empty()) {  // the desktop keeps the command disabled
        context.prompter.show("The state graph has no state");
        return kRefused;
    }

    CommandLineSolution solutions(args[1], context.options);
    std::optional<OpenedSolution> solution = solutions.OpenSolutionFile(context.prompter);
    if (!solutions.error.empty()) return context.usage_error(solutions.error);
    if (!solution) return kRefused;
    ConversionView view;
    const std::string graphPath = args[0] == "-" ? std::string() : args[0];
    std::optional<std::string> report =
        RunPartialGraphChecker(graph.graph, graph.window.params, graphPath, *solution, context.prompter, view);
    if (!report) return kRefused;
    write_text(context.out, *report, context.options.has("crlf"));
    constexpr int kInconsistentGraph = 3;
    if (context.options.has("verdict-exit") && report->find(kConsistentGraphVerdict) == std::string::npos)
        return kInconsistentGraph;
    return kSuccess;
}

}  // namespace vrx::cli
