#include "pal/download.h"

#include <algorithm>
#include <cctype>

#include "base/messages.h"
#include "base/prompter.h"
#include "pal/pal_messages.h"

namespace vrx {

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr int kTransmitQueueBytes = 128;
constexpr WriteTimeouts kWriteTimeouts{2, 1000};

void error_box(Prompter& prompter, std::string_view text, unsigned long code) {
    prompter.ask(Prompt{std::string(text), Buttons::Ok, Icon::Error, error_caption(code), Answer::Ok});
}

// Everything between opening and closing the port; false when the sending did not finish.
bool configure_and_send(std::string_view text, const CommSettings& settings, SerialLink& port, Prompter& prompter,
                        const std::function<void(bool)>& busy) {
    PortProperties properties;
    if (!port.properties(properties).ok()) {
        prompter.show(std::string(pal_msg::PropertiesError));
        return false;
    }
    if (!properties.rs232 || !properties.xonXoff || properties.fixedTransmitQueue) {
        prompter.show(std::string(pal_msg::InvalidPort));
        return false;
    }
    if (!port.set_queue_sizes(0, kTransmitQueueBytes).ok()) {
        prompter.show(std::string(pal_msg::SetupError));
        return false;
    }
    LineSettings line;
    if (!port.line_settings(line).ok()) {
        prompter.show(std::string(pal_msg::GetConfigError));
        return false;
    }
    line.baudRate = settings.baudRate;
    line.parity = settings.parity;
    line.dataBits = settings.dataBits;
    line.stopBits = 1;
    line.dtrControl = false;
    line.rtsControl = false;
    line.xonXoffOutput = true;
    if (!port.set_line_settings(line).ok()) {
        prompter.show(std::string(pal_msg::SetConfigError));
        return false;
    }
    if (!port.set_timeouts(kWriteTimeouts).ok()) {
        prompter.show(std::string(pal_msg::TimeoutSetError));
        return false;
    }

    prompter.show(std::string(pal_msg::StartDownload));
    if (busy) busy(true);
    bool sent = true;
    std::string_view rest = text;
    while (sent && !rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line_text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line_text.empty() && line_text.back() == '\r') line_text.remove_suffix(1);
        if (line_text.empty()) continue;
        std::string_view unsent = line_text;
        while (true) {
            std::size_t written = 0;
            const PortStatus status = port.write(unsent, written);
            if (status.ok()) break;
            if (status.failure == PortFailure::TimedOut) {
                // A retry sends what did not go out, so no byte reaches the programmer twice.
                unsent.remove_prefix(std::min(written, unsent.size()));
                const Prompt question{std::string(pal_msg::TimedOut), Buttons::RetryCancel, Icon::None, {},
                                      Answer::Cancel};
                if (prompter.ask(question) == Answer::Retry) continue;
            } else if (status.failure == PortFailure::InvalidParameter) {
                prompter.show(std::string(pal_msg::BadParameter));
            } else {
                error_box(prompter, pal_msg::WriteError, status.code);
            }
            sent = false;
            break;
        }
        if (line_text.front() == kEtx) break;
    }
    if (busy) busy(false);
    if (sent) prompter.show(std::string(pal_msg::Downloaded));
    return sent;
}

}  // namespace

std::string error_caption(unsigned long code) {
    return code == 0 ? std::string{} : "Error Code: " + std::to_string(code);
}

std::string PortMap::device_for(std::string_view port) const {
    for (std::size_t i = 0; i < kPortNames.size(); ++i) {
        const std::string_view name = kPortNames[i];
        const bool same = port.size() == name.size() &&
                          std::equal(port.begin(), port.end(), name.begin(), [](char a, char b) {
                              return std::toupper(static_cast<unsigned char>(a)) == b;
                          });
        if (same) return devices[i];
    }
    return std::string(port);
}

bool download_jedec(std::string_view text, const CommSettings& settings, std::string_view portName,
                    const std::string& device, SerialLink& port, Prompter& prompter,
                    const std::function<void(bool)>& busy) {
    // An empty or foreign file would otherwise be "downloaded" to a programmer waiting for a map.
    if (text.find(kStx) == std::string_view::npos) {
        prompter.show(std::string(pal_msg::NoFuseMap));
        return false;
    }
    const PortStatus opened = port.open(device);
    if (opened.failure == PortFailure::AccessDenied) {
        prompter.show(format_message(pal_msg::AccessDenied, {portName}));
        return false;
    }
    if (!opened.ok()) {
        error_box(prompter, pal_msg::OpenError, opened.code);
        return false;
    }
    const bool sent = configure_and_send(text, settings, port, prompter, busy);
    const PortStatus closed = port.close();
    if (!closed.ok()) error_box(prompter, pal_msg::CloseError, closed.code);
    return sent;
}

}  // namespace vrx
