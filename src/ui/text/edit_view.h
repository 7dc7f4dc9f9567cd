#pragma once
// The edit view of the text windows: a plain multi-line edit in the fixed display font whose
// text is the document's body. Ctrl+letter keys that are not editing keys reach the menus'
// accelerators instead of the edit's own bindings.

#include "ui/shell/storable_edit.h"

#include "input/check_result.h"

namespace vrx {

class CEditView : public CStorableEdit {
    Q_OBJECT
public:
    explicit CEditView(const QFont& font, QWidget* parent = nullptr);

    // The view's text; set_text also clears the edit-modified state and the undo history.
    QString text() const { return toPlainText(); }
    void set_text(const QString& text);
    bool has_text() const { return !document()->isEmpty(); }

    bool edit_modified() const { return document()->isModified(); }
    void set_edit_modified(bool modified) { document()->setModified(modified); }

    // Puts the caret at a line and character of the text (clamped to the text) and shows it.
    void place_caret(const Caret& caret);

    // The help context of the view for F1, or 0 when it has none.
    virtual int help_context() const { return 0; }

protected:
    bool event(QEvent* event) override;
};

}  // namespace vrx
