#pragma once
// Where an arc of an SM chart ends once it is drawn: its points tidied and its destination found.

#include <optional>
#include <vector>

#include "sm/sm_chart.h"

namespace vrx {

// The rectangle arc ends are snapped onto: a state box, or the bounds of a box's outline.
Rect arc_edge_rect(const SmChart& chart, const ElementRef& element);

struct EndedArc {
    std::vector<Point> points;  // fewer than two: no arc was drawn
    std::optional<ElementRef> destination;
};

// Ends an arc drawn through `points`, the last click on the border of `border` or, when none,
// in the open (double-click). Repeated points go. On a border, the points before the last that
// lie inside the destination (a state box grown by 3 units, a box's outline) go, and the last
// segment is made vertical when steeper than wide, else horizontal, its end snapped onto the
// destination's edge. In the open, an arc crossing the 8 x 8 square around the end and leading
// to a state box lends the new arc that destination; otherwise it dangles.
EndedArc end_arc(const SmChart& chart, std::vector<Point> points, std::optional<ElementRef> border);

}  // namespace vrx
