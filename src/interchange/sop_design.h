#pragma once
// The minimized Sum-of-Products of a combinational document (Terms, Equations, Truth Table or
// PLA Table), as the writers of Verilog and BLIF take it: per function the chosen products.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/vlx_document.h"
#include "input/names.h"
#include "minimize/simplify_options.h"
#include "terms/chart_term.h"

namespace vrx {

class Prompter;
class StopFlag;

struct SopFunction {
    std::string name;
    // The products in the routine's order; a product with mask 0 is the constant 1, and a
    // function without products is the constant 0.
    std::vector<ChartTerm> products;
};

struct SopDesign {
    std::string title;
    NameList inputs;  // variable 1 first; in a product, variable i of n is bit n - i
    std::vector<SopFunction> functions;

    int variables() const { return static_cast<int>(inputs.size()); }
    // The value of function f for the input combination whose bit n - i is variable i.
    bool evaluate(std::size_t function, std::uint32_t combination) const;
};

// The routine the Simplification command takes by default for the document: Espresso II for
// PLA tables, the PI chart otherwise.
Routine default_routine(DocKind kind);

// Runs the routine (Sum-of-Products) on the document and answers the solutions: for Petrick,
// the first minimal solution. None when the document was refused or the run failed (the
// message was shown).
std::optional<SopDesign> minimized_design(const VlxDocument& doc, Routine routine, const std::string& title,
                                          Prompter& prompter, StopFlag& stop);

}  // namespace vrx
