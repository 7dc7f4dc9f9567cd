#pragma once
// The JSON of the graph window's part of a drawn document (parameters, names, state codes,
// comments), which state graphs, SM charts and Karnaugh maps share, ahead of their own fields.

#include "cli/json_document.h"
#include "graph/graph_params.h"

namespace vrx::cli {

// Sets "parameters" and "names", and "stateCodes" and "comments" in "fields".
void write_graph_window_json(const GraphWindowData& window, Json& json);
// Reads the same keys into a window of the kind already set in window.params.kind.
void read_graph_window_json(const Json& json, GraphWindowData& window);

}  // namespace vrx::cli
