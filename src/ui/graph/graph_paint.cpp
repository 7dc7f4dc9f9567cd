/*
 * Draws the graph window's basic shapes, turning stored points into painter coordinates with
 * paint_point. The helpers differ in what they do to the painter: paint_polyline uses the pen it
 * finds, paint_arrow_head restores the caller's state, and paint_text_on leaves its ink set as the
 * pen.
 */
#include "ui/graph/graph_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include "graph/state_graph.h"
#include "ui/graph/graph_coords.h"

namespace vrx {

QPen graph_pen(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paint_polyline(QPainter& painter, const std::vector<Point>& points) {
    QPolygonF line;
    for (Point p : points) line << paint_point(p);
    painter.drawPolyline(line);
}

void paint_arrow_head(QPainter& painter, const CArrowHead& head, const QColor& outline, const QColor& fill) {
    QPolygonF triangle;
    for (Point corner : head.corners) triangle << paint_point(corner);
    painter.save();
    painter.setPen(graph_pen(outline));
    painter.setBrush(fill);
    painter.drawPolygon(triangle);
    painter.restore();
}

QRectF paint_text_on(QPainter& painter, QPointF topLeft, const QString& text, const QColor& background, const QColor& ink) {
    const QFontMetricsF metrics(painter.font());
    // Measured in the painter's current font, so the caller must set the font first.
    const QRectF area(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(area, background);
    painter.setPen(ink);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return area;
}

}  // namespace vrx
