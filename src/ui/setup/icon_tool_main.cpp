// Writes the program icon as a PNG file, for the desktop entry and the distribution folder.
// Usage: vrx-icon FILE.png [SIZE]

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

#include "ui/shell/program_icon.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vrx-icon FILE.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 64;
    const QPixmap pixmap = vrx::program_icon().pixmap(size, size);
    if (pixmap.isNull() || !pixmap.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "vrx-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
