#include <algorithm>
#include <array>
#include <ostream>

#include "cli/cli.h"

namespace vrx::cli {

int run_help(Context& context);
int run_check(Context& context);

std::vector<std::string_view> document_options() {
    return {"kind", "vars", "funcs", "format", "form", "out-format", "rest", "names", "fnames", "state-vars",
            "inputs", "outputs", "columns", "name-length", "moore", "headings", "codes", "code-format",
            "svar-names", "title", "password", "answers", "crlf", "verbose"};
}

namespace {

std::vector<std::string_view> with_document_options(std::initializer_list<std::string_view> own) {
    std::vector<std::string_view> all = document_options();
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

const std::vector<Command>& table() {
    static const std::vector<Command> commands{
        {"help", "help [COMMAND]            what the commands do",
         "vrx-cli help [COMMAND]\n"
         "  Lists the commands, or describes one.\n",
         {}, run_help},
        {"check", "check FILE                 Check Syntax of a document",
         "vrx-cli check FILE [options]\n"
         "  Runs Check Syntax on the document. Prints nothing when it is correct; otherwise prints\n"
         "  the message to stderr and exits 1.\n"
         "  FILE is a plain-text body ('-' for stdin) described by the document options:\n"
         "    --kind terms            the document kind [terms]\n"
         "    --vars N, --funcs M     input variables and functions, 1 to 32 [4, 1]\n"
         "    --format dec|bin|hex|oct  number format of the terms [dec]\n"
         "    --names \"A B C\", --fnames \"F G\"  entered names [default names]\n"
         "  --where   also prints 'at line L, column C' of the failing token\n"
         "  --print   prints the body as the check leaves it\n",
         with_document_options({"where", "print"}), run_check},
    };
    return commands;
}

}  // namespace

std::span<const Command> commands() { return table(); }

const Command* find_command(std::string_view name) {
    const auto& all = table();
    auto it = std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

int Context::usage_error(std::string_view text) const {
    err << "vrx-cli: " << text << '\n';
    return kUsage;
}

}  // namespace vrx::cli
