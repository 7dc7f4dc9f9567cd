/*
 * Turns KISS2 text into a state graph, lays a state graph out on the page, and writes one back as
 * KISS2 text. Reading parses the text, makes the input cubes of each state disjoint, gathers them
 * into one arc per destination and ends by calling the layout. The layout reduces states and arcs
 * to plain boxes and label sizes, asks for a drawing, shifts it to the margin and copies it back
 * with y negated. State order ties these steps together: a state's position in the name list is
 * its index in the graph, in the abstract boxes and in the drawing.
 */
#include "graph/auto_layout_kiss2.h"

#include <algorithm>
#include <limits>
#include <map>

#include "base/prompter.h"
#include "graph/auto_layout.h"
#include "graph/auto_layout_graphviz.h"
#include "graph/cube_text.h"
#include "graph/label_check.h"
#include "graph/to_state_table.h"
#include "sequential/kiss2.h"

namespace vrx {

namespace {

// One cube minus another that overlaps it, as disjoint cubes (texts of '0', '1', '-').
std::vector<std::string> without(std::string a, const std::string& b) {
    // Each position where a is open and b is fixed splits off the half of a that b misses, then a
    // narrows to b's bit, so later pieces cannot meet earlier ones. With a "--" and b "01",
    // position 0 gives "1-" and narrows a to "0-", position 1 gives "00". When b covers a entirely
    // the result is empty. The cubes must overlap, since fixed positions that differ are not
    // looked at.
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != '-' || b[i] == '-') continue;
        std::string piece = a;
        piece[i] = b[i] == '0' ? '1' : '0';
        pieces.push_back(piece);
        a[i] = b[i];
    }
    return pieces;
}

// Two cubes share an input unless some position has '0' in one and '1' in the other. Both texts
// must have the same length, as only a's length is checked.
bool overlap(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != '-' && b[i] != '-' && a[i] != b[i]) return false;
    return true;
}

// Outputs of two transitions that cover the same input agree where both say something.
bool outputs_agree(const std::string& a, const std::string& b) { return overlap(a, b); }

// A cube of one state's inputs with its output and the index of the next state. Within one state's
// list the input cubes stay pairwise disjoint.
struct Piece {
    std::string input;
    std::string output;
    int next = -1;
};

// An empty text would still come out 2 wide and a line high, so callers must pass an empty size
// themselves for an arc without a label.
layout::Size text_size(const std::string& text) {
    return {static_cast<int>(text.size()) * kGraphCharWidth + 2, kGraphLineHeight};
}

}  // namespace

// Every failure returns with the error set before the first state is added, so a failed result
// carries an empty graph.
GraphFromKiss2 ReadKiss2Graph(std::string_view text) {
    GraphFromKiss2 result;
    Kiss2File file;
    if (std::optional<std::string> error = ParseKiss2(text, file)) {
        result.error = *error;
        return result;
    }
    // The limits in this message and in the one about states are written out as text, so they must
    // change together with the constants.
    if (file.inputs > kMaxGraphVariables || file.outputs > kMaxGraphVariables) {
        result.error = "KISS2: a state graph has at most 24 inputs and 24 outputs";
        return result;
    }
    const NameList states = Kiss2States(file);
    if (states.empty()) {
        result.error = "KISS2: the machine names no state";
        return result;
    }
    if (states.size() > static_cast<std::size_t>(kMaxGraphStates)) {
        result.error = "KISS2: the machine has " + std::to_string(states.size()) + " states; a state graph holds at most 256";
        return result;
    }
    for (const std::string& name : states)
        if (name.find('-') != std::string::npos) {
            result.error = "KISS2: the state name '" + name + "' cannot stand in a state graph ('-' is not allowed in state names)";
            return result;
        }
    std::map<std::string, int> index;
    for (std::size_t i = 0; i < states.size(); ++i) index[states[i]] = static_cast<int>(i);

    // A graph needs at least one input and one output: a machine without gets one that says
    // nothing ('-').
    const int inputs = std::max(1, file.inputs);
    const int outputs = std::max(1, file.outputs);
    GraphParams params = GraphParams::ForNewDocument(DocKind::StateGraph, inputs, outputs);
    params.set_identity_codes(static_cast<int>(states.size()));
    params.stateVarCount = static_cast<std::uint16_t>(ConversionAssignment('1', {}, 0, static_cast<int>(states.size())).stateVarCount);

    // Each state's transitions in file order, later cubes cut where earlier ones cover them.
    std::vector<std::vector<Piece>> pieces(states.size());
    int unspecified = 0;
    for (const Kiss2Transition& t : file.transitions) {
        // A machine without inputs or outputs gets the one-character "-" here, matching the width
        // of 1 given to the parameters.
        const std::string input = file.inputs > 0 ? t.input : "-";
        const std::string output = file.outputs > 0 ? t.output : "-";
        // This test must come before the lookup below, because at() throws for a name that is not
        // in the index. A line counts once, even if its present state is "*".
        if (is_dont_care_next(t.next)) {
            ++unspecified;
            continue;
        }
        const int next = index.at(t.next);
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (t.present != "*" && states[s] != t.present) continue;
            // The new cube starts whole and loses what each earlier piece covers. If "1-" is
            // already there and "--" follows with the same next state and an agreeing output, only
            // "0-" is added; a cube covered completely adds nothing.
            std::vector<std::string> parts{input};
            for (const Piece& earlier : pieces[s]) {
                std::vector<std::string> rest;
                for (const std::string& part : parts) {
                    if (!overlap(part, earlier.input)) {
                        rest.push_back(part);
                        continue;
                    }
                    // Overlapping cubes are accepted only if they lead to the same state and their
                    // outputs do not contradict, '-' agreeing with either bit.
                    if (earlier.next != next || !outputs_agree(earlier.output, output)) {
                        result.error = "KISS2 line " + std::to_string(t.line) + ": state " + states[s] +
                                       " has two different next states or outputs for the same input";
                        return result;
                    }
                    for (std::string& piece : without(part, earlier.input)) rest.push_back(std::move(piece));
                }
                parts = std::move(rest);
            }
            for (std::string& part : parts) pieces[s].push_back({std::move(part), output, next});
        }
    }
    if (unspecified > 0)
        result.notes.push_back("KISS2: " + std::to_string(unspecified) +
                               " transitions with an unspecified next state have no arc in the graph");

    StateGraph& graph = result.graph;
    for (const std::string& name : states) {
        auto state = std::make_unique<CGrfState>();
        state->name = name;
        graph.add_state(std::move(state));
    }
    graph.nextStateNumber = static_cast<std::uint32_t>(states.size());
    for (std::size_t s = 0; s < states.size(); ++s) {
        // One arc per destination, in the order the destinations are first met.
        std::map<int, CArc*> arcs;
        CGrfState* from = graph.states[s].get();
        for (const Piece& piece : pieces[s]) {
            // The lookup inserts a null pointer for a new destination, which the branch below
            // fills through the reference. Pieces going to states 1, 2 and 1 give two arcs, the
            // first with two labels.
            CArc*& arc = arcs[piece.next];
            if (!arc) {
                auto made = std::make_unique<CArc>();
                made->from = from;
                made->to = graph.states[static_cast<std::size_t>(piece.next)].get();
                made->labels = CLabelList{};
                made->labelled = true;
                arc = &from->add_arc(std::move(made));
            }
            CLabel& label = arc->labels->labels.emplace_back();
            label.text = piece.input + "/" + piece.output;
            check_label(params, label);
        }
    }
    // The layout needs the parameters, so it runs before they are moved into the result.
    LayOutStateGraph(graph, params);
    result.params = std::move(params);
    return result;
}

// When given, the arcs list receives the graph's arcs in step with the abstract ones, so the same
// index finds both. Dangling arcs are in neither.
layout::Graph LayoutGraphOf(const StateGraph& graph, const GraphParams& params, std::vector<CArc*>* arcs) {
    layout::Graph abstract;
    for (const auto& state : graph.states) {
        const int width = std::max(60, static_cast<int>(state->state_text(params).size()) * kGraphCharWidth + 16);
        abstract.boxes.push_back({width, 2 * kGraphLineHeight});
    }
    for (const auto& state : graph.states)
        for (const auto& arc : state->arcs) {
            if (!arc->to) continue;  // a dangling arc keeps its course
            if (arcs) arcs->push_back(arc.get());
            const std::string text = arc->labels ? arc->labels->display_text() : std::string();
            abstract.arcs.push_back({graph.index_of(state.get()), graph.index_of(arc->to),
                                     text.empty() ? layout::Size{} : text_size(text)});
        }
    return abstract;
}

namespace {

// Moves the drawing so that it starts a margin from the page's top-left corner, where the
// window opens and the first printed page begins.
void move_to_page_origin(layout::Drawing& drawing) {
    constexpr int kMargin = 20;
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    auto take = [&](const layout::Rect& r) {
        // An arc without a label has an empty rectangle at (0, 0), which would otherwise pull the
        // corner there. Arc points are passed as 1 by 1 rectangles so that they do count.
        if (r.width() <= 0 && r.height() <= 0) return;
        left = std::min(left, r.left);
        top = std::min(top, r.top);
    };
    for (const layout::Rect& r : drawing.boxes) take(r);
    for (const layout::Rect& r : drawing.labels) take(r);
    for (const auto& arc : drawing.arcs)
        for (const layout::Point& p : arc) take({p.x, p.y, p.x + 1, p.y + 1});
    // Nothing was measured, and subtracting the untouched maximum would give a meaningless shift.
    if (left == std::numeric_limits<int>::max()) return;
    const int dx = kMargin - left;
    const int dy = kMargin - top;
    auto move = [&](layout::Rect& r) { r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; };
    for (layout::Rect& r : drawing.boxes) move(r);
    for (layout::Rect& r : drawing.labels)
        if (r.width() > 0 || r.height() > 0) move(r);
    for (auto& arc : drawing.arcs)
        for (layout::Point& p : arc) p = {p.x + dx, p.y + dy};
}

}  // namespace

// Replaces the boxes, arc courses and label rectangles in place. Rectangles end up with top above
// bottom in value: 20 to 60 downwards becomes -20 to -60.
void LayOutStateGraph(StateGraph& graph, const GraphParams& params) {
    std::vector<CArc*> arcs;
    const layout::Graph abstract = LayoutGraphOf(graph, params, &arcs);
    // Graphviz's dot draws it; the hand-made layout stands in should Graphviz give up.
    const layout::Size area{kGraphAreaWidth, kGraphAreaHeight};
    std::optional<layout::Drawing> dot = layout::graphviz_layout(abstract, area);
    layout::Drawing drawing = dot ? std::move(*dot) : layout::auto_layout(abstract, area);
    move_to_page_origin(drawing);
    // The drawing's y runs downwards from the top edge; the graph's upwards, below the edge negative.
    auto rect = [](const layout::Rect& r) { return Rect{r.left, -r.top, r.right, -r.bottom}; };
    for (std::size_t s = 0; s < graph.states.size(); ++s) graph.states[s]->box = rect(drawing.boxes[s]);
    for (std::size_t a = 0; a < arcs.size(); ++a) {
        CArc& arc = *arcs[a];
        arc.points.clear();
        for (const layout::Point& p : drawing.arcs[a]) arc.points.push_back({p.x, -p.y});
        // Comes after the points are filled in, so that the head is updated from the new course.
        arc.update_head();
        if (arc.labels) arc.labels->rect = rect(drawing.labels[a]);
    }
}

std::optional<std::string> WriteGraphKiss2(StateGraph& graph, const GraphParams& params, Prompter& prompter) {
    ConversionView view;
    std::optional<GraphMachine> machine = CheckedGraph(graph, params, prompter, view);
    if (!machine) return std::nullopt;
    for (const GraphStateData& state : machine->states)
        if (state.name.empty() || state.name.find_first_of(" \t#") != std::string::npos) {
            prompter.show("KISS2: the state name '" + state.name + "' cannot stand in a KISS2 file (no blanks, no '#')");
            return std::nullopt;
        }
    // The transition lines are built first because the header above them states their count.
    std::string lines;
    int count = 0;
    for (const GraphStateData& state : machine->states)
        for (const GraphArcData& arc : state.arcs) {
            if (arc.to < 0) continue;  // says nothing about where the machine goes
            for (const GraphLabelData& label : arc.labels)
                for (const std::string& cube : label.inputCubes) {
                    // Each input cube gets its own line. A Moore machine repeats the source
                    // state's output on all of them; otherwise the label's own output is written.
                    lines += cube + " " + state.name + " " + machine->states[static_cast<std::size_t>(arc.to)].name + " " +
                             (machine->moore ? state.outputBits : label.outputBits) + "\n";
                    ++count;
                }
        }
    std::string text = ".i " + std::to_string(machine->inputCount) + "\n.o " + std::to_string(machine->outputCount) +
                       "\n.p " + std::to_string(count) + "\n.s " + std::to_string(machine->states.size()) + "\n";
    // The first state is written as the reset state.
    if (!machine->states.empty()) text += ".r " + machine->states.front().name + "\n";
    return text + lines + ".e\n";
}

}  // namespace vrx
