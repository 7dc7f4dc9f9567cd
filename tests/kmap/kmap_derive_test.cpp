/*
 * Derives minimal equations from Karnaugh maps and checks them against fixed texts and an
 * exhaustive search. The first tests call derive, which writes its equations into the map's pane,
 * and compare that text exactly. The others call minimize_map, whose result holds essential terms
 * and a list of alternative products; the essentials joined with one product form a complete
 * solution. Each such solution must cover the table and cost as little as the brute-force search
 * finds.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/stop_flag.h"
#include "kmap_test_support.h"
#include "minimize/minimize_test_support.h"
#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::map_of;
using test::ScriptedPrompter;

// Character m of the result is the cell of minterm m; a value that is neither 0 nor 1 becomes a
// don't-care.
std::string cells_of(const test::TruthTable& table)
{
    std::string cells;
    for (int value : table.values)
        cells += value == 1 ? '1' : value == 0 ? '0' : 'X';
    return cells;
}

TEST(KMapDerive, WritesEveryMinimalSolutionIntoThePane)
{
    // F = sum of 0, 1, 2, 5, 6, 7: two minimal solutions.
    CKMap kmap = map_of("11100111");
    StopFlag stop;
    ScriptedPrompter prompter;
    ASSERT_TRUE(kmap.derive(EquationForm::SumOfProducts, stop, prompter));
    // The comparison includes the spacing: an unprimed letter is followed by a blank where the
    // prime would stand.
    EXPECT_EQ(kmap.pane_text(),
              "F  =  A'B' + B C' + A C .\r\n\r\n"
              "F  =  A'C' + B'C + A B .\r\n\r\n");
    // Again, after a rule, in Product-of-Sums form; the empty cells are don't-cares.
    kmap = map_of("1101....");
    kmap.set_pane_text("F = x.");
    ASSERT_TRUE(kmap.derive(EquationForm::ProductOfSums, stop, prompter));
    // Text already in the pane is kept, and a line of 50 stars separates it from the new equation.
    // The only 0 is at 010; the sum B'+ C is 0 there and at 110, an empty cell, so A can be
    // dropped.
    EXPECT_EQ(kmap.pane_text(), "F = x.\r\n" + std::string(50, '*') + "\r\nF  =  (B'+ C ) .\r\n\r\n");
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST(KMapDerive, ConstantMapsAndUnfinishedMaps)
{
    StopFlag stop;
    ScriptedPrompter prompter;
    // The don't-care is taken as 1, which makes the whole map constant.
    CKMap ones = map_of("1X111111");
    ASSERT_TRUE(ones.derive(EquationForm::SumOfProducts, stop, prompter));
    EXPECT_EQ(ones.pane_text(), "F  =  1.\r\n\r\n");
    CKMap zeros = map_of("00000000");
    ASSERT_TRUE(zeros.derive(EquationForm::ProductOfSums, stop, prompter));
    EXPECT_EQ(zeros.pane_text(), "F  =  (0).\r\n\r\n");
    CKMap unfinished = map_of("10X.....");
    // An unfinished map makes derive return false, leave the pane untouched and show a message.
    // The prompter is shared by all three maps, so the constant ones must have shown none.
    EXPECT_FALSE(unfinished.derive(EquationForm::SumOfProducts, stop, prompter));
    EXPECT_EQ(unfinished.pane_text(), "");
    EXPECT_EQ(prompter.only_text(), "The input is not finished yet !");
}

// The first minimal solution of the map covers the function and costs what the exhaustive
// search finds.
void expect_minimum(const test::TruthTable& table, EquationForm form)
{
    CKMap kmap = map_of(cells_of(table));
    StopFlag stop;
    ScriptedPrompter prompter;
    std::optional<MapMinimum> minimum = minimize_map(kmap.map(), form, stop, prompter);
    ASSERT_TRUE(minimum);
    const bool sop = form == EquationForm::SumOfProducts;
    test::TruthTable covered = table;  // the kind the solution covers is "on"
    // A Product-of-Sums solution covers the zeros, so 0 and 1 change places for the comparison
    // while 2 stays: values 1, 0, 2 become 0, 1, 2.
    if (!sop)
        for (int& value : covered.values)
            value = value == 2 ? 2 : 1 - value;
    const int n = table.variables;
    const int best = test::brute_force_min_cost(covered, 1 << 20);
    if (minimum->constant()) {
        // Nothing to cover (cost 0), or everything: the universal term alone.
        EXPECT_EQ(best, minimum->covers_all ? 1 : 0) << cells_of(table);
        return;
    }
    ASSERT_FALSE(minimum->products.empty() && minimum->essentials.empty());
    // Without alternatives the essentials alone are the solution, so the loop still has to run
    // once. With alternatives, each one is checked, not just the first.
    for (std::size_t p = 0; p < std::max<std::size_t>(1, minimum->products.size()); ++p) {
        std::vector<ChartTerm> solution = minimum->essentials;
        if (!minimum->products.empty())
            solution.insert(solution.end(), minimum->products[p].begin(), minimum->products[p].end());
        EXPECT_TRUE(test::covers_exactly(solution, covered, true)) << cells_of(table);
        // Covering the table is not enough: a solution with a superfluous term or literal would
        // pass the line above and fail here.
        EXPECT_EQ(test::cover_cost(solution, n), best) << cells_of(table);
    }
}

TEST(KMapDerive, AgreesWithAnExhaustiveMinimumOnEveryThreeVariableFunction)
{
    // Every function of 3 variables with don't-cares, in both forms.
    for (int code = 0; code < 6561; ++code) {
        // The base-3 digits of code fill the cells from minterm 0 up. Code 5 is 12 in base 3, so
        // cell 0 is a don't-care, cell 1 is 1 and the rest are 0.
        test::TruthTable table{3, std::vector<int>(8)};
        for (int m = 0, rest = code; m < 8; ++m, rest /= 3)
            table.values[static_cast<std::size_t>(m)] = rest % 3;
        expect_minimum(table, EquationForm::SumOfProducts);
        expect_minimum(table, EquationForm::ProductOfSums);
        if (HasFailure())
            return;
    }
}

TEST(KMapDerive, AgreesWithAnExhaustiveMinimumOnEveryFourVariableFunction)
{
    // Bit m of code is the value at minterm m, so code 9 has its ones at 0 and 3. These 65536
    // tables hold no don't-cares; the random test that follows adds them.
    for (std::uint32_t code = 0; code < (1u << 16); ++code) {
        test::TruthTable table{4, std::vector<int>(16)};
        for (int m = 0; m < 16; ++m)
            table.values[static_cast<std::size_t>(m)] = (code >> m) & 1u;
        expect_minimum(table, EquationForm::SumOfProducts);
        if (HasFailure())
            return;
    }
}

TEST(KMapDerive, AgreesWithAnExhaustiveMinimumOnRandomFourAndFiveVariableFunctionsWithDontCares)
{
    // The fixed seed makes a failing table come up again in the next run.
    std::mt19937 random(20261218);
    for (int round = 0; round < 400; ++round) {
        expect_minimum(test::random_table(random, 4, 25), EquationForm::SumOfProducts);
        // Tables of five variables alternate between the two forms, 200 rounds each.
        expect_minimum(test::random_table(random, 5, 20), round % 2 ? EquationForm::ProductOfSums
                                                                    : EquationForm::SumOfProducts);
        if (HasFailure())
            return;
    }
}

}  // namespace
}  // namespace vrx
