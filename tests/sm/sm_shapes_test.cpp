// Outlines of SM chart boxes and the hit tests on them.

#include <gtest/gtest.h>

#include "sm/sm_shapes.h"

namespace vrx {
namespace {

CCondOut box_of(BoxKind kind) {
    CCondOut box;
    box.kind = kind;
    box.box = {0, 0, 100, -21};  // h = 21: halves truncate to 10
    return box;
}

TEST(SmShapes, ConditionHexagonAndEditingArea) {
    const Polygon h = condition_hexagon(box_of(BoxKind::Condition).box);
    EXPECT_EQ(h, (Polygon{{0, 0}, {100, 0}, {110, -10}, {100, -19}, {0, -19}, {-10, -10}}));
    EXPECT_EQ(condition_editing_area({0, 0, 100, -21}), (Rect{-10, 0, 110, -19}));
}

TEST(SmShapes, OutputBoxIsWiderWithRoundedCorners) {
    const RoundBox r = output_round_box({0, 0, 100, -20});
    EXPECT_EQ(r.rect, (Rect{-3, 0, 103, -20}));
    EXPECT_EQ(r.corner, 15);  // MulDiv(20, 3, 4)
}

struct Hit {
    BoxKind kind;
    Point p;
    bool inside;
    bool border;
};

TEST(SmShapes, InsideAndBorderBands) {
    for (const Hit& hit : {
             Hit{BoxKind::Condition, {50, -10}, true, false},
             Hit{BoxKind::Condition, {111, -10}, false, true},   // near the right tip
             Hit{BoxKind::Condition, {-12, -10}, false, true},   // near the left tip
             Hit{BoxKind::Condition, {125, -10}, false, false},
             Hit{BoxKind::Condition, {103, -1}, false, true},    // beside the top right corner
             Hit{BoxKind::Output, {50, -10}, true, false},
             Hit{BoxKind::Output, {104, -10}, false, true},
             Hit{BoxKind::Output, {-8, -10}, false, false},
             Hit{BoxKind::Output, {-5, 2}, false, false},        // cut off by the rounded corner
         }) {
        const CCondOut box = box_of(hit.kind);
        EXPECT_EQ(box_inside(box, hit.p), hit.inside) << hit.p.x << "," << hit.p.y;
        EXPECT_EQ(box_border(box, hit.p), hit.border) << hit.p.x << "," << hit.p.y;
    }
}

TEST(SmShapes, RightTips) {
    EXPECT_EQ(box_right_tip(box_of(BoxKind::Condition)), (Point{110, -10}));
    EXPECT_EQ(box_right_tip(box_of(BoxKind::Output)), (Point{103, -10}));
}

}  // namespace
}  // namespace vrx
