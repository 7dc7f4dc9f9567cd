#pragma once
// Paints a Karnaugh map as textbooks show it: the grid with Gray-code labels, the variable
// names on the axes and the function's name on the corner's diagonal, the values centred in
// their cells, selections inverted, and the loops as translucent coloured outlines (open at
// the edges where a loop wraps around). Everything it draws comes from the core's geometry.

#include <QImage>
#include <QPainter>

#include "kmap/kmap_geometry.h"

namespace vrx {

class CKMap;

// The geometry of the map at the given resolution (pixels per inch).
MapGeometry kmap_geometry(const CKMap& kmap, double units_per_inch);
// The size the painted map needs, labels and legend included.
QSizeF kmap_extent(const CKMap& kmap, const MapGeometry& geometry);

void paint_kmap(QPainter& painter, const CKMap& kmap, const MapGeometry& geometry);

// The tutor's marks over the map: rings around the marked cells and dashed outlines of the
// marked loops, in orange, apart from every loop colour.
void paint_kmap_marks(QPainter& painter, const CKMap& kmap, const MapGeometry& geometry);

// The equation pane's text as printed below the map, its lines one under the other: the size it
// takes (empty for an empty text), and the drawing with its top-left corner at `at`.
QSizeF kmap_equation_extent(const QString& text);
void paint_kmap_equation(QPainter& painter, const QString& text, QPointF at);

// The map alone on a white background, for export and screenshots.
QImage render_kmap(const CKMap& kmap, double units_per_inch);

}  // namespace vrx
