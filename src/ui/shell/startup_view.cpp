/*
 * Places and paints the start-up box as a child of the client area. place() sets the geometry at
 * construction and again whenever the client area resizes; paintEvent() finds both boxes from the
 * widget's own rectangle, so the two must use the same shadow offset.
 */
#include "ui/shell/startup_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "base/messages.h"

namespace vrx {

namespace {

constexpr int kBoxWidthInChars = 30;
constexpr int kBorder = 10;  // added on every side of the text box
constexpr int kShadow = 20;  // the cyan box sits this far left of and above the magenta one
const QColor kMagenta(255, 0, 255);
const QColor kCyan(0, 255, 255);

}  // namespace

CStartUp::CStartUp(QWidget* clientArea, const QFont& font)
    : QWidget(clientArea),
      text_(QStringLiteral("\nVorlix, 2nd Ed.\n") + QString::fromLatin1(message_text(msg::Version))),
      font_(font) {
    // Qt skips erasing the background, so paintEvent() has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    clientArea->installEventFilter(this);
    place();
}

void CStartUp::place() {
    const QFontMetrics metrics(font_);
    // A one-line version text makes two '\n', so 3 lines and a box 8 line heights tall before the
    // border.
    const int lines = static_cast<int>(text_.count(QLatin1Char('\n'))) + 1;
    QRect box(0, 0, kBoxWidthInChars * metrics.averageCharWidth(), (lines + 5) * metrics.height());
    box.moveCenter(parentWidget()->rect().center());
    box.adjust(-kBorder, -kBorder, kBorder, kBorder);
    // The widget spans both boxes: one of 260 by 148 gives a widget of 280 by 168.
    setGeometry(box.united(box.translated(-kShadow, -kShadow)));
    raise();
}

bool CStartUp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return false;
}

void CStartUp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kMagenta);
    const QRect front = rect().translated(-kShadow, -kShadow) & rect();
    painter.fillRect(front, kCyan);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.drawText(front.adjusted(0, kBorder, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text_);
}

}  // namespace vrx
