#pragma once
// Weighted unate covering: choose columns of least total weight so that every row holds a
// chosen column. Exact by branch and bound while the search stays within `effort` (rows
// visited over all its nodes); past that the best cover found so far (at worst the greedy
// one) is answered.

#include <cstddef>
#include <optional>
#include <vector>

namespace vrx {

struct CoverProblem {
    std::vector<long> weights;            // per column
    std::vector<std::vector<int>> rows;   // column indices; no row is empty
};

struct CoverSolution {
    std::vector<int> columns;  // ascending
    bool exact = false;        // proven minimum
    bool found = true;         // false: no cover weighs less than the bound asked for
};

// `below`, when given, is a weight the answer must stay under (a cover known by other
// means): the search prunes by it from the start, and when no cover weighs less the answer
// has no columns and `found` false.
CoverSolution minimum_cover(const CoverProblem& problem, std::size_t effort = 2000000,
                            std::optional<long> below = std::nullopt);

// A cover made lighter by exchanges: a column whose rows the others all cover leaves, and a
// column gives way to a lighter one that covers every row it alone covers, until neither
// applies. `columns` must cover every row; the answer is ascending. A local search: fast on
// problems too large for the exact one, and never heavier than the cover it starts from.
std::vector<int> lighter_cover(const CoverProblem& problem, std::vector<int> columns);

}  // namespace vrx
