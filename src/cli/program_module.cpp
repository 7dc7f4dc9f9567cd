#include "cli/program_module.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <system_error>

extern char** environ;

namespace vrx::cli {

namespace {

// A helper of the running vrx-cli, or empty with `error` set: installed, it is in the helper
// folder beside the program's bin folder; in a build tree, beside the program itself.
std::string beside_program(const std::string& file, std::string& error) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the folder of vrx-cli: " + ec.message();
        return {};
    }
    const std::filesystem::path installed = program.parent_path().parent_path() / VRX_HELPER_DIR / file;
    if (std::filesystem::exists(installed, ec)) return installed.string();
    return (program.parent_path() / file).string();
}

}  // namespace

void* load_program_module(const std::string& file, const std::string& what, std::string& error) {
    const std::string module = beside_program(file, error);
    if (module.empty()) return nullptr;
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = "cannot load " + what + ": " + std::string(why != nullptr ? why : module);
    }
    return handle;
}

void* find_module_entry(void* module, const char* name) { return ::dlsym(module, name); }


int run_program(const std::string& file, const std::vector<std::string>& arguments, std::string& error) {
    const std::string program = beside_program(file, error);
    if (program.empty()) return -1;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (const int failed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ); failed != 0) {
        error = "cannot run " + program + ": " + std::strerror(failed);
        return -1;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost " + program + ": " + std::strerror(errno);
            return -1;
        }
    }
    if (!WIFEXITED(status)) {
        error = program + " ended abnormally";
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace vrx::cli
