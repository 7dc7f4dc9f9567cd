/*
 * Computes the outlines of condition and output boxes and tests points against them. A hit test
 * first grows or shrinks the box, then builds the hexagon or rounded box from the result, so
 * drawing shape and test share one geometry. Interior and border differ only in the distance
 * passed to box_outline_contains.
 */
#include "sm/sm_shapes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vrx {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
std::int32_t mul_div(std::int32_t a, std::int32_t b, std::int32_t c) {
    // The product is formed in 64 bits so that it cannot overflow. For 10 * 3 / 4, (30 + 2) / 4
    // gives 8; for -10 the result is -8.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const std::int64_t rounded = (product >= 0) == (c >= 0) ? (std::llabs(product) + half) / std::llabs(c)
                                                            : -((std::llabs(product) + half) / std::llabs(c));
    return static_cast<std::int32_t>(rounded);
}

bool round_box_contains(const RoundBox& shape, Point p) {
    const Rect& r = shape.rect;
    const std::int32_t low = std::min(r.top, r.bottom), high = std::max(r.top, r.bottom);
    // Left and low edges belong to the shape, right and high edges do not.
    if (p.x < r.left || p.x >= r.right || p.y < low || p.y >= high) return false;
    // In a corner square the point must lie within the corner's quarter ellipse.
    const std::int64_t rx = std::max(shape.corner / 2, 1), ry = rx;
    // The centre is p clamped to the rectangle inset by the radius. Away from the corners at least
    // one of dx and dy is therefore zero.
    const std::int64_t cx = p.x < r.left + rx ? r.left + rx : p.x >= r.right - rx ? r.right - rx : p.x;
    const std::int64_t cy = p.y < low + ry ? low + ry : p.y >= high - ry ? high - ry : p.y;
    const std::int64_t dx = p.x - cx, dy = p.y - cy;
    // The ellipse equation multiplied out, which avoids division.
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

}  // namespace

Rect grown_upright(const Rect& box, std::int32_t d) {
    // With y pointing up, top becomes the larger value even if the box was stored the other way
    // round. A negative d shrinks the box.
    const std::int32_t top = std::max(box.top, box.bottom), bottom = std::min(box.top, box.bottom);
    return {box.left - d, top + d, box.right + d, bottom - d};
}

Polygon condition_hexagon(const Rect& box) {
    // Each tip sticks out by half the height: top 20 and bottom 0 put the tips 10 beyond the
    // sides, at y 10.
    const std::int32_t half = (box.top - box.bottom) / 2;
    return {{box.left, box.top},
             {box.right, box.top},
             {box.right + half, box.top - half},
             {box.right, box.bottom + 2},
             {box.left, box.bottom + 2},
             {box.left - half, box.top - half}};
}

Rect condition_editing_area(const Rect& box) {
    const std::int32_t half = (box.top - box.bottom) / 2;
    return {box.left - half, box.top, box.right + half, box.bottom + 2};
}

RoundBox output_round_box(const Rect& box) {
    return {{box.left - kShapeMargin, box.top, box.right + kShapeMargin, box.bottom},
            mul_div(box.top - box.bottom, 3, 4)};
}

bool box_outline_contains(const CCondOut& box, std::int32_t d, Point p) {
    const Rect r = grown_upright(box.box, d);
    if (box.condition()) return polygon_contains(condition_hexagon(r), p);
    return round_box_contains(output_round_box(r), p);
}

bool box_inside(const CCondOut& box, Point p) { return box_outline_contains(box, -kShapeMargin, p); }

bool box_border(const CCondOut& box, Point p) {
    return box_outline_contains(box, kShapeMargin, p) && !box_inside(box, p);
}

Point box_right_tip(const CCondOut& box) {
    const Rect& b = box.box;
    // Point 2 of the hexagon is its right tip.
    if (box.condition()) return condition_hexagon(b)[2];
    return {b.right + kShapeMargin, b.top - (b.top - b.bottom) / 2};
}

}  // namespace vrx
