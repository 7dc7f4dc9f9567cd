#pragma once
// MAKE_SPARSE: the last step of the multiple-output routine. Lowers every output bit that
// the cover does not need, then raises the inputs of the cubes that lost outputs as far as
// the off-set allows.

#include "terms/cover.h"

namespace vrx {

void make_sparse(Cover& f, const Cover& d, const Cover& r);

}  // namespace vrx
