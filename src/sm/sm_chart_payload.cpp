/*
 * Loads and saves a chart as two consecutive parts, window first, and recomputes the values
 * derived from them only when both were read without error.
 */
#include "sm/sm_chart_payload.h"

#include "graph/state_graph_payload.h"
#include "sm/sm_storage.h"
#include "sm/sm_texts.h"

namespace vrx {

void finish_loaded_chart(SmChart& chart, GraphParams& params) {
    rebuild_element_bits(chart, params, /*outputBoxesToo=*/false);
    chart.nextStateNumber = 0;
    // Numbering continues from the last box in the list: number 4 there gives 5, and an empty list
    // leaves 0.
    if (params.defaultStateNames != 0 && !chart.stateBoxes.empty())
        chart.nextStateNumber = default_name_number(chart.stateBoxes.back().name) + 1;
    if (params.defaultAssignment == '1') params.set_identity_codes(static_cast<int>(chart.stateBoxes.size()));
}

void SmChartPayload::read(ArchiveReader& in, const InputParams&) {
    read_graph_window(in, kind, window);
    if (!in.ok()) return;
    chart = read_sm_chart(in);
    if (in.ok()) finish_loaded_chart(chart, window.params);
}

void SmChartPayload::write(ArchiveWriter& out) const {
    write_graph_window(out, window);
    write_sm_chart(out, chart);
}

}  // namespace vrx
