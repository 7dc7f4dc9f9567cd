/*
 * Reduces the states of one state table and delivers the result in one of three ways: printed,
 * saved as a document to the -o path, or written back over the input and printed too.
 * Contradicting options and a bad output path are refused before the input is loaded, so they cost
 * no reduction and no questions. The loaded document becomes a CState, and the result is either
 * that same table or a new one held by the outcome. From there on a single reference to the result
 * feeds whichever output was chosen.
 */
#include <ostream>
#include <sstream>

#include "app/file_io.h"
#include "app/open_rules.h"
#include "app/state_table_document.h"
#include "app/vrx_doc.h"
#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/interrupt_stop.h"
#include "cli/output_path.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "sequential/kiss2.h"
#include "sequential/state_reduction.h"
#include "sequential/table_storage.h"

namespace vrx::cli {

namespace {

// Rewrites FILE in place with the reduced table: a document as Save does, a text body as the
// text that is printed. A failed write leaves the old file as it was.
int rewrite_input(Context& context, CState& table, const std::string& path) {
    // The path's name picks the form written, and a table that cannot be made into a document is
    // refused before the file is touched.
    if (is_vlx_path(path)) {
        std::optional<VlxDocument> doc = state_table_document(context, table);
        if (!doc) return kRefused;
        return save_document(context, std::move(*doc), path);
    }
    // The body is built in memory first, so that the file is replaced in one atomic save.
    std::ostringstream text;
    write_text(text, table.text, context.options.has("crlf"));
    SaveResult saved = save_file_atomically(path, text.str());
    if (!saved.ok) return context.usage_error(saved.error);
    return kSuccess;
}

}  // namespace

int run_reduce(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("reduce takes one FILE");
    const bool overwrite = context.options.has("overwrite");
    const std::optional<std::string> out = context.options.value("o");
    if (overwrite && out) return context.usage_error("reduce takes --overwrite or -o, not both");
    // Just the exact call below has a place to put the chart; the classic call takes none.
    if (context.options.has("chart") && !context.options.has("exact"))
        return context.usage_error("--chart is shown by the exact reduction (--exact)");
    if (out)
        if (auto error = output_path_error(*out, args, OutputKind::Document)) return context.usage_error(*error);
    LoadResult loaded = load_input(context, args.front());
    if (!loaded.document) return loaded.status;
    if (loaded.document->kind() != DocKind::StateTable) return context.usage_error("reduce takes a state table");

    std::optional<CState> table = open_state_table(*loaded.document, context.options, context.prompter);
    if (!table) return kRefused;
    // Read before the reduction, which is handed this same table and may leave its result in it.
    const std::string namesLine = Kiss2NamesLine(table->text);
    const char target = overwrite ? reduction_target::Overwrite : reduction_target::NewWindow;
    std::string chart;
    ReductionOutcome outcome =
        context.options.has("exact")
            ? RunExactStateReduction(*table, target, loaded.title, /*colourFree=*/true, context.prompter,
                                     &interrupt_stop_flag(), context.options.has("chart") ? &chart : nullptr)
            : RunStateReduction(*table, target, loaded.title, /*colourFree=*/true, context.prompter,
                                &interrupt_stop_flag());
    if (!outcome.done) return kRefused;
    if (!chart.empty()) write_text(context.out, "Implication chart:\r\n" + chart + "\r\n", context.options.has("crlf"));
    // The reference points into outcome or table, so both must live until the output is written.
    CState& result = outcome.newTable ? *outcome.newTable : *table;
    // The original names of an imported machine stay with the rows that remain, for export.
    if (!namesLine.empty()) result.text += namesLine + "\r\n";
    if (out) {
        std::optional<VlxDocument> doc = state_table_document(context, result);
        if (!doc) return kRefused;
        return save_document(context, std::move(*doc), *out);
    }
    // A body from stdin has no file to rewrite, so --overwrite then just prints. A failed rewrite
    // returns without printing the table.
    if (overwrite && args.front() != "-")
        if (int status = rewrite_input(context, result, args.front()); status != kSuccess) return status;
    write_text(context.out, result.text, context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
