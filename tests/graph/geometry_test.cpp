// Hit tests, snapping and clipping of the drawing helpers, cube texts, arrow heads and the
// palette's rows.
#include <gtest/gtest.h>

#include "graph/cube_text.h"
#include "graph/geometry.h"
#include "graph/state_graph.h"
#include "graph/tool_mode.h"

namespace vrx {
namespace {

// A state box as stored: y points up, so top is above bottom.
const Rect kBox{100, -100, 200, -150};

TEST(Geometry, BoxInteriorAndBorderBand) {
    EXPECT_TRUE(hit_box_border({150, -120}, kBox, false));
    EXPECT_FALSE(hit_box_border({101, -120}, kBox, false)) << "within 3 units of the edge is not inside";
    EXPECT_TRUE(hit_box_border({101, -120}, kBox, true));
    EXPECT_TRUE(hit_box_border({97, -120}, kBox, true));
    EXPECT_FALSE(hit_box_border({96, -120}, kBox, true));
    EXPECT_FALSE(hit_box_border({150, -120}, kBox, true));
    EXPECT_TRUE(hit_right_edge({202, -120}, kBox));
    EXPECT_FALSE(hit_right_edge({203, -120}, kBox));
    EXPECT_FALSE(hit_right_edge({200, -160}, kBox));
}

TEST(Geometry, SnapMovesOntoTheEdgeAndOneUnitInsideRightAndBottom) {
    struct Case { Point in; bool snapped; Point out; };
    for (const Case& c : {Case{{98, -120}, true, {100, -120}},
                          Case{{150, -98}, true, {150, -100}},
                          Case{{201, -120}, true, {199, -120}},
                          Case{{150, -152}, true, {150, -149}},
                          Case{{150, -120}, false, {150, -120}},
                          Case{{98, -98}, true, {100, -98}}}) {  // a corner: the left band comes first
        Point p = c.in;
        EXPECT_EQ(snap_to_box(p, kBox), c.snapped) << c.in.x << "," << c.in.y;
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(Geometry, SegmentClipping) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(clip_segment({2, 2}, {3, 3}, r));
    EXPECT_TRUE(clip_segment({-5, 5}, {15, 5}, r));
    EXPECT_TRUE(clip_segment({-5, -5}, {15, 15}, r));
    EXPECT_FALSE(clip_segment({-5, -5}, {-1, 20}, r));
    EXPECT_FALSE(clip_segment({-5, 4}, {4, -5}, r)) << "passes the corner outside";
    EXPECT_TRUE(clip_segment({-5, 5}, {5, -5}, r)) << "touches the corner";
    EXPECT_TRUE(clip_segment({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, Rect{0, 0, 10, 10}));
}

TEST(Geometry, CoordinatesAtTheLimitsStayInRange) {
    constexpr std::int32_t lo = INT32_MIN, hi = INT32_MAX;
    const Rect huge{lo, hi, hi, lo};
    EXPECT_EQ(huge.grown(3), (Rect{lo, lo, hi, hi}));
    EXPECT_TRUE(hit_box_border({lo, 0}, huge, true));
    EXPECT_TRUE(hit_right_edge({hi - 1, 0}, huge));
    Point p{hi - 1, 0};
    EXPECT_TRUE(snap_to_box(p, Rect{0, hi, hi, 0}));
    EXPECT_EQ(p, (Point{hi - 1, 0}));
    EXPECT_EQ(rect_of_two_points({lo, lo}, {hi, hi}), (Rect{lo, lo, hi, hi}));
    EXPECT_FALSE(polygon_contains({{lo, lo}, {hi, lo}, {hi, hi}}, {lo, hi}));
    const CArrowHead head = CArrowHead::from({lo, 0}, {lo, 5});
    EXPECT_EQ(head.corners[1].x, lo + 3);
    EXPECT_EQ(head.corners[2].x, lo);
}

TEST(Geometry, RingAndPolygon) {
    const Polygon inner{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Polygon outer{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
    EXPECT_FALSE(hit_ring({5, 5}, nullptr, &outer));
    EXPECT_TRUE(hit_ring({5, 5}, &inner, nullptr));
    EXPECT_FALSE(hit_ring({5, 5}, &inner, &outer));
    EXPECT_TRUE(hit_ring({-3, 5}, &inner, &outer));
    EXPECT_FALSE(hit_ring({20, 5}, &inner, &outer));
}

TEST(Geometry, BoundsOfPoints) {
    Rect r = kBox;
    points_bound({{150, -120}, {90, -200}, {250, -50}}, r);
    EXPECT_EQ(r, (Rect{90, -50, 250, -200})) << "the rectangle keeps y up";
    EXPECT_EQ(rect_of_two_points({5, -3}, {1, 7}), (Rect{0, -4, 6, 8}));
}

TEST(CubeText, ValueAndCareWords) {
    EXPECT_EQ(cube_from_text("1-0"), (CubeWords{0b110, 0b101}));
    EXPECT_EQ(cube_from_text("1 x0"), (CubeWords{0b10, 0b11})) << "other characters are skipped";
    EXPECT_EQ(cube_to_text(0b110, 0b101, 3, '0'), "1-0");
    EXPECT_EQ(cube_to_text(0b110, 0b101, 3, '1'), "0-1");
    EXPECT_EQ(cube_from_text(std::string(257, '1')), (CubeWords{1, 1})) << "only the low 8 bits of the length count";
}

TEST(ArrowHead, CornersLie22AndAHalfDegreesOffTheLine) {
    // Coming from the left to the tip at (100, 0): the corners lie behind the tip.
    CArrowHead h = CArrowHead::from({0, 0}, {100, 0});
    EXPECT_EQ(h.corners[0], (Point{100, 0}));
    // 8.485 * cos(180 +- 22.5) = -7.84 and 8.485 * sin(180 +- 22.5) = -+3.25, rounded
    EXPECT_EQ(h.corners[1], (Point{92, -3}));
    EXPECT_EQ(h.corners[2], (Point{92, 3}));
    EXPECT_TRUE(h.contains({97, 0}));
    EXPECT_FALSE(h.contains({101, 0}));
}

TEST(ToolModes, StateGraphPaletteSkipsTheChartTools) {
    EXPECT_EQ(mode_of_row(PaletteKind::StateGraph, 1), ToolMode::State);
    EXPECT_EQ(mode_of_row(PaletteKind::StateGraph, 2), ToolMode::Arc);
    EXPECT_EQ(mode_of_row(PaletteKind::StateGraph, 7), ToolMode::Delete);
    EXPECT_EQ(mode_of_row(PaletteKind::StateGraph, 8), std::nullopt);
    EXPECT_EQ(mode_of_row(PaletteKind::SmChart, 2), ToolMode::Condition);
    EXPECT_EQ(row_of_mode(PaletteKind::StateGraph, ToolMode::Move), 6);
    EXPECT_EQ(row_of_mode(PaletteKind::StateGraph, ToolMode::Output), std::nullopt);
    EXPECT_EQ(tool_text(ToolMode::Comment), "Comm");
    EXPECT_EQ(palette_row_at(0, 7), 1);
    EXPECT_EQ(palette_row_at(24 * 7 - 1, 7), 7);
    EXPECT_EQ(palette_row_at(24 * 7, 7), std::nullopt);
}

}  // namespace
}  // namespace vrx
