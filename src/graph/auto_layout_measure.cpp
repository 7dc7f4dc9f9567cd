/*
 * Scores a laid-out drawing against the graph it was made from. measure_layout walks the arcs,
 * boxes and labels pair by pair, using the polyline and rectangle tests here, and adds up the
 * figures; its cost grows with the square of the number of arcs and of their segments. Arcs and
 * labels of the drawing are matched to the graph's arcs by index, so the three sequences must run
 * in the same order. pages_of looks at the drawing alone.
 */
#include "graph/auto_layout_measure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vrx::layout {

namespace {

double distance_to_arc(const std::vector<Point>& points, double x, double y) {
    return nearest_on(points, x, y).distance;
}

// Twice the signed area of the triangle a, b, c: its sign tells on which side of the line a–b the
// point c lies, and 0 means on the line.
long long orientation(Point a, Point b, Point c) {
    return static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(b.y - a.y) * (c.x - a.x);
}

}  // namespace

// Liang–Barsky clipping.
bool segment_hits(const Rect& r, Point a, Point b) {
    // t0 to t1 is the part of the segment within the sides tested so far. For a rectangle 0 to 10
    // both ways and a segment (-5, 5) to (15, 5), the left side gives t0 = 5/20, the right side t1
    // = 15/20, so 0.25 to 0.75 remains.
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(a.x - r.left), static_cast<double>(r.right - a.x),
                         static_cast<double>(a.y - r.top), static_cast<double>(r.bottom - a.y)};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, so no division: a start beyond the side rules the segment out,
        // while one exactly on it (q = 0) passes, which makes touching count as a hit.
        if (std::abs(p[i]) < 1e-12) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

bool segments_cross(Point a, Point b, Point c, Point d) {
    const long long o1 = orientation(a, b, c);
    const long long o2 = orientation(a, b, d);
    const long long o3 = orientation(c, d, a);
    const long long o4 = orientation(c, d, b);
    // Strict signs on both lines: an end lying on the other line gives 0 and no crossing.
    return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

LayoutMeasure measure_layout(const Graph& graph, const Drawing& drawing) {
    LayoutMeasure m;
    const std::size_t arcs = drawing.arcs.size();
    // Each segment is rounded before it is added: two segments of length 1.41 count as 2, not 3.
    for (const auto& points : drawing.arcs)
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            m.arcLength += std::lround(std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y));
    auto shareBox = [&](std::size_t a, std::size_t b) {
        const Arc& x = graph.arcs[a];
        const Arc& y = graph.arcs[b];
        return x.from == y.from || x.from == y.to || x.to == y.from || x.to == y.to;
    };
    for (std::size_t a = 0; a < arcs; ++a)
        for (std::size_t b = a + 1; b < arcs; ++b) {
            // Arcs with a box in common are skipped as a whole, even where they cross far away
            // from that box.
            if (shareBox(a, b)) continue;
            const auto& p = drawing.arcs[a];
            const auto& q = drawing.arcs[b];
            for (std::size_t i = 0; i + 1 < p.size(); ++i)
                for (std::size_t j = 0; j + 1 < q.size(); ++j)
                    if (segments_cross(p[i], p[i + 1], q[j], q[j + 1])) ++m.crossings;
        }
    for (std::size_t i = 0; i < drawing.boxes.size(); ++i)
        for (std::size_t j = i + 1; j < drawing.boxes.size(); ++j)
            if (drawing.boxes[i].intersects(drawing.boxes[j])) ++m.boxOverlaps;
    for (std::size_t a = 0; a < arcs; ++a) {
        const Rect& label = drawing.labels[a];
        if (label.width() == 0 || label.height() == 0) continue;
        ++m.labels;
        const double cx = (label.left + label.right) / 2.0, cy = (label.top + label.bottom) / 2.0;
        const double own = distance_to_arc(drawing.arcs[a], cx, cy);
        bool nearest = true;
        // The distance is taken from the label's centre, and the search stops at the first arc
        // that is as near as its own.
        for (std::size_t b = 0; b < arcs && nearest; ++b)
            if (b != a && distance_to_arc(drawing.arcs[b], cx, cy) <= own) nearest = false;
        if (nearest) ++m.labelsNearOwnArc;
        for (std::size_t b = a + 1; b < arcs; ++b)
            if (label.intersects(drawing.labels[b])) ++m.labelOverlaps;
        // Counted per box, so a label lying over two boxes adds 2.
        for (const Rect& box : drawing.boxes)
            if (label.intersects(box)) ++m.labelsOnBoxes;
        for (std::size_t b = 0; b < arcs; ++b) {
            const auto& q = drawing.arcs[b];
            if (b == a) continue;
            for (std::size_t j = 0; j + 1 < q.size(); ++j)
                if (segment_hits(label, q[j], q[j + 1])) {
                    ++m.labelsOnArcs;
                    // One hit is enough: an arc counts once for this label however many of its
                    // segments run through it.
                    break;
                }
        }
    }
    return m;
}

int pages_of(const Drawing& drawing, Size page) {
    int right = 0, bottom = 0;
    auto take = [&](int x, int y) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    };
    for (const Rect& r : drawing.boxes) take(r.right, r.bottom);
    for (const Rect& r : drawing.labels) take(r.right, r.bottom);
    // A point takes up the unit it lies on, hence the + 1, whereas a rectangle's right and bottom
    // already lie past its last unit. With pages 750 wide, a box ending at 750 needs one page, a
    // point at x = 750 needs two.
    for (const auto& points : drawing.arcs)
        for (const Point& p : points) take(p.x + 1, p.y + 1);
    // Rounds up, with at least one page for an empty drawing; the page's width and height must not
    // be 0.
    const auto count = [](int extent, int size) { return std::max(1, (extent + size - 1) / size); };
    return count(right, page.width) * count(bottom, page.height);
}

// Needs at least one point. A single point has no segment to measure, so it comes back with an
// infinite distance.
NearestPoint nearest_on(const std::vector<Point>& points, double x, double y) {
    NearestPoint best{static_cast<double>(points.front().x), static_cast<double>(points.front().y),
                      std::numeric_limits<double>::infinity()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double ax = points[i].x, ay = points[i].y;
        const double vx = points[i + 1].x - ax, vy = points[i + 1].y - ay;
        const double length = vx * vx + vy * vy;
        // Projects the point onto the segment and holds the result between its ends; a segment of
        // no length uses its start. For (0, 0) to (10, 0) and the point (14, 3), 1.4 becomes 1,
        // giving (10, 0) at distance 5.
        const double t = length > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / length, 0.0, 1.0) : 0.0;
        const double d = std::hypot(ax + t * vx - x, ay + t * vy - y);
        if (d < best.distance) best = {ax + t * vx, ay + t * vy, d};
    }
    return best;
}

}  // namespace vrx::layout
