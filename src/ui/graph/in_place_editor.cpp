/*
 * Runs the small edit box: keys become commit or escape requests, and each text change resizes the
 * area. The box neither closes itself nor stores its text; it only emits signals for its owner to
 * act on.
 */
#include "ui/graph/in_place_editor.h"

#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

namespace vrx {

CInPlaceEdit::CInPlaceEdit(Kind kind, const QRectF& area, QSizeF charSize, QWidget* parent)
    : CStorableEdit(parent), kind_(kind), area_(area), charSize_(charSize) {
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    connect(this, &QPlainTextEdit::textChanged, this, &CInPlaceEdit::fit_text);
}

void CInPlaceEdit::set_text(const QString& text) {
    // With signals blocked textChanged does not reach fit_text, so the area keeps its size until
    // the next change of text.
    const QSignalBlocker block(this);
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

bool CInPlaceEdit::is_escape(const QKeyEvent& event) {
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_F12 ||
           (event.key() == Qt::Key_Period && (event.modifiers() & Qt::ControlModifier));
}

bool CInPlaceEdit::event(QEvent* event) {
    // The editor takes Esc, Ctrl+period, F12 and Enter itself, before the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        if (is_escape(key) || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            // Accepting the override makes Qt deliver the key to keyPressEvent instead of
            // triggering a shortcut.
            event->accept();
            return true;
        }
    }
    return CStorableEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
    if (is_escape(*event)) {
        // F12 in a one-line editor is swallowed without a signal.
        if (event->key() != Qt::Key_F12 || is_comment()) emit escape_requested();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !is_comment()) {
        emit commit_requested();
        return;
    }
    CStorableEdit::keyPressEvent(event);
}

void CInPlaceEdit::fit_text() {
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    // At least one column, so an empty text still leaves a visible box. A comment with lines of 2
    // and 4 characters, at 10 by 20 units each, becomes 40 by 40.
    const double columns = static_cast<double>(std::max<qsizetype>(longest, 1));
    const double rows = kind_ == Kind::Comment ? static_cast<double>(lines.size()) : 1.0;
    area_.setSize(QSizeF(columns * charSize_.width(), rows * charSize_.height()));
    emit area_changed();
}

}  // namespace vrx
