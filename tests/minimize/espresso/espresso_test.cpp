/*
 * Runs the complete Espresso minimizer on small covers with known answers, then on random
 * functions judged by enumeration. The fixed cases pass an on-set and a don't-care set through a
 * helper and compare the resulting rows and the checker's messages. The random test keeps the
 * original covers, minimizes copies, and compares both at every input point, so it needs no known
 * answer and accepts any correct cover. It runs for the multiple-output routine and for the
 * routine that returns one cover per function.
 */
#include "minimize/espresso/espresso.h"

#include <gtest/gtest.h>

#include <random>

#include "base/stop_flag.h"
#include "minimize/espresso/test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::cover_of;
using test::rows_of;

struct Outcome {
    Cover result;
    std::vector<std::string> messages;
    bool ok = false;
};

// The covers come by value because espresso_II rewrites f in place. The result is moved out of f
// only after the call, and the messages are kept so that a test can demand silence.
Outcome run_espresso(Cover f, Cover d, EspressoRoutine routine = EspressoRoutine::MultipleOutput)
{
    StopFlag stop;
    test::ScriptedPrompter prompter;
    Outcome outcome;
    outcome.ok = espresso_II(f, d, routine, stop, prompter);
    outcome.result = std::move(f);
    outcome.messages = prompter.texts();
    return outcome;
}

TEST(EspressoTest, EmptyOnSetGivesEmptyCover)
{
    // Don't-cares alone never require a cube: with nothing to cover, the result is empty although
    // D is not.
    const Outcome out = run_espresso(Cover{{}, 3, 2}, cover_of(3, 2, {"1-- 11"}));
    EXPECT_TRUE(out.ok);
    EXPECT_TRUE(out.result.cubes.empty());
    EXPECT_TRUE(out.messages.empty());
}

// A + B from the terms 1- and 01.
TEST(EspressoTest, OrOfTwoVariables)
{
    const Outcome out = run_espresso(cover_of(2, 1, {"1- 1", "01 1"}), Cover{{}, 2, 1});
    EXPECT_TRUE(out.ok);
    EXPECT_TRUE(out.messages.empty());
    std::vector<std::string> rows = rows_of(out.result);
    std::sort(rows.begin(), rows.end());
    // 01 may grow to -1 because the added point 11 already belongs to 1-. The rows are sorted
    // first, so the cube order is not part of the check.
    EXPECT_EQ(rows, (std::vector<std::string>{"-1 1", "1- 1"}));
}

TEST(EspressoTest, SharedTermKeepsBothOutputs)
{
    const Outcome out = run_espresso(cover_of(2, 2, {"11 10", "11 01"}), Cover{{}, 2, 2});
    // Equal input parts with different outputs must end as one cube that drives both functions.
    EXPECT_EQ(rows_of(out.result), (std::vector<std::string>{"11 11"}));
}

TEST(EspressoTest, DontCaresWidenTheCover)
{
    // F = a'b'c' + a'b'c (two minterms), D = a'bc' + a'bc: a' alone suffices.
    const Outcome out = run_espresso(cover_of(3, 1, {"000 1", "001 1"}), cover_of(3, 1, {"01- 1"}));
    EXPECT_EQ(rows_of(out.result), (std::vector<std::string>{"0-- 1"}));
    EXPECT_TRUE(out.messages.empty());
}

TEST(EspressoTest, TautologyBecomesTheUniversalCube)
{
    const Outcome out = run_espresso(cover_of(3, 1, {"1-- 1", "0-1 1", "0-0 1"}), Cover{{}, 3, 1});
    EXPECT_EQ(rows_of(out.result), (std::vector<std::string>{"--- 1"}));
}

TEST(EspressoTest, ExclusiveOrStaysFourMinterms)
{
    const Outcome out = run_espresso(cover_of(3, 1, {"001 1", "010 1", "100 1", "111 1"}), Cover{{}, 3, 1});
    // Any two of these minterms differ in two or more variables, so no cube can grow without
    // covering an off-set point and four cubes is the minimum.
    EXPECT_EQ(out.result.cubes.size(), 4U);
}

// ab + a'c + bc: the consensus term bc is redundant.
TEST(EspressoTest, ConsensusTermIsDropped)
{
    const Outcome out = run_espresso(cover_of(3, 1, {"11- 1", "0-1 1", "-11 1"}), Cover{{}, 3, 1});
    std::vector<std::string> rows = rows_of(out.result);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"0-1 1", "11- 1"}));
}

TEST(EspressoTest, OverlapOfFAndDBringsTheCheckerMessages)
{
    // The on-set cube 11 lies in D: the result need not cover it, and the checker says so.
    const Outcome out = run_espresso(cover_of(2, 1, {"11 1", "00 1"}), cover_of(2, 1, {"11 1"}));
    // The check reports its finding but does not fail the run, so the return value stays true. The
    // first message names an uncovered cube and the last one is the summary.
    EXPECT_TRUE(out.ok);
    ASSERT_FALSE(out.messages.empty());
    EXPECT_EQ(out.messages.front(), "F does not cover this cube:  11 1");
    EXPECT_EQ(out.messages.back(),
              "The solution does not appear to be valid.\nThere are two possibilities:\n 1. The program has a bug.\n"
              " 2. The terms in file 'F' overlap those in 'D'.\n");
}

TEST(EspressoTest, StopRequestFailsTheRun)
{
    StopFlag stop;
    stop.request();
    test::ScriptedPrompter prompter;
    // A cyclic function (no essential primes) keeps the loop going to its first stop test.
    Cover f = cover_of(3, 1, {"000 1", "001 1", "010 1", "101 1", "110 1", "111 1"});
    Cover d{{}, 3, 1};
    EXPECT_FALSE(espresso_II(f, d, EspressoRoutine::MultipleOutput, stop, prompter));
    // A stop shares its message with the out-of-memory failure, so the text cannot tell the two
    // apart.
    EXPECT_EQ(prompter.only_text(), "ERROR in espresso_II, out of memory.\n\tOr\nUser Abort.");
}

TEST(EspressoTest, SingleOutputRoutineReportsSharedTermPerFunction)
{
    StopFlag stop;
    test::ScriptedPrompter prompter;
    std::vector<Cover> results;
    ASSERT_TRUE(espresso_single_output(cover_of(2, 2, {"11 11"}), Cover{{}, 2, 2}, results, stop, prompter));
    ASSERT_EQ(results.size(), 2U);
    // Each result has a single output column of its own: a cube shared by both functions appears
    // once in each cover, with output part 1 instead of 11.
    EXPECT_EQ(rows_of(results[0]), (std::vector<std::string>{"11 1"}));
    EXPECT_EQ(rows_of(results[1]), (std::vector<std::string>{"11 1"}));
}

// Random multiple-output functions with don't-cares: the result must equal F outside D, every
// result cube must be prime, and with F and D disjoint the checker must stay silent.
class EspressoRandomTest : public ::testing::TestWithParam<EspressoRoutine> {};

// Each variable becomes a 0 literal, a 1 literal or free with equal chance. Data starts with all
// bits set, so a free position keeps 1 there and only a 0 literal clears its bit. m must be at
// least 1, or the redraw for a nonempty output part would not end.
Cube random_cube(std::mt19937& rng, int n, int m)
{
    Cube c{full_mask(n), 0, 0};
    for (int i = 0; i < n; ++i) {
        const std::uint32_t bit = std::uint32_t{1} << i;
        switch (rng() % 3) {
        case 0: c.mask |= bit; c.data &= ~bit; break;
        case 1: c.mask |= bit; break;
        default: break;
        }
    }
    while (c.outputs == 0)
        c.outputs = static_cast<std::uint32_t>(rng()) & full_mask(m);
    return c;
}

// D without the points of F, as minterm cubes.
Cover disjoint_dont_cares(const Cover& f, const Cover& d)
{
    Cover out{{}, f.variables, f.outputs};
    for (std::uint32_t p = 0; p < (std::uint32_t{1} << f.variables); ++p) {
        // Works per output, not per point: if D sets outputs 11 at a point and F sets 01, the
        // point stays in D with output 10.
        const std::uint32_t outputs = test::outputs_at(d, p) & ~test::outputs_at(f, p);
        if (outputs != 0)
            out.cubes.push_back(Cube{p, full_mask(f.variables), outputs});
    }
    return out;
}

TEST_P(EspressoRandomTest, ResultEqualsTheFunctionOnTheCareSet)
{
    // The fixed seed makes a reported trial number repeatable. The parameter does not influence
    // the draws, so both routines get the same functions.
    std::mt19937 rng(12345);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 8);
        const int m = 1 + static_cast<int>(rng() % 4);
        Cover f{{}, n, m};
        Cover d{{}, n, m};
        const int on = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < on; ++i)
            f.cubes.push_back(random_cube(rng, n, m));
        const int dc = static_cast<int>(rng() % 4);
        for (int i = 0; i < dc; ++i)
            d.cubes.push_back(random_cube(rng, n, m));
        // Even trials make D disjoint from F, and only there must the checker be silent. Odd
        // trials may overlap, where messages are legitimate, so the silence check at the end skips
        // them.
        if (trial % 2 == 0)
            d = disjoint_dont_cares(f, d);

        StopFlag stop;
        test::ScriptedPrompter prompter;
        if (GetParam() == EspressoRoutine::MultipleOutput) {
            // Work on copies: the call replaces its first argument, while the comparisons below
            // need the entered F and D. D has to come back unchanged.
            Cover result = f;
            Cover dcopy = d;
            ASSERT_TRUE(espresso_II(result, dcopy, GetParam(), stop, prompter));
            EXPECT_EQ(dcopy, d) << "trial " << trial;
            EXPECT_EQ(test::first_difference(f, d, result), std::nullopt) << "trial " << trial;
            // A cube is prime when none of its literals can be dropped without leaving F and D, so
            // finding none here proves every result cube prime.
            EXPECT_EQ(test::first_droppable_literal(f, d, result), std::nullopt) << "trial " << trial;
        } else {
            std::vector<Cover> results;
            ASSERT_TRUE(espresso_single_output(f, d, results, stop, prompter));
            // Single-output covers do not say which function they belong to, so the position in
            // the results is turned back into output bit k. The same point checks then apply to
            // both routines.
            Cover merged{{}, n, m};
            for (int k = 0; k < m; ++k)
                for (const Cube& c : results[static_cast<std::size_t>(k)].cubes)
                    merged.cubes.push_back(Cube{c.data, c.mask, std::uint32_t{1} << k});
            EXPECT_EQ(test::first_difference(f, d, merged), std::nullopt) << "trial " << trial;
            EXPECT_EQ(test::first_droppable_literal(f, d, merged), std::nullopt) << "trial " << trial;
        }
        if (trial % 2 == 0) {
            EXPECT_TRUE(prompter.texts().empty()) << "trial " << trial;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, EspressoRandomTest,
                         ::testing::Values(EspressoRoutine::MultipleOutput, EspressoRoutine::SingleOutput));

}  // namespace
}  // namespace vrx
