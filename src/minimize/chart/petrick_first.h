#pragma once
// The first covers of least cost in the order of the multiplied-out product list, found
// without making the others.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "minimize/chart/petrick_order.h"
#include "minimize/chart/petrick_search.h"

namespace vrx {

class StopFlag;

// The first `wanted` covers of cost `least` (the least cost of a cover of the sums) in the
// order of the final product list, or all of them when there are fewer; none when a stop was
// requested. `weights` as for CoverSearch, whose `search` is over the same sums.
std::optional<std::vector<ImplicantRow>> first_covers_in_order(const ChartSums& sums,
                                                               const std::vector<std::uint32_t>& weights,
                                                               const CoverSearch& search, std::uint32_t least,
                                                               std::size_t wanted, StopFlag& stop);

}  // namespace vrx
