#pragma once
// Random small state machines for the property tests, and their behaviour as the tests see
// it (independent of the routines under test).

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sequential/state_table.h"
#include "table_fixture.h"

namespace vrx::test {

struct RandomMachine {
    int inputs = 1;
    int outputs = 1;
    bool moore = false;
    std::vector<std::string> names;
    std::vector<std::vector<int>> next;           // per state, per column: state or -1 (don't care)
    std::vector<std::vector<std::string>> values; // per state: one value per column (Mealy) or one (Moore)

    int states() const { return static_cast<int>(next.size()); }
    int columns() const { return 1 << inputs; }

    // The table text (rows in state order, first row the reset state).
    std::string text() const {
        std::string out;
        for (int s = 0; s < states(); ++s) {
            out += names[static_cast<std::size_t>(s)];
            for (int n : next[static_cast<std::size_t>(s)]) out += "\t" + (n < 0 ? std::string("-") : names[static_cast<std::size_t>(n)]);
            for (const std::string& v : values[static_cast<std::size_t>(s)]) out += "\t" + v;
            out += "\r\n";
        }
        return out;
    }

    CState table() const {
        Machine m;
        m.columns = columns();
        m.inputs = inputs;
        m.outputs = outputs;
        m.nameLength = 3;
        m.moore = moore;
        return make_table(text(), m);
    }
};

struct MachineShape {
    int minStates = 1;
    int maxStates = 6;
    int maxInputs = 2;
    int maxOutputs = 2;
    double dontCareNext = 0.15;
    double dontCareOutput = 0.15;
};

inline RandomMachine random_machine(std::mt19937& rng, const MachineShape& shape = {}) {
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    RandomMachine m;
    const int states = pick(shape.minStates, shape.maxStates);
    m.inputs = pick(1, shape.maxInputs);
    m.outputs = pick(0, shape.maxOutputs);
    m.moore = chance(0.4);
    for (int s = 0; s < states; ++s) m.names.push_back("S" + std::to_string(s));
    // Names in a shuffled order, so that names say nothing about rows.
    std::shuffle(m.names.begin() + 1, m.names.end(), rng);
    auto value = [&] {
        std::string v;
        for (int i = 0; i < m.outputs; ++i) v += chance(shape.dontCareOutput) ? '-' : static_cast<char>('0' + pick(0, 1));
        return v;
    };
    for (int s = 0; s < states; ++s) {
        std::vector<int> row;
        std::vector<std::string> values;
        for (int c = 0; c < m.columns(); ++c) {
            row.push_back(chance(shape.dontCareNext) ? -1 : pick(0, states - 1));
            if (!m.moore && m.outputs > 0) values.push_back(value());
        }
        if (m.moore && m.outputs > 0) values.push_back(value());
        m.next.push_back(row);
        m.values.push_back(values);
    }
    return m;
}

}  // namespace vrx::test
