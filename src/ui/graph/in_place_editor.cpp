#include "ui/graph/in_place_editor.h"

#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

namespace vrx {

CInPlaceEdit::CInPlaceEdit(Kind kind, const QRectF& area, QSizeF charSize, QWidget* parent)
    : QPlainTextEdit(parent), kind_(kind), area_(area), charSize_(charSize) {
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    connect(this, &QPlainTextEdit::textChanged, this, &CInPlaceEdit::take_out_unstorable);
    connect(this, &QPlainTextEdit::textChanged, this, &CInPlaceEdit::fit_text);
}

void CInPlaceEdit::take_out_unstorable() {
    const QString text = toPlainText();
    const auto unstorable = [](QChar c) { return c.unicode() > 0xFF; };
    // Even an empty edit block tells of a change: only a text to mend is touched.
    if (std::none_of(text.begin(), text.end(), unstorable)) return;
    QString removed;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // From the end, so the positions still to visit stay where they are.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (!unstorable(text[i])) continue;
        removed.prepend(text[i]);
        cursor.setPosition(static_cast<int>(i));
        cursor.setPosition(static_cast<int>(i + 1), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    emit unstorable_typed(removed);
}

void CInPlaceEdit::set_text(const QString& text) {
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
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
    if (is_escape(*event)) {
        if (event->key() != Qt::Key_F12 || is_comment()) emit escape_requested();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !is_comment()) {
        emit commit_requested();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CInPlaceEdit::fit_text() {
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    const double columns = static_cast<double>(std::max<qsizetype>(longest, 1));
    const double rows = kind_ == Kind::Comment ? static_cast<double>(lines.size()) : 1.0;
    area_.setSize(QSizeF(columns * charSize_.width(), rows * charSize_.height()));
    emit area_changed();
}

}  // namespace vrx
