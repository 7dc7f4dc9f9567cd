#pragma once
// Automatic placement of a machine drawn as a graph: N boxes joined by arcs, each arc with a
// label. A layered placement: the boxes stand in rows by their distance from the first box
// (the reset state), the order within each row is improved by barycentre sweeps so that arcs
// cross little, rows too wide for the area wrap. Graphs of up to a hundred boxes are then moved
// onto a grid of slots and improved box by box: shorter arcs, fewer crossings, fewer arcs
// running through boxes. Arcs are polylines from box edge to box edge, bent around boxes they
// would cross; arcs between the same two boxes are fanned apart and self-loops stacked on the
// sides of their box where the fewest arcs end. Each label stands beside its arc where it hides
// no box, no other label and no other arc's line, if there is such a place, else where it hides
// least.
//
// Coordinates are abstract: x to the right, y downwards, the area from (0, 0). The result
// depends on nothing but the input.

#include <vector>

namespace vrx::layout {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool intersects(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool contains(const Rect& o) const { return left <= o.left && o.right <= right && top <= o.top && o.bottom <= bottom; }
    bool contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Arc {
    int from = 0;
    int to = 0;
    Size label;  // the label's text extent; 0 × 0 for an arc without a label
};

struct Graph {
    std::vector<Size> boxes;
    std::vector<Arc> arcs;
};

struct Drawing {
    std::vector<Rect> boxes;                // per box of the graph
    std::vector<std::vector<Point>> arcs;   // per arc: at least two points, first on its source box's edge
    std::vector<Rect> labels;               // per arc
    bool fits = true;                       // false when the boxes needed more room than the area has
};

Drawing auto_layout(const Graph& graph, Size area);

}  // namespace vrx::layout
