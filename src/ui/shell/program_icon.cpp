#include "ui/shell/program_icon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vrx {

namespace {

// The letter as an outline, so an SVG drawn from it looks the same without the font.
void paint_letter(QPainter& painter, const QRectF& box) {
    QFont font;
    font.setBold(true);
    font.setPixelSize(qMax(1, qRound(box.height() * 5 / 7)));
    QPainterPath letter;
    letter.addText(0, 0, font, QStringLiteral("V"));
    const QRectF bounds = letter.boundingRect();
    letter.translate(box.center() - bounds.center());
    painter.fillPath(letter, Qt::black);
}

// The cyan square on its magenta shadow with the letter, inside `box`.
void paint_mark(QPainter& painter, const QRectF& box) {
    const qreal shadow = box.width() / 8;
    const QRectF face(box.topLeft(), box.size() - QSizeF(shadow, shadow));
    painter.fillRect(face.translated(shadow, shadow), QColor(255, 0, 255));
    painter.fillRect(face, QColor(0, 255, 255));
    paint_letter(painter, face);
}

QPixmap draw_icon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint_program_icon(painter, size);
    return pixmap;
}

}  // namespace

void paint_program_icon(QPainter& painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing);
    paint_mark(painter, QRectF(0, 0, size, size));
}

void paint_document_icon(QPainter& painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A page with a folded corner, the program's mark on its lower part.
    const qreal s = size;
    const qreal fold = s * 0.25;
    QPainterPath page;
    page.moveTo(s * 0.14, s * 0.03);
    page.lineTo(s * 0.86 - fold, s * 0.03);
    page.lineTo(s * 0.86, s * 0.03 + fold);
    page.lineTo(s * 0.86, s * 0.97);
    page.lineTo(s * 0.14, s * 0.97);
    page.closeSubpath();
    painter.setPen(QPen(QColor(96, 96, 96), qMax(1.0, s / 48)));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    QPainterPath corner;
    corner.moveTo(s * 0.86 - fold, s * 0.03);
    corner.lineTo(s * 0.86 - fold, s * 0.03 + fold);
    corner.lineTo(s * 0.86, s * 0.03 + fold);
    painter.setBrush(QColor(224, 224, 224));
    painter.drawPath(corner);
    painter.setPen(Qt::NoPen);
    paint_mark(painter, QRectF(s * 0.22, s * 0.40, s * 0.50, s * 0.50));
}

QIcon program_icon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(draw_icon(size));
    return icon;
}

}  // namespace vrx
