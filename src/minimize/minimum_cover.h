#pragma once
// Weighted unate covering: choose columns of least total weight so that every row holds a
// chosen column. Exact by branch and bound while the search stays within `effort` (rows
// visited over all its nodes); past that the best cover found so far (at worst the greedy
// one) is answered.

#include <cstddef>
#include <vector>

namespace vrx {

struct CoverProblem {
    std::vector<long> weights;            // per column
    std::vector<std::vector<int>> rows;   // column indices; no row is empty
};

struct CoverSolution {
    std::vector<int> columns;  // ascending
    bool exact = false;        // proven minimum
};

CoverSolution minimum_cover(const CoverProblem& problem, std::size_t effort = 2000000);

}  // namespace vrx
