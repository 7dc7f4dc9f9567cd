#include "sequential/kiss2.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "kiss2_stepper.h"
#include "machine_behaviour.h"
#include "random_machines.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::ScriptedPrompter;

using test::read_file;

CState checked(CState table) {
    ScriptedPrompter prompter;
    EXPECT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Solution, prompter))
        << prompter.only_text() << "\n" << table.text;
    return table;
}

TEST(Kiss2, ReadsAMachineWithDontCaresAndAResetState) {
    const Kiss2Reading read = ReadKiss2(read_file(VRX_TEST_DATA "/sequential/detector.kiss2"));
    ASSERT_TRUE(read.table) << read.error;
    const CState& t = *read.table;
    EXPECT_EQ(t.params.inputCount, 2);
    EXPECT_EQ(t.params.outputCount, 2);
    EXPECT_EQ(t.params.columnCount, 4);
    EXPECT_EQ(t.params.headingMode, heading_mode::Default);
    EXPECT_EQ(t.params.machineType, machine_type::Mealy);
    EXPECT_EQ(t.params.nameLength, 4);
    // The reset state first; '1-' spread over columns 10 and 11; '*' a don't care next state.
    EXPECT_EQ(t.text,
              "idle\tidle\tidle\tgo\tgo\t00\t00\t01\t01\r\n"
              "go\tidle\tstop\t-\t-\t0-\t10\t--\t--\r\n"
              "stop\tstop\tidle\tgo\tidle\t11\t00\t00\t00\r\n");
    EXPECT_EQ(t.stateCount, 3);
    EXPECT_EQ(t.stateVarCount, 2);
    checked(t);
}

TEST(Kiss2, RefusesWhatAStateTableCannotHold) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        // Overlapping cubes are split, so a conflict in their common part is found as such.
        {".i 6\n.o 1\n1----- A A 0\n11---- A A 1\n", "KISS2 line 4: state A has two different outputs for the same input"},
        {".i 1\n.o 1\n0 {a} {a} 0\n", "KISS2: the state name '{a}' holds a brace and cannot be kept for export"},
        {".i 1\n.o 1\n- A A 0\n1 A B 0\n0 B A 0\n", "KISS2 line 4: state A has two different next states for the same input"},
        {".i 1\n.o 1\n- A A 0\n1 A A 1\n", "KISS2 line 4: state A has two different outputs for the same input"},
        {".i 1\n.o 1\n.latch\n", "KISS2 line 3: unknown directive '.latch'"},
        {".i 2\n.o 1\n0 A A 0\n", "KISS2 line 3: the input cube needs 2 characters of 0, 1 and -"},
        {".i 1\n.o 1\n0 A A\n", "KISS2 line 3: a transition has 4 fields: input cube, present state, next state, output cube"},
        {".i 33\n.o 1\n", "KISS2 line 1: a state table has at most 32 input variables"},
        {"0 A A 0\n", "KISS2 line 1: .i and .o must come before the transitions"},
        {".i 1\n.o 1\n.e\n", "KISS2: the machine has no transitions"},
        // A declaration after the transitions would reinterpret the ones already read.
        {".i 1\n.o 1\n0 a a 1\n.o 32\n.e\n", "KISS2 line 4: .o must come before the transitions"},
        {".i 1\n.o 1\n0 a a 1\n.i 3\n", "KISS2 line 4: .i must come before the transitions"},
        {".i 1\n.o 1\n0 a a 1\n.r a\n", "KISS2 line 4: .r must come before the transitions"},
        {".i 1\n.o 1\n0 a a 1\n.s 1\n", "KISS2 line 4: .s must come before the transitions"},
        {".i 1\n.o 1\n0 a a 1\n.p 1\n", "KISS2 line 4: .p must come before the transitions"},
        {".i 1\n.o 1\n.i 2\n00 a a 1\n", "KISS2 line 3: .i is given twice"},
        {".i 1\n.o 1\n.r a\n.r b\n0 a b 1\n", "KISS2 line 4: .r is given twice"},
        {".i 1\n.p 2\n.o 1\n.p 2\n0 a a 1\n", "KISS2 line 4: .p is given twice"},
    };
    for (const Case& c : cases) {
        const Kiss2Reading read = ReadKiss2(c.text);
        EXPECT_FALSE(read.table) << c.text;
        EXPECT_EQ(read.error, c.error);
    }
}

// A ring of n states: every state goes to the next one on 1 and stays on 0.
std::string ring_machine(int n) {
    std::string text = ".i 1\n.o 1\n";
    for (int s = 0; s < n; ++s)
        text += "0 s" + std::to_string(s) + " s" + std::to_string(s) + " 0\n1 s" + std::to_string(s) + " s" +
                std::to_string((s + 1) % n) + (s == 0 ? " 1\n" : " 0\n");
    return text;
}

// What import accepts, the table's own check accepts too: the line after the last row counts.
TEST(Kiss2, StateLimitIsTheTableLimit) {
    const Kiss2Reading largest = ReadKiss2(ring_machine(kMaxTableLines - 1));
    ASSERT_TRUE(largest.table) << largest.error;
    checked(*largest.table);
    const Kiss2Reading over = ReadKiss2(ring_machine(kMaxTableLines));
    EXPECT_FALSE(over.table);
    EXPECT_EQ(over.error, "KISS2: the machine has 511 states; a state table holds at most 510 here (511 lines, the empty "
                          "one after the last row included)");
}

TEST(Kiss2, RenamesStatesATableCannotHoldAndExportRestoresThem) {
    const std::string text = ".i 1\n.o 1\n.r state_1\n0 state_1 S1 0\n1 state_1 000000 1\n- S1 state_1 0\n"
                             "- 000000 s1 1\n- s1 state_1 -\n";
    const Kiss2Reading read = ReadKiss2(text);
    ASSERT_TRUE(read.table) << read.error;
    // Valid names stay; new names avoid them, also in another case.
    ASSERT_EQ(read.renamed.size(), 2u);
    EXPECT_EQ(read.renamed[0].original, "state_1");
    EXPECT_EQ(read.renamed[0].name, "S2");
    EXPECT_EQ(read.renamed[1].original, "000000");
    EXPECT_EQ(read.renamed[1].name, "S3");
    EXPECT_EQ(read.table->text,
              "S2\tS1\tS3\t0\t1\r\nS1\tS2\tS2\t0\t0\r\nS3\ts1\ts1\t1\t1\r\ns1\tS2\tS2\t-\t-\r\n"
              "{KISS2 names: S2=state_1 S3=000000}\r\n");
    CState table = checked(*read.table);
    ScriptedPrompter prompter;
    const std::optional<std::string> written = WriteKiss2(table, prompter);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, ".i 1\n.o 1\n.p 8\n.s 4\n.r state_1\n0 state_1 S1 0\n1 state_1 000000 1\n0 S1 state_1 0\n"
                        "1 S1 state_1 0\n0 000000 s1 1\n1 000000 s1 1\n0 s1 state_1 -\n1 s1 state_1 -\n.e\n");

    const Kiss2Reading kept = ReadKiss2(text, Kiss2Options{.keepNames = true});
    EXPECT_FALSE(kept.table);
    EXPECT_EQ(kept.error, "KISS2: the state name 'state_1' cannot stand in a state table (1 to 5 letters or digits, "
                          "not beginning with \"00\")");
}

TEST(Kiss2, OverlappingCubesOfLargeMachinesBecomeDisjointColumns) {
    const Kiss2Reading read = ReadKiss2(".i 6\n.o 1\n1----- A B 1\n11---- A B -\n0----- A A 0\n--1--- B A 0\n");
    ASSERT_TRUE(read.table) << read.error;
    const CState& t = *read.table;
    EXPECT_EQ(t.params.headingMode, heading_mode::Entered);
    ASSERT_EQ(t.params.columnCount, 6);
    const std::vector<std::string> headings{"111---", "110---", "101---", "100---", "0-1---", "0-0---"};
    for (std::size_t j = 0; j < headings.size(); ++j) EXPECT_EQ(t.HeadingText(static_cast<int>(j)), headings[j]);
    checked(t);

    // Each of 6 variables sets an output of its own: every input combination but 000000 does
    // something of its own and needs a column.
    const Kiss2Reading wide = ReadKiss2(".i 6\n.o 6\n1----- A A 1-----\n-1---- A A -1----\n--1--- A A --1---\n"
                                        "---1-- A A ---1--\n----1- A A ----1-\n-----1 A A -----1\n");
    EXPECT_FALSE(wide.table);
    EXPECT_EQ(wide.error, "KISS2: the machine's input cubes split into 63 disjoint columns; a state table has at most 32");
}

// Every state of the table does for every input combination what the file's lines say.
void expect_table_steps_as_file(const Kiss2Reading& read, const std::string& text) {
    const test::Kiss2Machine file = test::parse_kiss2_machine(text);
    const CState t = checked(*read.table);
    const std::vector<std::string> states = file.states();
    ASSERT_EQ(t.rows.size(), states.size());
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::uint32_t x = 0; x < (1u << file.inputs); ++x) {
            const test::Kiss2Machine::Step want = file.step(states[s], test::combination_of(x, file.inputs));
            const test::Step got = test::step(t, static_cast<int>(s), x);
            EXPECT_EQ(got.outputs, want.outputs) << states[s] << " " << x;
            EXPECT_EQ(got.next < 0 ? std::string() : states[static_cast<std::size_t>(got.next)], want.next)
                << states[s] << " " << x;
        }
}

TEST(Kiss2, TheSplitIsSmallAndExact) {
    // Cubes that do the same are merged, and split only where a state's behaviour changes.
    const std::string ten = ".i 6\n.o 1\n.s 3\n--0-00 S0 S0 1\n--1-00 S0 S1 0\n----01 S0 S1 1\n----1- S0 S2 0\n"
                            "---0-- S1 S1 1\n---1-- S1 S1 0\n00---0 S2 S1 0\n00---1 S2 S1 1\n10---- S2 S2 1\n"
                            "-1---- S2 S2 0\n";
    const Kiss2Reading read = ReadKiss2(ten);
    ASSERT_TRUE(read.table) << read.error;
    EXPECT_EQ(read.table->params.columnCount, 26);
    expect_table_steps_as_file(read, ten);

    const std::string keyb = read_file(VRX_TEST_DATA "/sequential/keyb.kiss2");
    const Kiss2Reading big = ReadKiss2(keyb);
    ASSERT_TRUE(big.table) << big.error;
    EXPECT_EQ(big.table->params.columnCount, 31);
    expect_table_steps_as_file(big, keyb);

    // Two cubes doing the same make one column.
    const Kiss2Reading joined = ReadKiss2(".i 6\n.o 1\n0----- A B 1\n1----- A B 1\n------ B A 0\n");
    ASSERT_TRUE(joined.table) << joined.error;
    EXPECT_EQ(joined.table->params.columnCount, 1);
}

TEST(Kiss2, LargeMachinesKeepTheirCubesAsHeadings) {
    const Kiss2Reading read = ReadKiss2(".i 6\n.o 1\n.r B\n1----- A B 1\n01---- A A 0\n1----- B A -\n");
    ASSERT_TRUE(read.table) << read.error;
    const CState& t = *read.table;
    EXPECT_EQ(t.params.headingMode, heading_mode::Entered);
    EXPECT_EQ(t.params.columnCount, 2);
    EXPECT_EQ(t.HeadingText(0), "1-----");
    EXPECT_EQ(t.HeadingText(1), "01----");
    EXPECT_EQ(t.text, "B\tA\t-\t-\t-\r\nA\tB\tA\t1\t0\r\n");
}

TEST(Kiss2, StarPresentStateAndNoInputs) {
    const Kiss2Reading star = ReadKiss2(".i 1\n.o 1\n.r A\n0 A B 1\n0 B C 0\n1 * A -\n");
    ASSERT_TRUE(star.table) << star.error;
    EXPECT_EQ(star.table->text, "A\tB\tA\t1\t-\r\nB\tC\tA\t0\t-\r\nC\t-\tA\t-\t-\r\n");

    const Kiss2Reading none = ReadKiss2(".i 0\n.o 1\nA B 1\nB A 0\n");
    ASSERT_TRUE(none.table) << none.error;
    EXPECT_EQ(none.table->params.columnCount, 1);
    EXPECT_EQ(none.table->text, "A\tB\t1\r\nB\tA\t0\r\n");
    checked(*none.table);
}

TEST(Kiss2, WritesTransitionsThatSaySomething) {
    test::Machine m;
    m.moore = true;
    CState table = test::make_table("A\tB\t-\t1\r\nB\tA\tB\t0\r\n", m);
    ScriptedPrompter prompter;
    const auto text = WriteKiss2(table, prompter);
    ASSERT_TRUE(text) << prompter.only_text();
    EXPECT_EQ(*text, ".i 1\n.o 1\n.p 4\n.s 2\n.r A\n0 A B 1\n1 A * 1\n0 B A 0\n1 B B 0\n.e\n");

    CState mealy = test::make_table("A\tA\t-\t1\t-\r\n");
    EXPECT_EQ(*WriteKiss2(mealy, prompter), ".i 1\n.o 1\n.p 1\n.s 1\n.r A\n0 A A 1\n.e\n");
    EXPECT_TRUE(mealy.rows.empty());

    CState wrong = test::make_table("A\tB\tA\t1\t0\r\n");
    ScriptedPrompter refused;
    EXPECT_FALSE(WriteKiss2(wrong, refused));
    EXPECT_EQ(refused.only_text(), "Illegal next state name--undefined name");
}

TEST(Kiss2, RowsKeepTheFileOrderAndNoStateIsLost) {
    // C is entered before B is listed: the rows still follow the present states.
    const Kiss2Reading read = ReadKiss2(".i 1\n.o 1\n0 A C 1\n1 A A 0\n- B A 0\n- C B 1\n");
    ASSERT_TRUE(read.table) << read.error;
    EXPECT_EQ(read.table->text, "A\tC\tA\t1\t0\r\nB\tA\tA\t0\t0\r\nC\tB\tB\t1\t1\r\n");

    // A row that specifies nothing keeps one transition, or a write and read would drop it.
    CState quiet = test::make_table("A\tB\tA\t1\t0\r\nB\t-\t-\t-\t-\r\n");
    ScriptedPrompter prompter;
    const std::optional<std::string> written = WriteKiss2(quiet, prompter);
    ASSERT_TRUE(written) << prompter.only_text();
    EXPECT_EQ(*written, ".i 1\n.o 1\n.p 3\n.s 2\n.r A\n0 A B 1\n1 A A 0\n1 B * -\n.e\n");
    ASSERT_TRUE(ReadKiss2(*written).table);
    EXPECT_EQ(ReadKiss2(*written).table->stateCount, 2);
}

TEST(Kiss2, FileRoundTripKeepsTheTable) {
    const std::string text = read_file(VRX_TEST_DATA "/sequential/detector.kiss2");
    CState first = *ReadKiss2(text).table;
    const std::string original = first.text;
    ScriptedPrompter prompter;
    const std::string written = *WriteKiss2(first, prompter);
    Kiss2Reading again = ReadKiss2(written);
    ASSERT_TRUE(again.table) << again.error;
    EXPECT_EQ(again.table->text, original);
    EXPECT_EQ(*WriteKiss2(*again.table, prompter), written);
}

TEST(Kiss2, RandomTablesSurviveExportAndImport) {
    std::mt19937 rng(2);
    for (int trial = 0; trial < 100; ++trial) {
        const test::RandomMachine machine = test::random_machine(rng, {1, 6, 3, 2, 0.2, 0.25});
        SCOPED_TRACE(::testing::Message() << "trial " << trial << "\n" << machine.text());
        CState table = machine.table();
        ScriptedPrompter prompter;
        const std::optional<std::string> text = WriteKiss2(table, prompter);
        ASSERT_TRUE(text) << prompter.only_text();
        const Kiss2Reading read = ReadKiss2(*text);
        ASSERT_TRUE(read.table) << read.error << "\n" << *text;
        EXPECT_EQ(read.table->rows.size(), 0u);
        const CState back = checked(*read.table);
        EXPECT_EQ(back.rows.front().name, machine.names.front());
        EXPECT_TRUE(test::equivalent(checked(machine.table()), back)) << *text << back.text;
    }
}

}  // namespace
}  // namespace vrx
