#pragma once
// The automatic layout of a graph by Graphviz's layered placement (dot): boxes where dot places
// its nodes, arcs along dot's routes (its splines sampled into polylines from box edge to box
// edge) and labels where dot puts the edges' labels. Coordinates as in auto_layout.h: x to the
// right, y downwards, from (0, 0). A drawing larger than the area is tried across as well, and
// drawn closer together as a last resort.

#include <optional>

#include "graph/auto_layout.h"

namespace vrx::layout {

// None when Graphviz could not lay the graph out, or when the graph is too large for dot to lay
// out in a few seconds.
std::optional<Drawing> graphviz_layout(const Graph& graph, Size area);

}  // namespace vrx::layout
