// Exported machines against their KISS2 sources: the Verilog module run by Icarus Verilog and
// the BLIF model run by a small evaluator of its own, both driven along random input sequences
// that an independent KISS2 stepper chooses and checks.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "../sequential/kiss2_stepper.h"
#include "../sequential/table_fixture.h"
#include "graph/auto_layout_kiss2.h"
#include "interchange/blif.h"
#include "machine/machine_sources.h"
#include "interchange/verilog_writer.h"
#include "../interchange/simulator.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// One clock of a run: the inputs applied and the outputs the source specifies for them.
struct Stimulus {
    std::string inputs;    // '0'/'1' per input
    std::string expected;  // '0'/'1'/'-' per output
};

// Random walks from the reset state along transitions that name a next state.
std::vector<std::vector<Stimulus>> random_walks(const test::Kiss2Machine& kiss, std::uint32_t seed, int walks,
                                                int steps) {
    std::mt19937 random(seed);
    std::vector<std::vector<Stimulus>> runs;
    const std::string reset = kiss.states().front();
    for (int w = 0; w < walks; ++w) {
        std::vector<Stimulus> run;
        std::string state = reset;
        for (int s = 0; s < steps; ++s) {
            std::vector<const test::Kiss2Machine::Line*> going;
            for (const auto& line : kiss.lines)
                if ((line.present == state || line.present == "*") && line.next != "*" && line.next != "-")
                    going.push_back(&line);
            if (going.empty()) break;
            std::string inputs = going[random() % going.size()]->cube;
            for (char& ch : inputs)
                if (ch == '-') ch = (random() & 1u) != 0 ? '1' : '0';
            const test::Kiss2Machine::Step step = kiss.step(state, inputs);
            EXPECT_FALSE(step.conflict);
            run.push_back({inputs, step.outputs});
            state = step.next;
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

std::string verilog_testbench(const std::string& module, int n, int m, const std::vector<std::vector<Stimulus>>& runs) {
    std::string text = "module bench;\n  reg clk = 0;\n  reg reset = 1;\n  reg [" + std::to_string(n - 1) +
                       ":0] x = 0;\n  wire [" + std::to_string(m - 1) + ":0] z;\n  integer errors = 0;\n  " + module +
                       " dut(clk, reset";
    for (int i = n - 1; i >= 0; --i) text += ", x[" + std::to_string(i) + "]";
    for (int o = m - 1; o >= 0; --o) text += ", z[" + std::to_string(o) + "]";
    text += ");\n  task clock; begin #5 clk = 1; #5 clk = 0; end endtask\n  initial begin\n";
    for (const auto& run : runs) {
        text += "    reset = 1; clock; reset = 0;\n";
        for (const Stimulus& s : run) {
            std::string value, care;
            for (char ch : s.expected) {
                value += ch == '1' ? '1' : '0';
                care += ch == '-' ? '0' : '1';
            }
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
                Cover& cover = covers[f.back()];
                cover.fanin.assign(f.begin() + 1, f.end() - 1);
                rows = &cover.rows;
            } else if (f[0][0] != '.' && rows) {
                rows->push_back(f.size() == 1 ? f[0] : f[0] + f[1]);
            }
        }
    }

    void restart() {
        state.clear();
        for (const Latch& l : latches) state[l.output] = l.initial;
    }

    // The outputs for the inputs in the present state, then the clock edge.
    std::string step(const std::string& combination) {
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

    bool value(const std::string& signal, std::map<std::string, bool>& values) {
        if (auto known = values.find(signal); known != values.end()) return known->second;
        const Cover& cover = covers.at(signal);
        bool on_set = true, any = false;
        for (const std::string& row : cover.rows) {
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

// The machine of the KISS2 file imported as a state graph.
Machine graph_machine(const std::string& kiss2) {
    GraphFromKiss2 read = ReadKiss2Graph(kiss2);
    EXPECT_TRUE(read.params) << read.error;
    test::ScriptedPrompter prompter;
    std::optional<Machine> machine = read_graph_machine(read.graph, *read.params, "machine", prompter);
    EXPECT_TRUE(machine) << prompter.only_text();
    return machine ? *machine : Machine{};
}

TEST(MachineExport, GraphsWiderThanATableExportAsTheirSources) {
    const std::string overlapping = ".i 2\n.o 1\n.s 2\n0- A B 1\n1- A A 0\n-0 B A 1\n-1 B B 0\n";
    test::ScratchFolder folder("graph-export");
    for (const std::string name : {"overlapping", "lion", "bbsse", "styr", "keyb"}) {
        SCOPED_TRACE(name);
        const std::string text =
            name == "overlapping" ? overlapping : test::read_file(VRX_TEST_DATA "/sequential/" + name + ".kiss2");
        const test::Kiss2Machine kiss = test::parse_kiss2_machine(text);
        const Machine machine = graph_machine(text);
        ASSERT_FALSE(machine.states.empty());
        const auto runs = random_walks(kiss, 35, 8, 40);

        const auto v = folder.path() / (name + ".v");
        std::ofstream(v) << write_verilog_machine(machine, VerilogOptions{}) +
                                verilog_testbench("machine", kiss.inputs, kiss.outputs, runs);
        const test::RunResult sim = test::run_command("cd " + folder.path().string() + " && iverilog -o " + name +
                                                      ".sim " + name + ".v && vvp " + name + ".sim");
        EXPECT_NE(sim.output.find("AGREES"), std::string::npos) << sim.output;

        BlifModel blif(write_blif_machine(machine));
        for (const auto& run : runs) {
            blif.restart();
            for (const Stimulus& s : run) {
                const std::string got = blif.step(s.inputs);
                for (std::size_t o = 0; o < got.size(); ++o)
                    if (s.expected[o] != '-') ASSERT_EQ(got[o], s.expected[o]) << s.inputs;
            }
        }
    }
}

}  // namespace
}  // namespace vrx
