#pragma once
// The exhaustive search of EXPAND and MAKE_SPARSE: the smallest set of positions to keep
// lowered so that every blocking row keeps one of its positions lowered.

#include <cstdint>
#include <vector>

namespace vrx {

// Positions are bits of a 64-bit set (input variables in bits 0..31, outputs in 32..63). Each
// row is the set of positions that would keep the cube apart from one cube of the off-set;
// rows must not be empty. Answers a smallest set meeting every row. Among sets of that size
// the search answers the first it finds, branching on the shortest row left unmet and trying
// its positions from the lowest bit up; the answer does not depend on the order of the rows.
std::uint64_t smallest_blocking_set(std::vector<std::uint64_t> rows);

}  // namespace vrx
