#include "graph/auto_layout.h"

#include "graph/auto_layout_measure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <numeric>
#include <optional>
#include <utility>

namespace vrx::layout {

namespace {

constexpr int kMargin = 20;
constexpr int kMinGap = 24;         // least room between two boxes
constexpr int kBendStep = 36;       // how far successive bends of an arc stand apart
constexpr int kLoopReach = 28;      // how far a self-loop stands out of its box
constexpr int kLoopStep = 14;       // the next self-loop on the same side stands this much further out
constexpr int kLabelDistance = 4;   // room between an arc and its label
constexpr int kLabelStandOff = 12;  // a label that finds no room beside its arc moves off by steps of this

// ---- rows -----------------------------------------------------------------------------------

// Each box's distance from box 0 along the arcs; boxes that box 0 does not reach start a
// search of their own, in index order, so every box gets a layer.
std::vector<std::vector<int>> layers_by_distance(const Graph& graph) {
    const int n = static_cast<int>(graph.boxes.size());
    std::vector<std::vector<int>> out(static_cast<std::size_t>(n));
    for (const Arc& arc : graph.arcs)
        if (arc.from != arc.to) out[static_cast<std::size_t>(arc.from)].push_back(arc.to);
    std::vector<int> layer(static_cast<std::size_t>(n), -1);
    for (int root = 0; root < n; ++root) {
        if (layer[static_cast<std::size_t>(root)] >= 0) continue;
        layer[static_cast<std::size_t>(root)] = 0;
        std::deque<int> queue{root};
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            for (int next : out[static_cast<std::size_t>(at)]) {
                if (layer[static_cast<std::size_t>(next)] >= 0) continue;
                layer[static_cast<std::size_t>(next)] = layer[static_cast<std::size_t>(at)] + 1;
                queue.push_back(next);
            }
        }
    }
    std::vector<std::vector<int>> layers;
    for (int v = 0; v < n; ++v) {
        const auto l = static_cast<std::size_t>(layer[static_cast<std::size_t>(v)]);
        if (layers.size() <= l) layers.resize(l + 1);
        layers[l].push_back(v);
    }
    return layers;
}

// Barycentre sweeps: each box moves towards the mean place of its neighbours in the other
// layers (places taken as fractions of their layer's width, so wide and narrow layers compare).
void order_layers(std::vector<std::vector<int>>& layers, const Graph& graph) {
    const std::size_t n = graph.boxes.size();
    std::vector<std::vector<int>> neighbours(n);
    for (const Arc& arc : graph.arcs) {
        if (arc.from == arc.to) continue;
        neighbours[static_cast<std::size_t>(arc.from)].push_back(arc.to);
        neighbours[static_cast<std::size_t>(arc.to)].push_back(arc.from);
    }
    std::vector<int> layerOf(n);
    std::vector<double> place(n);
    auto record = [&] {
        for (std::size_t l = 0; l < layers.size(); ++l)
            for (std::size_t i = 0; i < layers[l].size(); ++i) {
                const auto v = static_cast<std::size_t>(layers[l][i]);
                layerOf[v] = static_cast<int>(l);
                place[v] = (static_cast<double>(i) + 0.5) / static_cast<double>(layers[l].size());
            }
    };
    record();
    for (int sweep = 0; sweep < 8; ++sweep) {
        const bool down = sweep % 2 == 0;
        for (std::size_t k = 0; k < layers.size(); ++k) {
            const std::size_t l = down ? k : layers.size() - 1 - k;
            std::vector<std::pair<double, int>> keyed;
            for (int v : layers[l]) {
                double sum = 0;
                int count = 0;
                for (int w : neighbours[static_cast<std::size_t>(v)]) {
                    const int lw = layerOf[static_cast<std::size_t>(w)];
                    if (lw == static_cast<int>(l) || (down ? lw > static_cast<int>(l) : lw < static_cast<int>(l))) continue;
                    sum += place[static_cast<std::size_t>(w)];
                    ++count;
                }
                keyed.emplace_back(count ? sum / count : place[static_cast<std::size_t>(v)], v);
            }
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < keyed.size(); ++i) layers[l][i] = keyed[i].second;
            record();
        }
    }
}

// ---- geometry -------------------------------------------------------------------------------

struct Vec {
    double x = 0;
    double y = 0;
};

Vec to_vec(Point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }
Point to_point(Vec v) { return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))}; }

// The unit normal (to the left of the direction a → b); (0, -1) for a zero-length direction.
Vec normal(Vec a, Vec b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) return {0, -1};
    return {dy / length, -dx / length};
}

// Where the ray from the box's centre towards `toward` leaves the box (a point inside it).
Point edge_point(const Rect& box, Point toward) {
    const Vec c = to_vec(box.centre());
    const double dx = toward.x - c.x;
    const double dy = toward.y - c.y;
    const double hw = box.width() / 2.0 - 0.5;
    const double hh = box.height() / 2.0 - 0.5;
    if (std::abs(dx) < 1e-9 && std::abs(dy) < 1e-9) return box.centre();
    const double t = std::min(std::abs(dx) > 1e-9 ? hw / std::abs(dx) : 1e18, std::abs(dy) > 1e-9 ? hh / std::abs(dy) : 1e18);
    Point p = to_point({c.x + dx * t, c.y + dy * t});
    p.x = std::clamp(p.x, box.left, box.right - 1);
    p.y = std::clamp(p.y, box.top, box.bottom - 1);
    return p;
}

Rect grown(const Rect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// ---- refinement on a grid of slots --------------------------------------------------------------
//
// The layered placement keeps arcs of neighbouring layers short but leaves arcs that jump back
// to early layers long, and they cross much. The boxes are therefore moved onto a grid of
// slots (about twice as many slots as boxes, so that arcs find room between them) and moved or
// swapped one at a time while that lowers a cost: the length of the straight lines between
// joined boxes, plus a charge for each pair of them that crosses and for each line that runs
// through a third box. Every move is tried in a fixed order, so the result stays deterministic.

constexpr int kMaxRefinedBoxes = 100;  // larger graphs keep the layered placement
constexpr int kRefinePasses = 12;
constexpr int kNearSlots = 1;          // a box tries the slots this many rows and columns around it

struct Grid {
    int cols = 0;
    int rows = 0;
    int pitchX = 0;
    std::vector<Point> slots;  // centres, row by row
};

std::optional<Grid> make_grid(int boxes, int widest, int tallest, Size area) {
    const int usableWidth = area.width - 2 * kMargin;
    const int usableHeight = area.height - 2 * kMargin;
    // Odd rows stand a quarter pitch to the right, so a row needs cols + 1/4 pitches.
    const int maxCols = std::max(0, (4 * usableWidth / (widest + kMinGap) - 1) / 4);
    const int maxRows = usableHeight / (tallest + kMinGap);
    if (maxCols < 1 || maxRows < 1 || maxCols * maxRows < boxes) return std::nullopt;
    const double aspect = static_cast<double>(usableWidth) / usableHeight;
    int cols = std::clamp(static_cast<int>(std::lround(std::sqrt(2.0 * boxes * aspect))), 1, maxCols);
    int rows = std::clamp((2 * boxes + cols - 1) / cols, 1, maxRows);
    while (cols * rows < boxes) ++cols;  // cannot pass maxCols: maxCols * maxRows >= boxes
    const int pitchX = std::min(usableWidth * 4 / (4 * cols + 1), widest + 240);
    Grid grid{cols, rows, pitchX, {}};
    const int pitchY = std::min(usableHeight / rows, tallest + 320);
    const int left = kMargin + (usableWidth - pitchX * cols - pitchX / 4) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.slots.push_back({left + pitchX * c + pitchX / 2 + (r % 2 ? pitchX / 4 : 0), kMargin + pitchY * r + pitchY / 2});
    return grid;
}

class GridRefiner {
public:
    GridRefiner(const Graph& graph, const Grid& grid, int widest, int tallest)
        : grid_(grid), slotOf_(graph.boxes.size()), boxAt_(grid.slots.size(), -1),
          incident_(graph.boxes.size()), inMoved_(0) {
        std::map<std::pair<int, int>, int> seen;
        for (const Arc& arc : graph.arcs) {
            if (arc.from == arc.to) continue;
            const std::pair<int, int> key{std::min(arc.from, arc.to), std::max(arc.from, arc.to)};
            if (seen.count(key)) {
                ++edges_[static_cast<std::size_t>(seen[key])].weight;
                continue;
            }
            seen[key] = static_cast<int>(edges_.size());
            incident_[static_cast<std::size_t>(key.first)].push_back(static_cast<int>(edges_.size()));
            incident_[static_cast<std::size_t>(key.second)].push_back(static_cast<int>(edges_.size()));
            edges_.push_back({key.first, key.second, 1});
        }
        inMoved_.assign(edges_.size(), 0);
        crossCharge_ = 0.6 * grid.pitchX;
        throughCharge_ = 1.0 * grid.pitchX;
        halfW_ = widest / 2 + 4;
        halfH_ = tallest / 2 + 4;
    }

    // Each box to the free slot nearest to where the layered placement put it (scaled onto the
    // grid), boxes in index order.
    void start(const std::vector<Rect>& layered) {
        double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
        for (const Rect& r : layered) {
            minX = std::min(minX, double(r.centre().x)); maxX = std::max(maxX, double(r.centre().x));
            minY = std::min(minY, double(r.centre().y)); maxY = std::max(maxY, double(r.centre().y));
        }
        double gMinX = 1e18, gMaxX = -1e18, gMinY = 1e18, gMaxY = -1e18;
        for (const Point& s : grid_.slots) {
            gMinX = std::min(gMinX, double(s.x)); gMaxX = std::max(gMaxX, double(s.x));
            gMinY = std::min(gMinY, double(s.y)); gMaxY = std::max(gMaxY, double(s.y));
        }
        auto scale = [](double v, double lo, double hi, double glo, double ghi) {
            return hi - lo < 1e-9 ? (glo + ghi) / 2 : glo + (v - lo) / (hi - lo) * (ghi - glo);
        };
        for (std::size_t v = 0; v < layered.size(); ++v) {
            const Vec want{scale(layered[v].centre().x, minX, maxX, gMinX, gMaxX), scale(layered[v].centre().y, minY, maxY, gMinY, gMaxY)};
            int best = -1;
            double bestDistance = 0;
            for (std::size_t s = 0; s < grid_.slots.size(); ++s) {
                if (boxAt_[s] >= 0) continue;
                const double d = std::hypot(grid_.slots[s].x - want.x, grid_.slots[s].y - want.y);
                if (best < 0 || d < bestDistance) {
                    best = static_cast<int>(s);
                    bestDistance = d;
                }
            }
            put(static_cast<int>(v), best);
        }
    }

    void refine() {
        for (int pass = 0; pass < kRefinePasses; ++pass) {
            bool improved = false;
            for (int v = 0; v < static_cast<int>(slotOf_.size()); ++v) {
                int bestSlot = -1;
                double bestDelta = -1e-6;
                for (int s : candidates(v)) {
                    const double delta = move_delta(v, s);
                    if (delta < bestDelta) {
                        bestDelta = delta;
                        bestSlot = s;
                    }
                }
                if (bestSlot >= 0) {
                    move(v, bestSlot);
                    improved = true;
                }
            }
            if (!improved) break;
        }
    }

    Point centre(int box) const { return grid_.slots[static_cast<std::size_t>(slotOf_[static_cast<std::size_t>(box)])]; }

private:
    struct Edge {
        int a = 0;
        int b = 0;
        int weight = 1;
    };

    void put(int box, int slot) {
        slotOf_[static_cast<std::size_t>(box)] = slot;
        boxAt_[static_cast<std::size_t>(slot)] = box;
    }

    // v to slot s; the box standing there (if any) to v's slot.
    void move(int v, int s) {
        const int from = slotOf_[static_cast<std::size_t>(v)];
        const int other = boxAt_[static_cast<std::size_t>(s)];
        boxAt_[static_cast<std::size_t>(from)] = -1;
        if (other >= 0) put(other, from);
        put(v, s);
    }

    // Slots near the box, and near the mean place of its neighbours.
    std::vector<int> candidates(int v) const {
        std::vector<int> out;
        auto around = [&](int slot) {
            const int r0 = slot / grid_.cols;
            const int c0 = slot % grid_.cols;
            for (int r = std::max(0, r0 - kNearSlots); r <= std::min(grid_.rows - 1, r0 + kNearSlots); ++r)
                for (int c = std::max(0, c0 - kNearSlots); c <= std::min(grid_.cols - 1, c0 + kNearSlots); ++c) {
                    const int s = r * grid_.cols + c;
                    if (s != slotOf_[static_cast<std::size_t>(v)] && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
                }
        };
        around(slotOf_[static_cast<std::size_t>(v)]);
        Vec sum{0, 0};
        int count = 0;
        for (int e : incident_[static_cast<std::size_t>(v)]) {
            const Edge& edge = edges_[static_cast<std::size_t>(e)];
            const Point p = centre(edge.a == v ? edge.b : edge.a);
            sum.x += p.x;
            sum.y += p.y;
            ++count;
        }
        if (count > 0) {
            int nearest = 0;
            double nearestDistance = 1e18;
            for (std::size_t s = 0; s < grid_.slots.size(); ++s) {
                const double d = std::hypot(grid_.slots[s].x - sum.x / count, grid_.slots[s].y - sum.y / count);
                if (d < nearestDistance) {
                    nearestDistance = d;
                    nearest = static_cast<int>(s);
                }
            }
            around(nearest);
        }
        return out;
    }

    double move_delta(int v, int s) {
        const int other = boxAt_[static_cast<std::size_t>(s)];
        const int from = slotOf_[static_cast<std::size_t>(v)];
        const double before = local_cost(v, other);
        move(v, s);
        const double after = local_cost(v, other);
        move(v, from);
        return after - before;
    }

    bool through(const Edge& e, int box) const {
        const Point c = centre(box);
        const Point a = centre(e.a);
        const Point b = centre(e.b);
        // Most boxes are far from the line: its bounding box settles them cheaply.
        if (std::max(a.x, b.x) < c.x - halfW_ || std::min(a.x, b.x) > c.x + halfW_ || std::max(a.y, b.y) < c.y - halfH_ ||
            std::min(a.y, b.y) > c.y + halfH_)
            return false;
        return segment_hits(Rect{c.x - halfW_, c.y - halfH_, c.x + halfW_, c.y + halfH_}, a, b);
    }

    bool cross(const Edge& e, const Edge& f) const {
        if (e.a == f.a || e.a == f.b || e.b == f.a || e.b == f.b) return false;
        return segments_cross(centre(e.a), centre(e.b), centre(f.a), centre(f.b));
    }

    // The part of the cost that depends on where boxes v and w (w may be -1) stand.
    double local_cost(int v, int w) {
        std::vector<int> moved;
        for (int box : {v, w}) {
            if (box < 0) continue;
            for (int e : incident_[static_cast<std::size_t>(box)])
                if (!inMoved_[static_cast<std::size_t>(e)]) {
                    inMoved_[static_cast<std::size_t>(e)] = 1;
                    moved.push_back(e);
                }
        }
        double cost = 0;
        for (std::size_t i = 0; i < moved.size(); ++i) {
            const Edge& e = edges_[static_cast<std::size_t>(moved[i])];
            const Point a = centre(e.a);
            const Point b = centre(e.b);
            cost += e.weight * std::hypot(a.x - b.x, a.y - b.y);
            for (std::size_t f = 0; f < edges_.size(); ++f) {
                // Pairs within the moved arcs once, pairs with the others in full.
                if (inMoved_[f] && static_cast<int>(f) <= moved[i]) continue;
                if (cross(e, edges_[f])) cost += crossCharge_;
            }
            for (int box = 0; box < static_cast<int>(slotOf_.size()); ++box)
                if (box != e.a && box != e.b && through(e, box)) cost += throughCharge_;
        }
        for (std::size_t f = 0; f < edges_.size(); ++f) {
            if (inMoved_[f]) continue;
            for (int box : {v, w})
                if (box >= 0 && box != edges_[f].a && box != edges_[f].b && through(edges_[f], box)) cost += throughCharge_;
        }
        for (int e : moved) inMoved_[static_cast<std::size_t>(e)] = 0;
        return cost;
    }

    const Grid& grid_;
    std::vector<int> slotOf_;
    std::vector<int> boxAt_;
    std::vector<Edge> edges_;
    std::vector<std::vector<int>> incident_;
    std::vector<char> inMoved_;
    double crossCharge_ = 0;
    double throughCharge_ = 0;
    int halfW_ = 0;
    int halfH_ = 0;
};

// ---- placement of the boxes ---------------------------------------------------------------------

struct Placement {
    std::vector<Rect> boxes;
    bool fits = true;
};

Placement place_in_layers(const Graph& graph, Size area) {
    std::vector<std::vector<int>> layers = layers_by_distance(graph);
    order_layers(layers, graph);

    int widest = 1;
    int tallest = 1;
    for (const Size& s : graph.boxes) {
        widest = std::max(widest, s.width);
        tallest = std::max(tallest, s.height);
    }
    const int usableWidth = std::max(1, area.width - 2 * kMargin);
    const int usableHeight = std::max(1, area.height - 2 * kMargin);

    // Rows: the layers, each wrapped into rows of at most perRow boxes. Wide gaps leave room for
    // labels; narrow ones are used when the wide ones would need more rows than the area holds.
    auto wrap = [&](int gap) {
        const int perRow = std::max(1, usableWidth / (widest + gap));
        std::vector<std::vector<int>> rows;
        for (const auto& layer : layers)
            for (std::size_t i = 0; i < layer.size(); i += static_cast<std::size_t>(perRow))
                rows.emplace_back(layer.begin() + static_cast<std::ptrdiff_t>(i),
                                  layer.begin() + static_cast<std::ptrdiff_t>(std::min(layer.size(), i + static_cast<std::size_t>(perRow))));
        return rows;
    };
    std::vector<std::vector<int>> rows = wrap(widest);
    auto rowsFit = [&](const std::vector<std::vector<int>>& r) {
        return static_cast<int>(r.size()) * (tallest + kMinGap) <= usableHeight;
    };
    if (!rowsFit(rows)) rows = wrap(kMinGap);

    Placement placement;
    placement.boxes.resize(graph.boxes.size());
    placement.fits = rowsFit(rows);
    const int rowCount = std::max<int>(1, static_cast<int>(rows.size()));
    // Short arcs: the pitch grows with the room there is, but not without bound.
    const int pitchY = std::max(tallest + kMinGap, std::min(usableHeight / rowCount, tallest + 320));
    std::size_t widestRow = 1;
    for (const auto& row : rows) widestRow = std::max(widestRow, row.size());
    const int pitchX = std::max(widest + kMinGap, std::min(usableWidth / static_cast<int>(widestRow), widest + 240));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int k = static_cast<int>(rows[r].size());
        // Rows are centred under the widest one; odd rows shift by a quarter pitch so that an
        // arc running down a column does not pass through every box of it.
        const int shift = (r % 2 == 1 && k < static_cast<int>(widestRow)) ? pitchX / 4 : 0;
        const int left = kMargin + (static_cast<int>(widestRow) - k) * pitchX / 2 + shift;
        const int cy = kMargin + pitchY * static_cast<int>(r) + pitchY / 2;
        for (int i = 0; i < k; ++i) {
            const auto v = static_cast<std::size_t>(rows[r][static_cast<std::size_t>(i)]);
            const Size s = graph.boxes[v];
            const int cx = left + pitchX * i + pitchX / 2;
            placement.boxes[v] = Rect{cx - s.width / 2, cy - s.height / 2, cx - s.width / 2 + s.width, cy - s.height / 2 + s.height};
        }
    }
    return placement;
}

// The layered placement, refined on a grid where the graph is small enough and the grid fits.
Placement place_boxes(const Graph& graph, Size area) {
    Placement placement = place_in_layers(graph, area);
    const int n = static_cast<int>(graph.boxes.size());
    if (n < 3 || n > kMaxRefinedBoxes) return placement;
    int widest = 1;
    int tallest = 1;
    for (const Size& s : graph.boxes) {
        widest = std::max(widest, s.width);
        tallest = std::max(tallest, s.height);
    }
    const std::optional<Grid> grid = make_grid(n, widest, tallest, area);
    if (!grid) return placement;
    GridRefiner refiner(graph, *grid, widest, tallest);
    refiner.start(placement.boxes);
    refiner.refine();
    for (int v = 0; v < n; ++v) {
        const Size s = graph.boxes[static_cast<std::size_t>(v)];
        const Point c = refiner.centre(v);
        placement.boxes[static_cast<std::size_t>(v)] = Rect{c.x - s.width / 2, c.y - s.height / 2, c.x - s.width / 2 + s.width, c.y - s.height / 2 + s.height};
    }
    placement.fits = true;
    return placement;
}

// ---- arcs ---------------------------------------------------------------------------------------

// Sides of a box, in the order self-loops take them when all are equally free (rows leave more
// room above and below a box than beside it).
enum class Side { Top, Bottom, Right, Left };
constexpr Side kSides[] = {Side::Top, Side::Bottom, Side::Right, Side::Left};

// The side of the box whose edge is nearest to the point (a point on the edge, give or take
// the rounding).
Side side_of(const Rect& r, Point p) {
    const int distance[] = {p.y - r.top, r.bottom - 1 - p.y, r.right - 1 - p.x, p.x - r.left};
    return kSides[std::min_element(std::begin(distance), std::end(distance)) - std::begin(distance)];
}

class ArcRouter {
public:
    ArcRouter(const std::vector<Rect>& boxes, Size area) : boxes_(boxes), area_{0, 0, area.width, area.height} {}

    // An arc between two boxes, bent by `offset` from the straight line (the normal taken on the
    // direction from the lower-numbered box to the higher, so the two directions fan apart).
    std::vector<Point> between(int from, int to, double offset) const {
        const Rect& a = boxes_[static_cast<std::size_t>(from)];
        const Rect& b = boxes_[static_cast<std::size_t>(to)];
        const Vec ca = to_vec(a.centre());
        const Vec cb = to_vec(b.centre());
        const Vec n = from < to ? normal(ca, cb) : normal(cb, ca);
        const Vec mid{(ca.x + cb.x) / 2, (ca.y + cb.y) / 2};
        // Candidate bends step away from the wanted one, on its own side first.
        const double side = offset < 0 ? -1 : 1;
        std::vector<Point> fallback;
        for (int k = 0; k < 12; ++k) {
            const double step = offset == 0 ? ((k + 1) / 2) * (k % 2 ? 1 : -1) : side * k;
            const double bend = offset + step * kBendStep;
            std::vector<Point> points = polyline(a, b, mid, n, bend);
            if (fallback.empty()) fallback = points;
            if (clear(points, from, to)) return points;
        }
        return fallback;
    }

    // A self-loop on the given side of a box, `level` loops further out than the first there.
    std::vector<Point> loop(int box, Side side, int level) const {
        const Rect& r = boxes_[static_cast<std::size_t>(box)];
        const int reach = kLoopReach + level * kLoopStep;
        const Point c = r.centre();
        const int dx = std::min(10, std::max(2, r.width() / 4));
        const int dy = std::min(8, std::max(2, r.height() / 4));
        switch (side) {
            case Side::Top: return {{c.x - dx, r.top}, {c.x - dx, r.top - reach}, {c.x + dx, r.top - reach}, {c.x + dx, r.top}};
            case Side::Bottom: return {{c.x + dx, r.bottom - 1}, {c.x + dx, r.bottom + reach}, {c.x - dx, r.bottom + reach}, {c.x - dx, r.bottom - 1}};
            case Side::Right: return {{r.right - 1, c.y - dy}, {r.right + reach, c.y - dy}, {r.right + reach, c.y + dy}, {r.right - 1, c.y + dy}};
            case Side::Left: break;
        }
        return {{r.left, c.y + dy}, {r.left - reach, c.y + dy}, {r.left - reach, c.y - dy}, {r.left, c.y - dy}};
    }

private:
    static std::vector<Point> polyline(const Rect& a, const Rect& b, Vec mid, Vec n, double bend) {
        if (std::abs(bend) < 0.5) return {edge_point(a, b.centre()), edge_point(b, a.centre())};
        const Point m = to_point({mid.x + n.x * bend, mid.y + n.y * bend});
        return {edge_point(a, m), m, edge_point(b, m)};
    }

    // No segment passes through a box other than the arc's own, and the bend is in the area.
    bool clear(const std::vector<Point>& points, int from, int to) const {
        for (const Point& p : points)
            if (!area_.contains(p)) return false;
        for (std::size_t v = 0; v < boxes_.size(); ++v) {
            if (static_cast<int>(v) == from || static_cast<int>(v) == to) continue;
            const Rect r = grown(boxes_[v], 4);
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                if (segment_hits(r, points[i], points[i + 1])) return false;
        }
        return true;
    }

    const std::vector<Rect>& boxes_;
    Rect area_;
};

// ---- labels -------------------------------------------------------------------------------------

class LabelPlacer {
public:
    LabelPlacer(const std::vector<Rect>& boxes, const std::vector<std::vector<Point>>& arcs, Size area)
        : boxes_(boxes), arcs_(arcs), area_{0, 0, area.width, area.height} {}

    // Tries places along the arc, from its middle outwards and on both sides, close to the arc
    // first and then further off, and keeps the first that hides nothing, else the one that hides
    // least.
    Rect place(std::size_t arc, Size size) {
        Rect best;
        long bestScore = -1;
        const auto along = anchors(arcs_[arc]);
        for (int off = 0; off <= 4 * kLabelStandOff; off += kLabelStandOff) {
            for (const auto& [anchor, n] : along) {
                for (int side : {1, -1}) {
                    const Vec d{n.x * side, n.y * side};
                    const double reach = std::abs(d.x) * size.width / 2.0 + std::abs(d.y) * size.height / 2.0 + kLabelDistance + off;
                    const Point c = to_point({anchor.x + d.x * reach, anchor.y + d.y * reach});
                    const Rect r{c.x - size.width / 2, c.y - size.height / 2, c.x - size.width / 2 + size.width,
                                 c.y - size.height / 2 + size.height};
                    const long score = cost(r);
                    if (bestScore < 0 || score < bestScore) {
                        best = r;
                        bestScore = score;
                    }
                    if (score == 0) {
                        placed_.push_back(r);
                        return r;
                    }
                }
            }
        }
        placed_.push_back(best);
        return best;
    }

private:
    // Points along the arc, from its middle outwards, with the arc's normal there.
    static std::vector<std::pair<Vec, Vec>> anchors(const std::vector<Point>& points) {
        std::vector<std::pair<Vec, Vec>> out;
        if (points.size() == 4) {  // a self-loop: beyond its outer segment, else beside the loop
            const Vec a = to_vec(points[1]);
            const Vec b = to_vec(points[2]);
            const Vec outwards{a.x - points[0].x, a.y - points[0].y};
            const double length = std::hypot(outwards.x, outwards.y);
            const Vec o = length > 0 ? Vec{outwards.x / length, outwards.y / length} : Vec{0, -1};
            const Vec across{b.x - a.x, b.y - a.y};
            const double width = std::hypot(across.x, across.y);
            const Vec side = width > 0 ? Vec{across.x / width, across.y / width} : Vec{1, 0};
            const Vec middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
            out.push_back({middle, o});
            out.push_back({{b.x - o.x * 8, b.y - o.y * 8}, side});
            out.push_back({{a.x - o.x * 8, a.y - o.y * 8}, {-side.x, -side.y}});
            return out;
        }
        static constexpr double kAlong[] = {0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.18, 0.82};
        for (double t : kAlong) {
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const Vec a = to_vec(points[i]);
                const Vec b = to_vec(points[i + 1]);
                // On a bent arc the places near the bend come first.
                const double u = points.size() == 3 ? (i == 0 ? 1 - (1 - t) / 2 : (1 - t) / 2) : t;
                out.push_back({{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}, normal(a, b)});
            }
        }
        return out;
    }

    long cost(const Rect& r) const {
        long score = 0;
        if (!area_.contains(r)) score += 1000;
        for (const Rect& box : boxes_)
            if (r.intersects(grown(box, 2))) score += 100;
        for (const Rect& other : placed_)
            if (r.intersects(other)) score += 30;
        // A label lying across another arc's line is hard to tell from that arc's label.
        for (const auto& points : arcs_)
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                if (segment_hits(r, points[i], points[i + 1])) {
                    score += 3;
                    break;
                }
        return score;
    }

    const std::vector<Rect>& boxes_;
    const std::vector<std::vector<Point>>& arcs_;
    Rect area_;
    std::vector<Rect> placed_;
};

}  // namespace

Drawing auto_layout(const Graph& graph, Size area) {
    Placement placement = place_boxes(graph, area);
    Drawing drawing;
    drawing.fits = placement.fits;
    drawing.boxes = placement.boxes;

    // Arcs between the same two boxes (either direction) are fanned apart around the line.
    std::map<std::pair<int, int>, std::vector<std::size_t>> bundles;
    std::map<int, int> loops;
    for (std::size_t i = 0; i < graph.arcs.size(); ++i) {
        const Arc& arc = graph.arcs[i];
        if (arc.from != arc.to) bundles[{std::min(arc.from, arc.to), std::max(arc.from, arc.to)}].push_back(i);
    }
    std::vector<double> offsets(graph.arcs.size(), 0.0);
    for (const auto& [pair, members] : bundles) {
        const double count = static_cast<double>(members.size());
        for (std::size_t k = 0; k < members.size(); ++k) offsets[members[k]] = (static_cast<double>(k) - (count - 1) / 2) * kBendStep;
    }

    ArcRouter router(drawing.boxes, area);

    drawing.arcs.resize(graph.arcs.size());
    // Arc ends on each side of each box, so that self-loops take the freest sides.
    std::vector<std::array<int, 4>> ends(graph.boxes.size(), std::array<int, 4>{});
    for (std::size_t i = 0; i < graph.arcs.size(); ++i) {
        const Arc& arc = graph.arcs[i];
        if (arc.from == arc.to) continue;
        drawing.arcs[i] = router.between(arc.from, arc.to, offsets[i]);
        const auto from = static_cast<std::size_t>(arc.from);
        const auto to = static_cast<std::size_t>(arc.to);
        ++ends[from][static_cast<std::size_t>(side_of(drawing.boxes[from], drawing.arcs[i].front()))];
        ++ends[to][static_cast<std::size_t>(side_of(drawing.boxes[to], drawing.arcs[i].back()))];
    }
    for (std::size_t i = 0; i < graph.arcs.size(); ++i) {
        const Arc& arc = graph.arcs[i];
        if (arc.from != arc.to) continue;
        const auto& used = ends[static_cast<std::size_t>(arc.from)];
        std::array<Side, 4> order;
        std::copy(std::begin(kSides), std::end(kSides), order.begin());
        std::stable_sort(order.begin(), order.end(),
                         [&](Side a, Side b) { return used[static_cast<std::size_t>(a)] < used[static_cast<std::size_t>(b)]; });
        const int k = loops[arc.from]++;
        drawing.arcs[i] = router.loop(arc.from, order[static_cast<std::size_t>(k % 4)], k / 4);
    }
    LabelPlacer labels(drawing.boxes, drawing.arcs, area);
    for (std::size_t i = 0; i < graph.arcs.size(); ++i) drawing.labels.push_back(labels.place(i, graph.arcs[i].label));
    return drawing;
}

}  // namespace vrx::layout
