// The clocked Verilog module of a state machine and its testbench of random input sequences.

#include <random>

#include "input/input_lib.h"
#include "interchange/identifiers.h"
#include "interchange/machine_model.h"
#include "interchange/verilog_text.h"
#include "interchange/verilog_writer.h"

namespace vrx {

namespace {

using verilog::binary_literal;
using verilog::concatenation;
using verilog::file_header;
using verilog::kVerdict;

// A sized literal of a text of '0', '1' and a don't-care character written as `dont_care`.
std::string pattern(const std::string& bits, char dont_care) {
    // The width is the length of the text: "1-0" with '?' gives 3'b1?0.
    std::string text = std::to_string(bits.size()) + "'b";
    for (char ch : bits) text += ch == '-' ? dont_care : ch;
    return text;
}

// 1 where the expected output is specified.
std::string care_literal(const std::string& expected) {
    // "1-0" gives 3'b101, so the middle bit is masked out of the comparison.
    std::string text = std::to_string(expected.size()) + "'b";
    for (char ch : expected) text += ch == '-' ? '0' : '1';
    return text;
}

// The Verilog names of the machine's parts. The lists run parallel to machine.inputs,
// machine.outputs and machine.states, so one index serves both sides; bench stays empty when no
// testbench is asked for.
struct MachineIdentifiers {
    std::string module, bench;
    std::vector<std::string> inputs, outputs, states;
};

// The next-state and output block: a case over the state, in it a casez over the inputs.
std::string next_state_logic(const Machine& machine, const MachineIdentifiers& ids) {
    const int w = machine.codeWidth();
    const bool has_outputs = !ids.outputs.empty();
    const std::string outputs = concatenation(ids.outputs);
    const std::string unknown_outputs = pattern(std::string(ids.outputs.size(), '-'), 'x');
    // These assignments come ahead of the case so that next_state and the outputs get a value on
    // each pass. Without them a missing transition would infer a latch; with them it yields x.
    std::string text = "  always @* begin\n    next_state = {" + std::to_string(w) + "{1'bx}};\n";
    if (has_outputs) text += "    " + outputs + " = " + unknown_outputs + ";\n";
    text += "    case (state)\n";
    for (std::size_t s = 0; s < machine.states.size(); ++s) {
        const MachineState& state = machine.states[s];
        text += "      " + ids.states[s] + ": begin\n";
        // Moore outputs depend on the state alone and so stand before the casez; Mealy outputs are
        // written with each transition.
        if (machine.moore && has_outputs) text += "        " + outputs + " = " + pattern(state.outputs, 'x') + ";\n";
        // Verilog has no empty concatenation to switch on, so a machine without inputs gets its
        // actions as plain statements.
        const bool by_inputs = !ids.inputs.empty();
        if (by_inputs) text += "        casez (" + concatenation(ids.inputs) + ")\n";
        // casez takes the first item that matches, so the list order of the transitions decides
        // wherever two headings overlap.
        for (const MachineTransition& t : state.transitions) {
            std::string actions;
            // A negative next means that no next state is given, and next_state keeps its x.
            if (t.next >= 0) actions += "next_state = " + ids.states[static_cast<std::size_t>(t.next)] + "; ";
            if (!machine.moore && has_outputs) actions += outputs + " = " + pattern(t.outputs, 'x') + "; ";
            text += by_inputs ? "          " + pattern(t.heading, '?') + ": begin " + actions + "end\n"
                              : "        " + actions + "\n";
        }
        if (by_inputs) text += "          default: ;\n        endcase\n";
        text += "      end\n";
    }
    text += "      default: ;\n    endcase\n  end\n";
    return text;
}

// Random input sequences from the reset state, each step with the outputs Vorlix expects.
struct BenchStep {
    // Input i of n, counted from 0, is bit n - 1 - i, so the first input is the top bit.
    std::uint32_t combination = 0;
    std::string expected;  // '0', '1', '-' per output
};

std::vector<std::vector<BenchStep>> random_sequences(const Machine& machine, const VerilogOptions& options) {
    // The standard fixes the output of mt19937, and the draws below use % and & instead of library
    // distributions, so a seed gives the same sequences with any standard library.
    std::mt19937 random(options.seed);
    const int n = static_cast<int>(machine.inputs.size());
    std::vector<std::vector<BenchStep>> sequences;
    for (int s = 0; s < options.sequences; ++s) {
        std::vector<BenchStep> sequence;
        // Index 0 is the reset state, the one the bench's restart task brings the module to.
        int state = 0;
        for (int step = 0; step < options.steps; ++step) {
            // Only transitions with a next state can be followed. A state that has none ends the
            // sequence early, and if it is the reset state the sequence stays empty.
            std::vector<const MachineTransition*> going;
            for (const MachineTransition& t : machine.states[static_cast<std::size_t>(state)].transitions)
                if (t.next >= 0) going.push_back(&t);
            if (going.empty()) break;
            const MachineTransition& t = *going[random() % going.size()];
            // The heading fixes the bits it names and each '-' is drawn at random: "1-0" with a
            // drawn 1 sets bits 2 and 1, so x = 6.
            std::uint32_t x = 0;
            for (int i = 0; i < n; ++i) {
                const char ch = t.heading[static_cast<std::size_t>(i)];
                const bool bit = ch == '-' ? (random() & 1u) != 0 : ch == '1';
                if (bit) x |= std::uint32_t{1} << (n - 1 - i);
            }
            // Outputs and next state come from the machine's own step for x, not from t. The
            // result indexes machine.states on the next turn, so it must not be negative.
            const Machine::Step next = machine.step(state, x);
            sequence.push_back({x, next.outputs});
            state = next.next;
        }
        sequences.push_back(std::move(sequence));
    }
    return sequences;
}

std::string testbench(const Machine& machine, const MachineIdentifiers& ids, const VerilogOptions& options) {
    const std::size_t n = ids.inputs.size();
    const std::size_t m = ids.outputs.size();
    // The counts are unsigned, so 0 - 1 would wrap; the max turns a machine without inputs into a
    // one-bit port [0:0], while three inputs give [2:0].
    const std::string in_width = std::to_string(std::max<std::size_t>(n, 1) - 1);
    const std::string out_width = std::to_string(std::max<std::size_t>(m, 1) - 1);
    std::string text = "\n// Self-checking testbench: random input sequences from reset, expected outputs\n"
                       "// computed by Vorlix ('x' in an expected value: not specified, not compared).\nmodule " +
                       ids.bench + ";\n  reg clk = 1'b0;\n  reg reset = 1'b1;\n";
    for (const std::string& input : ids.inputs) text += "  reg " + input + " = 1'b0;\n";
    for (const std::string& output : ids.outputs) text += "  wire " + output + ";\n";
    text += "  integer errors = 0;\n\n  " + ids.module + " dut (.clk(clk), .reset(reset)";
    for (const std::string& port : ids.inputs) text += ", ." + port + "(" + port + ")";
    for (const std::string& port : ids.outputs) text += ", ." + port + "(" + port + ")";
    // The clock task leaves clk low, so inputs change away from the rising edge. restart holds
    // reset across one full clock pulse, which resets both the synchronous and the asynchronous
    // form.
    text += ");\n\n  task clock;\n    begin\n      #5 clk = 1'b1;\n      #5 clk = 1'b0;\n    end\n  endtask\n\n"
            "  task restart;\n    begin\n      reset = 1'b1;\n      clock;\n      reset = 1'b0;\n    end\n  endtask\n\n"
            "  task step(input integer number, input [" + in_width + ":0] combination, input [" + out_width +
            ":0] expected, input [" + out_width + ":0] care);\n    begin\n";
    // Assigning to the concatenation hands the top bit to the first input, matching the bit order
    // of BenchStep.
    if (n > 0) text += "      " + concatenation(ids.inputs) + " = combination;\n";
    // The delay lets the combinational block settle. The comparison then comes before the clock
    // edge, because the expected outputs belong to the present state and these inputs.
    text += "      #1;\n";
    if (m > 0) {
        // In Verilog x & 0 is 0: outputs 10 against expected 1x with care 10 leaves 00 and passes.
        // An x in a compared bit survives the mask, and !== reports it where != would give x,
        // which counts as false.
        const std::string outputs = concatenation(ids.outputs);
        // A specified bit must match exactly; the bits of care that are 0 are not compared.
        text += "      if (((" + outputs + " ^ expected) & care) !== " + std::to_string(m) + "'b0) begin\n"
                "        errors = errors + 1;\n"
                "        $display(\"MISMATCH at step %0d: inputs %b, outputs %b, expected %b\", number, "
                "combination, " + outputs + ", expected);\n      end\n";
    }
    text += "      clock;\n    end\n  endtask\n\n  initial begin\n";
    // The number runs on across restarts, so a reported mismatch points to one step of the whole
    // bench.
    int number = 0;
    for (const std::vector<BenchStep>& sequence : random_sequences(machine, options)) {
        text += "    restart;\n";
        // Without inputs or outputs, 1'b0 fills the one-bit ports the task still has; a care of 0
        // then compares nothing.
        for (const BenchStep& step : sequence)
            text += "    step(" + std::to_string(++number) + ", " +
                    (n > 0 ? binary_literal(step.combination, static_cast<int>(n)) : std::string("1'b0")) + ", " +
                    (m > 0 ? pattern(step.expected, 'x') + ", " + care_literal(step.expected) : std::string("1'b0, 1'b0")) +
                    ");\n";
    }
    // Nothing is added after kVerdict, so it has to close the initial block and the module opened
    // above.
    text += kVerdict;
    return text;
}

}  // namespace

std::string write_verilog_machine(const Machine& machine, const VerilogOptions& options) {
    IdentifierSpace space(verilog_rules());
    MachineIdentifiers ids;
    ids.module = space.claim(machine.title);
    if (options.testbench) ids.bench = space.claim(ids.module + "_tb");
    // These are names the written text uses itself. They are reserved before the ports and states
    // are claimed, so that an input called clk or state does not take one of them.
    for (const char* own : {"clk", "reset", "state", "next_state", "dut", "errors", "clock", "restart", "step",
                            "number", "combination", "expected", "care"})
        space.reserve(own);
    ids.inputs = space.claim_all(machine.inputs);
    ids.outputs = space.claim_all(machine.outputs);
    // With the prefix, a state named by a number, such as 0, starts with a letter as a Verilog
    // identifier must: S_0.
    NameList state_names;
    for (const MachineState& state : machine.states) state_names.push_back("S_" + state.name);
    ids.states = space.claim_all(state_names);
    NameList plain_state_names;
    for (const MachineState& state : machine.states) plain_state_names.push_back(state.name);

    const int w = machine.codeWidth();
    // front() requires at least one state. The first is also the one the reset branch below loads.
    const std::string what = std::string(machine.moore ? "Moore" : "Mealy") + " machine, " +
                             (options.reset == ResetKind::Asynchronous ? "asynchronous" : "synchronous") +
                             " reset to state " + comment_text(machine.states.front().name) + ".";
    std::string text = file_header(options.testbench, machine.title, what,
                                   renaming_comment("//   ", {machine.title}, {ids.module}) +
                                       renaming_comment("//   ", machine.inputs, ids.inputs) +
                                       renaming_comment("//   ", machine.outputs, ids.outputs));
    text += "// State codes (identifier = state in Vorlix):\n" + [&] {
        std::string lines;
        for (std::size_t s = 0; s < ids.states.size(); ++s)
            lines += "//   " + ids.states[s] + " = " + comment_text(plain_state_names[s]) + "\n";
        return lines;
    }();
    text += "// State register bits, first to last:";
    for (const std::string& name : machine.stateVariables) text += " " + comment_text(name);
    text += "\nmodule " + ids.module + " (\n  input  wire clk,\n  input  wire reset";
    for (const std::string& input : ids.inputs) text += ",\n  input  wire " + input;
    for (const std::string& output : ids.outputs) text += ",\n  output reg  " + output;
    // The codes are written once, as named constants, and the register takes the same width: w = 2
    // gives [1:0] for both.
    text += "\n);\n  localparam [" + std::to_string(w - 1) + ":0]";
    for (std::size_t s = 0; s < ids.states.size(); ++s)
        text += std::string(s == 0 ? " " : ",\n                   ") + ids.states[s] + " = " +
                binary_literal(machine.states[s].code, w);
    text += ";\n  reg [" + std::to_string(w - 1) + ":0] state, next_state;\n\n";
    // With posedge reset in the sensitivity list the reset acts without waiting for a clock edge;
    // otherwise it is seen only at posedge clk. The body that follows serves both forms.
    text += options.reset == ResetKind::Asynchronous ? "  always @(posedge clk or posedge reset)\n"
                                                     : "  always @(posedge clk)\n";
    text += "    if (reset) state <= " + ids.states.front() + ";\n    else state <= next_state;\n\n";
    text += next_state_logic(machine, ids);
    text += "endmodule\n";
    // The bench instantiates the module by ids.module, so it must be given the same ids.
    if (options.testbench) text += testbench(machine, ids, options);
    return text;
}

}  // namespace vrx
