/*
 * Runs the partial graph checker as a whole command and compares its full report or its refusal
 * with the expected text. One solution machine feeds both sides: it becomes a state table and,
 * through graph_of and drawn_graph, a drawn document, so the two agree until a test alters the
 * graph. When the command refuses, the helper returns no report and the message is found in the
 * prompter.
 */
#include "graph/partial_checker.h"

#include <gtest/gtest.h>

#include <random>

#include "graph/to_state_table.h"
#include "graph_machines.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

constexpr std::string_view kConsistent = " ** Partial state graph is consistent with the correct solution **";

// The graph drawn as a document, checked by the whole command against the typed solution.
std::optional<std::string> check(const GraphMachine& graph, const test::RandomMachine& solution, Prompter& prompter) {
    test::DrawnGraph drawing = test::drawn_graph(graph);
    // The path given here and the one in the call below come back as the two title lines of the
    // report.
    OpenedSolution opened{solution.table(), "/course/solution.vlx"};
    ConversionView view;
    return RunPartialGraphChecker(drawing.graph, drawing.params, "/home/student.vlx", opened, prompter, view);
}

TEST(PartialGraphChecker, PartsOfTheSolutionAreConsistent) {
    // The fixed seed repeats the same machines on each run with the same library.
    std::mt19937 rng(5);
    for (int round = 0; round < 100; ++round) {
        const test::RandomMachine machine = test::drawable_machine(rng, {1, 6, 3, 2, 0.1, 0.1});
        GraphMachine graph = test::graph_of(machine);
        // The student drew only some of the labels.
        for (GraphStateData& state : graph.states)
            for (GraphArcData& arc : state.arcs)
                std::erase_if(arc.labels, [&](const GraphLabelData&) { return arc.labels.size() > 1 && std::bernoulli_distribution(0.3)(rng); });
        test::ScriptedPrompter prompter;
        std::optional<std::string> report = check(graph, machine, prompter);
        ASSERT_TRUE(report) << prompter.only_text();
        EXPECT_EQ(*report, "     Test State Graph Title:        /home/student.vlx\r\n"
                           "     Solution State Table Title:  /course/solution.vlx\r\n\r\n" +
                               std::string(kConsistent) + "\r\n\r\n");
    }
}

TEST(PartialGraphChecker, WrongOutputIsFoundWithASequence) {
    // Solution: A -0/0-> A, A -1/1-> B, B -x/0-> A. The student's B answers 1 on input 0.
    test::RandomMachine solution;
    solution.inputs = 1;
    solution.outputs = 1;
    solution.names = {"A", "B"};
    solution.next = {{0, 1}, {0, 0}};
    solution.values = {{"0", "1"}, {"0", "0"}};
    GraphMachine graph = test::graph_of(solution);
    // B goes to A on both inputs, so it has one arc with two labels, in input order; label 0 is
    // the one for input 0.
    graph.states[1].arcs[0].labels[0].outputBits = "1";
    test::ScriptedPrompter prompter;
    std::optional<std::string> report = check(graph, solution, prompter);
    ASSERT_TRUE(report) << prompter.only_text();
    // From A no single input shows the error. Input 1 leads to B with the right output, and then 0
    // gives 1 where the solution gives 0.
    EXPECT_EQ(*report, "     Test State Graph Title:        /home/student.vlx\r\n"
                       "     Solution State Table Title:  /course/solution.vlx\r\n\r\n"
                       "     ***** Incorrect State Graph *****      \r\n\r\n"
                       "  A short input sequence for failure is:\r\n\r\n"
                       "  X1  =  1  0  \r\n\r\n");
}

TEST(PartialGraphChecker, RefusesGraphsItCannotCompare) {
    test::RandomMachine solution;
    solution.inputs = 1;
    solution.outputs = 1;
    solution.names = {"A"};
    solution.next = {{0, 0}};
    solution.values = {{"0", "1"}};

    GraphMachine big = test::graph_of(solution);
    // With the state already there this makes 33, one above the limit.
    for (int s = 1; s <= 32; ++s) big.states.push_back({"S" + std::to_string(s), "", {}});
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(check(big, solution, prompter));
    EXPECT_EQ(prompter.only_text(), "Cannot check a graph with more than 32 states");

    GraphMachine moore = test::graph_of(solution);
    moore.moore = true;
    // A Moore state needs an output; with it set, the machine type is what gets refused.
    moore.states[0].outputBits = "1";
    test::ScriptedPrompter second;
    EXPECT_FALSE(check(moore, solution, second));
    EXPECT_EQ(second.only_text(), "Machine Types are different");
}

}  // namespace
}  // namespace vrx
