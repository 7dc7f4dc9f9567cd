// KISS2 state machines <-> state table and state graph documents.

#include "cli/cli.h"
#include "cli/interchange.h"
#include "cli/state_table_source.h"
#include "graph/auto_layout_kiss2.h"
#include "sequential/kiss2.h"
#include "sequential/table_storage.h"

namespace vrx::cli {

namespace {

// State names the table cannot hold are renamed (or refused with --keep-names); the mapping is
// printed so that the user can find the states of the file in the table.
// --as graph: a state graph laid out automatically; what it leaves out is said on stderr.
std::optional<VlxDocument> import_kiss2_graph(Context& context, const std::string& bytes) {
    GraphFromKiss2 read = ReadKiss2Graph(bytes);
    if (!read.params) {
        context.prompter.show(read.error);
        return std::nullopt;
    }
    for (const std::string& note : read.notes) context.prompter.show(note);
    VlxDocument doc = *new_vlx_document(DocKind::StateGraph);
    auto& payload = std::get<StateGraphPayload>(doc.payload);
    payload.window.params = std::move(*read.params);
    payload.graph = std::move(read.graph);
    return doc;
}

std::optional<VlxDocument> import_kiss2(Context& context, const std::string& bytes) {
    if (context.options.value("as") == "graph") return import_kiss2_graph(context, bytes);
    Kiss2Reading read = ReadKiss2(bytes, Kiss2Options{.keepNames = context.options.has("keep-names")});
    if (!read.table) {
        context.prompter.show(read.error);
        return std::nullopt;
    }
    // Shown as messages are, so that a name's control characters are escaped.
    for (const StateRename& rename : read.renamed)
        context.prompter.show("KISS2: state " + rename.original + " is named " + rename.name + " in the table");
    VlxDocument doc = *new_vlx_document(DocKind::StateTable);
    store_into(doc, StoreStateTable(*read.table));
    return doc;
}

std::optional<std::string> export_kiss2(Context& context, const VlxDocument& doc) {
    if (doc.kind() == DocKind::StateGraph) {
        StateGraphPayload graph = std::get<StateGraphPayload>(doc.payload);
        return WriteGraphKiss2(graph.graph, graph.window.params, context.prompter);
    }
    if (doc.kind() != DocKind::StateTable) {
        context.prompter.show("Only a state table or a state graph can be written as KISS2.");
        return std::nullopt;
    }
    std::optional<CState> table = open_state_table(doc, context.options, context.prompter);
    if (!table) return std::nullopt;
    return WriteKiss2(*table, context.prompter);
}

constexpr std::string_view kExtensions[] = {".kiss2", ".kiss"};

}  // namespace

const InterchangeFormat& kiss2_format() {
    static const InterchangeFormat format{"KISS2", kExtensions, import_kiss2, export_kiss2};
    return format;
}

}  // namespace vrx::cli
