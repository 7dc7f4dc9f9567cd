#pragma once
// Verilog (IEEE 1364-2005, synthesizable) from Vorlix's results: a combinational module with
// one assign per function from its minimized Sum-of-Products, and a clocked module of a state
// machine with the state register in its current assignment. Optionally a self-checking
// testbench follows the design in the same file; its expected outputs are Vorlix's own
// evaluation, and it prints "PASS" or "FAIL: <count> mismatches" and each mismatch.

#include <cstdint>
#include <string>

#include "interchange/sop_design.h"

namespace vrx {

struct Machine;

enum class ResetKind { Synchronous, Asynchronous };

struct VerilogOptions {
    bool testbench = false;
    ResetKind reset = ResetKind::Synchronous;  // machines: how `reset` returns to the reset state
    std::uint32_t seed = 1;                    // of the testbench's random inputs
    int sequences = 8;                         // machines: random input sequences, each from reset
    int steps = 24;                            // machines: clock cycles per sequence
};

// Combinational testbenches try every input combination up to this many inputs, else as many
// random ones as that would be.
inline constexpr int kExhaustiveInputs = 12;

std::string write_verilog(const SopDesign& design, const VerilogOptions& options);

// The clocked module of a machine: ports clk and reset (active high, to the first state), the
// inputs and the outputs; Mealy outputs follow state and inputs, Moore outputs the state.
std::string write_verilog_machine(const Machine& machine, const VerilogOptions& options);

}  // namespace vrx
