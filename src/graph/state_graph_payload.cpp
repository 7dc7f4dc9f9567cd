#include "graph/state_graph_payload.h"

#include <charconv>
#include <string>

#include "graph/label_check.h"

namespace vrx {

namespace {

// The smallest stored records, for bounding counts against the bytes left.
constexpr std::size_t kSmallestState = 1 + 16 + 1 + 1 + 2;  // three empty texts, box, arc count
constexpr std::size_t kSmallestArc = 2 + 4 + 4 + 2;         // point count, from, to, label flag
constexpr std::size_t kPointSize = 8;
constexpr std::size_t kSmallestLabel = 3;                   // three empty texts

void read_label_list(ArchiveReader& in, CArc& arc) {
    CLabelList list;
    list.rect = read_rect(in, "label rectangle");
    const std::uint32_t m = in.count("number of labels", kSmallestLabel);
    for (std::uint32_t i = 0; i < m && in.ok(); ++i) {
        CLabel label;
        label.text = in.text("label text");
        label.inputBits = in.text("label input bits");
        label.outputBits = in.text("label output bits");
        list.labels.push_back(std::move(label));
    }
    arc.labels = std::move(list);
}

// Reads one arc; its destination's stored position goes to *to.
std::unique_ptr<CArc> read_arc(ArchiveReader& in, std::uint32_t& to) {
    auto arc = std::make_unique<CArc>();
    const std::uint32_t n = in.count("number of arc points", kPointSize);
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
        Point p;
        p.x = in.i32("arc point");
        p.y = in.i32("arc point");
        arc->points.push_back(p);
    }
    // The source is the state that holds the arc, whatever position is stored for it.
    in.u32("arc source");
    to = in.u32("arc destination");
    const std::uint32_t hasLabels = in.count("label list flag", 16);
    if (!in.ok()) return arc;
    if (n < 2) {
        // The editor never stores such an arc; it could have no arrow head and no direction.
        in.fail("An arc of the state graph has fewer than two points.");
        return arc;
    }
    if (hasLabels > 1) {
        in.fail("An arc of the state graph has " + std::to_string(hasLabels) + " label lists.");
        return arc;
    }
    if (hasLabels == 1) read_label_list(in, *arc);
    arc->labelled = arc->labels.has_value();
    arc->update_head();
    return arc;
}

// Bits and cubes follow from the texts: a label's bits and cubes (and an alphanumeric Moore
// output's bits) are made again from the text wherever it passes its check, so stored bits
// that disagree with their text cannot make one command read the text and another the bits.
// A text the check refuses keeps its stored bits, and a label no cubes.
void rebuild_bits_from_texts(const GraphParams& params, StateGraph& graph) {
    for (const auto& state : graph.states) {
        std::string outputBits;
        if (params.moore() && !params.binaryLabels() &&
            check_state(params, state->name, state->outputText, &outputBits).ok())
            state->outputBits = std::move(outputBits);
        for (const auto& arc : state->arcs) {
            if (!arc->labels) continue;
            for (CLabel& label : arc->labels->labels) {
                CLabel checked = label;
                if (check_label(params, checked).ok()) label = std::move(checked);
            }
        }
    }
}

}  // namespace

std::uint32_t default_name_number(std::string_view name) {
    if (name.empty()) return 0;
    std::string_view digits = name.substr(1);
    digits = digits.substr(0, digits.find_first_not_of("0123456789"));
    std::uint32_t value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{}) return 0;
    return value;
}

void read_state_graph(ArchiveReader& in, GraphParams& params, StateGraph& graph) {
    graph = StateGraph{};
    const std::uint32_t n = in.count("number of states", kSmallestState);
    if (in.ok() && n > kMaxGraphStates) {
        in.fail("The state graph has " + std::to_string(n) + " states; at most 256 are possible.");
        return;
    }
    std::vector<std::vector<std::uint32_t>> destinations(n);
    for (std::uint32_t s = 0; s < n && in.ok(); ++s) {
        auto state = std::make_unique<CGrfState>();
        state->name = in.text("state name");
        state->box = read_rect(in, "state box");
        state->outputBits = in.text("state output bits");
        state->outputText = in.text("state output text");
        state->index = static_cast<std::int32_t>(s);
        const std::uint32_t arcs = in.count("number of arcs", kSmallestArc);
        for (std::uint32_t a = 0; a < arcs && in.ok(); ++a) {
            std::uint32_t to = kNoStateIndex;
            auto arc = read_arc(in, to);
            if (!in.ok()) break;
            state->add_arc(std::move(arc));
            destinations[s].push_back(to);
        }
        graph.add_state(std::move(state));
    }
    if (!in.ok()) return;

    // A destination that names no state leaves the arc dangling.
    for (std::uint32_t s = 0; s < n; ++s) {
        CGrfState& state = *graph.states[s];
        for (std::size_t a = 0; a < state.arcs.size(); ++a) {
            const std::uint32_t to = destinations[s][a];
            state.arcs[a]->to = to < n ? graph.states[to].get() : nullptr;
        }
    }
    rebuild_bits_from_texts(params, graph);
    if (params.defaultStateNames != 0 && n > 0) graph.nextStateNumber = default_name_number(graph.states.back()->name) + 1;
    if (params.defaultAssignment == '1') params.set_identity_codes(static_cast<int>(n));
}

void write_state_graph(ArchiveWriter& out, const StateGraph& graph) {
    out.count(graph.states.size());
    for (const auto& state : graph.states) {
        out.text(state->name);
        write_rect(out, state->box);
        out.text(state->outputBits);
        out.text(state->outputText);
        out.count(state->arcs.size());
        for (const auto& arc : state->arcs) {
            out.count(arc->points.size());
            for (Point p : arc->points) {
                out.i32(p.x);
                out.i32(p.y);
            }
            const int from = graph.index_of(arc->from);
            const int to = graph.index_of(arc->to);
            out.u32(from < 0 ? kNoStateIndex : static_cast<std::uint32_t>(from));
            out.u32(to < 0 ? kNoStateIndex : static_cast<std::uint32_t>(to));
            out.count(arc->labels ? 1 : 0);
            if (!arc->labels) continue;
            write_rect(out, arc->labels->rect);
            out.count(arc->labels->labels.size());
            for (const CLabel& label : arc->labels->labels) {
                out.text(label.text);
                out.text(label.inputBits);
                out.text(label.outputBits);
            }
        }
    }
}

void StateGraphPayload::read(ArchiveReader& in, const InputParams&) {
    read_graph_window(in, kind, window);
    if (in.ok()) read_state_graph(in, window.params, graph);
}

void StateGraphPayload::write(ArchiveWriter& out) const {
    write_graph_window(out, window);
    write_state_graph(out, graph);
}

}  // namespace vrx
