// Drawing arcs in the SM chart view: an arc starts on the border of an element with a free exit
// (a state box's exit, an output box's exit, a condition box's first and then second exit),
// takes a point per click, and ends on the border of another element or, by double-click, where
// it is: then it joins a state box whose arc it ends on, or dangles. With the Move tool an arc's
// end is redrawn from its arrow head, and its other points are dragged.

#include <algorithm>

#include "graph/state_graph.h"
#include "graph/tool_mode.h"
#include "sm/sm_arc_end.h"
#include "sm/sm_shapes.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_coords.h"
#include "ui/sm/csm.h"

namespace vrx {

namespace {

// A click this close to an arc's point grabs it (logical units).
constexpr std::int32_t kGrabDistance = 4;

bool near_point(Point a, Point b) { return std::abs(a.x - b.x) <= kGrabDistance && std::abs(a.y - b.y) <= kGrabDistance; }

}  // namespace

std::optional<ElementRef> CSM::element_with_border_at(Point p) const {
    for (std::uint32_t i = 0; i < chart_.stateBoxes.size(); ++i)
        if (hit_box_border(p, chart_.stateBoxes[i].box, true)) return ElementRef{ElementKind::StateBox, i};
    for (std::uint32_t i = 0; i < chart_.boxes.size(); ++i)
        if (box_border(chart_.boxes[i], p)) return ElementRef{ElementKind::Box, i};
    return std::nullopt;
}

void CSM::track_hover(Point p) {
    std::optional<ElementRef> hover = element_with_border_at(p);
    // Before an arc starts, elements whose exits are all used offer no border.
    if (hover && !newArc_ && !free_exit(chart_, *hover)) hover.reset();
    if (hover != hover_) {
        hover_ = hover;
        window_.refresh();
    }
}

void CSM::mouse_move(const GraphMouse& mouse) {
    pointer_ = model_point(mouse.logical);
    if (static_cast<ToolMode>(window_.tool_mode()) == ToolMode::Arc || newArc_) track_hover(pointer_);
    if (drag_.what != Drag::What::None) drag_.now = pointer_;
    if (newArc_ || drag_.what == Drag::What::Vertex) window_.refresh();
}

bool CSM::grab_arc(Point p) {
    std::optional<ArcSlot> head;
    std::optional<std::pair<ArcSlot, std::size_t>> vertex;
    chart_.for_each_arc([&](const ArcSlot& slot, const CArc_SM& arc) {
        if (head || vertex || arc.points.size() < 2) return;
        if (CArrowHead::from(arc.points[arc.points.size() - 2], arc.points.back()).contains(p)) {
            head = slot;
            return;
        }
        for (std::size_t i = 0; i + 1 < arc.points.size(); ++i)
            if (near_point(arc.points[i], p)) {
                vertex = {slot, i};
                return;
            }
    });
    if (vertex) {
        drag_ = Drag{Drag::What::Vertex, {}, vertex->first, -1, p, p, vertex->second};
        return true;
    }
    if (!head) return false;
    // The arc leaves its slot while its end is drawn again from its last point but one.
    std::any before = window_.snapshot();
    std::optional<CArc_SM>& exit = *chart_.slot(*head);
    NewArc redraw{*head, exit->points, std::move(exit), std::move(before)};
    exit.reset();
    redraw.points.pop_back();
    newArc_ = std::move(redraw);
    window_.refresh();
    return true;
}

void CSM::arc_click(const GraphMouse& mouse) {
    Point p = model_point(mouse.logical);
    track_hover(p);
    if (!newArc_) {
        if (!hover_) return;  // an arc starts on a highlighted border only
        const std::optional<ArcSlot> slot = free_exit(chart_, *hover_);
        if (!slot) return;
        snap_to_box(p, arc_edge_rect(chart_, *hover_));
        newArc_ = NewArc{*slot, {p}, std::nullopt, {}};
        window_.beep();
        window_.refresh();
        return;
    }
    newArc_->points.push_back(p);
    if (hover_) end_arc(true);
    else window_.refresh();
}

void CSM::mouse_double_click(const GraphMouse& mouse) {
    if (!newArc_) return;  // drawn with the Arc tool, or redrawn with Move
    if (newArc_->points.size() < 2 || newArc_->points.back() != model_point(mouse.logical))
        newArc_->points.push_back(model_point(mouse.logical));
    end_arc(false);
}

void CSM::end_arc(bool onBorder) {
    NewArc drawn = std::move(*newArc_);
    newArc_.reset();
    EndedArc ended = vrx::end_arc(chart_, std::move(drawn.points), onBorder ? hover_ : std::nullopt);
    hover_.reset();
    if (ended.points.size() < 2) {
        // A click and nothing more makes no arc; a redrawn arc gets its old end back.
        if (drawn.redrawn) *chart_.slot(drawn.slot) = std::move(drawn.redrawn);
        window_.beep();
        window_.beep();
        window_.refresh();
        return;
    }
    const bool redrawn = drawn.redrawn.has_value();
    std::any before = redrawn ? std::move(drawn.before) : window_.snapshot();
    *chart_.slot(drawn.slot) =
        CArc_SM{std::move(ended.points), ended.destination, redrawn ? drawn.redrawn->label : std::nullopt};
    window_.beep();
    window_.push_edit(redrawn ? QObject::tr("Redraw Arc") : QObject::tr("New Arc"), std::move(before));
}

void CSM::drop_arc() {
    if (!newArc_) return;
    if (newArc_->redrawn) *chart_.slot(newArc_->slot) = std::move(newArc_->redrawn);
    newArc_.reset();
    window_.refresh();
}

}  // namespace vrx
