// Any bytes read as a state graph document (the kind code forced to 6) give a graph or a
// message; a graph read saves and reads back equal, and its labels, states and arcs go
// through the checks and hit tests the editor runs on them.

#include "app/vlx_document.h"
#include "fuzz_targets.h"
#include "graph/label_check.h"

namespace vrx::fuzz {

namespace {

// The checks of the editor and of Check Syntax over every element; they must not crash.
void check_every_element(StateGraphPayload& payload) {
    const GraphParams& params = payload.window.params;
    std::vector<CArc*> found;
    for (const auto& state : payload.graph.states) {
        const std::string text = state->state_text(params);
        CGrfState copy;
        (void)apply_state_text(copy, text, params);
        for (const auto& arc : state->arcs) {
            if (arc->labels) (void)check_label_list(params, *arc->labels);
            arcs_in_rect(payload.graph, rect_of_two_points(arc->points.front(), arc->points.back()),
                             [](Point p) { return p; }, found);
            Point start = arc->points.front();
            (void)snap_to_box(start, state->box);
        }
    }
}

}  // namespace

Finding read_state_graph_round_trip(std::string_view data) {
    std::string bytes("\x06\x00", 2);
    bytes += data.substr(std::min<std::size_t>(2, data.size()));
    VlxReadResult read = read_vlx(bytes);
    if (!read.document) {
        if (read.error.empty()) return std::string("a refused graph gives no message");
        return std::nullopt;
    }
    VlxWriteResult written = write_vlx(*read.document);
    if (!written.bytes) return std::nullopt;
    VlxReadResult again = read_vlx(*written.bytes);
    if (!again.document) return "a written graph does not read back: " + again.error;
    again.document->versionCode = read.document->versionCode;
    if (!(*again.document == *read.document)) return std::string("a graph reads back changed");
    check_every_element(std::get<StateGraphPayload>(read.document->payload));
    return std::nullopt;
}

}  // namespace vrx::fuzz
