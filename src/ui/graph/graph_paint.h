#pragma once
// Drawing primitives shared by the views of the graph window, in paint coordinates (logical
// units, y down; graph_coords.h): the colours of the drawn documents, pens, polylines, arrow
// heads and texts on a background.

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QString>

#include <vector>

#include "graph/geometry.h"

class QPainter;

namespace vrx {

struct CArrowHead;

namespace graph_colour {
inline const QColor BoxFill(255, 255, 0);          // state boxes on screen
inline const QColor Highlight(0, 0, 255);          // the element a question is about
inline const QColor BorderHighlight(0, 255, 0);    // a border an arc may start or end on
inline const QColor PageBoundary(193, 0, 193);
}  // namespace graph_colour

// A solid pen `width` logical units wide with sharp corners.
QPen graph_pen(const QColor& colour, double width = 1);

void paint_polyline(QPainter& painter, const std::vector<Point>& points);

// The triangle of an arrow head, outlined in `outline` and filled with `fill`.
void paint_arrow_head(QPainter& painter, const CArrowHead& head, const QColor& outline, const QColor& fill);

// One line of text with its top-left corner at `topLeft` on a filled background, in the
// painter's font; answers the area it covers.
QRectF paint_text_on(QPainter& painter, QPointF topLeft, const QString& text, const QColor& background,
                     const QColor& ink = Qt::black);

}  // namespace vrx
