#pragma once
// State Assignment in a graph window (state graphs and SM charts): dialog 123 on the graph's
// assignment fields, and the code editor (dialog 131, "State Assignment") that lists one code
// per state for the user to change.

#include <QDialog>

#include "input/names.h"
#include "sequential/dialog_host.h"
#include "ui/state/state_dialogs.h"

class QPlainTextEdit;

namespace vrx {

class Cgraph;
class Prompter;

// Dialog 131: one multi-line edit box (2601) with a line per state: tab, code, tab, name. Tab
// selects the code of the next line.
class CCodeEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CCodeEditorDialog(const CodeEditorValues& values, QWidget* parent = nullptr);
    CodeEditorValues values() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select_next_code();

    QPlainTextEdit* edit_ = nullptr;
};

// The nested dialogs of the sequential routines for a graph window: those of the state tables,
// and the code editor.
class QtGraphDialogHost final : public QtStateDialogHost {
public:
    using QtStateDialogHost::QtStateDialogHost;
    bool run_code_editor(CodeEditorValues& values) override;
};

// Dialog 123 for the graph's states (names in list order) and, on OK, its application to the
// window's assignment fields as one undo step. False when nothing changed.
bool run_graph_state_assignment(Cgraph& window, const NameList& stateNames);

}  // namespace vrx
