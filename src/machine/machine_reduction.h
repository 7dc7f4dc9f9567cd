#pragma once
// The exact reduction of a machine model of any size (no table's limits on columns or outputs):
// states compatible on every input combination share a state of the reduced machine, chosen
// as a closed cover of fewest compatibles.

#include <string>

#include "interchange/machine_model.h"

namespace vrx {

class StopFlag;

struct MachineReduction {
    Machine machine;    // the reduced machine: the reset state's first, names of merged states joined by '_'
    std::string error;  // why there is none (empty after a stop request)
    bool done = false;
};

MachineReduction ReduceMachineExactly(const Machine& machine, StopFlag* stop);

}  // namespace vrx
