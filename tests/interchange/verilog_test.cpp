// Exported Verilog compiled and simulated with Icarus Verilog against Vorlix's own evaluation.

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>

#include "base/stop_flag.h"
#include "interchange/machine_model.h"
#include "interchange/verilog_writer.h"
#include "known_designs.h"
#include "sequential/random_machines.h"
#include "simulator.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// Skipping in SetUp keeps the test body from running, so where iverilog is absent these tests are
// reported as skipped, not failed.
class VerilogSimulation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::have_program("iverilog")) GTEST_SKIP() << "iverilog is not installed";
    }
};

// Runs one minimization routine on the table of a known design. An ASSERT cannot be used in a
// function that returns a value, so a refused minimization is recorded with the prompter's texts,
// and an empty design goes back to the caller, which carries on.
SopDesign minimized(const test::KnownDesign& known, Routine routine, const std::string& title = "design") {
    test::ScriptedPrompter prompter;
    StopFlag stop;
    std::optional<SopDesign> design = minimized_design(known.doc, routine, title, prompter, stop);
    EXPECT_TRUE(design) << ::testing::PrintToString(prompter.texts());
    return design.value_or(SopDesign{});
}

// A harness that connects the module by position (inputs, then outputs) and prints the
// outputs for every input combination: "<inputs> <outputs>".
std::string exhaustive_harness(const std::string& module, int n, int m) {
    // Ports are connected from the highest index down: for n = 2 and m = 1 this gives "x[1], x[0],
    // y[0]". The module's first input is thus the leftmost digit of x and its first output the
    // leftmost digit of y, which lets the reader index both strings from the left.
    std::string ports;
    for (int i = n - 1; i >= 0; --i) ports += "x[" + std::to_string(i) + "], ";
    for (int f = m - 1; f >= 0; --f) ports += "y[" + std::to_string(f) + "]" + (f > 0 ? ", " : "");
    // The loop counts in an integer because x has just n bits and would wrap to 0 before reaching
    // 2^n. The delay of #1 lets the outputs follow the new inputs before they are printed.
    return "module harness;\n  reg [" + std::to_string(n - 1) + ":0] x;\n  wire [" + std::to_string(m - 1) +
           ":0] y;\n  integer i;\n  " + module + " dut(" + ports + ");\n  initial begin\n    for (i = 0; i < " +
           std::to_string(1 << n) + "; i = i + 1) begin\n      x = i;\n      #1 $display(\"%b %b\", x, y);\n"
           "    end\n    $finish;\n  end\nendmodule\n";
}

TEST_F(VerilogSimulation, CombinationalModulesMatchEveryInputCombination) {
    struct Case {
        const char* name;
        bool pla;
        int n, m;
        Routine routine;
    };
    const Case cases[] = {
        {"one_input", false, 1, 1, Routine::PiChart},
        {"pichart", false, 4, 3, Routine::PiChart},
        {"petrick", false, 5, 2, Routine::PetrickAll},
        {"espresso_single", false, 6, 2, Routine::EspressoSingle},
        {"espresso", false, 8, 2, Routine::EspressoMultiple},
        {"pla_twelve_inputs", true, 12, 3, Routine::EspressoMultiple},
    };
    // One generator with a fixed seed serves the whole list, so inserting or reordering cases
    // changes the tables of those that come after.
    std::mt19937 rng(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::KnownDesign known = c.pla ? test::random_pla_table(rng, c.n, c.m, 6)
                                              : test::random_truth_table(rng, c.n, c.m, 0.2);
        const SopDesign design = minimized(known, c.routine, "comb");
        const test::ScratchFolder folder(c.name);
        test::write_file(folder.path() / "design.v", write_verilog(design, {}));
        test::write_file(folder.path() / "harness.v", exhaustive_harness("comb", c.n, c.m));
        const test::RunResult run = test::simulate(folder.path(), "design.v harness.v");
        ASSERT_EQ(run.status, 0) << run.output;

        std::istringstream lines(run.output);
        int checked = 0;
        // Each harness row is two words, such as "0110 101". A pair whose first word is not n
        // characters long is passed over; rows lost that way would show in the count below.
        for (std::string x, y; lines >> x >> y;) {
            if (x.size() != static_cast<std::size_t>(c.n)) continue;
            // The input digits read as a binary number give the row of the table: "0110" is row 6.
            // Character f of that row belongs to function f, as does character f of y.
            const std::string& expected = known.values[std::stoul(x, nullptr, 2)];
            for (int f = 0; f < c.m; ++f) {
                const char want = expected[static_cast<std::size_t>(f)];
                // A don't-care may come out as either value after minimization, so there is
                // nothing to compare.
                if (want == '-') continue;
                EXPECT_EQ(y[static_cast<std::size_t>(f)], want) << "inputs " << x << " function " << f + 1;
            }
            ++checked;
        }
        // Without this count, a simulation that printed nothing would pass. Twelve inputs must
        // give 4096 rows.
        EXPECT_EQ(checked, 1 << c.n);
    }
}

// Names of documents are untrusted: keywords, blanks, comment ends, quotes and line breaks must
// neither break the file nor its comments.
TEST_F(VerilogSimulation, HostileNamesCompileAndTheTestbenchPasses) {
    std::mt19937 rng(7);
    // "a b" and "module" each name both an input and an output, so the writer must also keep equal
    // names apart for the file to compile.
    const test::KnownDesign known = test::random_truth_table(
        rng, 4, 3, 0.1, {"module", "a b", "x\n*/ endmodule /*", "1st"},
        {"F\"); $finish; //", "a b", "module"});
    const SopDesign design = minimized(known, Routine::PiChart, "my design\n// evil");
    VerilogOptions options;
    options.testbench = true;
    const std::string text = write_verilog(design, options);
    EXPECT_EQ(text.find("\n*/"), std::string::npos);
    // In the identifier, the line break, star, slash and blank each turn into an underscore: four
    // after x, three after endmodule. The quoted original beside it keeps its blanks but spells
    // the other three as \x0A, \x2A and \x2F, so it can neither break the line nor end a comment.
    EXPECT_NE(text.find("//   x____endmodule___ = \"x\\x0A\\x2A\\x2F endmodule \\x2F\\x2A\""), std::string::npos)
        << text;
    const test::ScratchFolder folder("hostile");
    test::write_file(folder.path() / "design.v", text);
    const test::RunResult run = test::simulate(folder.path(), "design.v");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("PASS"), std::string::npos) << run.output << text;
}

// Flips the expected value of the first compared output in the testbench's checks.
std::string with_one_expectation_altered(std::string text, const std::regex& call) {
    // The pattern must capture the expected digits as group 1 and the care mask as group 2, both
    // of the same length, because a position found in the mask is used as an index into the
    // digits.
    std::smatch match;
    std::string::const_iterator from = text.cbegin();
    while (std::regex_search(from, text.cend(), match, call)) {
        const std::string expected = match[1];
        const std::string care = match[2];
        const auto bit = care.find('1');
        // Just the first cared-for digit of each call is looked at; if it is x, the search moves
        // on to the next call.
        if (bit != std::string::npos && expected[bit] != 'x') {
            // The match position counts from where this search began, not from the start of the
            // text, so the distance already passed has to be added. If the search began at 100,
            // the digits start 20 further on and bit is 1, the character to flip is 121.
            const auto at = static_cast<std::size_t>(match.position(1) + (from - text.cbegin())) + bit;
            text[at] = text[at] == '1' ? '0' : '1';
            return text;
        }
        from = match.suffix().first;
    }
    ADD_FAILURE() << "no compared output in the testbench";
    return text;
}

TEST_F(VerilogSimulation, CombinationalTestbenchPassesAndFailsWhenAnExpectationIsWrong) {
    std::mt19937 rng(11);
    const test::KnownDesign known = test::random_truth_table(rng, 5, 2, 0.2);
    VerilogOptions options;
    options.testbench = true;
    const std::string text = write_verilog(minimized(known, Routine::PiChart), options);
    const test::ScratchFolder folder("comb_bench");
    test::write_file(folder.path() / "design.v", text);
    test::RunResult run = test::simulate(folder.path(), "design.v");
    EXPECT_NE(run.output.find("PASS"), std::string::npos) << run.output;

    // check(5'b00000, 2'b01): every output is compared.
    std::string altered = text;
    // The searched text ends right before the first output digit of the check for all-zero inputs,
    // so the character after it is the one to flip.
    const auto at = altered.find("check(5'b00000, 2'b");
    ASSERT_NE(at, std::string::npos);
    char& bit = altered[at + std::string("check(5'b00000, 2'b").size()];
    bit = bit == '1' ? '0' : '1';
    // One digit in one call was changed, so the bench has to count exactly one mismatch. This
    // shows that its PASS above was not printed regardless of the outputs.
    test::write_file(folder.path() / "design.v", altered);
    run = test::simulate(folder.path(), "design.v");
    EXPECT_NE(run.output.find("FAIL: 1 mismatches"), std::string::npos) << run.output;
}

TEST_F(VerilogSimulation, MachineTestbenchesPassAndFailWhenAnExpectationIsWrong) {
    std::mt19937 rng(99);
    // Group 1 is the third argument, the expected outputs with x allowed, and group 2 the fourth,
    // the care mask: the order with_one_expectation_altered relies on.
    const std::regex step_call("step\\(\\d+, \\d+'b[01]+, \\d+'b([01x]+), \\d+'b([01]+)\\);");
    // Some machines skip the altered run below, so the runs are counted; the final check fails if
    // no machine got that far.
    int altered_runs = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("machine " + std::to_string(i));
        test::MachineShape shape;
        shape.maxStates = 7;
        shape.maxInputs = 3;
        shape.maxOutputs = 3;
        const test::RandomMachine random = test::random_machine(rng, shape);
        CState table = random.table();
        test::ScriptedPrompter prompter;
        std::optional<Machine> machine = read_machine(table, "fsm", prompter);
        ASSERT_TRUE(machine) << ::testing::PrintToString(prompter.texts()) << random.text();
        VerilogOptions options;
        options.testbench = true;
        options.seed = static_cast<std::uint32_t>(i + 1);
        // Even rounds use a synchronous reset and odd rounds an asynchronous one, so both kinds
        // are simulated, each round with its own seed from 1 to 8.
        options.reset = i % 2 == 0 ? ResetKind::Synchronous : ResetKind::Asynchronous;
        const std::string text = write_verilog_machine(*machine, options);

        const test::ScratchFolder folder("fsm" + std::to_string(i));
        test::write_file(folder.path() / "fsm.v", text);
        test::RunResult run = test::simulate(folder.path(), "fsm.v");
        ASSERT_EQ(run.status, 0) << run.output << text;
        EXPECT_NE(run.output.find("PASS"), std::string::npos) << run.output << text;

        // A machine without outputs, or whose text has no argument list ending in 'b1), offers no
        // expectation to alter here.
        if (random.outputs == 0 || text.find("'b1);") == std::string::npos) continue;
        test::write_file(folder.path() / "fsm.v", with_one_expectation_altered(text, step_call));
        run = test::simulate(folder.path(), "fsm.v");
        EXPECT_NE(run.output.find("FAIL: 1 mismatches"), std::string::npos) << run.output;
        ++altered_runs;
    }
    EXPECT_GT(altered_runs, 0);
}

}  // namespace
}  // namespace vrx
