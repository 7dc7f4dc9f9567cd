#pragma once
// The solution file named on the command line, opened as the desktop opens a solution: only a
// state table is accepted, and a protected one opens without its password. A text body takes
// the document options. The StateTable Checker and the Partial Graph Checker read it.

#include <optional>
#include <string>

#include "sequential/state_checker.h"

namespace vrx::cli {

class Options;

class CommandLineSolution final : public SolutionSource {
public:
    CommandLineSolution(std::string path, const Options& options) : path_(std::move(path)), options_(options) {}

    std::optional<OpenedSolution> OpenSolutionFile(Prompter& prompter) override;

    std::string error;  // a usage error met while reading a text body

private:
    std::string path_;
    const Options& options_;
};

}  // namespace vrx::cli
