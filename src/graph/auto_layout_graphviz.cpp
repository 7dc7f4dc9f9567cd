#include "graph/auto_layout_graphviz.h"
#include "graph/auto_layout_measure.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>
#include <graphviz/types.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace vrx::layout {

namespace {

// Graphviz measures in points (1/72 inch, y up); the drawing in 0.01 inch (y down).
constexpr double kUnitsPerPoint = 100.0 / 72.0;
constexpr double kPointsPerUnit = 72.0 / 100.0;
// How closely the polylines follow dot's curves, in drawing units.
constexpr double kCurveTolerance = 2.0;
constexpr int kSamplesPerCurve = 8;

struct Graphviz {
    GVC_t* context = nullptr;
    Agraph_t* graph = nullptr;
    ~Graphviz() {
        if (graph) {
            gvFreeLayout(context, graph);
            agclose(graph);
        }
        if (context) gvFreeContext(context);
    }
};

std::string inches(int units) { return std::to_string(units / 100.0); }

// Room dot keeps around a label, so that labels side by side do not touch.
constexpr int kLabelPadding = 12;

// An empty label of a fixed size, so that dot leaves room for the label's text as drawn.
std::string label_table(Size size) {
    size = {size.width + kLabelPadding, size.height + kLabelPadding / 2};
    const auto points = [](int units) { return std::to_string(std::max(1, static_cast<int>(std::lround(units * kPointsPerUnit)))); };
    return "<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\"><TR><TD FIXEDSIZE=\"TRUE\" WIDTH=\"" +
           points(size.width) + "\" HEIGHT=\"" + points(size.height) + "\"></TD></TR></TABLE>";
}

void set(void* object, const char* name, const std::string& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()), const_cast<char*>(""));
}

// dot's result, in points (y up).
struct Placed {
    std::vector<pointf> centres;              // per box
    std::vector<std::vector<pointf>> curves;  // per arc, sampled
    std::vector<pointf> labels;               // per arc: the label's centre
    boxf bounds{};
};

std::optional<Placed> run_dot(const Graph& graph, bool across) {
    agseterr(AGMAX);  // no warnings on stderr
    Graphviz gv;
    // The layout plugins come from Graphviz's own plugin configuration (Debian's libgvc6 writes it).
    gv.context = gvContext();
    if (!gv.context) return std::nullopt;
    Agdesc_t directed = Agdirected;
    gv.graph = agopen(const_cast<char*>("machine"), directed, nullptr);
    set(gv.graph, "rankdir", across ? "LR" : "TB");
    set(gv.graph, "nodesep", "0.3");
    set(gv.graph, "ranksep", "0.35");
    set(gv.graph, "splines", "true");
    set(gv.graph, "margin", "0");
    // Bounds on dot's improvement passes keep large machines to seconds.
    set(gv.graph, "nslimit", "20");
    set(gv.graph, "nslimit1", "20");
    set(gv.graph, "mclimit", "0.5");
    std::vector<Agnode_t*> nodes;
    for (std::size_t i = 0; i < graph.boxes.size(); ++i) {
        Agnode_t* node = agnode(gv.graph, const_cast<char*>(("n" + std::to_string(i)).c_str()), 1);
        set(node, "shape", "box");
        set(node, "fixedsize", "true");
        set(node, "label", "");
        set(node, "width", inches(graph.boxes[i].width));
        set(node, "height", inches(graph.boxes[i].height));
        nodes.push_back(node);
    }
    std::vector<Agedge_t*> edges;
    for (std::size_t a = 0; a < graph.arcs.size(); ++a) {
        const Arc& arc = graph.arcs[a];
        Agedge_t* edge = agedge(gv.graph, nodes[static_cast<std::size_t>(arc.from)], nodes[static_cast<std::size_t>(arc.to)],
                                const_cast<char*>(("e" + std::to_string(a)).c_str()), 1);
        if (arc.label.width > 0 && arc.label.height > 0) {
            char* html = agstrdup_html(gv.graph, const_cast<char*>(label_table(arc.label).c_str()));
            agsafeset(edge, const_cast<char*>("label"), html, const_cast<char*>(""));
            agstrfree(gv.graph, html);
        }
        edges.push_back(edge);
    }
    if (gvLayout(gv.context, gv.graph, "dot") != 0) return std::nullopt;

    Placed placed;
    placed.bounds = GD_bb(gv.graph);
    for (Agnode_t* node : nodes) placed.centres.push_back(ND_coord(node));
    for (Agedge_t* edge : edges) {
        std::vector<pointf> curve;
        const splines* spl = ED_spl(edge);
        if (spl && spl->size > 0) {
            const bezier& bz = spl->list[0];
            if (bz.sflag) curve.push_back(bz.sp);
            for (int i = 0; i + 3 < bz.size; i += 3)
                for (int k = (i == 0 ? 0 : 1); k <= kSamplesPerCurve; ++k) {
                    const double t = static_cast<double>(k) / kSamplesPerCurve, u = 1 - t;
                    const pointf* p = &bz.list[i];
                    curve.push_back({u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
                                     u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y});
                }
            if (bz.eflag) curve.push_back(bz.ep);
        }
        placed.curves.push_back(std::move(curve));
        const textlabel_t* label = ED_label(edge);
        placed.labels.push_back(label ? label->pos : pointf{0, 0});
    }
    return placed;
}

double distance_to_segment(Point p, Point a, Point b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double length = vx * vx + vy * vy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * vx - p.x, a.y + t * vy - p.y);
}

// Douglas–Peucker: the fewest points that stay within the tolerance of the sampled curve.
void simplify(const std::vector<Point>& points, std::size_t first, std::size_t last, std::vector<Point>& kept) {
    double worst = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double d = distance_to_segment(points[i], points[first], points[last]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > kCurveTolerance) {
        simplify(points, first, at, kept);
        simplify(points, at, last, kept);
    } else {
        kept.push_back(points[last]);
    }
}

// A point moved onto the nearest edge of the box (an arc starts and ends on its boxes' edges).
Point onto_edge(Point p, const Rect& r) {
    const int x = std::clamp(p.x, r.left, r.right - 1);
    const int y = std::clamp(p.y, r.top, r.bottom - 1);
    const int toLeft = x - r.left, toRight = r.right - 1 - x, toTop = y - r.top, toBottom = r.bottom - 1 - y;
    const int nearest = std::min({toLeft, toRight, toTop, toBottom});
    if (nearest == toLeft) return {r.left, y};
    if (nearest == toRight) return {r.right - 1, y};
    if (nearest == toTop) return {x, r.top};
    return {x, r.bottom - 1};
}

Drawing to_drawing(const Graph& graph, const Placed& placed, double squeeze) {
    // Points (y up, from the bounding box's lower left) to drawing units (y down, from its top left).
    const auto x_of = [&](double x) { return static_cast<int>(std::lround((x - placed.bounds.LL.x) * kUnitsPerPoint * squeeze)); };
    const auto y_of = [&](double y) { return static_cast<int>(std::lround((placed.bounds.UR.y - y) * kUnitsPerPoint * squeeze)); };
    Drawing drawing;
    for (std::size_t i = 0; i < graph.boxes.size(); ++i) {
        const Size s = graph.boxes[i];
        const int left = x_of(placed.centres[i].x) - s.width / 2, top = y_of(placed.centres[i].y) - s.height / 2;
        drawing.boxes.push_back({left, top, left + s.width, top + s.height});
    }
    for (std::size_t a = 0; a < graph.arcs.size(); ++a) {
        const Arc& arc = graph.arcs[a];
        const Rect& from = drawing.boxes[static_cast<std::size_t>(arc.from)];
        const Rect& to = drawing.boxes[static_cast<std::size_t>(arc.to)];
        std::vector<Point> sampled;
        for (const pointf& q : placed.curves[a]) {
            const Point p{x_of(q.x), y_of(q.y)};
            if (sampled.empty() || !(sampled.back() == p)) sampled.push_back(p);
        }
        std::vector<Point> points;
        if (sampled.size() >= 2) {
            points.push_back(sampled.front());
            simplify(sampled, 0, sampled.size() - 1, points);
        } else {
            points = {from.centre(), to.centre()};
        }
        points.front() = onto_edge(points.front(), from);
        points.back() = onto_edge(points.back(), to);
        if (points.size() < 2 || points.front() == points.back()) points = {onto_edge(from.centre(), from), onto_edge(to.centre(), to)};
        drawing.arcs.push_back(std::move(points));
        const Size s = arc.label;
        if (s.width > 0 && s.height > 0) {
            const int cx = x_of(placed.labels[a].x), cy = y_of(placed.labels[a].y);
            drawing.labels.push_back({cx - s.width / 2, cy - s.height / 2, cx - s.width / 2 + s.width, cy - s.height / 2 + s.height});
        } else {
            drawing.labels.push_back({});
        }
    }
    return drawing;
}

bool hits_anything(const Drawing& drawing, std::size_t own, const Rect& label) {
    for (const Rect& box : drawing.boxes)
        if (label.intersects(box)) return true;
    for (std::size_t a = 0; a < drawing.labels.size(); ++a)
        if (a != own && label.intersects(drawing.labels[a])) return true;
    return false;
}

// dot leaves a label beside the middle of its edge, often a little apart; each label moves up to
// its own arc (a small gap between), where nothing else is hidden by it, so that it reads as
// that arc's label.
void labels_to_their_arcs(Drawing& drawing) {
    constexpr double kGap = 3;
    for (std::size_t a = 0; a < drawing.labels.size(); ++a) {
        Rect& label = drawing.labels[a];
        if (label.width() == 0 || drawing.arcs[a].size() < 2) continue;
        const double cx = (label.left + label.right) / 2.0, cy = (label.top + label.bottom) / 2.0;
        const NearestPoint nearest = nearest_on(drawing.arcs[a], cx, cy);
        const double px = nearest.x, py = nearest.y;
        const double dx = cx - px, dy = cy - py;
        const double distance = nearest.distance;
        if (distance < 1) continue;
        // How far the centre must stay from the arc for the rectangle to clear it, along (dx, dy).
        const double ux = dx / distance, uy = dy / distance;
        const double clear = std::min(std::abs(ux) > 1e-9 ? label.width() / 2.0 / std::abs(ux) : 1e9,
                                      std::abs(uy) > 1e-9 ? label.height() / 2.0 / std::abs(uy) : 1e9) + kGap;
        if (distance <= clear) continue;
        const int mx = static_cast<int>(std::lround(-ux * (distance - clear)));
        const int my = static_cast<int>(std::lround(-uy * (distance - clear)));
        const Rect moved{label.left + mx, label.top + my, label.right + mx, label.bottom + my};
        if (!hits_anything(drawing, a, moved)) label = moved;
    }
}

// The closest dot's places may be drawn together before two boxes overlap.
double least_squeeze(const Graph& graph, const Placed& placed) {
    double least = 0;
    for (std::size_t i = 0; i < graph.boxes.size(); ++i)
        for (std::size_t j = i + 1; j < graph.boxes.size(); ++j) {
            const double dx = std::abs(placed.centres[i].x - placed.centres[j].x) * kUnitsPerPoint;
            const double dy = std::abs(placed.centres[i].y - placed.centres[j].y) * kUnitsPerPoint;
            const double apartX = (graph.boxes[i].width + graph.boxes[j].width) / 2.0 + 2;
            const double apartY = (graph.boxes[i].height + graph.boxes[j].height) / 2.0 + 2;
            const double needed = std::min(dx > 0 ? apartX / dx : 1.0, dy > 0 ? apartY / dy : 1.0);
            least = std::max(least, needed);
        }
    return std::min(least, 1.0);
}

// Machines beyond these sizes take dot too long for an import; the hand-made layout draws them.
constexpr std::size_t kMaxDotBoxes = 64;
constexpr std::size_t kMaxDotArcs = 300;

}  // namespace

std::optional<Drawing> graphviz_layout(const Graph& graph, Size area) {
    if (graph.boxes.empty()) return Drawing{};
    if (graph.boxes.size() > kMaxDotBoxes || graph.arcs.size() > kMaxDotArcs) return std::nullopt;
    // Top to bottom as a textbook draws a machine; across when that fits the area where the
    // other does not.
    std::optional<Placed> down = run_dot(graph, false);
    if (!down) return std::nullopt;
    const auto size_of = [](const Placed& p) {
        return std::pair{(p.bounds.UR.x - p.bounds.LL.x) * kUnitsPerPoint, (p.bounds.UR.y - p.bounds.LL.y) * kUnitsPerPoint};
    };
    const auto overflow = [&](const Placed& p) {
        const auto [w, h] = size_of(p);
        return std::max(w / area.width, h / area.height);
    };
    Placed chosen = std::move(*down);
    if (overflow(chosen) > 1)
        if (std::optional<Placed> across = run_dot(graph, true); across && overflow(*across) < overflow(chosen)) chosen = std::move(*across);
    // Too large even so: dot's places are drawn closer together (the boxes keep their size),
    // which keeps its order and routes where the hand-made layout would cross more.
    const double squeeze = std::min(1.0, std::max(1.0 / overflow(chosen), least_squeeze(graph, chosen)));
    Drawing drawing = to_drawing(graph, chosen, squeeze);
    labels_to_their_arcs(drawing);
    drawing.fits = squeeze == 1.0;
    return drawing;
}

}  // namespace vrx::layout
