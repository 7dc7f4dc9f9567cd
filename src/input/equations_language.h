#pragma once
// The Equations language: one Boolean equation per function over the document's names,
// in Sum-of-Products form (format code '0')
//     F = A B' + C.
// or in Product-of-Sums form (format code '1')
//     F = (A + B')(C).
// A right-hand side of only 1 / 0, or (1) / (0), makes the function a constant. Comments in
// {braces}; an equation may span lines (joined without a separator) and ends at its period.

#include <string>
#include <string_view>
#include <vector>

#include "input/check_result.h"
#include "input/input_params.h"

namespace vrx {

class CNames;
class Prompter;
class TermIntake;

namespace equation_form {
inline constexpr char SumOfProducts = '0';
inline constexpr char ProductOfSums = '1';
}  // namespace equation_form

// What the check learnt about one function; the PI chart simplifier and the Karnaugh-map
// tutor read the constant marks after the check.
struct EquationMarks {
    bool defined = false;  // an equation for it was read
    bool constant_one = false;
    bool constant_zero = false;
    friend bool operator==(const EquationMarks&, const EquationMarks&) = default;
};

struct EquationsCheck {
    CheckResult result;
    std::vector<EquationMarks> functions;  // one per function of the document
    explicit operator bool() const { return result.ok; }
};

// Checks the body lines (the format code of params chooses the form); with an intake, each
// product is handed over as a 1-term and each sum as a 0-term of the function named on the
// left of '='. Shows at most one message through the prompter.
EquationsCheck check_equations(const std::vector<std::string>& lines, const InputParams& params, const CNames& names,
                               TermIntake* intake, Prompter& prompter);

// The same check of a single text taken as one block (the Karnaugh-map tutor's equation
// pane): no block collecting, so no missing-period message. Line breaks in the text join the
// lines without a separator, as in a body; the caret is counted in the text's own lines.
EquationsCheck check_equation_text(std::string_view text, const InputParams& params, const CNames& names,
                                   TermIntake* intake, Prompter& prompter);

}  // namespace vrx
