#pragma once
// Modules that vrx-cli loads at run time for the commands that need Qt (download, print), so the
// other commands start without it.

#include <string>
#include <vector>

namespace vrx::cli {

// Loads the module `file` from the helper folder of the running vrx-cli (libexec/vorlix beside its
// bin folder, or its own folder in a build tree; never from a search path, so no library of the
// working folder or the environment is run). Null, with `error` set (naming
// the module as `what`), when it cannot be loaded.
void* load_program_module(const std::string& file, const std::string& what, std::string& error);

// An entry point of a loaded module, or null.
void* find_module_entry(void* module, const char* name);

// Runs the program `file` from the helper folder of the running vrx-cli with the arguments (no shell
// between), its output and messages going where vrx-cli's go. Answers its exit status, or -1
// with `error` set when it could not be run or did not end normally.
int run_program(const std::string& file, const std::vector<std::string>& arguments, std::string& error);

}  // namespace vrx::cli
