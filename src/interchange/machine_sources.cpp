/*
 * Builds a Machine from a state graph and resolves transitions whose headings share input
 * combinations. read_graph_machine checks the graph, takes the state codes from
 * ConversionAssignment and turns the arcs' labels into transitions, one per input cube. It then
 * hands the machine to make_transitions_disjoint, which cuts each overlapping state's inputs into
 * new cubes and merges the transitions that meet each one.
 */
#include "interchange/machine_sources.h"

#include <algorithm>
#include <bit>

#include "graph/graph_params.h"
#include "graph/to_state_table.h"
#include "sequential/column_split.h"

namespace vrx {

namespace {

// The first character ends in the highest bit: "1-0" gives value 100 and care 101, a '-' leaving 0
// in both.
InputCube cube_of(const std::string& heading) {
    InputCube cube;
    for (char ch : heading) {
        cube.value = cube.value << 1 | (ch == '1' ? 1u : 0u);
        cube.care = cube.care << 1 | (ch != '-' ? 1u : 0u);
    }
    return cube;
}

// Needs the input count because a cube does not record its length: "-1" and "1" both give value 1
// and care 1.
std::string heading_of(const InputCube& cube, int inputs) {
    std::string text;
    for (int i = inputs - 1; i >= 0; --i)
        text += ((cube.care >> i) & 1u) == 0 ? '-' : ((cube.value >> i) & 1u) != 0 ? '1' : '0';
    return text;
}

// Compares every pair until one meets: "1-" and "-1" share 11, while "1-" and "0-" share nothing.
bool overlaps(const std::vector<MachineTransition>& transitions) {
    for (std::size_t i = 0; i < transitions.size(); ++i)
        for (std::size_t j = i + 1; j < transitions.size(); ++j)
            if (cubes_meet(cube_of(transitions[i].heading), cube_of(transitions[j].heading))) return true;
    return false;
}

}  // namespace

void make_transitions_disjoint(Machine& machine) {
    const int n = static_cast<int>(machine.inputs.size());
    for (MachineState& state : machine.states) {
        // A state without overlaps keeps its transitions, with their headings and order.
        if (!overlaps(state.transitions)) continue;
        std::vector<std::vector<CubeBehaviour>> one(1);
        for (std::size_t k = 0; k < state.transitions.size(); ++k) {
            const MachineTransition& t = state.transitions[k];
            // The index k serves as both behaviour numbers, so no two transitions look alike to
            // the split, even with equal next states and outputs.
            one[0].push_back({cube_of(t.heading), static_cast<int>(k), static_cast<int>(k)});
        }
        std::vector<MachineTransition> disjoint;
        for (const InputCube& cube : SplitIntoColumns(n, one, SIZE_MAX)) {
            MachineTransition joined;
            joined.heading = heading_of(cube, n);
            joined.outputs = machine.moore ? std::string() : std::string(machine.outputs.size(), '-');
            for (const MachineTransition& t : state.transitions) {
                // Meeting a heading is treated as lying wholly inside it, so the split must not
                // return a cube that is only partly covered by a transition.
                if (!cubes_meet(cube, cube_of(t.heading))) continue;
                // Merges by the same rule as Machine::step, the later specified value winning, so
                // order matters. If "1-" has outputs "1-" and "-1" has "-0", a cube 11 gets "10".
                if (t.next >= 0) joined.next = t.next;
                for (std::size_t o = 0; o < joined.outputs.size() && o < t.outputs.size(); ++o)
                    if (t.outputs[o] != '-') joined.outputs[o] = t.outputs[o];
            }
            disjoint.push_back(std::move(joined));
        }
        state.transitions = std::move(disjoint);
    }
}

std::optional<Machine> read_graph_machine(StateGraph& graph, const GraphParams& params, const std::string& title,
                                          Prompter& prompter) {
    ConversionView view;
    std::optional<GraphMachine> checked = CheckedGraph(graph, params, prompter, view);
    if (!checked) return std::nullopt;
    const int states = static_cast<int>(checked->states.size());
    const ConversionCodes codes =
        ConversionAssignment(params.defaultAssignment, params.stateCodes, params.stateVarCount, states);

    Machine machine;
    machine.title = title;
    machine.moore = checked->moore;
    machine.inputs = machine_names(params.names.names(names_list::Variables), checked->inputCount, 'X');
    machine.outputs = machine_names(params.names.names(names_list::Functions), checked->outputCount, 'Z');
    std::uint32_t largest = 0;
    for (int s = 0; s < states; ++s) {
        const GraphStateData& data = checked->states[static_cast<std::size_t>(s)];
        MachineState state;
        state.name = data.name;
        state.code = codes.codes[static_cast<std::size_t>(s)];
        largest = std::max(largest, state.code);
        if (machine.moore) state.outputs = data.outputBits;
        for (const GraphArcData& arc : data.arcs) {
            if (arc.to < 0) continue;  // says nothing about where the machine goes
            for (const GraphLabelData& label : arc.labels)
                for (const std::string& cube : label.inputCubes)
                    state.transitions.push_back({cube, arc.to, machine.moore ? std::string() : label.outputBits});
        }
        machine.states.push_back(std::move(state));
    }
    // Wide enough for the largest code in use: codes up to 4 (100) need 3 variables even if the
    // assignment names 2.
    const int width = std::max({1, static_cast<int>(codes.stateVarCount), static_cast<int>(std::bit_width(largest))});
    machine.stateVariables = machine_names(params.names.names(names_list::StateVariables), width, 'Q');
    // Has to come after the states, names and Moore flag are filled in, since it takes the heading
    // length and output count from them.
    make_transitions_disjoint(machine);
    return machine;
}

}  // namespace vrx
