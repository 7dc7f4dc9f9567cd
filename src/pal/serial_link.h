#pragma once
// The serial port as the download sees it: the few operations of the platform's port API,
// each answering a status with the system's error code. The desktop program and vrx-cli
// implement it with Qt SerialPort; tests use a scripted port.

#include <cstddef>
#include <string>
#include <string_view>

namespace vrx {

enum class PortFailure {
    None,
    AccessDenied,      // open: the port is in use or not permitted
    TimedOut,          // write: the write time-out expired
    InvalidParameter,  // write: the request was refused as malformed
    Other,
};

struct PortStatus {
    PortFailure failure = PortFailure::None;
    unsigned long code = 0;  // the system's error code, 0 when none

    bool ok() const { return failure == PortFailure::None; }
    static PortStatus success() { return {}; }
    static PortStatus failed(PortFailure failure, unsigned long code) { return {failure, code}; }
};

enum class Parity { None, Even, Odd };

struct PortProperties {
    bool rs232 = false;
    bool xonXoff = false;             // supports XON/XOFF flow control
    bool fixedTransmitQueue = false;  // has a fixed limit on its transmit queue
};

struct LineSettings {
    int baudRate = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    int stopBits = 1;
    bool dtrControl = false;
    bool rtsControl = false;
    bool xonXoffOutput = false;  // output stops on XOFF from the far end
    bool xonXoffInput = false;   // left as read
    bool ctsOutput = false;      // left as read

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

struct WriteTimeouts {
    int perByteMs = 0;
    int constantMs = 0;  // per write

    friend bool operator==(const WriteTimeouts&, const WriteTimeouts&) = default;
};

class SerialLink {
public:
    virtual ~SerialLink() = default;
    // Opens the device for exclusive reading and writing.
    virtual PortStatus open(const std::string& device) = 0;
    virtual PortStatus properties(PortProperties& out) = 0;
    virtual PortStatus set_queue_sizes(int receiveBytes, int transmitBytes) = 0;
    virtual PortStatus line_settings(LineSettings& out) = 0;
    virtual PortStatus set_line_settings(const LineSettings& settings) = 0;
    // No read time-outs; writes time out after perByteMs per byte plus constantMs.
    virtual PortStatus set_timeouts(const WriteTimeouts& timeouts) = 0;
    // Writes bytes; on failure `written` tells how many of them went out before it.
    virtual PortStatus write(std::string_view bytes, std::size_t& written) = 0;
    virtual PortStatus close() = 0;
};

}  // namespace vrx
