#include <ostream>

#include "cli/cli.h"

namespace vrx::cli {

int run_help(Context& context) {
    const auto& args = context.options.positional();
    if (args.empty()) {
        context.out << "vrx-cli: the routines of Vorlix without windows.\n"
                       "usage: vrx-cli COMMAND [FILE] [options]\n\ncommands:\n";
        for (const Command& command : commands()) context.out << "  " << command.synopsis << '\n';
        context.out << "\nExit status: 0 success, 1 the routine refused the input or Ctrl+C stopped it (nothing\n"
                       "written), 2 usage or file error; SIGTERM ends the program with nothing written.\n"
                       "Messages go to stderr; --answers yes,no,... answers questions in order.\n"
                       "Texts on the command line, in text bodies and on stdout are UTF-8; documents hold\n"
                       "Latin-1. Control characters in messages are shown as \\xNN.\n"
                       "-o never writes onto an input of the same command nor onto a device, FIFO or folder;\n"
                       "a symbolic link is saved through.\n"
                       "Run 'vrx-cli help COMMAND' for the options of a command.\n";
        return kSuccess;
    }
    const Command* command = find_command(args.front());
    if (!command) return context.usage_error("unknown command '" + args.front() + "'");
    context.out << command->help;
    return kSuccess;
}

}  // namespace vrx::cli
