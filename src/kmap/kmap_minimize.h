#pragma once
// Minimizing a completed map with its PI chart / Petrick simplifier (routine Petrick all):
// the lists the solution checks and the tutorial judge against, and the equation text that
// Derive Min Equation writes.

#include <optional>
#include <string>
#include <vector>

#include "input/names.h"
#include "minimize/simplify_options.h"
#include "terms/chart_term.h"

namespace vrx {

class CKMap_Map;
class Prompter;
class StopFlag;

struct MapMinimum {
    EquationForm form = EquationForm::SumOfProducts;
    bool covers_all = false;   // every minterm of the covered kind: the function is constant
    bool covers_none = false;  // nothing to cover: constant as well
    std::vector<ChartTerm> primes;      // every prime implicant (the universal term when covers_all)
    std::vector<ChartTerm> essentials;  // chosen in the first pass (the universal term when covers_all)
    // Every minimal product of the chart that remains after the essentials, each in increasing
    // implicant number.
    std::vector<std::vector<ChartTerm>> products;

    bool constant() const { return covers_all || covers_none; }
    // The constant value of the function when it is constant.
    bool constant_value() const { return covers_all == (form == EquationForm::SumOfProducts); }
    // The essential implicants plus the first minimal product.
    std::vector<ChartTerm> first_solution() const;
};

// Minimizes a completed map. None after a stop request or failure (its message shown).
std::optional<MapMinimum> minimize_map(const CKMap_Map& map, EquationForm form, StopFlag& stop, Prompter& prompter);

// Derive Min Equation's text: every minimal solution as a Petrick block of the report, in
// Alphanumeric form, each equation line ending with '.'. Appended to `pane`, after a rule of
// fifty '*' when the pane holds text. False after a stop request or failure.
bool derive_min_equation(const CKMap_Map& map, EquationForm form, const CNames& names, std::string& pane,
                         StopFlag& stop, Prompter& prompter);

}  // namespace vrx
