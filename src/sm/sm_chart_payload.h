#pragma once
// The SM chart's payload of a .vlx document (kind 7): the graph window's part (parameters and
// comments) and then the chart's own part (sm/sm_storage.h). It is a payload plug-in of the
// container (the members are listed in app/vlx_payload.h).

#include "graph/graph_params.h"
#include "input/input_params.h"
#include "sm/sm_chart.h"
#include "storage/archive.h"
#include "storage/document_kind.h"

namespace vrx {

struct SmChartPayload {
    static constexpr DocKind kind = DocKind::SmChart;
    static constexpr bool text_window = false;
    static bool params_valid(const InputParams&) { return true; }

    void read(ArchiveReader& in, const InputParams& params);
    void write(ArchiveWriter& out) const;

    GraphWindowData window{GraphParams::ForNewDocument(DocKind::SmChart, 1, 1), {}};
    SmChart chart;

    friend bool operator==(const SmChartPayload&, const SmChartPayload&) = default;
};

// What loading rebuilds after the stored fields are read: the bits the texts stand for, the
// next default state number and (default assignment) the state codes.
void finish_loaded_chart(SmChart& chart, GraphParams& params);

}  // namespace vrx
