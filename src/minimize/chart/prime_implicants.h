#pragma once
// Prime implicants by iterated consensus.

#include "terms/term_list.h"

namespace vrx {

class StopFlag;

// Turns the list into exactly its prime implicants: absorbed terms are removed and each new
// consensus term is placed directly after the term that produced it. Answers false when a
// stop was requested (tested after each step of the outer walk); the list is then partial.
bool generate_prime_implicants(TermList& list, StopFlag& stop);

}  // namespace vrx
