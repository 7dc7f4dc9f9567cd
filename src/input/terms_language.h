#pragma once
// The Terms language: per function a list of 1-terms, an optional list of 0-terms and an
// optional list of don't-care terms, ended by a period:
//     1 3 5, 0 2, 7.
// Comments in {braces}; a description may span lines; an empty line ends a description.

#include <string>
#include <vector>

#include "input/check_result.h"
#include "input/input_params.h"

namespace vrx {

class Prompter;
class TermIntake;

// Checks the body lines against the parameters; with an intake, every term is handed to it.
// Shows at most one message through the prompter.
CheckResult check_terms(const std::vector<std::string>& lines, const InputParams& params, TermIntake* intake,
                        Prompter& prompter);

}  // namespace vrx
