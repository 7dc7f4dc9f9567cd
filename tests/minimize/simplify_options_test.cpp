// The enabling rules of the Simplification options dialog.

#include <gtest/gtest.h>

#include "minimize/simplify_options.h"

namespace vrx {
namespace {

TEST(SimplifyDialog, InitialChoicesFollowTheDocument)
{
    const SimplifyDialogState terms = open_simplify_dialog({DocKind::Terms, 4});
    EXPECT_EQ(terms.options, SimplifyOptions{});
    EXPECT_TRUE(terms.petrick_enabled && terms.espresso_enabled && terms.pi_options_enabled);
    EXPECT_FALSE(terms.pla_table_enabled);

    const SimplifyDialogState pla = open_simplify_dialog({DocKind::PlaTable, 4});
    EXPECT_EQ(pla.options.routine, Routine::EspressoMultiple);
    EXPECT_TRUE(pla.pla_table_enabled);
    EXPECT_FALSE(pla.pi_options_enabled || pla.product_of_sums_enabled);

    const SimplifyDialogState pos_equations = open_simplify_dialog({DocKind::Equations, 3, 0, true});
    EXPECT_EQ(pos_equations.options.form, EquationForm::ProductOfSums);
    EXPECT_FALSE(pos_equations.espresso_enabled);
}

TEST(SimplifyDialog, DisabledRoutines)
{
    EXPECT_TRUE(open_simplify_dialog({DocKind::Terms, 6}).petrick_enabled);
    EXPECT_FALSE(open_simplify_dialog({DocKind::Terms, 7}).petrick_enabled);
    // State tables count their state variables and have no Espresso routine.
    const SimplifyDialogState state = open_simplify_dialog({DocKind::StateTable, 4, 3});
    EXPECT_FALSE(state.petrick_enabled);
    EXPECT_FALSE(state.espresso_enabled);
    EXPECT_FALSE(open_simplify_dialog({DocKind::TruthTable, 3, 0, false, '2'}).espresso_enabled);
    EXPECT_TRUE(open_simplify_dialog({DocKind::TruthTable, 3, 0, false, '0'}).espresso_enabled);

    // A disabled routine cannot be chosen.
    const SimplifyDialogState big = open_simplify_dialog({DocKind::Terms, 7});
    EXPECT_EQ(choose_routine(big, Routine::PetrickAll), big);
}

TEST(SimplifyDialog, EspressoTurnsProductOfSumsIntoSumOfProducts)
{
    SimplifyDialogState state = open_simplify_dialog({DocKind::Terms, 4});
    state.options.form = EquationForm::ProductOfSums;
    state = choose_routine(state, Routine::EspressoSingle);
    EXPECT_EQ(state.options.form, EquationForm::SumOfProducts);
    EXPECT_FALSE(state.product_of_sums_enabled || state.pi_options_enabled);
    EXPECT_TRUE(state.pla_table_enabled);

    state.options.output_format = OutputFormat::PlaTable;
    state = choose_routine(state, Routine::PiChart);
    EXPECT_EQ(state.options.form, EquationForm::SumOfProducts);
    EXPECT_TRUE(state.product_of_sums_enabled && state.pi_options_enabled);
    EXPECT_FALSE(state.pla_table_enabled);
    EXPECT_EQ(state.options.output_format, OutputFormat::Alphanumeric);  // no PLA Table form here
}

}  // namespace
}  // namespace vrx
