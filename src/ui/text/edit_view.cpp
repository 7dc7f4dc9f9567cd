/*
 * Gives the text windows an edit whose caret can be set from outside and whose Control keys can
 * yield to the menus. Text put in by set_text() counts as unmodified, and place_caret() accepts a
 * position that may lie past the text. event() acts on the ShortcutOverride stage alone; other
 * events go straight to the base class.
 */
#include "ui/text/edit_view.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <algorithm>

namespace vrx {

namespace {

// Keys the edit keeps for itself when Control is down: clipboard, undo, selection and caret moves.
bool is_editing_key(int key) {
    switch (key) {
    case Qt::Key_X: case Qt::Key_C: case Qt::Key_V: case Qt::Key_Z: case Qt::Key_A:
    case Qt::Key_Insert: case Qt::Key_Delete: case Qt::Key_Backspace:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

}  // namespace

CEditView::CEditView(const QFont& font, QWidget* parent) : CStorableEdit(parent) {
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
}

void CEditView::set_text(const QString& text) {
    setPlainText(text);
    document()->setModified(false);
}

void CEditView::place_caret(const Caret& caret) {
    const int lastLine = std::max(0, document()->blockCount() - 1);
    const QTextBlock block = document()->findBlockByNumber(std::clamp(caret.line, 0, lastLine));
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::clamp(caret.column, 0, std::max(0, block.length() - 1)));
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool CEditView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers().testFlag(Qt::ControlModifier);
        // An ignored ShortcutOverride lets Qt try the key as a shortcut; accepted, it would come
        // to the edit as an ordinary key press.
        if ((control && !is_editing_key(key->key())) || key->key() == Qt::Key_F12 || key->key() == Qt::Key_Escape) {
            event->ignore();  // leave it to the accelerators
            return false;
        }
    }
    return CStorableEdit::event(event);
}

}  // namespace vrx
