/*
 * Covers the state graph view's commands, undo, tool changes, bounds and registration, while its
 * drawing and pointer handling are only declared in the class. The tools keep raw pointers into
 * the graph, so restore() must clear them when it replaces the graph, and tool_changed() drops
 * those of the tool being left. A parameter change takes a snapshot first and hands it to the
 * window as an undo step. New documents pass through two registered functions: one asks for the
 * format, the other turns the answer into window parameters and an empty view.
 */
#include "ui/graph/st_graph.h"

#include <QDialog>

#include "base/prompter.h"
#include "graph/graph_format_dialog.h"
#include "graph/graph_messages.h"
#include "graph/tool_mode.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_assignment.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/graph/st_graph_format_dialog.h"
#include "ui/graph/tool_palette.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/text_convert.h"
#include "ui/shell/vrx_app.h"
#include "ui/state/state_dialogs.h"

namespace vrx {

CStGraph::CStGraph(Cgraph& window, StateGraph graph) : CGraphView(window), graph_(std::move(graph)) {}

CStGraph::~CStGraph() = default;

// --- Palette -------------------------------------------------------------------------------------

QStringList CStGraph::palette_rows() const { return tool_palette_rows(PaletteKind::StateGraph); }

int CStGraph::mode_of_row(int row) const { return tool_palette_mode(PaletteKind::StateGraph, row); }

int CStGraph::row_of_mode(int mode) const { return tool_palette_row(PaletteKind::StateGraph, mode); }

// The arc is dropped before the fields are cleared, because drop_arc() needs `newArc_` and
// `currentArc_` to tell a new arc, which it discards, from a redrawn one, whose old end it
// restores.
void CStGraph::tool_changed(int) {
    // An arc in progress, a drag and the hovered state belong to the tool that was left.
    if (newArc_ || drawing_arc()) drop_arc();
    arcPress_.reset();
    hoverState_ = nullptr;
    borderHighlight_ = false;
    currentArc_ = nullptr;
    drag_ = {};
    update_pointer();
    window_.refresh();
}

// --- Label conflicts -----------------------------------------------------------------------------

void CStGraph::show_label_conflict(std::vector<const CLabel*> labels) {
    conflictMode_ = true;
    // These point at labels inside the graph and are not owned, so restore() has to empty the
    // list.
    conflictLabels_ = std::move(labels);
    window_.refresh();
}

void CStGraph::clear_label_conflict() {
    conflictMode_ = false;
    conflictLabels_.clear();
    window_.refresh();
}

// --- Commands ------------------------------------------------------------------------------------

namespace {
// A function-local static is built on first use, so the check can be installed from another file's
// static initialiser whatever the initialisation order.
CStGraph::LabelConflictCheck& label_conflict_check() {
    static CStGraph::LabelConflictCheck check;
    return check;
}
}  // namespace

void CStGraph::set_label_conflict_check(LabelConflictCheck check) { label_conflict_check() = std::move(check); }

// Returns nullopt for commands this view does not decide. An open in-place editor disables the
// others except Stop, and saving or assigning also needs at least one state.
std::optional<bool> CStGraph::command_enabled(int id) const {
    const bool editing = window_.editor() != nullptr;
    switch (id) {
    case cmd::Stop: return true;
    case cmd::ChangeResetState: return !resetPick_ && !editing;
    case cmd::ChangeParameters: return !editing;
    case cmd::StateAssignment:
    case cmd::FileSave:
    case cmd::FileSaveAs: return !graph_.states.empty() && !editing;
    default: return std::nullopt;
    }
}

void CStGraph::on_command(int id) {
    switch (id) {
    case cmd::Stop:
        // Esc without an editor drops the arc being drawn.
        if (newArc_ || drawing_arc()) drop_arc();
        break;
    case cmd::ChangeResetState:
        if (window_.prompter().ask(Prompt{std::string(graph_text::PickResetState), Buttons::OkCancel, Icon::None, {},
                                          Answer::Ok}) == Answer::Ok)
            resetPick_ = true;
        break;
    case cmd::ChangeParameters: {
        CGraphFormatDialog dialog(GraphFormatDialog::From(window_.params()), window_.prompter(), &window_);
        if (dialog.exec() != QDialog::Accepted) break;
        // Taken after the dialog is accepted and before the parameters change, so Cancel adds no
        // undo step and undo has the earlier values.
        std::any before = window_.snapshot();
        QtStateDialogHost host(window_.prompter(), &window_);
        ApplyGraphParameters(window_.params(), dialog.values(), false, host, window_.prompter());
        window_.push_edit(QObject::tr("Change Parameters"), std::move(before));
        break;
    }
    case cmd::StateAssignment: {
        if (label_conflict_check() && !label_conflict_check()(window_)) break;
        NameList names;
        // The names go in graph order, so a name's position is its state's index.
        for (const auto& state : graph_.states) names.push_back(state->name);
        run_graph_state_assignment(window_, names);
        break;
    }
    case cmd::FileSave: window_.save(); break;
    case cmd::FileSaveAs: window_.save_as(); break;
    default: break;
    }
}

std::set<int> CStGraph::menu_commands() const {
    return {cmd::ChangeParameters, cmd::ChangeResetState, cmd::StateAssignment};
}

// --- Undo ----------------------------------------------------------------------------------------

std::any CStGraph::snapshot() const { return graph_; }

void CStGraph::restore(const std::any& snapshot) {
    // The pointer form of any_cast gives null for another type instead of throwing, and the view
    // is then left as it was.
    const auto* graph = std::any_cast<StateGraph>(&snapshot);
    if (!graph) return;
    // Copied rather than moved, so the same snapshot can be restored again.
    graph_ = *graph;
    // Every pointer into the old graph is gone.
    hoverState_ = nullptr;
    arcPress_.reset();
    borderHighlight_ = false;
    // An unfinished arc goes too, since its `from` points at a state of the replaced graph.
    newArc_.reset();
    currentArc_ = nullptr;
    drag_ = {};
    highlight_ = {};
    editedState_ = nullptr;
    conflictMode_ = false;
    conflictLabels_.clear();
    // Comes after the clearing because the pointer shape depends on whether an arc is being drawn.
    update_pointer();
}

// --- Bounds --------------------------------------------------------------------------------------

QRectF CStGraph::content_bounds() const {
    // Starts as a null rectangle, which a union ignores; a graph without states returns it
    // unchanged.
    QRectF bounds;
    for (const auto& state : graph_.states) {
        bounds |= paint_rect(state->box);
        for (const auto& arc : state->arcs) {
            // The 1 by 1 size makes the point count: a rectangle of zero width and height is null
            // and would be left out of the union.
            for (Point p : arc->points) bounds |= QRectF(paint_point(p), QSizeF(1, 1));
            for (Point p : arc->head.corners) bounds |= QRectF(paint_point(p), QSizeF(1, 1));
            // Label sizes depend on the font, so they are measured with the print font.
            if (arc->labels) bounds |= label_area(*arc, QFontMetricsF(window_.drawing_font(PaintTarget::Print)));
        }
    }
    return bounds;
}

// --- Registration --------------------------------------------------------------------------------

namespace {

std::optional<std::any> ask_state_graph_format(CVrxApp& app) {
    CGraphFormatDialog dialog(GraphFormatDialog::ForNewDocument(), app.prompter(), app.mainFrame());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.values();
}

std::unique_ptr<CGraphView> new_state_graph(Cgraph& window, const std::any& values) {
    // Expects the type that ask_state_graph_format() returned; any other gives nullptr before the
    // window's parameters are touched.
    const auto* format = std::any_cast<GraphFormatDialog>(&values);
    if (!format) return nullptr;
    QtStateDialogHost host(window.prompter(), &window);
    window.params() = NewStateGraphParams(*format, host, window.prompter());
    return std::make_unique<CStGraph>(window, StateGraph());
}

const GraphViewRegistration registration(DocKind::StateGraph,
                                         {ask_state_graph_format, new_state_graph, open_state_graph});

}  // namespace

}  // namespace vrx
