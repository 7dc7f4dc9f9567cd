#pragma once
// The serial port for `vrx-cli download`, from a module loaded only when a download runs:
// the port works through Qt SerialPort, and no other command should pay for loading Qt.

#include <memory>
#include <optional>
#include <string>

#include "pal/download.h"

extern "C" {
// The module's entry points. The port is released with `delete`; the module stays loaded.
vrx::SerialLink* vrx_cli_make_serial_port();
void vrx_cli_stored_port_map(vrx::PortMap* map);
}

namespace vrx::cli {

struct SerialLayer {
    std::unique_ptr<SerialLink> (*make_port)();
    PortMap (*port_map)();
};

// Loads the module from the folder of the running vrx-cli (never from a search path, so no
// library of the working folder or the environment is run). Nothing, with `error` set, when
// it cannot be loaded.
std::optional<SerialLayer> load_serial_layer(std::string& error);

}  // namespace vrx::cli
