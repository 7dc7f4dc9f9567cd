#pragma once
// The outlines of SM chart boxes, derived from their rectangles (logical units, y up):
// a condition box is a hexagon pointed left and right, a conditional output box a rectangle
// with rounded corners a little wider than its box. Hit tests use each outline grown and
// shrunk by 3 units: inside the shrunk one is the box's inside, between the two its border.

#include "sm/sm_chart.h"

namespace vrx {

inline constexpr std::int32_t kShapeMargin = 3;

// The box grown by d units on every side (shrunk for negative d), its top kept above its
// bottom: the outlines below are worked out from a box drawn the right way up.
Rect grown_upright(const Rect& box, std::int32_t d);

// (left, top), (right, top), (right + h/2, top - h/2), (right, bottom + 2), (left, bottom + 2),
// (left - h/2, top - h/2) with h = top - bottom.
Polygon condition_hexagon(const Rect& box);
// Where a condition box's text editor opens: (left - h/2, top, right + h/2, bottom + 2).
Rect condition_editing_area(const Rect& box);

struct RoundBox {
    Rect rect;  // the box 3 units wider on the left and right
    std::int32_t corner = 0;  // width and height of the corner ellipses: MulDiv(h, 3, 4)
};
RoundBox output_round_box(const Rect& box);

// The outline of a box (condition or output) grown by d units, as a point test.
bool box_outline_contains(const CCondOut& box, std::int32_t d, Point p);

// Inside the box's outline shrunk by 3 units.
bool box_inside(const CCondOut& box, Point p);
// In the band between the box's outline shrunk and grown by 3 units.
bool box_border(const CCondOut& box, Point p);

// The point of a box's outline where arcs leave and arrive at its right side: the right tip of a
// condition box's hexagon, the middle of an output box's right edge.
Point box_right_tip(const CCondOut& box);

}  // namespace vrx
