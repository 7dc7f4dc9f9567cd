// The state graph's elements: reset state, deleting states and arcs, copies, the label iterator.
#include <gtest/gtest.h>

#include "graph/state_graph.h"

namespace vrx {
namespace {

// S0 -> S1 labelled, S1 -> S0 unlabelled, S1 -> S1 self-loop.
StateGraph three_arcs() {
    StateGraph g;
    // The graph holds each state through a pointer, so s0 stays valid when the second add_state
    // grows the list.
    auto& s0 = g.add_state(std::make_unique<CGrfState>());
    s0.name = "S0";
    s0.box = {0, 0, 50, -20};
    auto& s1 = g.add_state(std::make_unique<CGrfState>());
    s1.name = "S1";
    s1.box = {100, 0, 150, -20};
    auto arc = std::make_unique<CArc>();
    // Boxes are left, top, right, bottom with y falling down the page, so this arc runs from S0's
    // right edge at x 50 to S1's left edge at x 100.
    arc->points = {{50, -10}, {100, -10}};
    arc->to = &s1;
    arc->labels = CLabelList{{60, 0, 90, -10}, {CLabel{"1/0", {}, {}, {}, {}}, CLabel{"0/1", {}, {}, {}, {}}}};
    arc->labelled = true;
    arc->update_head();
    s0.add_arc(std::move(arc));
    arc = std::make_unique<CArc>();
    arc->points = {{100, -15}, {50, -15}};
    arc->to = &s0;
    s1.add_arc(std::move(arc));
    arc = std::make_unique<CArc>();
    arc->points = {{150, -5}, {170, -5}, {170, -15}, {149, -15}};
    arc->to = &s1;
    s1.add_arc(std::move(arc));
    g.nextStateNumber = 2;
    return g;
}

TEST(StateGraph, DeletingAStateMakesArcsToItDangle) {
    StateGraph g = three_arcs();
    CGrfState* s0 = g.states[0].get();
    g.delete_state(s0);
    ASSERT_EQ(g.states.size(), 1u);
    EXPECT_EQ(g.reset_state()->name, "S1");
    // Arc 0 led to S0: it stays in S1's list without a target instead of being removed, while the
    // self-loop keeps its own.
    EXPECT_TRUE(g.states[0]->arcs[0]->dangles());
    EXPECT_TRUE(g.states[0]->arcs[1]->self_loop());
}

TEST(StateGraph, MovingAStateCarriesItsArcsAndTheirLabels) {
    StateGraph g = three_arcs();
    CGrfState& s1 = *g.states[1];
    CArc& toS1 = *g.states[0]->arcs[0];
    CArc& loop = *s1.arcs[1];
    loop.labels = CLabelList{{172, -2, 190, -12}, {}};
    g.move_state(s1, 100, -40);
    // The arc's end follows; its label, beside the arc's middle, moves with the middle.
    EXPECT_EQ(toS1.points.back(), (Point{200, -50}));
    EXPECT_EQ(toS1.points.front(), (Point{50, -10}));
    // The arc's middle goes from (75, -10) to (125, -30), half the state's shift of (100, -40), so
    // the label moves by (50, -20).
    EXPECT_EQ(toS1.labels->rect, (Rect{110, -20, 140, -30}));
    // The self-loop and its label move whole.
    EXPECT_EQ(loop.points, (std::vector<Point>{{250, -45}, {270, -45}, {270, -55}, {249, -55}}));
    EXPECT_EQ(loop.labels->rect, (Rect{272, -42, 290, -52}));
}

TEST(StateGraph, ResetStateMovesToTheHeadKeepingTheOthersInOrder) {
    StateGraph g = three_arcs();
    g.add_state(std::make_unique<CGrfState>()).name = "S2";
    // The reset state is the one at index 0. Bringing S2 there pushes S0 and S1 down one place; a
    // swap would have left S0 last.
    g.make_reset_state(g.states[2].get());
    EXPECT_EQ(g.states[0]->name, "S2");
    EXPECT_EQ(g.states[1]->name, "S0");
    EXPECT_EQ(g.states[2]->name, "S1");
}

TEST(StateGraph, CopyPointsArcsAtTheCopiedStates) {
    const StateGraph g = three_arcs();
    StateGraph copy = g;
    EXPECT_EQ(copy, g);
    // Arcs hold raw state pointers. Copied as they are they would still lead into g, so the copy
    // has to re-aim both to and from at its own states.
    EXPECT_EQ(copy.states[0]->arcs[0]->to, copy.states[1].get());
    EXPECT_EQ(copy.states[1]->arcs[0]->from, copy.states[1].get());
    copy.delete_arc(copy.states[1]->arcs[1].get());
    EXPECT_EQ(copy.states[1]->arcs.size(), 1u);
    EXPECT_NE(copy, g);
    EXPECT_EQ(g.states[1]->arcs.size(), 2u);
}

TEST(StateGraph, LabelIteratorVisitsLabelsAndReportsArcsWithout) {
    const StateGraph g = three_arcs();
    auto visits = labels_of(*g.states[0]);
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[1].label->text, "0/1");
    visits = labels_of(*g.states[1]);
    // Neither arc of S1 has labels, so each gives one visit with a null label; a caller must test
    // label before reading it.
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].label, nullptr);
    EXPECT_EQ(visits[0].arc, g.states[1]->arcs[0].get());
}

TEST(StateGraph, ArcsInRectFindsEachCrossingArcOnce) {
    const StateGraph g = three_arcs();
    std::vector<CArc*> found;
    auto identity = [](Point p) { return p; };
    EXPECT_EQ(arcs_in_rect(g, {70, -8, 80, -18}, identity, found), 2);
    // Three segments of the loop enter this rectangle, yet the arc counts once. The list is
    // refilled, not extended: its first entry is now the loop, not an arc of the search before.
    EXPECT_EQ(arcs_in_rect(g, {165, 0, 175, -20}, identity, found), 1);
    EXPECT_EQ(found[0], g.states[1]->arcs[1].get());
    EXPECT_EQ(arcs_in_rect(g, {0, -100, 10, -110}, identity, found), 0);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace vrx
