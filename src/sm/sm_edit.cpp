/*
 * Edits a chart in place and keeps its cross references consistent. Arcs name their destinations
 * by list position, so a deletion is followed by a sweep that renumbers or clears them. Attaching
 * and inverting a label look up the other exit to keep the pair complementary. Requests that name
 * a missing element, arc or label leave the chart unchanged.
 */
#include "sm/sm_edit.h"

#include "graph/graph_messages.h"

namespace vrx {

namespace {

// Arcs that ended at the element dangle; arcs naming later elements of its list follow them.
void forget_element(SmChart& chart, const ElementRef& gone) {
    // State boxes and boxes are numbered separately, so the kind is compared first. With index 2
    // gone, an arc to 2 loses its destination, one to 5 now names 4, and one to 1 stays.
    chart.for_each_arc([&](const ArcSlot&, CArc_SM& arc) {
        if (!arc.destination || arc.destination->kind != gone.kind) return;
        if (arc.destination->index == gone.index) arc.destination.reset();
        else if (arc.destination->index > gone.index) --arc.destination->index;
    });
}

template <class List>
void erase_at(List& list, std::uint32_t index) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void shift(Point& p, std::int32_t dx, std::int32_t dy) {
    p.x += dx;
    p.y += dy;
}

CLabel_SM* sibling_label(SmChart& chart, const ArcSlot& slot) {
    const std::optional<ArcSlot> other = sibling_exit(slot);
    CArc_SM* arc = other ? chart.arc(*other) : nullptr;
    return arc && arc->label ? &*arc->label : nullptr;
}

}  // namespace

void delete_state_box(SmChart& chart, std::uint32_t index) {
    if (index >= chart.stateBoxes.size()) return;
    // Erased before the sweep, so only surviving arcs are visited; their destinations still use
    // the old numbering that index belongs to.
    erase_at(chart.stateBoxes, index);
    forget_element(chart, {ElementKind::StateBox, index});
}

void delete_box(SmChart& chart, std::uint32_t index) {
    if (index >= chart.boxes.size()) return;
    erase_at(chart.boxes, index);
    forget_element(chart, {ElementKind::Box, index});
}

void delete_arc(SmChart& chart, const ArcSlot& slot) {
    if (std::optional<CArc_SM>* s = chart.slot(slot)) s->reset();
}

void move_element(SmChart& chart, const ElementRef& element, std::int32_t dx, std::int32_t dy) {
    if (!chart.names_element(element)) return;
    Rect& box = element.kind == ElementKind::StateBox ? chart.stateBoxes[element.index].box : chart.boxes[element.index].box;
    box = box.moved(dx, dy);
    chart.for_each_arc([&](const ArcSlot& slot, CArc_SM& arc) {
        // front() and back() need at least one point. An arc that leaves and enters the same
        // element passes both tests below, so both its ends move.
        if (arc.points.empty()) return;
        if (slot.source == element) shift(arc.points.front(), dx, dy);
        if (arc.destination == element) shift(arc.points.back(), dx, dy);
    });
}

std::optional<std::string_view> attach_label(SmChart& chart, const ArcSlot& slot, const Rect& rect) {
    CArc_SM* arc = chart.arc(slot);
    if (!arc) return std::nullopt;
    if (arc->label) return graph_text::ArcAlreadyLabelled;
    const CLabel_SM* other = sibling_label(chart, slot);
    arc->label = CLabel_SM{other ? !other->value : false, rect};
    return std::nullopt;
}

void invert_label(SmChart& chart, const ArcSlot& slot) {
    CArc_SM* arc = chart.arc(slot);
    if (!arc || !arc->label) return;
    arc->label->value = !arc->label->value;
    if (CLabel_SM* other = sibling_label(chart, slot)) other->value = !other->value;
}

std::optional<std::string_view> move_label(SmChart& chart, const ArcSlot& from, const ArcSlot& target, const Rect& rect) {
    CArc_SM* source = chart.arc(from);
    CArc_SM* destination = chart.arc(target);
    if (!source || !source->label || !destination) return std::nullopt;
    if (destination != source && destination->label) return graph_text::LabelOnLabelledArc;
    // Copied before the reset because target may be the same arc, which then gets its label back
    // with the new rectangle. The value travels unchanged.
    CLabel_SM label = *source->label;
    label.rect = rect;
    source->label.reset();
    destination->label = label;
    return std::nullopt;
}

}  // namespace vrx
