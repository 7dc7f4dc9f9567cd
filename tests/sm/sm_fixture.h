#pragma once
// SM charts built in code for the tests: elements placed in a row, arcs drawn between them.

#include <optional>
#include <string>

#include "sm/sm_chart.h"

namespace vrx::test {

struct ChartBuilder {
    SmChart chart;

    ElementRef state(const std::string& name, const std::string& outputText, const std::string& outputBits) {
        CGrfState_SM box;
        box.name = name;
        box.outputText = outputText;
        box.outputBits = outputBits;
        box.box = next_box();
        chart.stateBoxes.push_back(box);
        return {ElementKind::StateBox, static_cast<std::uint32_t>(chart.stateBoxes.size() - 1)};
    }
    ElementRef condition(const std::string& text, const std::string& bits) { return add_box(BoxKind::Condition, text, bits); }
    ElementRef output(const std::string& text, const std::string& bits) { return add_box(BoxKind::Output, text, bits); }

    // An arc from the element's next free exit to the destination (none: dangling), labelled
    // when a value is given. Answers its slot.
    ArcSlot arc(ElementRef from, std::optional<ElementRef> to, std::optional<bool> label = std::nullopt) {
        const ArcSlot slot = *free_exit(chart, from);
        CArc_SM arc;
        const Rect a = *chart.element_box(from);
        const Rect b = to ? *chart.element_box(*to) : Rect{a.left, a.bottom - 40, a.right, a.bottom - 60};
        arc.points = {{a.left + 10, a.bottom}, {b.left + 10, b.top}};
        arc.destination = to;
        if (label) arc.label = CLabel_SM{*label, {a.left, a.bottom - 5, a.left + 15, a.bottom - 20}};
        *chart.slot(slot) = arc;
        return slot;
    }

private:
    ElementRef add_box(BoxKind kind, const std::string& text, const std::string& bits) {
        CCondOut box;
        box.kind = kind;
        box.text = text;
        box.bits = bits;
        box.box = next_box();
        chart.boxes.push_back(box);
        return {ElementKind::Box, static_cast<std::uint32_t>(chart.boxes.size() - 1)};
    }
    Rect next_box() {
        const std::int32_t left = 20 + 90 * placed_++;
        return {left, -20, left + 60, -45};
    }
    int placed_ = 0;
};

}  // namespace vrx::test
