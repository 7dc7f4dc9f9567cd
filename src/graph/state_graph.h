#pragma once
// The state graph as plain data: states (boxes) in list order, the first being the reset state;
// each state owns the arcs leaving it; an arc owns its arrow head and its label list, a label
// list its labels. Pointers to states and arcs stay valid while the elements exist (each is
// held by a unique_ptr), so an editor may keep a selected state or arc. Copying a graph copies
// every element and points the copied arcs at the copied states.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/geometry.h"
#include "graph/graph_params.h"

namespace vrx {

struct CLabel {
    std::string text;        // as typed, e.g. 01/1 or X1 X2'/Z1
    std::string inputBits;   // binary: the input part; alphanumeric: one character per input
    std::string outputBits;  // Mealy only
    std::vector<std::string> inputCubes;   // rebuilt by every label check
    std::vector<std::string> outputCubes;  // Mealy only: one per input cube
    friend bool operator==(const CLabel&, const CLabel&) = default;
};

struct CLabelList {
    Rect rect;
    std::vector<CLabel> labels;

    // The labels' texts joined by ","; while a label conflict is shown, their input bits.
    std::string display_text(bool conflict = false) const;
    friend bool operator==(const CLabelList&, const CLabelList&) = default;
};

// Destroys the list's labels and makes one label per item of the text separated by ",".
void set_label_list_text(CLabelList& list, std::string_view text);

struct CArrowHead {
    std::array<Point, 3> corners{};  // the tip first

    // The triangle at tip T of a line coming from P: two sides 8.49 units long (hypot(6, 6)),
    // each 22.5 degrees off the line.
    static CArrowHead from(Point previous, Point tip);
    Polygon region() const { return {corners.begin(), corners.end()}; }
    bool contains(Point p) const { return polygon_contains(region(), p); }
    friend bool operator==(const CArrowHead&, const CArrowHead&) = default;
};

class CGrfState;

struct CArc {
    std::vector<Point> points;  // from the source box's edge to the destination's; >= 2 when complete
    CGrfState* from = nullptr;
    CGrfState* to = nullptr;    // none: the arc dangles
    CArrowHead head;
    std::optional<CLabelList> labels;
    bool labelled = false;      // carries a committed label list
    bool labelEditing = false;
    bool drawing = false;
    std::uint8_t dragVertex = 0;

    bool dangles() const { return to == nullptr; }
    bool self_loop() const { return to != nullptr && to == from; }
    // Recomputes the arrow head from the last two points (none with fewer than two).
    void update_head();
};

class CGrfState {
public:
    std::string name;        // must not contain "-"
    Rect box;
    std::string outputBits;  // Moore output, outputCount characters "0", "1", "-"
    std::string outputText;  // Moore output as typed in the alphanumeric format
    std::vector<std::unique_ptr<CArc>> arcs;  // the arcs leaving this state, in order
    std::int32_t index = 0;  // position in the graph's list, assigned when stored

    // The text shown in the box: name, then "/" and the output (or a lone "/" for a Moore
    // state without output); empty when the name is empty.
    std::string state_text(const GraphParams& params) const;
    // Splits a typed text at its first "/" (Moore) into name and output; else all is the name.
    void set_state_text(std::string_view text, const GraphParams& params);

    CArc& add_arc(std::unique_ptr<CArc> arc);
};

// One label visited by the label iterator, with its arc; label is null for an arc that has no
// label list (the callers stop there with a message).
struct LabelVisit {
    const CArc* arc = nullptr;
    const CLabel* label = nullptr;
};
// Each arc of the state in order, each label of its list in order.
std::vector<LabelVisit> labels_of(const CGrfState& state);

class StateGraph {
public:
    std::vector<std::unique_ptr<CGrfState>> states;  // the first is the reset state
    std::uint32_t nextStateNumber = 0;               // of the next default name S0, S1, ...

    StateGraph() = default;
    StateGraph(const StateGraph& other);
    StateGraph& operator=(const StateGraph& other);
    StateGraph(StateGraph&&) noexcept = default;
    StateGraph& operator=(StateGraph&&) noexcept = default;

    CGrfState* reset_state() const { return states.empty() ? nullptr : states.front().get(); }
    // The position of the state in the list, or -1.
    int index_of(const CGrfState* state) const;
    CGrfState& add_state(std::unique_ptr<CGrfState> state);
    // Moves the state to the head of the list: it becomes the reset state.
    void make_reset_state(CGrfState* state);
    // Moves the state's box by (dx, dy): the ends of its arcs follow it (a self-loop moves whole),
    // and their labels keep their offset from the place of the arc they stand beside.
    void move_state(CGrfState& state, std::int32_t dx, std::int32_t dy);
    // Destroys the state and its arcs; every other arc that ended at it dangles.
    void delete_state(CGrfState* state);
    // Removes the arc from its source state and destroys it.
    void delete_arc(CArc* arc);
    // Sets every state's index to its position in the list.
    void number_states();

    // Equal element by element: states in order, their arcs in order with source and
    // destination compared by position, label lists and labels.
    friend bool operator==(const StateGraph& a, const StateGraph& b);
};

// The arcs having a segment that crosses rect (device pixels), each once; points are mapped to
// device pixels by to_device. Answers the number found.
int arcs_in_rect(const StateGraph& graph, const Rect& rect, const std::function<Point(Point)>& to_device,
                 std::vector<CArc*>& found);

}  // namespace vrx
