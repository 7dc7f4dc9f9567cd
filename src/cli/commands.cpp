#include <algorithm>
#include <array>
#include <ostream>

#include "cli/cli.h"

namespace vrx::cli {

int run_help(Context& context);
int run_check(Context& context);
int run_new(Context& context);
int run_dump(Context& context);
int run_reduce(Context& context);
int run_assign(Context& context);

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
         "    --kind terms|equations|truth|pla  the document kind [terms]\n"
         "    --vars N, --funcs M     input variables and functions, 1 to 32 [4, 1]\n"
         "    --format dec|bin|hex|oct|auto  terms: number format [dec]; tables: input format [bin]\n"
         "    --form sop|pos          equations: the written form [sop]\n"
         "    --out-format dec|bin|hex|oct, --rest 0|1|x  tables: output format [bin], unlisted rows [0]\n"
         "    --state-vars K          PLA tables made from a state machine [0]\n"
         "    --names \"A B C\", --fnames \"F G\"  entered names [default names]\n"
         "  State tables (--kind state):\n"
         "    --inputs N --outputs M --columns C --name-length L  [1, 1, 2, 2]\n"
         "    --moore                 a Moore machine [Mealy]\n"
         "    --headings \"1-,01\"      entered column headings, binary, comma-separated\n"
         "    --codes \"0,2,3\" --code-format dec|bin|hex|oct  the state assignment [straight binary]\n"
         "    --svar-names \"P Q\"      entered state-variable names\n"
         "    --password P            opens a protected table\n"
         "  --where   also prints 'at line L, column C' of the failing token\n"
         "  --print   prints the body as the check leaves it\n",
         with_document_options({"where", "print"}), run_check},
        {"new", "new -o OUT.vlx [FILE]      create an input document from a text body",
         "vrx-cli new -o OUT.vlx [FILE] [document options]\n"
         "  Writes the document made of the body in FILE (empty without FILE) and the document\n"
         "  options (see 'vrx-cli help check'). A truth table in automatic entry mode is saved in\n"
         "  binary, after the message \"Automatic Mode has been terminated.\".\n"
         "  --password P   stores a state table protected by the password P\n",
         document_options(), run_new},
        {"dump", "dump FILE                  print a document as JSON",
         "vrx-cli dump FILE [document options]\n"
         "  Prints the document as JSON: kind, kindCode, versionCode, ownerText, parameters,\n"
         "  names (the defaults when none are stored), body (LF line ends; --crlf keeps CR LF)\n"
         "  and fields (the kind's own stored fields). FILE is a .vlx document or a text body.\n",
         document_options(), run_dump},
        {"reduce", "reduce FILE                State Reduction of a state table",
         "vrx-cli reduce FILE [--overwrite] [document options]\n"
         "  Reduces the state table and prints the reduced table: the text of the new window\n"
         "  \"_R\", or with --overwrite the table as it is rewritten in place.\n",
         with_document_options({"overwrite"}), run_reduce},
        {"assign", "assign FILE                State Assignment of a state table",
         "vrx-cli assign FILE [--routine show|default|hide] [--state-vars K] [--code-format F] [options]\n"
         "  Runs State Assignment with the dialog's choices and prints the table as it is left:\n"
         "    --routine show      display or change the assignment (the code column is shown)\n"
         "    --routine default   straight binary assignment\n"
         "    --routine hide      hide the code column\n"
         "    --state-vars K      number of state variables; --code-format the codes' number format\n"
         "    --svar-names \"P Q\"  entered state-variable names\n",
         with_document_options({"routine"}), run_assign},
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
