// BLIF: exported designs read back to the same function; what does not fit is refused with
// the line it stands on.

#include <gtest/gtest.h>

#include <random>

#include "base/stop_flag.h"
#include "interchange/blif.h"
#include "interchange/machine_model.h"
#include "interchange/verilog_writer.h"
#include "known_designs.h"
#include "sequential/random_machines.h"
#include "simulator.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

// Minimizes a document and returns the cover. ASSERT macros need a void function, so a failed run
// is recorded with EXPECT together with the prompter's messages, and the caller goes on with an
// empty SopDesign.
SopDesign minimized(const VlxDocument& doc, Routine routine) {
    test::ScriptedPrompter prompter;
    StopFlag stop;
    std::optional<SopDesign> design = minimized_design(doc, routine, "design", prompter, stop);
    EXPECT_TRUE(design) << ::testing::PrintToString(prompter.texts());
    return design.value_or(SopDesign{});
}

// Compares truth values, not product terms, so two different covers of one function count as
// equal. A failing ASSERT leaves only this helper, and the calling test carries on. The size
// checks come first because the loops index b with a's function and variable counts.
void expect_same_function(const SopDesign& a, const SopDesign& b) {
    ASSERT_EQ(a.variables(), b.variables());
    ASSERT_EQ(a.functions.size(), b.functions.size());
    for (std::size_t f = 0; f < a.functions.size(); ++f)
        for (std::uint32_t x = 0; x < (1u << a.variables()); ++x)
            ASSERT_EQ(a.evaluate(f, x), b.evaluate(f, x)) << "function " << f + 1 << " inputs " << x;
}

TEST(Blif, ExportedDesignsReadBackToTheSameFunction) {
    std::mt19937 rng(5);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Twelve rounds give 1 to 7 inputs and then 1 to 5. Rounds 2, 5, 8 and 11 take a PLA table
        // with two functions; the others take a truth table with one or two functions, about 15%
        // of its values don't cares.
        const int n = 1 + i % 7;
        const test::KnownDesign known = i % 3 == 2 ? test::random_pla_table(rng, n, 2, 3)
                                                   : test::random_truth_table(rng, n, 1 + i % 3, 0.15);
        const SopDesign design = minimized(known.doc, i % 3 == 2 ? Routine::EspressoMultiple : Routine::PiChart);
        const std::string text = write_blif(design);
        const BlifReading read = read_blif(text);
        ASSERT_TRUE(read.document) << read.error << "\n" << text;
        EXPECT_EQ(read.document->names.inputs, design.inputs);
        // The reference is the exported design, not known.values: the first minimization already
        // settled each don't care as 0 or 1, and the BLIF carries that choice. The document read
        // back is minimized too because only a SopDesign can be evaluated here.
        expect_same_function(design, minimized(*read.document, Routine::EspressoMultiple));
    }
}

// Blanks, '#', '\\', '=' and a leading '.' would change what a BLIF reader sees: such names
// are renamed, listed in a comment, and the model still reads back.
TEST(Blif, NamesThatWouldBreakTheFileAreRenamed) {
    std::mt19937 rng(8);
    const test::KnownDesign known =
        test::random_truth_table(rng, 3, 2, 0.0, {"a b", "#x", ".end"}, {"f\\\n.latch", "a=b"});
    const SopDesign design = minimized(known.doc, Routine::PiChart);
    const std::string text = write_blif(design);
    // A blank and a '#' each turn into '_', while a leading '.' is kept behind the prefix "n_", so
    // ".end" becomes "n_.end" and cannot be taken for the directive.
    EXPECT_NE(text.find(".inputs a_b _x n_.end\n"), std::string::npos) << text;
    // The function name is f, a backslash, a line feed and ".latch". Both special characters
    // become '_', and the '.' stays because it no longer leads. The comment spells them as \x5C
    // and \x0A; a raw line feed would end the comment and leave ".latch" at the start of a line.
    EXPECT_NE(text.find("#   f__.latch = \"f\\x5C\\x0A.latch\"\n"), std::string::npos) << text;
    const BlifReading read = read_blif(text);
    ASSERT_TRUE(read.document) << read.error << "\n" << text;
    expect_same_function(design, minimized(*read.document, Routine::EspressoMultiple));
}

TEST(Blif, InternalSignalsAndOffSetCoversAreCollapsed) {
    // Signal n is neither an input nor an output, so f must absorb its cover ab. The row "11 0"
    // lists where g is 0, which makes g the complement of ac. The backslash continues .inputs on
    // the next line, so c is the third input.
    const BlifReading read = read_blif(
        "# f = ab + c, g = (ac)'\n.model t\n.inputs a b \\\n c\n.outputs f g\n"
        ".names a b n\n11 1\n.names n c f\n1- 1\n-1 1\n.names a c g\n11 0\n.end\n");
    ASSERT_TRUE(read.document) << read.error;
    const SopDesign design = minimized(*read.document, Routine::EspressoMultiple);
    // The first input is the most significant bit of x. For x = 5, a = 1, b = 0 and c = 1, so f is
    // 1 through c and g is 0.
    for (std::uint32_t x = 0; x < 8; ++x) {
        const bool a = x & 4, b = x & 2, c = x & 1;
        EXPECT_EQ(design.evaluate(0, x), (a && b) || c) << x;
        EXPECT_EQ(design.evaluate(1, x), !(a && c)) << x;
    }
}

TEST(Blif, WhatDoesNotFitIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {".model m\n.inputs a\n.outputs q\n.latch d q 0\n.names a d\n1 1\n.end\n",
         "line 4: .latch: the model has latches"},
        {".model m\n.inputs a\n.outputs f\n.subckt and2 A=a Y=f\n", "line 4: .subckt is not supported"},
        {".model m\n.inputs a b\n.outputs f\n.names a b f\n11 1\n00 0\n", "line 6: a cover mixes on-set rows"},
        {".model m\n.inputs a b\n.outputs f\n.names a b f\n1 1\n", "line 5: the input plane must have 2 characters"},
        {".model m\n.inputs a\n.outputs f g\n.names a f\n1 1\n", "output 'g' is driven by nothing"},
        {".model m\n.inputs a\n.outputs f\n.names a n f\n11 1\n", "line 4: signal 'n' is used but never driven"},
        {".model m\n.inputs a\n.outputs f\n.names a g f\n11 1\n.names f g\n1 1\n", "depends on itself"},
        {".model m\n.inputs a\n.outputs f\n.names a f\n1 1\n.names a f\n0 1\n", "line 6: signal 'f' is driven twice"},
        {"11 1\n", "line 1: a cover row outside a .names block"},
        {".model m\n.inputs a\x1B[2J\n.outputs f\n.names a\x1B[2J f\n1 1\n", "the name 'a\x1B[2J' holds a control character"},
        {".model m\n.inputs a\n.outputs f\n.names a f\n1 1\n.end\n.model n\n", ""},  // after .end: ignored
    };
    for (const auto& c : cases) {
        const BlifReading read = read_blif(c.text);
        if (*c.error == '\0') {
            EXPECT_TRUE(read.document) << read.error;
            continue;
        }
        EXPECT_FALSE(read.document) << c.text;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // rfind with start position 0 can match only at the beginning, so this checks that the
        // message starts with the prefix.
        EXPECT_EQ(read.error.rfind("Cannot import the BLIF model: ", 0), 0u) << read.error;
    }
}

// The design's function as a Berkeley PLA of minterms, under the names the exports use.
std::string source_pla(const test::KnownDesign& known, const SopDesign& design) {
    // The column order must be the same in both arguments: names come from the design, values from
    // the known table. The names line up only because the design was minimized from known.doc.
    std::string text = ".i " + std::to_string(known.inputs()) + "\n.o " + std::to_string(known.functions()) + "\n.ilb";
    for (const std::string& name : design.inputs) text += " " + name;
    text += "\n.ob";
    for (const SopFunction& function : design.functions) text += " " + function.name;
    text += "\n";
    // Every combination gets a row, those with all outputs 0 too. The index x is written with
    // input 1 as its leftmost bit, matching the order of known.values.
    for (std::uint32_t x = 0; x < known.values.size(); ++x)
        text += value_to_text(x, format_code::Binary, known.inputs()) + " " + known.values[x] + "\n";
    return text + ".e\n";
}

// The field's own tools read what Vorlix writes: yosys the Verilog and BLIF of a design and of
// a machine, berkeley-abc the machine's BLIF (its constant-0 output included), and abc's
// equivalence check finds each exported design equal to the table it came from.
TEST(Blif, FieldToolsReadTheExportsAndFindThemEquivalent) {
    std::mt19937 rng(3);
    const test::ScratchFolder folder("field-tools");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Even rounds have 3, 5 and 7 inputs, odd rounds 5, 7 and 9. The don't care share must
        // stay 0.0: a '-' would let the minimizer pick a value, and the design could then differ
        // from source.pla without being wrong.
        const test::KnownDesign known = i % 2 == 0 ? test::random_truth_table(rng, 3 + i, 1 + i % 3, 0.0)
                                                   : test::random_pla_table(rng, 4 + i, 3, 4);
        const SopDesign design = minimized(known.doc, i % 2 == 0 ? Routine::PiChart : Routine::EspressoMultiple);
        test::write_file(folder.path() / "source.pla", source_pla(known, design));
        test::write_file(folder.path() / "design.blif", write_blif(design));
        // The command enters the folder first because the script names its files without a path.
        // The verdict is taken from the text abc prints, not from the exit status.
        const test::RunResult cec = test::run_command("cd '" + folder.path().string() +
                                                      "' && berkeley-abc -c 'cec source.pla design.blif'");
        EXPECT_NE(cec.output.find("Networks are equivalent"), std::string::npos) << cec.output;
    }

    // Z1 is never 1: its cover has no rows.
    CState table = test::make_table("A\tB\tA\t0\t0\r\nB\tA\tB\t0\t0\r\n");
    test::ScriptedPrompter prompter;
    const std::optional<Machine> machine = read_machine(table, "fsm", prompter);
    ASSERT_TRUE(machine) << ::testing::PrintToString(prompter.texts());
    // Don't cares are allowed here because the tools only have to read these exports; nothing
    // compares them with the table. The design.blif written below replaces the one from the last
    // round of the loop.
    const test::KnownDesign known = test::random_truth_table(rng, 4, 2, 0.1);
    const SopDesign design = minimized(known.doc, Routine::PiChart);
    test::write_file(folder.path() / "design.v", write_verilog(design, {}));
    test::write_file(folder.path() / "design.blif", write_blif(design));
    test::write_file(folder.path() / "fsm.v", write_verilog_machine(*machine, {}));
    test::write_file(folder.path() / "fsm.blif", write_blif_machine(*machine));
    for (const char* script : {"read_verilog design.v; synth -auto-top", "read_blif design.blif",
                               "read_verilog fsm.v; synth -auto-top", "read_blif fsm.blif"}) {
        const test::RunResult run =
            test::run_command("cd '" + folder.path().string() + "' && yosys -q -p '" + std::string(script) + "'");
        // The status is the raw value from pclose, which is 0 only when the shell ended normally
        // with exit code 0.
        EXPECT_EQ(run.status, 0) << script << "\n" << run.output;
    }
    const test::RunResult abc =
        test::run_command("cd '" + folder.path().string() + "' && berkeley-abc -c 'read_blif fsm.blif; print_stats'");
    // Two states need one state variable, hence one latch. The blanks in the pattern follow the
    // column layout of print_stats.
    EXPECT_NE(abc.output.find("lat =    1"), std::string::npos) << abc.output;
}

TEST(Blif, MachinesWriteALatchPerStateVariableWithTheResetCode) {
    CState table = test::make_table("A\tB\tA\t0\t1\r\nB\tC\tA\t1\t0\r\nC\tA\tC\t0\t0\r\n");
    // In two bits these codes are A 10, B 00 and C 01, and 11 stays unused. A, the first row, is
    // the reset state and has a nonzero code, so latches that simply started at 0 would fail the
    // check below.
    table.stateCodes = {2, 0, 1};
    table.stateVarCount = 2;
    table.stateCount = 3;
    table.defaultAssignment = assignment_routine::DisplayOrChange;
    test::ScriptedPrompter prompter;
    std::optional<Machine> machine = read_machine(table, "m", prompter);
    ASSERT_TRUE(machine) << ::testing::PrintToString(prompter.texts());
    const std::string text = write_blif_machine(*machine);
    // The last field of a .latch line is its initial value. Reset code 10 gives Q1 a 1 and Q2 a 0.
    EXPECT_NE(text.find(".latch next_Q1 Q1 1\n.latch next_Q2 Q2 0\n"), std::string::npos) << text;
    // Codes A 10, B 00, C 01: next_Q1 is 1 on the way to A; Z1 is 1 in A with X1 = 1 and in B with X1 = 0.
    EXPECT_NE(text.find(".names Q1 Q2 X1 next_Q1\n101 1\n001 1\n010 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(".names Q1 Q2 X1 Z1\n101 1\n000 1\n"), std::string::npos) << text;
    // The reader takes combinational models only, so a machine's export cannot make the round trip
    // and must be refused because of its latches.
    EXPECT_NE(read_blif(text).error.find(".latch"), std::string::npos);
}

}  // namespace
}  // namespace vrx
