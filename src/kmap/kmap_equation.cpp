/*
 * Turns equation text into terms over the map's variables. read_equation describes a map of one
 * function to the equation check and passes it an EquationTerms, which gathers the terms; these
 * are then moved into the result along with a constant the check reports. The form is the caller's
 * choice: form_of_text only looks for marks and parses nothing.
 */
#include "kmap/kmap_equation.h"

#include "input/equations_language.h"
#include "input/term_intake.h"

namespace vrx {

namespace {

// Takes the terms the equation check hands over, in the order of the text.
class EquationTerms final : public TermIntake {
public:
    explicit EquationTerms(int variables) : variables_(variables) {}
    Kind kind() const override { return Kind::PiChart; }
    bool begin(const IntakeSetup&) override { return true; }
    bool add_term(int, TermListKind, Prompter&) override
    {
        // The term comes from fields.input_text, not from the arguments; text that yields no term
        // adds nothing and returns false.
        std::optional<ChartTerm> term = parse_term(fields.input_text, variables_);
        if (!term)
            return false;
        terms.push_back(*term);
        return true;
    }

    std::vector<ChartTerm> terms;

private:
    int variables_;
};

}  // namespace

std::vector<int> TypedEquation::literal_histogram(int n) const
{
    // One slot more than n, so with n = 4 a term with all four literals still has a place, slot 4.
    std::vector<int> histogram(static_cast<std::size_t>(n) + 1);
    for (const ChartTerm& term : terms)
        ++histogram[static_cast<std::size_t>(literal_count(term, n))];
    return histogram;
}

EquationForm form_of_text(std::string_view text, std::string_view marks)
{
    return text.find_first_of(marks) != std::string_view::npos ? EquationForm::ProductOfSums
                                                                : EquationForm::SumOfProducts;
}

std::optional<TypedEquation> read_equation(std::string_view text, EquationForm form, const CNames& names,
                                           int variables, Prompter& prompter)
{
    InputParams params;
    params.functions = 1;
    params.variables = static_cast<std::uint8_t>(variables);
    params.format = form == EquationForm::ProductOfSums ? equation_form::ProductOfSums : equation_form::SumOfProducts;
    params.names = names_code::Entered;
    EquationTerms intake(variables);
    const EquationsCheck check = check_equation_text(text, params, names, &intake, prompter);
    if (!check)
        return std::nullopt;
    TypedEquation equation;
    equation.form = form;
    equation.terms = std::move(intake.terms);
    // The constant stays unset for an ordinary equation. Since false means the constant 0, test
    // has_value() before the value.
    if (!check.functions.empty()) {
        if (check.functions.front().constant_one)
            equation.constant = true;
        else if (check.functions.front().constant_zero)
            equation.constant = false;
    }
    return equation;
}

CNames default_map_names(int variables) { return CNames(variables, 1, 0, NameStyle::KarnaughMap); }

}  // namespace vrx
