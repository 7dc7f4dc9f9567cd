/*
 * Edits the state assignment of a graph window and the list of state codes belonging to it.
 * run_graph_state_assignment copies the assignment fields out of the window's parameters, lets a
 * dialog and the sequential routine change them, then writes them back as one undo step. During
 * that routine QtGraphDialogHost can open the code editor, whose text and selection are converted
 * between "\r\n" and "\n" line ends on the way in and out.
 */
#include "ui/graph/graph_assignment.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

#include "sequential/state_assignment.h"
#include "ui/graph/cgraph.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/display_font.h"
#include "ui/shell/text_convert.h"
#include "ui/state/state_dialogs.h"

namespace vrx {

namespace {

// Positions in the dialog's text, whose lines end in "\n", and in the values' text, whose lines
// end in "\r\n".
int view_position(const std::string& bytes, std::size_t position) {
    // Subtracts the carriage returns before the position. In "a\r\nb" the b is at byte 3 with one
    // '\r' before it, so it is at 2 in the view.
    const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(position, bytes.size()));
    return static_cast<int>(position - static_cast<std::size_t>(std::count(bytes.begin(), end, '\r')));
}

std::size_t byte_position(const QString& text, int position) {
    // The reverse of view_position: each line end before the position costs one more byte. In
    // "a\nb" position 2 becomes 3.
    return static_cast<std::size_t>(position + text.left(position).count(QLatin1Char('\n')));
}

}  // namespace

CCodeEditorDialog::CCodeEditorDialog(const CodeEditorValues& values, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("State Assignment"));
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("ctl2601"));
    edit_->setFont(fixed_pitch_font());
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setPlainText(view_text(values.text));
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(view_position(values.text, values.selection.start));
    // The first setPosition places the anchor and this one moves just the cursor, which leaves the
    // range between them selected.
    cursor.setPosition(view_position(values.text, values.selection.end), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    // Lets eventFilter see Tab before the edit box can insert it as a character.
    edit_->installEventFilter(this);
    QDialogButtonBox* buttons = ok_cancel_buttons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    edit_->setFocus();
}

CodeEditorValues CCodeEditorDialog::values() const {
    CodeEditorValues values;
    const QString text = edit_->toPlainText();
    values.text = document_bytes(text);
    const QTextCursor cursor = edit_->textCursor();
    values.selection = {byte_position(text, cursor.selectionStart()), byte_position(text, cursor.selectionEnd())};
    return values;
}

bool CCodeEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        select_next_code();
        // Swallows the key, so no extra tab gets into the line, where tabs delimit the code.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CCodeEditorDialog::select_next_code() {
    // The code of a line lies between its first and second tab.
    QTextBlock block = edit_->textCursor().block().next();
    // After the last line the selection wraps round to the first.
    if (!block.isValid()) block = edit_->document()->firstBlock();
    const QString line = block.text();
    // For "\t01\tS0" the first tab is at 0, so start is 1, the next tab gives end 3, and "01" is
    // selected. A line without tabs gives start 0 and is selected whole.
    const qsizetype start = line.indexOf(QLatin1Char('\t')) + 1;
    qsizetype end = line.indexOf(QLatin1Char('\t'), start);
    if (end < 0) end = line.size();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(start));
    cursor.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

bool QtGraphDialogHost::run_code_editor(CodeEditorValues& values) {
    CCodeEditorDialog dialog(values, parent_widget());
    // On Cancel the caller's values stay untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.values();
    return true;
}

bool run_graph_state_assignment(Cgraph& window, const NameList& stateNames) {
    GraphParams& params = window.params();
    GraphAssignment fields{params.stateVarCount, params.stateCodes, params.assignmentOption, params.stateVarNamesMode,
                           params.defaultAssignment};
    CAssignmentDialog dialog(AssignmentDialog::ForGraph(static_cast<int>(stateNames.size()), fields), window.prompter(),
                             &window);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Taken after the dialog is accepted but before ApplyAssignmentDialog, which receives
    // params.names directly. A later snapshot would already hold changed names, and undo could not
    // bring the old ones back.
    std::any before = window.snapshot();
    QtGraphDialogHost host(window.prompter(), &window);
    ApplyAssignmentDialog(fields, params.names, stateNames, dialog.values(), host, window.prompter());
    // The routine worked on fields, so its results reach the window's parameters here, before
    // push_edit closes the undo step.
    params.stateVarCount = fields.stateVarCount;
    params.stateCodes = fields.stateCodes;
    params.assignmentOption = fields.assignmentOption;
    params.stateVarNamesMode = fields.stateVarNamesMode;
    params.defaultAssignment = fields.defaultAssignment;
    window.push_edit(QObject::tr("State Assignment"), std::move(before));
    return true;
}

}  // namespace vrx
