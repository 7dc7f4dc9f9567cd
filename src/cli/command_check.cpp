#include <ostream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "app/document_check.h"
#include "cli/sm_chart_source.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "graph/label_check.h"

namespace vrx::cli {

namespace {

int report_failure(Context& context, const CheckResult& result) {
    if (context.options.has("where") && result.caret)
        context.err << "at line " << result.caret->line + 1 << ", column " << result.caret->column + 1 << '\n';
    return kRefused;
}

}  // namespace

int run_check(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("check takes one FILE");
    LoadResult loaded = load_input(context, args.front());
    if (!loaded.document) return loaded.status;
    const VlxDocument& doc = *loaded.document;
    if (doc.kind() == DocKind::SmChart) return check_sm_chart(context, doc);

    if (doc.kind() == DocKind::StateTable) {
        std::optional<CState> table = open_state_table(doc, context.options, context.prompter);
        if (!table) return kRefused;
        CheckResult result = table->CheckTable(nullptr, OutputLayout::Packed, check_command::Plain, context.prompter);
        if (!result) return report_failure(context, result);
        if (context.options.has("print")) write_text(context.out, table->text, context.options.has("crlf"));
        return kSuccess;
    }
    if (auto* graph = std::get_if<StateGraphPayload>(&loaded.document->payload)) {
        // The state and label checks of the editor over every element, first fault only.
        GraphCheck check = check_states_and_labels(graph->window.params, graph->graph);
        if (check.ok()) return kSuccess;
        context.prompter.show(check.text());
        return kRefused;
    }
    if (!has_term_language(doc.kind()))
        return context.usage_error(std::string("checking ") + std::string(kind_name(doc.kind())) +
                                   " documents is not supported yet");
    CheckResult result = check_document(doc, nullptr, context.prompter).result;
    if (!result) return report_failure(context, result);
    if (context.options.has("print")) write_text(context.out, *body_text(doc), context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
