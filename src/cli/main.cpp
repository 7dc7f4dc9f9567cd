/*
 * Turns the command line into one call of a command's run function and returns its exit status.
 * Help, version and unknown commands are settled first; then the options are parsed into the
 * context that the command receives.
 */
#include <algorithm>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/interrupt_stop.h"

int main(int argc, char** argv) {
    using namespace vrx::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
        args.assign({"help"});
    }
    if (args.front() == "--version" || args.front() == "-V") return print_version(std::cout);
    const Command* command = find_command(args.front());
    if (!command) {
        std::cerr << "vrx-cli: unknown command '" << args.front() << "' (try 'vrx-cli help')\n";
        return kUsage;
    }
    // "vrx-cli COMMAND --help" describes the command, whatever else the line holds.
    if (std::find(args.begin() + 1, args.end(), "--help") != args.end())
        return print_command_help(*command, std::cout);

    CliPrompter prompter(std::cerr);
    Context context{{}, std::cout, std::cerr, prompter};
    std::vector<std::string_view> accepted = command->options;
    // Added to every command's own list, so --answers works everywhere without each command naming
    // it.
    accepted.push_back("answers");
    if (auto error = context.options.parse(std::span(args).subspan(1), accepted))
        return context.usage_error(*error);
    // The answers must be in place before the command runs, since the prompter is what it asks.
    if (auto answers = context.options.value("answers"); answers && !prompter.set_answers(*answers))
        return context.usage_error("--answers takes yes, no, ok, cancel and retry, separated by commas");

    // Installed only once the arguments have been accepted, just before the work starts.
    install_interrupt_handling();
    try {
        return command->run(context);
    } catch (const std::bad_alloc&) {
        // The routine could not finish its work: a refusal with its message, nothing written.
        context.err << "vrx-cli: out of memory\n";
        return kRefused;
    }
}
