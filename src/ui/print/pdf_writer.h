#pragma once
// Pages into the bytes of a PDF file on A4 or letter paper, without a window: vrx-cli's print
// module draws its pages with this, on the offscreen platform.

#include <functional>
#include <string>
#include <vector>

#include "print/page_metrics.h"
#include "print/printed_text.h"
#include "ui/print/page_painter.h"

namespace vrx {

// The PDF of the pages made for the geometry of the paper in the orientation, numbered at their
// foot; false with `error` set when they cannot be drawn. Needs the application object.
bool write_pdf(Orientation orientation, Paper paper, const std::function<std::vector<PagePainter>(const PrintGeometry&)>& pages,
               std::string& pdf, std::string& error);

// The PDF of the pages that `layout` makes for the grid of the pages; false with `error` set
// when they cannot be drawn. Makes the application object Qt needs when there is none.
bool write_text_pdf(Orientation orientation, Paper paper, const std::function<std::vector<Page>(TextGrid)>& layout,
                    std::string& pdf, std::string& error);

}  // namespace vrx
