#pragma once
// Draws laid-out pages on a printer, a print preview or a PDF file: the page centred on the
// paper below its header strip, in the printing font ("Courier New", 10 points). Uses Qt GUI
// only, so vrx-cli's print module draws its pages with the same code.

#include <QFont>
#include <QPageSize>
#include <QRectF>

#include <functional>
#include <vector>

#include "print/page_metrics.h"
#include "print/printed_text.h"

class QPainter;
class QPagedPaintDevice;

namespace vrx {

// The printing font: "Courier New" at 10 points, a fixed-pitch face wherever that one is missing.
QFont printing_font();

// Where a page goes on one paint device, in its pixels.
struct PrintGeometry {
    QFont font;           // the printing font, for this device
    QRectF area;          // the page's drawing area
    double stripTop = 0;  // the top of the header strip above it
    double lineHeight = 1;
    double charWidth = 1;
    double unitsPerInch = 100;  // device pixels per inch
    Orientation orientation = Orientation::Portrait;

    TextGrid grid() const;
    // Device pixels of a length in 0.01 inch.
    double pixels(double hundredths) const { return hundredths * unitsPerInch / 100; }
};

// The geometry of a device whose painter draws from the paper's corner (a printer in full-page
// mode, a PDF writer without margins) for pages of the orientation.
PrintGeometry print_geometry(const QPagedPaintDevice& device, Orientation orientation);

// draw_page_header: the product line at the left of the header strip's top, "Modified: ..." at
// the right edge of the page. Answers the text's height.
double draw_page_header(QPainter& painter, const PrintGeometry& geometry, const PageHeader& header);

// One row of a page (a title line when it has a right part).
void draw_row(QPainter& painter, const PrintGeometry& geometry, const PageRow& row);

// A text page: its page header and rows.
void draw_text_page(QPainter& painter, const PrintGeometry& geometry, const Page& page);

// Draws one page of a print job (the painter is set up for the device).
using PagePainter = std::function<void(QPainter&, const PrintGeometry&)>;

// The page painters of text pages.
std::vector<PagePainter> text_page_painters(std::vector<Page> pages);

// The pages with "Page n of m" at the foot of each, below the page's area, when there are
// several; a single page is left as it is.
std::vector<PagePainter> numbered_pages(std::vector<PagePainter> pages);

// The paper size of a paper choice.
QPageSize page_size_of(Paper paper);

// Prints the pages on the device, one after the other; false when the device cannot be painted.
bool print_pages(QPagedPaintDevice& device, const PrintGeometry& geometry, const std::vector<PagePainter>& pages);

}  // namespace vrx
