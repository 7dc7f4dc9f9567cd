#pragma once
// IRREDUNDANT: drops cubes of a cover that the other cubes and the don't-care set cover.

#include <cstddef>
#include <vector>

#include "terms/cover.h"

namespace vrx {

// The cubes of F that stay, as indices into F in their new order: the kept redundant cubes
// (walked smallest first) in reverse order, then the relatively essential cubes, those not
// covered by the other cubes of F and D (in reverse order of F).
std::vector<std::size_t> irredundant_order(const Cover& f, const Cover& d);

// F := its irredundant cover in the order of irredundant_order.
void irredundant(Cover& f, const Cover& d);

}  // namespace vrx
