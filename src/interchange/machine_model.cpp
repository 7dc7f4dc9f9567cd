/*
 * Copies a checked state table into a Machine that no longer needs the table's rows, and evaluates
 * such a machine for one input combination at a time. read_machine runs the check before it reads
 * anything and releases the rows on both ways out. step finds the transitions that apply through
 * heading_matches and merges them.
 */
#include "interchange/machine_model.h"

#include <algorithm>
#include <bit>

#include "sequential/state_table.h"

namespace vrx {

// Default numbers follow the position in the list: one given name "A" with count 3 and prefix 'X'
// gives A, X2, X3.
NameList machine_names(const NameList& names, int count, char prefix) {
    NameList list;
    for (int i = 0; i < count; ++i)
        list.push_back(i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)]
                                                           : prefix + std::to_string(i + 1));
    return list;
}

bool heading_matches(const std::string& heading, std::uint32_t combination) {
    const int n = static_cast<int>(heading.size());
    for (int i = 0; i < n; ++i) {
        const char ch = heading[static_cast<std::size_t>(i)];
        if (ch == '-') continue;
        // The first character tests the highest bit: heading "1-0" accepts 6 (110) and 4 (100) but
        // refuses 5 (101) at its last character.
        const bool bit = ((combination >> (n - 1 - i)) & 1u) != 0;
        if (bit != (ch == '1')) return false;
    }
    return true;
}

Machine::Step Machine::step(int state, std::uint32_t combination) const {
    const MachineState& s = states[static_cast<std::size_t>(state)];
    Step result{-1, moore ? s.outputs : std::string(outputs.size(), '-')};
    // Transitions that share the combination each say their part.
    for (const MachineTransition& t : s.transitions) {
        if (!heading_matches(t.heading, combination)) continue;
        // An unspecified part never erases a specified one; where two transitions both specify,
        // the later wins. Mealy outputs "1-" and "-0" merge to "10".
        if (t.next >= 0) result.next = t.next;
        if (moore) continue;
        for (std::size_t o = 0; o < result.outputs.size() && o < t.outputs.size(); ++o)
            if (t.outputs[o] != '-') result.outputs[o] = t.outputs[o];
    }
    return result;
}

std::optional<Machine> read_machine(CState& table, const std::string& title, Prompter& prompter) {
    if (!table.CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, prompter)) {
        table.FreeRows();
        return std::nullopt;
    }
    const StateTableParams& p = table.params;
    Machine machine;
    machine.title = title;
    machine.moore = p.moore();
    machine.inputs = machine_names(table.names.names(names_list::Variables), p.inputCount, 'X');
    machine.outputs = machine_names(table.names.names(names_list::Functions), p.outputCount, 'Z');

    std::uint32_t largest = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const StateRow& row = table.rows[i];
        MachineState state;
        state.name = row.name;
        // A row beyond the end of the code list takes its own index as code.
        state.code = i < table.stateCodes.size() ? table.stateCodes[i] : static_cast<std::uint32_t>(i);
        largest = std::max(largest, state.code);
        if (machine.moore) state.outputs = PackedOutputText(row, table.params.outputCount, 0);
        for (int j = 0; j < p.columnCount; ++j) {
            MachineTransition t;
            t.heading = table.HeadingText(j);
            t.next = row.next[static_cast<std::size_t>(j)] >= 0 ? row.next[static_cast<std::size_t>(j)] : -1;
            if (!machine.moore) t.outputs = PackedOutputText(row, table.params.outputCount, j);
            // A Moore transition has empty outputs, for which the search also returns npos, so its
            // next state alone decides.
            const bool says_nothing = t.next < 0 && t.outputs.find_first_not_of('-') == std::string::npos;
            if (!says_nothing) state.transitions.push_back(std::move(t));
        }
        machine.states.push_back(std::move(state));
    }
    // The width must hold the largest code even when the table declares fewer variables: 2
    // variables and a largest code of 5 (101) give 3. The 1 covers a machine whose only code is 0,
    // where bit_width is 0.
    const int width = std::max({1, static_cast<int>(table.stateVarCount), static_cast<int>(std::bit_width(largest))});
    machine.stateVariables = machine_names(table.names.names(names_list::StateVariables), width, 'Q');
    table.FreeRows();
    return machine;
}

}  // namespace vrx
