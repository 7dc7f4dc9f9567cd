// Drawing of the state graph view, for the screen and for paper or images: state boxes (yellow
// on screen, white on paper; the reset state with a thick frame), arcs with their arrow heads
// (black, white when the arc dangles), label lists, highlights, the rubber band of the arc
// being drawn and the outline of an element being moved.

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/graph/cgraph.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/graph_paint.h"
#include "ui/graph/st_graph.h"
#include "ui/shell/text_convert.h"

namespace vrx {

// Boxes are painted before arcs, so that lines and arrow heads lie on top of them. The state in
// the in-place editor is left out, but its arcs are still drawn. Paper and images stop after the
// graph's own arcs, as the rest is feedback for the pointer.
void CStGraph::paint(QPainter& painter, PaintTarget target) const {
    for (const auto& state : graph_.states)
        if (state.get() != editedState_) paint_state(painter, *state, target);
    for (const auto& state : graph_.states)
        for (const auto& arc : state->arcs) paint_arc(painter, *arc, target);
    if (target != PaintTarget::Screen) return;
    if (newArc_) paint_arc(painter, *newArc_, target);
    paint_rubber_band(painter);

    // The outline of the element being moved, at the pointer's offset.
    QRectF moving;
    // The element stays in place until finish_drag() applies the offset, so the outline starts
    // from its old rectangle. A dragged arc point falls to the default and gets no outline.
    switch (drag_.what) {
    case Drag::What::State: moving = paint_rect(drag_.state->box); break;
    case Drag::What::LabelList: moving = paint_rect(drag_.arc->labels->rect); break;
    case Drag::What::Comment: moving = paint_rect(window_.comments().at(static_cast<std::size_t>(drag_.comment)).rect); break;
    default: break;
    }
    if (!moving.isNull()) {
        QPen pen(Qt::black, 1, Qt::DashLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Model y and paint y run in opposite directions, hence start minus now for y. A pointer
        // going from model (100, 100) to (120, 130) shifts the outline by 20 in x and -30 in paint
        // y.
        painter.drawRect(moving.translated(drag_.now.x - drag_.start.x, drag_.start.y - drag_.now.y));
    }
}

void CStGraph::paint_state(QPainter& painter, const CGrfState& state, PaintTarget target) const {
    const QRectF box = paint_rect(state.box);
    const bool screen = target == PaintTarget::Screen;
    const bool highlighted = screen && highlight_.state == &state;
    const QColor fill = highlighted ? graph_colour::Highlight : (screen ? graph_colour::BoxFill : QColor(Qt::white));
    painter.setPen(graph_pen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    if (&state == graph_.reset_state()) {
        // The reset state's thick frame lies inside its box.
        painter.setPen(graph_pen(Qt::black, 3));
        // A pen is centred on its line, so the inset of 1.5 is half the pen width of 3.
        painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5));
    }
    if (screen && borderHighlight_ && hoverState_ == &state) {
        painter.setPen(graph_pen(graph_colour::BorderHighlight, 6));
        painter.drawRect(box);
    }
    painter.setPen(highlighted ? Qt::white : Qt::black);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, latin1_text(state.state_text(window_.params())));
}

// The position comes from the stored rectangle, the size from the text in the given font.
// conflictMode_ goes into the text as in paint_label_list(), so the measured string is the painted
// one. The arc must have labels.
QRectF CStGraph::label_area(const CArc& arc, const QFontMetricsF& metrics) const {
    const QString text = latin1_text(arc.labels->display_text(conflictMode_));
    return {paint_rect(arc.labels->rect).topLeft(), QSizeF(metrics.horizontalAdvance(text), metrics.height())};
}

void CStGraph::paint_label_list(QPainter& painter, const CArc& arc, PaintTarget target) const {
    const bool screen = target == PaintTarget::Screen;
    const bool highlighted = screen && highlight_.arc == &arc;
    paint_text_on(painter, paint_rect(arc.labels->rect).topLeft(), latin1_text(arc.labels->display_text(conflictMode_)),
                  highlighted ? graph_colour::Highlight : QColor(Qt::white), highlighted ? Qt::white : Qt::black);
    if (screen && conflictMode_) {
        // Conflicting labels are recognised by address, not by text, so conflictLabels_ must not
        // outlive the labels it points to.
        const bool conflicting = std::any_of(arc.labels->labels.begin(), arc.labels->labels.end(), [this](const CLabel& label) {
            return std::find(conflictLabels_.begin(), conflictLabels_.end(), &label) != conflictLabels_.end();
        });
        if (conflicting) {
            painter.setPen(graph_pen(graph_colour::BorderHighlight, 6));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(paint_rect(arc.labels->rect).adjusted(-3, -3, 3, 3));
        }
    }
}

void CStGraph::paint_arc(QPainter& painter, const CArc& arc, PaintTarget target) const {
    // highlight_.label narrows a highlight to the label list and leaves the line black. Without it
    // line and list are both highlighted, because paint_label_list() compares the arc alone.
    const bool highlighted = target == PaintTarget::Screen && highlight_.arc == &arc && !highlight_.label;
    const QColor colour = highlighted ? graph_colour::Highlight : QColor(Qt::black);
    painter.setPen(graph_pen(colour, highlighted ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    paint_polyline(painter, arc.points);
    // A head needs a last segment, hence two points. It is also left out while an arc point is
    // dragged, since finish_drag() brings arc.head up to date at the end.
    if (!arc.drawing && arc.points.size() >= 2)
        paint_arrow_head(painter, arc.head, colour, arc.dangles() ? QColor(Qt::white) : colour);
    if (arc.labels && !arc.labelEditing) paint_label_list(painter, arc, target);
}

void CStGraph::paint_rubber_band(QPainter& painter) const {
    // lastPointer_ has no meaning before the pointer was seen, and a band of no length is skipped
    // because its arrow head would have no direction.
    if (!drawing_arc() || !pointerSeen_ || currentArc_->points.empty()) return;
    const Point fixed = currentArc_->points.back();
    if (fixed == lastPointer_) return;
    QPen pen(Qt::darkGray, 1, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(paint_point(fixed), paint_point(lastPointer_));
    paint_arrow_head(painter, CArrowHead::from(fixed, lastPointer_), Qt::darkGray, Qt::white);
}

}  // namespace vrx
