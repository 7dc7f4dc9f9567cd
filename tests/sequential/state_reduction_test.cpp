#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <random>
#include <sstream>

#include "sequential/state_assignment.h"
#include "sequential/state_reduction.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::Machine;
using test::make_table;

std::string reduce_over(CState& table) {
    test::ScriptedPrompter prompter;
    ReductionOutcome outcome = RunStateReduction(table, reduction_target::Overwrite, "t.vlx", true, prompter);
    EXPECT_TRUE(outcome.done) << prompter.only_text();
    return table.text;
}

struct ReductionCase {
    const char* name;
    const char* text;
    Machine machine;
    const char* reduced;
};

class ReductionCases : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ReductionCases, WritesTheReducedTable) {
    const ReductionCase& c = GetParam();
    CState table = make_table(c.text, c.machine);
    EXPECT_EQ(reduce_over(table), c.reduced);
}

constexpr Machine kMealy{};
constexpr Machine kMoore1{2, 1, 1, 2, true};
constexpr Machine kMoore2{2, 1, 2, 2, true};

INSTANTIATE_TEST_SUITE_P(
    Tables, ReductionCases,
    ::testing::Values(
        ReductionCase{"NothingToMergeIsOnlyFormatted",
                      "{a machine}\r\nA   B C 0 1\r\n\r\nB A {x} B 0 1\r\nC  A\tC  1  0\r\n",
                      kMealy, "A\tB\tC\t0\t1\r\nB\tA\tB\t0\t1\r\nC\tA\tC\t1\t0\r\n"},
        ReductionCase{"MooreIdenticalRowsMerge", "A A B 0\r\nB A B 0", kMoore1, "A\tA\tA\t0\r\n"},
        ReductionCase{"DontCareNextStateIsAValueOfItsOwn", "A A - 0 1\r\nB A B 0 1", kMealy,
                      "A\tA\t-\t0\t1\r\nB\tA\tB\t0\t1\r\n"},
        ReductionCase{"DontCareOutputMatchesOnlyItself", "A A B 01\r\nB A B 0-", kMoore2,
                      "A\tA\tB\t01\r\nB\tA\tB\t0-\r\n"},
        ReductionCase{"EquivalentButNotIdenticalStatesMerge",
                      // B and D are equivalent only through their successors C and E.
                      "A B D 0 0\r\nB C A 0 1\r\nC A C 1 0\r\nD E A 0 1\r\nE A E 1 0", kMealy,
                      "A\tB\tB\t0\t0\r\nB\tC\tA\t0\t1\r\nC\tA\tC\t1\t0\r\n"},
        ReductionCase{"NoOutputsEndEachLineWithOneTabPerValue", "A B A\r\nB A B", Machine{2, 1, 0, 2, false},
                      "A\tA\tA\t\t\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateReduction, SaysWhichStatesWereMerged) {
    const struct {
        const char* text;
        Machine machine;
        bool exact;
        const char* status;
    } cases[] = {
        {"A B C 0 1\r\nB A B 0 1\r\nC A C 1 0", kMealy, false, "The table was already minimal."},
        {"A A B 0\r\nB A B 0", kMoore1, false, "Merged states: B = A"},
        // D = B through their successors; E = C directly.
        {"A B D 0 0\r\nB C A 0 1\r\nC A C 1 0\r\nD E A 0 1\r\nE A E 1 0", kMealy, false,
         "Merged states: D = B, E = C"},
        // Only the exact reduction lets B's don't cares take A's values.
        {"A A B 0 0\r\nB A - 0 -", kMealy, false, "The table was already minimal."},
        {"A A B 0 0\r\nB A - 0 -", kMealy, true, "Merged states: B = A"},
    };
    for (const auto& c : cases) {
        CState table = make_table(c.text, c.machine);
        test::ScriptedPrompter prompter;
        const ReductionOutcome outcome =
            c.exact ? RunExactStateReduction(table, reduction_target::Overwrite, "t", true, prompter, nullptr, nullptr)
                    : RunStateReduction(table, reduction_target::Overwrite, "t", true, prompter);
        ASSERT_TRUE(outcome.done) << c.text;
        EXPECT_EQ(ReductionStatusText(outcome), c.status) << c.text;
    }
}

TEST(StateReduction, NewWindowTakesTheSourceAndItsCodesOnlyWhenTheCountStays) {
    CState merged = make_table("A A B 0\r\nB A B 0\r\nC C C 1", kMoore1);
    merged.names.set_names(names_list::Variables, {"X"});
    merged.stateCount = 3;
    merged.stateCodes = {2, 0, 1};
    merged.stateVarCount = 2;
    test::ScriptedPrompter prompter;
    ReductionOutcome outcome = RunStateReduction(merged, reduction_target::NewWindow, "traffic.vlx", true, prompter);
    ASSERT_TRUE(outcome.done);
    ASSERT_TRUE(outcome.newTable);
    EXPECT_EQ(outcome.newTitle, "traffic_R");
    EXPECT_EQ(outcome.newTable->text, "A\tA\tA\t0\r\nC\tC\tC\t1\r\n");
    EXPECT_EQ(outcome.newTable->params, merged.params);
    EXPECT_EQ(outcome.newTable->names.names(names_list::Variables), (NameList{"X"}));
    EXPECT_EQ(outcome.newTable->stateCount, 2);
    EXPECT_EQ(outcome.newTable->stateVarCount, 1);
    EXPECT_EQ(outcome.newTable->stateCodes, (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(merged.stateCount, 2) << "the source takes the reduced count too";
    // The source keeps its rows; the check formatted them and, with the caret on the first line,
    // padded that line to the header's width.
    EXPECT_EQ(merged.text, "A\tA\tB\t0\t\t\r\nB\tA\tB\t0\r\nC\tC\tC\t1");

    CState kept = make_table("A A B 0\r\nB B A 1", kMoore1);
    kept.stateCount = 2;
    kept.stateCodes = {1, 0};
    outcome = RunStateReduction(kept, reduction_target::NewWindow, "plain", true, prompter);
    ASSERT_TRUE(outcome.newTable);
    EXPECT_EQ(outcome.newTitle, "plain_R");
    EXPECT_EQ(outcome.newTable->stateCodes, (std::vector<std::uint16_t>{1, 0}));
}

TEST(StateReduction, NewWindowNeedsAFreeGroupColour) {
    CState table = make_table("A A B 0\r\nB A B 0", kMoore1);
    test::ScriptedPrompter prompter;
    ReductionOutcome outcome = RunStateReduction(table, reduction_target::NewWindow, "t", false, prompter);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(prompter.only_text(), "You must close a window\nbefore diplaying reduced table in a new window!");
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(reduce_over(table), "A\tA\tA\t0\r\n") << "overwriting needs no colour";
}

TEST(StateReduction, OverwritingRemovesTheCodeColumn) {
    CState table = make_table("A A B 0\r\nB A B 0", kMoore1);
    table.stateCount = 2;
    table.stateVarCount = 1;
    table.stateCodes = {1, 0};
    test::ScriptedPrompter prompter;
    ShowAssignmentColumn(table, format_code::Binary, prompter);
    table.assignmentShown = true;
    ASSERT_EQ(table.text, "1\tA A B 0\r\n0\tB A B 0");
    EXPECT_EQ(reduce_over(table), "A\tA\tA\t0\r\n");
    EXPECT_FALSE(table.assignmentShown);
    EXPECT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter))
        << "the written table checks again: " << prompter.only_text();
}

TEST(StateReduction, FailedCheckWritesNothing) {
    CState table = make_table("A Z A 0 1", kMealy);
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(RunStateReduction(table, reduction_target::Overwrite, "t", true, prompter).done);
    EXPECT_EQ(table.text, "A Z A 0 1");
}

// ---- exactness on completely specified machines

struct RandomMachine {
    int columns = 2;
    int outputs = 1;
    bool moore = false;
    std::vector<std::vector<int>> next;            // [state][column]
    std::vector<std::vector<std::string>> value;   // [state][column or 0]

    const std::string& output(int state, int column) const {
        return value[static_cast<std::size_t>(state)][moore ? 0 : static_cast<std::size_t>(column)];
    }
    int size() const { return static_cast<int>(next.size()); }

    std::string text() const {
        std::ostringstream out;
        for (int s = 0; s < size(); ++s) {
            out << "S" << s;
            for (int j = 0; j < columns; ++j) out << " S" << next[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)];
            for (const std::string& v : value[static_cast<std::size_t>(s)]) out << " " << v;
            out << "\r\n";
        }
        return out.str();
    }
};

// A machine made of copies of a smaller random machine, so that it has many equivalent states.
RandomMachine random_machine(std::mt19937& rng) {
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    RandomMachine m;
    m.columns = 1 + pick(4);
    m.outputs = 1 + pick(2);
    m.moore = pick(2) == 1;
    const int base = 1 + pick(12);
    const int states = base + pick(65 - base);

    std::vector<std::vector<int>> base_next(static_cast<std::size_t>(base));
    std::vector<std::vector<std::string>> base_value(static_cast<std::size_t>(base));
    const int values = m.moore ? 1 : m.columns;
    for (int b = 0; b < base; ++b) {
        for (int j = 0; j < m.columns; ++j) base_next[static_cast<std::size_t>(b)].push_back(pick(base));
        for (int v = 0; v < values; ++v) {
            std::string bits;
            for (int i = 0; i < m.outputs; ++i) bits += pick(3) == 0 ? '1' : '0';
            base_value[static_cast<std::size_t>(b)].push_back(bits);
        }
    }
    std::vector<int> copy_of(static_cast<std::size_t>(states));
    std::vector<std::vector<int>> copies(static_cast<std::size_t>(base));
    for (int s = 0; s < states; ++s) {
        copy_of[static_cast<std::size_t>(s)] = s < base ? s : pick(base);
        copies[static_cast<std::size_t>(copy_of[static_cast<std::size_t>(s)])].push_back(s);
    }
    std::shuffle(copy_of.begin(), copy_of.end(), rng);
    for (auto& c : copies) c.clear();
    for (int s = 0; s < states; ++s) copies[static_cast<std::size_t>(copy_of[static_cast<std::size_t>(s)])].push_back(s);

    for (int s = 0; s < states; ++s) {
        const auto b = static_cast<std::size_t>(copy_of[static_cast<std::size_t>(s)]);
        std::vector<int> row;
        for (int j = 0; j < m.columns; ++j) {
            const auto& targets = copies[static_cast<std::size_t>(base_next[b][static_cast<std::size_t>(j)])];
            row.push_back(targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))]);
        }
        m.next.push_back(row);
        m.value.push_back(base_value[b]);
    }
    return m;
}

// Textbook minimization: start from the partition by outputs and split by the blocks of the
// successors until nothing changes; the number of blocks is the number of states needed.
int textbook_state_count(const RandomMachine& m) {
    std::vector<int> block(static_cast<std::size_t>(m.size()));
    {
        std::map<std::vector<std::string>, int> by_output;
        for (int s = 0; s < m.size(); ++s)
            block[static_cast<std::size_t>(s)] =
                by_output.emplace(m.value[static_cast<std::size_t>(s)], static_cast<int>(by_output.size())).first->second;
    }
    for (;;) {
        std::map<std::vector<int>, int> signature;
        std::vector<int> refined(block.size());
        for (int s = 0; s < m.size(); ++s) {
            std::vector<int> key{block[static_cast<std::size_t>(s)]};
            for (int j = 0; j < m.columns; ++j)
                key.push_back(block[static_cast<std::size_t>(m.next[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)])]);
            refined[static_cast<std::size_t>(s)] = signature.emplace(key, static_cast<int>(signature.size())).first->second;
        }
        const bool stable = signature.size() == std::set<int>(block.begin(), block.end()).size();
        block = refined;
        if (stable) return static_cast<int>(signature.size());
    }
}

TEST(StateReduction, ReducesRandomCompletelySpecifiedMachinesExactly) {
    std::mt19937 rng(20261217);
    for (int round = 0; round < 300; ++round) {
        const RandomMachine m = random_machine(rng);
        const Machine shape{m.columns, min_input_count(m.columns), m.outputs, 3, m.moore};
        CState table = make_table(m.text(), shape);
        const std::string reduced_text = reduce_over(table);

        CState reduced = make_table(reduced_text, shape);
        test::ScriptedPrompter prompter;
        ASSERT_TRUE(reduced.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter))
            << prompter.only_text() << "\n" << reduced_text;
        ASSERT_EQ(static_cast<int>(reduced.rows.size()), textbook_state_count(m)) << m.text();
        ASSERT_EQ(reduced.rows[0].name, "S0") << "the first state stays under its name";

        // Each remaining state behaves like the original state of the same name.
        std::uniform_int_distribution<int> column(0, m.columns - 1);
        for (std::size_t r = 0; r < reduced.rows.size(); ++r) {
            int original = std::stoi(reduced.rows[r].name.substr(1));
            std::size_t now = r;
            for (int step = 0; step < 40; ++step) {
                const int j = column(rng);
                std::string got = reduced.AppendOutputText(reduced.rows[now]);
                std::string expected;
                for (const std::string& v : m.value[static_cast<std::size_t>(original)]) expected += "\t" + v;
                ASSERT_EQ(got, expected);
                original = m.next[static_cast<std::size_t>(original)][static_cast<std::size_t>(j)];
                now = static_cast<std::size_t>(reduced.rows[now].next[static_cast<std::size_t>(j)]);
            }
        }
    }
}

}  // namespace
}  // namespace vrx
