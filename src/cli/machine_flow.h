#pragma once
// The machine flow of vrx-cli without a state table's limits: a KISS2 file or a state graph
// read as a machine model, and the machine written in the form the output's extension names.

#include <optional>
#include <string>

#include "interchange/machine_model.h"

namespace vrx::cli {

struct Context;

// True for a path naming a KISS2 file (.kiss2, .kiss).
bool is_kiss2_path(const std::string& path);

// The machine of a KISS2 file, or of a state graph document; none with the exit status after
// its message.
struct MachineLoad {
    std::optional<Machine> machine;
    int status = 0;
};
MachineLoad load_machine(Context& context, const std::string& path);

// Why the output path cannot take a machine, or none: .kiss2, .kiss, .v, .blif.
std::optional<std::string> machine_output_error(const std::string& out, const std::string& input);

// Writes the machine in the form the path's extension names (--testbench for Verilog).
int write_machine(Context& context, const Machine& machine, const std::string& path);

// reduce --exact on a machine model: the reduced machine to -o, or printed as KISS2.
int run_reduce_machine(Context& context);

}  // namespace vrx::cli
