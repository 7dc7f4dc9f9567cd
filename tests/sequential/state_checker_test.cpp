#include "sequential/state_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <random>
#include <sstream>

#include "base/stop_flag.h"
#include "random_machines.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::make_table;
using test::Machine;
using test::ScriptedPrompter;

// A table as it stands after opening: stateCount counts its rows.
CState opened(const std::string& text, Machine m = {}) {
    CState table = make_table(text, m);
    std::istringstream in(text);
    int rows = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++rows;
    table.stateCount = static_cast<std::uint16_t>(rows);
    return table;
}

class FixedSolution final : public SolutionSource {
public:
    explicit FixedSolution(std::optional<CState> t) : table(std::move(t)) {}
    std::optional<OpenedSolution> OpenSolutionFile(Prompter&) override {
        ++opens;
        if (!table) return std::nullopt;  // Cancel
        return OpenedSolution{*table, "solution.vlx"};
    }
    std::optional<CState> table;
    int opens = 0;
};

struct Outcome {
    std::optional<std::string> report;
    std::vector<std::string> messages;
    int opens = 0;
};

Outcome check(const std::string& testText, const std::string& solutionText, Machine m = {}) {
    CState test = opened(testText, m);
    FixedSolution solution(opened(solutionText, m));
    ScriptedPrompter prompter;
    Outcome outcome;
    outcome.report = RunChecker(test, "test.vlx", solution, prompter);
    outcome.messages = prompter.texts();
    outcome.opens = solution.opens;
    return outcome;
}

// The input columns of the failure line ("  X1  =  01  11  "), read as binary numbers.
std::vector<int> sequence_of(const std::string& report) {
    std::vector<int> columns;
    const std::size_t eq = report.find("  =  ");
    if (eq == std::string::npos) return columns;
    std::istringstream in(report.substr(eq + 5, report.find("\r\n", eq) - eq - 5));
    for (std::string token; in >> token;) columns.push_back(std::stoi(token, nullptr, 2));
    return columns;
}

const std::string kSolution =
    "A\tB\tA\t0\t1\r\n"
    "B\tC\tA\t0\t0\r\n"
    "C\tC\tA\t1\t0\r\n";

TEST(StateChecker, RenamedAndReorderedTableIsCorrect) {
    const Outcome o = check("P\tQ\tP\t0\t1\r\nR\tR\tP\t1\t0\r\nQ\tR\tP\t0\t0\r\n", kSolution);
    ASSERT_TRUE(o.report) << ::testing::PrintToString(o.messages);
    EXPECT_EQ(*o.report,
              "     Test State Table Title:      test.vlx\r\n"
              "     Solution State Table Title:  solution.vlx\r\n\r\n"
              "     ***** Correct State Table *****\r\n\r\n");
    EXPECT_TRUE(o.messages.empty());
}

TEST(StateChecker, ExtraUnreachableRowsAreCorrect) {
    const Outcome o = check(kSolution + "D\tD\tA\t1\t1\r\nE\tA\tE\t1\t1\r\n", kSolution);
    ASSERT_TRUE(o.report);
    EXPECT_NE(o.report->find("Correct State Table"), std::string::npos);
}

TEST(StateChecker, WrongOutputGivesTheFullReportWithASequence) {
    // C's column 0 output is 0 instead of 1: reached by 0, 0, and shown by a third 0.
    const Outcome o = check("A\tB\tA\t0\t1\r\nB\tC\tA\t0\t0\r\nC\tC\tA\t0\t0\r\n", kSolution);
    ASSERT_TRUE(o.report);
    EXPECT_EQ(*o.report,
              "     Test State Table Title:      test.vlx\r\n"
              "     Solution State Table Title:  solution.vlx\r\n\r\n"
              "     ***** Incorrect State Table *****     \r\n\r\n"
              "  A short input sequence for failure is:\r\n\r\n"
              "  X1  =  0  0  0  \r\n\r\n");
}

TEST(StateChecker, DontCaresOfSolutionAndTest) {
    // A solution output '-' accepts anything.
    EXPECT_NE(check("A\tA\tA\t1\t0\r\n", "A\tA\tA\t-\t0\r\n").report->find("Correct"), std::string::npos);
    // A solution next state '-' accepts anything after it.
    EXPECT_NE(check("A\tB\tA\t0\t0\r\nB\tB\tB\t1\t1\r\n", "A\t-\tA\t0\t0\r\n").report->find("Correct"),
              std::string::npos);
    // A test output '-' where the solution has '0' is wrong.
    const Outcome o = check("A\tA\tA\t-\t0\r\n", "A\tA\tA\t0\t0\r\n");
    EXPECT_NE(o.report->find("Incorrect"), std::string::npos);
    EXPECT_EQ(sequence_of(*o.report), (std::vector<int>{0}));
}

TEST(StateChecker, TestDontCareNextStateEndsTheSequenceWithItsColumn) {
    const Outcome mealy = check("A\tB\tA\t0\t1\r\nB\tC\t-\t0\t0\r\nC\tC\tA\t1\t0\r\n", kSolution);
    EXPECT_EQ(sequence_of(*mealy.report), (std::vector<int>{0, 1}));

    Machine m;
    m.moore = true;
    const std::string solution = "A\tB\tA\t0\r\nB\tB\tA\t1\r\n";
    CState test = opened("A\tB\tA\t0\r\nB\tB\t-\t1\r\n", m);
    FixedSolution source(opened(solution, m));
    ScriptedPrompter prompter;
    const auto report = RunChecker(test, "t", source, prompter);
    ASSERT_TRUE(report);
    EXPECT_EQ(sequence_of(*report), (std::vector<int>{0, 1}));
}

TEST(StateChecker, MooreSequenceEndsWithTheInputIntoTheWrongState) {
    Machine m;
    m.moore = true;
    CState test = opened("A\tA\tB\t0\r\nB\tA\tA\t0\r\n", m);
    FixedSolution source(opened("A\tA\tB\t0\r\nB\tA\tA\t1\r\n", m));
    ScriptedPrompter prompter;
    const auto report = RunChecker(test, "t", source, prompter);
    ASSERT_TRUE(report);
    EXPECT_EQ(sequence_of(*report), (std::vector<int>{1}));
}

TEST(StateChecker, MooreFirstRowsWithDifferentOutputs) {
    Machine m;
    m.moore = true;
    CState test = opened("A\tA\tA\t1\r\n", m);
    FixedSolution source(opened("A\tA\tA\t0\r\n", m));
    ScriptedPrompter prompter;
    const auto report = RunChecker(test, "t", source, prompter);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->substr(report->find("*****")),
              "***** Incorrect State Table *****     \r\n\r\n"
              "  Incompatible output value(s) in the first row or state\r\n\r\n");
}

TEST(StateChecker, RefusalsInTheirOrder) {
    {
        CState test = opened("A\tA\tA\tA\tA\tA\tA\tA\tA\tA\r\n", {9, 4, 0, 2, false});
        FixedSolution source(std::nullopt);
        ScriptedPrompter prompter;
        EXPECT_FALSE(RunChecker(test, "t", source, prompter));
        EXPECT_EQ(prompter.only_text(), checker_msg::TooManyColumns);
        EXPECT_EQ(source.opens, 0);  // before the check and the Open dialog
    }
    struct Case {
        Machine test, solution;
        std::string testText, solutionText;
        std::string_view message;
    };
    const std::vector<Case> cases{
        {{}, {2, 1, 1, 2, true}, "A\tA\tA\t0\t0\r\n", "A\tA\tA\t0\r\n", checker_msg::MachineTypes},
        {{}, {2, 1, 2, 2, false}, "A\tA\tA\t0\t0\r\n", "A\tA\tA\t00\t00\r\n", checker_msg::OutputCounts},
        {{}, {3, 2, 1, 2, false}, "A\tA\tA\t0\t0\r\n", "A\tA\tA\tA\t0\t0\t0\r\n", checker_msg::ColumnCounts},
        {{}, {2, 2, 1, 2, false}, "A\tA\tA\t0\t0\r\n", "A\tA\tA\t0\t0\r\n", checker_msg::InputCounts},
    };
    for (const Case& c : cases) {
        CState test = opened(c.testText, c.test);
        FixedSolution source(opened(c.solutionText, c.solution));
        ScriptedPrompter prompter;
        EXPECT_FALSE(RunChecker(test, "t", source, prompter));
        EXPECT_EQ(prompter.only_text(), c.message);
    }
}

std::string cycle(int rows) {
    std::string text;
    for (int i = 0; i < rows; ++i)
        text += "S" + std::to_string(i) + "\tS" + std::to_string((i + 1) % rows) + "\tS0\t" + (i % 2 ? "1" : "0") +
                "\t0\r\n";
    return text;
}

TEST(StateChecker, RowLimits) {
    const Machine m{2, 1, 1, 3, false};
    EXPECT_EQ(check(cycle(33), cycle(32), m).messages, (std::vector<std::string>{std::string(checker_msg::PairProduct)}));
    EXPECT_EQ(check(cycle(33), cycle(1), m).messages, (std::vector<std::string>{std::string(checker_msg::RowCount)}));
    EXPECT_EQ(check(cycle(1), cycle(33), m).messages, (std::vector<std::string>{std::string(checker_msg::RowCount)}));
    const Outcome full = check(cycle(32), cycle(32), m);
    ASSERT_TRUE(full.report);
    EXPECT_NE(full.report->find("Correct State Table"), std::string::npos);
}

TEST(StateChecker, CancelledOpenEndsSilently) {
    CState test = opened(kSolution);
    FixedSolution source(std::nullopt);
    ScriptedPrompter prompter;
    EXPECT_FALSE(RunChecker(test, "t", source, prompter));
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_EQ(source.opens, 1);
}

TEST(StateChecker, EnteredHeadingsAreMatchedByValue) {
    Machine m{2, 2, 1, 2, false};
    auto headed = [&](const std::string& text, std::vector<std::uint32_t> values, std::vector<std::uint32_t> masks) {
        CState t = opened(text, m);
        t.params.headingMode = heading_mode::Entered;
        t.headingValues = std::move(values);
        t.headingMasks = std::move(masks);
        return t;
    };
    // Solution columns "1-" then "01"; the test lists them the other way round.
    CState solution = headed("A\tB\tA\t1\t0\r\nB\tB\tA\t0\t1\r\n", {0b11, 0b01}, {0b10, 0b11});
    {
        CState test = headed("A\tA\tB\t0\t1\r\nB\tA\tB\t1\t0\r\n", {0b01, 0b11}, {0b11, 0b10});
        FixedSolution source(solution);
        ScriptedPrompter prompter;
        const auto report = RunChecker(test, "t", source, prompter);
        ASSERT_TRUE(report) << prompter.only_text();
        EXPECT_NE(report->find("Correct State Table"), std::string::npos);
    }
    {
        CState test = headed("A\tA\tB\t0\t1\r\nB\tA\tB\t1\t0\r\n", {0b01, 0b10}, {0b11, 0b11});
        FixedSolution source(solution);
        ScriptedPrompter prompter;
        EXPECT_FALSE(RunChecker(test, "t", source, prompter));
        EXPECT_EQ(prompter.only_text(), checker_msg::IncompatibleHeading);
    }
    {
        // A wrong entry shows the test's heading in the sequence.
        CState test = headed("A\tA\tB\t0\t1\r\nB\tA\tB\t1\t1\r\n", {0b01, 0b11}, {0b11, 0b10});
        FixedSolution source(solution);
        ScriptedPrompter prompter;
        const auto report = RunChecker(test, "t", source, prompter);
        ASSERT_TRUE(report);
        EXPECT_NE(report->find("  X1  X2  =  1-  1-  \r\n"), std::string::npos) << *report;
    }
}

TEST(StateChecker, StopRequestGivesTheCheckerError) {
    CState solution = opened(kSolution);
    CState test = opened("A\tB\tA\t0\t1\r\nB\tC\tA\t0\t0\r\nC\tC\tA\t0\t0\r\n");
    ScriptedPrompter prompter;
    ASSERT_TRUE(test.CheckTable(nullptr, OutputLayout::ByColumn, check_command::Checker, prompter));
    ASSERT_TRUE(solution.CheckTable(nullptr, OutputLayout::ByColumn, check_command::Solution, prompter));
    PairTable pairs = BuildPairs(test, solution, check_command::Checker, prompter);
    StopFlag stop;
    stop.request();
    EXPECT_FALSE(FindFailure(pairs, &stop));
}

// ---- the verdict against an independent search of the product machine

bool value_accepts(const std::string& solution, const std::string& test) {
    for (std::size_t i = 0; i < solution.size(); ++i)
        if (solution[i] != '-' && solution[i] != test[i]) return false;
    return true;
}

// Whether some input sequence shows a difference (breadth-first from the two reset states).
bool differs(const test::RandomMachine& sol, const test::RandomMachine& tst) {
    const int T = tst.states();
    std::vector<bool> seen(static_cast<std::size_t>(sol.states() * T), false);
    std::deque<std::pair<int, int>> queue{{0, 0}};
    seen[0] = true;
    while (!queue.empty()) {
        auto [s, t] = queue.front();
        queue.pop_front();
        const auto us = static_cast<std::size_t>(s);
        const auto ut = static_cast<std::size_t>(t);
        if (sol.moore && sol.outputs > 0 && !value_accepts(sol.values[us][0], tst.values[ut][0])) return true;
        for (int c = 0; c < sol.columns(); ++c) {
            const auto uc = static_cast<std::size_t>(c);
            if (!sol.moore && sol.outputs > 0 && !value_accepts(sol.values[us][uc], tst.values[ut][uc])) return true;
            const int sn = sol.next[us][uc];
            const int tn = tst.next[ut][uc];
            if (sn < 0) continue;
            if (tn < 0) return true;
            const auto index = static_cast<std::size_t>(sn * T + tn);
            if (!seen[index]) {
                seen[index] = true;
                queue.push_back({sn, tn});
            }
        }
    }
    return false;
}

// Runs the sequence on both machines: true when its last input shows a difference.
bool shows_difference(const test::RandomMachine& sol, const test::RandomMachine& tst, const std::vector<int>& inputs) {
    int s = 0;
    int t = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const bool last = i + 1 == inputs.size();
        const auto c = static_cast<std::size_t>(inputs[i]);
        const auto us = static_cast<std::size_t>(s);
        const auto ut = static_cast<std::size_t>(t);
        if (!sol.moore && sol.outputs > 0 && !value_accepts(sol.values[us][c], tst.values[ut][c])) return last;
        const int sn = sol.next[us][c];
        const int tn = tst.next[ut][c];
        if (sn < 0) return false;  // nothing is required after this input
        if (tn < 0) return last;
        s = sn;
        t = tn;
        if (sol.moore && sol.outputs > 0 &&
            !value_accepts(sol.values[static_cast<std::size_t>(s)][0], tst.values[static_cast<std::size_t>(t)][0]))
            return last;
    }
    return false;
}

// A test machine equivalent to the solution (renamed, reordered, a state split in two), then
// perhaps one entry changed.
test::RandomMachine variant(const test::RandomMachine& sol, std::mt19937& rng) {
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    test::RandomMachine m = sol;
    if (pick(0, 1) == 1) {  // split state d into d and a copy; some transitions go to the copy
        const int d = pick(0, m.states() - 1);
        const int copy = m.states();
        m.next.push_back(m.next[static_cast<std::size_t>(d)]);
        m.values.push_back(m.values[static_cast<std::size_t>(d)]);
        m.names.push_back("C" + std::to_string(copy));
        for (auto& row : m.next)
            for (int& n : row)
                if (n == d && pick(0, 1) == 1) n = copy;
    }
    const int mutation = pick(0, 3);
    const int s = pick(0, m.states() - 1);
    const int c = pick(0, m.columns() - 1);
    auto& row = m.next[static_cast<std::size_t>(s)];
    if (mutation == 0) row[static_cast<std::size_t>(c)] = pick(-1, m.states() - 1);
    if (mutation == 1 && m.outputs > 0) {
        auto& values = m.values[static_cast<std::size_t>(s)];
        std::string& v = values[static_cast<std::size_t>(m.moore ? 0 : c)];
        const auto o = static_cast<std::size_t>(pick(0, m.outputs - 1));
        v[o] = "01-"[pick(0, 2)];
    }
    // Shuffle the rows after the first, renaming the references.
    std::vector<int> order(static_cast<std::size_t>(m.states()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin() + 1, order.end(), rng);
    std::vector<int> where(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) where[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    test::RandomMachine shuffled = m;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        shuffled.names[i] = "T" + std::to_string(i);
        shuffled.values[i] = m.values[from];
        shuffled.next[i] = m.next[from];
        for (int& n : shuffled.next[i])
            if (n >= 0) n = where[static_cast<std::size_t>(n)];
    }
    return shuffled;
}

TEST(StateChecker, VerdictAgreesWithProductMachineSearch) {
    std::mt19937 rng(8);
    int correct = 0;
    int incorrect = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const test::RandomMachine sol = test::random_machine(rng, {1, 5, 2, 2, 0.2, 0.2});
        test::RandomMachine tst = variant(sol, rng);
        if (trial % 5 == 0) {  // an unrelated machine of the same shape
            do {
                tst = test::random_machine(rng, {1, 5, 2, 2, 0.2, 0.2});
            } while (tst.inputs != sol.inputs || tst.outputs != sol.outputs || tst.moore != sol.moore);
        }
        SCOPED_TRACE(::testing::Message() << "trial " << trial << "\nsolution\n" << sol.text() << "test\n" << tst.text());
        CState testTable = tst.table();
        CState solution = sol.table();
        solution.stateCount = static_cast<std::uint16_t>(sol.states());
        FixedSolution source(solution);
        ScriptedPrompter prompter;
        const auto report = RunChecker(testTable, "t", source, prompter);
        ASSERT_TRUE(report) << ::testing::PrintToString(prompter.texts());
        const bool expectDifference = differs(sol, tst);
        const bool reportedCorrect = report->find("***** Correct State Table *****") != std::string::npos;
        ASSERT_EQ(reportedCorrect, !expectDifference) << *report;
        if (reportedCorrect) {
            ++correct;
            continue;
        }
        ++incorrect;
        if (report->find("Incompatible output value(s) in the first row") != std::string::npos) {
            EXPECT_TRUE(sol.moore);
            EXPECT_FALSE(value_accepts(sol.values[0][0], tst.values[0][0]));
            continue;
        }
        EXPECT_TRUE(shows_difference(sol, tst, sequence_of(*report))) << *report;
    }
    // Both verdicts are exercised.
    EXPECT_GT(correct, 50);
    EXPECT_GT(incorrect, 50);
}

}  // namespace
}  // namespace vrx
