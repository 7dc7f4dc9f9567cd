#pragma once
// The per-function procedure of the PI chart and Petrick routines: which kind is covered,
// completion of the lists, constant functions, prime implicants, costs, and the chart or
// Petrick's method.

#include <optional>

#include "minimize/chart/function_result.h"
#include "minimize/chart/petrick.h"
#include "minimize/chart/pi_chart.h"
#include "minimize/simplify_options.h"
#include "terms/term_list.h"
#include "terms/term_list_kind.h"

namespace vrx {

class Prompter;
class StopFlag;

// The given terms of one function and how to read them.
struct FunctionProblem {
    TermList ones;
    TermList zeros;
    TermList dont_cares;
    int variables = 1;
    DocKind kind = DocKind::Terms;
    bool term_texts = false;  // terms are products (expanded to minterms), not minterm numbers
    char rest = '0';          // Truth / PLA Table: value of unlisted rows ('0', '1', '2')
    EquationForm form = EquationForm::SumOfProducts;
    bool complemented = false;
    Routine routine = Routine::PiChart;
    std::optional<bool> equation_constant;  // Equations: the function is the constant 1 (true) or 0
};

// The list kind a run covers: one-terms for Sum-of-Products (Product-of-Sums when complemented),
// else zero-terms.
TermListKind covered_kind(EquationForm form, bool complemented);

enum class FunctionStatus { Done, Stopped, Failed };

// Minimizes one function. The problem's lists are used up. Failed when Petrick has more than
// 256 implicants (message shown) or the chart cannot cover a minterm.
FunctionStatus minimize_function(FunctionProblem& problem, FunctionResult& result, StopFlag& stop,
                                 Prompter& prompter);

// minimize_function in two steps, so that a run over several functions meets the 256-implicant
// rule of every function before it starts Petrick's search on any: preparing does everything
// but that search (Done: the function waits in `pending` when it needs the search), finishing
// runs it.
struct PendingPetrick {
    std::optional<PiChart> chart;
    PetrickResult petrick;
};
FunctionStatus prepare_function(FunctionProblem& problem, FunctionResult& result, PendingPetrick& pending,
                                StopFlag& stop, Prompter& prompter);
FunctionStatus finish_function(FunctionResult& result, PendingPetrick& pending, StopFlag& stop);

// Fills the lists of the problem as its document kind asks (step "completing the lists"),
// then answers the consensus list and the target list.
struct ChartLists {
    TermList consensus;
    TermList targets;
};
std::optional<ChartLists> complete_lists(FunctionProblem& problem, StopFlag& stop);

}  // namespace vrx
