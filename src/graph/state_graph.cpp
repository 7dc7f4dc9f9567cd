/*
 * Keeps a state graph consistent while it is edited, copied, compared and searched. States own
 * their outgoing arcs through unique_ptr, while an arc refers to its two ends by plain pointers,
 * so each operation that copies or destroys a state has to repair those pointers. Arrow heads are
 * derived from an arc's points and are recomputed after the points change. The position of a state
 * in the list carries meaning, since the first is the reset state, but the index stored in a state
 * is refreshed only by number_states. Label texts are split here without being checked; their bits
 * and cubes are filled elsewhere.
 */
#include "graph/state_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "input/input_lib.h"

namespace vrx {

namespace {

// Nearest integer, halves rounded towards zero.
std::int32_t round_half_to_zero(double v) {
    // 2.5 gives ceil(2.0) = 2 and -2.5 gives floor(-2.0) = -2, while 2.6 gives ceil(2.1) = 3.
    // Treating the signs alike keeps shapes symmetric about zero.
    return static_cast<std::int32_t>(v >= 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

}  // namespace

std::string CLabelList::display_text(bool conflict) const {
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) text += ',';
        text += conflict ? labels[i].inputBits : labels[i].text;
    }
    return text;
}

void set_label_list_text(CLabelList& list, std::string_view text) {
    list.labels.clear();
    std::string rest(text);
    while (!rest.empty()) {
        Token item = next_token(rest, ",");
        // An empty item that ended at a comma is kept as a label with empty text, so that a later
        // check can see it.
        if (item.text.empty() && item.delimiter == 0) break;  // only blanks were left
        // Only the text is set; bits and cubes stay empty until check_label accepts the label.
        list.labels.push_back(CLabel{item.text, {}, {}, {}, {}});
    }
}

// The angle a points from the tip back along the line, and the two other corners lie at a + d and
// a - d. For a line from (0, 0) to (100, 0), a is 180 degrees, the offsets are about (-7.84,
// -3.25) and (-7.84, 3.25), and the corners become (100, 0), (92, -3) and (92, 3).
CArrowHead CArrowHead::from(Point previous, Point tip) {
    const double a = std::atan2(static_cast<double>(previous.y) - tip.y, static_cast<double>(previous.x) - tip.x);
    const double d = std::atan2(6.0, 6.0) / 2;
    const double s = std::hypot(6.0, 6.0);
    CArrowHead head;
    head.corners[0] = tip;
    head.corners[1] = {clamp_add(tip.x, round_half_to_zero(s * std::cos(a + d))),
                       clamp_add(tip.y, round_half_to_zero(s * std::sin(a + d)))};
    head.corners[2] = {clamp_add(tip.x, round_half_to_zero(s * std::cos(a - d))),
                       clamp_add(tip.y, round_half_to_zero(s * std::sin(a - d)))};
    return head;
}

// Code that changes the points has to call this afterwards, as nothing else keeps the head in step
// with them.
void CArc::update_head() {
    if (points.size() < 2) {
        head = CArrowHead{};
        return;
    }
    head = CArrowHead::from(points[points.size() - 2], points.back());
}

std::string CGrfState::state_text(const GraphParams& params) const {
    if (name.empty()) return {};
    // The bits decide whether an output is shown, even in the alphanumeric format, where the typed
    // text is what appears: bits 01 with text Z2 give S0/Z2.
    if (!outputBits.empty()) return name + "/" + (params.binaryLabels() ? outputBits : outputText);
    if (params.moore()) return name + "/";
    return name;
}

void CGrfState::set_state_text(std::string_view text, const GraphParams& params) {
    const std::size_t slash = text.find('/');
    // Without a slash, or outside Moore, only the name changes and the stored output stays. In
    // Moore, S0/1/0 splits into the name S0 and the output 1/0.
    if (slash == std::string_view::npos || !params.moore()) {
        name = std::string(text);
        return;
    }
    name = std::string(text.substr(0, slash));
    std::string output(text.substr(slash + 1));
    if (params.binaryLabels()) outputBits = std::move(output);
    else outputText = std::move(output);
}

// Sets the source here so that an arc's from always matches the state that takes it; to is left to
// the caller. The returned reference survives growth of the vector because the arc itself is on
// the heap.
CArc& CGrfState::add_arc(std::unique_ptr<CArc> arc) {
    arc->from = this;
    arcs.push_back(std::move(arc));
    return *arcs.back();
}

// An arc without a label list yields one visit with a null label, but an arc whose list is empty
// yields none. The visits point into the label vectors and become invalid when those change.
std::vector<LabelVisit> labels_of(const CGrfState& state) {
    std::vector<LabelVisit> visits;
    for (const auto& arc : state.arcs) {
        if (!arc->labels) {
            visits.push_back({arc.get(), nullptr});
            continue;
        }
        for (const CLabel& label : arc->labels->labels) visits.push_back({arc.get(), &label});
    }
    return visits;
}

StateGraph::StateGraph(const StateGraph& other) { *this = other; }

// Works in two passes, because an arc may lead to a state later in the list: first all states are
// copied and recorded in copyOf, then the arcs. The result is built aside and moved in at the end,
// so an exception on the way leaves this graph as it was. Pointers to its former states and arcs
// are invalid afterwards.
StateGraph& StateGraph::operator=(const StateGraph& other) {
    if (this == &other) return *this;
    std::map<const CGrfState*, CGrfState*> copyOf;
    std::vector<std::unique_ptr<CGrfState>> copies;
    for (const auto& state : other.states) {
        // The unique_ptr arcs make a state non-copyable, so its fields are copied one by one; a
        // new field has to be added here as well.
        auto copy = std::make_unique<CGrfState>();
        copy->name = state->name;
        copy->box = state->box;
        copy->outputBits = state->outputBits;
        copy->outputText = state->outputText;
        copy->index = state->index;
        copyOf[state.get()] = copy.get();
        copies.push_back(std::move(copy));
    }
    // Arcs whose source or destination is not in the graph (none in a sound graph) keep none.
    auto mapped = [&](const CGrfState* s) -> CGrfState* {
        auto it = copyOf.find(s);
        return it == copyOf.end() ? nullptr : it->second;
    };
    for (std::size_t i = 0; i < other.states.size(); ++i) {
        for (const auto& arc : other.states[i]->arcs) {
            // The copied arc still points into the other graph; the next two lines redirect to
            // and, through add_arc, from.
            auto copy = std::make_unique<CArc>(*arc);
            copy->to = mapped(arc->to);
            copies[i]->add_arc(std::move(copy));
        }
    }
    states = std::move(copies);
    nextStateNumber = other.nextStateNumber;
    return *this;
}

int StateGraph::index_of(const CGrfState* state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].get() == state) return static_cast<int>(i);
    return -1;
}

CGrfState& StateGraph::add_state(std::unique_ptr<CGrfState> state) {
    states.push_back(std::move(state));
    return *states.back();
}

void StateGraph::make_reset_state(CGrfState* state) {
    const int i = index_of(state);
    // Covers both a state that is not in the list (-1) and one that is already first (0).
    if (i <= 0) return;
    // Rotation keeps the order of the others: with i = 2, A B C D becomes C A B D.
    std::rotate(states.begin(), states.begin() + i, states.begin() + i + 1);
}

namespace {

// A place along a polyline: a segment and how far along it (0 to 1).
struct PolylineSpot {
    std::size_t segment = 0;
    double t = 0;
};

struct Spot2 {
    double x = 0;
    double y = 0;
};

Spot2 point_at(const std::vector<Point>& points, PolylineSpot spot) {
    const Point& a = points[spot.segment];
    // The bound makes a one-point polyline answer that point; an empty one is not allowed.
    const Point& b = points[std::min(spot.segment + 1, points.size() - 1)];
    return {a.x + spot.t * (b.x - a.x), a.y + spot.t * (b.y - a.y)};
}

// The place of the polyline nearest to a point.
PolylineSpot nearest_spot(const std::vector<Point>& points, Spot2 p) {
    PolylineSpot best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double ax = points[i].x, ay = points[i].y;
        const double vx = points[i + 1].x - ax, vy = points[i + 1].y - ay;
        const double length = vx * vx + vy * vy;
        // Projects p onto the segment and clamps to its ends; a segment of zero length takes t = 0
        // instead of dividing by zero. From (0, 0) to (10, 0) with p = (4, 3), t is 40 / 100 = 0.4
        // and the distance 3.
        const double t = length > 0 ? std::clamp(((p.x - ax) * vx + (p.y - ay) * vy) / length, 0.0, 1.0) : 0.0;
        const double distance = std::hypot(ax + t * vx - p.x, ay + t * vy - p.y);
        // The strict comparison lets the earlier segment win a tie, such as at a shared corner.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {i, t};
        }
    }
    return best;
}

}  // namespace

void StateGraph::move_state(CGrfState& state, std::int32_t dx, std::int32_t dy) {
    state.box = state.box.moved(dx, dy);
    // Arcs arriving at the state are owned by their source states, so the whole graph is searched.
    for (const auto& source : states)
        for (const auto& arc : source->arcs) {
            if (arc->points.empty() || (arc->from != &state && arc->to != &state)) continue;
            // The label keeps its offset from the place of the arc it stands beside.
            std::optional<PolylineSpot> anchor;
            // The anchor has to be taken before the points move. The same segment and t are
            // evaluated again afterwards, and the label shifts by the difference: on an arc from
            // (0, 0) to (100, 0) with t = 0.5, moving the end by (20, 0) takes the anchor from
            // (50, 0) to (60, 0) and the label by (10, 0).
            Spot2 before;
            if (arc->labels && arc->points.size() >= 2) {
                const Rect r = arc->labels->rect.normalized();
                anchor = nearest_spot(arc->points, {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
                before = point_at(arc->points, *anchor);
            }
            if (arc->from == &state && arc->to == &state) {
                // A self-loop moves whole with its state.
                for (Point& p : arc->points) p = {p.x + dx, p.y + dy};
            } else if (arc->from == &state) {
                // Only the end vertex follows; the bends between stay where they are.
                arc->points.front() = {arc->points.front().x + dx, arc->points.front().y + dy};
            } else {
                arc->points.back() = {arc->points.back().x + dx, arc->points.back().y + dy};
            }
            arc->update_head();
            if (anchor) {
                const Spot2 after = point_at(arc->points, *anchor);
                arc->labels->rect = arc->labels->rect.moved(static_cast<std::int32_t>(std::lround(after.x - before.x)),
                                                            static_cast<std::int32_t>(std::lround(after.y - before.y)));
            }
        }
}

void StateGraph::delete_state(CGrfState* state) {
    const int i = index_of(state);
    if (i < 0) return;
    // Done before the erase, while the state still exists, so that no arc is left pointing at
    // freed memory. If the reset state goes, the next in the list takes its place.
    for (const auto& other : states)
        for (const auto& arc : other->arcs)
            if (arc->to == state) arc->to = nullptr;
    states.erase(states.begin() + i);
}

// The owner is found through from. The arc is destroyed here, so the caller's pointer must not be
// used again.
void StateGraph::delete_arc(CArc* arc) {
    if (arc == nullptr || arc->from == nullptr) return;
    auto& arcs = arc->from->arcs;
    std::erase_if(arcs, [&](const std::unique_ptr<CArc>& a) { return a.get() == arc; });
}

void StateGraph::number_states() {
    for (std::size_t i = 0; i < states.size(); ++i) states[i]->index = static_cast<std::int32_t>(i);
}

// Ends of arcs are compared by position because two graphs never share addresses; two dangling
// arcs both give -1 and match. The stored index and the editing fields of an arc are ignored, but
// label cubes count, so graphs with the same texts differ if only one has had its labels checked.
bool operator==(const StateGraph& a, const StateGraph& b) {
    if (a.nextStateNumber != b.nextStateNumber || a.states.size() != b.states.size()) return false;
    for (std::size_t i = 0; i < a.states.size(); ++i) {
        const CGrfState& sa = *a.states[i];
        const CGrfState& sb = *b.states[i];
        if (sa.name != sb.name || sa.box != sb.box || sa.outputBits != sb.outputBits ||
            sa.outputText != sb.outputText || sa.arcs.size() != sb.arcs.size())
            return false;
        for (std::size_t k = 0; k < sa.arcs.size(); ++k) {
            const CArc& x = *sa.arcs[k];
            const CArc& y = *sb.arcs[k];
            if (x.points != y.points || a.index_of(x.to) != b.index_of(y.to) ||
                a.index_of(x.from) != b.index_of(y.from) || x.labels != y.labels || x.labelled != y.labelled ||
                x.head != y.head)
                return false;
        }
    }
    return true;
}

int arcs_in_rect(const StateGraph& graph, const Rect& rect, const std::function<Point(Point)>& to_device,
                 std::vector<CArc*>& found) {
    found.clear();
    for (const auto& state : graph.states) {
        for (const auto& arc : state->arcs) {
            // Starts at the second point, so an arc with fewer than two points has no segment and
            // is never found.
            for (std::size_t i = 1; i < arc->points.size(); ++i) {
                if (clip_segment(to_device(arc->points[i - 1]), to_device(arc->points[i]), rect)) {
                    found.push_back(arc.get());
                    break;
                }
            }
        }
    }
    return static_cast<int>(found.size());
}

}  // namespace vrx
