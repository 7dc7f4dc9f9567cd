#pragma once
// Petrick's method: every minimum-cost cover of a reduced prime implicant chart, by
// multiplying out the chart's product of sums with absorption.

#include <bitset>
#include <cstdint>
#include <list>
#include <vector>

#include "terms/chart_term.h"

namespace vrx {

class PiChart;
class Prompter;
class StopFlag;

inline constexpr int kMaxPetrickImplicants = 256;

// A set of implicant numbers (0..255) with its cost once computed.
struct PiSet {
    std::bitset<kMaxPetrickImplicants> members;
    std::uint16_t count = 0;          // implicants in the set
    std::uint16_t costly = 0;         // of those, the ones with non-zero cost
    std::uint32_t total_cost = 0;     // count + the implicants' costs

    friend bool operator==(const PiSet& a, const PiSet& b) { return a.members == b.members; }
};

using PiSetList = std::list<PiSet>;

enum class PetrickStatus { Solved, Stopped, TooManyImplicants };

struct PetrickResult {
    std::vector<ChartTerm> implicants;  // by number, `index` = the number
    PiSetList products;                 // every minimal product, in list order
};

// Runs on a chart after its first essential pass: column dominance once, numbering of the
// remaining implicants, multiplication over the remaining minterms, and the selection of
// the products of least total cost. With no minterm left the product list is empty. Shows
// the 256-implicant message through the prompter; the stop request is tested throughout the
// search and once more at its end when more than one minterm remains.
PetrickStatus petrick(PiChart& chart, PetrickResult& result, StopFlag& stop, Prompter& prompter);

// The two halves of petrick(), so that a run over several functions can apply the 256-implicant
// rule to every function before it searches any of them. Preparing applies column dominance and
// numbers the remaining implicants (Solved: ready to search); solving searches the prepared chart.
PetrickStatus petrick_prepare(PiChart& chart, PetrickResult& result, Prompter& prompter);
PetrickStatus petrick_solve(const PiChart& chart, PetrickResult& result, StopFlag& stop);

// The implicant numbers of a product in increasing order.
std::vector<int> product_members(const PiSet& product);

}  // namespace vrx
