// The tools of the state graph view: placing and editing states, attaching and editing labels,
// the hit test of Edit, Move and Del, moving and deleting elements, Change Reset State.

#include <QApplication>
#include <QCursor>

#include <algorithm>

#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "graph/label_check.h"
#include "graph/tool_mode.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/in_place_editor.h"
#include "ui/graph/st_graph.h"
#include "ui/shell/text_convert.h"

namespace vrx {

namespace {

// In-place editors are this much smaller than the box they edit (logical units).
constexpr std::int32_t kEditMargin = 4;
// A click this close to an arc's point grabs it (logical units).
constexpr std::int32_t kGrabDistance = 4;

// Strips spaces at the front and nothing else: "  S1 " becomes "S1 ", and a text of spaces becomes
// empty, which commit_state_editor() rejects.
QString without_leading_blanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    return text.mid(i);
}

// The reach is a square, not a circle: an offset of (4, 4) still counts, one of (5, 0) does not.
bool near_point(Point a, Point b) {
    return std::abs(a.x - b.x) <= kGrabDistance && std::abs(a.y - b.y) <= kGrabDistance;
}

}  // namespace

// --- Mouse ---------------------------------------------------------------------------------------

void CStGraph::mouse_press(const GraphMouse& mouse) {
    // A pending choice of the reset state takes the press before any tool sees it, and goes on
    // doing so until pick_reset_state() finds a state under the pointer.
    if (resetPick_) {
        pick_reset_state(mouse);
        return;
    }
    switch (static_cast<ToolMode>(window_.tool_mode())) {
    case ToolMode::State: place_state(mouse); break;
    case ToolMode::Arc: arc_press(mouse); break;
    case ToolMode::Label: attach_label(mouse); break;
    case ToolMode::Comment: window_.create_comment(mouse); break;
    case ToolMode::Move:
        // Grabbing an arrow head with the Move tool goes through restart_arc_end(), so an arc can
        // be in the making here too. Its clicks must reach the arc and not start a new hit test.
        if (drawing_arc()) {
            arc_click(mouse);
            break;
        }
        [[fallthrough]];
    case ToolMode::Edit:
    case ToolMode::Delete: act_on_hit(hit_test(mouse), mouse); break;
    default: break;
    }
}

void CStGraph::mouse_release(const GraphMouse& mouse) {
    if (drag_.what != Drag::What::None) finish_drag(mouse);
    if (arcPress_) arc_release(mouse);
}

// --- States --------------------------------------------------------------------------------------

void CStGraph::place_state(const GraphMouse& mouse) {
    // The limit is tested before the snapshot and before a number is drawn, so a refused placement
    // changes nothing.
    if (static_cast<int>(graph_.states.size()) >= kMaxGraphStates) {
        window_.prompter().show(std::string(graph_message_text(graph_msg::TooManyStates)));
        return;
    }
    std::any before = window_.snapshot();
    const GraphParams& params = window_.params();
    // The number is used up by every placement, also when the name is not taken.
    const std::string name = "S" + std::to_string(graph_.nextStateNumber++);
    const QSizeF character = window_.char_size();
    const QPointF at = paint_point(mouse.logical);

    auto state = std::make_unique<CGrfState>();
    // Moore states are excluded because their text must hold a slash, which commit_state_editor()
    // insists on, so the user has to complete it.
    if (!params.moore() && params.defaultStateNames != 0) {
        // A Mealy state with a default name needs no typing.
        state->name = name;
        const QRectF text(at, QSizeF(character.width() * static_cast<double>(name.size()), character.height()));
        state->box = grow_box(model_rect(text), kEditMargin);
        graph_.add_state(std::move(state));
        window_.push_edit(QObject::tr("New State"), std::move(before));
        window_.show_status(graph_msg::UndoNewState);
        return;
    }
    // Width of the editor in characters. With default names only Moore states get this far: "S12"
    // takes 3 columns and its slash one more, which makes 4.
    const int columns = params.defaultStateNames != 0 ? static_cast<int>(name.size()) + 1 : (params.moore() ? 3 : 2);
    const QRectF area(at, QSizeF(character.width() * columns, character.height()));
    // The state joins the graph before its text is known. From here on either the commit gives it
    // a text or the escape path of open_state_editor() deletes it again.
    CGrfState& placed = graph_.add_state(std::move(state));
    placed.box = model_rect(area);
    window_.mark_modified();
    const QString text = params.defaultStateNames != 0 ? latin1_text(name) + QLatin1Char('/') : QString();
    open_state_editor(placed, area, text, true, std::move(before));
}

// The callbacks hold the state by reference, so it must live as long as the editor does. The
// snapshot is captured by value and passed on without being moved from, because a rejected commit
// can be followed by another one that still needs it.
void CStGraph::open_state_editor(CGrfState& state, const QRectF& area, const QString& text, bool placing,
                                 std::any before) {
    editedState_ = &state;
    auto commit = [this, &state, placing, before](CInPlaceEdit& editor) {
        return commit_state_editor(state, editor, before, placing);
    };
    auto escape = [this, &state, placing](CInPlaceEdit&) {
        editedState_ = nullptr;
        // A state being placed goes again; an edited state keeps its text.
        if (placing) graph_.delete_state(&state);
        window_.refresh();
    };
    // An editor that fails to open is treated like an escape, otherwise a state being placed would
    // stay in the graph without a text.
    if (!window_.open_editor(CInPlaceEdit::Kind::OneLine, area, text, {commit, escape})) {
        editedState_ = nullptr;
        if (placing) graph_.delete_state(&state);
        window_.beep();
    }
}

// Returns false to keep the editor open after a message and true when the text has been taken.
// editedState_ is cleared on success alone, so the box stays unpainted beneath the editor while
// the user corrects the text.
bool CStGraph::commit_state_editor(CGrfState& state, CInPlaceEdit& editor, const std::any& before, bool placing) {
    const GraphParams& params = window_.params();
    const QString typed = without_leading_blanks(editor.text());
    if (typed.isEmpty()) {
        window_.prompter().show(std::string(graph_message_text(graph_msg::EnterText)));
        return false;
    }
    if (params.moore() && !typed.contains(QLatin1Char('/'))) {
        window_.prompter().show(std::string(graph_message_text(graph_msg::MissingSlash)));
        return false;
    }
    // The arc end on the right edge of the old box follows that edge to the new box.
    CArc* rightEnd = nullptr;
    bool rightEndFirst = false;
    // The search compares with the old box and so has to run before state.box is replaced. The
    // first matching end is kept; for an arc from the state to itself the starting end is tested
    // first.
    for (const auto& source : graph_.states)
        for (const auto& arc : source->arcs) {
            if (rightEnd || arc->points.empty()) continue;
            if (arc->from == &state && hit_right_edge(arc->points.front(), state.box)) {
                rightEnd = arc.get();
                rightEndFirst = true;
            } else if (arc->to == &state && hit_right_edge(arc->points.back(), state.box)) {
                rightEnd = arc.get();
            }
        }

    const std::string text = latin1_bytes(typed);
    // Must be worked out before apply_state_text() writes the new text into the state, or old and
    // new could no longer be told apart.
    const bool changed = text != state.state_text(params);
    const GraphCheck check = apply_state_text(state, text, params);
    if (!check.ok()) {
        window_.prompter().show(check.text());
        return false;
    }
    if (changed) {
        state.box = grow_box(model_rect(editor.area()), kEditMargin);
        if (rightEnd) {
            Point& end = rightEndFirst ? rightEnd->points.front() : rightEnd->points.back();
            // Only x follows the edge, the end keeps its height. A right edge going from 140 to
            // 156 takes the end from x 140 to 156.
            end.x = state.box.normalized().right;
            rightEnd->update_head();
        }
    }
    editedState_ = nullptr;
    // A placement is recorded even if the text equals what the state already had; an edit that
    // changes nothing leaves no undo step.
    if (placing || changed) window_.push_edit(placing ? QObject::tr("New State") : QObject::tr("Edit State"), before);
    return true;
}

// The first state containing the point wins. Picking the present reset state ends the choice
// without an undo step, while a click beside all states beeps and leaves the choice pending.
void CStGraph::pick_reset_state(const GraphMouse& mouse) {
    const Point p = model_point(mouse.logical);
    for (const auto& state : graph_.states) {
        if (!state->box.contains(p)) continue;
        resetPick_ = false;
        if (state.get() != graph_.reset_state()) {
            std::any before = window_.snapshot();
            graph_.make_reset_state(state.get());
            window_.push_edit(QObject::tr("Change Reset State"), std::move(before));
        }
        return;
    }
    window_.beep();
}

// --- Hit test ------------------------------------------------------------------------------------

CStGraph::Hit CStGraph::hit_test(const GraphMouse& mouse) {
    // Finds what lies under the pointer, the first match winning. For each state in turn its arcs'
    // handles (Move only) and label lists come before its box; comments follow, then arc lines.
    // With the Move tool this is more than a test: it can itself start redrawing an arc end or
    // dragging a point.
    const Point p = model_point(mouse.logical);
    const bool move = window_.tool_mode() == static_cast<int>(ToolMode::Move);
    Hit hit;
    for (const auto& state : graph_.states) {
        for (const auto& arc : state->arcs) {
            if (move && arc->points.size() >= 2) {
                // The arrow head redraws the arc's end; another point is dragged.
                if (arc->head.contains(p)) {
                    restart_arc_end(*arc);
                    // The work has already begun, so an empty hit is returned to make act_on_hit()
                    // do nothing.
                    return {};
                }
                // The last point is left out because the arrow head stands for it: of three
                // points, 0 and 1 can be dragged.
                for (std::size_t i = 0; i + 1 < arc->points.size(); ++i)
                    if (near_point(arc->points[i], p)) {
                        // Taken at the press and kept in arcBefore_, since the edit is recorded in
                        // a later event, when finish_drag() runs.
                        std::any before = window_.snapshot();
                        arcBefore_ = std::move(before);
                        drag_ = Drag{Drag::What::Vertex, nullptr, arc.get(), -1, static_cast<int>(i), p, p};
                        arc->drawing = true;
                        return {};
                    }
            }
            if (arc->labels && arc->labels->rect.contains(p)) {
                hit.what = Hit::What::LabelList;
                hit.arc = arc.get();
                return hit;
            }
        }
        if (state->box.contains(p)) {
            hit.what = Hit::What::State;
            hit.state = state.get();
            return hit;
        }
    }
    if (const int comment = window_.comment_at(p); comment >= 0) {
        hit.what = Hit::What::Comment;
        hit.comment = comment;
        return hit;
    }
    // Editing has no action for an arc line, so arcs are not looked for. This search uses device
    // coordinates, unlike the tests above, which work in model units.
    if (window_.tool_mode() != static_cast<int>(ToolMode::Edit)) {
        hit.arcs = arcs_near(mouse.device, 4);
        if (!hit.arcs.empty()) hit.what = Hit::What::Arcs;
    }
    return hit;
}

void CStGraph::act_on_hit(const Hit& hit, const GraphMouse& mouse) {
    const auto mode = static_cast<ToolMode>(window_.tool_mode());
    const Point p = model_point(mouse.logical);
    switch (hit.what) {
    case Hit::What::None: break;
    case Hit::What::State:
        if (mode == ToolMode::Edit) {
            // The box is shrunk by the margin that commit_state_editor() adds to the editor's
            // area, so that editing does not make the box creep larger.
            open_state_editor(*hit.state, paint_rect(grow_box(hit.state->box, -kEditMargin)),
                              latin1_text(hit.state->state_text(window_.params())), false, window_.snapshot());
        } else if (mode == ToolMode::Move) {
            // Nothing moves yet. start and now are equal at first, so the outline begins on the
            // state itself, and finish_drag() applies the distance at release.
            drag_ = Drag{Drag::What::State, hit.state, nullptr, -1, 0, p, p};
        } else {
            delete_state(*hit.state);
        }
        break;
    case Hit::What::Arcs:
        if (mode != ToolMode::Delete) break;
        if (hit.arcs.size() == 1) delete_arc(*hit.arcs.front());
        else window_.prompter().show(std::string(graph_text::MoreThanOneArc));
        break;
    case Hit::What::LabelList:
        if (mode == ToolMode::Edit) open_label_editor(*hit.arc, window_.snapshot());
        else if (mode == ToolMode::Move) drag_ = Drag{Drag::What::LabelList, nullptr, hit.arc, -1, 0, p, p};
        else delete_label_list(*hit.arc);
        break;
    case Hit::What::Comment:
        if (mode == ToolMode::Edit) window_.edit_comment(hit.comment);
        else if (mode == ToolMode::Move) drag_ = Drag{Drag::What::Comment, nullptr, nullptr, hit.comment, 0, p, p};
        else window_.delete_comment(hit.comment);
        break;
    }
}

// --- Questions and deletion ----------------------------------------------------------------------

bool CStGraph::ask_about(Highlight highlight, std::string_view question) {
    // The highlight is cleared before the answer is returned, so highlight_ holds no pointer to an
    // element that the caller then deletes.
    show_highlight(highlight);
    const bool yes = window_.ask_yes_no(question);
    clear_highlight();
    return yes;
}

void CStGraph::show_highlight(Highlight highlight) {
    highlight_ = highlight;
    // repaint() draws at once, whereas update() would wait for the event loop and the question
    // could appear before its highlight.
    window_.canvas()->viewport()->repaint();
}

void CStGraph::highlight_state(const CGrfState& state) { show_highlight({&state, nullptr, false}); }

void CStGraph::highlight_label_list(const CArc& arc) { show_highlight({nullptr, &arc, true}); }

void CStGraph::highlight_arc(const CArc& arc) { show_highlight({nullptr, &arc, false}); }

void CStGraph::clear_highlight() {
    highlight_ = {};
    window_.refresh();
}

// Asks about one arc after another and stops at the first yes: if the second of three is accepted,
// the third is not offered. Returns null when every arc is refused or the list is empty.
CArc* CStGraph::choose_arc(const std::vector<CArc*>& arcs) {
    for (CArc* arc : arcs)
        if (ask_about({nullptr, arc, false}, graph_text::AttachToBlueArc)) return arc;
    return nullptr;
}

void CStGraph::delete_state(CGrfState& state) {
    if (!ask_about({&state, nullptr, false}, graph_text::DeleteBlueState)) return;
    std::any before = window_.snapshot();
    graph_.delete_state(&state);
    window_.push_edit(QObject::tr("Delete State"), std::move(before));
}

void CStGraph::delete_arc(CArc& arc) {
    if (!ask_about({nullptr, &arc, false}, graph_text::DeleteBlueArc)) return;
    std::any before = window_.snapshot();
    graph_.delete_arc(&arc);
    window_.push_edit(QObject::tr("Delete Arc"), std::move(before));
}

void CStGraph::delete_label_list(CArc& arc) {
    if (!ask_about({nullptr, &arc, true}, graph_text::DeleteBlueLabel)) return;
    std::any before = window_.snapshot();
    // The arc itself stays. labels and labelled are changed together so that they keep saying the
    // same thing.
    arc.labels.reset();
    arc.labelled = false;
    window_.push_edit(QObject::tr("Delete Label"), std::move(before));
}

// --- Labels --------------------------------------------------------------------------------------

void CStGraph::attach_label(const GraphMouse& mouse) {
    const QSizeF character = window_.char_size();
    const QRectF area(paint_point(mouse.logical), QSizeF(3 * character.width(), character.height()));
    const QRectF deviceArea = window_.canvas()->paint_to_viewport().mapRect(area);
    // The search reaches 8 device units beyond the label's area on each side, so a click need not
    // touch the arc.
    const std::vector<CArc*> near = arcs_in(deviceArea.adjusted(-8, -8, 8, 8));
    if (near.empty()) {
        window_.beep();
        return;
    }
    std::vector<CArc*> free;
    std::copy_if(near.begin(), near.end(), std::back_inserter(free), [](const CArc* arc) { return !arc->labels; });
    if (free.empty()) {
        window_.prompter().show(std::string(graph_text::ArcAlreadyLabelled));
        return;
    }
    // The user is asked only when geometry cannot decide. A single free arc is taken; among
    // several, the one crossing the area without its margin is. With two free arcs nearby and just
    // one crossing, no question appears.
    CArc* arc = free.size() == 1 ? free.front() : nullptr;
    if (!arc) {
        std::vector<CArc*> crossing;
        for (CArc* candidate : arcs_in(deviceArea))
            if (std::find(free.begin(), free.end(), candidate) != free.end()) crossing.push_back(candidate);
        arc = crossing.size() == 1 ? crossing.front() : choose_arc(free);
    }
    if (!arc) {
        window_.beep();
        return;
    }
    std::any before = window_.snapshot();
    // The list starts without labels, and that emptiness is how cancel_label_editor() recognises
    // one that was never confirmed. The snapshot above comes first, so it shows the arc still
    // unlabelled.
    arc->labels = CLabelList{model_rect(area), {}};
    open_label_editor(*arc, std::move(before));
}

void CStGraph::edit_label_list(CArc& arc) {
    if (!arc.labels || !window_.select_tool(static_cast<int>(ToolMode::Edit))) return;
    currentArc_ = &arc;
    open_label_editor(arc, window_.snapshot());
}

// The arc must already have a label list. labelEditing keeps paint_arc() from drawing that list
// under the editor until the edit is committed or cancelled.
void CStGraph::open_label_editor(CArc& arc, std::any before) {
    arc.labelEditing = true;
    auto commit = [this, &arc, before](CInPlaceEdit& editor) { return commit_label_editor(arc, editor, before); };
    auto escape = [this, &arc](CInPlaceEdit&) { cancel_label_editor(arc); };
    const QString text = latin1_text(arc.labels->display_text());
    if (!window_.open_editor(CInPlaceEdit::Kind::OneLine, paint_rect(arc.labels->rect), text, {commit, escape})) {
        cancel_label_editor(arc);
        window_.beep();
    }
    window_.refresh();
}

bool CStGraph::commit_label_editor(CArc& arc, CInPlaceEdit& editor, const std::any& before) {
    // Blank text counts as a cancel, not as a deletion: confirmed labels stay, and true lets the
    // editor close.
    if (editor.text().trimmed().isEmpty()) {
        cancel_label_editor(arc);
        return true;
    }
    CLabelList& list = *arc.labels;
    const std::string old = list.display_text();
    const std::string text = latin1_bytes(editor.text());
    // The new text goes into the list before it is checked, because check_label_list() works on
    // the list. The old text has to be saved before this.
    set_label_list_text(list, text);
    const GraphCheck check = check_label_list(window_.params(), list);
    if (!check.ok()) {
        // The labels stay as they were; the editor keeps the new text for correcting it.
        set_label_list_text(list, old);
        // The result of this call is dropped; check still describes the rejected text, which is
        // what the message must show.
        check_label_list(window_.params(), list);
        window_.prompter().show(check.text());
        return false;
    }
    // conflictLabels_ refers to labels by address, and the list's labels have just been set anew.
    if (conflictMode_) clear_label_conflict();
    const bool changed = text != old;
    if (changed) list.rect = model_rect(editor.area());
    arc.labelled = true;
    arc.labelEditing = false;
    if (changed) window_.push_edit(QObject::tr("Label"), before);
    else window_.refresh();
    return true;
}

void CStGraph::cancel_label_editor(CArc& arc) {
    // A label list never confirmed goes; a confirmed one keeps its labels.
    if (arc.labels && arc.labels->labels.empty()) arc.labels.reset();
    arc.labelEditing = false;
    // Derived from labels after the possible reset above, so an abandoned new list leaves the arc
    // unlabelled and an old one leaves it labelled.
    arc.labelled = arc.labels.has_value();
    window_.refresh();
}

// --- Moving --------------------------------------------------------------------------------------

void CStGraph::finish_drag(const GraphMouse& mouse) {
    // The drag is copied and drag_ cleared first, because moving a label list may ask a question,
    // and the repaint for it would still show the outline.
    const Drag drag = drag_;
    drag_ = {};
    const Point p = model_point(mouse.logical);
    const std::int32_t dx = p.x - drag.start.x;
    const std::int32_t dy = p.y - drag.start.y;
    switch (drag.what) {
    case Drag::What::Vertex:
        drag.arc->points[static_cast<std::size_t>(drag.vertex)] = p;
        drag.arc->drawing = false;
        drag.arc->update_head();
        // A press and release on the same spot gives dx = dy = 0 and records no edit, here and in
        // the cases below.
        if (dx != 0 || dy != 0) window_.push_edit(QObject::tr("Move Arc Point"), arcBefore_);
        break;
    case Drag::What::State:
        if (dx != 0 || dy != 0) move_state(*drag.state, dx, dy);
        break;
    case Drag::What::LabelList:
        if ((dx != 0 || dy != 0) && !move_label_list(*drag.arc, dx, dy)) window_.beep();
        break;
    case Drag::What::Comment:
        if (dx != 0 || dy != 0) window_.move_comment(drag.comment, dx, dy);
        break;
    case Drag::What::None: break;
    }
    window_.refresh();
}

void CStGraph::move_state(CGrfState& state, std::int32_t dx, std::int32_t dy) {
    std::any before = window_.snapshot();
    graph_.move_state(state, dx, dy);
    window_.push_edit(QObject::tr("Move State"), std::move(before));
}

// Returns false only if no arc lies near the new place, which makes finish_drag() beep. A refusal
// with a message or a declined question returns true, as the user has already had an answer.
bool CStGraph::move_label_list(CArc& arc, std::int32_t dx, std::int32_t dy) {
    const Rect moved = arc.labels->rect.moved(dx, dy);
    // The label list must stay on an arc: one crossing its new place and carrying no other label.
    const QRectF area = paint_rect(grow_box(moved, kEditMargin));
    const std::vector<CArc*> found = arcs_in(window_.canvas()->paint_to_viewport().mapRect(area));
    if (found.empty()) return false;
    std::vector<CArc*> free;
    // The list's own arc counts as free although it is labelled, since a shift along the same arc
    // must remain possible.
    std::copy_if(found.begin(), found.end(), std::back_inserter(free),
                 [&arc](const CArc* other) { return other == &arc || !other->labels; });
    if (free.empty()) {
        window_.prompter().show(std::string(graph_text::LabelOnLabelledArc));
        return true;
    }
    CArc* target = free.size() == 1 ? free.front() : choose_arc(free);
    if (!target) return true;
    std::any before = window_.snapshot();
    // The new rectangle is set before the list changes hands, so that it travels along to the
    // target arc.
    arc.labels->rect = moved;
    if (target != &arc) {
        target->labels = std::move(arc.labels);
        target->labelled = true;
        // Moving from an optional leaves it holding a moved-from value, so without the reset the
        // old arc would still count as having labels.
        arc.labels.reset();
        arc.labelled = false;
    }
    window_.push_edit(QObject::tr("Move Label"), std::move(before));
    return true;
}

}  // namespace vrx
