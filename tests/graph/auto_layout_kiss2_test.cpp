#include "graph/auto_layout_kiss2.h"

#include <gtest/gtest.h>

#include "graph/auto_layout_measure.h"
#include "graph/to_state_table.h"
#include "sequential/kiss2.h"
#include "sequential/machine_step.h"
#include "sequential/table_fixture.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

std::vector<std::string> labels_of_arc(const CArc& arc) {
    std::vector<std::string> texts;
    for (const CLabel& label : arc.labels->labels) texts.push_back(label.text);
    return texts;
}

TEST(ReadKiss2Graph, OneArcPerDestinationWithTheTransitionsAsLabels) {
    // "*" stands for every state; a later cube that an earlier one covers in part is cut.
    GraphFromKiss2 read = ReadKiss2Graph(".i 2\n.o 1\n.r b\n00 a b 1\n0- a b 1\n1- a a 0\n10 * a 0\n11 b b 1\n0- b a 0\n");
    ASSERT_TRUE(read.params) << read.error;
    EXPECT_EQ(read.params->inputCount, 2);
    EXPECT_FALSE(read.params->moore());
    const StateGraph& g = read.graph;
    ASSERT_EQ(g.states.size(), 2u);
    EXPECT_EQ(g.states[0]->name, "b");  // the reset state first
    EXPECT_EQ(g.states[1]->name, "a");
    ASSERT_EQ(g.states[1]->arcs.size(), 2u);
    EXPECT_EQ(g.states[1]->arcs[0]->to, g.states[0].get());
    EXPECT_EQ(labels_of_arc(*g.states[1]->arcs[0]), (std::vector<std::string>{"00/1", "01/1"}));
    EXPECT_EQ(labels_of_arc(*g.states[1]->arcs[1]), (std::vector<std::string>{"1-/0"}));
    ASSERT_EQ(g.states[0]->arcs.size(), 2u);
    EXPECT_EQ(g.states[0]->arcs[0]->to, g.states[1].get());
    EXPECT_EQ(labels_of_arc(*g.states[0]->arcs[0]), (std::vector<std::string>{"10/0", "0-/0"}));
    EXPECT_EQ(labels_of_arc(*g.states[0]->arcs[1]), (std::vector<std::string>{"11/1"}));
    EXPECT_EQ(g.states[0]->arcs[0]->labels->labels[1].inputCubes, (std::vector<std::string>{"0-"}));
}

TEST(ReadKiss2Graph, RefusesWhatAGraphCannotHold) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {".i 25\n.o 1\n0000000000000000000000000 a a 1\n", "KISS2: a state graph has at most 24 inputs and 24 outputs"},
        {".i 1\n.o 1\n0 a-1 a 1\n", "KISS2: the state name 'a-1' cannot stand in a state graph ('-' is not allowed in state names)"},
        {".i 1\n.o 1\n0 a b 1\n- a b 0\n", "KISS2 line 4: state a has two different next states or outputs for the same input"},
        {".i 1\n.o 1\n", "KISS2: the machine has no transitions"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadKiss2Graph(c.text).error, c.error) << c.text;
}

TEST(ReadKiss2Graph, SmallMachinesStartAtThePageCornerAndFitOnePage) {
    // lion: four states in a row, each with a self-loop and arcs both ways to its neighbours.
    GraphFromKiss2 read = ReadKiss2Graph(".i 2\n.o 1\n.s 4\n-0 st0 st0 0\n11 st0 st0 0\n01 st0 st1 -\n0- st1 st1 1\n"
                                         "11 st1 st0 0\n10 st1 st2 1\n1- st2 st2 1\n00 st2 st1 1\n01 st2 st3 1\n"
                                         "0- st3 st3 1\n11 st3 st2 1\n");
    ASSERT_TRUE(read.params) << read.error;
    std::vector<CArc*> arcs;
    const layout::Graph graph = LayoutGraphOf(read.graph, *read.params, &arcs);
    int left = kGraphPageWidth, top = -kGraphPageHeight;
    layout::Drawing drawing;
    for (const auto& state : read.graph.states) {
        const Rect box = state->box.normalized();
        left = std::min(left, box.left);
        top = std::max(top, box.bottom);
        drawing.boxes.push_back({box.left, -box.bottom, box.right, -box.top});
    }
    for (const CArc* arc : arcs) {
        std::vector<layout::Point> points;
        for (const Point& p : arc->points) points.push_back({p.x, -p.y});
        drawing.arcs.push_back(points);
        const Rect label = arc->labels->rect.normalized();
        left = std::min(left, label.left);
        top = std::max(top, label.bottom);
        drawing.labels.push_back({label.left, -label.bottom, label.right, -label.top});
    }
    // The drawing starts a small margin from the top-left corner of the first page and stays on it.
    EXPECT_GE(left, 0);
    EXPECT_LE(left, 40);
    EXPECT_LE(top, 0);
    EXPECT_GE(top, -40);
    EXPECT_EQ(layout::pages_of(drawing, {kGraphPageWidth, kGraphPageHeight}), 1);
    // Nothing overlaps, no arc crosses another, and every label is nearest its own arc.
    const layout::LayoutMeasure m = layout::measure_layout(graph, drawing);
    EXPECT_EQ(m.boxOverlaps + m.labelOverlaps + m.labelsOnBoxes, 0);
    EXPECT_EQ(m.crossings, 0);
    EXPECT_EQ(m.labelsNearOwnArc, m.labels);
}

TEST(ReadKiss2Graph, Dk16IsLaidOutInsideTheDrawingAndStepsLikeItsTable) {
    const std::string text = test::read_file(VRX_TEST_DATA "/graph/dk16.kiss2");
    GraphFromKiss2 read = ReadKiss2Graph(text);
    ASSERT_TRUE(read.params) << read.error;
    const StateGraph& g = read.graph;
    ASSERT_EQ(g.states.size(), 27u);
    const Rect area{0, 0, kGraphAreaWidth, -kGraphAreaHeight};
    for (std::size_t i = 0; i < g.states.size(); ++i) {
        const Rect a = g.states[i]->box.normalized();
        EXPECT_TRUE(area.normalized().contains({a.left, a.top}) && area.normalized().contains({a.right - 1, a.bottom - 1}));
        EXPECT_GT(g.states[i]->box.top, g.states[i]->box.bottom);  // y points up
        for (std::size_t j = i + 1; j < g.states.size(); ++j) {
            const Rect b = g.states[j]->box.normalized();
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) << i << " " << j;
        }
        for (const auto& arc : g.states[i]->arcs) {
            ASSERT_GE(arc->points.size(), 2u);
            EXPECT_TRUE(arc->labels->rect.normalized().right > arc->labels->rect.normalized().left);
        }
    }

    // The graph steps as the same file read as a state table does.
    Kiss2Reading table = ReadKiss2(text);
    ASSERT_TRUE(table.table) << table.error;
    test::ScriptedPrompter prompter;
    std::optional<StepMachine> typed = step_machine_from_table(*table.table, prompter);
    ConversionView view;
    std::optional<StepMachine> drawn = StateGraphStepMachine(read.graph, *read.params, prompter, view);
    ASSERT_TRUE(typed && drawn) << prompter.only_text();
    std::vector<std::uint32_t> inputs;
    for (std::uint32_t i = 0; i < 200; ++i) inputs.push_back((i * 7 + i / 3) % 4);
    const MachineRun a = run_machine(*typed, inputs);
    const MachineRun b = run_machine(*drawn, inputs);
    ASSERT_EQ(a.steps.size(), b.steps.size());
    for (std::size_t i = 0; i < a.steps.size(); ++i) {
        EXPECT_EQ(a.steps[i].outputs, b.steps[i].outputs) << i;
        EXPECT_EQ(a.steps[i].next, b.steps[i].next) << i;
    }
}

TEST(ReadKiss2Graph, Dk16ReadsAsADrawing) {
    // 27 states and 102 arcs: in plain layers its arcs crossed 750 times and ran through 267
    // labels of other arcs.
    const GraphFromKiss2 read = ReadKiss2Graph(test::read_file(VRX_TEST_DATA "/graph/dk16.kiss2"));
    ASSERT_TRUE(read.params) << read.error;
    const layout::Graph graph = LayoutGraphOf(read.graph, *read.params);
    const layout::LayoutMeasure m = layout::measure_layout(graph, layout::auto_layout(graph, {kGraphAreaWidth, kGraphAreaHeight}));
    EXPECT_LT(m.crossings, 375);
    EXPECT_LT(m.labelsOnArcs, 60);
    EXPECT_EQ(m.labelOverlaps, 0);
    EXPECT_EQ(m.labelsOnBoxes, 0);
    EXPECT_LT(m.arcLength, 48000);
}

TEST(WriteGraphKiss2, WritesWhatItReadsAndRefusesNamesKiss2CannotHold) {
    const std::string text = ".i 2\n.o 1\n.p 4\n.s 2\n.r a\n00 a b 1\n1- a a 0\n-- b a -\n01 b a 1\n.e\n";
    GraphFromKiss2 read = ReadKiss2Graph(text);
    ASSERT_TRUE(read.params);
    test::ScriptedPrompter prompter;
    // "01 b a 1" lies inside "-- b a -" and agrees with it: nothing of it is left.
    EXPECT_EQ(WriteGraphKiss2(read.graph, *read.params, prompter),
              std::optional<std::string>(".i 2\n.o 1\n.p 3\n.s 2\n.r a\n00 a b 1\n1- a a 0\n-- b a -\n.e\n"));
    read.graph.states[1]->name = "b c";
    EXPECT_FALSE(WriteGraphKiss2(read.graph, *read.params, prompter));
    EXPECT_EQ(prompter.only_text(), "KISS2: the state name 'b c' cannot stand in a KISS2 file (no blanks, no '#')");
}

}  // namespace
}  // namespace vrx
