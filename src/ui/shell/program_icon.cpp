#include "ui/shell/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace vrx {

namespace {

QPixmap draw_icon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const int shadow = size / 8;
    painter.fillRect(shadow, shadow, size - shadow, size - shadow, QColor(255, 0, 255));
    painter.fillRect(0, 0, size - shadow, size - shadow, QColor(0, 255, 255));
    QFont font;
    font.setBold(true);
    font.setPixelSize(size * 5 / 8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, size - shadow, size - shadow), Qt::AlignCenter, QStringLiteral("V"));
    return pixmap;
}

}  // namespace

QIcon program_icon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addPixmap(draw_icon(size));
    return icon;
}

}  // namespace vrx
