#pragma once
// The Partial Graph Checker: a student's possibly incomplete state graph against a solution
// state table. The graph is converted in checking mode (columns are the labels' cubes, cells no
// label covers hold '#', "not given"), and the converted table is graded by the StateTable
// Checker's steps with the graph's own report lines: the graph passes when it agrees with the
// solution on everything it specifies.

#include <optional>
#include <string>
#include <string_view>

#include "sequential/state_checker.h"

namespace vrx {

class Prompter;
class StopFlag;
class ConversionView;
struct GraphMachine;
struct GraphTableSettings;

inline constexpr int kMaxCheckedGraphStates = 32;
inline constexpr std::string_view kGraphTooLargeToCheck = "Cannot check a graph with more than 32 states";
// The verdict line of a report on a graph that agrees with the solution.
inline constexpr std::string_view kConsistentGraphVerdict =
    " ** Partial state graph is consistent with the correct solution **";

// Grades the table converted from the graph (checking mode) against the opened solution: the
// decided pair table, the solution's columns matched to the graph's; none when a check or
// refusal ended it (its message shown).
std::optional<PairTable> CompareConvertedGraph(CState& converted, OpenedSolution& solution, Prompter& prompter,
                                               StopFlag* stop = nullptr);

class StateGraph;
struct GraphParams;

// The Partial Graph Checker's conversion (at most 32 states, cube columns, '#' where no label
// says anything) and comparison on the graph, with the solution already open: the decided pair
// table, or none after a message.
std::optional<PairTable> ComparePartialGraph(StateGraph& graph, GraphParams& params, std::string_view graphPath,
                                             OpenedSolution& solution, Prompter& prompter, ConversionView& view,
                                             StopFlag* stop = nullptr);

// The same, as the report for the new output window ("_C").
std::optional<std::string> RunPartialGraphChecker(StateGraph& graph, GraphParams& params, std::string_view graphPath,
                                                  OpenedSolution& solution, Prompter& prompter, ConversionView& view,
                                                  StopFlag* stop = nullptr);

}  // namespace vrx
