/*
 * Carries a document window through editing, saving and closing. An edit marks the view as
 * modified; is_modified passes that mark to the document, and save_to hands the document's flag
 * back to the view after storing. Closing runs from closeEvent through may_close, is_modified and
 * ask_to_save, which may lead into save, save_as and save_to. A false from a save step travels
 * back up that chain and keeps the window open. While the main frame is exiting, its exit rule can
 * answer the question for the windows that follow.
 */
#include "ui/shell/doc_window.h"

#include <QCloseEvent>
#include <QFileInfo>

#include "base/prompter.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/edit_view.h"

namespace vrx {

CDocWindow::CDocWindow(CVrxApp& app, CVrxDoc document, const QString& untitledTitle)
    : app_(app), document_(std::move(document)), untitledTitle_(untitledTitle) {
    // An accepted close deletes the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(program_icon());
    refresh_title();
}

CDocWindow::~CDocWindow() = default;

QString CDocWindow::title() const {
    return document_.title().empty() ? untitledTitle_ : QString::fromStdString(document_.title());
}

void CDocWindow::set_untitled_title(const QString& title) {
    untitledTitle_ = title;
    refresh_title();
}

QString CDocWindow::path() const { return QString::fromStdString(document_.path()); }

// Qt shows its modified mark at "[*]" while windowModified is set and removes the placeholder
// otherwise; without it setWindowModified could not show in the title.
void CDocWindow::refresh_title() { setWindowTitle(title() + QStringLiteral("[*]")); }

void CDocWindow::say_refused_characters(CStorableEdit& edit) {
    connect(&edit, &CStorableEdit::unstorable_typed, this, [this](const QString& characters) {
        app_.prompter().show(unstorable_message(characters), Icon::Warning);
    });
}

void CDocWindow::watch_view(CEditView* view) {
    say_refused_characters(*view);
    connect(view->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    auto refresh = [this] {
        if (CMainFrame* frame = app_.mainFrame()) frame->update_command_ui();
    };
    connect(view, &QPlainTextEdit::selectionChanged, this, refresh);
    connect(view, &QPlainTextEdit::undoAvailable, this, refresh);
    connect(view->document(), &QTextDocument::contentsChanged, this, [this, view, refresh] {
        // Only the change between empty and not empty alters which commands are enabled.
        if (view->has_text() != hadText_) {
            hadText_ = view->has_text();
            refresh();
        }
    });
    // Taken at the start so that the first edit is compared with the real state: a view opened
    // with text does not refresh the commands at its first keystroke, an empty one does.
    hadText_ = view->has_text();
}

// nullopt means that this class does not handle the id, which differs from false, a known command
// that is disabled now. Copy and Select All stay available in a read-only view; the commands that
// change text do not.
std::optional<bool> CDocWindow::command_enabled(int id) const {
    CEditView* view = edit_view();
    switch (id) {
    case cmd::FileClose:
    case cmd::FileSave:
    case cmd::FileSaveAs: return true;
    case cmd::EditCut: return view && !view->isReadOnly() && view->textCursor().hasSelection();
    case cmd::EditCopy: return view && view->textCursor().hasSelection();
    case cmd::EditPaste: return view && !view->isReadOnly() && view->canPaste();
    case cmd::EditUndo: return view && !view->isReadOnly() && view->document()->isUndoAvailable();
    case cmd::EditSelectAll: return view != nullptr;
    default: return std::nullopt;
    }
}

// The edit commands need a non-null edit_view(), a condition that command_enabled includes in its
// answer for each of them.
void CDocWindow::on_command(int id) {
    CEditView* view = edit_view();
    switch (id) {
    case cmd::FileClose: close(); break;
    case cmd::FileSave: save(); break;
    case cmd::FileSaveAs: save_as(); break;
    case cmd::EditCut: view->cut(); break;
    case cmd::EditCopy: view->copy(); break;
    case cmd::EditPaste: view->paste(); break;
    case cmd::EditUndo: view->undo(); break;
    case cmd::EditSelectAll: view->selectAll(); break;
    default: break;
    }
}

QString CDocWindow::file_filter() const { return QString::fromLatin1(kind_filter(document_.kind()).data()); }

bool CDocWindow::save() {
    if (document_.path().empty()) return save_as();
    return save_to(path());
}

bool CDocWindow::save_as() {
    QString suggested = path();
    if (suggested.isEmpty()) {
        suggested = title();
        // A title without a dot gets the kind's extension, while a title that holds a dot anywhere
        // is suggested unchanged.
        if (!suggested.contains(QLatin1Char('.')))
            suggested += QString::fromLatin1(kind_extension(document_.kind()).data());
    }
    const QString chosen = app_.file_dialogs().save(tr("Save As"), suggested, file_filter());
    if (chosen.isEmpty()) return false;
    if (!save_to(chosen)) return false;
    // Reached only after a successful save, so a cancelled or failed one adds no recent file.
    if (CMainFrame* frame = app_.mainFrame()) frame->add_recent_file(QFileInfo(chosen).absoluteFilePath());
    return true;
}

bool CDocWindow::save_to(const QString& target) {
    // The view's text must reach the document first, since OnSaveDocument is called on the
    // document and not on the view.
    if (!store_view()) return false;
    const bool saved = document_.OnSaveDocument(target.toStdString(), app_.prompter());
    if (saved) after_save();
    // Runs after a failed save too, so the view follows whatever flag the document ends up with.
    // It comes after after_save, which may still change the document.
    if (CEditView* view = edit_view()) view->set_edit_modified(document_.IsModified());
    refresh_title();
    return saved;
}

// Skips documents that answer null for text(), and windows without a view. This base version
// cannot fail; an override returns false to stop save_to before anything is written.
bool CDocWindow::store_view() {
    if (CEditView* view = edit_view())
        if (std::string* text = document_.text()) *text = document_bytes(view->text());
    return true;
}

// Only raises the document's flag: a change recorded in the document alone still counts when the
// view is unmodified.
bool CDocWindow::is_modified() {
    if (CEditView* view = edit_view(); view && view->edit_modified()) document_.SetModifiedFlag(true);
    return document_.IsModified();
}

bool CDocWindow::ask_to_save() {
    // Yes saves (a failed or cancelled save keeps the window), No discards, Cancel keeps it.
    const std::string text = "Save changes to " + title().toStdString() + "?";
    if (CMainFrame* frame = app_.mainFrame(); frame && frame->exiting()) return ask_to_save_on_exit(*frame, text);
    switch (app_.prompter().ask(Prompt{text, Buttons::YesNoCancel, Icon::Warning, {}, Answer::No})) {
    case Answer::Yes: return save();
    case Answer::No: return true;
    default: return false;
    }
}

// Choosing an "all" answer stores the rule in the frame, so the next modified window that comes
// here is saved or discarded without a question. Under SaveAll a failed save still returns false
// and keeps its window open.
bool CDocWindow::ask_to_save_on_exit(CMainFrame& frame, const std::string& text) {
    using Rule = CMainFrame::ExitRule;
    switch (frame.exit_rule()) {
    case Rule::SaveAll: return save();
    case Rule::DiscardAll: return true;
    case Rule::Ask: break;
    }
    // Besides Yes, No and Cancel the question offers to save or discard every modified document
    // still to come, so a session with many windows does not ask again and again.
    switch (app_.prompter().ask(Prompt{text, Buttons::YesNoAllCancel, Icon::Warning, {}, Answer::No})) {
    case Answer::Yes: return save();
    case Answer::No: return true;
    case Answer::YesToAll: frame.set_exit_rule(Rule::SaveAll); return save();
    case Answer::NoToAll: frame.set_exit_rule(Rule::DiscardAll); return true;
    default: return false;
    }
}

void CDocWindow::closeEvent(QCloseEvent* event) {
    // The order matters: a window that refuses to close is not asked about saving, and the
    // question appears only for a modified document. Ignoring the event leaves the window open.
    if (!may_close() || (is_modified() && !ask_to_save())) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace vrx
