// The editor's changes to a chart: deleting keeps the other arcs pointing at the same elements,
// moving carries arc ends along, and the two exit labels of a condition box stay complementary.

#include <gtest/gtest.h>

#include "sm/sm_edit.h"
#include "graph/graph_messages.h"
#include "sm_fixture.h"

namespace vrx {
namespace {

struct Chart : test::ChartBuilder {
    ElementRef s0 = state("S0", "", "0");
    ElementRef s1 = state("S1", "", "0");
    ElementRef s2 = state("S2", "", "0");
    ElementRef x1 = condition("X1", "1-");
    ArcSlot fromS0 = arc(s0, x1);
    ArcSlot first = arc(x1, s1);
    ArcSlot second = arc(x1, s2);
};

TEST(SmEdit, DeletingAStateBoxMakesItsArcsDangleAndRenumbersTheRest) {
    Chart c;
    c.arc(c.s2, c.s1);
    delete_state_box(c.chart, c.s1.index);
    ASSERT_EQ(c.chart.stateBoxes.size(), 2u);
    EXPECT_FALSE(c.chart.boxes[0].exit1->destination);  // ended at S1
    EXPECT_EQ(c.chart.boxes[0].exit0->destination, (ElementRef{ElementKind::StateBox, 1}));  // S2, now second
    EXPECT_EQ(c.chart.stateBoxes[1].name, "S2");
    EXPECT_FALSE(c.chart.stateBoxes[1].exit->destination);  // S2's exit ended at S1
}

TEST(SmEdit, DeletingABoxTakesItsExitsAndLeavesArcsToItDangling) {
    Chart c;
    const ElementRef z = c.output("Z1", "1");
    c.arc(c.s1, z);
    c.arc(z, c.s0);
    delete_box(c.chart, c.x1.index);
    ASSERT_EQ(c.chart.boxes.size(), 1u);
    EXPECT_FALSE(c.chart.stateBoxes[0].exit->destination);
    EXPECT_EQ(c.chart.stateBoxes[1].exit->destination, (ElementRef{ElementKind::Box, 0}));
    delete_arc(c.chart, {{ElementKind::Box, 0}, ExitKind::OutputExit});  // Z1 moved up to 0
    EXPECT_FALSE(c.chart.boxes[0].exit1);
}

TEST(SmEdit, MovingAnElementCarriesTheEndsOfItsArcs) {
    Chart c;
    const Point start = c.chart.boxes[0].exit1->points.front();
    const Point arriving = c.chart.stateBoxes[0].exit->points.back();
    const Point otherEnd = c.chart.stateBoxes[0].exit->points.front();
    move_element(c.chart, c.x1, 5, -7);
    EXPECT_EQ(c.chart.boxes[0].exit1->points.front(), (Point{start.x + 5, start.y - 7}));
    EXPECT_EQ(c.chart.stateBoxes[0].exit->points.back(), (Point{arriving.x + 5, arriving.y - 7}));
    EXPECT_EQ(c.chart.stateBoxes[0].exit->points.front(), otherEnd);
}

TEST(SmEdit, LabelsOfTheTwoExitsStayComplementary) {
    Chart c;
    const Rect area{0, 0, 10, -10};
    EXPECT_FALSE(attach_label(c.chart, c.first, area));
    EXPECT_FALSE(c.chart.boxes[0].exit1->label->value);  // the first label is false
    EXPECT_FALSE(attach_label(c.chart, c.second, area));
    EXPECT_TRUE(c.chart.boxes[0].exit0->label->value);  // the complement of the other exit's
    EXPECT_EQ(attach_label(c.chart, c.second, area), graph_text::ArcAlreadyLabelled);

    invert_label(c.chart, c.second);  // T becomes F, and the other exit's F becomes T
    EXPECT_FALSE(c.chart.boxes[0].exit0->label->value);
    EXPECT_TRUE(c.chart.boxes[0].exit1->label->value);
}

TEST(SmEdit, ALabelMovesOnlyToAnArcWithoutOne) {
    Chart c;
    attach_label(c.chart, c.first, {0, 0, 10, -10});
    attach_label(c.chart, c.second, {0, 0, 10, -10});
    EXPECT_EQ(move_label(c.chart, c.first, c.second, {5, 5, 15, -5}), graph_text::LabelOnLabelledArc);
    EXPECT_EQ(c.chart.boxes[0].exit1->label->rect, (Rect{0, 0, 10, -10}));

    EXPECT_FALSE(move_label(c.chart, c.first, c.fromS0, {5, 5, 15, -5}));
    EXPECT_FALSE(c.chart.boxes[0].exit1->label);
    ASSERT_TRUE(c.chart.stateBoxes[0].exit->label);
    EXPECT_EQ(c.chart.stateBoxes[0].exit->label->rect, (Rect{5, 5, 15, -5}));
}

}  // namespace
}  // namespace vrx
