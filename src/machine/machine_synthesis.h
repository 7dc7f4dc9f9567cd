#pragma once
// An encoded machine as two-level logic: the next-state bits and the outputs as functions of
// the inputs and the present state bits, minimized by the strong Espresso; and that logic
// written as a Berkeley PLA, a BLIF model with latches, or a clocked Verilog module.

#include <string>

#include "interchange/machine_model.h"
#include "machine/state_encoding.h"
#include "minimize/strong/pla.h"

namespace vrx {

struct SynthesizedMachine {
    std::string title;
    std::vector<std::string> inputs;          // the machine's inputs
    std::vector<std::string> outputs;         // the machine's outputs
    std::vector<std::string> stateVariables;  // Q1, Q2, ...
    std::string resetCode;
    StateCodes codes;
    wide::Pla pla;     // inputs then state bits; next-state bits then outputs (the header)
    wide::Cubes cover;  // the minimized cover
    int literals = 0;   // input literals of the cover's cubes
};

// The encoded machine's functions: transitions give the on-set and don't-care set, codes no
// state has are don't cares throughout. The transitions of a state must not overlap.
wide::Pla encoded_functions(const Machine& machine, const StateCodes& codes);
// The same as a Berkeley PLA of type fd.
std::string encoded_pla_text(const Machine& machine, const StateCodes& codes);

SynthesizedMachine synthesize_machine(const Machine& machine, const StateCodes& codes);

// One-hot machines of more states than this are encoded with rows that test the state's own
// bit only, in place of listing every unused code as a don't care.
inline constexpr std::size_t kOneHotStates = 64;

// Tries the adjacency encoding, binary, Gray and one-hot, and keeps the one of fewest literals
// (then fewest cubes).
SynthesizedMachine synthesize_best(const Machine& machine, Encoding& chosen);

std::string synthesized_pla(const SynthesizedMachine& result);
std::string synthesized_blif(const SynthesizedMachine& result);
std::string synthesized_verilog(const SynthesizedMachine& result);

}  // namespace vrx
