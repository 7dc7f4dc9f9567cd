/*
 * Steps a state machine through input combinations held as bit masks, the first input in the
 * highest bit. step_machine merges what the covering transitions of one state say, and run_machine
 * feeds the next state it finds into the following call, starting at state 0. read_combinations
 * and combination_text turn text into such masks and back. step_machine_from_table builds the
 * model from a checked table and copies what it needs, so stepping does not depend on the table's
 * rows.
 */
#include "sequential/machine_step.h"

#include "base/prompter.h"
#include "sequential/state_table.h"
#include "terms/bits.h"

namespace vrx {

// The state must be a valid index: at() throws std::out_of_range otherwise. With no covering
// transition the result keeps transition -1 and an open next state.
MachineStep step_machine(const StepMachine& machine, int state, std::uint32_t inputs) {
    const StepState& s = machine.states.at(static_cast<std::size_t>(state));
    MachineStep step;
    step.inputs = inputs;
    step.state = state;
    step.outputs = machine.moore ? s.outputs : std::string(static_cast<std::size_t>(machine.outputCount), '-');
    const std::uint32_t used = full_mask(machine.inputCount);
    // Overlapping columns each say their part for the combinations they share: the next state
    // from whichever gives one, each output from whichever specifies it.
    for (std::size_t t = 0; t < s.transitions.size(); ++t) {
        const StepTransition& way = s.transitions[t];
        // A differing bit counts only where the cube cares. With value 01 and care 01, inputs 11
        // differ in the high bit alone and are covered; inputs 10 differ in the low bit and are
        // not.
        if (((way.value ^ inputs) & way.care & used) != 0) continue;
        const bool gives_next = way.next != kNoNextState && step.next == kNoNextState;
        // The first covering transition is recorded, then replaced at most once, by the first that
        // gives a next state. Later ones can still fill open outputs: next 2 with "1-" followed by
        // no next state with "-0" yields next 2 and "10".
        if (step.transition < 0 || gives_next) step.transition = static_cast<int>(t);
        if (gives_next) step.next = way.next;
        if (machine.moore) continue;
        for (std::size_t o = 0; o < step.outputs.size() && o < way.outputs.size(); ++o)
            if (way.outputs[o] != '-' && step.outputs[o] == '-') step.outputs[o] = way.outputs[o];
    }
    return step;
}

MachineRun run_machine(const StepMachine& machine, const std::vector<std::uint32_t>& inputs) {
    MachineRun run;
    if (machine.states.empty()) {
        run.stopReason = "The machine has no states.";
        return run;
    }
    int state = 0;
    for (std::size_t n = 0; n < inputs.size(); ++n) {
        MachineStep step = step_machine(machine, state, inputs[n]);
        // The step is kept before its next state is tested, so the one that ends the run is also
        // in the list.
        run.steps.push_back(step);
        if (step.next != kNoNextState) {
            state = step.next;
            continue;
        }
        // After the last input nothing remains unapplied, so stopReason stays empty and the open
        // next state shows just in the step.
        if (n + 1 < inputs.size()) {
            const std::string& name = machine.states[static_cast<std::size_t>(state)].name;
            run.stopReason = "Step " + std::to_string(n + 1) + ": state " + name + " does not specify a next state for inputs " +
                             combination_text(inputs[n], machine.inputCount) + "; the run stops here.";
        }
        break;
    }
    return run;
}

std::string combination_text(std::uint32_t inputs, int inputCount) {
    std::string text;
    for (int i = inputCount - 1; i >= 0; --i) text += TestBit(inputs, i) ? '1' : '0';
    return text;
}

CombinationList read_combinations(std::string_view text, int inputCount) {
    CombinationList list;
    std::size_t start = 0;
    // The <= lets an empty text, or the end after a trailing comma, yield one empty item. That
    // item passes the character test, so the length test must refuse it.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view item = text.substr(start, comma - start);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        const bool binary = item.find_first_not_of("01") == std::string_view::npos;
        if (!binary || item.size() != static_cast<std::size_t>(inputCount)) {
            list.error = "input combination " + std::to_string(list.inputs.size() + 1) + " '" + std::string(item) +
                         "' must be " + std::to_string(inputCount) +
                         (inputCount == 1 ? " character" : " characters") + " '0' or '1'";
            // On an error the values already read are dropped, after their count has numbered the
            // bad item.
            list.inputs.clear();
            return list;
        }
        std::uint32_t value = 0;
        for (char ch : item) value = (value << 1) | (ch == '1' ? 1u : 0u);
        list.inputs.push_back(value);
        start = comma + 1;
    }
    return list;
}

std::string step_line(const StepMachine& machine, const MachineStep& step) {
    const auto name = [&machine](int state) {
        return state == kNoNextState ? std::string("-") : machine.states[static_cast<std::size_t>(state)].name;
    };
    const std::string outputs = step.outputs.empty() ? std::string("-") : step.outputs;
    return combination_text(step.inputs, machine.inputCount) + "  " + name(step.state) + "  " + outputs + "  " +
           name(step.next);
}

std::optional<StepMachine> step_machine_from_table(CState& table, Prompter& prompter) {
    if (!table.CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, prompter)) {
        table.FreeRows();
        return std::nullopt;
    }
    const StateTableParams& p = table.params;
    StepMachine machine;
    machine.inputCount = p.inputCount;
    machine.outputCount = p.outputCount;
    machine.moore = p.moore();
    for (const StateRow& row : table.rows) {
        StepState state;
        state.name = row.name;
        if (machine.moore) state.outputs = PackedOutputText(row, p.outputCount, 0);
        for (int j = 0; j < p.columnCount; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            StepTransition way;
            // Without a heading value the column number is itself the combination: with two
            // inputs, column 2 stands for 10.
            way.value = uj < table.headingValues.size() ? table.headingValues[uj] : static_cast<std::uint32_t>(j);
            way.care = uj < table.headingMasks.size() ? table.headingMasks[uj] : full_mask(p.inputCount);
            way.next = row.next[uj] >= 0 ? row.next[uj] : kNoNextState;
            if (!machine.moore) way.outputs = PackedOutputText(row, p.outputCount, j);
            way.source = j;
            state.transitions.push_back(std::move(way));
        }
        machine.states.push_back(std::move(state));
    }
    // The rows are freed once names, outputs and next states are copied.
    table.FreeRows();
    return machine;
}

}  // namespace vrx
