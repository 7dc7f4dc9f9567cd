#pragma once
// The order in which multiplying out the product of sums lists its products, found from the
// products themselves.

#include <cstddef>
#include <vector>

#include "minimize/petrick_search.h"

namespace vrx {

// Sorts irredundant covers of the sums (sums[m]: the implicants covering minterm m) into the
// order of the product list that the multiplication with absorption leaves after the last
// minterm.
void order_as_multiplied(std::vector<ImplicantRow>& covers, const std::vector<std::vector<std::size_t>>& sums);

}  // namespace vrx
