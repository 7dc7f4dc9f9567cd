#pragma once
// Figures that say how readable a laid-out graph is: how long its arcs are, how often they
// cross, and how many labels collide with other labels or with boxes. Used to compare layouts
// of the same graph; smaller is better in every figure.

#include "graph/auto_layout.h"

namespace vrx::layout {

struct LayoutMeasure {
    long arcLength = 0;      // the arcs' polylines, summed
    int crossings = 0;       // points where two arcs cross (arcs meeting at a shared box not counted)
    int labelOverlaps = 0;   // pairs of labels that overlap
    int labelsOnBoxes = 0;   // labels that overlap a box
    int labelsOnArcs = 0;    // labels that another arc's line runs through
    int labels = 0;          // arcs with a label
    int labelsNearOwnArc = 0;  // labels whose centre is nearer their own arc than any other (ties not counted)
    int boxOverlaps = 0;     // pairs of boxes that overlap
};

// The pages of the given size that a drawing starting at (0, 0) covers, across times down.
int pages_of(const Drawing& drawing, Size page);

LayoutMeasure measure_layout(const Graph& graph, const Drawing& drawing);

// The point of a polyline nearest to (x, y), and its distance.
struct NearestPoint {
    double x = 0, y = 0, distance = 0;
};
NearestPoint nearest_on(const std::vector<Point>& points, double x, double y);

// Does the segment a–b pass through the rectangle?
bool segment_hits(const Rect& r, Point a, Point b);

// Do the segments a–b and c–d cross at a point inside both (touching ends not counted)?
bool segments_cross(Point a, Point b, Point c, Point d);

}  // namespace vrx::layout
