#pragma once
// Whether a single-output cover holds every minterm of its n inputs, without enumerating
// them: recursive cofactoring on the most binate variable, with the unate and minterm-count
// shortcuts. Works for n up to 32.

#include "terms/cover.h"

namespace vrx {

bool is_tautology(const SingleCover& f);

}  // namespace vrx
