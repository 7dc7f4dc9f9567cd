#pragma once
// Machine models read from documents other than a state table, without a table's limits on
// columns: a state graph's states and label cubes as they stand.

#include <optional>
#include <string>

#include "interchange/machine_model.h"

namespace vrx {

struct StateGraph;
struct GraphParams;
class Prompter;

// The checked graph's machine: states in list order (the first is the reset state), coded as
// the graph's state assignment, each state's transitions disjoint. None after the check's
// message.
std::optional<Machine> read_graph_machine(StateGraph& graph, const GraphParams& params, const std::string& title,
                                          Prompter& prompter);

// Rewrites every state's transitions as disjoint cubes, each saying what all the transitions
// meeting it say together (the next state one of them gives, every output one of them
// specifies). Writers that take the first matching transition then still say everything.
void make_transitions_disjoint(Machine& machine);

}  // namespace vrx
