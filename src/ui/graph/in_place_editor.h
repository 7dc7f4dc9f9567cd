#pragma once
// The in-place editor of a graph window: a small edit box over the drawing in which the user
// types a state name, a label or a comment. Its area is kept in logical units, so it stays over
// its element while the drawing scrolls or zooms.
//
// One-line editors (states, labels, SM boxes) confirm with Enter and cancel with Esc or
// Ctrl+period; the comment editor is multi-line and Esc, Ctrl+period and F12 commit it. On every
// key the box takes the size of its text, its top-left corner staying put.

#include "ui/shell/storable_edit.h"
#include <QRectF>
#include <QSizeF>

namespace vrx {

class CInPlaceEdit : public CStorableEdit {
    Q_OBJECT
public:
    enum class Kind { OneLine, Comment };

    // `area` in paint coordinates (logical units, y down); `charSize` the width and height of
    // one character of the drawing's font in logical units.
    CInPlaceEdit(Kind kind, const QRectF& area, QSizeF charSize, QWidget* parent);

    Kind kind() const { return kind_; }
    bool is_comment() const { return kind_ == Kind::Comment; }
    const QRectF& area() const { return area_; }
    QString text() const { return toPlainText(); }
    // Sets the text with the caret at its end (no undo step).
    void set_text(const QString& text);

signals:
    // Enter in a one-line editor.
    void commit_requested();
    // Esc or Ctrl+period (one-line editors cancel; the comment editor commits), F12.
    void escape_requested();
    // The area changed with the text.
    void area_changed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fit_text();
    static bool is_escape(const QKeyEvent& event);

    Kind kind_;
    QRectF area_;
    QSizeF charSize_;
};

}  // namespace vrx
