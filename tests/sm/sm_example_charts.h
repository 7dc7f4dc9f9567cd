#pragma once
// Whole SM chart documents laid out as a user would draw them, for the fixture files in
// tests/data/sm/ and the desktop tests.

#include "app/vlx_document.h"
#include "sm/sm_texts.h"

namespace vrx::test {

inline CArc_SM drawn_arc(std::vector<Point> points, std::optional<ElementRef> to,
                         std::optional<CLabel_SM> label = std::nullopt) {
    return CArc_SM{std::move(points), to, label};
}

// 2 inputs, 1 output, default names: S0/Z1 tests X1; its T exit leads to S1, its F exit to S2.
inline VlxDocument example_chart_document() {
    VlxDocument doc = *new_vlx_document(DocKind::SmChart);
    auto& payload = std::get<SmChartPayload>(doc.payload);
    GraphParams& params = payload.window.params;
    params = GraphParams::ForNewDocument(DocKind::SmChart, 2, 1);
    params.labelFormat = label_format::Alphanumeric;
    SmChart& chart = payload.chart;
    auto state = [&](const char* text, Rect box) {
        CGrfState_SM s;
        apply_state_box_text(s, text, params);
        s.box = box;
        chart.stateBoxes.push_back(s);
    };
    state("S0/Z1", {120, -40, 200, -70});
    state("S1/", {40, -240, 110, -270});
    state("S2/", {210, -240, 280, -270});
    CCondOut x1;
    apply_box_text(x1, "X1", params);
    x1.box = {135, -130, 185, -160};
    chart.boxes.push_back(x1);
    const ElementRef box{ElementKind::Box, 0};
    chart.stateBoxes[0].exit = drawn_arc({{160, -70}, {160, -130}}, box);
    chart.boxes[0].exit1 = drawn_arc({{120, -145}, {75, -145}, {75, -240}}, ElementRef{ElementKind::StateBox, 1},
                                     CLabel_SM{true, {80, -150, 100, -168}});
    chart.boxes[0].exit0 = drawn_arc({{200, -145}, {245, -145}, {245, -240}}, ElementRef{ElementKind::StateBox, 2},
                                     CLabel_SM{false, {220, -150, 240, -168}});
    chart.nextStateNumber = 3;
    params.set_identity_codes(3);
    return doc;
}

}  // namespace vrx::test
