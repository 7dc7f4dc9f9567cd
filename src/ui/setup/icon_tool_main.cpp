// Writes the icons of the desktop entry and the document type, as PNG files of a size or as SVG.
// Usage: vrx-icon program|document FILE.png SIZE
//        vrx-icon program|document FILE.svg

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <cstring>

#include "ui/shell/program_icon.h"

namespace {

constexpr int kSvgSize = 256;

bool write_icon(void (*paint)(QPainter&, int), const QString& file, int size) {
    if (file.endsWith(QStringLiteral(".svg"))) {
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setSize(QSize(kSvgSize, kSvgSize));
        svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
        svg.setTitle(QStringLiteral("Vorlix"));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        paint(painter, kSvgSize);
        return painter.end();
    }
    if (size < 1 || size > 1024) return false;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(painter, size);
    }
    return image.save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool svg = argc == 3 && std::strstr(argv[2], ".svg") != nullptr;
    if ((argc != 4 && !svg) || (std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "document") != 0)) {
        std::fprintf(stderr, "usage: vrx-icon program|document FILE.png SIZE | FILE.svg\n");
        return 2;
    }
    auto paint = std::strcmp(argv[1], "program") == 0 ? vrx::paint_program_icon : vrx::paint_document_icon;
    const int size = svg ? kSvgSize : QString::fromLocal8Bit(argv[3]).toInt();
    if (!write_icon(paint, QString::fromLocal8Bit(argv[2]), size)) {
        std::fprintf(stderr, "vrx-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
