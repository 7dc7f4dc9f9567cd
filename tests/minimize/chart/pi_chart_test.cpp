// Prime implicants, the PI chart and Petrick's method on whole functions.

#include <gtest/gtest.h>

#include "base/stop_flag.h"
#include "minimize/chart/minimize_function.h"
#include "minimize/chart/pi_chart.h"
#include "minimize/chart/prime_implicants.h"
#include "minimize/minimize_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::texts;

// F(A,B,C) = m(0, 1, 2, 5, 6, 7) entered in that order: the lists hold 7, 6, 5, 2, 1, 0.
FunctionProblem cyclic_function(Routine routine)
{
    // Minterms 0, 1, 2, 5, 6 and 7 form a ring: each one lies in exactly two of the six prime
    // implicants (7 in 11- and 1-1, 6 in 11- and -10, and so on). No implicant is therefore
    // essential, which forces each routine past its easy first step.
    FunctionProblem problem;
    problem.variables = 3;
    problem.routine = routine;
    for (std::uint32_t v : {0u, 1u, 2u, 5u, 6u, 7u})
        problem.ones.enter(minterm(v, 3));
    return problem;
}

// Takes the problem by value, so whatever the run does to its lists stays in this copy. The stop
// flag is never raised and a silent prompter is expected, so the helper fits only problems that
// finish normally. It uses EXPECT because the fatal ASSERT macros need a function that returns
// void.
FunctionResult solve(FunctionProblem problem)
{
    StopFlag stop;
    test::ScriptedPrompter prompter;
    FunctionResult result;
    EXPECT_EQ(minimize_function(problem, result, stop, prompter), FunctionStatus::Done);
    EXPECT_TRUE(prompter.prompts.empty());
    return result;
}

// The index tells how a term got into the solution: the tests below see 1 for essentials of the
// first pass and 0 for terms taken later.
std::vector<int> indexes(const TermList& list)
{
    std::vector<int> out;
    for (const ChartTerm& term : list)
        out.push_back(term.index);
    return out;
}

TEST(PrimeImplicants, ComeOutInConsensusOrder)
{
    TermList list;
    for (std::uint32_t v : {0u, 1u, 2u, 5u, 6u, 7u})
        list.enter(minterm(v, 3));
    StopFlag stop;
    ASSERT_TRUE(generate_prime_implicants(list, stop));
    // The order follows the pairs of the entered list 7, 6, 5, 2, 1, 0: 111 with 110 gives 11-,
    // 111 with 101 gives 1-1, 110 with 010 gives -10, 101 with 001 gives -01, 010 with 000 gives
    // 0-0, and 001 with 000 gives 00-.
    EXPECT_EQ(texts(list, 3), (std::vector<std::string>{"11-", "1-1", "-10", "-01", "0-0", "00-"}));
}

TEST(PrimeImplicants, StopRequestEndsTheWalk)
{
    TermList list;
    for (std::uint32_t v = 0; v < 16; ++v)
        list.enter(minterm(v, 4));
    StopFlag stop;
    stop.request();
    EXPECT_FALSE(generate_prime_implicants(list, stop));
    // The walk consumes the request when it gives up, so the same flag can serve a later run.
    EXPECT_FALSE(stop.pending());
}

TEST(PiChartRoutine, CyclicChartTakesHeuristicThenSecondaryEssentials)
{
    const FunctionResult result = solve(cyclic_function(Routine::PiChart));
    EXPECT_EQ(texts(result.primes, 3), (std::vector<std::string>{"11-", "1-1", "-10", "-01", "0-0", "00-"}));
    // Once 11- has taken 6 and 7, 1-1 covers only 5 and -10 only 2 of what is left, so -01 (1 and
    // 5) and 0-0 (0 and 2) dominate them and become essential in turn. The three terms cover each
    // of the six minterms exactly once, and 00- is not needed.
    EXPECT_EQ(texts(result.solution, 3), (std::vector<std::string>{"11-", "-01", "0-0"}));
    // None of the three was essential on the untouched chart, so no term may carry index 1.
    EXPECT_EQ(indexes(result.solution), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(result.constant());
}

TEST(PiChartRoutine, FirstPassEssentialsCarryIndexOne)
{
    // m(0, 1, 2, 3, 7) = A' + B C: both implicants are essential.
    FunctionProblem problem;
    // The routine is not set, so this case also depends on the default choice of FunctionProblem.
    problem.variables = 3;
    for (std::uint32_t v : {0u, 1u, 2u, 3u, 7u})
        problem.ones.enter(minterm(v, 3));
    const FunctionResult result = solve(std::move(problem));
    // Minterm 7 lies only in -11, and 0, 1 and 2 lie only in 0--; minterm 3 lies in both and
    // decides nothing.
    EXPECT_EQ(texts(result.solution, 3), (std::vector<std::string>{"-11", "0--"}));
    EXPECT_EQ(indexes(result.solution), (std::vector<int>{1, 1}));
}

TEST(PiChartRoutine, Constants)
{
    // Each case gives the entered lists and the constant flag they must raise. Lists left empty
    // matter as much as filled ones, because completion derives the missing kind from the others.
    struct Case {
        const char* name;
        std::vector<std::uint32_t> ones, zeros, dont_cares;
        bool one, zero;
    };
    // In the second case the seven minterms other than 5 become one-terms and fill the space
    // together with the don't-care. In the last two no minterm is left over to become a one-term,
    // so the function is 0.
    const std::vector<Case> cases{
        {"ones and don't-cares fill the space", {0, 1, 2, 3}, {}, {4, 5, 6, 7}, true, false},
        {"only don't-cares: every other minterm is a one-term", {}, {}, {5}, true, false},
        {"only zero-terms everywhere", {}, {0, 1, 2, 3, 4, 5, 6, 7}, {}, false, true},
        {"zero-terms and don't-cares leave nothing", {}, {0, 1, 2, 3}, {4, 5, 6, 7}, false, true},
    };
    for (const Case& c : cases) {
        FunctionProblem problem;
        problem.variables = 3;
        for (auto v : c.ones)
            problem.ones.enter(minterm(v, 3));
        for (auto v : c.zeros)
            problem.zeros.enter(minterm(v, 3));
        for (auto v : c.dont_cares)
            problem.dont_cares.enter(minterm(v, 3));
        const FunctionResult result = solve(std::move(problem));
        EXPECT_EQ(result.constant_one, c.one) << c.name;
        EXPECT_EQ(result.constant_zero, c.zero) << c.name;
        // A constant is reported through its flag alone; the solution list stays empty even for
        // constant 1.
        EXPECT_TRUE(result.solution.empty()) << c.name;
    }
}

TEST(PiChartRoutine, CoveredKindFollowsFormAndComplement)
{
    // The form and the complement flag each swap the covered kind, so two swaps cancel out: a
    // product of sums of the complement covers one-terms again.
    EXPECT_EQ(covered_kind(EquationForm::SumOfProducts, false), TermListKind::One);
    EXPECT_EQ(covered_kind(EquationForm::ProductOfSums, true), TermListKind::One);
    EXPECT_EQ(covered_kind(EquationForm::ProductOfSums, false), TermListKind::Zero);
    EXPECT_EQ(covered_kind(EquationForm::SumOfProducts, true), TermListKind::Zero);

    // F = m(3) over 2 variables given as one-terms only: the zero-terms are every other minterm.
    FunctionProblem problem;
    // Complementing a sum of products makes zero-terms the target, here 00, 01 and 10. The cover
    // -0 and 0- reads B' + A', the complement of A B.
    problem.variables = 2;
    problem.complemented = true;
    problem.ones.enter(minterm(3, 2));
    const FunctionResult result = solve(std::move(problem));
    EXPECT_EQ(texts(result.solution, 2), (std::vector<std::string>{"-0", "0-"}));
}

TEST(ListCompletion, TermsFillTheCoveredKindOrTheDontCares)
{
    StopFlag stop;
    {
        // No one-terms: they are every minterm that is neither a zero-term nor a don't-care,
        // entered in increasing order (so the list holds them in decreasing order).
        FunctionProblem problem;
        problem.variables = 2;
        problem.zeros.enter(minterm(1, 2));
        problem.dont_cares.enter(minterm(2, 2));
        auto lists = complete_lists(problem, stop);
        ASSERT_TRUE(lists);
        // Minterms 0 and 3 are left for the one-terms. Since 3 is entered last it stands in front.
        EXPECT_EQ(texts(lists->targets, 2), (std::vector<std::string>{"11", "00"}));
        // The consensus list is the targets followed by the don't-cares, so implicants may grow
        // over 10 although the chart does not have to cover it.
        EXPECT_EQ(texts(lists->consensus, 2), (std::vector<std::string>{"11", "00", "10"}));
    }
    {
        // One- and zero-terms but no don't-cares: the rest become don't-cares.
        FunctionProblem problem;
        problem.variables = 2;
        problem.ones.enter(minterm(0, 2));
        problem.zeros.enter(minterm(3, 2));
        auto lists = complete_lists(problem, stop);
        ASSERT_TRUE(lists);
        // Minterms 1 and 2 are in neither list. Each is entered at the front, so 10 comes before
        // 01 behind the one-term.
        EXPECT_EQ(texts(lists->consensus, 2), (std::vector<std::string>{"00", "10", "01"}));
    }
}

TEST(ListCompletion, TruthTablesFillTheImpliedKindAtTheEnd)
{
    StopFlag stop;
    FunctionProblem problem;
    problem.variables = 2;
    problem.kind = DocKind::TruthTable;
    // With this setting the minterms absent from both lists, 1 and 2, go to the don't-cares.
    problem.rest = '2';
    problem.ones.enter(minterm(3, 2));
    problem.zeros.enter(minterm(0, 2));
    auto lists = complete_lists(problem, stop);
    ASSERT_TRUE(lists);
    // The fill changes the problem passed in, and it appends: 01 comes before 10, the reverse of
    // the order that entering at the front gives in the previous test.
    EXPECT_EQ(texts(problem.dont_cares, 2), (std::vector<std::string>{"01", "10"}));
    EXPECT_EQ(texts(lists->consensus, 2), (std::vector<std::string>{"11", "01", "10"}));
}

TEST(ListCompletion, TermTextsExpandFromBitZeroOneBeforeZero)
{
    StopFlag stop;
    FunctionProblem problem;
    problem.variables = 3;
    problem.term_texts = true;
    // The two one-terms overlap on 110 and 111. Expansion must keep each minterm once, so four
    // targets result rather than six.
    problem.ones.enter(*parse_term("1--", 3));
    problem.ones.enter(*parse_term("11-", 3));  // front: expanded first
    problem.zeros.enter(*parse_term("0--", 3));
    auto lists = complete_lists(problem, stop);
    ASSERT_TRUE(lists);
    // 11- gives 111 then 110 (each to the front); 1-- adds 101 then 100.
    EXPECT_EQ(texts(lists->targets, 3), (std::vector<std::string>{"100", "101", "110", "111"}));
    EXPECT_TRUE(problem.zeros.empty());  // the opposite kind is released
}

TEST(PetrickRoutine, CyclicChartHasTwoMinimalSolutionsOfCostNine)
{
    const FunctionResult result = solve(cyclic_function(Routine::PetrickAll));
    // With no essential implicant there is no part common to the solutions, so the terms appear
    // only in the products.
    EXPECT_TRUE(result.solution.empty());
    ASSERT_EQ(result.implicant_count, 6);
    ASSERT_EQ(result.products.size(), 2u);
    std::vector<std::vector<std::string>> solutions;
    for (const PiSet& product : result.products) {
        // Each product has three terms of two literals, and a term costs one plus its literals: 3
        // * (1 + 2) = 9.
        EXPECT_EQ(product.total_cost, 9u);
        EXPECT_EQ(product.count, 3u);
        std::vector<std::string> terms;
        // Members are numbers into result.implicants, not terms, so they must be looked up there
        // before they can be printed.
        for (int number : product_members(product))
            terms.push_back(term_text(result.implicants[static_cast<std::size_t>(number)], 3));
        solutions.push_back(terms);
    }
    // The ring of six minterms can be paired off in just two ways, and each product is one of
    // them: {6,7}, {1,5}, {0,2} or {5,7}, {2,6}, {0,1}.
    EXPECT_EQ(solutions, (std::vector<std::vector<std::string>>{{"11-", "-01", "0-0"}, {"1-1", "-10", "00-"}}));
}

TEST(PetrickRoutine, OnlyEssentialsGiveNoProducts)
{
    FunctionProblem problem;
    problem.variables = 3;
    problem.routine = Routine::PetrickAll;
    for (std::uint32_t v : {0u, 1u, 2u, 3u, 7u})
        problem.ones.enter(minterm(v, 3));
    const FunctionResult result = solve(std::move(problem));
    // The two essentials already cover all five minterms, so nothing is left to multiply out and
    // the answer is in the solution list, as with the PI chart routine.
    EXPECT_TRUE(result.products.empty());
    EXPECT_EQ(texts(result.solution, 3), (std::vector<std::string>{"-11", "0--"}));
}

// A chart whose single minterm every implicant covers: nothing is essential or dominated, so
// all implicants are numbered.
PetrickStatus petrick_on_star(int implicants, test::ScriptedPrompter& prompter, PetrickResult& result)
{
    // Implicant i uses i + 1 as its mask, so the masks are distinct and nonzero, and minterm 0
    // satisfies every one of them. Nine variables are needed because masks 256 and 257 use bit 8.
    TermList primes;
    for (int i = 0; i < implicants; ++i)
    {
        ChartTerm prime{0, static_cast<std::uint32_t>(i + 1), 0, 0};  // literals 0 on the mask bits
        prime.cost = term_cost(prime, 9);
        primes.append(prime);
    }
    TermList targets;
    targets.append(minterm(0, 9));
    PiChart chart(primes, targets);
    // The pass comes before petrick, as it would on a real chart. With two or more implicants on
    // the single minterm it finds no essential, so the count reaches petrick unchanged.
    chart.essential_pass(1);
    StopFlag stop;
    return petrick(chart, result, stop, prompter);
}

TEST(PetrickRoutine, AcceptsAtMost256Implicants)
{
    test::ScriptedPrompter prompter;
    PetrickResult result;
    EXPECT_EQ(petrick_on_star(256, prompter, result), PetrickStatus::Solved);
    EXPECT_TRUE(prompter.prompts.empty());
    // The masks with a single bit among 1 to 256 are 1, 2, 4 and so on up to 256, nine in all.
    // Each of these implicants alone covers the minterm at the least cost.
    EXPECT_EQ(result.products.size(), 9u);  // the single-literal implicants, total cost 1 each

    // One implicant over the limit must be refused. The prompter is shared with the first call,
    // which left it silent, so the only text seen here belongs to this call.
    EXPECT_EQ(petrick_on_star(257, prompter, result), PetrickStatus::TooManyImplicants);
    EXPECT_EQ(prompter.only_text(), "Exceeded the maximum number of 256 prime implicants allowed for the Petrick Routine");
}

TEST(PetrickRoutine, StopRequestEndsTheRun)
{
    // Ten one-terms and six zero-terms without don't-cares: the function is not constant, so it
    // needs real minimizing and the run cannot end early with a constant.
    test::TruthTable table{4, {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0}};
    FunctionProblem problem = test::problem_of(table, Routine::PetrickAll);
    StopFlag stop;
    test::ScriptedPrompter prompter;
    FunctionResult result;
    stop.request();
    EXPECT_EQ(minimize_function(problem, result, stop, prompter), FunctionStatus::Stopped);
}

}  // namespace
}  // namespace vrx
