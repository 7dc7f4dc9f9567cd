#include "cli/simplify_state_table.h"

#include "base/stop_flag.h"
#include "cli/cli.h"
#include "cli/interrupt_stop.h"
#include "cli/petrick_budget_note.h"
#include "cli/state_table_source.h"
#include "cli/text_output.h"
#include "minimize/output_text.h"
#include "sequential/flip_flops.h"
#include "sequential/state_table_passes.h"

namespace vrx::cli {

int run_simplify_state_table(Context& context, const VlxDocument& doc, const SimplifyOptions& options) {
    const std::string type = context.options.value_or("flip-flop", "d");
    char code = 0;
    if (type == "d") code = static_cast<char>(FlipFlopType::D);
    else if (type == "t") code = static_cast<char>(FlipFlopType::T);
    else if (type == "sr") code = static_cast<char>(FlipFlopType::SR);
    else if (type == "jk") code = static_cast<char>(FlipFlopType::JK);
    else return context.usage_error("--flip-flop must be d, t, sr or jk");
    if (is_espresso(options.routine)) return context.usage_error("state tables are simplified by pichart, petrick or petrick5");

    std::optional<CState> table = open_state_table(doc, context.options, context.prompter);
    if (!table) return kRefused;
    table->flipFlopType = code;
    OutputText out;
    StopFlag& stop = interrupt_stop_flag();
    forget_petrick_budget_note();
    const SimplifyOutcome outcome = simplify_state_table(*table, options, out, context.prompter, stop);
    if (outcome != SimplifyOutcome::Written) print_petrick_budget_note(context);
    write_text(context.out, out.text(), context.options.has("crlf"));
    return outcome == SimplifyOutcome::Written ? kSuccess : kRefused;
}

}  // namespace vrx::cli
