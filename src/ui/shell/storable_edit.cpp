/*
 * Keeps characters above U+00FF out of the edit on each input path. Keys are checked before the
 * base class sees them, while composed and pasted text is split by storable_part(), the kept part
 * inserted and the rest reported through unstorable_typed().
 */
#include "ui/shell/storable_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

namespace vrx {

namespace {

// Both halves of a surrogate pair lie above 0xFF, so a pair is refused whole.
bool unstorable(QChar c) { return c.unicode() > 0xFF; }

}  // namespace

bool has_unstorable(const QString& text) { return std::any_of(text.begin(), text.end(), unstorable); }

QString storable_part(const QString& text, QString& refused) {
    QString kept;
    for (QChar c : text) (unstorable(c) ? refused : kept).append(c);
    return kept;
}

void CStorableEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && has_unstorable(event->text())) {
        event->accept();
        emit unstorable_typed(event->text());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CStorableEdit::inputMethodEvent(QInputMethodEvent* event) {
    QString refused;
    const QString kept = storable_part(event->commitString(), refused);
    // The replacement range is passed on because setCommitString() would otherwise reset it to 0.
    if (!refused.isEmpty()) event->setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
    if (!refused.isEmpty()) emit unstorable_typed(refused);
}

void CStorableEdit::insertFromMimeData(const QMimeData* source) {
    QString refused;
    const QString kept = source && source->hasText() ? storable_part(source->text(), refused) : QString();
    // Content without text also comes here, leaving the base class to deal with it.
    if (refused.isEmpty()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Inserted as plain text in one step, so a single undo takes the paste back.
    insertPlainText(kept);
    emit unstorable_typed(refused);
}

}  // namespace vrx
