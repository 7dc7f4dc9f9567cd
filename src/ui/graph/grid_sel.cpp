/*
 * Paints the palette rows and turns left clicks into row choices. A click passes the accept_row
 * handler first, then the range check, and only then moves the selection and emits row_chosen.
 * Calling set_selected_row directly repaints without a signal.
 */
#include "ui/graph/grid_sel.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/shell/display_font.h"

namespace vrx {

namespace {
const QColor kSelectedRow(0, 192, 0);
}

CGridSel::CGridSel(QWidget* parent) : QWidget(parent), colour_(Qt::white) {
    setFixedWidth(kWidth);
    setFont(fixed_pitch_font());
    // Holds because paintEvent fills the whole widget before it draws the rows.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGridSel::set_colour(const QColor& colour) {
    colour_ = colour;
    update();
}

void CGridSel::set_rows(const QStringList& rows) {
    rows_ = rows;
    // The size hint grows with the row count, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void CGridSel::set_selected_row(int row) {
    selected_ = row;
    update();
}

void CGridSel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    painter.setPen(Qt::black);
    for (int i = 0; i < rows_.size(); ++i) {
        const QRect row(0, kRowHeight * i, kWidth, kRowHeight);
        if (i == selected_) painter.fillRect(row, kSelectedRow);
        painter.drawText(row, Qt::AlignCenter | Qt::TextSingleLine, rows_[i]);
        painter.drawLine(row.bottomLeft(), row.bottomRight());
    }
}

void CGridSel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Row r (1-based) is the smallest r with y < 24 r; clicks below the last row do nothing.
    const int row = static_cast<int>(event->position().y()) / kRowHeight;
    // With three rows a click at y = 80 asks about row 3, which the next line then drops.
    if (accept_row && !accept_row(row)) return;
    if (row < 0 || row >= rows_.size()) return;
    set_selected_row(row);
    emit row_chosen(row);
}

}  // namespace vrx
