#include "cli/serial_layer.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace vrx::cli {

namespace {

using MakePort = decltype(&vrx_cli_make_serial_port);
using StoredPortMap = decltype(&vrx_cli_stored_port_map);

MakePort make_port_entry = nullptr;
StoredPortMap port_map_entry = nullptr;

std::unique_ptr<SerialLink> make_port() { return std::unique_ptr<SerialLink>(make_port_entry()); }

PortMap port_map()
{
    PortMap map;
    port_map_entry(&map);
    return map;
}

}  // namespace

std::optional<SerialLayer> load_serial_layer(std::string& error)
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the folder of vrx-cli: " + ec.message();
        return std::nullopt;
    }
    const std::string module = (program.parent_path() / "vrx-cli-serial.so").string();
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = "cannot load the serial port module: " + std::string(why != nullptr ? why : module);
        return std::nullopt;
    }
    make_port_entry = reinterpret_cast<MakePort>(::dlsym(handle, "vrx_cli_make_serial_port"));
    port_map_entry = reinterpret_cast<StoredPortMap>(::dlsym(handle, "vrx_cli_stored_port_map"));
    if (make_port_entry == nullptr || port_map_entry == nullptr) {
        error = "the serial port module " + module + " lacks its entry points";
        return std::nullopt;
    }
    return SerialLayer{&make_port, &port_map};
}

}  // namespace vrx::cli
