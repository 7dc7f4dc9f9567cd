/*
 * Implements SerialLink with QSerialPort for opening and configuring the line and with poll() and
 * write() on the same descriptor for sending, and keeps the map from port names to devices in
 * QSettings. A caller opens the port, sets up the line and the timeouts, then writes; the timeouts
 * stay in force for each later write. Results come back as a PortStatus carrying a failure kind
 * and an error code.
 */
#include "ui/pal/serial_port.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSerialPort>
#include <QSettings>
#include <cerrno>
#include <chrono>

namespace vrx {

namespace {

// QSerialPort needs an application object on its thread; vrx-cli and tests have none of
// their own, so the ports share one made for them while any port exists.
std::shared_ptr<QCoreApplication> shared_application() {
    // Held weakly, so the application object lives only as long as some port holds it and is made
    // anew for the next port after that.
    static std::weak_ptr<QCoreApplication> made;
    // An existing instance while `made` is expired belongs to the program, so nothing is created.
    // If `made` is still alive, the instance is the one made here and is shared.
    if (QCoreApplication::instance() && made.expired()) return nullptr;  // the program's own
    if (auto existing = made.lock()) return existing;
    // QCoreApplication keeps references to argc and argv for its whole life, so they need static
    // storage.
    static int argc = 1;
    static char name[] = "vrx";
    static char* argv[] = {name, nullptr};
    auto app = std::make_shared<QCoreApplication>(argc, argv);
    made = app;
    return app;
}

// A pseudo-terminal passes whole bytes: the kernel ignores character size and parity on it.
bool is_pseudo_terminal(int fd) {
    struct stat info {};
    // The device number means something only for device files, hence the character device test
    // before the major number is taken. A failed fstat, as on a closed port's descriptor, counts
    // as no pseudo-terminal.
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    const unsigned int major_number = major(info.st_rdev);
    return major_number >= 136 && major_number <= 143;  // Unix98 pty slaves
}

class SerialPort final : public SerialLink {
public:
    SerialPort() = default;
    ~SerialPort() override;

    PortStatus open(const std::string& device) override;
    PortStatus properties(PortProperties& out) override;
    PortStatus set_queue_sizes(int receiveBytes, int transmitBytes) override;
    PortStatus line_settings(LineSettings& out) override;
    PortStatus set_line_settings(const LineSettings& settings) override;
    PortStatus set_timeouts(const WriteTimeouts& timeouts) override;
    PortStatus write(std::string_view bytes, std::size_t& written) override;
    PortStatus close() override;

private:
    PortStatus qt_failure();

    // Members are built in declaration order and destroyed in reverse, so moving this below port_
    // would break the rule. It is null when the program has its own application object.
    std::shared_ptr<QCoreApplication> application_ = shared_application();  // outlives port_
    QSerialPort port_;
    // With both values zero the deadline has passed at once, and a write of one byte or more
    // returns TimedOut with nothing sent; set_timeouts has to come before write.
    WriteTimeouts timeouts_{0, 0};
    LineSettings line_;  // what the line was last set to (settings Qt does not report)
};

QSerialPort::Parity qt_parity(Parity parity) {
    switch (parity) {
        case Parity::Even: return QSerialPort::EvenParity;
        case Parity::Odd: return QSerialPort::OddParity;
        case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

Parity parity_of(QSerialPort::Parity parity) {
    switch (parity) {
        case QSerialPort::EvenParity: return Parity::Even;
        case QSerialPort::OddParity: return Parity::Odd;
        // Mark and space parity end up here and are reported as None.
        default: return Parity::None;
    }
}

SerialPort::~SerialPort() {
    if (port_.isOpen()) port_.close();
}

// Reads the port's last recorded error, which is why callers clear the error before the operation
// they report on; otherwise an older code could be returned.
PortStatus SerialPort::qt_failure() {
    const QSerialPort::SerialPortError error = port_.error();
    const PortFailure failure = error == QSerialPort::PermissionError ? PortFailure::AccessDenied : PortFailure::Other;
    return PortStatus::failed(failure, static_cast<unsigned long>(error));
}

PortStatus SerialPort::open(const std::string& device) {
    port_.setPortName(QString::fromLocal8Bit(device.c_str()));
    port_.clearError();
    if (!port_.open(QIODevice::ReadWrite)) return qt_failure();
    return PortStatus::success();
}

PortStatus SerialPort::properties(PortProperties& out) {
    // The order matters: the descriptor is asked about only once the port is known to be open.
    // Anything that is not a terminal is refused.
    if (!port_.isOpen() || ::isatty(static_cast<int>(port_.handle())) != 1)
        return PortStatus::failed(PortFailure::Other, static_cast<unsigned long>(QSerialPort::UnsupportedOperationError));
    // A terminal device: an RS-232 line whose driver does XON/XOFF and queues what it is given.
    out = PortProperties{true, true, false};
    return PortStatus::success();
}

PortStatus SerialPort::set_queue_sizes(int receiveBytes, int /*transmitBytes*/) {
    // The driver sizes its own transmit queue; only the receive buffer can be chosen here.
    port_.setReadBufferSize(receiveBytes);
    return PortStatus::success();
}

PortStatus SerialPort::line_settings(LineSettings& out) {
    if (!port_.isOpen()) return PortStatus::failed(PortFailure::Other, QSerialPort::NotOpenError);
    // The remembered settings form the base and the values Qt can report are laid over them, so
    // fields such as dtrControl and rtsControl come back as last set.
    out = line_;
    out.baudRate = static_cast<int>(port_.baudRate());
    out.parity = parity_of(port_.parity());
    out.dataBits = static_cast<int>(port_.dataBits());
    // One and a half stop bits are reported as 1.
    out.stopBits = port_.stopBits() == QSerialPort::TwoStop ? 2 : 1;
    out.ctsOutput = port_.flowControl() == QSerialPort::HardwareControl;
    const bool software = port_.flowControl() == QSerialPort::SoftwareControl;
    // Qt has a single software flow control mode for both directions, so the two flags always
    // agree here.
    out.xonXoffOutput = software;
    out.xonXoffInput = software;
    return PortStatus::success();
}

PortStatus SerialPort::set_line_settings(const LineSettings& settings) {
    port_.clearError();
    // Character size and parity do not apply to a pseudo-terminal; it keeps its 8 bits.
    const bool pty = is_pseudo_terminal(static_cast<int>(port_.handle()));
    // The DataBits enumerators equal their bit counts, so 8 casts to Data8.
    const auto dataBits = static_cast<QSerialPort::DataBits>(settings.dataBits);
    // The chain stops at the first setting that fails. On a pseudo-terminal the parity and data
    // bits calls are still made, but their failure is passed over. Only one flow control mode can
    // be active, so XON/XOFF wins when CTS is requested as well.
    const bool set = port_.setBaudRate(settings.baudRate) && (port_.setParity(qt_parity(settings.parity)) || pty) &&
                     (port_.setDataBits(dataBits) || pty) &&
                     port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                     port_.setFlowControl(settings.xonXoffOutput ? QSerialPort::SoftwareControl
                                          : settings.ctsOutput   ? QSerialPort::HardwareControl
                                                                 : QSerialPort::NoFlowControl);
    if (!set) return qt_failure();
    // DTR and RTS held low; a pseudo-terminal has no modem lines, which is no failure.
    port_.setDataTerminalReady(settings.dtrControl);
    // Under hardware flow control the driver runs RTS itself and Qt refuses to set it by hand.
    if (!settings.ctsOutput) port_.setRequestToSend(settings.rtsControl);
    // Drops any error left by the two modem line calls. The settings are remembered only at this
    // point, so after a failure line_ still holds the previous ones.
    port_.clearError();
    line_ = settings;
    return PortStatus::success();
}

PortStatus SerialPort::set_timeouts(const WriteTimeouts& timeouts) {
    // Checked before storing, so a rejected call leaves the earlier timeouts in force.
    if (timeouts.perByteMs < 0 || timeouts.constantMs < 0)
        return PortStatus::failed(PortFailure::InvalidParameter, static_cast<unsigned long>(EINVAL));
    timeouts_ = timeouts;
    return PortStatus::success();
}

PortStatus SerialPort::write(std::string_view bytes, std::size_t& written) {
    using Clock = std::chrono::steady_clock;
    // Set before the first return, so the count is valid on every path, including failures after
    // part of the data was taken.
    written = 0;
    if (!port_.isOpen()) return PortStatus::failed(PortFailure::Other, static_cast<unsigned long>(EBADF));
    const int fd = static_cast<int>(port_.handle());
    // One deadline covers the whole call: with a constant of 100 ms, 2 ms per byte and 50 bytes it
    // lies 200 ms ahead. The steady clock keeps it unaffected by changes to the system time.
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(timeouts_.constantMs + timeouts_.perByteMs * static_cast<long>(bytes.size()));
    while (written < bytes.size()) {
        // Recomputed each round, so partial writes and interrupted waits use up the remaining time
        // instead of restarting it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return PortStatus::failed(PortFailure::TimedOut, static_cast<unsigned long>(ETIMEDOUT));
        pollfd ready{fd, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) continue;
        if (polled < 0) return PortStatus::failed(PortFailure::Other, static_cast<unsigned long>(errno));
        if (polled == 0) continue;  // the deadline is checked above
        // The kernel may take fewer bytes than offered. If it takes 60 of 100, the next round
        // offers the remaining 40.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        // Even after poll() reports room, the write can be refused or interrupted; the loop then
        // waits again under the same deadline.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        // A write that returns 0 sets no errno, so EIO stands in for it.
        const int error = n < 0 ? errno : EIO;
        return PortStatus::failed(error == EINVAL ? PortFailure::InvalidParameter : PortFailure::Other,
                                  static_cast<unsigned long>(error));
    }
    // Success means the kernel has accepted all the bytes; the last of them may still be queued
    // for the line.
    return PortStatus::success();
}

PortStatus SerialPort::close() {
    // Closing a port that is not open succeeds, so a repeated close does no harm.
    if (!port_.isOpen()) return PortStatus::success();
    port_.clearError();
    port_.close();
    if (port_.error() != QSerialPort::NoError) return qt_failure();
    return PortStatus::success();
}

}  // namespace

std::unique_ptr<SerialLink> make_serial_port() { return std::make_unique<SerialPort>(); }

PortMap stored_port_map() {
    // The names are passed explicitly, so the lookup does not depend on the process having set its
    // organization or application name.
    QSettings settings(QStringLiteral("Vorlix"), QStringLiteral("Vorlix"));
    return read_port_map(settings);
}

PortMap read_port_map(QSettings& settings) {
    PortMap map;
    settings.beginGroup(QStringLiteral("SerialPorts"));
    for (std::size_t i = 0; i < map.devices.size(); ++i) {
        const QString key = QString::fromLatin1(kPortNames[i].data(), static_cast<qsizetype>(kPortNames[i].size()));
        const QString device = settings.value(key).toString();
        // A missing or empty entry leaves the device that a fresh PortMap holds for that port.
        if (!device.isEmpty()) map.devices[i] = device.toStdString();
    }
    settings.endGroup();
    return map;
}

// Writes each entry, empty ones included; read_port_map treats an empty one as absent. Both
// functions pair index i with kPortNames[i] and close the group again, because the settings object
// belongs to the caller.
void write_port_map(QSettings& settings, const PortMap& map) {
    settings.beginGroup(QStringLiteral("SerialPorts"));
    for (std::size_t i = 0; i < map.devices.size(); ++i) {
        const QString key = QString::fromLatin1(kPortNames[i].data(), static_cast<qsizetype>(kPortNames[i].size()));
        settings.setValue(key, QString::fromStdString(map.devices[i]));
    }
    settings.endGroup();
}

}  // namespace vrx
