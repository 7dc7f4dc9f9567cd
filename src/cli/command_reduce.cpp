#include <ostream>

#include "cli/cli.h"
#include "cli/document_source.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "sequential/state_reduction.h"

namespace vrx::cli {

int run_reduce(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("reduce takes one FILE");
    LoadResult loaded = load_input(context, args.front());
    if (!loaded.document) return loaded.status;
    if (loaded.document->kind() != DocKind::StateTable) return context.usage_error("reduce takes a state table");

    std::optional<CState> table = open_state_table(*loaded.document, context.options, context.prompter);
    if (!table) return kRefused;
    const bool overwrite = context.options.has("overwrite");
    ReductionOutcome outcome =
        RunStateReduction(*table, overwrite ? reduction_target::Overwrite : reduction_target::NewWindow, loaded.title,
                          /*colourFree=*/true, context.prompter);
    if (!outcome.done) return kRefused;
    const CState& result = outcome.newTable ? *outcome.newTable : *table;
    write_text(context.out, result.text, context.options.has("crlf"));
    return kSuccess;
}

}  // namespace vrx::cli
