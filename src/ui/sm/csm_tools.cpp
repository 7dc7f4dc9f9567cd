// The tools of the SM chart view: placing state boxes, condition boxes and conditional output
// boxes with their text editors, attaching exit labels, and the hit test of Edit, Move and Del
// with what each does to the element it found.

#include <QObject>

#include "base/prompter.h"
#include "graph/graph_messages.h"
#include "graph/tool_mode.h"
#include "sm/sm_edit.h"
#include "sm/sm_messages.h"
#include "sm/sm_shapes.h"
#include "sm/sm_texts.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/in_place_editor.h"
#include "ui/shell/text_convert.h"
#include "ui/sm/csm.h"

namespace vrx {

namespace {

// In-place editors are this much smaller than the box they edit (logical units).
constexpr std::int32_t kEditMargin = 4;

}  // namespace

// The tool decides what a press does. Placing and labelling finish or open an editor here, while
// Move may leave a drag in drag_ for mouse_release() or an unfinished arc in newArc_ for the next
// clicks.
void CSM::mouse_press(const GraphMouse& mouse) {
    switch (static_cast<ToolMode>(window_.tool_mode())) {
    case ToolMode::State: place_state(mouse); break;
    case ToolMode::Condition: place_box(BoxKind::Condition, mouse); break;
    case ToolMode::Output: place_box(BoxKind::Output, mouse); break;
    case ToolMode::Arc: arc_click(mouse); break;
    case ToolMode::Label: attach_label(mouse); break;
    case ToolMode::Comment: window_.create_comment(mouse); break;
    case ToolMode::Move:
        // While an arc's end is redrawn the clicks add its points; otherwise an arc grabbed by
        // its arrow head or a point comes before every other hit.
        if (newArc_) arc_click(mouse);
        else if (!grab_arc(model_point(mouse.logical))) act_on_hit(hit_test(mouse), mouse);
        break;
    case ToolMode::Edit:
    case ToolMode::Delete: act_on_hit(hit_test(mouse), mouse); break;
    default: break;
    }
}

// A drag exists only if a press started one, through grab_arc() or act_on_hit(); other releases do
// nothing.
void CSM::mouse_release(const GraphMouse& mouse) {
    if (drag_.what != Drag::What::None) finish_drag(mouse);
}

// --- Placing boxes -------------------------------------------------------------------------------

void CSM::place_state(const GraphMouse& mouse) {
    // The limit is tested before anything changes, so a refusal leaves neither a new box nor a
    // used state number.
    if (chart_.stateBoxes.size() >= kMaxStateBoxes) {
        window_.prompter().show(std::string(graph_message_text(graph_msg::TooManyStates)));
        return;
    }
    // The snapshot must come before the number is advanced and the box added, as it is the state
    // that undo returns to.
    std::any before = window_.snapshot();
    const bool defaultNames = window_.params().defaultStateNames != 0;
    const std::string name = "S" + std::to_string(chart_.nextStateNumber++);
    // The default text is the name and a slash, so the editor needs one column more than the name:
    // "S12" takes 4. Without default names it opens empty and 3 columns wide.
    const int columns = defaultNames ? static_cast<int>(name.size()) + 1 : 3;
    const QSizeF character = window_.char_size();
    const QRectF area(paint_point(mouse.logical), QSizeF(character.width() * columns, character.height()));
    chart_.stateBoxes.emplace_back();
    window_.mark_modified();
    const auto index = static_cast<std::uint32_t>(chart_.stateBoxes.size() - 1);
    // The new box is in the chart before its editor opens, because commit and Esc find it by
    // index. Its rectangle is set from the editor's area on commit.
    open_text_editor({ElementKind::StateBox, index}, area, defaultNames ? latin1_text(name) + QLatin1Char('/') : QString(), true,
                     std::move(before));
    if (defaultNames) window_.show_status(graph_msg::UndoNewState);
}

// Takes the same path as place_state(): check the limit, take the snapshot, append the box, then
// let the editor complete or remove it.
void CSM::place_box(BoxKind kind, const GraphMouse& mouse) {
    if (chart_.boxes.size() >= kMaxBoxes) {
        window_.prompter().show(std::string(sm_msg::kTooManyBoxes));
        return;
    }
    std::any before = window_.snapshot();
    CCondOut box;
    // The kind must be set before the editor opens, since commit asks the box whether it is a
    // condition.
    box.kind = kind;
    chart_.boxes.push_back(box);
    window_.mark_modified();
    const QSizeF character = window_.char_size();
    const QRectF area(paint_point(mouse.logical), QSizeF(character.width() * 3, character.height()));
    open_text_editor({ElementKind::Box, static_cast<std::uint32_t>(chart_.boxes.size() - 1)}, area, QString(), true,
                     std::move(before));
}

void CSM::open_text_editor(const ElementRef& element, const QRectF& area, const QString& text, bool placing,
                           std::any before) {
    // Set before the editor opens, so that paint() leaves the element out from the first repaint
    // on.
    edited_ = element;
    const bool state = element.kind == ElementKind::StateBox;
    // Ends the editing without a commit. An element that was already in the chart stays as it is;
    // one being placed is removed again.
    auto drop_placed = [this, element, placing, state] {
        edited_.reset();
        if (!placing) return;
        if (state) delete_state_box(chart_, element.index);
        else delete_box(chart_, element.index);
    };
    // The closure holds the element by index and keeps its own copy of the snapshot, so after a
    // refused text the next attempt still has the state from before the edit.
    auto commit = [this, element, placing, state, before](CInPlaceEdit& editor) {
        const std::string typed = latin1_bytes(editor.text());
        // Read before the new text is applied, as the comparison below needs the old one.
        const std::string oldText = state ? chart_.stateBoxes[element.index].text() : chart_.boxes[element.index].text;
        const GraphCheck check = state ? apply_state_box_text(chart_.stateBoxes[element.index], typed, window_.params())
                                       : apply_box_text(chart_.boxes[element.index], typed, window_.params());
        if (!check.ok()) {
            window_.prompter().show(check.text());
            return false;
        }
        const bool changed = (state ? chart_.stateBoxes[element.index].text() : chart_.boxes[element.index].text) != oldText;
        // Unchanged text in an existing element makes no undo step and leaves its box alone. A
        // placed element goes on regardless, because it still has no rectangle and its creation is
        // not yet on the undo stack.
        if (changed || placing) {
            // The box follows the editor's final area, with the margin added back that
            // act_on_hit() took off when it opened the editor.
            Rect box = grow_box(model_rect(editor.area()), kEditMargin);
            if (!state && chart_.boxes[element.index].condition() && !placing) {
                // The editor covered the hexagon's editing area; the box lies between its points.
                const std::int32_t half = (box.top - box.bottom) / 2;
                // With top 60 and bottom 36, half is 12, so sides at 100 and 200 become 112 and
                // 188. A condition just placed skips this: its editor opened at the click, not
                // over a hexagon.
                box.left += half;
                box.right -= half;
            }
            (state ? chart_.stateBoxes[element.index].box : chart_.boxes[element.index].box) = box;
            window_.push_edit(state ? QObject::tr("State Box Text") : QObject::tr("Box Text"), before);
        }
        edited_.reset();
        return true;
    };
    auto escape = [this, drop_placed](CInPlaceEdit&) {
        drop_placed();
        window_.refresh();
    };
    // If no editor opens, neither closure will run, so the placed element has to be removed here.
    if (!window_.open_editor(CInPlaceEdit::Kind::OneLine, area, text, {commit, escape})) {
        drop_placed();
        window_.beep();
    }
}

// --- Labels --------------------------------------------------------------------------------------

void CSM::attach_label(const GraphMouse& mouse) {
    // The label area is one character at the click; the first arc crossing it grown by 8 pixels
    // takes the label.
    const QSizeF character = window_.char_size();
    const QRectF area(paint_point(mouse.logical), character);
    // arcs_in() works in viewport pixels, so the area is mapped first and the margin of 8 stays
    // the same at any zoom.
    const QRectF deviceArea = window_.canvas()->paint_to_viewport().mapRect(area);
    const std::vector<ArcSlot> arcs = arcs_in(deviceArea.adjusted(-8, -8, 8, 8));
    if (arcs.empty()) {
        window_.beep();
        return;
    }
    std::any before = window_.snapshot();
    // The qualifier is needed because this member hides the free function of the same name. A
    // returned text is the reason for refusal, and then no undo step is made.
    if (auto refusal = vrx::attach_label(chart_, arcs.front(), model_rect(area))) {
        window_.prompter().show(std::string(*refusal));
        window_.beep();
        return;
    }
    window_.push_edit(QObject::tr("New Label"), std::move(before));
}

// --- Hit test ------------------------------------------------------------------------------------

std::vector<ArcSlot> CSM::arcs_in(const QRectF& deviceRect) const {
    const CGraphCanvas& canvas = *window_.canvas();
    const QRect r = deviceRect.toAlignedRect();
    // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the edge: left
    // 10 and width 8 give right() 17 and an edge at 18.
    const Rect square{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    auto to_device = [&](Point p) {
        const QPointF d = canvas.to_viewport(paint_point(p));
        return Point{qRound(d.x()), qRound(d.y())};
    };
    std::vector<ArcSlot> found;
    chart_.for_each_arc([&](const ArcSlot& slot, const CArc_SM& arc) {
        // One crossing segment is enough, and returning at once keeps an arc from being listed
        // twice. An arc with fewer than two points has no segment and is not found.
        for (std::size_t i = 1; i < arc.points.size(); ++i)
            if (clip_segment(to_device(arc.points[i - 1]), to_device(arc.points[i]), square)) {
                found.push_back(slot);
                return;
            }
    });
    return found;
}

std::vector<ArcSlot> CSM::arcs_near(QPointF device, double half) const {
    // half is the distance from the centre to a side, so 4 gives a square of 8 by 8 pixels around
    // the click.
    return arcs_in(QRectF(device - QPointF(half, half), QSizeF(2 * half, 2 * half)));
}

// The order is the priority: labels first, since they lie on arcs, then state boxes, other boxes,
// comments and finally arcs. Within a group the first match wins, even where elements overlap.
CSM::Hit CSM::hit_test(const GraphMouse& mouse) const {
    const Point p = model_point(mouse.logical);
    Hit hit;
    chart_.for_each_arc([&](const ArcSlot& slot, const CArc_SM& arc) {
        // for_each_arc() runs on after a match, so the test for None keeps the first label found.
        if (hit.what == Hit::What::None && arc.label && arc.label->rect.contains(p)) {
            hit.what = Hit::What::Label;
            hit.arc = slot;
        }
    });
    if (hit.what != Hit::What::None) return hit;
    for (std::uint32_t i = 0; i < chart_.stateBoxes.size(); ++i)
        if (chart_.stateBoxes[i].box.contains(p)) return {Hit::What::State, {ElementKind::StateBox, i}, {}, -1, {}};
    for (std::uint32_t i = 0; i < chart_.boxes.size(); ++i)
        if (box_outline_contains(chart_.boxes[i], 0, p)) return {Hit::What::Box, {ElementKind::Box, i}, {}, -1, {}};
    if (const int comment = window_.comment_at(p); comment >= 0) return {Hit::What::Comment, {}, {}, comment, {}};
    // Edit does nothing with an arc, so for that tool a click on a bare line counts as no hit.
    if (static_cast<ToolMode>(window_.tool_mode()) != ToolMode::Edit) {
        hit.arcs = arcs_near(mouse.device, 4);
        if (!hit.arcs.empty()) hit.what = Hit::What::Arcs;
    }
    return hit;
}

// The highlight is set and repainted before the question, so the user sees what it is about. Both
// highlights are cleared before returning, so none is left pointing at an element the caller then
// deletes.
bool CSM::ask_about(std::optional<ElementRef> element, std::optional<ArcSlot> arc, std::string_view question) {
    highlight_ = element;
    highlightArc_ = arc;
    window_.refresh();
    const bool yes = window_.ask_yes_no(question);
    highlight_.reset();
    highlightArc_.reset();
    window_.refresh();
    return yes;
}

void CSM::act_on_hit(const Hit& hit, const GraphMouse& mouse) {
    const auto tool = static_cast<ToolMode>(window_.tool_mode());
    const Point p = model_point(mouse.logical);
    // start and now both begin at the click; finish_drag() later measures the movement from start.
    auto start_drag = [&](Drag::What what) { drag_ = {what, hit.element, hit.arc, hit.comment, p, p}; };
    // Taken ahead of the change that a case may make. Cases that start a drag leave it unused, as
    // finish_drag() takes its own.
    std::any before = window_.snapshot();
    switch (hit.what) {
    case Hit::What::None: break;
    case Hit::What::Label:
        if (tool == ToolMode::Edit) {
            // A label has two values, so editing it means switching to the other one, without an
            // editor.
            invert_label(chart_, hit.arc);
            window_.push_edit(QObject::tr("Edit Label"), std::move(before));
        } else if (tool == ToolMode::Move) {
            start_drag(Drag::What::Label);
        } else if (ask_about(std::nullopt, hit.arc, graph_text::DeleteBlueLabel)) {
            chart_.arc(hit.arc)->label.reset();
            window_.push_edit(QObject::tr("Delete Label"), std::move(before));
        }
        break;
    case Hit::What::State:
    case Hit::What::Box: {
        const bool state = hit.what == Hit::What::State;
        if (tool == ToolMode::Edit) {
            if (state) {
                const CGrfState_SM& s = chart_.stateBoxes[hit.element.index];
                // The editor sits 4 units inside each edge, so a box 40 wide gets an editor 32
                // wide; commit adds the margin back.
                open_text_editor(hit.element, paint_rect(grow_box(s.box, -kEditMargin)), latin1_text(s.text()), false,
                                 std::move(before));
            } else {
                const CCondOut& b = chart_.boxes[hit.element.index];
                // A condition's text may extend into the hexagon's points, so its editor gets that
                // wider area, which commit then narrows to the box.
                const Rect area = b.condition() ? condition_editing_area(b.box) : b.box;
                open_text_editor(hit.element, paint_rect(grow_box(area, -kEditMargin)), latin1_text(b.text), false,
                                 std::move(before));
            }
        } else if (tool == ToolMode::Move) {
            start_drag(Drag::What::Element);
        } else if (ask_about(hit.element, std::nullopt, state ? graph_text::DeleteBlueState : sm_msg::kDeleteBox)) {
            if (state) delete_state_box(chart_, hit.element.index);
            else delete_box(chart_, hit.element.index);
            window_.push_edit(state ? QObject::tr("Delete State") : QObject::tr("Delete Box"), std::move(before));
        }
        break;
    }
    case Hit::What::Comment:
        if (tool == ToolMode::Edit) window_.edit_comment(hit.comment);
        else if (tool == ToolMode::Move) start_drag(Drag::What::Comment);
        else window_.delete_comment(hit.comment);
        break;
    case Hit::What::Arcs:
        // Moving an arc is handled by grab_arc() before the hit test, so what arrives here with
        // the Move tool is a line away from any point, and nothing happens.
        if (tool != ToolMode::Delete) break;
        // With several arcs near the click the choice would be arbitrary, so the user is told and
        // nothing is deleted.
        if (hit.arcs.size() > 1) {
            window_.prompter().show(std::string(graph_text::MoreThanOneArc));
        } else if (ask_about(std::nullopt, hit.arcs.front(), graph_text::DeleteBlueArc)) {
            vrx::delete_arc(chart_, hit.arcs.front());
            window_.push_edit(QObject::tr("Delete Arc"), std::move(before));
        }
        break;
    }
}

// Up to here a drag has changed nothing in the chart; the release applies it as one undo step.
void CSM::finish_drag(const GraphMouse& mouse) {
    const Drag drag = drag_;
    // Cleared first, so that repaints and messages during the rest of this method no longer see a
    // drag.
    drag_ = {};
    const Point end = model_point(mouse.logical);
    const std::int32_t dx = end.x - drag.start.x, dy = end.y - drag.start.y;
    // A press and release at the same place is no move and adds no undo step.
    if (dx == 0 && dy == 0) {
        window_.refresh();
        return;
    }
    std::any before = window_.snapshot();
    switch (drag.what) {
    case Drag::What::Element:
        move_element(chart_, drag.element, dx, dy);
        window_.push_edit(QObject::tr("Move"), std::move(before));
        break;
    case Drag::What::Comment: window_.move_comment(drag.comment, dx, dy); break;
    case Drag::What::Vertex:
        // The point goes to the pointer itself, as the preview showed it, and not by the offset:
        // it may have been grabbed up to 4 units away.
        chart_.arc(drag.arc)->points[drag.vertex] = end;
        window_.push_edit(QObject::tr("Move Arc Point"), std::move(before));
        break;
    case Drag::What::Label: {
        // A label stays on an arc: the one arc its new place crosses, or the move is undone.
        const Rect moved = chart_.arc(drag.arc)->label->rect.moved(dx, dy);
        const std::vector<ArcSlot> arcs = arcs_in(
            window_.canvas()->paint_to_viewport().mapRect(paint_rect(grow_box(moved, 2 * kEditMargin))));
        // With no arc, or with several, the label has no clear owner. Nothing has been changed
        // yet, so leaving the switch is enough to keep the old place.
        if (arcs.size() != 1) {
            window_.beep();
            break;
        }
        // The arc found may be the label's own or another one, so both slots are passed.
        if (auto refusal = move_label(chart_, drag.arc, arcs.front(), moved)) {
            window_.prompter().show(std::string(*refusal));
            window_.beep();
            break;
        }
        window_.push_edit(QObject::tr("Move Label"), std::move(before));
        break;
    }
    case Drag::What::None: break;
    }
    // Refused drops come here too, so the view is repainted after them as well.
    window_.refresh();
}

}  // namespace vrx
