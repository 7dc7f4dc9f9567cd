/*
 * Checks machines written as Verilog or BLIF by replaying input sequences whose expected outputs
 * come from the KISS2 source. The walks are drawn once as runs of stimuli, and both simulators
 * take the same runs, so a difference points to the writer or the machine and not to the inputs.
 * For Verilog the runs become a testbench appended to the module and executed by external tools;
 * for BLIF they step a model held in memory. Both return to the reset state before a run and
 * compare outputs before the clock edge, skipping outputs the source leaves open.
 */
#pragma once
// Exported machines against their KISS2 sources: a Verilog module run by Icarus Verilog and a
// BLIF model run by a small evaluator of its own, both driven along random input sequences
// that an independent KISS2 stepper chooses and checks.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../interchange/simulator.h"
#include "../sequential/kiss2_stepper.h"

namespace vrx::test {

// One clock of a run: the inputs applied and the outputs the source specifies for them.
struct Stimulus {
    std::string inputs;    // '0'/'1' per input
    std::string expected;  // '0'/'1'/'-' per output
};

// Random walks from the reset state along transitions that name a next state.
inline std::vector<std::vector<Stimulus>> random_walks(const Kiss2Machine& kiss, std::uint32_t seed, int walks,
                                                int steps) {
    // The generator's sequence is fixed by the C++ standard and the draws use plain remainders, so
    // a seed gives the same walks on every platform.
    std::mt19937 random(seed);
    std::vector<std::vector<Stimulus>> runs;
    const std::string reset = kiss.states().front();
    for (int w = 0; w < walks; ++w) {
        std::vector<Stimulus> run;
        std::string state = reset;
        for (int s = 0; s < steps; ++s) {
            // Collects the lines that leave this state, or any state for "*", and name a real next
            // state, so that the walk can go on from there.
            std::vector<const Kiss2Machine::Line*> going;
            for (const auto& line : kiss.lines)
                if ((line.present == state || line.present == "*") && line.next != "*" && line.next != "-")
                    going.push_back(&line);
            // A state without such a line ends the walk early; a run may be shorter than the steps
            // asked for, or empty.
            if (going.empty()) break;
            // Starts from a cube and fills its dashes with random bits, so the inputs stay inside
            // the chosen line: 0- becomes 00 or 01.
            std::string inputs = going[random() % going.size()]->cube;
            for (char& ch : inputs)
                if (ch == '-') ch = (random() & 1u) != 0 ? '1' : '0';
            const Kiss2Machine::Step step = kiss.step(state, inputs);
            EXPECT_FALSE(step.conflict);
            run.push_back({inputs, step.outputs});
            state = step.next;
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

inline std::string verilog_testbench(const std::string& module, int n, int m, const std::vector<std::vector<Stimulus>>& runs) {
    std::string text = "module bench;\n  reg clk = 0;\n  reg reset = 1;\n  reg [" + std::to_string(n - 1) +
                       ":0] x = 0;\n  wire [" + std::to_string(m - 1) + ":0] z;\n  integer errors = 0;\n  " + module +
                       " dut(clk, reset";
    // Ports are connected by position: clock, reset, inputs, outputs. Indexes run downwards
    // because the first character of a binary literal is its highest bit: with two inputs, 01 sets
    // x[1] to 0, which reaches the first input port.
    for (int i = n - 1; i >= 0; --i) text += ", x[" + std::to_string(i) + "]";
    for (int o = m - 1; o >= 0; --o) text += ", z[" + std::to_string(o) + "]";
    text += ");\n  task clock; begin #5 clk = 1; #5 clk = 0; end endtask\n  initial begin\n";
    for (const auto& run : runs) {
        // One clock with reset high brings the module back to its start, wherever the previous run
        // ended.
        text += "    reset = 1; clock; reset = 0;\n";
        for (const Stimulus& s : run) {
            // Expected outputs become a value and a mask: 1-0 gives value 100 and care 101, so the
            // middle bit is not compared.
            std::string value, care;
            for (char ch : s.expected) {
                value += ch == '1' ? '1' : '0';
                care += ch == '-' ? '0' : '1';
            }
            // The outputs are compared one time unit after the inputs change and before the edge,
            // while the present state still holds. The operator !== also counts an unknown bit as
            // a difference, unless the mask clears it.
            text += "    x = " + std::to_string(n) + "'b" + s.inputs + "; #1;\n    if (((z ^ " + std::to_string(m) + "'b" +
                    value + ") & " + std::to_string(m) + "'b" + care +
                    ") !== 0) begin errors = errors + 1; $display(\"differs at %b: %b\", x, z); end\n    clock;\n";
        }
    }
    return text + "    if (errors == 0) $display(\"AGREES\"); else $display(\"DIFFERS %0d\", errors);\n    $finish;\n  end\nendmodule\n";
}

// A BLIF model of .names covers and .latch lines, stepped clock by clock.
class BlifModel {
public:
    explicit BlifModel(const std::string& text) {
        std::istringstream in(text);
        // Points to the cover that the following rows belong to; a std::map keeps its elements in
        // place, so later insertions do not move it.
        std::vector<std::string>* rows = nullptr;
        for (std::string line; std::getline(in, line);) {
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream fields(line);
            std::vector<std::string> f;
            for (std::string field; fields >> field;) f.push_back(field);
            if (f.empty()) continue;
            if (f[0] == ".inputs") inputs.assign(f.begin() + 1, f.end());
            else if (f[0] == ".outputs") outputs.assign(f.begin() + 1, f.end());
            else if (f[0] == ".latch") latches.push_back({f[1], f[2], f.size() > 3 && f[3] == "1"});
            else if (f[0] == ".names") {
                // The last name of the line is the signal being defined and those before it are
                // its fan-in; a constant has none.
                Cover& cover = covers[f.back()];
                cover.fanin.assign(f.begin() + 1, f.end() - 1);
                rows = &cover.rows;
            } else if (f[0][0] != '.' && rows) {
                // Joins input part and output into one string, so "1- 1" is stored as 1-1; a
                // constant's row is just its output character.
                rows->push_back(f.size() == 1 ? f[0] : f[0] + f[1]);
            }
        }
    }

    // Must run before the first step: it gives the latches their values, without which a latch
    // output would be looked up as a cover.
    void restart() {
        state.clear();
        for (const Latch& l : latches) state[l.output] = l.initial;
    }

    // The outputs for the inputs in the present state, then the clock edge.
    std::string step(const std::string& combination) {
        // Starts from the present state and collects the signals computed in this clock. All
        // latches read from it before the state is replaced, so they change together, as on a real
        // edge.
        std::map<std::string, bool> values = state;
        for (std::size_t i = 0; i < inputs.size(); ++i) values[inputs[i]] = combination[i] == '1';
        std::string result;
        for (const std::string& output : outputs) result += value(output, values) ? '1' : '0';
        std::map<std::string, bool> next;
        for (const Latch& l : latches) next[l.output] = value(l.input, values);
        state = next;
        return result;
    }

private:
    struct Latch {
        std::string input, output;
        bool initial = false;
    };
    struct Cover {
        std::vector<std::string> fanin;
        std::vector<std::string> rows;  // input part, then the output character
    };

    // Evaluates a signal through its fan-in by recursion and stores the result, so shared logic is
    // computed once per clock. The covers must form no loop, and a name without a cover throws
    // from at().
    bool value(const std::string& signal, std::map<std::string, bool>& values) {
        if (auto known = values.find(signal); known != values.end()) return known->second;
        const Cover& cover = covers.at(signal);
        bool on_set = true, any = false;
        for (const std::string& row : cover.rows) {
            // Rows ending in 0 list where the signal is off, so the match is inverted: with the
            // single row 110, inputs 11 give 0 and 01 gives 1. The last row decides, as the rows
            // of a cover share one output value.
            on_set = row.back() == '1';
            bool holds = true;
            for (std::size_t k = 0; k < cover.fanin.size() && holds; ++k)
                holds = row[k] == '-' || (row[k] == '1') == value(cover.fanin[k], values);
            any = any || holds;
        }
        const bool result = cover.rows.empty() ? false : (any == on_set);
        values[signal] = result;
        return result;
    }

    std::vector<std::string> inputs, outputs;
    std::vector<Latch> latches;
    std::map<std::string, Cover> covers;
    std::map<std::string, bool> state;
};


// Runs the module with the testbench of the walks in Icarus Verilog: "AGREES" or what differed.
inline std::string simulate_verilog(const ScratchFolder& folder, const std::string& name, const std::string& module_text,
                                    const std::string& module, const Kiss2Machine& kiss,
                                    const std::vector<std::vector<Stimulus>>& runs) {
    const auto v = folder.path() / (name + ".v");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // compiler reads it.
    std::ofstream(v) << module_text + verilog_testbench(module, kiss.inputs, kiss.outputs, runs);
    return run_command("cd " + folder.path().string() + " && iverilog -o " + name + ".sim " + name + ".v && vvp " +
                       name + ".sim")
        .output;
}

// The BLIF model along the walks; the first output that differs, or nothing.
inline std::string simulate_blif(const std::string& blif_text, const std::vector<std::vector<Stimulus>>& runs) {
    BlifModel blif(blif_text);
    for (const auto& run : runs) {
        blif.restart();
        for (const Stimulus& s : run) {
            const std::string got = blif.step(s.inputs);
            for (std::size_t o = 0; o < got.size(); ++o)
                if (s.expected[o] != '-' && got[o] != s.expected[o])
                    return "inputs " + s.inputs + ": outputs " + got + ", expected " + s.expected;
        }
    }
    return {};
}

}  // namespace vrx::test
