#pragma once
// OpenSolutionFile's reading of the chosen file: a .vlx state table opened as a solution (a
// protected one unscrambled without its password); any other kind is refused with its message.
// The StateTable Checker and the Partial Graph Checker share it, on the desktop and in vrx-cli.

#include <optional>
#include <string>

#include "sequential/state_checker.h"

namespace vrx {

class Prompter;

std::optional<OpenedSolution> open_solution_file(const std::string& path, Prompter& prompter);

}  // namespace vrx
