/*
 * Keeps the dialog's choices consistent with the document and the selected routine. Opening
 * derives the initial choices and which routines are allowed; each later pick is checked against
 * those permissions, and both paths finish in apply_routine.
 */
#include "minimize/simplify_options.h"

namespace vrx {

namespace {

// Going to Espresso turns product-of-sums into sum-of-products, and returning to a PI routine does
// not bring it back. The PI option values are kept while their controls are disabled.
SimplifyDialogState apply_routine(SimplifyDialogState state)
{
    if (is_espresso(state.options.routine)) {
        state.pla_table_enabled = true;
        if (state.options.form == EquationForm::ProductOfSums)
            state.options.form = EquationForm::SumOfProducts;
        state.product_of_sums_enabled = false;
        state.pi_options_enabled = false;
    } else {
        state.pla_table_enabled = false;
        // A disabled choice cannot stay selected: the PI routines have no PLA Table form.
        if (state.options.output_format == OutputFormat::PlaTable)
            state.options.output_format = OutputFormat::Alphanumeric;
        state.product_of_sums_enabled = true;
        state.pi_options_enabled = true;
    }
    return state;
}

}  // namespace

SimplifyDialogState open_simplify_dialog(const SimplifyDocument& document)
{
    SimplifyDialogState state;
    const bool equations_in_pos = document.kind == DocKind::Equations && document.equations_in_pos;
    state.options.form = equations_in_pos ? EquationForm::ProductOfSums : EquationForm::SumOfProducts;
    state.options.routine = document.kind == DocKind::PlaTable ? Routine::EspressoMultiple : Routine::PiChart;

    int variables = document.variables;
    if (document.kind == DocKind::StateTable)
        variables += document.state_variables;
    // State variables count towards the limit of six: 4 inputs with 3 state variables make 7 and
    // disable Petrick.
    state.petrick_enabled = variables <= 6;
    // The initial routine is Espresso only for PLA Table documents, which none of these conditions
    // exclude, so the dialog never opens on a disabled routine.
    state.espresso_enabled = !(document.kind == DocKind::StateTable || equations_in_pos ||
                               (document.kind == DocKind::TruthTable && document.truth_table_rest != '0'));
    return apply_routine(state);
}

SimplifyDialogState choose_routine(SimplifyDialogState state, Routine routine)
{
    if ((is_petrick(routine) && !state.petrick_enabled) || (is_espresso(routine) && !state.espresso_enabled))
        return state;
    state.options.routine = routine;
    return apply_routine(state);
}

}  // namespace vrx
