// vrx-cli download: Download Jedec File over a serial port.

#include <algorithm>
#include <optional>

#include "cli/cli.h"
#include "cli/input_file.h"
#include "cli/serial_layer.h"
#include "pal/download.h"

namespace vrx::cli {

namespace {

std::optional<Parity> parity_of(const std::string& text) {
    if (text == "none") return Parity::None;
    if (text == "even") return Parity::Even;
    if (text == "odd") return Parity::Odd;
    return std::nullopt;
}

}  // namespace

int run_download(Context& context) {
    const auto& args = context.options.positional();
    if (args.size() != 1) return context.usage_error("download takes one JEDFILE");

    CommSettings settings;
    const std::string baud = context.options.value_or("baud", "9600");
    const auto rate = std::find_if(kBaudRates.begin(), kBaudRates.end(), [&](int r) { return std::to_string(r) == baud; });
    if (rate == kBaudRates.end()) return context.usage_error("--baud takes 9600, 2400, 1200 or 300");
    settings.baudRate = *rate;
    const auto parity = parity_of(context.options.value_or("parity", "none"));
    if (!parity) return context.usage_error("--parity takes none, even or odd");
    settings.parity = *parity;
    const std::string bits = context.options.value_or("data-bits", "8");
    if (bits != "8" && bits != "7") return context.usage_error("--data-bits takes 8 or 7");
    settings.dataBits = bits == "7" ? 7 : 8;

    const std::string port = context.options.value_or("port", "COM1");
    if (port.empty()) return context.usage_error("--port needs a port or device");
    std::string error;
    const std::optional<SerialLayer> serial = load_serial_layer(error);
    if (!serial) return context.usage_error(error);
    const std::string device = serial->port_map().device_for(port);

    const std::string& path = args.front();
    const InputBytes text = read_input_file(path);
    if (!text.bytes) return context.usage_error(text.error);

    auto link = serial->make_port();
    return download_jedec(*text.bytes, settings, port, device, *link, context.prompter) ? kSuccess : kRefused;
}

}  // namespace vrx::cli
