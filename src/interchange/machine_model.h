#pragma once
// A checked state table as the machine writers take it: states in row order (the first is the
// reset state) with their codes of the current assignment, and per state the transitions of
// its columns.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/names.h"

namespace vrx {

struct CState;
class Prompter;

struct MachineTransition {
    std::string heading;  // one of '0', '1', '-' per input, first input first
    int next = -1;        // state index, -1 when the next state is a don't care
    std::string outputs;  // Mealy: the column's outputs ('0', '1', '-'); Moore: empty
};

struct MachineState {
    std::string name;
    std::uint32_t code = 0;
    std::string outputs;  // Moore: the state's outputs; Mealy: empty
    std::vector<MachineTransition> transitions;  // columns that specify something
};

struct Machine {
    std::string title;
    NameList inputs;
    NameList outputs;
    NameList stateVariables;  // code bits, the first in the highest bit
    bool moore = false;
    std::vector<MachineState> states;

    int codeWidth() const { return static_cast<int>(stateVariables.size()); }

    // What the machine does in `state` for the input combination whose bit n - i is input i:
    // the next state (-1 unspecified) and the outputs ('-' unspecified).
    struct Step {
        int next = -1;
        std::string outputs;
    };
    Step step(int state, std::uint32_t combination) const;
};

// The first `count` names of the list, the default names prefix + number after it.
NameList machine_names(const NameList& names, int count, char prefix);

// True when the combination (bit n - i is input i) lies in the heading.
bool heading_matches(const std::string& heading, std::uint32_t combination);

// Checks the table and reads its machine; none after the check's message. The rows are released.
std::optional<Machine> read_machine(CState& table, const std::string& title, Prompter& prompter);

}  // namespace vrx
