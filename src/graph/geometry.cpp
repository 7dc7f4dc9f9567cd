/*
 * Implements the hit tests, snapping, clipping and bounding of the drawing's shapes. Most tests
 * build a helper rectangle with grown or clamp_add and ask Rect::contains, which normalizes it, so
 * corners may come in either order. Sums on coordinates go through clamp_add or wider types,
 * because values near the 32-bit limits would otherwise overflow. clip_segment works on its own,
 * with outcodes and 64-bit intermediates.
 */
#include "graph/geometry.h"

#include <algorithm>
#include <utility>

namespace vrx {

Rect Rect::normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

bool Rect::contains(Point p) const {
    const Rect n = normalized();
    // Half-open, so that of two boxes sharing an edge just one contains a point on it.
    return n.left <= p.x && p.x < n.right && n.top <= p.y && p.y < n.bottom;
}

Rect Rect::grown(std::int32_t d) const {
    const Rect n = normalized();
    return {clamp_add(n.left, -d), clamp_add(n.top, -d), clamp_add(n.right, d), clamp_add(n.bottom, d)};
}

// Counts the edges crossed by a ray from p towards greater x; an odd count means inside. An empty
// outline contains nothing, as the loop then never runs.
bool polygon_contains(const Polygon& outline, Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point a = outline[i];
        const Point b = outline[j];
        // The edge must have one end above p.y and the other not. This skips horizontal edges and
        // counts a corner shared by two edges consistently.
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // The x where the edge crosses the horizontal line through p, compared without division.
        // Differences of 32-bit coordinates need 33 bits, their products up to 66: long double.
        using Wide = long double;
        const Wide lhs = (Wide(p.x) - a.x) * (Wide(b.y) - a.y);
        const Wide rhs = (Wide(b.x) - a.x) * (Wide(p.y) - a.y);
        // Multiplying by b.y - a.y turns the comparison round when that difference is negative,
        // hence the two cases.
        if ((b.y > a.y) ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

bool hit_box_border(Point p, const Rect& box, bool border) {
    const bool inner = box.grown(-kBorderBand).contains(p);
    if (!border) return inner;
    return box.grown(kBorderBand).contains(p) && !inner;
}

bool hit_right_edge(Point p, const Rect& box) {
    // For a right edge at 100 this takes x from 97 to 102, as the far side is exclusive.
    return Rect{clamp_add(box.right, -kBorderBand), box.top, clamp_add(box.right, kBorderBand), box.bottom}.contains(p);
}

bool hit_ring(Point p, const Polygon* first, const Polygon* second) {
    if (first == nullptr) return false;
    if (second != nullptr) return polygon_contains(*second, p) && !polygon_contains(*first, p);
    return polygon_contains(*first, p);
}

bool snap_to_box(Point& p, const Rect& box) {
    const Rect outer = box.grown(kBorderBand);
    auto band = [](std::int32_t edge) { return std::pair{clamp_add(edge, -kBorderBand), clamp_add(edge, kBorderBand)}; };
    const auto [l0, l1] = band(box.left);
    const auto [t0, t1] = band(box.top);
    const auto [r0, r1] = band(box.right);
    const auto [b0, b1] = band(box.bottom);
    // The bands reach past the corners by their own width, so two of them overlap there.
    const Rect left{l0, outer.top, l1, outer.bottom};
    const Rect top{outer.left, t0, outer.right, t1};
    const Rect right{r0, outer.top, r1, outer.bottom};
    const Rect bottom{outer.left, b0, outer.right, b1};
    // Only the first matching band acts. With a box starting at (0, 0), the point (1, 1) lies in
    // the left and top bands and becomes (0, 1): y keeps its value.
    if (left.contains(p)) {
        p.x = box.left;
    } else if (top.contains(p)) {
        p.y = box.top;
    } else if (right.contains(p)) {
        p.x = clamp_add(box.right, -1);
    } else if (bottom.contains(p)) {
        p.y = clamp_add(box.bottom, 1);
    } else {
        return false;
    }
    return true;
}

namespace {

namespace outcode {
// One bit per side, so that codes can be combined with | and & in clip_segment.
constexpr int Left = 0x1000;
constexpr int Right = 0x100;
constexpr int Above = 0x10;
constexpr int Below = 0x1;
}  // namespace outcode

int code_of(std::int64_t x, std::int64_t y, const Rect& r) {
    int code = 0;
    // Points on an edge get no bit, unlike in Rect::contains, where right and bottom are outside;
    // this is what makes touching count when clipping.
    if (x < r.left) code |= outcode::Left;
    else if (x > r.right) code |= outcode::Right;
    if (y < r.top) code |= outcode::Above;
    else if (y > r.bottom) code |= outcode::Below;
    return code;
}

// a * b / c truncated, where |b| <= |c|. Products of two coordinate differences may exceed 64
// bits only for coordinates far outside any drawing; those are computed in long double.
std::int64_t mul_div(std::int64_t a, std::int64_t b, std::int64_t c) {
    constexpr std::int64_t kSafe = std::int64_t{1} << 31;
    // Both factors below 2^31 in size keep the product below 2^62.
    if (a > -kSafe && a < kSafe && b > -kSafe && b < kSafe) return a * b / c;
    return static_cast<std::int64_t>(static_cast<long double>(a) * static_cast<long double>(b) / static_cast<long double>(c));
}

}  // namespace

// Moves an outside end onto a side it lies beyond until the answer is plain. With a rectangle 0 to
// 10 both ways, (-5, 0) to (5, 20) first becomes (0, 10) to (5, 20), then its far end moves to (0,
// 10) too: it touches the corner, so true.
bool clip_segment(Point a, Point b, const Rect& rect) {
    const Rect r = rect.normalized();
        std::int64_t x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    int code0 = code_of(x0, y0, r);
    int code1 = code_of(x1, y1, r);
    for (;;) {
        if ((code0 | code1) == 0) return true;
        // Both ends lie beyond the same side. Past this check the ends differ in the coordinate
        // being clipped, so the divisions below never divide by 0.
        if ((code0 & code1) != 0) return false;
        const int out = code0 != 0 ? code0 : code1;
        std::int64_t x = 0, y = 0;
        if (out & outcode::Left) {
            x = r.left;
            y = y0 + mul_div(y1 - y0, x - x0, x1 - x0);
        } else if (out & outcode::Right) {
            x = r.right;
            y = y0 + mul_div(y1 - y0, x - x0, x1 - x0);
        } else if (out & outcode::Above) {
            y = r.top;
            x = x0 + mul_div(x1 - x0, y - y0, y1 - y0);
        } else {
            y = r.bottom;
            x = x0 + mul_div(x1 - x0, y - y0, y1 - y0);
        }
        if (out == code0) {
            x0 = x, y0 = y;
            code0 = code_of(x0, y0, r);
        } else {
            x1 = x, y1 = y;
            code1 = code_of(x1, y1, r);
        }
    }
}

// The bounds are inclusive: a point that sets right or bottom lies on that edge, which
// Rect::contains leaves out.
void points_bound(const std::vector<Point>& points, Rect& rect) {
    const bool leftToRight = rect.left <= rect.right;
    const bool topBelowBottom = rect.top <= rect.bottom;
    Rect n = rect.normalized();
    for (Point p : points) {
        n.left = std::min(n.left, p.x);
        n.right = std::max(n.right, p.x);
        n.top = std::min(n.top, p.y);
        n.bottom = std::max(n.bottom, p.y);
    }
    // Puts the corners back in the caller's order after growing the normalized copy.
    if (!leftToRight) std::swap(n.left, n.right);
    if (!topBelowBottom) std::swap(n.top, n.bottom);
    rect = n;
}

Rect rect_of_two_points(Point a, Point b) {
    // The margin of 1 keeps a vertical or horizontal line from giving an empty rectangle: (5, 2)
    // and (5, 9) give 4, 1, 6, 10, which contains both points.
    return {clamp_add(std::min(a.x, b.x), -1), clamp_add(std::min(a.y, b.y), -1), clamp_add(std::max(a.x, b.x), 1),
            clamp_add(std::max(a.y, b.y), 1)};
}

}  // namespace vrx
