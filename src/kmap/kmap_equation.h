#pragma once
// The equation pane's text read as the map's function: its products (Sum-of-Products) or
// sums (Product-of-Sums) as terms over the map's variables, or its constant.

#include <optional>
#include <string_view>
#include <vector>

#include "input/names.h"
#include "minimize/simplify_options.h"
#include "terms/chart_term.h"

namespace vrx {

class Prompter;

struct TypedEquation {
    EquationForm form = EquationForm::SumOfProducts;
    // The terms in the order typed: products as 1-terms, sums as the 0-terms they exclude.
    std::vector<ChartTerm> terms;
    std::optional<bool> constant;  // the right side was the constant 1 (true) or 0

    // Terms by literal count: how many terms have 0, 1, ..., 5 literals.
    std::vector<int> literal_histogram(int n) const;
};

// Product-of-Sums when the text holds one of the marks, else Sum-of-Products. Plotting reads
// "(" alone; Check Solution also takes a lone ")" for a sum.
EquationForm form_of_text(std::string_view text, std::string_view marks = "(");

// Reads the text with the equation check of the Equations language (one function, the map's
// names). Shows the check's message and answers none when the text is not a correct equation.
std::optional<TypedEquation> read_equation(std::string_view text, EquationForm form, const CNames& names,
                                           int variables, Prompter& prompter);

// The names of a map of n variables: "A" to "E" and the function "F" unless entered.
CNames default_map_names(int variables);

}  // namespace vrx
