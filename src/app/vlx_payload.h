#pragma once
// The per-kind payload of a .vlx document: one alternative per stored kind. Each subsystem
// defines the payload of its kinds next to its model, with the primitives of storage/; this
// list registers them, and the container finds a payload by its kind code.
//
// Every payload type provides:
//   static constexpr DocKind kind;         the kind code it is stored under
//   static constexpr bool text_window;     true: the container reads and writes the parameter
//                                          bytes and names before the payload; false: the
//                                          payload reads and writes everything after the
//                                          common prefix itself (graph windows)
//   static bool params_valid(const InputParams&);       text windows: may a file hold these?
//   void read(ArchiveReader&, const InputParams&);      the parameters are already read
//   void write(ArchiveWriter&) const;

#include <variant>

#include "graph/state_graph_payload.h"
#include "input/text_payloads.h"
#include "kmap/kmap_payload.h"
#include "sequential/state_table_payload.h"
#include "sm/sm_chart_payload.h"

namespace vrx {

using VlxPayload = std::variant<TermsPayload, EquationsPayload, TruthTablePayload, PlaTablePayload, StateTablePayload,
                                StateGraphPayload, SmChartPayload, KMapPayload>;

}  // namespace vrx
