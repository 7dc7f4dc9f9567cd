#pragma once
// ESSENTIALS: finds the essential primes of an expanded cover.

#include "terms/cover.h"

namespace vrx {

// A cube c of F is essential when the consensus cubes of c with every other cube of F and
// every cube of D do not cover c. Each essential cube (in F order) is moved from F to the
// front of D and a copy pushed at the front of the answer E.
Cover essentials(Cover& f, Cover& d);

}  // namespace vrx
