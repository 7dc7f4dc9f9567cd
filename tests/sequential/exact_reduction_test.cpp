#include "sequential/exact_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "machine_behaviour.h"
#include "random_machines.h"
#include "sequential/kiss2.h"
#include "sequential/state_reduction.h"
#include "support/scripted_prompter.h"
#include "table_fixture.h"

namespace vrx {
namespace {

using test::ScriptedPrompter;

CState checked(CState table) {
    ScriptedPrompter prompter;
    EXPECT_TRUE(table.CheckTable(nullptr, OutputLayout::Packed, check_command::Reduction, prompter))
        << prompter.only_text() << "\n" << table.text;
    return table;
}

// The reduced table realizes the original: from the reset states on, every output the original
// specifies is given alike, and wherever the original names a next state the reduced one does too.
bool realizes(const CState& reduced, const CState& original) {
    std::set<std::pair<int, int>> seen{{0, 0}};
    std::deque<std::pair<int, int>> queue{{0, 0}};
    while (!queue.empty()) {
        auto [s, t] = queue.front();
        queue.pop_front();
        for (std::uint32_t x = 0; x < (1u << original.params.inputCount); ++x) {
            const test::Step so = test::step(original, s, x);
            const test::Step sr = test::step(reduced, t, x);
            for (std::size_t o = 0; o < so.outputs.size(); ++o)
                if (so.outputs[o] != '-' && so.outputs[o] != sr.outputs[o]) return false;
            if (so.next < 0) continue;
            if (sr.next < 0) return false;
            if (seen.insert({so.next, sr.next}).second) queue.push_back({so.next, sr.next});
        }
    }
    return true;
}

CState reduced(CState table, bool exact, std::string* chart = nullptr) {
    ScriptedPrompter prompter;
    const ReductionOutcome outcome =
        exact ? RunExactStateReduction(table, reduction_target::Overwrite, "t", true, prompter, nullptr, chart)
              : RunStateReduction(table, reduction_target::Overwrite, "t", true, prompter);
    EXPECT_TRUE(outcome.done) << prompter.only_text();
    return checked(table);
}

using test::read_file;

// Machines of the benchmark sets whose minimum the literature gives.
TEST(ExactReduction, BenchmarkMachinesReachTheirKnownMinimum) {
    struct Case {
        const char* file;
        std::size_t classic;
        std::size_t minimum;
    };
    for (const Case& c : {Case{"lion9", 9, 4}, Case{"train11", 9, 4}, Case{"ex2", 19, 5}}) {
        const Kiss2Reading read = ReadKiss2(read_file(std::string(VRX_TEST_DATA "/sequential/") + c.file + ".kiss2"));
        ASSERT_TRUE(read.table) << read.error;
        const CState original = checked(*read.table);
        EXPECT_EQ(reduced(*read.table, false).rows.size(), c.classic) << c.file;
        const CState exact = reduced(*read.table, true);
        EXPECT_EQ(exact.rows.size(), c.minimum) << c.file;
        EXPECT_EQ(exact.rows[0].name, original.rows[0].name) << "the reset state keeps its name and place";
        EXPECT_TRUE(realizes(exact, original)) << c.file << "\n" << exact.text;
    }
}

TEST(ExactReduction, RandomIncompleteMachinesAreRealizedInNoMoreStates) {
    std::mt19937 rng(20261218);
    test::MachineShape shape;
    shape.maxStates = 8;
    shape.dontCareNext = 0.35;
    shape.dontCareOutput = 0.4;
    for (int round = 0; round < 300; ++round) {
        const test::RandomMachine m = test::random_machine(rng, shape);
        const CState original = checked(m.table());
        const CState exact = reduced(m.table(), true);
        ASSERT_LE(exact.rows.size(), reduced(m.table(), false).rows.size()) << m.text();
        ASSERT_TRUE(realizes(exact, original)) << m.text() << "\n" << exact.text;
    }
}

// The fewest compatibles of a closed cover, by trying every set of compatibles of each size
// in turn: the reference the pruned search must meet on small machines.
std::size_t brute_force_minimum(const CState& table) {
    const std::vector<StateRow>& rows = table.rows;
    const std::size_t n = rows.size();
    const ImplicationChart chart = BuildImplicationChart(rows, table.params);
    auto compatible = [&](std::uint32_t set) {
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if ((set >> i & 1) && (set >> j & 1) && !chart.cells[i][j].compatible) return false;
        return true;
    };
    std::vector<std::uint32_t> compatibles;
    for (std::uint32_t set = 1; set < (1u << n); ++set)
        if (compatible(set)) compatibles.push_back(set);
    auto closed_cover = [&](const std::vector<std::uint32_t>& cover) {
        std::uint32_t covered = 0;
        for (std::uint32_t c : cover) covered |= c;
        if (covered != (1u << n) - 1) return false;
        for (std::uint32_t c : cover)
            for (int col = 0; col < table.params.columnCount; ++col) {
                std::uint32_t next = 0;
                for (std::size_t s = 0; s < n; ++s)
                    if ((c >> s & 1) && rows[s].next[static_cast<std::size_t>(col)] >= 0)
                        next |= 1u << rows[s].next[static_cast<std::size_t>(col)];
                if (std::none_of(cover.begin(), cover.end(), [&](std::uint32_t d) { return (next & ~d) == 0; }))
                    return false;
            }
        return true;
    };
    std::vector<std::uint32_t> cover;
    std::function<bool(std::size_t, std::size_t)> search = [&](std::size_t from, std::size_t size) {
        if (cover.size() == size) return closed_cover(cover);
        for (std::size_t k = from; k < compatibles.size(); ++k) {
            cover.push_back(compatibles[k]);
            if (search(k + 1, size)) return true;
            cover.pop_back();
        }
        return false;
    };
    std::size_t size = 1;
    while (!search(0, size)) ++size;
    return size;
}

TEST(ExactReduction, SmallRandomMachinesReachTheMinimumOfEveryClosedCover) {
    std::mt19937 rng(20261219);
    test::MachineShape shape;
    shape.maxStates = 5;
    shape.dontCareNext = 0.4;
    shape.dontCareOutput = 0.5;
    for (int round = 0; round < 200; ++round) {
        const test::RandomMachine m = test::random_machine(rng, shape);
        const CState original = checked(m.table());
        ASSERT_EQ(reduced(m.table(), true).rows.size(), brute_force_minimum(original)) << m.text();
    }
}

TEST(ExactReduction, OverlappingColumnsAreJudgedPerInputCombination) {
    // A and B differ on input 01 though no column of A and B says something in both.
    const CState original = checked(test::overlapping_table());
    const CState two = reduced(test::overlapping_table(), true);
    EXPECT_EQ(two.rows.size(), 2u) << two.text;
    EXPECT_TRUE(realizes(two, original)) << two.text;

    // A new window leaves the source table as it was.
    CState source = test::overlapping_table();
    ScriptedPrompter prompter;
    const ReductionOutcome outcome =
        RunExactStateReduction(source, reduction_target::NewWindow, "t", true, prompter, nullptr, nullptr);
    ASSERT_TRUE(outcome.done && outcome.newTable) << prompter.only_text();
    EXPECT_EQ(source.params.columnCount, 4);
    EXPECT_EQ(source.text, original.text);
    EXPECT_EQ(source.headingMasks, test::overlapping_table().headingMasks);
    EXPECT_TRUE(realizes(checked(*outcome.newTable), original)) << outcome.newTable->text;

    // Random machines whose states each speak in the columns of one input only.
    std::mt19937 rng(32);
    for (int round = 0; round < 200; ++round) {
        const int states = 2 + static_cast<int>(rng() % 5);
        std::string text;
        auto name = [](int s) { return std::string(1, static_cast<char>('A' + s)); };
        for (int s = 0; s < states; ++s) {
            const bool first = (rng() & 1u) != 0;
            std::string next[4], out[4];
            for (int j = 0; j < 4; ++j) {
                const bool speaks = (j < 2) == first;
                next[j] = speaks && rng() % 4 != 0 ? name(static_cast<int>(rng() % static_cast<unsigned>(states))) : "-";
                out[j] = speaks && rng() % 3 != 0 ? std::string(1, static_cast<char>('0' + rng() % 2)) : "-";
            }
            text += name(s);
            for (const std::string& n : next) text += "\t" + n;
            for (const std::string& o : out) text += "\t" + o;
            text += "\r\n";
        }
        CState table = test::overlapping_table();
        table.text = text;
        const CState before = checked(table);
        ASSERT_TRUE(realizes(reduced(table, true), before)) << text;
    }
}

TEST(ExactReduction, ImplicationChartShowsIncompatibleAndImpliedPairs) {
    // A, B and C are compatible through the pairs they imply; D differs from A and C in an
    // output, and from B through the pair A-D that B-D implies. One row takes A, B and C.
    std::string chart;
    const CState result = reduced(test::make_table("A\tB\tC\t0\t1\r\n"
                                                   "B\tA\tB\t-\t1\r\n"
                                                   "C\tC\tA\t0\t-\r\n"
                                                   "D\tD\tD\t1\t1\r\n"),
                                  true, &chart);
    EXPECT_EQ(chart, "B\tB-C\r\nC\tB-C\tA-C,A-B\r\nD\tX\tX\tX\r\n\tA\tB\tC\r\n");
    EXPECT_EQ(result.text, "A\tA\tA\t0\t1\r\nD\tD\tD\t1\t1\r\n");
}

}  // namespace
}  // namespace vrx
