// Export of a graph window's drawing as an SVG or PNG image, through the same painter path as
// the screen and the printer.

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "app/file_io.h"
#include "base/prompter.h"
#include "ui/graph/cgraph.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

namespace {

// White space around the drawn elements, in logical units.
constexpr double kExportMargin = 20;
// SVG user units are CSS pixels (96 per inch); PNG images get twice that for sharp text.
constexpr double kSvgPixelsPerUnit = 0.96;
constexpr double kPngPixelsPerUnit = 1.92;

constexpr char kNothingToExport[] = "The drawing is empty: there is nothing to export.";

// Draws from the origin in a view box of the area times 0.96, so one painter unit is one SVG user
// unit: a 500 by 300 area gives 480 by 288.
bool write_svg(const Cgraph& window, QSaveFile& file, const QRectF& area) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setTitle(window.title());
    svg.setResolution(96);
    // The size is rounded to whole pixels while the view box keeps its fraction: 333 units give a
    // width of 320 and a box of 319.68.
    svg.setSize((area.size() * kSvgPixelsPerUnit).toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), area.size() * kSvgPixelsPerUnit));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    painter.fillRect(QRectF(QPointF(0, 0), area.size() * kSvgPixelsPerUnit), Qt::white);
    window.render_scaled(painter, area, kSvgPixelsPerUnit, PaintTarget::Export);
    return painter.end();
}

bool write_png(const Cgraph& window, QSaveFile& file, const QRectF& area) {
    QImage image((area.size() * kPngPixelsPerUnit).toSize(), QImage::Format_ARGB32_Premultiplied);
    // 1.92 pixels per 0.01 inch are 192 per inch, stored as 7559 dots per metre, so the image
    // keeps the drawing's physical size.
    image.setDotsPerMeterX(qRound(kPngPixelsPerUnit * 100 / 0.0254));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    window.render_scaled(painter, area, kPngPixelsPerUnit, PaintTarget::Export);
    painter.end();
    return image.save(&file, "PNG");
}

}  // namespace

// The suffix picks the format: svg in any letter case writes SVG, everything else PNG. Each
// failure shows its own message before false is returned.
bool Cgraph::export_image(const QString& path) {
    const QRectF bounds = drawing_bounds();
    if (bounds.isEmpty()) {
        prompter().show(kNothingToExport);
        return false;
    }
    const QRectF area = bounds.adjusted(-kExportMargin, -kExportMargin, kExportMargin, kExportMargin);
    const bool svg = QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    // Checked before the save because the commit puts a new file in place of whatever stands at
    // the path.
    if (auto what = not_a_regular_file(path.toStdString())) {
        prompter().show("Cannot write the image " + QFileInfo(path).fileName().toStdString() + ": it is " + *what +
                            ", not a regular file.",
                        Icon::Warning);
        return false;
    }
    // The old file stays until the new one is complete.
    QSaveFile file(path);
    // The order counts: commit() runs only after a complete write. On an earlier failure the
    // QSaveFile is destroyed uncommitted, which drops its temporary file and leaves the old one.
    if (!file.open(QIODevice::WriteOnly) || !(svg ? write_svg(*this, file, area) : write_png(*this, file, area)) ||
        !file.commit()) {
        prompter().show("Cannot write the image " + QFileInfo(path).fileName().toStdString() + ": " +
                            file.errorString().toStdString(),
                        Icon::Warning);
        return false;
    }
    return true;
}

void Cgraph::export_drawing() {
    const QString suggested = QFileInfo(title()).completeBaseName() + QStringLiteral(".svg");
    QString path = app_.file_dialogs().save(tr("Export Drawing"), suggested,
                                            tr("SVG Image (*.svg);;PNG Image (*.png)"));
    if (path.isEmpty()) return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is added, not exchanged: "graph.v2" becomes "graph.v2.svg".
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("png")) path += QStringLiteral(".svg");
    export_image(path);
}

}  // namespace vrx
