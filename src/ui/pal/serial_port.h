#pragma once
// The serial port of Download Jedec File, on Qt SerialPort; shared by vrx and vrx-cli, which
// see only this Qt-free header.
//
// Opening and the line settings go through QSerialPort. Writes go to the port's descriptor
// with a deadline, so that a write that times out can say how much of its bytes went out.
// Error codes are QSerialPort::SerialPortError values for the Qt operations and errno for
// the writes.

#include <memory>

#include "pal/download.h"

class QSettings;

namespace vrx {

std::unique_ptr<SerialLink> make_serial_port();

// The devices COM1..COM4 stand for, kept in the settings group "SerialPorts".
PortMap read_port_map(QSettings& settings);
void write_port_map(QSettings& settings, const PortMap& map);
// The map of the program's own settings (organization and application "Vorlix").
PortMap stored_port_map();

}  // namespace vrx
