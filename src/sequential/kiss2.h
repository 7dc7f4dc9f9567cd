#pragma once
// KISS2, the state-machine interchange format of the FSM benchmark sets and synthesis tools:
// a header (.i inputs, .o outputs, .p transitions, .s states, .r reset state) and one line per
// transition: input cube, present state, next state, output cube ('-' a don't care; a next
// state '*' or '-' is a don't care; a present state '*' stands for every state).
//
// Reading makes a Mealy state table whose first row is the reset state, the other rows in the
// order the file lists the present states. Machines of up to 5 inputs get the default column
// headings (each transition's cube is spread over the columns it covers); larger ones keep
// their cubes as entered headings, which works when the cubes do not overlap. What a state table cannot hold is refused with a message saying why.

#include <optional>
#include <string>
#include <string_view>

#include "sequential/state_table.h"

namespace vrx {

class Prompter;

struct Kiss2Reading {
    std::optional<CState> table;
    std::string error;  // why there is no table
};

Kiss2Reading ReadKiss2(std::string_view text);

// The KISS2 text of the table (LF line ends), or none when the table's check failed (its
// message shown). Transitions that specify nothing are left out (a row that specifies nothing
// keeps its last one, so no state is lost); a Moore table writes its row output on each of the
// row's transitions.
std::optional<std::string> WriteKiss2(CState& table, Prompter& prompter);

}  // namespace vrx
