#include "ui/print/pdf_writer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>


namespace vrx {

namespace {

// The application object Qt's painting needs; made once, on the offscreen platform.
void ensure_application() {
    if (QGuiApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // vrx-cli writes nothing to stderr but its messages: Qt's own notes are dropped.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 1;
    static char name[] = "vrx-cli";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt tears its platform down badly when a static application
    // object is destroyed after the rest of the program.
    new QGuiApplication(argc, argv);
}

}  // namespace

bool write_pdf(Orientation orientation, Paper paper, const std::function<std::vector<PagePainter>(const PrintGeometry&)>& pages,
               std::string& pdf, std::string& error) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Vorlix"));
        writer.setPageSize(page_size_of(paper));
        writer.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const PrintGeometry geometry = print_geometry(writer, orientation);
        if (!print_pages(writer, geometry, numbered_pages(pages(geometry)))) {
            error = "the pages could not be drawn";
            return false;
        }
    }
    pdf = buffer.data().toStdString();
    return true;
}

bool write_text_pdf(Orientation orientation, Paper paper, const std::function<std::vector<Page>(TextGrid)>& layout,
                    std::string& pdf, std::string& error) {
    ensure_application();
    return write_pdf(
        orientation, paper, [&layout](const PrintGeometry& geometry) { return text_page_painters(layout(geometry.grid())); },
        pdf, error);
}

}  // namespace vrx
