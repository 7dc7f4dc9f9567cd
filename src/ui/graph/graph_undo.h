#pragma once
// One undo step of a graph window: the document's snapshots before and after an edit.
// Keeping whole snapshots (a drawing holds at most a few hundred small elements) makes every
// edit undoable the same way, whatever the view and whatever the edit touched.

#include <QUndoCommand>

#include <any>

namespace vrx {

class Cgraph;

class CGraphEdit : public QUndoCommand {
public:
    CGraphEdit(Cgraph& window, const QString& text, std::any before, std::any after)
        : QUndoCommand(text), window_(window), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override;
    // The edit is done already when the step is pushed: the first redo does nothing.
    void redo() override;

private:
    Cgraph& window_;
    std::any before_;
    std::any after_;
    bool pushed_ = false;
};

}  // namespace vrx
