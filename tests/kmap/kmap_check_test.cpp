/*
 * Types equations into the pane of a Karnaugh map and compares the verdict of check_solution, and
 * the message it shows, with the expected ones. A map is filled first, then loops may be drawn on
 * it, and the check runs last, because the loops decide how the equation is read and judged. Fixed
 * cases cover the verdicts one by one. The last test instead generates equations from the prime
 * implicants of many functions and lets a brute-force cost decide which of them deserve "Correct".
 * The scripted prompter collects the messages.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/stop_flag.h"
#include "kmap/kmap_messages.h"
#include "kmap_test_support.h"
#include "minimize/minimize_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::loop_cells;
using test::map_of;
using test::ScriptedPrompter;

// The map is passed by reference and keeps its loops, so a test can check, change the loops and
// check the same map again.
SolutionVerdict check(CKMap& kmap, const std::string& equation, ScriptedPrompter& prompter)
{
    StopFlag stop;
    kmap.set_pane_text(equation);
    return kmap.check_solution(stop, prompter);
}

TEST(KMapCheck, Verdicts)
{
    struct Case {
        std::string map;
        std::string equation;
        SolutionVerdict verdict;
    };
    // Character m of a map is the cell of minterm m, with A as the highest bit. "11100111" thus
    // has its ones at 0, 1, 2, 5, 6 and 7. It has two minimal covers, and both are accepted.
    // Splitting A C into A B C + A B'C still covers it, but at a higher cost. A'B' + B C' + A B
    // reaches 0, 1, 2, 6 and 7 but misses 5, hence the mismatch.
    const Case cases[] = {
        {"11100111", "F = A'B' + B C' + A C.", SolutionVerdict::Correct},
        {"11100111", "F = A'C' + B'C + A B.", SolutionVerdict::Correct},
        {"11100111", "F = A'B' + B C' + A B C + A B'C.", SolutionVerdict::NotMinimum},
        {"11100111", "F = A'B' + B C' + A B.", SolutionVerdict::EquationMismatch},
        // Parentheses without loops: read as Product-of-Sums.
        {"1101....", "F = (B' + C).", SolutionVerdict::Correct},
        {"1101....", "F = (A')(B' + C).", SolutionVerdict::NotMinimum},
        {"1101....", "F = (A').", SolutionVerdict::EquationMismatch},
        // Don't-cares may go either way.
        {"1X0X0000", "F = A'B'.", SolutionVerdict::Correct},
        {"1X0X0000", "F = A'B'C'.", SolutionVerdict::NotMinimum},
        // Constant maps are judged by the typed constant.
        {"1X111111", "F = 1.", SolutionVerdict::Correct},
        {"1X111111", "F = A + A'.", SolutionVerdict::NotMinimum},
        {"1X111111", "F = (1).", SolutionVerdict::Correct},
        {"00000000", "F = (0).", SolutionVerdict::Correct},
        {"00000000", "F = 0.", SolutionVerdict::Correct},
        {"00000000", "F = 1.", SolutionVerdict::EquationMismatch},
    };
    // Map and prompter are new for each case, so no loop or message carries over into the next
    // one.
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        CKMap kmap = map_of(c.map);
        EXPECT_EQ(check(kmap, c.equation, prompter), c.verdict) << c.map << " " << c.equation;
        EXPECT_EQ(prompter.only_text(), verdict_text(c.verdict)) << c.map << " " << c.equation;
    }
}

TEST(KMapCheck, LoopsMustBeTermsOfTheEquation)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("11100111");
    loop_cells(kmap, {0, 1}, prompter);  // A'B'
    EXPECT_EQ(check(kmap, "F = A'C' + B'C + A B.", prompter), SolutionVerdict::LoopsMismatch);
    // Drawing the same cells a second time removes the loop A'B', which is no term of the
    // equation. Just A'C' is left afterwards.
    loop_cells(kmap, {0, 1}, prompter);
    loop_cells(kmap, {0, 2}, prompter);  // A'C'
    // The mismatch message of the first check has to go, or only_text would not see the second
    // check's message alone.
    prompter.prompts.clear();
    // One loop is enough for an equation of three terms: the loops must be among the terms, but
    // need not show all of them.
    EXPECT_EQ(check(kmap, "F = A'C' + B'C + A B.", prompter), SolutionVerdict::Correct);
    EXPECT_EQ(prompter.only_text(), kmap_text::kCorrectSolution);
}

TEST(KMapCheck, LoopsOfZerosMakeItProductOfSums)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("1101....");
    // Looping a 0 commits the map to Product-of-Sums, whatever form the equation is typed in.
    loop_cells(kmap, {2}, prompter);  // the 0 at 010
    ASSERT_EQ(kmap.map().loop_kind(), LoopKind::Zeros);
    // A Sum-of-Products text is then read as sums and fails the syntax check.
    EXPECT_EQ(check(kmap, "F = A'B' + A'C.", prompter), SolutionVerdict::Stopped);
    EXPECT_EQ(prompter.prompts.size(), 1u);
}

TEST(KMapCheck, UnfinishedMapStopsTheCheck)
{
    ScriptedPrompter prompter;
    CKMap kmap = map_of("10X.....");
    // The equation agrees with the cells that are filled in, yet no verdict is given while the map
    // is unfinished.
    EXPECT_EQ(check(kmap, "F = A'B'C'.", prompter), SolutionVerdict::Stopped);
    EXPECT_EQ(prompter.only_text(), kmap_text::kNotFinished);
}

// Every cover of a function by its prime implicants, and by its minterms, typed as an
// equation: the check says "Correct" exactly for the covers of least cost.
void expect_exact_minimal_answers(const test::TruthTable& table)
{
    std::string cells;
    for (int value : table.values)
        cells += value == 1 ? '1' : value == 0 ? '0' : 'X';
    const int n = table.variables;
    const std::vector<ChartTerm> primes = test::brute_force_primes(table);
    const int best = test::brute_force_min_cost(table, 1 << 20);
    bool has_one = false;
    for (int value : table.values)
        has_one = has_one || value == 1;
    // A lone prime with mask 0 fixes no variable and is the constant 1. The limit of 12 primes
    // keeps the loop below at no more than 4095 subsets.
    if (!has_one || primes.size() > 12 || (primes.size() == 1 && primes.front().mask == 0))
        return;  // constant functions are judged by their constants
    // Each bit of subset selects one prime, so 5 (binary 101) takes primes 0 and 2. Counting from
    // 1 leaves out the empty cover.
    for (std::uint32_t subset = 1; subset < (1u << primes.size()); ++subset) {
        std::vector<ChartTerm> terms;
        for (std::size_t i = 0; i < primes.size(); ++i)
            if ((subset >> i & 1u) != 0)
                terms.push_back(primes[i]);
        // Subsets that do not cover the function are left out, so the verdict is either Correct or
        // NotMinimum, never a mismatch.
        if (!test::covers_exactly(terms, table, true))
            continue;
        ScriptedPrompter prompter;
        CKMap kmap = map_of(cells);
        const SolutionVerdict verdict = check(kmap, test::equation_text(terms, n, false), prompter);
        // The cost decides, not the choice of terms, so several different covers of one function
        // may all have to be called correct.
        const bool minimal = test::cover_cost(terms, n) == best;
        ASSERT_EQ(verdict, minimal ? SolutionVerdict::Correct : SolutionVerdict::NotMinimum)
            << cells << " " << test::equation_text(terms, n, false);
    }
    // The sum of minterms is nearly always too long, but not for a function such as parity, where
    // no two ones are adjacent; there it is itself the minimum.
    std::vector<ChartTerm> minterms;
    for (std::uint32_t v = 0; v < table.values.size(); ++v)
        if (table.on(v))
            minterms.push_back(minterm(v, n));
    ScriptedPrompter prompter;
    CKMap kmap = map_of(cells);
    const SolutionVerdict verdict = check(kmap, test::equation_text(minterms, n, false), prompter);
    const bool minimal = test::cover_cost(minterms, n) == best;
    ASSERT_EQ(verdict, minimal ? SolutionVerdict::Correct : SolutionVerdict::NotMinimum) << cells;
}

TEST(KMapCheck, AcceptsExactlyTheMinimalAnswers)
{
    // The eight base-3 digits of code are the cells, lowest digit first, with 2 for a don't-care.
    // Code 7 is 21 in base 3 and gives "1X000000". Steps of 7 take a sample of the 3^8 = 6561
    // tables.
    for (int code = 0; code < 6561; code += 7) {
        test::TruthTable table{3, std::vector<int>(8)};
        for (int m = 0, rest = code; m < 8; ++m, rest /= 3)
            table.values[static_cast<std::size_t>(m)] = rest % 3;
        expect_exact_minimal_answers(table);
        // A fatal failure inside the helper returns from the helper alone, so the loop has to ask
        // for it and stop.
        if (HasFailure())
            return;
    }
    std::mt19937 random(7);
    for (int round = 0; round < 150; ++round) {
        expect_exact_minimal_answers(test::random_table(random, 4, 15));
        if (HasFailure())
            return;
    }
}

}  // namespace
}  // namespace vrx
