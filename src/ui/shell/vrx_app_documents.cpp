// The document side of the application: New, Open, Open Text, the Input commands, opening
// files by kind, output windows and the untitled names.

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "app/vrx_doc.h"
#include "base/prompter.h"
#include "input/format_dialogs.h"
#include "sequential/table_setup.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_documents.h"
#include "ui/graph/conversion_commands.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/pal/jedec_command.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/new_dialog.h"
#include "ui/shell/platform_messages.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/state/state_dialogs.h"
#include "ui/state/state_view.h"
#include "ui/text/cin.h"
#include "ui/text/format_dialog.h"
#include "ui/text/grade_folder_command.h"
#include "ui/text/input_views.h"
#include "ui/text/interchange_commands.h"
#include "ui/text/out_window.h"

namespace vrx {

namespace {

// The document name of a kind as untitled windows show it ("Truth_Table1").
QString untitled_name(DocKind kind) {
    QString name = latin1_text(kind_name(kind));
    if (kind != DocKind::KMap) name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

std::optional<FormatDialogKind> format_dialog_of(DocKind kind) {
    switch (kind) {
    case DocKind::Terms: return FormatDialogKind::Terms;
    case DocKind::Equations: return FormatDialogKind::Equations;
    case DocKind::TruthTable:
    case DocKind::PlaTable: return FormatDialogKind::Table;
    default: return std::nullopt;
    }
}

FileDialogs platform_file_dialogs(QWidget* parent) {
    return {[parent](const QString& caption, const QString& filters) {
                return QFileDialog::getOpenFileName(parent, caption, QString(), filters);
            },
            [parent](const QString& caption, const QString& suggested, const QString& filters) {
                return QFileDialog::getSaveFileName(parent, caption, suggested, filters);
            }};
}

}  // namespace

void CVrxApp::install_document_commands() {
    // The kinds whose windows exist, in the order of the kinds table.
    inputKinds_ = {DocKind::Terms, DocKind::Equations, DocKind::TruthTable, DocKind::PlaTable, DocKind::StateTable};
    // The graph kinds whose views are built in (graph windows, src/ui/graph/).
    for (DocKind kind : graph_view_kinds()) inputKinds_.push_back(kind);
    openTextKinds_ = {DocKind::Terms, DocKind::Equations, DocKind::TruthTable, DocKind::PlaTable, DocKind::Jedec};
    if (!fileDialogs_.open) fileDialogs_ = platform_file_dialogs(mainFrame_.get());

    SetDocumentCommand(cmd::FileNew, [this] { OnFileNew(); });
    SetDocumentCommand(cmd::FileOpen, [this] { OnFileOpen(); });
    SetDocumentCommand(cmd::FileOpenText, [this] { OnFileOpenText(); });
    SetDocumentCommand(cmd::FileImport, [this] { import_document_file(*this); });
    SetDocumentCommand(cmd::FileImportGraph, [this] { import_kiss2_graph(*this); });
    // Grading opens no input window, so it is offered however many are open.
    mainFrame_->set_command_handler(cmd::FileGradeFolder, [this] { grade_folder(*this); });
    for (DocKind kind : inputKinds_)
        SetDocumentCommand(cmd::InputTerms + kind_code(kind) - 1, [this, kind] { OnInputCommand(kind); });
    // A file from the recent-file list opens whatever its kind; an input window refuses to be
    // created while the system is busy.
    mainFrame_->set_open_recent_handler([this](const QString& path) {
        if (!OpenDocumentFile(path)) mainFrame_->recent_files().remove(path);
    });
}

QString CVrxApp::next_untitled_title(DocKind kind) {
    return untitled_name(kind) + QString::number(++untitledCounts_[kind]);
}

std::vector<CDocWindow*> CVrxApp::document_windows() const {
    std::vector<CDocWindow*> windows;
    const QList<QMdiSubWindow*> order = mainFrame_->mdi_area()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (auto* window = dynamic_cast<CDocWindow*>(*it)) windows.push_back(window);
    return windows;
}

void CVrxApp::add_document_window(CDocWindow* window) {
    QMdiArea* area = mainFrame_->mdi_area();
    area->addSubWindow(window);
    // New windows take a good part of the client area, each a little below the one before.
    const int shift = 24 * (static_cast<int>(area->subWindowList().size()) - 1) % 240;
    window->setGeometry(shift, shift, area->width() * 3 / 5, area->height() * 3 / 5);
    window->show();
    // A drawing that does not fit (a Karnaugh map on a small or scaled screen) grows its window
    // as far as the area allows (twice: panes that share the growth may leave some missing).
    // A window that opens maximized (the active one was) already has the whole area.
    for (int pass = 0; pass < 2 && !window->isMaximized(); ++pass) {
        const QSize missing = window->missing_room();
        if (missing.isNull()) break;
        window->resize((window->size() + missing).boundedTo(area->size() - QSize(shift, shift)));
    }
    mainFrame_->activate_document_window(window);
    window->setFocus();
    CMainFrame* frame = mainFrame_.get();
    connect(window, &QObject::destroyed, frame, [frame] { QTimer::singleShot(0, frame, [frame] { frame->update_command_ui(); }); });
}

std::optional<int> CVrxApp::choose_kind(const QStringList& names) {
    if (names.isEmpty()) return std::nullopt;
    if (names.size() == 1) return 0;
    CNewDialog dialog(names, mainFrame_.get());
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() < 0) return std::nullopt;
    return dialog.chosen();
}

void CVrxApp::OnFileNew() {
    if (inputKinds_.empty()) {
        prompter_.show(kFailedToCreate);
        return;
    }
    QStringList names;
    for (DocKind kind : inputKinds_) names << latin1_text(kind_name(kind));
    if (std::optional<int> chosen = choose_kind(names)) OnInputCommand(inputKinds_[static_cast<std::size_t>(*chosen)]);
}

Cin* CVrxApp::OnInputCommand(DocKind kind) {
    if (kind == DocKind::StateTable) return OnInputStateTable();
    if (graph_view_factory(kind)) {
        new_graph_window(*this, kind);
        return nullptr;
    }
    const std::optional<FormatDialogKind> dialogKind = format_dialog_of(kind);
    if (!dialogKind) return nullptr;
    CFormatDialog dialog(new_format_dialog(*dialogKind, kind == DocKind::PlaTable), prompter_, mainFrame_.get());
    if (dialog.exec() != QDialog::Accepted) {
        openTextInProgress_ = false;
        return nullptr;
    }
    return NewInputWindow(kind, dialog.values());
}

Cin* CVrxApp::create_state_table_window(CState table, const QColor& colour, const QString& untitledTitle) {
    Cin* window = Cin::create_empty(*this, DocKind::StateTable, table.params.inputCount, table.params.outputCount,
                                    colour, untitledTitle);
    CStateView* view = window ? state_view_of(*window) : nullptr;
    if (!view) {
        delete window;
        return nullptr;
    }
    view->set_state(std::move(table));
    window->write_header();
    return window;
}

Cin* CVrxApp::OnInputStateTable() {
    CStateFormatDialog dialog(StateTableFormatDialog::ForNewDocument(), prompter_, mainFrame_.get());
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    const std::optional<QColor> colour = mainFrame_->free_group_colour();
    if (!colour) {
        prompter_.show(kFailedToCreate);
        return nullptr;
    }
    QtStateDialogHost host(prompter_, mainFrame_.get());
    CState table = NewStateTable(dialog.values(), host, prompter_);
    Cin* window = create_state_table_window(std::move(table), *colour, next_untitled_title(DocKind::StateTable));
    if (!window) {
        prompter_.show(kFailedToCreate);
        return nullptr;
    }
    add_document_window(window);
    return window;
}

Cin* CVrxApp::NewInputWindow(DocKind kind, const FormatDialogValues& values) {
    const std::optional<QColor> colour = mainFrame_->free_group_colour();
    if (!colour) {
        prompter_.show(kFailedToCreate);
        return nullptr;
    }
    Cin* window = Cin::create_new(*this, kind, values, *colour, next_untitled_title(kind));
    if (!window) {
        prompter_.show(kFailedToCreate);
        return nullptr;
    }
    add_document_window(window);
    return window;
}

void CVrxApp::OnFileOpen() {
    const QString filters = QStringLiteral("%1;;%2;;%3;;All Files (*.*)")
                                .arg(latin1_text(kind_filter(DocKind::Input)), latin1_text(kind_filter(DocKind::Output)),
                                     latin1_text(kind_filter(DocKind::Text)));
    const QString path = fileDialogs_.open(tr("Open"), filters);
    if (!path.isEmpty()) OpenDocumentFile(path);
}

CDocWindow* CVrxApp::OpenDocumentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A document that is open already is activated, not opened twice.
    for (CDocWindow* window : document_windows()) {
        if (!window->path().isEmpty() && QFileInfo(window->path()) == QFileInfo(absolute)) {
            mainFrame_->activate_document_window(window);
            return window;
        }
    }
    OpenContext context;
    context.jedec_result_open = jedec_->current() != nullptr;
    std::optional<OpenedDocument> opened = open_document_file(absolute.toStdString(), context, prompter_);
    if (!opened) return nullptr;
    CDocWindow* window = open_window_for(std::move(opened->document), opened->jedec_result);
    if (window) mainFrame_->add_recent_file(absolute);
    return window;
}

CDocWindow* CVrxApp::open_window_for(CVrxDoc document, bool jedecResult) {
    const DocKind kind = document.kind();
    CDocWindow* window = nullptr;
    if (is_input_kind(kind)) {
        const bool hasWindow = std::find(inputKinds_.begin(), inputKinds_.end(), kind) != inputKinds_.end();
        if (!hasWindow) {
            prompter_.show(std::string(kind_name(kind)) + " documents cannot be opened by this version.", Icon::Warning);
            return nullptr;
        }
        if (graph_view_factory(kind)) return open_graph_window(*this, std::move(document));
        const std::optional<QColor> colour = mainFrame_->free_group_colour();
        if (!colour) {
            prompter_.show(kFailedToCreate);
            return nullptr;
        }
        window = Cin::create_opened(*this, std::move(document), *colour);
    } else if (kind == DocKind::Output || kind == DocKind::Jedec) {
        auto* output = new COutWnd(*this, std::move(document), QColor(), QString());
        add_document_window(output);
        // A JEDEC result file becomes the results of a new current JEDEC object.
        if (jedecResult) jedec_->adopt_opened(*output);
        return output;
    } else {
        window = new CTextWnd(*this, std::move(document), QString());
    }
    if (window) add_document_window(window);
    return window;
}

COutWnd* CVrxApp::new_output_window(const QString& title, const QColor& colour) {
    std::optional<CVrxDoc> document = CVrxDoc::new_document(DocKind::Output);
    if (!document) return nullptr;
    auto* window = new COutWnd(*this, std::move(*document), colour, title);
    add_document_window(window);
    return window;
}

COutWnd* CVrxApp::NewOutputWindow(Cin& input, bool checker, bool jedec) {
    std::optional<CVrxDoc> document = CVrxDoc::new_document(DocKind::Output);
    if (!document) return nullptr;
    const QString title =
        QString::fromStdString(output_window_title(input.title().toStdString(), checker, jedec));
    auto* window = new COutWnd(*this, std::move(*document), input.group_colour(), title);
    window->view()->set_input_window(&input);
    window->view()->set_input_kind(kind_code(input.kind()));
    // Simplification reports go on into this window; checker and JEDEC results get their own.
    if (!checker && !jedec) input.set_output_window(window);
    add_document_window(window);
    return window;
}

void CVrxApp::OnFileOpenText() {
    if (openTextKinds_.empty()) {
        prompter_.show(kFailedToCreate);
        return;
    }
    QStringList names;
    for (DocKind kind : openTextKinds_) names << latin1_text(kind_name(kind));
    const std::optional<int> chosen = choose_kind(names);
    if (!chosen) return;
    const DocKind kind = openTextKinds_[static_cast<std::size_t>(*chosen)];
    const QString filter = latin1_text(kind_filter(kind == DocKind::Jedec ? DocKind::Jedec : DocKind::Text));
    const QString path = fileDialogs_.open(tr("Open"), filter + QStringLiteral(";;All Files (*.*)"));
    if (path.isEmpty()) return;

    if (kind == DocKind::Jedec) {
        OpenDocumentFile(path);
        return;
    }
    openTextInProgress_ = true;
    Cin* window = OnInputCommand(kind);
    openTextInProgress_ = false;
    if (!window) return;  // the format dialog was cancelled or the window refused
    // The file's bytes become the body; the window stays untitled.
    if (!window->document().OnOpenDocument(path.toStdString(), prompter_, /*open_text=*/true)) {
        prompter_.beep();
        return;
    }
    window->body()->set_text(view_text(*window->document().text()));
}

}  // namespace vrx
