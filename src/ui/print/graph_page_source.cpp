/*
 * Connects graph windows and printing in both directions. A graph window is wrapped as a
 * PageSource whose pages are drawn by the window's own rendering code, and the print orientation
 * supplies the page size that graph windows use, with open graphs refreshed when it changes.
 */
#include "ui/print/graph_page_source.h"

#include <QMdiArea>
#include <QPointer>

#include "print/page_header.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_view.h"
#include "ui/print/drawing_pages.h"
#include "ui/print/printing.h"
#include "ui/shell/main_frame.h"

namespace vrx {

namespace {

class GraphSource final : public PageSource {
public:
    explicit GraphSource(Cgraph& window) : window_(window) {}
    // Something is drawn and no in-place editor is open.
    bool printable() const override { return !window_.drawing_bounds().isEmpty() && !window_.editor(); }
    QColor group_colour() const override { return window_.group_colour(); }
    std::vector<PagePainter> drawing_pages(const PrintGeometry& geometry, int firstPage) const override {
        // The printed area reaches from the drawing's top-left corner to its farthest element.
        const QRectF bounds = window_.drawing_bounds();
        // The painters keep this plain pointer and render from the live window when called, so the
        // window must outlive them.
        const Cgraph* window = &window_;
        const bool tutorial = window_.view() && window_.view()->prints_tutorial_flag();
        // Using right() and bottom() as the extent counts the space before the first element:
        // elements from x = 100 to 300 make a width of 300.
        PrintedDrawing drawing{title_line(window_.kind(), title_of(window_)), page_header_of(window_, tutorial),
                               bounds.right(), bounds.bottom(),
                               [window](QPainter& painter, const QRectF& part, double pixelsPerUnit) {
                                   window->render_scaled(painter, part, pixelsPerUnit, PaintTarget::Print);
                               }};
        return drawing_page_painters(std::move(drawing), geometry, firstPage);
    }

private:
    Cgraph& window_;
};

}  // namespace

void link_graph_page_size(CPrinting& printing) {
    // The page size callback is stored at class level and can outlive the printing object; the
    // guarded pointer then turns null and Portrait is used.
    QPointer<CPrinting> source(&printing);
    Cgraph::set_page_size_source([source] {
        const PageSize page = page_size(source ? source->orientation() : Orientation::Portrait);
        return QSizeF(page.width, page.height);
    });
    QObject::connect(&printing, &CPrinting::orientation_changed, &printing, [source] {
        if (!source) return;
        const CMainFrame* frame = qobject_cast<const CMainFrame*>(source->parent());
        if (!frame) return;
        // The MDI area can also hold other kinds of window; the cast skips them.
        for (QMdiSubWindow* window : frame->mdi_area()->subWindowList())
            if (const auto* graph = dynamic_cast<const Cgraph*>(window)) graph->refresh();
    });
}

// Returns nullptr for a window that is not a graph, and for a null window too, since dynamic_cast
// passes null through.
std::unique_ptr<PageSource> graph_page_source(QMdiSubWindow* window) {
    if (auto* graph = dynamic_cast<Cgraph*>(window)) return std::make_unique<GraphSource>(*graph);
    return nullptr;
}

}  // namespace vrx
