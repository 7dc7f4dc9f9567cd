#include "ui/kmap/kmap_painter.h"

#include <QPainterPath>

#include "kmap/ckmap.h"
#include "kmap/kmap_text.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {

struct Frame {
    const MapGeometry& g;
    QPointF at(double column, double row) const { return {g.left + column * g.cell, g.top + row * g.cell}; }
};

QFont font_of(const QPainter& painter, double pixels, bool bold)
{
    QFont font = painter.font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, static_cast<int>(pixels)));
    font.setBold(bold);
    return font;
}

void paint_labels(QPainter& painter, const CKMap& kmap, const Frame& f)
{
    const KMapLayout& layout = kmap.layout();
    const double cell = f.g.cell;
    painter.setPen(Qt::black);
    painter.setFont(font_of(painter, cell * (layout.diagonal() ? 0.26 : 0.36), false));
    for (int column = 0; column < layout.columns(); ++column) {
        const QRectF box(f.at(column, -0.6), QSizeF(cell, cell * 0.55));
        painter.drawText(box, Qt::AlignCenter, latin1_text(layout.column_label(column)));
    }
    for (int row = 0; row < kMapRows; ++row) {
        const QRectF box(f.at(-0.75, row), QSizeF(cell * 0.7, cell));
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignRight, latin1_text(KMapLayout::row_label(row)));
    }
    // The corner: a diagonal with the column variables above it, the row variables below it
    // and the function's name at its far end.
    const QPointF corner = f.at(0, 0);
    const QPointF end(corner.x() - f.g.units_per_inch * 0.58, corner.y() - f.g.units_per_inch * 0.40);
    painter.setPen(QPen(Qt::black, std::max(1.0, cell / 40)));
    painter.drawLine(corner, end);
    painter.setFont(font_of(painter, cell * (layout.diagonal() ? 0.28 : 0.38), true));
    const QFontMetricsF metrics(painter.font());
    const QString columns = latin1_text(axis_names(kmap, layout.first_column_variable(), layout.column_variable_count()));
    const QString rows = latin1_text(axis_names(kmap, layout.first_row_variable(), 2));
    const QPointF middle = (corner + end) / 2;
    painter.drawText(QPointF(middle.x() + metrics.height() * 0.2, middle.y() - metrics.descent() - 1), columns);
    painter.drawText(QPointF(middle.x() - metrics.horizontalAdvance(rows) - metrics.height() * 0.2,
                             middle.y() + metrics.ascent() + 1),
                     rows);
    // The function's name left of the diagonal's far end, inside the drawing's top edge.
    painter.drawText(QPointF(std::max(1.0, end.x() - metrics.horizontalAdvance(latin1_text(kmap.function_name())) - 2),
                             end.y() + metrics.ascent() * 0.4),
                     latin1_text(kmap.function_name()));
}

void paint_legend(QPainter& painter, const CKMap& kmap, const Frame& f)
{
    // Beside the Diagonal map: the first variable's name over a diagonal, 1 above and 0 below.
    const double side = f.g.cell * 0.9;
    const QPointF origin = f.at(kmap.layout().columns() + 0.5, 1.2);
    const QRectF box(origin, QSizeF(side, side));
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.drawLine(box.bottomLeft(), box.topRight());
    painter.setFont(font_of(painter, side * 0.3, false));
    painter.drawText(QRectF(box.topLeft(), QSizeF(side / 2, side / 2)), Qt::AlignCenter, QStringLiteral("1"));
    painter.drawText(QRectF(box.center(), QSizeF(side / 2, side / 2)), Qt::AlignCenter, QStringLiteral("0"));
    painter.setFont(font_of(painter, side * 0.34, true));
    painter.drawText(QRectF(origin.x(), origin.y() - side * 0.5, side, side * 0.45), Qt::AlignCenter,
                     latin1_text(axis_names(kmap, 0, 1)));
}

QPolygonF triangle_of(const Frame& f, const CellPlace& place)
{
    const double c = place.column, r = place.row;
    if (place.triangle == kUpperLeft)
        return QPolygonF({f.at(c, r), f.at(c + 1, r), f.at(c, r + 1)});
    return QPolygonF({f.at(c + 1, r), f.at(c + 1, r + 1), f.at(c, r + 1)});
}

// Selected cells are drawn inverted: a dark cell with a white value.
void paint_selection(QPainter& painter, const CKMap& kmap, const Frame& f)
{
    const KMapLayout& layout = kmap.layout();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 20));
    for (int m = 0; m < layout.cell_count(); ++m) {
        if (!kmap.map().cell(m).selected)
            continue;
        const CellPlace place = layout.place(m);
        if (layout.diagonal())
            painter.drawPolygon(triangle_of(f, place));
        else
            painter.drawRect(QRectF(f.at(place.column, place.row), QSizeF(f.g.cell, f.g.cell)));
    }
}

void paint_values(QPainter& painter, const CKMap& kmap, const Frame& f)
{
    const KMapLayout& layout = kmap.layout();
    const double cell = f.g.cell;
    painter.setFont(font_of(painter, cell * (layout.diagonal() ? 0.3 : 0.46), true));
    for (int m = 0; m < layout.cell_count(); ++m) {
        const KMapCell& c = kmap.map().cell(m);
        const char value = cell_char(c.visible());
        if (value == ' ')
            continue;
        const MapPoint centre = f.g.value_centre(layout, m);
        const double box = layout.diagonal() ? cell / 2 : cell;
        painter.setPen(c.selected ? Qt::white : Qt::black);
        painter.drawText(QRectF(centre.x - box / 2, centre.y - box / 2, box, box), Qt::AlignCenter,
                         QString(QLatin1Char(value)));
    }
}

void paint_grid(QPainter& painter, const CKMap& kmap, const Frame& f)
{
    const KMapLayout& layout = kmap.layout();
    const int columns = layout.columns();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, std::max(1.0, f.g.cell / 45)));
    for (int column = 1; column < columns; ++column)
        painter.drawLine(f.at(column, 0), f.at(column, kMapRows));
    for (int row = 1; row < kMapRows; ++row)
        painter.drawLine(f.at(0, row), f.at(columns, row));
    if (layout.diagonal()) {
        painter.setPen(QPen(QColor(90, 90, 90), std::max(1.0, f.g.cell / 60)));
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < kMapRows; ++row)
                painter.drawLine(f.at(column, row + 1), f.at(column + 1, row));
    }
    painter.setPen(QPen(Qt::black, std::max(2.0, f.g.cell / 20)));
    painter.drawRect(QRectF(f.at(0, 0), f.at(columns, kMapRows)));
    if (layout.form() == MapForm::MirrorImaged)
        painter.drawLine(f.at(columns / 2, -0.15), f.at(columns / 2, kMapRows + 0.15));
}

bool has_open_side(const OutlinePiece& piece)
{
    return piece.open_left || piece.open_right || piece.open_top || piece.open_bottom;
}

QRectF piece_box(const OutlinePiece& piece, const Frame& f)
{
    return {f.at(piece.left, piece.top), f.at(piece.right, piece.bottom)};
}

double corner_radius(const QRectF& box, const Frame& f)
{
    return std::min({f.g.cell * 0.3, box.width() / 2, box.height() / 2});
}

// The outline of a piece: rounded where two closed sides meet; an open side is left out so
// the loop visibly continues at the opposite edge of the map.
QPainterPath outline_path(const OutlinePiece& piece, const Frame& f)
{
    QPainterPath path;
    if (piece.is_triangle()) {
        QPolygonF polygon;
        for (const MapPoint& p : piece.triangle)
            polygon << f.at(p.x, p.y);
        polygon << polygon.front();
        path.addPolygon(polygon);
        return path;
    }
    const QRectF box = piece_box(piece, f);
    const double radius = corner_radius(box, f);
    if (!has_open_side(piece)) {
        path.addRoundedRect(box, radius, radius);
        return path;
    }
    // Side s runs clockwise from corner s to corner s + 1 (top, right, bottom, left).
    const bool open[4] = {piece.open_top, piece.open_right, piece.open_bottom, piece.open_left};
    const QPointF corner[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    const QPointF direction[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    auto rounded_corner = [&](int k) { return !open[(k + 3) % 4] && !open[k]; };
    for (int side = 0; side < 4; ++side) {
        if (open[side])
            continue;
        const int next = (side + 1) % 4;
        path.moveTo(corner[side] + direction[side] * (rounded_corner(side) ? radius : 0));
        path.lineTo(corner[next] - direction[side] * (rounded_corner(next) ? radius : 0));
        if (rounded_corner(next))
            path.quadTo(corner[next], corner[next] + direction[next] * radius);
    }
    return path;
}

void paint_loops(QPainter& painter, const CKMap& kmap, const Frame& f)
{
    const KMapLayout& layout = kmap.layout();
    const double width = std::max(1.5, f.g.cell / (layout.diagonal() ? 22 : 14));
    for (const CKMapLoop& loop : kmap.map().loops()) {
        const LoopColour& rgb = kLoopColours[static_cast<std::size_t>(loop.colour) % kLoopColours.size()];
        const QColor colour(rgb.red, rgb.green, rgb.blue);
        QColor fill = colour;
        fill.setAlpha(38);
        for (const OutlinePiece& piece : loop_outline(loop, layout)) {
            // The translucent fill covers the whole piece; the pen only its closed sides.
            const QPainterPath outline = outline_path(piece, f);
            QPainterPath area = outline;
            if (has_open_side(piece)) {
                // Rounded at the closed corners, cut straight at the open sides.
                const QRectF box = piece_box(piece, f);
                const double reach = f.g.cell;
                const QRectF grown = box.adjusted(piece.open_left ? -reach : 0, piece.open_top ? -reach : 0,
                                                  piece.open_right ? reach : 0, piece.open_bottom ? reach : 0);
                const double radius = corner_radius(box, f);
                QPainterPath rounded, clip;
                rounded.addRoundedRect(grown, radius, radius);
                clip.addRect(box);
                area = rounded.intersected(clip);
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawPath(area);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(outline);
        }
    }
}

}  // namespace

MapGeometry kmap_geometry(const CKMap& kmap, double units_per_inch)
{
    return MapGeometry::for_layout(kmap.layout(), units_per_inch);
}

QSizeF kmap_extent(const CKMap& kmap, const MapGeometry& geometry)
{
    const double legend = kmap.layout().diagonal() ? geometry.cell * 1.8 : geometry.cell * 0.3;
    return {geometry.left + geometry.width(kmap.layout()) + legend, geometry.top + geometry.height() + geometry.cell * 0.3};
}

void paint_kmap(QPainter& painter, const CKMap& kmap, const MapGeometry& geometry)
{
    const Frame f{geometry};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The values come last so that no outline covers them.
    paint_selection(painter, kmap, f);
    paint_grid(painter, kmap, f);
    paint_loops(painter, kmap, f);
    paint_values(painter, kmap, f);
    paint_labels(painter, kmap, f);
    if (kmap.layout().diagonal())
        paint_legend(painter, kmap, f);
    painter.restore();
}

void paint_kmap_marks(QPainter& painter, const CKMap& kmap, const MapGeometry& geometry)
{
    const TutorMarks& marks = kmap.tutor_marks();
    if (marks.empty())
        return;
    const Frame f{geometry};
    const KMapLayout& layout = kmap.layout();
    const QColor orange(230, 110, 0);
    const double width = std::max(2.0, geometry.cell / (layout.diagonal() ? 14 : 9));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(orange, width, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    for (const ChartTerm& term : marks.loops)
        for (const OutlinePiece& piece : loop_outline(loop_of_term(term, layout), layout))
            painter.drawPath(outline_path(piece, f));
    painter.setPen(QPen(orange, width));
    QColor glow = orange;
    glow.setAlpha(60);
    painter.setBrush(glow);
    const double radius = geometry.cell * (layout.diagonal() ? 0.2 : 0.36);
    for (int m : marks.cells) {
        const MapPoint c = geometry.value_centre(layout, m);
        painter.drawEllipse(QPointF(c.x, c.y), radius, radius);
    }
    painter.restore();
}

namespace {

// The equation's lines without the empty ones at its end, in a fixed-pitch face of 10 points
// (the drawing's unit is 0.01 inch).
QStringList equation_lines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

QFont equation_font()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(14);
    return font;
}

}  // namespace

QSizeF kmap_equation_extent(const QString& text)
{
    const QStringList lines = equation_lines(text);
    if (lines.isEmpty())
        return {};
    const QFontMetricsF metrics(equation_font());
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.lineSpacing() * lines.size()};
}

void paint_kmap_equation(QPainter& painter, const QString& text, QPointF at)
{
    painter.save();
    painter.setFont(equation_font());
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font());
    double baseline = at.y() + metrics.ascent();
    for (const QString& line : equation_lines(text)) {
        painter.drawText(QPointF(at.x(), baseline), line);
        baseline += metrics.lineSpacing();
    }
    painter.restore();
}

QImage render_kmap(const CKMap& kmap, double units_per_inch)
{
    const MapGeometry geometry = kmap_geometry(kmap, units_per_inch);
    const QSizeF extent = kmap_extent(kmap, geometry);
    QImage image(extent.toSize() + QSize(2, 2), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_kmap(painter, kmap, geometry);
    return image;
}

}  // namespace vrx
