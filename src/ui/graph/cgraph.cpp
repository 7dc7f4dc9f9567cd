#include "ui/graph/cgraph.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>
#include <QtMath>

#include <algorithm>

#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/graph_paint.h"
#include "ui/graph/graph_undo.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/graph/grid_sel.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/display_font.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

namespace {

// A portrait page of the main window, in logical units.
constexpr double kPageWidth = 750;
constexpr double kPageHeight = 956;
// Texts of the drawing are 10 points high: 14 logical units.
constexpr int kFontHeight = 14;
// One step of Zoom In and Zoom Out.
constexpr double kZoomStep = 1.25;

}  // namespace

Cgraph::Cgraph(CVrxApp& app, CVrxDoc document, const QColor& colour, const QString& untitledTitle)
    : CDocWindow(app, std::move(document), untitledTitle) {
    set_group_colour(colour);
    // The palette at the left edge; the drawing beside it, with the view's own pane (if any)
    // below the drawing.
    auto* panes = new QWidget(this);
    auto* layout = new QHBoxLayout(panes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    palette_ = new CGridSel(panes);
    palette_->set_colour(colour);
    palette_->accept_row = [this](int row) { return palette_accepts(row); };
    drawingColumn_ = new QSplitter(Qt::Vertical, panes);
    drawingColumn_->setChildrenCollapsible(false);
    canvas_ = new CGraphCanvas(*this);
    drawingColumn_->addWidget(canvas_);
    layout->addWidget(palette_);
    layout->addWidget(drawingColumn_, 1);
    setWidget(panes);
    connect(palette_, &CGridSel::row_chosen, this, [this](int row) {
        if (view_) select_tool(view_->mode_of_row(row));
    });
    connect(canvas_, &CGraphCanvas::view_moved, this, &Cgraph::place_editor);

    // The undo stack's clean state is the document's saved state.
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        this->document().SetModifiedFlag(!clean);
        setWindowModified(!clean);
        if (CMainFrame* frame = app_.mainFrame()) frame->update_command_ui();
    });
    connect(&undo_, &QUndoStack::indexChanged, this, [this] {
        if (CMainFrame* frame = app_.mainFrame()) frame->update_command_ui();
    });

    // The zoom shows in the status bar while it changes (View menu, Ctrl+wheel).
    connect(canvas_, &CGraphCanvas::zoom_changed, this,
            [this](double zoom) { show_status(tr("Zoom: %1 %").arg(qRound(zoom * 100))); });
}

Cgraph::~Cgraph() {
    // The undo stack says goodbye with signals while the window is half gone: nobody listens.
    disconnect(&undo_, nullptr, this, nullptr);
    // The view may reach the window while it goes; it goes first.
    view_.reset();
}

Cgraph* Cgraph::create_new(CVrxApp& app, DocKind kind, const std::any& formatValues, const QColor& colour,
                           const QString& untitledTitle) {
    const GraphViewFactory* factory = graph_view_factory(kind);
    std::optional<CVrxDoc> document = CVrxDoc::new_document(kind);
    if (!factory || !document) return nullptr;
    auto* window = new Cgraph(app, std::move(*document), colour, untitledTitle);
    std::unique_ptr<CGraphView> view = factory->create_new(*window, formatValues);
    if (!view) {
        delete window;
        return nullptr;
    }
    window->set_view(std::move(view));
    return window;
}

Cgraph* Cgraph::create_opened(CVrxApp& app, CVrxDoc document, const QColor& colour) {
    const GraphViewFactory* factory = graph_view_factory(document.kind());
    if (!factory) return nullptr;
    auto* window = new Cgraph(app, std::move(document), colour, QString());
    std::unique_ptr<CGraphView> view = factory->create_opened(*window);
    if (!view) {
        delete window;
        return nullptr;
    }
    window->set_view(std::move(view));
    return window;
}

void Cgraph::set_view(std::unique_ptr<CGraphView> view) {
    view_ = std::move(view);
    if (QWidget* pane = view_->create_pane(drawingColumn_)) {
        drawingColumn_->addWidget(pane);
        drawingColumn_->setStretchFactor(0, 1);
    }
    refresh_palette();
    // A drawing made elsewhere on the paper (an older file) opens in view.
    canvas_->show_area(drawing_bounds());
    canvas_->viewport()->update();
}

Prompter& Cgraph::prompter() const { return app_.prompter(); }

bool Cgraph::ask_yes_no(std::string_view text) const {
    return prompter().ask(Prompt{std::string(text), Buttons::YesNo, Icon::Question, {}, Answer::Yes}) == Answer::Yes;
}
void Cgraph::beep() const { app_.prompter().beep(); }

void Cgraph::show_status(int stringId) const {
    // The editors' messages are the graph's own; the rest are the program's string table.
    const std::string_view own = graph_message_text(stringId);
    if (!own.empty()) show_status(latin1_text(own));
    else if (CMainFrame* frame = app_.mainFrame()) frame->show_status(stringId);
}

void Cgraph::show_status(const QString& text) const {
    if (CMainFrame* frame = app_.mainFrame()) frame->show_status(text);
}

void Cgraph::show_idle_status() const { show_status(57345); }

// --- Tools ------------------------------------------------------------------------------------

void Cgraph::refresh_palette() {
    if (!view_) return;
    palette_->set_rows(view_->palette_rows());
    palette_->set_selected_row(view_->row_of_mode(toolMode_));
}

bool Cgraph::palette_accepts(int row) {
    if (editor_) {
        editor_->setFocus();
        beep();
        return false;
    }
    if (view_ && row >= 0 && row < palette_->rows().size() && !view_->accepts_row(row)) {
        beep();
        return false;
    }
    return true;
}

bool Cgraph::select_tool(int mode) {
    if (editor_ || !view_) return false;
    toolMode_ = mode;
    palette_->set_selected_row(view_->row_of_mode(mode));
    view_->tool_changed(mode);
    canvas_->viewport()->update();
    return true;
}

void Cgraph::set_pointer(const QCursor& cursor) { canvas_->viewport()->setCursor(cursor); }

// --- In-place editor -----------------------------------------------------------------------------

CInPlaceEdit* Cgraph::open_editor(CInPlaceEdit::Kind kind, const QRectF& area, const QString& text,
                                  EditorHandlers handlers) {
    if (editor_) return nullptr;
    auto* editor = new CInPlaceEdit(kind, area, char_size(), canvas_->viewport());
    editor->set_text(text);
    editor_ = editor;
    editorHandlers_ = std::move(handlers);
    connect(editor, &CInPlaceEdit::area_changed, this, &Cgraph::place_editor);
    connect(editor, &CInPlaceEdit::commit_requested, this, [this] {
        if (!editor_) return;
        if (!editorHandlers_.commit || editorHandlers_.commit(*editor_)) close_editor();
    });
    connect(editor, &CInPlaceEdit::escape_requested, this, &Cgraph::escape_editor);
    connect(editor, &QPlainTextEdit::textChanged, this, &Cgraph::mark_modified);
    // Cut and Copy follow the editor's selection.
    connect(editor, &QPlainTextEdit::selectionChanged, this, [this] {
        if (CMainFrame* frame = app_.mainFrame()) frame->update_command_ui();
    });
    say_refused_characters(*editor);
    place_editor();
    editor->show();
    editor->setFocus();
    show_status(kind == CInPlaceEdit::Kind::Comment ? graph_msg::ExitCommentBox : graph_msg::AbortEditing);
    if (CMainFrame* frame = app_.mainFrame()) frame->update_command_ui();
    return editor;
}

void Cgraph::place_editor() {
    if (!editor_) return;
    QFont font = drawing_font(PaintTarget::Screen);
    font.setPixelSize(std::max(1, qRound(kFontHeight * canvas_->scale())));
    editor_->setFont(font);
    const QRectF box = canvas_->paint_to_viewport().mapRect(editor_->area());
    // Room for the frame and the caret around the text.
    editor_->setGeometry(box.toAlignedRect().adjusted(-3, -3, 6, 3));
}

bool Cgraph::end_editor() {
    if (!editor_) return true;
    if (editor_->is_comment()) {
        escape_editor();
    } else {
        emit editor_->commit_requested();
    }
    return !editor_;
}

void Cgraph::escape_editor() {
    if (!editor_) return;
    if (editorHandlers_.escape) editorHandlers_.escape(*editor_);
    close_editor();
}

void Cgraph::close_editor() {
    if (!editor_) return;
    CInPlaceEdit* editor = editor_;
    editor_ = nullptr;
    editorHandlers_ = {};
    editedComment_ = -1;
    editor->hide();
    editor->deleteLater();
    show_idle_status();  // the editor's hint is over
    canvas_->setFocus();
    canvas_->viewport()->update();
    if (CMainFrame* frame = app_.mainFrame()) frame->update_command_ui();
}

// --- Drawing -------------------------------------------------------------------------------------

namespace {
std::function<QSizeF()>& page_size_source() {
    static std::function<QSizeF()> source;
    return source;
}
}  // namespace

QSizeF Cgraph::page_size() { return page_size_source() ? page_size_source()() : QSizeF(kPageWidth, kPageHeight); }

void Cgraph::set_page_size_source(std::function<QSizeF()> source) { page_size_source() = std::move(source); }

QFont Cgraph::drawing_font(PaintTarget) const {
    QFont font = fixed_pitch_font();
    font.setPixelSize(kFontHeight);
    return font;
}

QSizeF Cgraph::char_size() const {
    const QFontMetricsF metrics(drawing_font(PaintTarget::Screen));
    return {metrics.horizontalAdvance(QLatin1Char('X')), metrics.height()};
}

void Cgraph::paint_page_boundaries(QPainter& painter) const {
    QPen pen(graph_colour::PageBoundary, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const QSizeF page = page_size();
    painter.drawLine(QPointF(0, page.height()), QPointF(2 * page.width(), page.height()));
    painter.drawLine(QPointF(page.width(), 0), QPointF(page.width(), 2 * page.height()));
}

void Cgraph::render(QPainter& painter, const QRectF& area, PaintTarget target) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(drawing_font(target));
    if (target == PaintTarget::Screen) paint_page_boundaries(painter);
    if (view_) view_->paint(painter, target);
    paint_comments(painter, target);
    painter.restore();
}

void Cgraph::render_scaled(QPainter& painter, const QRectF& area, double pixelsPerUnit, PaintTarget target) const {
    painter.save();
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.translate(-area.topLeft());
    render(painter, area, target);
    painter.restore();
}

QRectF Cgraph::drawing_bounds() const {
    QRectF bounds = view_ ? view_->content_bounds() : QRectF();
    for (const CComment& comment : data_.comments) bounds |= paint_rect(comment.rect);
    return bounds;
}

void Cgraph::refresh() const { canvas_->viewport()->update(); }

QSize Cgraph::missing_room() const {
    const QRectF bounds = drawing_bounds();
    if (bounds.isEmpty()) return {0, 0};
    // The drawing starts at the canvas's origin; a small margin keeps its last line off the edge.
    const int margin = 8;
    const QSize needed(qCeil(bounds.right() * canvas_->scale()) + margin, qCeil(bounds.bottom() * canvas_->scale()) + margin);
    const QSize page = canvas_->viewport()->size();
    return {std::max(0, needed.width() - page.width()), std::max(0, needed.height() - page.height())};
}

// --- Edits ---------------------------------------------------------------------------------------

namespace {
// What one undo step keeps: the window's part and the view's part of the document.
struct GraphSnapshot {
    GraphWindowData data;
    std::any view;
};
}  // namespace

std::any Cgraph::snapshot() const { return GraphSnapshot{data_, view_ ? view_->snapshot() : std::any()}; }

void Cgraph::restore(const std::any& snapshot) {
    if (editor_) close_editor();
    const auto* saved = std::any_cast<GraphSnapshot>(&snapshot);
    if (!saved) return;
    data_ = saved->data;
    highlightedComment_ = -1;
    editedComment_ = -1;
    if (view_) view_->restore(saved->view);
    refresh();
}

void Cgraph::push_edit(const QString& text, std::any before) {
    undo_.push(new CGraphEdit(*this, text, std::move(before), snapshot()));
    refresh();
}

void Cgraph::mark_modified() {
    undo_.resetClean();
    document().SetModifiedFlag(true);
    setWindowModified(true);
}

// --- Commands ------------------------------------------------------------------------------------

std::optional<bool> Cgraph::command_enabled(int id) const {
    // The open editor takes the clipboard, its own undo and the keys that end it.
    switch (id) {
    case cmd::EditCut:
    case cmd::EditCopy: return editor_ && editor_->textCursor().hasSelection();
    case cmd::EditPaste: return editor_ && editor_->canPaste();
    case cmd::EditSelectAll: return editor_ != nullptr;
    case cmd::Stop:
    case cmd::EndAutoEntry: return true;
    case cmd::ContextHelp: return view_ && view_->help_context() != 0;
    case cmd::ZoomIn: return canvas_->zoom() < CGraphCanvas::kMaxZoom;
    case cmd::ZoomOut: return canvas_->zoom() > CGraphCanvas::kMinZoom;
    case cmd::ZoomActualSize: return true;
    case cmd::ZoomFitDrawing: return !drawing_bounds().isEmpty();
    default: break;
    }
    if (editor_ && id == cmd::EditUndo) return editor_->document()->isUndoAvailable();
    if (view_)
        if (std::optional<bool> enabled = view_->command_enabled(id)) return enabled;
    for (const GraphCommand& command : graph_commands())
        if (command.id == id && command.shown && command.shown(*this)) return !editor_ && command.enabled(*this);
    switch (id) {
    case cmd::EditUndo: return undo_.canUndo();
    case cmd::EditRedo: return !editor_ && undo_.canRedo();
    case cmd::FileExport: return !editor_;
    case cmd::FileSave:
    case cmd::FileSaveAs: return !editor_;
    case cmd::FileClose: return true;
    default: return std::nullopt;
    }
}

void Cgraph::on_command(int id) {
    switch (id) {
    case cmd::EditCut: editor_->cut(); return;
    case cmd::EditCopy: editor_->copy(); return;
    case cmd::EditPaste: editor_->paste(); return;
    case cmd::EditSelectAll: editor_->selectAll(); return;
    case cmd::EndAutoEntry:
        // F12 closes the comment editor; other editors stay.
        if (editor_ && editor_->is_comment()) {
            escape_editor();
            show_idle_status();
        }
        return;
    case cmd::ContextHelp: app_.ShowHelpContext(view_->help_context()); return;
    case cmd::ZoomIn: canvas_->set_zoom(canvas_->zoom() * kZoomStep); return;
    case cmd::ZoomOut: canvas_->set_zoom(canvas_->zoom() / kZoomStep); return;
    case cmd::ZoomActualSize:
        // 100 %, and the drawing in view wherever the window had scrolled to.
        canvas_->set_zoom(1.0);
        canvas_->show_area(drawing_bounds());
        return;
    case cmd::ZoomFitDrawing: canvas_->fit_area(drawing_bounds()); return;
    case cmd::Stop:
        if (editor_) {
            escape_editor();
            show_idle_status();
            return;
        }
        break;
    default: break;
    }
    if (editor_ && id == cmd::EditUndo) {
        editor_->undo();
        return;
    }
    if (view_ && view_->command_enabled(id)) {
        view_->on_command(id);
        return;
    }
    for (const GraphCommand& command : graph_commands())
        if (command.id == id && command.shown && command.shown(*this)) {
            command.run(*this);
            return;
        }
    switch (id) {
    case cmd::EditUndo: undo_.undo(); break;
    case cmd::EditRedo: undo_.redo(); break;
    case cmd::FileExport: export_drawing(); break;
    default: CDocWindow::on_command(id); break;
    }
}

std::set<int> Cgraph::menu_commands() const {
    std::set<int> commands = view_ ? view_->menu_commands() : std::set<int>{};
    commands.insert({cmd::ZoomIn, cmd::ZoomOut, cmd::ZoomActualSize, cmd::ZoomFitDrawing});
    for (const GraphCommand& command : graph_commands())
        if (command.shown && command.shown(*this)) commands.insert(command.id);
    return commands;
}

// --- Document ------------------------------------------------------------------------------------

bool Cgraph::store_view() {
    VlxDocument* input = document().input();
    return view_ && input && view_->store(*input);
}

void Cgraph::after_save() {
    undo_.setClean();
    setWindowModified(false);
}

bool Cgraph::may_close() {
    if (!editor_) return true;
    prompter().show(std::string(graph_text::CloseEditBoxFirst));
    editor_->setFocus();
    return false;
}

}  // namespace vrx
