// The entry points vrx-cli finds by name after loading the serial module.

#include "cli/serial_layer.h"
#include "ui/pal/serial_port.h"

extern "C" {

vrx::SerialLink* vrx_cli_make_serial_port() { return vrx::make_serial_port().release(); }

void vrx_cli_stored_port_map(vrx::PortMap* map) { *map = vrx::stored_port_map(); }

}
