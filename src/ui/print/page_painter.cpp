/*
 * Places pages on a paint device and draws them. print_geometry measures the paper and the
 * printing font on the device; text is laid out on the grid that follows from it, so layout and
 * drawing must share one geometry. Pages travel as PagePainter functions: text_page_painters makes
 * them from laid-out text, numbered_pages wraps them with a footer, and print_pages runs them in
 * order, a sheet for each.
 */
#include "ui/print/page_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

#include "print/page_header.h"

namespace vrx {

QFont printing_font() {
    // Courier New, else a TrueType face of the same metrics, so a page holds the same lines
    // everywhere and PDF files embed the face (Type 1 and CFF Couriers are not embedded).
    static const QStringList faces{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                   QStringLiteral("Cousine")};
    const QStringList installed = QFontDatabase::families();
    QString face = faces.front();
    for (const QString& candidate : faces) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            face = candidate;
            break;
        }
    }
    QFont font(face);
    // When none of the faces is installed the font still asks for the first one, and this hint
    // with the fixed pitch below guides Qt's substitute.
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    return font;
}

TextGrid PrintGeometry::grid() const {
    return {std::max(1, static_cast<int>(std::floor(area.width() / charWidth + 1e-9))),
            std::max(1, static_cast<int>(std::floor(area.height() / lineHeight + 1e-9)))};
}

PrintGeometry print_geometry(const QPagedPaintDevice& device, Orientation orientation) {
    PrintGeometry geometry;
    // Set first, because pixels() scales by it: at 600 units per inch, 50 hundredths become 300
    // pixels.
    geometry.unitsPerInch = device.logicalDpiY();
    geometry.orientation = orientation;
    const QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const PageSize page = page_size(orientation);
    const double width = geometry.pixels(page.width);
    const double height = geometry.pixels(page.height);
    const PageOrigin origin = page_origin(paper.width(), paper.height(), width, height, geometry.pixels(kHeaderStrip));
    geometry.stripTop = origin.top;
    // The origin's top belongs to the header strip, so the drawing area starts one strip height
    // lower.
    geometry.area = QRectF(origin.left, origin.top + geometry.pixels(kHeaderStrip), width, height);
    // Measured on the device itself, so the grid is what the device prints.
    geometry.font = printing_font();
    const QFontMetricsF metrics(geometry.font, &device);
    // The lower bounds keep grid() from dividing by zero.
    geometry.lineHeight = std::max(1.0, metrics.height());
    geometry.charWidth = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('X')));
    return geometry;
}

namespace {

// Draws one line with an optional left and right part. drawText expects a baseline, hence the
// ascent added to the top. The right part ends at the area's edge: with the edge at 600 and a text
// 100 wide it starts at 500. The metrics come from the painter's current font, so callers set the
// printing font first.
void draw_at(QPainter& painter, const PrintGeometry& geometry, double top, const std::string& left,
             const std::string& right) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double baseline = top + metrics.ascent();
    if (!left.empty()) painter.drawText(QPointF(geometry.area.left(), baseline), QString::fromLatin1(left));
    if (!right.empty()) {
        const QString text = QString::fromLatin1(right);
        painter.drawText(QPointF(geometry.area.right() - metrics.horizontalAdvance(text), baseline), text);
    }
}

}  // namespace

double draw_page_header(QPainter& painter, const PrintGeometry& geometry, const PageHeader& header) {
    draw_at(painter, geometry, geometry.stripTop, header.left, header.right);
    return QFontMetricsF(painter.font(), painter.device()).height();
}

// Rows count from 0 at the top of the area: with a line height of 20, row 3 starts 60 pixels down.
void draw_row(QPainter& painter, const PrintGeometry& geometry, const PageRow& row) {
    draw_at(painter, geometry, geometry.area.top() + row.row * geometry.lineHeight, row.text, row.right);
}

void draw_text_page(QPainter& painter, const PrintGeometry& geometry, const Page& page) {
    painter.setFont(geometry.font);
    painter.setPen(Qt::black);
    if (page.header) draw_page_header(painter, geometry, *page.header);
    for (const PageRow& row : page.rows) draw_row(painter, geometry, row);
}

std::vector<PagePainter> text_page_painters(std::vector<Page> pages) {
    // All painters share this one vector, so copying a painter copies no text, and the pages live
    // as long as the last painter that refers to them.
    auto shared = std::make_shared<const std::vector<Page>>(std::move(pages));
    std::vector<PagePainter> painters;
    for (std::size_t i = 0; i < shared->size(); ++i)
        painters.push_back([shared, i](QPainter& painter, const PrintGeometry& geometry) {
            draw_text_page(painter, geometry, (*shared)[i]);
        });
    return painters;
}

std::vector<PagePainter> numbered_pages(std::vector<PagePainter> pages) {
    // The total is the size of the list passed in, so the list must hold the whole job, not a
    // selected range.
    const int total = static_cast<int>(pages.size());
    if (total < 2) return pages;
    for (int n = 1; n <= total; ++n) {
        PagePainter& page = pages[static_cast<std::size_t>(n - 1)];
        // The new function takes over the old painter as its body before it is assigned to the
        // same slot.
        page = [body = std::move(page), footer = QString::fromStdString(page_footer_text(n, total))](
                   QPainter& painter, const PrintGeometry& geometry) {
            // Whatever the body does to the font, pen or transformation is undone before the
            // footer is drawn.
            painter.save();
            body(painter, geometry);
            painter.restore();
            // Centred under the page, in the margin below it.
            painter.setFont(geometry.font);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(painter.font(), painter.device());
            // The footer's top lies 0.08 inch below the area, which is 48 pixels at 600 units per
            // inch.
            const double baseline = geometry.area.bottom() + geometry.pixels(8) + metrics.ascent();
            painter.drawText(QPointF(geometry.area.center().x() - metrics.horizontalAdvance(footer) / 2, baseline), footer);
        };
    }
    return pages;
}

QPageSize page_size_of(Paper paper) { return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter); }

bool print_pages(QPagedPaintDevice& device, const PrintGeometry& geometry, const std::vector<PagePainter>& pages) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // begin() already opened the first page, so three pages need two calls.
        if (i > 0 && !device.newPage()) return false;
        painter.save();
        pages[i](painter, geometry);
        painter.restore();
    }
    // Ending the painter can fail as well, and that counts as a failed print.
    return painter.end();
}

}  // namespace vrx
