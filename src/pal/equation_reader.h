#pragma once
// Reads the recorded equations back from the text of an output window: the solution lines of
// the last Sum-of-Products report in it, in Alphanumeric or Binary Form.

#include <string_view>

#include "pal/recorded_equations.h"

namespace vrx {

class OutputText;

// The names of the document the report was made from. For a State Table run the state
// variable names are given and the flip-flop lines read are "D(name) = ...".
struct EquationNames {
    NameList inputs;
    NameList functions;
    NameList stateVariables;
};

// The equations of the last report in text (the text after the last line of fifty '*').
// A function whose solution line is missing, unreadable or written in product-of-sums form
// leaves its slot empty; so do all functions of a State Table run with other than D
// flip-flops, and all of a run too large for the device (more than 10 outputs, or outputs and
// inputs above 22). The counts and names are always those given.
RecordedEquations read_recorded_equations(std::string_view text, const EquationNames& names);

// The equations an output window holds for the fitter: the solutions the last
// Sum-of-Products run recorded with it, or, when it holds none (a saved report read back),
// those read from its text. The counts and names are those given.
RecordedEquations recorded_equations(const OutputText& output, const EquationNames& names);

// The names a saved report implies when only its text is at hand: the function names and
// the state-variable names in the order of the last report's solution lines ("D(Q1) = ..."
// gives Q1), with the given input names.
EquationNames names_from_report(std::string_view text, NameList inputs);

}  // namespace vrx
