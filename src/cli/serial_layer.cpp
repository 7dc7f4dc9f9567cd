#include "cli/serial_layer.h"

#include "cli/program_module.h"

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
    void* handle = load_program_module("vrx-cli-serial.so", "the serial port module", error);
    if (handle == nullptr) return std::nullopt;
    make_port_entry = reinterpret_cast<MakePort>(find_module_entry(handle, "vrx_cli_make_serial_port"));
    port_map_entry = reinterpret_cast<StoredPortMap>(find_module_entry(handle, "vrx_cli_stored_port_map"));
    if (make_port_entry == nullptr || port_map_entry == nullptr) {
        error = "the serial port module lacks its entry points";
        return std::nullopt;
    }
    return SerialLayer{&make_port, &port_map};
}

}  // namespace vrx::cli
