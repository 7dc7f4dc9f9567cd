#pragma once
// The choices of the Simplification options dialog (201) as plain values, and the rules that
// enable its controls. The desktop dialog and vrx-cli both fill a SimplifyOptions.

#include "storage/document_kind.h"

namespace vrx {

// Option codes as the documents and the report know them ('0', '1', ...).
enum class OutputFormat : char { Alphanumeric = '0', Binary = '1', PlaTable = '2' };
enum class EquationForm : char { SumOfProducts = '0', ProductOfSums = '1' };
enum class Routine : char {
    PiChart = '0',
    PetrickAll = '1',
    Petrick5 = '2',
    EspressoMultiple = '3',
    EspressoSingle = '4',
};

constexpr bool is_espresso(Routine routine)
{
    return routine == Routine::EspressoMultiple || routine == Routine::EspressoSingle;
}
constexpr bool is_petrick(Routine routine) { return routine == Routine::PetrickAll || routine == Routine::Petrick5; }

struct SimplifyOptions {
    OutputFormat output_format = OutputFormat::Alphanumeric;
    EquationForm form = EquationForm::SumOfProducts;
    Routine routine = Routine::PiChart;
    // PI chart and Petrick only.
    bool complemented = false;  // "Complemented Functions"
    bool all_primes = false;    // "Display All Prime Implicants"
    bool essentials = false;    // "Identify Essential Prime Implicants"
    bool costs = false;         // "Display Input and Gate Costs"
    bool overwrite = false;     // "Overwrite the Output Window" (never enabled)

    friend bool operator==(const SimplifyOptions&, const SimplifyOptions&) = default;
};

// What the dialog needs to know about the document it is opened for.
struct SimplifyDocument {
    DocKind kind = DocKind::Terms;
    int variables = 1;
    int state_variables = 0;          // State Table documents
    bool equations_in_pos = false;    // Equations document written in product-of-sums form
    char truth_table_rest = '0';      // Truth Table: value of unlisted rows
};

// The dialog's choices and which controls accept input.
struct SimplifyDialogState {
    SimplifyOptions options;
    bool pla_table_enabled = false;       // 607
    bool product_of_sums_enabled = true;  // 610
    bool petrick_enabled = true;          // 613, 614
    bool espresso_enabled = true;         // 615, 616
    bool pi_options_enabled = true;       // 618 .. 621
    // 622 "Overwrite the Output Window" is never enabled.

    friend bool operator==(const SimplifyDialogState&, const SimplifyDialogState&) = default;
};

// The dialog as it opens for the document: initial values, disabled routines, and the
// routine's own enabling applied once.
SimplifyDialogState open_simplify_dialog(const SimplifyDocument& document);

// The dialog after the user picks a routine (a disabled routine leaves the state unchanged).
SimplifyDialogState choose_routine(SimplifyDialogState state, Routine routine);

}  // namespace vrx
