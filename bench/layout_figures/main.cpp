// The automatic layout of state graphs over a folder of KISS2 machines: for each machine that
// imports as a graph, the arc crossings of the drawing beside those of the same placement with
// straight arcs (as dot's placement is usually compared), how many labels lie nearer their own
// arc than any other, overlapping boxes and labels, and the pages the drawing prints on; then
// the totals. Usage: vrx_layout_figures FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graph/auto_layout_kiss2.h"
#include "graph/auto_layout_measure.h"

using namespace vrx;

namespace {

// The drawing's boxes with straight arcs from centre to centre, cut at the boxes' edges.
layout::Drawing straight_arcs(const layout::Graph& graph, layout::Drawing drawing) {
    for (std::size_t a = 0; a < graph.arcs.size(); ++a) {
        const layout::Rect& from = drawing.boxes[static_cast<std::size_t>(graph.arcs[a].from)];
        const layout::Rect& to = drawing.boxes[static_cast<std::size_t>(graph.arcs[a].to)];
        drawing.arcs[a] = {from.centre(), to.centre()};
    }
    return drawing;
}

// The laid-out graph read back from the states, arcs and labels (y pointing down again).
layout::Drawing drawing_of(const StateGraph& graph, const std::vector<CArc*>& arcs) {
    layout::Drawing d;
    auto rect = [](const Rect& r) {
        const Rect n = r.normalized();
        return layout::Rect{n.left, -n.bottom, n.right, -n.top};
    };
    for (const auto& state : graph.states) d.boxes.push_back(rect(state->box));
    for (const CArc* arc : arcs) {
        std::vector<layout::Point> points;
        for (const Point& p : arc->points) points.push_back({p.x, -p.y});
        d.arcs.push_back(points);
        d.labels.push_back(arc->labels ? rect(arc->labels->rect) : layout::Rect{});
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.path().extension() == ".kiss2") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::printf("%-10s %6s %5s %9s %9s %7s %7s %8s %5s\n", "machine", "states", "arcs", "crossings", "straight", "labels",
                "nearest", "overlaps", "pages");
    long crossings = 0, straight = 0, labels = 0, nearest = 0, overlaps = 0;
    int machines = 0, worse = 0, onePage = 0;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        GraphFromKiss2 read = ReadKiss2Graph(text.str());
        if (!read.params) continue;
        std::vector<CArc*> arcs;
        const layout::Graph graph = LayoutGraphOf(read.graph, *read.params, &arcs);
        const layout::Drawing drawing = drawing_of(read.graph, arcs);
        const layout::LayoutMeasure m = layout::measure_layout(graph, drawing);
        const layout::LayoutMeasure s = layout::measure_layout(graph, straight_arcs(graph, drawing));
        const int overlapping = m.labelOverlaps + m.labelsOnBoxes + m.boxOverlaps;
        const int pages = layout::pages_of(drawing, {kGraphPageWidth, kGraphPageHeight});
        std::printf("%-10s %6zu %5zu %9d %9d %7d %7d %8d %5d\n", path.stem().c_str(), graph.boxes.size(), graph.arcs.size(),
                    m.crossings, s.crossings, m.labels, m.labelsNearOwnArc, overlapping, pages);
        std::fflush(stdout);
        ++machines;
        crossings += m.crossings;
        straight += s.crossings;
        labels += m.labels;
        nearest += m.labelsNearOwnArc;
        overlaps += overlapping;
        worse += m.crossings > s.crossings ? 1 : 0;
        onePage += pages == 1 ? 1 : 0;
    }
    std::printf("\n%d machines: %ld crossings (straight arcs on the same places: %ld; more on %d machines); "
                "%ld of %ld labels nearest their own arc (%.1f %%); %ld overlaps; %d on one page\n",
                machines, crossings, straight, worse, nearest, labels, labels ? 100.0 * nearest / labels : 0.0, overlaps, onePage);
    return 0;
}
