#include "ui/kmap/ckmap_view.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QSplitter>

#include "app/vlx_document.h"
#include "base/prompter.h"
#include "kmap/kmap_messages.h"
#include "kmap/kmap_names.h"
#include "kmap/kmap_payload.h"
#include "kmap/kmap_practice.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/kmap/kmap_dialogs_qt.h"
#include "ui/kmap/kmap_painter.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/storable_edit.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/wait_cursor.h"
#include "ui/text/names_dialog.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/platform_messages.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

namespace {

// The logical units of the drawing: 0.01 inch.
constexpr double kUnitsPerInch = 100;

// The names of a new map: the defaults, or those entered in the names dialog when the format
// asks for them (none when that dialog is cancelled).
std::optional<CNames> names_for(const KMapFormatValues& format, Prompter& prompter, QWidget* parent)
{
    const int variables = format.layout().variables();
    CNames names = default_map_names(variables);
    if (!format.enter_names)
        return names;
    CNamesDialog dialog(names, variables, 1, prompter, parent, /*karnaughMap=*/true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CKMapPrompt::CKMapPrompt(CKMapView& view, QWidget* parent) : QWidget(parent), view_(view)
{
    setMinimumWidth(200);
}

void CKMapPrompt::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool on = view_.model().tutorial_on();
    painter.fillRect(rect(), on ? QColor(255, 255, 0) : QColor(0, 128, 128));
    if (!on)
        return;
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // Lines wrap at the area's width, so a narrow window shows the whole prompt.
    const int gap = 4;
    QRect free = rect().adjusted(10, 12, -10, 0);
    for (const std::string& text : view_.model().prompt_lines()) {
        QRect used;
        painter.drawText(free, Qt::TextWordWrap, latin1_text(text), &used);
        free.setTop(used.bottom() + 1 + gap);
    }
    // The last hint or note below the prompt, where the student looks.
    if (const std::string& note = view_.model().tutor_note(); !note.empty()) {
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(QColor(150, 60, 0));
        free.setTop(free.top() + 2 * gap);
        painter.drawText(free, Qt::TextWordWrap, latin1_text(note));
    }
}

// ---------------------------------------------------------------------------------------------

CKMapEquationPane::CKMapEquationPane(CKMapView& view, QWidget* parent) : CStorableEdit(parent), view_(view)
{
    setReadOnly(true);
    setTabChangesFocus(true);
    setObjectName(QStringLiteral("equationPane"));
}

void CKMapEquationPane::keyPressEvent(QKeyEvent* event)
{
    CKMap& model = view_.model();
    if (event->key() == Qt::Key_F12) {
        view_.end_step();
        return;
    }
    const QString typed = event->text();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A character a document cannot hold goes to the edit, which refuses it and says so.
    if (!model.tutorial_on() || (!enter && typed.size() != 1) || has_unstorable(typed)) {
        CStorableEdit::keyPressEvent(event);
        return;
    }
    view_.pull_pane();
    const QString before = toPlainText();
    const std::size_t caret = document_bytes(before.left(textCursor().position())).size();
    const char key = enter ? '\r' : typed.at(0).toLatin1();
    KeyOutcome outcome;
    {
        WaitCursor wait;
        outcome = model.tutor_key(key, caret, view_.window().prompter());
    }
    if (outcome == KeyOutcome::Pass) {
        CStorableEdit::keyPressEvent(event);
        view_.prompt_area()->update();
        return;
    }
    // The tutorial changed the text (a delimiter in or out) or the state: the view shows it.
    view_.window().mark_modified();
    view_.refresh();
    view_.sum_up_practice();
    moveCursor(QTextCursor::End);
    if (!isReadOnly())
        setFocus();
}

// ---------------------------------------------------------------------------------------------

CKMapView::CKMapView(Cgraph& window, CKMap model) : CGraphView(window), model_(std::move(model))
{
    // The map window lays out its drawing with the prompt area beside it and the equation
    // pane below, in place of the drawing alone.
    CGraphCanvas* canvas = window.canvas();
    QWidget* holder = canvas->parentWidget();
    panes_ = new QSplitter(Qt::Vertical, holder);
    auto* top = new QWidget(panes_);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    prompt_ = new CKMapPrompt(*this, top);
    pane_ = new CKMapEquationPane(*this, panes_);
    if (QLayout* layout = holder->layout())
        delete layout->replaceWidget(canvas, panes_);
    canvas->setParent(top);
    row->addWidget(canvas, 1);
    row->addWidget(prompt_);
    static_cast<QSplitter*>(panes_.data())->addWidget(top);
    static_cast<QSplitter*>(panes_.data())->addWidget(pane_);
    static_cast<QSplitter*>(panes_.data())->setSizes({400, 110});
    window_.say_refused_characters(*pane_);
    QObject::connect(pane_, &QPlainTextEdit::textChanged, pane_, [this] {
        if (!pane_->isReadOnly() && pane_->toPlainText() != view_text(model_.pane_text()))
            window_.mark_modified();
        // Plot Map and Check Solution need text in the pane: their menu entries, keys and
        // buttons follow it as it is typed.
        if (pane_->document()->isEmpty() != paneWasEmpty_) {
            paneWasEmpty_ = pane_->document()->isEmpty();
            update_commands();
        }
    });
    // F12 is the frame's command 158; the graph window uses it only for its comment editor,
    // so the map listens for it to end a tutorial step while its window is the active one.
    if (CMainFrame* frame = window.app().mainFrame())
        if (QAction* f12 = frame->command(cmd::EndAutoEntry))
            QObject::connect(f12, &QAction::triggered, pane_, [this, frame] {
                if (frame->active_document_window() == &window_ && model_.tutorial_on() && !window_.editor())
                    end_step();
            });
    push_pane();
}

CKMapView::~CKMapView() = default;

MapGeometry CKMapView::geometry() const { return MapGeometry::for_layout(model_.layout(), kUnitsPerInch); }

void CKMapView::pull_pane()
{
    if (pane_)
        model_.set_pane_text(document_bytes(pane_->toPlainText()));
}

void CKMapView::push_pane()
{
    if (!pane_)
        return;
    const QString text = view_text(model_.pane_text());
    if (pane_->toPlainText() != text) {
        const QSignalBlocker quiet(pane_);
        pane_->setPlainText(text);
        pane_->moveCursor(QTextCursor::End);
    }
    paneWasEmpty_ = pane_->document()->isEmpty();
    pane_->setReadOnly(!model_.pane_editable());
}

void CKMapView::sync_tool()
{
    const int mode = static_cast<int>(model_.tool());
    if (window_.tool_mode() == mode)
        return;
    syncing_tool_ = true;
    window_.select_tool(mode);
    syncing_tool_ = false;
}

void CKMapView::update_commands()
{
    CMainFrame* frame = window_.app().mainFrame();
    if (!frame)
        return;
    // The tutorial command reads "Exit Tutorial Mode" while the mode is on.
    if (QAction* tutorial = frame->command(cmd::TutorialMode))
        tutorial->setText(model_.tutorial_on() ? QStringLiteral("Exit &Tutorial Mode")
                                               : QStringLiteral("Enter &Tutorial Mode"));
    frame->update_command_ui();
}

void CKMapView::show_tutor_status()
{
    // While the mode is on the status bar counts the essentials left and says the last hint.
    const std::string status = model_.tutor_status();
    if (!status.empty()) {
        window_.show_status(latin1_text(status));
        statusShown_ = true;
    } else if (statusShown_) {
        window_.show_idle_status();
        statusShown_ = false;
    }
}

void CKMapView::start_practice() { practiceClock_.start(); }

void CKMapView::sum_up_practice()
{
    if (!practising() || !model_.tutorial_solved())
        return;
    const long long seconds = practiceClock_.elapsed() / 1000;
    practiceClock_.invalidate();
    window_.prompter().show(tutor_summary_text(model_.tutor_log(), seconds), Icon::Information);
}

void CKMapView::refresh()
{
    push_pane();
    sync_tool();
    update_commands();
    show_tutor_status();
    window_.refresh();
    prompt_->update();
    if (model_.pane_editable())
        pane_->setFocus();
    else
        window_.canvas()->viewport()->setFocus();
}

template <typename Change>
void CKMapView::edit(const QString& what, Change&& change)
{
    pull_pane();
    std::any before = window_.snapshot();
    const bool changed = change();
    if (changed)
        window_.push_edit(what, std::move(before));
    refresh();
}

// --- Palette ---------------------------------------------------------------------------------

QStringList CKMapView::palette_rows() const
{
    QStringList rows;
    for (std::string_view text : kKMapToolTexts)
        rows << latin1_text(text);
    return rows;
}

bool CKMapView::accepts_row(int row) const { return model_.tool_allowed(static_cast<KMapTool>(row)); }

void CKMapView::tool_changed(int mode)
{
    if (syncing_tool_ || mode < 0 || mode >= static_cast<int>(kKMapToolTexts.size()))
        return;
    const auto tool = static_cast<KMapTool>(mode);
    press_.reset();
    edit(QString::fromLatin1(kKMapToolTexts[static_cast<std::size_t>(mode)].data()), [&] {
        model_.choose_tool(tool, window_.prompter());
        return tool == KMapTool::FillZeros || tool == KMapTool::FillOnes;
    });
    if (tool == KMapTool::Clear)
        clear_dialog();
}

// --- Drawing ---------------------------------------------------------------------------------

void CKMapView::paint(QPainter& painter, PaintTarget target) const
{
    paint_kmap(painter, model_, geometry());
    if (target == PaintTarget::Screen)
        paint_kmap_marks(painter, model_, geometry());
    // A printed or exported map carries its equation below it; on screen the pane shows it.
    if (target != PaintTarget::Screen && pane_)
        paint_kmap_equation(painter, pane_->toPlainText(), equation_origin());
    if (target == PaintTarget::Screen && press_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(*press_, drag_).normalized());
    }
}

QPointF CKMapView::equation_origin() const
{
    const MapGeometry map = geometry();
    return {map.left, kmap_extent(model_, map).height() + map.cell * 0.4};
}

QRectF CKMapView::content_bounds() const
{
    QRectF bounds(QPointF(0, 0), kmap_extent(model_, geometry()));
    const QSizeF equation = pane_ ? kmap_equation_extent(pane_->toPlainText()) : QSizeF();
    if (!equation.isEmpty())
        bounds |= QRectF(equation_origin(), equation);
    return bounds;
}

// --- Input -----------------------------------------------------------------------------------

void CKMapView::mouse_press(const GraphMouse& mouse)
{
    if (!model_.accepts_mouse()) {
        window_.beep();
        return;
    }
    if (model_.tool() > KMapTool::Loop)
        return;
    press_ = QPointF(mouse.logical.x(), -mouse.logical.y());
    drag_ = *press_;
}

void CKMapView::mouse_move(const GraphMouse& mouse)
{
    if (!press_)
        return;
    drag_ = QPointF(mouse.logical.x(), -mouse.logical.y());
    window_.refresh();
}

void CKMapView::mouse_release(const GraphMouse& mouse)
{
    if (!press_)
        return;
    const QPointF from = *press_;
    const QPointF to(mouse.logical.x(), -mouse.logical.y());
    press_.reset();
    const std::vector<int> cells = geometry().targets(model_.layout(), {from.x(), from.y()}, {to.x(), to.y()});
    const bool selecting = model_.tool() == KMapTool::Loop;
    edit(selecting ? QStringLiteral("Select") : QStringLiteral("Plot"),
         [&] { return model_.act_on_cells(cells, window_.prompter()) && !cells.empty(); });
}

bool CKMapView::key_press(QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        enter_loop();
        return true;
    }
    return false;
}

// --- Commands --------------------------------------------------------------------------------

void CKMapView::enter_loop()
{
    edit(QStringLiteral("Loop"), [&] {
        const std::size_t loops = model_.map().loops().size();
        const bool selected = !model_.map().selection().empty();
        model_.enter_loop(window_.prompter());
        return selected || loops != model_.map().loops().size();
    });
    sum_up_practice();
}

void CKMapView::end_step()
{
    if (!model_.tutorial_on()) {
        window_.beep();
        return;
    }
    edit(QStringLiteral("Tutorial step"), [&] {
        WaitCursor wait;
        model_.end_step(stop_, window_.prompter());
        return true;
    });
    sum_up_practice();
}

void CKMapView::derive(EquationForm form)
{
    edit(QStringLiteral("Derive Min Equation"), [&] {
        WaitCursor wait;
        return model_.derive(form, stop_, window_.prompter());
    });
}

void CKMapView::plot(PlotOption option)
{
    edit(QStringLiteral("Plot Map"), [&] { return model_.plot_from_equation(option, window_.prompter()); });
}

void CKMapView::check_solution()
{
    // Completing the map may fill its empty cells: an edit like the others.
    edit(QStringLiteral("Check Solution"), [&] {
        WaitCursor wait;
        const SolutionVerdict verdict = model_.check_solution(stop_, window_.prompter());
        return verdict != SolutionVerdict::Stopped;
    });
}

void CKMapView::enter_tutorial(const TutorialOptions& options)
{
    edit(QStringLiteral("Tutorial"), [&] {
        model_.enter_tutorial(options);
        return true;
    });
}

bool CKMapView::confirm_tutorial()
{
    pull_pane();
    if (!model_.tutorial_would_discard_work())
        return true;
    const Prompt question{std::string(kmap_text::kTutorialClearsWork), Buttons::YesNo, Icon::Question, {}, Answer::Yes};
    return window_.prompter().ask(question) == Answer::Yes;
}

void CKMapView::clear(ClearOption option, const KMapFormatValues* format)
{
    std::optional<CNames> names;
    if (option == ClearOption::NewMap && format) {
        names = names_for(*format, window_.prompter(), &window_);
        if (!names)
            return;
    }
    edit(QStringLiteral("Clear"), [&] {
        if (names) {
            model_.new_map(*format, *names);
            window_.params() = new_map_params(*format, *names);
            window_.canvas()->update_scroll_ranges();
        } else {
            model_.clear(option, format, window_.prompter());
        }
        return option != ClearOption::ReadFromFile;
    });
}

void CKMapView::clear_dialog()
{
    const auto option = ask_clear_options(&window_);
    if (!option)
        return;
    if (*option == ClearOption::NewMap) {
        const auto format = ask_kmap_format(&window_);
        if (format)
            clear(*option, &*format);
        return;
    }
    clear(*option);
}

std::optional<bool> CKMapView::command_enabled(int id) const
{
    const bool pane_text = pane_ && !pane_->toPlainText().isEmpty();
    switch (id) {
    case cmd::DeriveMinEquation:
        return !model_.tutorial_on();
    case cmd::PlotMapFromEquation:
    case cmd::CheckSolution:
        return !model_.tutorial_on() && pane_text;
    case cmd::TutorialMode:
        return true;
    case cmd::TutorHint:
    case cmd::ShowSolution:
        return model_.hint_enabled();
    case cmd::EndAutoEntry:
        return model_.tutorial_on() && !window_.editor();
    default:
        return std::nullopt;
    }
}

void CKMapView::on_command(int id)
{
    switch (id) {
    case cmd::DeriveMinEquation:
        if (const auto form = ask_equation_options(&window_))
            derive(*form);
        return;
    case cmd::PlotMapFromEquation:
        if (const auto option = ask_plot_options(&window_))
            plot(*option);
        return;
    case cmd::CheckSolution:
        check_solution();
        return;
    case cmd::TutorialMode:
        if (model_.tutorial_on()) {
            edit(QStringLiteral("Tutorial"), [&] {
                model_.exit_tutorial();
                return true;
            });
        } else if (confirm_tutorial()) {
            if (const auto options = ask_tutorial_options(&window_))
                enter_tutorial(*options);
        }
        return;
    case cmd::EndAutoEntry:
        end_step();
        return;
    case cmd::TutorHint:
        edit(QStringLiteral("Hint"), [&] {
            model_.hint();
            return false;
        });
        return;
    case cmd::ShowSolution:
        edit(QStringLiteral("Show Solution"), [&] {
            model_.show_solution();
            return false;
        });
        return;
    default:
        return;
    }
}

std::set<int> CKMapView::menu_commands() const
{
    return {cmd::DeriveMinEquation, cmd::PlotMapFromEquation, cmd::CheckSolution,
            cmd::TutorialMode, cmd::TutorHint, cmd::ShowSolution};
}

// --- Document and undo -----------------------------------------------------------------------

bool CKMapView::store(VlxDocument& document) const
{
    auto* payload = std::get_if<KMapPayload>(&document.payload);
    if (!payload)
        return false;
    CKMap current = model_;
    if (pane_)
        current.set_pane_text(document_bytes(pane_->toPlainText()));
    payload->window = window_.window_data();
    store_kmap(*payload, current);
    return true;
}

std::any CKMapView::snapshot() const { return model_; }

void CKMapView::restore(const std::any& snapshot)
{
    const auto* model = std::any_cast<CKMap>(&snapshot);
    if (!model)
        return;
    model_ = *model;
    press_.reset();
    push_pane();
    sync_tool();
    update_commands();
    if (prompt_)
        prompt_->update();
}

// --- Registration ----------------------------------------------------------------------------

namespace {

std::optional<std::any> ask_format(CVrxApp& app)
{
    const auto values = ask_kmap_format(app.mainFrame());
    if (!values)
        return std::nullopt;
    return std::any(*values);
}

// A practice map: the problem's map, in tutorial mode with the map already entered.
std::unique_ptr<CGraphView> new_practice_map(Cgraph& window, const PracticeStart& start)
{
    CKMap model = make_practice_map(start.problem);
    const KMapFormatValues format{start.problem.variables, false, true};
    window.params() = new_map_params(format, model.names());
    model.enter_tutorial({start.problem.form, start.input});
    StopFlag stop;
    model.end_step(stop, window.prompter());
    auto view = std::make_unique<CKMapView>(window, std::move(model));
    view->start_practice();
    return view;
}

std::unique_ptr<CGraphView> new_kmap(Cgraph& window, const std::any& values)
{
    if (const auto* practice = std::any_cast<PracticeStart>(&values))
        return new_practice_map(window, *practice);
    const auto* format = std::any_cast<KMapFormatValues>(&values);
    if (!format)
        return nullptr;
    std::optional<CNames> names = names_for(*format, window.prompter(), &window);
    if (!names)
        return nullptr;
    window.params() = new_map_params(*format, *names);
    return std::make_unique<CKMapView>(window, CKMap::from_format(*format, *names));
}

std::unique_ptr<CGraphView> open_kmap(Cgraph& window)
{
    VlxDocument* document = window.document().input();
    auto* payload = document ? std::get_if<KMapPayload>(&document->payload) : nullptr;
    if (!payload)
        return nullptr;
    window.window_data() = payload->window;
    return std::make_unique<CKMapView>(window, kmap_of_payload(*payload));
}

const GraphViewRegistration registration(DocKind::KMap, {ask_format, new_kmap, open_kmap});

}  // namespace

void install_practice_command(CVrxApp& app)
{
    app.SetDocumentCommand(cmd::NewPracticeMap, [&app] {
        const auto seed = static_cast<std::uint32_t>(QRandomGenerator::global()->bounded(1, 1000000));
        const std::optional<PracticeStart> start = ask_practice_options(app.mainFrame(), seed);
        if (!start)
            return;
        const std::optional<QColor> colour = app.mainFrame()->free_group_colour();
        Cgraph* window = colour ? Cgraph::create_new(app, DocKind::KMap, std::any(*start), *colour,
                                                     QString::fromStdString(practice_title(start->problem)))
                                : nullptr;
        if (!window) {
            app.prompter().show(kFailedToCreate);
            return;
        }
        app.add_document_window(window);
        if (auto* view = dynamic_cast<CKMapView*>(window->view()))
            view->refresh();
    });
}

}  // namespace vrx
