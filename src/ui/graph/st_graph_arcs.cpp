// Arcs of the state graph view: hovering over state borders, drawing an arc click by click with
// a rubber band, ending it on a border (or dangling by a double-click), redrawing an arc's end,
// dragging its points, and finding arcs near a point. Also the pointer shapes of the tools.

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/prompter.h"
#include "graph/tool_mode.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/st_graph.h"

namespace vrx {

namespace {

// The pointer of the Label tool: a hollow rectangle 22 x 14 pixels, hot spot top-left.
QCursor label_cursor() {
    QPixmap shape(22, 14);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 21, 13);
    painter.end();
    return QCursor(shape, 0, 0);
}

}  // namespace

// --- Finding arcs --------------------------------------------------------------------------------

std::vector<CArc*> CStGraph::arcs_in(const QRectF& deviceRect) const {
    const CGraphCanvas& canvas = *window_.canvas();
    const auto to_device = [&canvas](Point p) {
        const QPointF device = canvas.to_viewport(paint_point(p));
        return Point{qRound(device.x()), qRound(device.y())};
    };
    const QRect r = deviceRect.toAlignedRect();
    std::vector<CArc*> found;
    arcs_in_rect(graph_, Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, to_device, found);
    return found;
}

std::vector<CArc*> CStGraph::arcs_near(QPointF device, double half) const {
    return arcs_in(QRectF(device - QPointF(half, half), QSizeF(2 * half, 2 * half)));
}

// --- Pointer -------------------------------------------------------------------------------------

void CStGraph::update_pointer() const {
    switch (static_cast<ToolMode>(window_.tool_mode())) {
    case ToolMode::Label:
        window_.set_pointer(window_.editor() ? QCursor(Qt::IBeamCursor) : label_cursor());
        break;
    case ToolMode::Arc:
    case ToolMode::Move: window_.set_pointer(drawing_arc() ? QCursor(Qt::BlankCursor) : QCursor(Qt::CrossCursor)); break;
    case ToolMode::Delete: window_.set_pointer(QCursor(Qt::CrossCursor)); break;
    default: window_.set_pointer(QCursor(Qt::IBeamCursor)); break;
    }
}

// --- Hover ---------------------------------------------------------------------------------------

void CStGraph::track_hover(Point p) {
    if (hoverState_) {
        // Leaving the box grown by 3 units forgets the state; its border band highlights it.
        if (!hoverState_->box.grown(kBorderBand).contains(p)) {
            hoverState_ = nullptr;
            borderHighlight_ = false;
        } else {
            borderHighlight_ = hit_box_border(p, hoverState_->box, true);
        }
    }
    if (!hoverState_) {
        for (const auto& state : graph_.states) {
            const bool border = hit_box_border(p, state->box, true);
            if (border || state->box.contains(p)) {
                hoverState_ = state.get();
                borderHighlight_ = border;
                break;
            }
        }
    }
}

void CStGraph::mouse_move(const GraphMouse& mouse) {
    const Point p = model_point(mouse.logical);
    if (drag_.what == Drag::What::Vertex) {
        drag_.arc->points[static_cast<std::size_t>(drag_.vertex)] = p;
        drag_.now = p;
        window_.refresh();
        return;
    }
    if (drag_.what != Drag::What::None) {
        drag_.now = p;
        window_.refresh();
        return;
    }
    const auto mode = static_cast<ToolMode>(window_.tool_mode());
    if (arcPress_) arc_drag(mouse);
    if (mode == ToolMode::Arc || (mode == ToolMode::Move && drawing_arc())) {
        const CGrfState* hovered = hoverState_;
        const bool border = borderHighlight_;
        track_hover(p);
        if (mode == ToolMode::Arc && hovered != hoverState_) show_arc_hint(hoverState_);
        if (drawing_arc()) {
            lastPointer_ = p;
            pointerSeen_ = true;
        }
        if (drawing_arc() || hovered != hoverState_ || border != borderHighlight_) window_.refresh();
    }
    update_pointer();
}

// --- Drawing an arc ------------------------------------------------------------------------------

namespace {

// How far the pointer must move, in pixels, before a press becomes a drag.
constexpr double kDragDistance = 5;
// How high a self-loop drawn by dragging rises above its box, and how far apart its ends are.
constexpr int kLoopRise = 30;
constexpr int kLoopHalfWidth = 10;
// How far arcs drawn by dragging between the same two states stand apart.
constexpr int kParallelGap = 12;

struct Centre {
    double x = 0;
    double y = 0;
};

Centre centre_of(const Rect& box) {
    const Rect r = box.normalized();
    return {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
}

// Where a line from a point inside the box (its centre, or beside it) in the direction (dx, dy)
// leaves the box.
Point edge_towards(const Rect& box, Centre from, double dx, double dy) {
    const Rect r = box.normalized();
    const double right = r.right - 1, bottom = r.bottom - 1;
    double t = std::numeric_limits<double>::infinity();
    if (dx != 0) t = std::min(t, (dx > 0 ? right - from.x : from.x - r.left) / std::abs(dx));
    if (dy != 0) t = std::min(t, (dy > 0 ? bottom - from.y : from.y - r.top) / std::abs(dy));
    if (!std::isfinite(t)) t = 0;
    const double x = std::clamp(from.x + t * dx, static_cast<double>(r.left), right);
    const double y = std::clamp(from.y + t * dy, static_cast<double>(r.top), bottom);
    return {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

}  // namespace

void CStGraph::show_arc_hint(const CGrfState* hovered) {
    if (drawing_arc()) return;
    if (hovered) window_.show_status(QObject::tr("Drag to another state for an arc, release on this one for a self-loop"));
    else window_.show_idle_status();
}

void CStGraph::arc_press(const GraphMouse& mouse) {
    const Point p = model_point(mouse.logical);
    track_hover(p);
    // A press inside a state may become a drag; on its border it is also the Part's first click.
    if (!currentArc_ && hoverState_) arcPress_ = ArcPress{hoverState_, mouse.device, false};
    if (currentArc_ || borderHighlight_) arc_click(mouse);
}

void CStGraph::arc_drag(const GraphMouse& mouse) {
    ArcPress& press = *arcPress_;
    if (press.dragged) return;
    const QPointF moved = mouse.device - press.device;
    if (std::hypot(moved.x(), moved.y()) < kDragDistance) return;
    press.dragged = true;
    if (currentArc_) return;  // started on the border: the rubber band shows already
    // Pressed inside the box: the arc starts on the box's edge towards the pointer.
    const Point p = model_point(mouse.logical);
    const Centre c = centre_of(press.state->box);
    arcBefore_ = window_.snapshot();
    newArc_ = std::make_unique<CArc>();
    newArc_->from = press.state;
    newArc_->points.push_back(edge_towards(press.state->box, c, p.x - c.x, p.y - c.y));
    newArc_->drawing = true;
    currentArc_ = newArc_.get();
    lastPointer_ = p;
    pointerSeen_ = true;
    update_pointer();
    window_.refresh();
}

void CStGraph::arc_release(const GraphMouse& mouse) {
    const ArcPress press = *arcPress_;
    arcPress_.reset();
    if (!press.dragged || !currentArc_) return;  // a click: the Part's click-by-click drawing
    const Point p = model_point(mouse.logical);
    track_hover(p);
    CArc& arc = *currentArc_;
    CGrfState* source = arc.from;
    CGrfState* target = hoverState_;
    if (!target) {
        // Released on the paper: a corner there, and the drawing goes on click by click.
        arc.points.push_back(p);
        window_.refresh();
        return;
    }
    if (target == source) {
        // A self-loop over the top of the box.
        const Rect r = source->box.normalized();
        const std::int32_t x = static_cast<std::int32_t>(std::lround(centre_of(r).x));
        const std::int32_t top = r.bottom - 1;
        arc.points = {{x - kLoopHalfWidth, top}, {x - 2 * kLoopHalfWidth, top + kLoopRise},
                      {x + 2 * kLoopHalfWidth, top + kLoopRise}, {x + kLoopHalfWidth, top}};
    } else {
        // A straight arc between the boxes, set apart from the arcs already joining them.
        int between = 0;
        for (const CGrfState* s : {source, target})
            for (const auto& other : s->arcs)
                if (other.get() != &arc && other->to == (s == source ? target : source)) ++between;
        const Centre a = centre_of(source->box), b = centre_of(target->box);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::max(1.0, std::hypot(dx, dy));
        // Sideways in the same sense for both directions, so arcs there and back stand apart.
        const bool forward = graph_.index_of(source) < graph_.index_of(target);
        const double side = (forward ? 1 : -1) * kParallelGap * between;
        const double sx = -dy / length * side, sy = dx / length * side;
        const Centre from{a.x + sx, a.y + sy}, to{b.x + sx, b.y + sy};
        arc.points = {edge_towards(source->box, from, dx, dy), edge_towards(target->box, to, -dx, -dy)};
    }
    hoverState_ = target;
    borderHighlight_ = true;
    end_arc(true);
}

void CStGraph::arc_click(const GraphMouse& mouse) {
    const Point p = model_point(mouse.logical);
    track_hover(p);
    if (!currentArc_) {
        // An arc starts only on a state's border.
        if (!borderHighlight_ || !hoverState_) return;
        arcBefore_ = window_.snapshot();
        newArc_ = std::make_unique<CArc>();
        newArc_->from = hoverState_;
        Point start = p;
        snap_to_box(start, hoverState_->box);
        newArc_->points.push_back(start);
        newArc_->drawing = true;
        currentArc_ = newArc_.get();
        lastPointer_ = p;
        pointerSeen_ = false;
        window_.beep();
        update_pointer();
        window_.refresh();
        return;
    }
    currentArc_->points.push_back(p);
    if (borderHighlight_ && hoverState_) end_arc(true);
    else window_.refresh();
}

void CStGraph::mouse_double_click(const GraphMouse& mouse) {
    // A double-click ends the arc where it is: it dangles. Its first click added the point
    // already (the repeat is dropped when the arc ends).
    if (!drawing_arc()) return;
    currentArc_->points.push_back(model_point(mouse.logical));
    end_arc(false);
}

void CStGraph::end_arc(bool onBorder) {
    CArc& arc = *currentArc_;
    std::vector<Point>& points = arc.points;
    points.erase(std::unique(points.begin(), points.end()), points.end());
    CGrfState* destination = onBorder ? hoverState_ : nullptr;
    if (destination && points.size() > 2) {
        // Clicks that fell inside the destination's box before the last one are dropped; the
        // first point stays, or a self-loop would lose its start on the box.
        const Rect near = destination->box.grown(kBorderBand);
        const Point last = points.back();
        std::vector<Point> kept{points.front()};
        std::copy_if(points.begin() + 1, points.end() - 1, std::back_inserter(kept),
                     [&near](Point q) { return !near.contains(q); });
        kept.push_back(last);
        points = std::move(kept);
    }
    arc.to = destination;
    if (destination) snap_to_box(points.back(), destination->box);
    arc.drawing = false;
    hoverState_ = nullptr;
    borderHighlight_ = false;
    currentArc_ = nullptr;
    pointerSeen_ = false;
    window_.beep();
    if (points.size() < 2) {
        // An arc needs two points for its arrow head: a single click makes none.
        window_.beep();
        if (newArc_) newArc_.reset();
        else window_.restore(arcBefore_);
        update_pointer();
        window_.refresh();
        return;
    }
    arc.update_head();
    const bool added = newArc_ != nullptr;
    if (added) arc.from->add_arc(std::move(newArc_));
    window_.push_edit(added ? QObject::tr("New Arc") : QObject::tr("Redraw Arc"), arcBefore_);
    update_pointer();
}

void CStGraph::drop_arc() {
    arcPress_.reset();
    if (newArc_) {
        newArc_.reset();
    } else if (currentArc_) {
        // An arc whose end was being redrawn gets its old end back.
        window_.restore(arcBefore_);
    }
    currentArc_ = nullptr;
    hoverState_ = nullptr;
    borderHighlight_ = false;
    pointerSeen_ = false;
    update_pointer();
    window_.refresh();
}

void CStGraph::restart_arc_end(CArc& arc) {
    arcBefore_ = window_.snapshot();
    arc.points.pop_back();
    arc.to = nullptr;
    arc.drawing = true;
    currentArc_ = &arc;
    pointerSeen_ = false;
    update_pointer();
    window_.refresh();
}

}  // namespace vrx
