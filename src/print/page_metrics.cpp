#include "print/page_metrics.h"

#include <algorithm>
#include <cmath>

namespace vrx {

PageSize page_size(Orientation orientation) {
    return orientation == Orientation::Landscape ? PageSize{1012, 694} : PageSize{750, 956};
}

PageOrigin page_origin(double paperWidth, double paperHeight, double pageWidth, double pageHeight, double strip) {
    // Paper smaller than the page puts the page at the paper's edge rather than off it.
    return {std::max(0.0, (paperWidth - pageWidth) / 2), std::max(0.0, (paperHeight - pageHeight - strip) / 2)};
}

namespace {

// Pages needed for a length: rounded up; an empty length still prints one page.
int pages_for(double length, double pageLength) {
    if (pageLength <= 0) return 1;
    // A length that is a whole number of pages up to rounding noise needs no extra page.
    const double pages = std::abs(length) / pageLength;
    return std::max(1, static_cast<int>(std::ceil(pages - 1e-9)));
}

}  // namespace

PageCount page_count(double width, double height, double pageWidth, double pageHeight) {
    return {pages_for(width, pageWidth), pages_for(height, pageHeight)};
}

}  // namespace vrx
