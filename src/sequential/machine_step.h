#pragma once
// Stepping a state machine: from its reset state, one input combination per clock, the state,
// the outputs it produces and the state it goes to. State tables, state graphs and SM charts
// are all stepped through this one model, so the desktop's Simulate mode and `vrx-cli run`
// tell the same story.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx {

struct CState;
class Prompter;

inline constexpr int kNoNextState = -1;  // the machine does not say where it goes

// One way out of a state: taken for the input combinations of the cube (value, care), first
// input in the highest of the inputCount bits. `source` names the element it came from (a
// column of a table, an arc of a graph) so a view can show which one was taken.
struct StepTransition {
    std::uint32_t value = 0;
    std::uint32_t care = 0;
    int next = kNoNextState;
    std::string outputs;  // Mealy: one of '0', '1', '-' per output; Moore: empty
    int source = -1;
};

struct StepState {
    std::string name;
    std::string outputs;  // Moore: the state's outputs; Mealy: empty
    std::vector<StepTransition> transitions;
};

struct StepMachine {
    int inputCount = 1;
    int outputCount = 1;
    bool moore = false;
    std::vector<StepState> states;  // the first is the reset state
};

// What happened on one clock.
struct MachineStep {
    std::uint32_t inputs = 0;
    int state = 0;
    std::string outputs;     // '-' where the machine leaves an output open
    int next = kNoNextState;
    int transition = -1;     // the transition giving the next state (else the first covering the inputs), -1 none
};

struct MachineRun {
    std::vector<MachineStep> steps;
    // Set when a step left the machine without a next state, so the later inputs were not
    // applied: says where and why.
    std::string stopReason;
};

// One clock in `state` for the combination: what all transitions whose cubes hold it say together.
MachineStep step_machine(const StepMachine& machine, int state, std::uint32_t inputs);

// From the reset state, one step per combination, until the inputs end or the next state is
// not specified.
MachineRun run_machine(const StepMachine& machine, const std::vector<std::uint32_t>& inputs);

// The combination written as the machine's inputs ('0'/'1', first input first).
std::string combination_text(std::uint32_t inputs, int inputCount);

// Reads a list of combinations "01,11,10" (blanks around items allowed); an error text
// when an item is not exactly inputCount characters '0' and '1'.
struct CombinationList {
    std::vector<std::uint32_t> inputs;
    std::string error;
};
CombinationList read_combinations(std::string_view text, int inputCount);

// The line of a step: inputs, state, outputs and next state, two blanks apart ("-" for a next
// state the machine leaves open, and for outputs when the machine has none).
std::string step_line(const StepMachine& machine, const MachineStep& step);

// The machine of a state table after its check (its message shown and none on failure); the
// transitions are the table's columns in order, `source` the column.
std::optional<StepMachine> step_machine_from_table(CState& table, Prompter& prompter);

}  // namespace vrx
