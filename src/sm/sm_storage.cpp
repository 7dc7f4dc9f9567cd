/*
 * Writes an SM chart to an archive and reads it back field by field in one fixed order, so a
 * change to a write function needs the same change in its read counterpart. A failed reader stays
 * failed: the loops stop on ok() and the chart built so far is returned, so the caller has to ask
 * the reader whether the result counts. Arc ends are compared with the lists last, when both are
 * complete.
 */
#include "sm/sm_storage.h"

#include <string>

#include "graph/comment.h"

namespace vrx {

namespace {

// Smallest stored sizes, for bounding the counts before anything is allocated.
constexpr std::size_t kPointBytes = 8;
// 21 bytes: a length byte for an empty name, 16 for the rectangle, a length byte for each of the
// other two texts and a two-byte exit count of 0. A sum above the true minimum would refuse valid
// files.
constexpr std::size_t kStateBoxBytes = 1 + 16 + 1 + 1 + 2;
// 24 bytes: the kind, two empty texts, the rectangle, the empty reserved text and two exit counts
// of 0.
constexpr std::size_t kBoxBytes = 1 + 1 + 1 + 16 + 1 + 2 + 2;

// An absent end is the index kNoElement alone, with no kind byte after it; read_end stops at the
// same place.
void write_end(ArchiveWriter& out, const std::optional<ElementRef>& end) {
    if (!end) {
        out.u32(kNoElement);
        return;
    }
    out.u32(end->index);
    out.u8(static_cast<std::uint8_t>(end->kind));
}

// None stands for an absent end and for a failed read alike; in.ok() tells them apart.
std::optional<ElementRef> read_end(ArchiveReader& in, std::string_view what) {
    const std::uint32_t index = in.u32(what);
    if (!in.ok() || index == kNoElement) return std::nullopt;
    const std::uint8_t kind = in.u8(what);
    if (kind != static_cast<std::uint8_t>(ElementKind::StateBox) && kind != static_cast<std::uint8_t>(ElementKind::Box)) {
        in.fail("An arc of the SM chart names an element of an unknown kind (" + std::to_string(kind) + ").");
        return std::nullopt;
    }
    // The index is not compared with the lists here, since the element it names may not have been
    // read yet.
    return ElementRef{static_cast<ElementKind>(kind), index};
}

void write_arc(ArchiveWriter& out, const ArcSlot& slot, const CArc_SM& arc) {
    out.count(arc.points.size());
    for (const Point& p : arc.points) {
        out.i32(p.x);
        out.i32(p.y);
    }
    out.u8(static_cast<std::uint8_t>(slot.exit));
    write_end(out, slot.source);
    write_end(out, arc.destination);
    out.count(arc.label ? 1 : 0);
    if (arc.label) {
        out.u32(arc.label->value ? 1 : 0);
        write_rect(out, arc.label->rect);
    }
}

// Present (1) or absent (0); anything else is damage.
bool read_presence(ArchiveReader& in, std::string_view what) {
    // The minimum item size of 1 also makes a presence of 1 with no bytes behind it fail as an
    // impossible count.
    const std::uint32_t n = in.count(what, 1);
    if (n > 1) in.fail("The SM chart's " + std::string(what) + " is neither 0 nor 1.");
    return in.ok() && n == 1;
}

// The arc's exit kind and source follow from the slot it is read into; the stored ones are
// read past.
CArc_SM read_arc(ArchiveReader& in) {
    CArc_SM arc;
    const std::uint32_t n = in.count("number of arc points", kPointBytes);
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
        Point p;
        p.x = in.i32("arc point");
        p.y = in.i32("arc point");
        arc.points.push_back(p);
    }
    // Both reads must stay although their results are dropped: they move the position on to the
    // destination. An unknown kind in the source still fails the reader.
    in.u8("exit kind");
    read_end(in, "arc source");
    arc.destination = read_end(in, "arc destination");
    if (in.ok() && n < 2) {
        // The editor never stores such an arc; it could have no arrow head and no direction.
        in.fail("An arc of the SM chart has fewer than two points.");
        return arc;
    }
    if (read_presence(in, "label count")) {
        CLabel_SM label;
        label.value = in.u32("label value") != 0;
        label.rect = read_rect(in, "label rectangle");
        arc.label = label;
    }
    return arc;
}

std::optional<CArc_SM> read_exit(ArchiveReader& in, std::string_view what) {
    if (!read_presence(in, what)) return std::nullopt;
    return read_arc(in);
}

// A slot without an arc still writes its count of 0, because the reader expects one for every
// slot.
void write_exit(ArchiveWriter& out, const SmChart& chart, const ArcSlot& slot) {
    const CArc_SM* arc = chart.arc(slot);
    out.count(arc ? 1 : 0);
    if (arc) write_arc(out, slot, *arc);
}

// Arc ends beyond the lists name nothing: those arcs dangle.
void drop_unknown_ends(SmChart& chart) {
    chart.for_each_arc([&](const ArcSlot&, CArc_SM& arc) {
        if (!chart.names_element(arc.destination)) arc.destination.reset();
    });
}

}  // namespace

void write_sm_chart(ArchiveWriter& out, const SmChart& chart) {
    out.count(chart.stateBoxes.size());
    for (std::uint32_t i = 0; i < chart.stateBoxes.size(); ++i) {
        const CGrfState_SM& state = chart.stateBoxes[i];
        out.text(state.name);
        write_rect(out, state.box);
        out.text(state.outputText);
        out.text(state.reserved);
        write_exit(out, chart, {{ElementKind::StateBox, i}, ExitKind::StateExit});
    }
    out.count(chart.boxes.size());
    for (std::uint32_t i = 0; i < chart.boxes.size(); ++i) {
        const CCondOut& box = chart.boxes[i];
        const ElementRef self{ElementKind::Box, i};
        out.u8(static_cast<std::uint8_t>(box.kind));
        out.text(box.text);
        out.text(box.bits);
        write_rect(out, box.box);
        out.text(box.reserved);
        write_exit(out, chart, {self, box.condition() ? ExitKind::ConditionExit1 : ExitKind::OutputExit});
        // An output box has no second exit; a stray one (not made by the editor) is not kept.
        write_exit(out, chart, {self, ExitKind::ConditionExit0});
    }
}

SmChart read_sm_chart(ArchiveReader& in) {
    SmChart chart;
    const std::uint32_t states = in.count("number of state boxes", kStateBoxBytes);
    // The count was bounded only by the bytes left in the file; this is the chart's own limit.
    if (in.ok() && states > kMaxStateBoxes) {
        in.fail("The SM chart holds " + std::to_string(states) + " state boxes; at most 256 are possible.");
        return chart;
    }
    for (std::uint32_t i = 0; i < states && in.ok(); ++i) {
        CGrfState_SM state;
        state.name = in.text("state name");
        state.box = read_rect(in, "state box");
        state.outputText = in.text("state output text");
        state.reserved = in.text("state box reserved text");
        state.exit = read_exit(in, "state box exit count");
        // Pushed even if one of its reads failed; the loop condition then ends the reading.
        chart.stateBoxes.push_back(std::move(state));
    }
    const std::uint32_t boxes = in.count("number of boxes", kBoxBytes);
    if (in.ok() && boxes > kMaxBoxes) {
        in.fail("The SM chart holds " + std::to_string(boxes) + " boxes; at most " + std::to_string(kMaxBoxes) +
                " are possible.");
        return chart;
    }
    for (std::uint32_t i = 0; i < boxes && in.ok(); ++i) {
        CCondOut box;
        const std::uint8_t kind = in.u8("box kind");
        // Tested before the cast, so that condition() below decides on a known kind.
        if (in.ok() && kind != static_cast<std::uint8_t>(BoxKind::Condition) &&
            kind != static_cast<std::uint8_t>(BoxKind::Output)) {
            in.fail("A box of the SM chart has the unknown kind " + std::to_string(kind) + ".");
            break;
        }
        box.kind = static_cast<BoxKind>(kind);
        box.text = in.text("box text");
        box.bits = in.text("box bits");
        box.box = read_rect(in, "box rectangle");
        box.reserved = in.text("box reserved text");
        box.exit1 = read_exit(in, "box first exit count");
        box.exit0 = read_exit(in, "box second exit count");
        // Both exit counts are stored for every box, so a valid output box arrives here with a
        // second count of 0.
        if (in.ok() && !box.condition() && box.exit0) {
            in.fail("An output box of the SM chart has a second exit.");
            break;
        }
        chart.boxes.push_back(std::move(box));
    }
    // Has to wait for both lists: a state box's exit may lead to a box that is read after it.
    drop_unknown_ends(chart);
    return chart;
}

}  // namespace vrx
