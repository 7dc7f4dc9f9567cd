/*
 * Tidies a newly drawn arc and settles where it leads. end_arc first drops repeated points. With a
 * border element it then trims the points inside that element, straightens the last segment and
 * snaps its end; without one it searches the chart's arcs for one to join and leaves the points as
 * drawn.
 */
#include "sm/sm_arc_end.h"

#include <algorithm>
#include <cstdlib>

#include "graph/geometry.h"
#include "sm/sm_shapes.h"

namespace vrx {

namespace {

// Inside the destination: its box grown by 3 units, or a box's outline.
bool inside(const SmChart& chart, const ElementRef& element, Point p) {
    if (element.kind == ElementKind::StateBox) return chart.stateBoxes[element.index].box.grown(kShapeMargin).contains(p);
    return box_outline_contains(chart.boxes[element.index], 0, p);
}

// The destination of an arc under the end point that leads to a state box, if any.
std::optional<ElementRef> joined_destination(const SmChart& chart, Point end) {
    std::optional<ElementRef> destination;
    // An end at (100, 50) gives the square from (96, 46) to (104, 54).
    const Rect square{end.x - 4, end.y - 4, end.x + 4, end.y + 4};
    chart.for_each_arc([&](const ArcSlot&, const CArc_SM& other) {
        // The first match in visiting order wins. The visit cannot be broken off, so later calls
        // return at once.
        if (destination || !other.destination || other.destination->kind != ElementKind::StateBox) return;
        for (std::size_t i = 1; i < other.points.size(); ++i)
            if (clip_segment(other.points[i - 1], other.points[i], square)) {
                destination = other.destination;
                return;
            }
    });
    return destination;
}

}  // namespace

Rect arc_edge_rect(const SmChart& chart, const ElementRef& element) {
    if (element.kind == ElementKind::StateBox) return chart.stateBoxes[element.index].box;
    const CCondOut& box = chart.boxes[element.index];
    return box.condition() ? condition_editing_area(box.box) : output_round_box(box.box).rect;
}

EndedArc end_arc(const SmChart& chart, std::vector<Point> points, std::optional<ElementRef> border) {
    EndedArc arc{std::move(points), border};
    std::vector<Point>& p = arc.points;
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (border) {
        // The last click is set aside during trimming because it may itself count as inside. The
        // start point is kept in any case, and `points` must not be empty when a border is given.
        const Point last = p.back();
        p.pop_back();
        while (p.size() > 1 && inside(chart, *border, p.back())) p.pop_back();
        p.push_back(last);
    } else if (p.size() >= 2) {
        arc.destination = joined_destination(chart, p.back());
    }
    if (p.size() < 2 || !border) return arc;
    Point& end = p.back();
    const Point previous = p[p.size() - 2];
    // From (10, 10) to (13, 40) the rise of 30 exceeds the run of 3, so the end moves to x = 10.
    // Equal distances give a horizontal segment.
    if (std::abs(end.y - previous.y) > std::abs(end.x - previous.x)) end.x = previous.x;
    else end.y = previous.y;
    snap_to_box(end, arc_edge_rect(chart, *border));
    return arc;
}

}  // namespace vrx
