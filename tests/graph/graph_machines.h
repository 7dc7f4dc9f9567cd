#pragma once
// Random machines drawn as graphs for the conversion tests: the same machine as a typed state
// table (tests/sequential/random_machines.h) and as a graph snapshot, one arc per destination
// with a binary label per input combination.

#include <algorithm>
#include <random>
#include <string>

#include "graph/graph_params.h"
#include "graph/label_check.h"
#include "graph/state_graph.h"
#include "graph/to_state_table.h"
#include "sequential/random_machines.h"

namespace vrx::test {

// A random machine that a graph can draw: at least one output, no output under a don't-care
// next state (a graph has no arc for it), every combination taken somewhere, an arc out of the
// reset state.
inline RandomMachine drawable_machine(std::mt19937& rng, MachineShape shape = {}) {
    for (;;) {
        RandomMachine m = random_machine(rng, shape);
        if (m.outputs == 0) continue;
        for (int c = 0; c < m.columns(); ++c) {
            bool taken = false;
            for (int s = 0; s < m.states(); ++s) {
                auto& next = m.next[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)];
                if (next >= 0) taken = true;
                else if (!m.moore) m.values[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] = std::string(static_cast<std::size_t>(m.outputs), '-');
            }
            if (!taken) m.next[0][static_cast<std::size_t>(c)] = 0;
        }
        // The reset state of a graph has an arc.
        if (std::all_of(m.next[0].begin(), m.next[0].end(), [](int n) { return n < 0; })) m.next[0][0] = 0;
        return m;
    }
}

inline std::string combination(int value, int inputs) {
    std::string text;
    for (int i = inputs - 1; i >= 0; --i) text += ((value >> i) & 1) ? '1' : '0';
    return text;
}

inline GraphMachine graph_of(const RandomMachine& m) {
    GraphMachine g;
    g.inputCount = m.inputs;
    g.outputCount = m.outputs;
    g.moore = m.moore;
    for (int s = 0; s < m.states(); ++s) {
        const auto us = static_cast<std::size_t>(s);
        GraphStateData state;
        state.name = m.names[us];
        if (m.moore) state.outputBits = m.values[us][0];
        for (int to = 0; to < m.states(); ++to) {
            GraphArcData arc;
            arc.to = to;
            arc.hasLabels = arc.labelled = true;
            for (int c = 0; c < m.columns(); ++c) {
                if (m.next[us][static_cast<std::size_t>(c)] != to) continue;
                const std::string in = combination(c, m.inputs);
                arc.labels.push_back({in, m.moore ? std::string() : m.values[us][static_cast<std::size_t>(c)], {in}});
            }
            if (!arc.labels.empty()) state.arcs.push_back(arc);
        }
        g.states.push_back(state);
    }
    return g;
}

// A state graph document as the editor would leave it: states in a row, one arc per destination
// whose label list holds the labels as typed ("01/1", Moore "01") and checked, as the editor
// commits them.
struct DrawnGraph {
    GraphParams params;
    StateGraph graph;
};

inline DrawnGraph drawn_graph(const GraphMachine& g) {
    DrawnGraph d;
    d.params = GraphParams::ForNewDocument(DocKind::StateGraph, g.inputCount, g.outputCount);
    d.params.machineType = g.moore ? '1' : '0';
    for (std::size_t s = 0; s < g.states.size(); ++s) {
        auto state = std::make_unique<CGrfState>();
        state->name = g.states[s].name;
        state->outputBits = g.states[s].outputBits;
        const int x = static_cast<int>(s) * 100;
        state->box = Rect{x, 0, x + 60, -30};
        d.graph.add_state(std::move(state));
    }
    for (std::size_t s = 0; s < g.states.size(); ++s) {
        CGrfState* from = d.graph.states[s].get();
        for (const GraphArcData& a : g.states[s].arcs) {
            auto arc = std::make_unique<CArc>();
            arc->from = from;
            arc->to = a.to < 0 ? nullptr : d.graph.states[static_cast<std::size_t>(a.to)].get();
            arc->points = {{from->box.right, -15}, {from->box.right + 20, -15}};
            arc->update_head();
            if (a.hasLabels) {
                arc->labels = CLabelList{};
                for (const GraphLabelData& label : a.labels) {
                    CLabel& typed = arc->labels->labels.emplace_back();
                    typed.text = g.moore ? label.inputBits : label.inputBits + "/" + label.outputBits;
                    check_label(d.params, typed);
                }
            }
            arc->labelled = a.labelled;
            from->add_arc(std::move(arc));
        }
    }
    return d;
}

}  // namespace vrx::test
