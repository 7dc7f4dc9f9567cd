/*
 * Runs a machine derived from a state graph and shows the result twice: as text in a dialog and as
 * marks on a see-through widget over the canvas. Each step builds the machine from the graph
 * again, feeds it the entered combinations in turn and hands the resulting state index and arc
 * pointer to the overlay, which looks both up in the graph when it paints. The dialog belongs to
 * the window and the overlay to the canvas viewport, so their lifetimes differ and the dialog
 * checks that the overlay still exists. Hiding the dialog keeps its state and log for the next
 * time it is shown.
 */
#include "ui/graph/simulate_dialog.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "graph/to_state_table.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/conversion_commands.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/graph/st_graph.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

namespace {

constexpr int kFlashMs = 700;

const QColor kCurrentState(230, 120, 0);
const QColor kTakenArc(220, 0, 0);

}  // namespace

// ---- overlay ----------------------------------------------------------------------------------

CSimulationOverlay::CSimulationOverlay(Cgraph& window) : QWidget(window.canvas()->viewport()), window_(window) {
    // Clicks pass through to the viewport, so the graph can be edited while the marks are up.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    QWidget* viewport = window.canvas()->viewport();
    setGeometry(viewport->rect());
    // Qt does not resize a plain child along with its parent, so the overlay follows the
    // viewport's Resize events.
    viewport->installEventFilter(this);
    // The painting depends on the canvas transform, so marks must be redrawn after each scroll or
    // zoom or they would stay behind the drawing.
    connect(window.canvas(), &CGraphCanvas::view_moved, this, qOverload<>(&QWidget::update));
    connect(window.canvas(), &CGraphCanvas::zoom_changed, this, qOverload<>(&QWidget::update));
    hide();  // shown with its dialog
}

void CSimulationOverlay::set_marks(int state, const CArc* arc) {
    state_ = state;
    arc_ = arc;
    update();
}

bool CSimulationOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
    // The event is only observed; returning true would keep the viewport from handling its own
    // resize.
    return false;
}

void CSimulationOverlay::paintEvent(QPaintEvent*) {
    const CStGraph* view = state_graph_view(window_);
    if (!view) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(window_.canvas()->paint_to_viewport());
    // The transform scales pen widths too, so they are divided by the scale to stay 3 pixels: at
    // scale 2, `pixel` is 0.5 and the pen is 1.5 units wide.
    const double pixel = 1.0 / window_.canvas()->scale();
    const auto& states = view->graph().states;
    // The index is -1 before the first set_marks() and can lie past the end once states have been
    // deleted; neither draws an outline.
    if (state_ >= 0 && state_ < static_cast<int>(states.size())) {
        painter.setPen(QPen(kCurrentState, 3 * pixel));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(paint_rect(states[static_cast<std::size_t>(state_)]->box).adjusted(-3, -3, 3, 3), 6, 6);
    }
    if (arc_) {
        for (const auto& state : states)
            for (const auto& arc : state->arcs) {
                // `arc_` is only compared as an address, and the points are read through the
                // graph's own pointer. An arc deleted during its flash is therefore not
                // dereferenced.
                if (arc.get() != arc_ || arc->points.size() < 2) continue;
                QPainterPath path(paint_point(arc->points.front()));
                for (std::size_t i = 1; i < arc->points.size(); ++i) path.lineTo(paint_point(arc->points[i]));
                painter.setPen(QPen(kTakenArc, 3 * pixel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.drawPath(path);
            }
    }
}

// ---- dialog -----------------------------------------------------------------------------------

CSimulateDialog::CSimulateDialog(Cgraph& window) : QDialog(&window), window_(window) {
    // of() finds the dialog again by this name.
    setObjectName(QStringLiteral("simulateDialog"));
    setWindowTitle(tr("Simulate %1").arg(window.title()));
    overlay_ = new CSimulationOverlay(window);

    inputs_ = new QLineEdit(this);
    inputs_->setPlaceholderText(tr("01 or 01,11,10"));
    auto* stepButton = new QPushButton(tr("&Step"), this);
    stepButton->setDefault(true);
    auto* resetButton = new QPushButton(tr("&Reset"), this);
    status_ = new QLabel(this);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    NameList names = window.params().names.names(names_list::Variables);
    names.resize(window.params().inputCount);
    QString inputNames;
    for (const std::string& name : names) inputNames += QString::fromLatin1(name.c_str()) + QLatin1Char(' ');

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Inputs (%1):").arg(inputNames.trimmed()), this));
    row->addWidget(inputs_, 1);
    row->addWidget(stepButton);
    row->addWidget(resetButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(status_);
    layout->addWidget(new QLabel(tr("inputs  state  outputs  next state"), this));
    layout->addWidget(log_, 1);
    resize(460, 320);

    flash_.setSingleShot(true);
    // When the flash ends, the overlay gets the state current at that moment and no arc, which
    // erases the red line but keeps the outline.
    connect(&flash_, &QTimer::timeout, this, [this] {
        if (overlay_) overlay_->set_marks(state_, nullptr);
    });
    // Enter in the inputs box presses Step, the default button (and only that, so one step).
    connect(stepButton, &QPushButton::clicked, this, [this] { step(); });
    connect(resetButton, &QPushButton::clicked, this, &CSimulateDialog::reset);
    // Comes last because it writes to the log, the status label and the overlay.
    reset();
}

// The overlay is the viewport's child, not the dialog's, so it must be deleted here. If the
// viewport went first, the QPointer is null and the delete does nothing.
CSimulateDialog::~CSimulateDialog() { delete overlay_; }

// The marks belong to the dialog: they leave the drawing with it and come back with it.
void CSimulateDialog::showEvent(QShowEvent* event) {
    if (overlay_) overlay_->show();
    QDialog::showEvent(event);
}

void CSimulateDialog::hideEvent(QHideEvent* event) {
    if (overlay_) overlay_->hide();
    QDialog::hideEvent(event);
}

CSimulateDialog* CSimulateDialog::of(Cgraph& window) {
    if (auto* dialog = window.findChild<CSimulateDialog*>(QStringLiteral("simulateDialog"), Qt::FindDirectChildrenOnly))
        return dialog;
    return new CSimulateDialog(window);
}

// Gives nullopt when the window has no state graph view or no machine could be made; step() then
// returns false without logging anything.
std::optional<StepMachine> CSimulateDialog::build_machine() {
    CStGraph* view = state_graph_view(window_);
    if (!view) return std::nullopt;
    GraphConversionView shown(window_);
    std::optional<StepMachine> machine = StateGraphStepMachine(view->graph(), window_.params(), window_.app().prompter(), shown);
    window_.refresh();
    return machine;
}

bool CSimulateDialog::step() {
    // The machine is read from the graph at each step, so edits made meanwhile count.
    std::optional<StepMachine> machine = build_machine();
    if (!machine) return false;
    // States may have been deleted since the last step: with `state_` 4 and three states left,
    // stepping starts from state 0.
    if (state_ >= static_cast<int>(machine->states.size())) state_ = 0;
    CombinationList combinations = read_combinations(inputs_->text().toStdString(), machine->inputCount);
    if (!combinations.error.empty()) {
        window_.app().prompter().show("Inputs: " + combinations.error);
        return false;
    }
    // Overwritten by each combination, so after a sequence only the last arc flashes.
    const CArc* taken = nullptr;
    for (std::uint32_t inputs : combinations.inputs) {
        const MachineStep step = step_machine(*machine, state_, inputs);
        log_->appendPlainText(QString::fromStdString(step_line(*machine, step)));
        const auto& arcs = state_graph_view(window_)->graph().states[static_cast<std::size_t>(state_)]->arcs;
        // A transition's index need not be its arc's index, so `source` leads back to the arc:
        // transition 2 with source 1 means `arcs[1]`. Both lookups use the state being left, so
        // they must come before `state_` advances.
        const int source = step.transition >= 0 ? machine->states[static_cast<std::size_t>(state_)].transitions[static_cast<std::size_t>(step.transition)].source : -1;
        taken = source >= 0 ? arcs[static_cast<std::size_t>(source)].get() : nullptr;
        status_->setText(tr("Outputs: %1").arg(QString::fromStdString(step.outputs)));
        // The state stays where it is and the remaining combinations are skipped, but the step
        // still counts as done and the marks are updated below.
        if (step.next == kNoNextState) {
            log_->appendPlainText(tr("No next state is specified: Reset starts again."));
            break;
        }
        state_ = step.next;
    }
    show_state();
    if (overlay_) overlay_->set_marks(state_, taken);
    // Starting a running timer restarts it, so quick steps each get the full flash time.
    flash_.start(kFlashMs);
    inputs_->selectAll();
    return true;
}

void CSimulateDialog::reset() {
    state_ = 0;
    log_->clear();
    // Must precede show_state(), which would otherwise carry the old outputs over.
    status_->clear();
    show_state();
    if (overlay_) overlay_->set_marks(state_, nullptr);
}

void CSimulateDialog::show_state() {
    const CStGraph* view = state_graph_view(window_);
    if (!view || view->graph().states.empty()) return;
    const auto& state = *view->graph().states[static_cast<std::size_t>(state_)];
    QString text = tr("State: %1").arg(QString::fromLatin1(state.name.c_str()));
    // Keeps only the part after the last four-space gap, so "Outputs: 10" set by step() becomes
    // "State: B    Outputs: 10".
    if (!status_->text().isEmpty()) text += QStringLiteral("    ") + status_->text().section(QStringLiteral("    "), -1);
    status_->setText(text);
}

QString CSimulateDialog::log_text() const { return log_->toPlainText(); }

namespace {

bool has_states(const Cgraph& window) {
    const CStGraph* view = state_graph_view(window);
    return view && !view->graph().states.empty();
}

void simulate(Cgraph& window) {
    CSimulateDialog* dialog = CSimulateDialog::of(window);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

const GraphCommandRegistration simulateCommand(
    {cmd::SimulateMachine, has_states, simulate, [](const Cgraph& w) { return w.kind() == DocKind::StateGraph; }});

}  // namespace

}  // namespace vrx
