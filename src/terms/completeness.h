#pragma once
// Whether a function's given terms leave no minterm unspecified.

#include "terms/i_array.h"

namespace vrx {

// True when the function's one-terms, zero-terms and don't-care terms together cover all
// 2^n minterms of its n variables (1..32).
bool lists_cover_all_minterms(const iArray& lists, int function, int n);

}  // namespace vrx
