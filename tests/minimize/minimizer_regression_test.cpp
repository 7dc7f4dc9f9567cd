// Every function of up to 3 variables, and random larger ones with don't-cares: the PI chart
// covers exactly the covered kind within the don't-cares, and Petrick's products are exactly
// the minimum-cost covers.

#include <gtest/gtest.h>

#include <random>

#include "base/stop_flag.h"
#include "minimize/chart/minimize_function.h"
#include "minimize/minimize_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::TruthTable;

FunctionResult run(const TruthTable& table, Routine routine, EquationForm form = EquationForm::SumOfProducts,
                   bool complemented = false)
{
    FunctionProblem problem = test::problem_of(table, routine, form, complemented);
    StopFlag stop;
    test::ScriptedPrompter prompter;
    FunctionResult result;
    EXPECT_EQ(minimize_function(problem, result, stop, prompter), FunctionStatus::Done);
    return result;
}

bool has(const TruthTable& table, int value)
{
    return std::find(table.values.begin(), table.values.end(), value) != table.values.end();
}

// The constants follow from the table; otherwise the solution covers exactly.
void check_pi_chart(const TruthTable& table, EquationForm form, bool complemented, const std::string& label)
{
    const bool ones = covered_kind(form, complemented) == TermListKind::One;
    const FunctionResult result = run(table, Routine::PiChart, form, complemented);
    const bool any_covered = has(table, ones ? 1 : 0);
    const bool any_rejected = has(table, ones ? 0 : 1);
    ASSERT_EQ(result.constant_zero, !any_covered) << label;
    ASSERT_EQ(result.constant_one, any_covered && !any_rejected) << label;
    if (!result.constant()) {
        ASSERT_TRUE(test::covers_exactly(result.solution, table, ones)) << label;
    }
}

std::vector<ChartTerm> full_solution(const FunctionResult& result, const PiSet& product)
{
    std::vector<ChartTerm> terms(result.solution.begin(), result.solution.end());
    for (int number : product_members(product))
        terms.push_back(result.implicants[static_cast<std::size_t>(number)]);
    return terms;
}

// Every product is a cover of one least cost, and no cheaper cover exists. Answers the cost.
int check_petrick(const TruthTable& table, const std::string& label)
{
    const int n = table.variables;
    const FunctionResult result = run(table, Routine::PetrickAll);
    if (result.constant())
        return -1;
    int cost = test::cover_cost(result.solution, n);
    if (!result.products.empty()) {
        cost = test::cover_cost(full_solution(result, result.products.front()), n);
        for (const PiSet& product : result.products) {
            const std::vector<ChartTerm> terms = full_solution(result, product);
            EXPECT_TRUE(test::covers_exactly(terms, table, true)) << label;
            EXPECT_EQ(test::cover_cost(terms, n), cost) << label;
        }
    } else {
        EXPECT_TRUE(test::covers_exactly(result.solution, table, true)) << label;
    }
    EXPECT_EQ(test::brute_force_min_cost(table, cost), cost) << label << ": a cheaper cover exists";
    return cost;
}

// The number of distinct covers of least cost, by trying every set of prime implicants.
std::size_t count_minimum_covers(const TruthTable& table, int cost)
{
    const std::vector<ChartTerm> primes = test::brute_force_primes(table);
    std::size_t count = 0;
    for (std::uint32_t subset = 0; subset < (1u << primes.size()); ++subset) {
        std::vector<ChartTerm> terms;
        for (std::size_t i = 0; i < primes.size(); ++i)
            if ((subset >> i & 1) != 0)
                terms.push_back(primes[i]);
        if (test::cover_cost(terms, table.variables) == cost && test::covers_exactly(terms, table, true))
            ++count;
    }
    return count;
}

std::string describe(const TruthTable& table)
{
    std::string text = std::to_string(table.variables) + " variables: ";
    for (int value : table.values)
        text += value == 2 ? '-' : static_cast<char>('0' + value);
    return text;
}

TEST(MinimizerRegression, EveryFunctionOfUpToThreeVariables)
{
    for (int n = 1; n <= 3; ++n) {
        const std::size_t size = std::size_t{1} << n;
        std::size_t functions = 1;
        for (std::size_t i = 0; i < size; ++i)
            functions *= 3;
        for (std::size_t code = 0; code < functions; ++code) {
            TruthTable table{n, std::vector<int>(size)};
            for (std::size_t i = 0, rest = code; i < size; ++i, rest /= 3)
                table.values[i] = static_cast<int>(rest % 3);
            const std::string label = describe(table);
            check_pi_chart(table, EquationForm::SumOfProducts, false, label);
            check_pi_chart(table, EquationForm::ProductOfSums, false, label);
            check_pi_chart(table, EquationForm::SumOfProducts, true, label);
            const int cost = check_petrick(table, label);
            if (cost >= 0) {
                const FunctionResult result = run(table, Routine::PetrickAll);
                const std::size_t products = result.products.empty() ? 1 : result.products.size();
                ASSERT_EQ(products, count_minimum_covers(table, cost)) << label;
            }
            if (HasFailure())
                return;
        }
    }
}

TEST(MinimizerRegression, RandomFunctionsOfFourToSixVariables)
{
    std::mt19937 random(20240611);
    for (int n = 4; n <= 6; ++n) {
        for (int i = 0; i < 150; ++i) {
            const TruthTable table = test::random_table(random, n, 20);
            const std::string label = describe(table);
            check_pi_chart(table, EquationForm::SumOfProducts, false, label);
            check_pi_chart(table, EquationForm::ProductOfSums, false, label);
            check_petrick(table, label);
            if (HasFailure())
                return;
        }
    }
}

TEST(MinimizerRegression, RandomPiChartsOfEightAndTenVariables)
{
    std::mt19937 random(7);
    for (int n : {8, 10}) {
        for (int i = 0; i < 5; ++i) {
            const TruthTable table = test::random_table(random, n, 10);
            check_pi_chart(table, EquationForm::SumOfProducts, false, describe(table));
            if (HasFailure())
                return;
        }
    }
}

}  // namespace
}  // namespace vrx
