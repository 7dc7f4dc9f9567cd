#pragma once
// The printed pages of a drawing (state graphs, SM charts, Karnaugh maps): the drawing cut into
// pages of the page size from its top-left corner, each page with the page header and the title
// line with its page number, the drawing drawn by the same painter code as on screen.

#include <QRectF>

#include <functional>
#include <string>
#include <vector>

#include "print/page_header.h"
#include "print/page_metrics.h"
#include "ui/print/page_painter.h"

class QPainter;

namespace vrx {

struct PrintedDrawing {
    std::string titleLine;  // "*** State_Graph: traffic.vlx"
    PageHeader pageHeader;
    // How far the drawing reaches right of and below its top-left corner (0.01 inch): the
    // union of its elements.
    double width = 0;
    double depth = 0;
    // Draws a part of the drawing (0.01 inch, y pointing down from the drawing's top-left
    // corner; a drawing kept with y up has its point (x, y) at (x, -y)) with the part's top-left
    // corner at the painter's origin, at pixelsPerUnit device pixels per 0.01 inch.
    std::function<void(QPainter& painter, const QRectF& part, double pixelsPerUnit)> paint;
};

// Pages across and down that the drawing needs in the orientation.
PageCount drawing_page_count(const PrintedDrawing& drawing, Orientation orientation);

// The page painters of the drawing's pages in the geometry's orientation, numbered from
// firstPage: row by row, left to right.
std::vector<PagePainter> drawing_page_painters(PrintedDrawing drawing, const PrintGeometry& geometry, int firstPage);

}  // namespace vrx
