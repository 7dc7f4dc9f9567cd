// Ending a drawn arc: on a border the arc is tidied and snapped onto its destination; in the
// open it joins an arc that leads to a state box, or dangles.

#include <gtest/gtest.h>

#include "sm/sm_arc_end.h"
#include "sm_fixture.h"

namespace vrx {
namespace {

struct Chart : test::ChartBuilder {
    ElementRef s0 = state("S0", "", "0");  // x 20..80, y -45..-20
    ElementRef s1 = state("S1", "", "0");  // x 110..170
    ElementRef s2 = state("S2", "", "0");  // x 200..260
};

TEST(SmArcEnd, OnABorderInnerPointsGoAndTheLastSegmentIsStraightenedOntoTheEdge) {
    Chart c;
    const EndedArc arc =
        end_arc(c.chart, {{50, -45}, {50, -90}, {50, -90}, {140, -90}, {145, -40}, {141, -46}}, c.s1);
    EXPECT_EQ(arc.destination, c.s1);
    // The repeated point and the one inside S1 are gone; the end is moved under the point
    // before it and onto S1's bottom edge.
    EXPECT_EQ(arc.points, (std::vector<Point>{{50, -45}, {50, -90}, {140, -90}, {140, -44}}));
}

TEST(SmArcEnd, InTheOpenAnArcJoinsAnArcLeadingToAStateBoxOrDangles) {
    struct Case {
        const char* what;
        std::vector<Point> points;
        std::optional<ElementRef> destination;
        std::size_t pointCount;
    };
    Chart c;
    c.arc(c.s2, c.s1);  // from (210,-45) to (120,-20)
    for (const Case& k : {Case{"ends on the arc to S1", {{50, -45}, {165, -32}}, c.s1, 2},
                          Case{"ends away from every arc", {{50, -45}, {50, -100}}, std::nullopt, 2},
                          Case{"a click and nothing more", {{50, -45}, {50, -45}}, std::nullopt, 1}}) {
        const EndedArc arc = end_arc(c.chart, k.points, std::nullopt);
        EXPECT_EQ(arc.destination, k.destination) << k.what;
        EXPECT_EQ(arc.points.size(), k.pointCount) << k.what;
    }
}

}  // namespace
}  // namespace vrx
