#pragma once
// What the PI chart / Petrick simplifier keeps of one function until its report is written.

#include <cstdint>
#include <vector>

#include "minimize/chart/petrick.h"
#include "terms/term_list.h"

namespace vrx {

struct FunctionResult {
    static constexpr int kPiChartCount = 255;

    TermList primes;     // every prime implicant, in list order ("Display All Prime Implicants")
    TermList solution;   // the chosen implicants in the order chosen; index 1 = first-pass essential
    int implicant_count = kPiChartCount;  // Petrick: numbered implicants
    std::vector<ChartTerm> implicants;    // Petrick: the numbered implicants by number
    PiSetList products;                   // Petrick: every minimal product
    bool constant_one = false;   // the covered set is every minterm
    bool constant_zero = false;  // nothing to cover

    bool constant() const { return constant_one || constant_zero; }
};

}  // namespace vrx
