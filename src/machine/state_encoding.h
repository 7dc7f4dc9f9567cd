#pragma once
// State encodings of a machine model: straight binary, Gray, one-hot, and an adjacency
// encoding that gives states with the same next states or outputs codes close together.

#include <string>
#include <vector>

#include "interchange/machine_model.h"

namespace vrx {

enum class Encoding { Binary, Gray, OneHot, Adjacency };

// Codes as bit texts ('0'/'1', the first state variable first), one per state, all of one width.
using StateCodes = std::vector<std::string>;

StateCodes encode_states(const Machine& machine, Encoding encoding);

}  // namespace vrx
