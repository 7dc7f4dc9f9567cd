#pragma once
// KISS2 machines as state graphs: a KISS2 file becomes a binary-labelled Mealy state graph laid
// out automatically (auto_layout.h), one arc per pair of present and next state whose label list
// holds the transitions' "input/output" labels; and a state graph is written as KISS2, one
// transition per input cube of each label. A graph is not bound by a state table's 32 columns,
// so machines with wide inputs open, step and convert as graphs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/auto_layout.h"
#include "graph/graph_params.h"
#include "graph/state_graph.h"

namespace vrx {

class Prompter;

// Sizes of the drawing, in logical units (0.01 inch).
inline constexpr int kGraphCharWidth = 8;    // of a character of the graph's text
inline constexpr int kGraphLineHeight = 16;  // of a line of text

struct GraphFromKiss2 {
    std::optional<GraphParams> params;
    StateGraph graph;
    std::string error;               // why there is no graph
    std::vector<std::string> notes;  // what the graph leaves out, one line each
};

// The drawing area of a graph: two pages wide and high (portrait pages of 750 x 956 units).
inline constexpr int kGraphPageWidth = 750;
inline constexpr int kGraphPageHeight = 956;
inline constexpr int kGraphAreaWidth = 2 * kGraphPageWidth;
inline constexpr int kGraphAreaHeight = 2 * kGraphPageHeight;

GraphFromKiss2 ReadKiss2Graph(std::string_view text);

// The graph as the automatic layout sees it: a box per state, an arc per arc that has a
// destination (collected in `arcs` when given, in the same order), labels by their text's size.
layout::Graph LayoutGraphOf(const StateGraph& graph, const GraphParams& params, std::vector<CArc*>* arcs = nullptr);

// Places the graph's states, arcs and label lists anew with the automatic layout.
void LayOutStateGraph(StateGraph& graph, const GraphParams& params);

// The KISS2 text of the graph (LF line ends) after the conversion's checks, or none after
// their message.
std::optional<std::string> WriteGraphKiss2(StateGraph& graph, const GraphParams& params, Prompter& prompter);

}  // namespace vrx
