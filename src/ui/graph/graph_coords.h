#pragma once
// Logical units (0.01 inch, y up) to the coordinates of a graph painter (one unit per logical
// unit, y down) and back. The painter's y is the logical y negated.

#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <algorithm>

#include "graph/geometry.h"

namespace vrx {

inline QPointF paint_point(int x, int y) { return {static_cast<double>(x), -static_cast<double>(y)}; }
inline QPointF paint_point(QPoint logical) { return paint_point(logical.x(), logical.y()); }

// The painter rectangle of a logical rectangle given by its edges in any order.
inline QRectF paint_rect(int left, int top, int right, int bottom) {
    const double x0 = std::min(left, right), x1 = std::max(left, right);
    const double y0 = -static_cast<double>(std::max(top, bottom)), y1 = -static_cast<double>(std::min(top, bottom));
    return {QPointF(x0, y0), QPointF(x1, y1)};
}

inline QPoint logical_point(QPointF paint) { return {qRound(paint.x()), qRound(-paint.y())}; }

// The same for the graph model's points and rectangles. A stored box keeps y up: its top is the
// larger y.
inline QPointF paint_point(Point p) { return paint_point(p.x, p.y); }
inline QRectF paint_rect(const Rect& r) { return paint_rect(r.left, r.top, r.right, r.bottom); }
inline Point model_point(QPointF paint) { return {qRound(paint.x()), qRound(-paint.y())}; }
inline Point model_point(QPoint logical) { return {logical.x(), logical.y()}; }
inline Rect model_rect(const QRectF& paint) {
    return {qRound(paint.left()), qRound(-paint.top()), qRound(paint.right()), qRound(-paint.bottom())};
}
// A box grown by d on every side, keeping y up (top the larger y).
inline Rect grow_box(const Rect& r, std::int32_t d) {
    const Rect n = r.normalized();
    return {n.left - d, n.bottom + d, n.right + d, n.top - d};
}

}  // namespace vrx
