#pragma once
// The sum-of-products equations a simplification leaves for the PAL fitter: up to ten slots of
// product terms with the counts and names of the run.
//
// The variables of every term are the inputs X1..Xn followed by the state variables Q1..Qk
// (fed back from registered outputs), the first variable in the highest used bit. In a State
// Table run slots 0..k-1 hold the D flip-flop equations of Q1..Qk and slots k..k+f-1 the
// output equations; otherwise slot i holds function i.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "input/names.h"
#include "terms/chart_term.h"

namespace vrx {

inline constexpr int kEquationSlots = 10;

struct RecordedEquation {
    bool registered = false;
    int function = 0;               // index of the function within its pass
    std::vector<ChartTerm> terms;   // empty for a constant function
};

struct RecordedEquations {
    std::array<std::optional<RecordedEquation>, kEquationSlots> equations;  // by slot
    int functions = 0;       // f
    int inputs = 0;          // n
    int stateVariables = 0;  // k
    NameList inputNames;     // n names
    NameList functionNames;  // f names
    NameList stateNames;     // k names
    bool piChart = false;    // the run was made by the PI chart routine

    int outputs() const { return functions + stateVariables; }
    int variables() const { return inputs + stateVariables; }
};

// The slot of the registered function that input variable `input` reads back: a function named
// like one of its inputs is registered, and that input is its register's feedback, not a pin.
std::optional<int> feedback_slot(const RecordedEquations& equations, int input);
// How many inputs are such feedbacks (they take no input pin).
int feedback_count(const RecordedEquations& equations);

// Where a name of the equations belongs, looked up as the pin dialog does: inputs first, then
// outputs, then state variables. A register's feedback name is its output.
enum class NameRole { None, Input, Output, State };
struct NameRef {
    NameRole role = NameRole::None;
    int index = 0;
};
NameRef find_equation_name(const RecordedEquations& equations, const std::string& name);

}  // namespace vrx
