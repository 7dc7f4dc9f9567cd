// Arcs of the state graph view: hovering over state borders, drawing an arc click by click with
// a rubber band, ending it on a border (or dangling by a double-click), redrawing an arc's end,
// dragging its points, and finding arcs near a point. Also the pointer shapes of the tools.

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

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
    if (mode == ToolMode::Arc || (mode == ToolMode::Move && drawing_arc())) {
        const CGrfState* hovered = hoverState_;
        const bool border = borderHighlight_;
        track_hover(p);
        if (drawing_arc()) {
            lastPointer_ = p;
            pointerSeen_ = true;
        }
        if (drawing_arc() || hovered != hoverState_ || border != borderHighlight_) window_.refresh();
    }
    update_pointer();
}

// --- Drawing an arc ------------------------------------------------------------------------------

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
