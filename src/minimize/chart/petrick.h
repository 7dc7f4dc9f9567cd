#pragma once
// Petrick's method: every minimum-cost cover of a reduced prime implicant chart, by
// multiplying out the chart's product of sums with absorption.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "terms/chart_term.h"

namespace vrx {

class PiChart;
class Prompter;
class StopFlag;

inline constexpr int kMaxPetrickImplicants = 256;

// How many minimal products of one function are kept at most (40 bytes each, sorted through
// keys of a byte per implicant). A function with more ends the run as an allocation failure
// does: their report would run to gigabytes.
inline constexpr std::uint64_t kPetrickProductBudget = 1'000'000;

// How many of the minimal products, in list order, a run wants: all, or the first five that
// "Petrick -- Maximum of 5 Minimal Solutions" reports.
inline constexpr std::size_t kAllPetrickProducts = SIZE_MAX;
inline constexpr std::size_t kPetrick5Products = 5;

// A set of implicant numbers (0..255) with its cost once computed.
struct PiSet {
    std::bitset<kMaxPetrickImplicants> members;
    std::uint16_t count = 0;          // implicants in the set
    std::uint16_t costly = 0;         // of those, the ones with non-zero cost
    std::uint32_t total_cost = 0;     // count + the implicants' costs

    friend bool operator==(const PiSet& a, const PiSet& b) { return a.members == b.members; }
};

using PiSetList = std::vector<PiSet>;

enum class PetrickStatus { Solved, Stopped, TooManyImplicants };

struct PetrickResult {
    std::vector<ChartTerm> implicants;  // by number, `index` = the number
    PiSetList products;                 // every minimal product (or the first wanted), in list order
    std::size_t wanted = kAllPetrickProducts;
};

// Thrown, as an allocation failure, when a function has more minimal products than the budget.
class PetrickBudgetExceeded : public std::bad_alloc {
public:
    explicit PetrickBudgetExceeded(std::uint64_t at_least) : at_least_(at_least) {}
    const char* what() const noexcept override { return "more minimal products than Petrick keeps"; }
    std::uint64_t at_least() const { return at_least_; }  // minimal products the function has

private:
    std::uint64_t at_least_;
};

// The number of minimal products (at least) of the last function on this thread whose search
// ended on the budget, for a program that says why its run failed; cleared when taken.
std::optional<std::uint64_t> take_petrick_budget_exceeded();

// Runs on a chart after its first essential pass: column dominance once, numbering of the
// remaining implicants, multiplication over the remaining minterms, and the selection of
// the products of least total cost (the first `wanted` of them in list order). With no
// minterm left the product list is empty. Shows the 256-implicant message through the
// prompter; the stop request is tested throughout the search and once more at its end when
// more than one minterm remains. Throws PetrickBudgetExceeded when all products are wanted
// and there are more than kPetrickProductBudget.
PetrickStatus petrick(PiChart& chart, PetrickResult& result, StopFlag& stop, Prompter& prompter,
                      std::size_t wanted = kAllPetrickProducts);

// The two halves of petrick(), so that a run over several functions can apply the 256-implicant
// rule to every function before it searches any of them. Preparing applies column dominance and
// numbers the remaining implicants (Solved: ready to search); solving searches the prepared chart.
PetrickStatus petrick_prepare(PiChart& chart, PetrickResult& result, Prompter& prompter,
                              std::size_t wanted = kAllPetrickProducts);
PetrickStatus petrick_solve(const PiChart& chart, PetrickResult& result, StopFlag& stop);

// The implicant numbers of a product in increasing order.
std::vector<int> product_members(const PiSet& product);

}  // namespace vrx
