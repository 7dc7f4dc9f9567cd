// Drawing of the SM chart view: state boxes yellow, condition boxes cyan hexagons, conditional
// output boxes magenta rounded boxes, each with its text centred on one line; the arcs with their
// arrow heads (white while an arc dangles) and the exit labels; blue for the element a question
// is about, a green frame for the border under the pointer; white fills on paper.

#include <QPainter>
#include <QPolygonF>

#include "graph/state_graph.h"
#include "sm/sm_shapes.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/graph_paint.h"
#include "ui/shell/text_convert.h"
#include "ui/sm/csm.h"

namespace vrx {

namespace {

const QColor kConditionFill(0, 255, 255);
const QColor kOutputFill(255, 0, 255);
// Half of this width, 3, is the inset of the state box frame below; change the two together.
constexpr double kFrameWidth = 6;

QPolygonF paint_polygon(const Polygon& outline) {
    QPolygonF polygon;
    for (Point p : outline) polygon << paint_point(p);
    return polygon;
}

// TextDontClip lets a text longer than its box run over the edges instead of being cut off.
void centred_text(QPainter& painter, const Rect& box, const QString& text) {
    painter.setPen(Qt::black);
    painter.drawText(paint_rect(box), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// A label format other than Alphanumeric gives digits. The blanks are part of the text, which is
// centred as a whole.
const char* sm_label_text(bool value, char labelFormat) {
    if (labelFormat == label_format::Alphanumeric) return value ? " T " : " F ";
    return value ? " 1 " : " 0 ";
}

}  // namespace

// Later items cover earlier ones: state boxes, then the other boxes, then arcs with their labels,
// then the arc being drawn. The pen and brush carry over from one item to the next, so each step
// sets what it needs.
void CSM::paint(QPainter& painter, PaintTarget target) const {
    const bool screen = target == PaintTarget::Screen;
    painter.setFont(window_.drawing_font(target));
    // The highlight is tested before the target, so it wins over white on paper too.
    auto fill_of = [&](const ElementRef& ref, const QColor& colour) {
        if (highlight_ == ref) return graph_colour::Highlight;
        return screen ? colour : QColor(Qt::white);
    };
    // While a question highlights an element the hover frame is held back, so that blue stands
    // alone.
    auto frame = [&](const ElementRef& ref) { return screen && hover_ == ref && !highlight_; };

    for (std::uint32_t i = 0; i < chart_.stateBoxes.size(); ++i) {
        const ElementRef ref{ElementKind::StateBox, i};
        const CGrfState_SM& state = chart_.stateBoxes[i];
        // The open editor stands in for the box it edits, so the box is left out. A state box
        // without a name is skipped as well, which also covers one just placed.
        if (edited_ == ref || state.name.empty()) continue;
        painter.setPen(graph_pen(Qt::black));
        painter.setBrush(fill_of(ref, graph_colour::BoxFill));
        painter.drawRect(paint_rect(state.box));
        if (i == 0) {
            // The reset state (the first state box) has a thick frame inside its box, as in state graphs.
            painter.setPen(graph_pen(Qt::black, 3));
            painter.setBrush(Qt::NoBrush);
            // A pen of width 3 reaches 1.5 to each side of its line, so the inset of 1.5 keeps the
            // frame within the box. normalized() comes first because adjusted() would enlarge a
            // rectangle whose corners run the other way.
            painter.drawRect(paint_rect(state.box).normalized().adjusted(1.5, 1.5, -1.5, -1.5));
        }
        if (frame(ref)) {
            painter.setPen(graph_pen(graph_colour::BorderHighlight, kFrameWidth));
            painter.setBrush(Qt::NoBrush);
            // The inset of half the pen width puts the outer edge of the green line on the grown
            // rectangle.
            painter.drawRect(paint_rect(grown_upright(state.box, kShapeMargin)).adjusted(3, 3, -3, -3));
        }
        centred_text(painter, state.box, latin1_text(state.text()));
    }
    for (std::uint32_t i = 0; i < chart_.boxes.size(); ++i) {
        const ElementRef ref{ElementKind::Box, i};
        const CCondOut& box = chart_.boxes[i];
        if (edited_ == ref) continue;
        const QColor fill = fill_of(ref, box.condition() ? kConditionFill : kOutputFill);
        if (box.condition()) {
            // The frame goes down before the hexagon, whose fill then covers whatever part of the
            // wide line reaches inside.
            if (frame(ref)) {
                painter.setPen(graph_pen(graph_colour::BorderHighlight, kFrameWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawPolygon(paint_polygon(condition_hexagon(grown_upright(box.box, kShapeMargin))));
            }
            painter.setPen(graph_pen(Qt::black));
            painter.setBrush(fill);
            painter.drawPolygon(paint_polygon(condition_hexagon(box.box)));
        } else {
            const RoundBox round = output_round_box(box.box);
            // An output box has no separate frame: its own outline turns green and wide.
            painter.setPen(frame(ref) ? graph_pen(graph_colour::BorderHighlight, kFrameWidth) : graph_pen(Qt::black));
            painter.setBrush(fill);
            // drawRoundedRect takes radii while corner is a full width, so a corner of 16 gives a
            // radius of 8.
            painter.drawRoundedRect(paint_rect(round.rect), round.corner / 2.0, round.corner / 2.0);
        }
        centred_text(painter, box.box, latin1_text(box.text));
    }
    const char labelFormat = window_.params().labelFormat;
    chart_.for_each_arc([&](const ArcSlot& slot, const CArc_SM& arc) {
        const bool blue = highlightArc_ == slot;
        const QColor ink = blue ? graph_colour::Highlight : QColor(Qt::black);
        painter.setPen(graph_pen(ink, blue ? 2 : 1));
        painter.setBrush(Qt::NoBrush);
        // A point being dragged follows the pointer.
        std::vector<Point> points = arc.points;
        // The copy alone is changed; the chart gets the new point in finish_drag(). The arrow head
        // below is computed from the copy, so dragging the last point but one turns the head as
        // well.
        if (drag_.what == Drag::What::Vertex && drag_.arc == slot) points[drag_.vertex] = drag_.now;
        paint_polyline(painter, points);
        if (points.size() >= 2) {
            const CArrowHead head = CArrowHead::from(points[points.size() - 2], points.back());
            paint_arrow_head(painter, head, ink, arc.destination ? ink : QColor(Qt::white));
        }
        if (arc.label) {
            const QString text = QString::fromLatin1(sm_label_text(arc.label->value, labelFormat));
            const QRectF area = paint_rect(arc.label->rect);
            // The filled area hides the arc's line behind the letter or digit.
            painter.fillRect(area, blue ? graph_colour::Highlight : QColor(Qt::white));
            painter.setPen(Qt::black);
            painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        }
    });
    // A redrawn arc has left its slot, so the loop above does not draw it and it shows here alone.
    // Paper leaves an unfinished arc out.
    if (newArc_ && !newArc_->points.empty() && screen) {
        // The arc on its way: its points so far and a rubber band to the pointer.
        std::vector<Point> points = newArc_->points;
        points.push_back(pointer_);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        paint_polyline(painter, points);
    }
}

QRectF CSM::content_bounds() const {
    QRectF bounds;
    for (const CGrfState_SM& state : chart_.stateBoxes) bounds |= paint_rect(state.box);
    // A condition's hexagon reaches past its box by half the box height on each side, so a box 20
    // high is grown by 10 plus the margin. Output boxes get the same allowance.
    for (const CCondOut& box : chart_.boxes) bounds |= paint_rect(grown_upright(box.box, (box.box.top - box.box.bottom) / 2 + kShapeMargin));
    chart_.for_each_arc([&](const ArcSlot&, const CArc_SM& arc) {
        // Uniting with a null rectangle changes nothing, so a point is given a size of 1 by 1 to
        // count.
        for (Point p : arc.points) bounds |= QRectF(paint_point(p), QSizeF(1, 1));
        if (arc.label) bounds |= paint_rect(arc.label->rect);
    });
    return bounds;
}

}  // namespace vrx
