#pragma once
// Geometry of the drawn documents (state graphs, SM charts, Karnaugh maps): points and
// rectangles in logical units of 0.01 inch with y pointing up (the drawing's top edge is y = 0,
// everything below it has negative y), and the hit tests, snapping and clipping the editors use.
// A rectangle keeps its corners as given; the tests normalize it first.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vrx {

// a + d held within 32 bits: coordinates read from a file may lie anywhere, and a box edge
// grown beyond the last coordinate stays at it.
constexpr std::int32_t clamp_add(std::int32_t a, std::int64_t d) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + d, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // left <= right and top <= bottom, corners swapped where needed.
    Rect normalized() const;
    // left <= x < right and top <= y < bottom of the normalized rectangle.
    bool contains(Point p) const;
    // The normalized rectangle with every side moved outwards by d (inwards for negative d).
    Rect grown(std::int32_t d) const;
    Rect moved(std::int32_t dx, std::int32_t dy) const {
        return {clamp_add(left, dx), clamp_add(top, dy), clamp_add(right, dx), clamp_add(bottom, dy)};
    }
    bool is_null() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A closed outline (the arrow head's triangle, an SM chart's diamond); the even-odd rule decides
// what lies inside.
using Polygon = std::vector<Point>;
bool polygon_contains(const Polygon& outline, Point p);

// The band within which a click counts as on a box's edge, in logical units.
inline constexpr std::int32_t kBorderBand = 3;

// border false: inside the box shrunk by 3 units. border true: inside the box grown by 3 units
// but not inside the box shrunk by 3 units (a band 6 units wide along the edges).
bool hit_box_border(Point p, const Rect& box, bool border);

// Within 3 units of the right edge horizontally and between top and bottom.
bool hit_right_edge(Point p, const Rect& box);

// No first outline: false. With a second: inside the second and not inside the first (the band
// between them). Without a second: inside the first.
bool hit_ring(Point p, const Polygon* first, const Polygon* second);

// Moves a point lying in one of the four bands along the box's edges onto that edge (tested
// left, top, right, bottom); the right and bottom edges snap one unit inside the box. True when
// the point was in a band; otherwise it is left unchanged.
bool snap_to_box(Point& p, const Rect& box);

// Cohen-Sutherland: true when the segment from a to b crosses or touches the rectangle.
bool clip_segment(Point a, Point b, const Rect& rect);

// Grows the rectangle so that every point lies within its bounds (keeping its orientation).
void points_bound(const std::vector<Point>& points, Rect& rect);

// The rectangle (min x - 1, min y - 1, max x + 1, max y + 1).
Rect rect_of_two_points(Point a, Point b);

}  // namespace vrx
