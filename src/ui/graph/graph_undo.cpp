/*
 * Undo and redo each restore a whole snapshot, except the redo that QUndoStack::push() makes.
 */
#include "ui/graph/graph_undo.h"

#include "ui/graph/cgraph.h"

namespace vrx {

void CGraphEdit::undo() { window_.restore(before_); }

void CGraphEdit::redo() {
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    window_.restore(after_);
}

}  // namespace vrx
