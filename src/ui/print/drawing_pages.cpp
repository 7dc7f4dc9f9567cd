/*
 * Cuts a drawing into a grid of page-sized parts and returns one painter for each; nothing is
 * drawn until a painter is called. The grid comes from the drawing's extent and the page size of
 * the chosen orientation.
 */
#include "ui/print/drawing_pages.h"

#include <QPainter>

#include <memory>

#include "print/printed_text.h"

namespace vrx {

PageCount drawing_page_count(const PrintedDrawing& drawing, Orientation orientation) {
    const PageSize page = page_size(orientation);
    return page_count(drawing.width, drawing.depth, page.width, page.height);
}

std::vector<PagePainter> drawing_page_painters(PrintedDrawing drawing, const PrintGeometry& geometry, int firstPage) {
    const PageSize page = page_size(geometry.orientation);
    const PageCount count = drawing_page_count(drawing, geometry.orientation);
    // The page count is taken before this move empties the argument. The painters share one
    // read-only drawing, which lives until the last of them is gone.
    auto shared = std::make_shared<const PrintedDrawing>(std::move(drawing));
    std::vector<PagePainter> painters;
    for (int down = 0; down < count.down; ++down) {
        for (int across = 0; across < count.across; ++across) {
            // With firstPage 3 and two pages across, the second row starts when two painters
            // exist, so its first page is 3 + 2 = 5.
            const int number = firstPage + static_cast<int>(painters.size());
            painters.push_back([shared, page, across, down, number](QPainter& painter, const PrintGeometry& geometry) {
                painter.setFont(geometry.font);
                painter.setPen(Qt::black);
                draw_page_header(painter, geometry, shared->pageHeader);
                draw_row(painter, geometry, {kTitleRow, shared->titleLine, page_number_text(number)});
                // The part of the drawing that falls on this page, clipped to the page.
                painter.save();
                painter.setClipRect(geometry.area);
                painter.translate(geometry.area.topLeft());
                const QRectF part(across * page.width, down * page.height, page.width, page.height);
                shared->paint(painter, part, geometry.pixels(1));
                painter.restore();
            });
        }
    }
    return painters;
}

}  // namespace vrx
