/*
 * Writes BLIF text either for a set of Sum-of-Products functions or for a state machine. Both
 * writers first claim legal names for the model and its signals, then put a comment header with
 * the renamings before the declarations, and end with the .names blocks. The functions' blocks
 * list only the inputs they use; the machine's blocks read the full state and all inputs, with
 * latches carrying each next-state signal to its state signal.
 */
#include "interchange/blif.h"

#include "input/input_lib.h"
#include "interchange/identifiers.h"
#include "interchange/machine_model.h"
#include "interchange/sop_design.h"

namespace vrx {

namespace {

// Each name brings its own leading space, so the result can directly follow a keyword, and an
// empty list adds nothing.
std::string list(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
}

std::string header(const std::string& title, std::string_view what, const std::string& renamings) {
    std::string text = "# " + comment_text(title) + " written by Vorlix: " + std::string(what) + "\n";
    if (!renamings.empty()) text += "# Names made legal BLIF names (name = name in Vorlix):\n" + renamings;
    return text;
}

// The .names block of one function: its support, then a row per product.
std::string function_cover(const std::string& output, const std::vector<ChartTerm>& products,
                           const std::vector<std::string>& inputs) {
    const int n = static_cast<int>(inputs.size());
    // The union of the products' masks: an input that no product tests is left out of the block's
    // fanins. An empty product list leaves no fanins and no rows, which BLIF reads as constant 0.
    std::uint32_t support = 0;
    for (const ChartTerm& product : products) support |= product.mask;
    std::vector<int> used;
    for (int v = 0; v < n; ++v)
        if ((support >> (n - 1 - v)) & 1u) used.push_back(v);

    std::string text = ".names";
    for (int v : used) text += " " + inputs[static_cast<std::size_t>(v)];
    text += " " + output + "\n";
    for (const ChartTerm& product : products) {
        for (int v : used) {
            const std::uint32_t bit = std::uint32_t{1} << (n - 1 - v);
            // Example with three inputs a, b, c and the products a and c': the union is 101, so
            // the fanins are a and c, and the rows are "1- 1" and "-0 1".
            text += (product.mask & bit) == 0 ? '-' : (product.data & bit) != 0 ? '1' : '0';
        }
        // With no fanins the row is the output bit alone; a product without literals thus becomes
        // the constant 1.
        text += used.empty() ? "1\n" : " 1\n";
    }
    return text;
}

}  // namespace

std::string write_blif(const SopDesign& design) {
    // Model, inputs and outputs are claimed from one space, because BLIF ties signals together by
    // name: an output spelled like an input would be that input.
    IdentifierSpace space(blif_rules());
    const std::string model = space.claim(design.title);
    const std::vector<std::string> inputs = space.claim_all(design.inputs);
    NameList function_names;
    for (const SopFunction& function : design.functions) function_names.push_back(function.name);
    const std::vector<std::string> outputs = space.claim_all(function_names);

    std::string text = header(design.title, "minimized Sum-of-Products.",
                              renaming_comment("#   ", {design.title}, {model}) +
                                  renaming_comment("#   ", design.inputs, inputs) +
                                  renaming_comment("#   ", function_names, outputs));
    text += ".model " + model + "\n.inputs" + list(inputs) + "\n.outputs" + list(outputs) + "\n";
    // `outputs` runs parallel to `design.functions`, as the names were collected in that order.
    for (std::size_t f = 0; f < outputs.size(); ++f)
        text += function_cover(outputs[f], design.functions[f].products, inputs);
    return text + ".end\n";
}

std::string write_blif_machine(const Machine& machine) {
    IdentifierSpace space(blif_rules());
    const std::string model = space.claim(machine.title);
    const std::vector<std::string> inputs = space.claim_all(machine.inputs);
    const std::vector<std::string> outputs = space.claim_all(machine.outputs);
    const std::vector<std::string> state = space.claim_all(machine.stateVariables);
    // The signals that feed the latches are not in the machine, so their names are made up here
    // and claimed after the others.
    NameList next_names;
    for (const std::string& name : machine.stateVariables) next_names.push_back("next_" + name);
    const std::vector<std::string> next = space.claim_all(next_names);

    const int w = machine.codeWidth();
    std::string states;
    for (const MachineState& s : machine.states)
        states += "#   " + comment_text(s.name) + " = " + value_to_text(s.code, format_code::Binary, w) + "\n";
    std::string text = header(machine.title, machine.moore ? "Moore machine." : "Mealy machine.",
                              renaming_comment("#   ", {machine.title}, {model}) +
                                  renaming_comment("#   ", machine.inputs, inputs) +
                                  renaming_comment("#   ", machine.outputs, outputs) +
                                  renaming_comment("#   ", machine.stateVariables, state));
    text += "# State codes (the latches" + list(state) + "; the first state is the initial one):\n" + states;
    text += ".model " + model + "\n.inputs" + list(inputs) + "\n.outputs" + list(outputs) + "\n";
    // Needs at least one state. Character b of the code is the initial value of state variable b:
    // the code 01 starts the first latch at 0 and the second at 1.
    const std::string reset_code = value_to_text(machine.states.front().code, format_code::Binary, w);
    for (int b = 0; b < w; ++b)
        text += ".latch " + next[static_cast<std::size_t>(b)] + " " + state[static_cast<std::size_t>(b)] + " " +
                reset_code[static_cast<std::size_t>(b)] + "\n";

    // A signal's .names block over the state and the inputs; a signal that is never 1 is
    // written as the constant it is, with no fanins (a cover with fanins and no rows is
    // refused by some readers).
    const std::string fanin = list(state) + list(inputs);
    const auto block = [&](const std::string& signal, const std::string& rows) {
        return rows.empty() ? ".names " + signal + "\n" : ".names" + fanin + " " + signal + "\n" + rows;
    };
    // An input part that ignores all inputs, for Moore outputs, which depend on the state alone.
    const std::string any_inputs(inputs.size(), '-');
    // Rows of a signal's cover: state code and heading of each transition where it is 1.
    auto cover = [&](const std::string& signal, auto is_one) {
        std::string rows;
        for (const MachineState& s : machine.states) {
            const std::string code = value_to_text(s.code, format_code::Binary, w);
            // The heading is copied as the input part of the row, so it must hold one character
            // per machine input.
            for (const MachineTransition& t : s.transitions)
                if (is_one(s, t)) rows += code + t.heading + " 1\n";
        }
        return block(signal, rows);
    };
    for (int b = 0; b < w; ++b)
        text += cover(next[static_cast<std::size_t>(b)], [&](const MachineState&, const MachineTransition& t) {
            // A transition without a next state adds no row to any of the next-state covers.
            if (t.next < 0) return false;
            const std::string code =
                value_to_text(machine.states[static_cast<std::size_t>(t.next)].code, format_code::Binary, w);
            return code[static_cast<std::size_t>(b)] == '1';
        });
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        if (machine.moore) {
            std::string rows;
            for (const MachineState& s : machine.states)
                if (s.outputs[o] == '1') rows += value_to_text(s.code, format_code::Binary, w) + any_inputs + " 1\n";
            text += block(outputs[o], rows);
        } else {
            // Only a '1' makes a row; a transition with any other output character adds none.
            text += cover(outputs[o], [&](const MachineState&, const MachineTransition& t) { return t.outputs[o] == '1'; });
        }
    }
    return text + ".end\n";
}

}  // namespace vrx
