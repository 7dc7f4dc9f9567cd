#pragma once
// The syntax of state texts and arc labels in both label formats, binary (0, 1, -) and
// alphanumeric (names of inputs and outputs, X1 X2'/Z1), with the messages of their checks;
// the literal field parser shared with SM charts; making a label's input cubes disjoint.
// Every check answers 0 or a message number (GraphCheck) and changes its element only when
// it accepts it.

#include <string>
#include <string_view>
#include <vector>

#include "graph/graph_messages.h"
#include "graph/graph_params.h"
#include "graph/state_graph.h"

namespace vrx {

enum class FieldSide { Input, Output };

// Only "0", "1" and "-", and (when not empty) exactly n characters (1002 / 1004 name the length). On success a given cube
// list receives the text as its only entry.
GraphCheck check_binary_field(std::string_view text, FieldSide which, int n, std::vector<std::string>* cubes);

// A sum of products of input names (which = Input) or function names (which = Output), each
// optionally complemented by an apostrophe. resultBits receive one character per variable
// ("-" or "0" where no literal names it); the cube list one cube per product (for an output
// field with inputCubes given: the output cube once per input cube). oneVariable: condition
// boxes of SM charts, each literal on its own. Answers 0 or a message number; on error the
// cube list is empty.
int parse_literal_field(FieldSide which, std::string_view text, const CNames& names, int n, std::string& resultBits,
                        std::vector<std::string>* cubes, const std::vector<std::string>* inputCubes = nullptr,
                        bool oneVariable = false);

// Checks a state's name and (Moore) output. In the alphanumeric Moore format *outputBits
// receives the output bits the text stands for (all "0" for an empty output).
GraphCheck check_state(const GraphParams& params, std::string_view name, std::string_view output,
                       std::string* outputBits = nullptr);

// Checks a typed state text and, when accepted, sets it into the state (name, output text,
// output bits).
GraphCheck apply_state_text(CGrfState& state, std::string_view text, const GraphParams& params);

// Checks the text (the label's stored text when empty) in the document's label format; on
// success the label's bits and cubes are set from it (its text is left as it is).
GraphCheck check_label(const GraphParams& params, CLabel& label, std::string_view text = {});

// Every label of the list in order; the first refusal is answered.
GraphCheck check_label_list(const GraphParams& params, CLabelList& list);

// The state and label checks over a whole graph: every state in list order (its name and Moore
// output as stored), then every label of each of its arcs in order; the first refusal is
// answered. The labels' cubes are rebuilt on the way.
GraphCheck check_states_and_labels(const GraphParams& params, StateGraph& graph);

// Turns overlapping input cubes of one label into disjoint ones (for Mealy labels only those
// with equal output cubes are compared).
void make_cubes_disjoint(CLabel& label, bool moore);

}  // namespace vrx
