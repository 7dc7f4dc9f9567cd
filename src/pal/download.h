#pragma once
// Download Jedec File: the Communication Configuration dialog (213) as values, the serial
// device names of COM1..COM4, and the sending of the JEDEC text over a SerialLink.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "pal/serial_link.h"

namespace vrx {

class Prompter;

inline constexpr std::string_view kCommDialogCaption = "Communication Configuration";
inline constexpr std::array<std::string_view, 4> kPortNames{"COM1", "COM2", "COM3", "COM4"};
inline constexpr std::array<int, 4> kBaudRates{9600, 2400, 1200, 300};

// The dialog's choices; every dialog starts with COM1, 9600, None, 8.
struct CommSettings {
    int port = 0;  // COM1..COM4 as 0..3
    int baudRate = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;

    friend bool operator==(const CommSettings&, const CommSettings&) = default;
};

// The serial devices COM1..COM4 stand for; the user can set them.
struct PortMap {
    std::array<std::string, 4> devices{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

    // "COM1".."COM4" (any case) give their device; any other text is a device path itself.
    std::string device_for(std::string_view port) const;
};

// Sends text over the port (a text without STX holds no fuse map and is refused before the
// port is opened): opens and sets it up, shows "Start of Download Jedec File", then
// writes every non-empty line without its line break up to and including the line that
// begins with ETX, and closes the port. After a write time-out the user can retry, which
// sends the rest of that line. portName names the port in messages. `busy` (when
// given) is told when the sending starts and ends (the wait cursor). True when the text
// was sent.
bool download_jedec(std::string_view text, const CommSettings& settings, std::string_view portName,
                    const std::string& device, SerialLink& port, Prompter& prompter,
                    const std::function<void(bool)>& busy = {});

// The caption of an error box: "Error Code: %lu", empty for code 0.
std::string error_caption(unsigned long code);

}  // namespace vrx
