#pragma once
// The page source of graph windows (state graphs, SM charts, Karnaugh maps): the drawing as the
// window paints it for the printer.

#include <memory>

#include "ui/print/page_source.h"

namespace vrx {

class CPrinting;

// The page source of a graph window, or none for another window.
std::unique_ptr<PageSource> graph_page_source(QMdiSubWindow* window);

// Graph windows take their page size from the printing's orientation, and redraw their page
// boundaries when it changes.
void link_graph_page_size(CPrinting& printing);

}  // namespace vrx
