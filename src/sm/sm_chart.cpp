/*
 * Finds, visits and hands out the arc slots of a chart, and converts a state box's text between
 * one string and its two fields. An output box keeps its single arc in exit1 under OutputExit,
 * while a condition box uses exit1 and exit0 under their own kinds. slot, for_each_arc and
 * free_exit each apply this mapping, so a change to it must be made in all three.
 */
#include "sm/sm_chart.h"

namespace vrx {

std::string CGrfState_SM::text() const {
    if (name.empty()) return {};
    return name + "/" + outputText;
}

// "S1/A/B" gives the name "S1" and the output text "A/B". Without a slash outputText keeps its
// former value.
void CGrfState_SM::set_text(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        name = text;
        return;
    }
    name = text.substr(0, slash);
    outputText = text.substr(slash + 1);
}

// Null means the element has no such exit, while a pointer to an empty optional means the exit
// exists and is free. The pointer leads into the chart's lists and does not outlast a change in
// their size.
std::optional<CArc_SM>* SmChart::slot(const ArcSlot& where) {
    const std::size_t i = where.source.index;
    if (where.source.kind == ElementKind::StateBox) {
        if (i >= stateBoxes.size() || where.exit != ExitKind::StateExit) return nullptr;
        return &stateBoxes[i].exit;
    }
    if (i >= boxes.size()) return nullptr;
    CCondOut& box = boxes[i];
    // The exit must suit the kind of box: OutputExit on a condition box gives null, although exit1
    // is there.
    switch (where.exit) {
        case ExitKind::ConditionExit1: return box.condition() ? &box.exit1 : nullptr;
        case ExitKind::ConditionExit0: return box.condition() ? &box.exit0 : nullptr;
        case ExitKind::OutputExit: return box.condition() ? nullptr : &box.exit1;
        case ExitKind::StateExit: return nullptr;
    }
    return nullptr;
}

CArc_SM* SmChart::arc(const ArcSlot& where) {
    std::optional<CArc_SM>* s = slot(where);
    // Two tests, one for a slot that does not exist and one for a slot without an arc.
    return s && *s ? &**s : nullptr;
}

const CArc_SM* SmChart::arc(const ArcSlot& where) const {
    // Casting const away does no harm here, since the lookup changes nothing and the result is
    // const again.
    return const_cast<SmChart*>(this)->arc(where);
}

void SmChart::for_each_arc(const std::function<void(const ArcSlot&, CArc_SM&)>& visit) {
    for (std::size_t i = 0; i < stateBoxes.size(); ++i)
        if (stateBoxes[i].exit)
            visit({{ElementKind::StateBox, static_cast<std::uint32_t>(i)}, ExitKind::StateExit}, *stateBoxes[i].exit);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // This reference is held across both visits, so the visitor must not add or remove boxes.
        CCondOut& box = boxes[i];
        const ElementRef source{ElementKind::Box, static_cast<std::uint32_t>(i)};
        if (box.exit1) visit({source, box.condition() ? ExitKind::ConditionExit1 : ExitKind::OutputExit}, *box.exit1);
        if (box.exit0) visit({source, ExitKind::ConditionExit0}, *box.exit0);
    }
}

void SmChart::for_each_arc(const std::function<void(const ArcSlot&, const CArc_SM&)>& visit) const {
    const_cast<SmChart*>(this)->for_each_arc([&](const ArcSlot& slot, CArc_SM& arc) { visit(slot, arc); });
}

std::optional<Rect> SmChart::element_box(const ElementRef& element) const {
    if (element.kind == ElementKind::StateBox) {
        if (element.index < stateBoxes.size()) return stateBoxes[element.index].box;
    } else if (element.index < boxes.size()) {
        return boxes[element.index].box;
    }
    return std::nullopt;
}

std::optional<ArcSlot> free_exit(const SmChart& chart, const ElementRef& element) {
    if (element.kind == ElementKind::StateBox) {
        // The index is tested first, so a reference outside the list gives none and is not read.
        if (element.index >= chart.stateBoxes.size() || chart.stateBoxes[element.index].exit) return std::nullopt;
        return ArcSlot{element, ExitKind::StateExit};
    }
    if (element.index >= chart.boxes.size()) return std::nullopt;
    const CCondOut& box = chart.boxes[element.index];
    if (!box.condition()) return box.exit1 ? std::nullopt : std::optional(ArcSlot{element, ExitKind::OutputExit});
    // A new condition box offers exit1, then exit0, then none. If exit1 is emptied while exit0 is
    // in use, exit1 is offered again.
    if (!box.exit1) return ArcSlot{element, ExitKind::ConditionExit1};
    if (!box.exit0) return ArcSlot{element, ExitKind::ConditionExit0};
    return std::nullopt;
}

// Works from the slot alone without looking at a chart, so the answer does not tell whether the
// other exit holds an arc.
std::optional<ArcSlot> sibling_exit(const ArcSlot& slot) {
    switch (slot.exit) {
        case ExitKind::ConditionExit1: return ArcSlot{slot.source, ExitKind::ConditionExit0};
        case ExitKind::ConditionExit0: return ArcSlot{slot.source, ExitKind::ConditionExit1};
        default: return std::nullopt;
    }
}

}  // namespace vrx
