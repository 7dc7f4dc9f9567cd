// Any text sent as a JEDEC text over a port whose first writes may time out (answered with
// Retry) puts on the wire exactly its non-empty lines, without line breaks, up to the line
// that begins with ETX: no byte lost, none sent twice; a text without STX sends nothing. The first byte says which of the
// first eight writes time out, the second how many bytes such a write gets out.

#include <algorithm>

#include "base/prompter.h"
#include "fuzz_targets.h"
#include "pal/download.h"

namespace vrx::fuzz {

namespace {

class RetryingPrompter final : public Prompter {
public:
    Answer ask(const Prompt& prompt) override {
        return prompt.buttons == Buttons::RetryCancel ? Answer::Retry : prompt.proceed;
    }
    void beep() override {}
};

class FlakyPort final : public SerialLink {
public:
    FlakyPort(unsigned timeouts, std::size_t partial) : timeouts_(timeouts), partial_(partial) {}

    PortStatus open(const std::string&) override { return {}; }
    PortStatus properties(PortProperties& out) override {
        out = {true, true, false};
        return {};
    }
    PortStatus set_queue_sizes(int, int) override { return {}; }
    PortStatus line_settings(LineSettings&) override { return {}; }
    PortStatus set_line_settings(const LineSettings&) override { return {}; }
    PortStatus set_timeouts(const WriteTimeouts&) override { return {}; }
    PortStatus write(std::string_view bytes, std::size_t& written) override {
        const bool times_out = writes_ < 8 && (timeouts_ >> writes_ & 1u) != 0;
        ++writes_;
        written = times_out ? std::min(partial_, bytes.size()) : bytes.size();
        wire.append(bytes.substr(0, written));
        return times_out ? PortStatus::failed(PortFailure::TimedOut, 1460) : PortStatus{};
    }
    PortStatus close() override { return {}; }

    std::string wire;

private:
    unsigned timeouts_;
    std::size_t partial_;
    unsigned writes_ = 0;
};

// What the download must send of the text.
std::string expected_wire(std::string_view text) {
    std::string wire;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        wire += line;
        if (line.front() == '\x03') break;
    }
    return wire;
}

}  // namespace

Finding send_jedec_text(std::string_view data) {
    if (data.size() < 2) return std::nullopt;
    const std::string_view text = data.substr(2);
    FlakyPort port(static_cast<unsigned char>(data[0]), static_cast<unsigned char>(data[1]) % 16);
    RetryingPrompter prompter;
    const bool sent = download_jedec(text, CommSettings{}, "COM1", "/dev/ttyS0", port, prompter);
    // A text without STX holds no fuse map: refused, and nothing goes out.
    if (text.find('\x02') == std::string_view::npos) {
        if (sent || !port.wire.empty()) return std::string("a text without a fuse map was sent");
        return std::nullopt;
    }
    if (!sent)
        return std::string("a download over a port that only times out failed");
    if (port.wire != expected_wire(text)) return std::string("the bytes sent are not the text's lines");
    return std::nullopt;
}

}  // namespace vrx::fuzz
