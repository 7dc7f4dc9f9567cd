/*
 * Builds a Machine from a checked state graph or from KISS2 text, and writes a Machine as KISS2
 * text. Both readers add the states in list order, so a transition's next is an index into that
 * same list, and a negative next means unspecified. A graph's machine ends with its overlapping
 * transitions split into disjoint ones. A KISS2 machine keeps the file's transitions as they
 * stand, so a caller that needs them disjoint has to run make_transitions_disjoint itself.
 */
#include "machine/machine_sources.h"

#include <algorithm>
#include <bit>
#include <map>

#include "graph/graph_params.h"
#include "graph/to_state_table.h"
#include "sequential/column_split.h"
#include "sequential/kiss2.h"
#include "sequential/state_table.h"

namespace vrx {

namespace {

// Tries each pair of headings once and stops at the first two that share an input combination, as
// 1- and -1 do at 11. States without such a pair keep their transitions untouched.
bool overlaps(const std::vector<MachineTransition>& transitions) {
    for (std::size_t i = 0; i < transitions.size(); ++i)
        for (std::size_t j = i + 1; j < transitions.size(); ++j)
            if (cubes_meet(cube_of_text(transitions[i].heading), cube_of_text(transitions[j].heading))) return true;
    return false;
}

}  // namespace

void make_transitions_disjoint(Machine& machine) {
    const int n = static_cast<int>(machine.inputs.size());
    for (MachineState& state : machine.states) {
        if (!overlaps(state.transitions)) continue;
        std::vector<std::vector<CubeBehaviour>> one(1);
        for (std::size_t k = 0; k < state.transitions.size(); ++k) {
            const MachineTransition& t = state.transitions[k];
            // Each transition's own index serves as its behaviour, so no two look alike to the
            // split. The join below relies on that: a cube that meets a heading has to lie wholly
            // inside it.
            one[0].push_back({cube_of_text(t.heading), static_cast<int>(k), static_cast<int>(k)});
        }
        std::vector<MachineTransition> disjoint;
        for (const InputCube& cube : SplitIntoColumns(n, one, SIZE_MAX)) {
            MachineTransition joined;
            joined.heading = cube_text(cube, n);
            joined.outputs = machine.moore ? std::string() : std::string(machine.outputs.size(), '-');
            for (const MachineTransition& t : state.transitions) {
                if (!cubes_meet(cube, cube_of_text(t.heading))) continue;
                // Where several transitions specify the next state or the same output, the last in
                // the list wins, and an unspecified one never erases a value. With 1- giving
                // outputs 1- and -1 giving -0, input 11 gets 10.
                if (t.next >= 0) joined.next = t.next;
                for (std::size_t o = 0; o < joined.outputs.size() && o < t.outputs.size(); ++o)
                    if (t.outputs[o] != '-') joined.outputs[o] = t.outputs[o];
            }
            disjoint.push_back(std::move(joined));
        }
        state.transitions = std::move(disjoint);
    }
}

void number_states(Machine& machine) {
    for (std::size_t s = 0; s < machine.states.size(); ++s) machine.states[s].code = static_cast<std::uint32_t>(s);
    // The highest code is size - 1: five states need bit_width(4) = 3 variables, four need
    // bit_width(3) = 2. A single state gives 0, raised to one variable. There must be at least one
    // state, as the unsigned size - 1 would wrap.
    const int width = std::max(1, static_cast<int>(std::bit_width(machine.states.size() - 1)));
    machine.stateVariables = machine_names({}, width, 'Q');
}

Kiss2Machine read_kiss2_machine(std::string_view text, const std::string& title) {
    Kiss2File file;
    if (std::optional<std::string> error = ParseKiss2(text, file)) return {std::nullopt, *error};
    const NameList states = Kiss2States(file);
    if (states.empty()) return {std::nullopt, "KISS2: the machine names no state"};
    std::map<std::string, int> index;
    for (std::size_t s = 0; s < states.size(); ++s) index[states[s]] = static_cast<int>(s);

    Machine machine;
    machine.title = title;
    // The file's names count only when both lists are complete. A file that names all its inputs
    // but not all its outputs loses the input names too.
    const bool named = file.inputNames.size() == static_cast<std::size_t>(file.inputs) &&
                       file.outputNames.size() == static_cast<std::size_t>(file.outputs);
    machine.inputs = machine_names(named ? file.inputNames : NameList{}, file.inputs, 'X');
    machine.outputs = machine_names(named ? file.outputNames : NameList{}, file.outputs, 'Z');
    for (const std::string& name : states) machine.states.push_back({name, 0, {}, {}});
    for (const Kiss2Transition& t : file.transitions) {
        // at() throws for an unknown name, so Kiss2States must list each specified next state as
        // well as the present ones.
        const int next = is_dont_care_next(t.next) ? -1 : index.at(t.next);
        for (std::size_t s = 0; s < states.size(); ++s)
            if (t.present == "*" || states[s] == t.present) machine.states[s].transitions.push_back({t.input, next, t.output});
    }
    number_states(machine);
    return {std::move(machine), {}};
}

std::string write_kiss2_machine(const Machine& machine) {
    const std::size_t n = machine.inputs.size();
    std::string lines;
    std::size_t count = 0;
    // Rows are collected before the header because the .p line needs their count. Without inputs
    // or outputs that field goes together with its space, so no empty column is left.
    auto line = [&](const std::string& heading, const std::string& present, const std::string& next,
                    const std::string& outputs) {
        lines += (n > 0 ? heading + " " : std::string()) + present + " " + next +
                 (machine.outputs.empty() ? std::string() : " " + outputs) + "\n";
        ++count;
    };
    for (const MachineState& state : machine.states) {
        for (const MachineTransition& t : state.transitions)
            line(t.heading, state.name,
                 t.next < 0 ? std::string("*") : machine.states[static_cast<std::size_t>(t.next)].name,
                 machine.moore ? state.outputs : t.outputs);
        if (state.transitions.empty())
            line(std::string(n, '-'), state.name, "*",
                 machine.moore ? state.outputs : std::string(machine.outputs.size(), '-'));
    }
    std::string text = ".i " + std::to_string(n) + "\n.o " + std::to_string(machine.outputs.size()) + "\n";
    auto token = [](const std::string& name) {
        return !name.empty() && name.find_first_of(" \t#") == std::string::npos;
    };
    // A blank or # in a name would break up the line, so one such name, or an empty one, drops
    // both name lines; read_kiss2_machine too takes the names only as a pair.
    const bool named = (!machine.inputs.empty() || !machine.outputs.empty()) &&
                       std::all_of(machine.inputs.begin(), machine.inputs.end(), token) &&
                       std::all_of(machine.outputs.begin(), machine.outputs.end(), token);
    if (named) {
        text += ".ilb";
        for (const std::string& name : machine.inputs) text += " " + name;
        text += "\n.ob";
        for (const std::string& name : machine.outputs) text += " " + name;
        text += "\n";
    }
    text += ".p " + std::to_string(count) + "\n.s " + std::to_string(machine.states.size()) + "\n";
    if (!machine.states.empty()) text += ".r " + machine.states.front().name + "\n";
    return text + lines + ".e\n";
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
    // Assigned codes may leave gaps, so the width also follows the largest code: code 5 needs
    // bit_width(5) = 3 variables even if the assignment has 2.
    const int width = std::max({1, static_cast<int>(codes.stateVarCount), static_cast<int>(std::bit_width(largest))});
    machine.stateVariables = machine_names(params.names.names(names_list::StateVariables), width, 'Q');
    // Cubes of different labels can overlap, so this has to wait until all labels of a state are
    // gathered.
    make_transitions_disjoint(machine);
    return machine;
}

}  // namespace vrx
