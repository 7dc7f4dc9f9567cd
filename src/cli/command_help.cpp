/*
 * Prints the help and version texts. The overview lists the synopsis of each entry in commands(),
 * and a command's page is the help text held by that entry, so a new entry shows up in both
 * without a change here. run_help chooses between the overview, one page, and the overview
 * followed by every page.
 */
#include <ostream>

#include "base/version.h"
#include "cli/cli.h"

namespace vrx::cli {

namespace {

// Apart from the synopsis lines the text is written by hand, so a change to the exit statuses or
// to the -o rules has to be carried over here.
void print_overview(std::ostream& out) {
    out << "Usage: vrx-cli COMMAND [FILE] [options]\n"
           "  or:  vrx-cli --help | --version\n"
           "Runs the routines of Vorlix without windows, printing what the desktop program writes\n"
           "into its output window or shows in its message boxes.\n\nCommands:\n";
    for (const Command& command : commands()) out << "  " << command.synopsis << '\n';
    out << "\nExit status: 0 success, 1 the routine refused the input or Ctrl+C stopped it (nothing\n"
           "written), 2 usage or file error; SIGTERM ends the program with nothing written.\n\n"
           "Messages go to stderr; --answers yes,no,... answers questions in order.\n"
           "Texts on the command line, in text bodies and on stdout are UTF-8; documents hold\n"
           "Latin-1. Control characters in messages are shown as \\xNN.\n"
           "-o never writes onto an input of the same command nor onto a device, FIFO or folder;\n"
           "a symbolic link is saved through.\n"
           "Run 'vrx-cli help COMMAND' or 'vrx-cli COMMAND --help' for the options of a command.\n";
}

}  // namespace

int print_version(std::ostream& out) {
    out << "vrx-cli (Vorlix) " << program_version() << '\n';
    return kSuccess;
}

int print_command_help(const Command& command, std::ostream& out) {
    out << command.help;
    return kSuccess;
}

int run_help(Context& context) {
    const auto& args = context.options.positional();
    // Handled before the count of arguments, so that 'help --all kmap' gets its own message
    // instead of printing one page.
    if (context.options.has("all")) {
        if (!args.empty()) return context.usage_error("help --all takes no command");
        print_overview(context.out);
        // Every command's page in table order, for the manual page and for reading in full.
        context.out << "\nCommands in detail:\n";
        for (const Command& command : commands()) context.out << '\n' << command.help;
        return kSuccess;
    }
    if (args.empty()) {
        print_overview(context.out);
        return kSuccess;
    }
    if (args.size() > 1) return context.usage_error("help takes one command");
    // A name not in the table gives a null pointer, which has to be caught before the page is
    // printed through it.
    const Command* command = find_command(args.front());
    if (!command) return context.usage_error("unknown command '" + args.front() + "'");
    return print_command_help(*command, context.out);
}

}  // namespace vrx::cli
