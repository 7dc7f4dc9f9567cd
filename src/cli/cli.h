#pragma once
// vrx-cli: the routines of Vorlix without windows. Each command lives in its own
// command_*.cpp and is listed once in commands.cpp.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_prompter.h"
#include "cli/options.h"

namespace vrx::cli {

// Exit statuses.
inline constexpr int kSuccess = 0;
inline constexpr int kRefused = 1;  // the routine refused the input or an answer ended it
inline constexpr int kUsage = 2;    // usage error, unreadable or unwritable file

struct Context {
    Options options;
    std::ostream& out;
    std::ostream& err;
    CliPrompter& prompter;

    // Prints "vrx-cli: <text>" to stderr and answers kUsage.
    int usage_error(std::string_view text) const;
};

struct Command {
    std::string_view name;
    std::string_view synopsis;  // one line for the command list
    std::string_view help;      // the full text of `help NAME`
    std::vector<std::string_view> options;  // long options it takes, without "--"
    int (*run)(Context&);
};

std::span<const Command> commands();
const Command* find_command(std::string_view name);

// The answers to --version and COMMAND --help.
int print_version(std::ostream& out);
int print_command_help(const Command& command, std::ostream& out);

// Options every command that reads a document takes.
std::vector<std::string_view> document_options();

}  // namespace vrx::cli
