#pragma once
// Random machines drawn as graphs for the conversion tests: the same machine as a typed state
// table (tests/sequential/random_machines.h) and as a graph snapshot, one arc per destination
// with a binary label per input combination.

#include <random>
#include <string>

#include "graph/to_state_table.h"
#include "sequential/random_machines.h"

namespace vrx::test {

// A random machine that a graph can draw: at least one output, no output under a don't-care
// next state (a graph has no arc for it), and every combination taken somewhere.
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

}  // namespace vrx::test
