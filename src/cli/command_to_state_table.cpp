/*
 * Turns a state graph, or a PLA table that came from a state machine, into a state table. Graphs
 * go to graph_to_state_table, while PLA tables are split into lines and converted here with their
 * stored settings and names. Both routes end alike: -o stores the table in a new document, and
 * without it the table's text is printed.
 */
#include <ostream>

#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/output_path.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "graph/to_state_table.h"
#include "input/input_lib.h"
#include "input/pla_to_state_table.h"
#include "sequential/table_from_pla.h"
#include "sequential/table_storage.h"

namespace vrx::cli {

namespace {

// Starts from a name set sized by the document's parameters and replaces it with the stored names
// when the document does not use the default ones.
CNames names_of(const VlxDocument& doc) {
    CNames names(doc.params.variables, doc.params.functions, 0);
    if (doc.params.names != names_code::Default) {
        names.set_names(names_list::Variables, doc.names.inputs);
        names.set_names(names_list::Functions, doc.names.functions);
        // Resized after being set, so the final lengths follow the parameters and not the length
        // of the stored lists.
        names.resize_names(names_list::Variables, doc.params.variables);
        names.resize_names(names_list::Functions, doc.params.functions);
    }
    return names;
}

// A state graph: the conversion with the columns of --columns (the answer of dialog 300).
int graph_to_state_table(Context& context, const LoadResult& loaded) {
    // Checked here and not with the other options, because these two words are demanded of state
    // graphs and the kind is known just after loading.
    const std::string columns = context.options.value_or("columns", "01");
    if (columns != "01" && columns != "01-") return context.usage_error("--columns takes 01 or 01- for a state graph");
    const ColumnMode mode = columns == "01" ? ColumnMode::Combinations : ColumnMode::Cubes;
    StateGraphPayload graph = std::get<StateGraphPayload>(loaded.document->payload);
    ConversionView view;
    // The conversion asks for its column mode through a callback. The answer is already known
    // here, so the lambda hands it back without a dialog.
    TableConversion converted = ConvertStateGraphToTable(graph.graph, graph.window.params, loaded.title,
                                                         [mode] { return mode; }, context.prompter, view);
    if (!converted.window) return kRefused;
    if (auto out = context.options.value("o")) {
        // The store fills a fresh state table document, so nothing of the source graph's document
        // is carried along except what the converted table holds.
        VlxDocument document = *new_vlx_document(DocKind::StateTable);
        store_into(document, StoreStateTable(converted.window->table));
        return save_document(context, std::move(document), *out);
    }
    write_text(context.out, converted.window->table.text, context.options.has("crlf"));
    return kSuccess;
}

}  // namespace

int run_to_state_table(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("to-state-table takes one FILE");
    if (auto out = context.options.value("o"))
        if (auto error = output_path_error(*out, args, OutputKind::Document)) return context.usage_error(*error);
    static constexpr std::string_view own[] = {"columns"};  // the columns of the new table
    LoadResult loaded = load_input(context, args.front(), own);
    if (!loaded.document) return loaded.status;
    const VlxDocument& doc = *loaded.document;
    if (doc.kind() == DocKind::StateGraph) return graph_to_state_table(context, loaded);
    if (doc.kind() != DocKind::PlaTable)
        return context.usage_error("to-state-table takes a state graph or a PLA table made from a state machine");

    // std::get throws when the payload is of another type, so the kind test above has to stay
    // before it. The reference points into loaded, which lives to the end of the function.
    const auto& pla = std::get<PlaTablePayload>(doc.payload);
    const std::vector<std::string> lines = split_lines(pla.text);
    const TableSettings settings{TableKind::Pla, pla.output_format, pla.remaining_rows, pla.state_vars};
    // Two cases are told apart for the message: with state_vars 0 the table has no state bits to
    // split off, and with state bits present the reason given is an empty table.
    if (!can_convert_to_state_table(lines, settings)) {  // the desktop keeps the command disabled
        context.prompter.show(pla.state_vars == 0 ? "The PLA table was not made from a state machine (no state bits)"
                                                  : "The PLA table is empty");
        return kRefused;
    }
    // names_of supplies the input and output names, so names entered in the PLA document reach the
    // new table.
    std::optional<CState> table = ConvertPlaToStateTable(lines, doc.params, settings, names_of(doc), context.prompter);
    if (!table) return kRefused;

    if (auto out = context.options.value("o")) {
        VlxDocument document = *new_vlx_document(DocKind::StateTable);
        store_into(document, StoreStateTable(*table));
        return save_document(context, std::move(document), *out);
    }
    write_text(context.out, table->text, context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
