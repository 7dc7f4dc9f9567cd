#pragma once
// The switching functions a combinational document describes (Terms, Equations, Truth Table,
// PLA Table), as a value per input combination, and what its own expressions cost. Grading
// compares two such tables on the solution's care set and the cost with the minimum.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/vlx_document.h"
#include "minimize/report_writer.h"
#include "minimize/simplify_options.h"

namespace vrx {
class Prompter;
class StopFlag;
}

namespace vrx::grade {

// Graded functions list every input combination, so their inputs are bounded.
inline constexpr int kMaxGradedVariables = 16;

enum class Value : std::uint8_t { Zero, One, Open };

struct WrittenFunction {
    std::vector<Value> values;  // per input combination, the first variable in the highest bit
    EquationForm form = EquationForm::SumOfProducts;
    long cost = 0;  // the input cost of its terms as written, in that form
};

struct FunctionTable {
    int variables = 0;
    std::vector<std::string> variableNames;
    std::vector<std::string> functionNames;
    std::vector<WrittenFunction> functions;
};

struct FunctionReading {
    std::optional<FunctionTable> table;
    std::string error;  // why there is none: the document's check message, or a limit
    bool beyondLimit = false;  // more variables than grading takes
};

// Reads the document's functions with its kind's language. A function the document leaves
// out (no description, no equation) is an error naming it.
FunctionReading read_functions(const VlxDocument& doc);

// Petrick's method finds a minimum cover up to this many variables (as the Simplification
// dialog offers it); beyond, the PI chart's irredundant cover is the yardstick.
inline constexpr int kMaxPetrickVariables = 6;

struct LeastCost {
    long cost = 0;
    bool exact = true;  // Petrick's minimum, not the PI chart's cover
};

// The least input cost of the solution's functions, each form computed when first asked for
// and kept. Any number of threads may ask at once.
class MinimumCosts {
public:
    explicit MinimumCosts(const FunctionTable& table) : table_(table), costs_(table.functions.size()) {}

    // None when the stop flag ended the computation (nothing is kept then).
    std::optional<LeastCost> least(std::size_t function, EquationForm form, StopFlag& stop) const;

private:
    const FunctionTable& table_;
    mutable std::mutex mutex_;
    mutable std::vector<std::array<std::optional<LeastCost>, 2>> costs_;  // [function][form]
};

// The first input combination where the submission differs from the solution on the
// solution's care set: the sentence saying so, or none when they agree.
std::optional<std::string> first_difference(const FunctionTable& solution, const FunctionTable& submission);

}  // namespace vrx::grade
