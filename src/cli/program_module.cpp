#include "cli/program_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace vrx::cli {

void* load_program_module(const std::string& file, const std::string& what, std::string& error) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the folder of vrx-cli: " + ec.message();
        return nullptr;
    }
    const std::string module = (program.parent_path() / file).string();
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = "cannot load " + what + ": " + std::string(why != nullptr ? why : module);
    }
    return handle;
}

void* find_module_entry(void* module, const char* name) { return ::dlsym(module, name); }

}  // namespace vrx::cli
