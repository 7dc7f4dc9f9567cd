#pragma once
// `simplify` on a state table: the flip-flop and output passes (--flip-flop d|t|sr|jk).

#include "app/vlx_document.h"
#include "minimize/simplify_options.h"

namespace vrx::cli {

struct Context;

// Prints the output window's text after the run; the exit status.
int run_simplify_state_table(Context& context, const VlxDocument& doc, const SimplifyOptions& options);

}  // namespace vrx::cli
