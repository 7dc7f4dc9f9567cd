#pragma once
// Machine models read from documents other than a state table, without a table's limits on
// columns: a state graph's states and label cubes as they stand.

#include <optional>
#include <string>
#include <string_view>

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

// The machine of a KISS2 file (any number of states and outputs): states as the file lists
// them, the reset state first, coded 0, 1, 2, ...; a transition of present state '*' belongs to
// every state. The error text when the file cannot be read.
struct Kiss2Machine {
    std::optional<Machine> machine;
    std::string error;
};
Kiss2Machine read_kiss2_machine(std::string_view text, const std::string& title);

// The machine as KISS2 text (LF line ends): the first state is the reset state; a Moore
// machine's state outputs stand on each of its transitions; a state that says nothing keeps
// one line that says nothing, so it is not lost.
std::string write_kiss2_machine(const Machine& machine);

// Codes 0, 1, 2, ... in state order and the fewest state variables that hold them.
void number_states(Machine& machine);

// Rewrites every state's transitions as disjoint cubes, each saying what all the transitions
// meeting it say together (the next state one of them gives, every output one of them
// specifies). Writers that take the first matching transition then still say everything.
void make_transitions_disjoint(Machine& machine);

}  // namespace vrx
