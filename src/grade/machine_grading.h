#pragma once
// Grading state machines: state tables and state graphs by the StateTable Checker (graphs
// converted first, or by the Partial Graph Checker), SM charts by stepping both machines from
// their reset states side by side.

#include "grade/grade_row.h"
#include "sequential/machine_step.h"
#include "sequential/state_checker.h"

namespace vrx {
class StateGraph;
struct GraphParams;
class StopFlag;
}

namespace vrx::grade {

// The state table against the opened solution (a copy of it is compared).
Grading grade_state_table(CState submission, const OpenedSolution& solution, StopFlag& stop);

// The state graph converted into a state table (a column per input combination), then graded
// as a table.
Grading grade_state_graph(StateGraph graph, GraphParams params, const OpenedSolution& solution, StopFlag& stop);

// The Partial Graph Checker: the graph passes when it agrees with the solution on everything
// it specifies.
Grading grade_partial_graph(StateGraph graph, GraphParams params, const OpenedSolution& solution, StopFlag& stop);

// The two machines stepped from their reset states on every input combination: the
// submission must give every output the solution specifies and go on wherever the solution
// does. A failure names the shortest input sequence that shows it.
Grading compare_machines(const StepMachine& solution, const StepMachine& submission, StopFlag& stop);

// The state table of a state graph, a column per input combination that occurs; none after
// the conversion's message, which goes into `message`.
std::optional<CState> graph_state_table(StateGraph& graph, GraphParams& params, std::string& message);

}  // namespace vrx::grade
