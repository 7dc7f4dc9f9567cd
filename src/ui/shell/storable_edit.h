#pragma once
// Documents hold 8-bit text: an edit that took typed or pasted characters beyond U+00FF would
// store them as '?'. The plain edit of every document text keeps them out as they arrive (typed,
// pasted, dropped or composed) and tells which it refused, so the window can say so at once.

#include <QPlainTextEdit>
#include <QString>

namespace vrx {

// Whether a text holds a character a document cannot store.
bool has_unstorable(const QString& text);

// The text without those characters; `refused` receives them in their order.
QString storable_part(const QString& text, QString& refused);

class CStorableEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    // Characters a document cannot hold were kept out of the text.
    void unstorable_typed(const QString& characters);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace vrx
