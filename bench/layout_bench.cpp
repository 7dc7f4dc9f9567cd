// The automatic layout on benchmark machines: time to lay out, and the readability figures of
// the result as counters (arc length, crossings, label overlaps, labels on boxes).

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "graph/auto_layout_kiss2.h"
#include "graph/auto_layout_measure.h"

namespace {

using namespace vrx;

void lay_out_machine(benchmark::State& state, const std::string& name)
{
    std::ifstream in(std::string(VRX_BENCH_DATA) + "/kiss2/" + name + ".kiss2");
    std::stringstream text;
    text << in.rdbuf();
    const GraphFromKiss2 read = ReadKiss2Graph(text.str());
    if (!read.params) {
        state.SkipWithError(read.error.empty() ? "cannot read the machine" : read.error.c_str());
        return;
    }
    const layout::Graph graph = LayoutGraphOf(read.graph, *read.params);
    const layout::Size area{kGraphAreaWidth, kGraphAreaHeight};
    layout::Drawing drawing;
    for (auto _ : state) {
        drawing = layout::auto_layout(graph, area);
        benchmark::DoNotOptimize(drawing);
    }
    const layout::LayoutMeasure m = layout::measure_layout(graph, drawing);
    state.counters["states"] = static_cast<double>(graph.boxes.size());
    state.counters["arcs"] = static_cast<double>(graph.arcs.size());
    state.counters["length"] = static_cast<double>(m.arcLength);
    state.counters["crossings"] = m.crossings;
    state.counters["label_overlaps"] = m.labelOverlaps;
    state.counters["labels_on_boxes"] = m.labelsOnBoxes;
    state.counters["labels_on_arcs"] = m.labelsOnArcs;
}

BENCHMARK_CAPTURE(lay_out_machine, dk16, std::string("dk16"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out_machine, bbsse, std::string("bbsse"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out_machine, ex1, std::string("ex1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out_machine, keyb, std::string("keyb"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out_machine, planet, std::string("planet"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lay_out_machine, styr, std::string("styr"))->Unit(benchmark::kMillisecond);

}  // namespace
