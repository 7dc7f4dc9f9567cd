#pragma once
// The state graph's payload of a .vlx document (kind 6): the graph window's part (parameters
// and comments) and the view's data: the states in list order (the first is the reset state),
// each with its arcs in order, each arc with its points, source and destination by position
// (0x7FFFFFFF for none) and its label list. It is a payload plug-in of the container (the
// members are listed in app/vlx_payload.h).

#include "graph/graph_params.h"
#include "graph/state_graph.h"
#include "input/input_params.h"
#include "storage/archive.h"
#include "storage/document_kind.h"

namespace vrx {

// The stored position of a missing source or destination.
inline constexpr std::uint32_t kNoStateIndex = 0x7FFFFFFF;

struct StateGraphPayload {
    static constexpr DocKind kind = DocKind::StateGraph;
    static constexpr bool text_window = false;
    static bool params_valid(const InputParams&) { return true; }

    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;

    GraphWindowData window{GraphParams::ForNewDocument(DocKind::StateGraph, 1, 1), {}};
    StateGraph graph;

    friend bool operator==(const StateGraphPayload&, const StateGraphPayload&) = default;
};

// The view's data alone (field 15), for readers that hold the graph window's part already.
// Loading also rebuilds what is not stored: arrow heads, labelled flags, label cubes, the next
// default state number and (default assignment) the state codes; and what is stored twice:
// label bits and alphanumeric Moore output bits follow from their texts where those check.
void read_state_graph(ArchiveReader& in, GraphParams& params, StateGraph& graph);
void write_state_graph(ArchiveWriter& out, const StateGraph& graph);

// The decimal number after the first character of a state name ("S7" gives 7); 0 when there is none.
std::uint32_t default_name_number(std::string_view name);

}  // namespace vrx
