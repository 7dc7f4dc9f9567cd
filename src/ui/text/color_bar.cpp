/*
 * Paints the bar from its stored colour and flags; the setters only record a change and ask for a
 * repaint, which picks plain or hatched.
 */
#include "ui/text/color_bar.h"

#include <QPainter>

namespace vrx {

CColorBar::CColorBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void CColorBar::set_colour(const QColor& colour, bool outputWindow) {
    colour_ = colour;
    outputWindow_ = outputWindow;
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    update();
}

void CColorBar::set_running(bool running) {
    running_ = running;
    update();
}

void CColorBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (is_hatched()) {
        // The pattern brush leaves the gaps between its lines unpainted, so white goes down first.
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(rect(), QBrush(colour_, Qt::DiagCrossPattern));
    } else {
        painter.fillRect(rect(), colour_);
    }
}

}  // namespace vrx
