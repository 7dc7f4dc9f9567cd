// The download protocol over a scripted port.

#include "pal/download.h"
#include "pal/pal_messages.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/scripted_prompter.h"

namespace vrx {
namespace {

using test::ScriptedPrompter;

// A port that records what it is told and fails where the test says.
class FakePort final : public SerialLink {
public:
    // Operation names in call order, failed ones included, so an empty list proves the port was
    // left alone and the last entry shows whether it was closed.
    std::vector<std::string> calls;
    std::string device;
    // The first seven values differ from what the settings test expects afterwards, so a field
    // that is not set shows up there. The last two start true and must stay true.
    LineSettings line{4800, Parity::Even, 8, 2, true, true, false, true, true};
    WriteTimeouts timeouts;
    std::vector<std::string> writes;
    // These defaults let a download through. The failure table flips one at a time, and each flip
    // alone gets the port rejected.
    PortProperties props{true, true, false};
    // The keys must match the strings passed to result(). A "write" entry has no effect, because
    // write() takes its answers from writeResults.
    std::map<std::string, PortStatus> fail;   // operation -> its failure
    std::deque<PortStatus> writeResults;      // answers of the next writes (then success)
    std::size_t partial = 0;                  // bytes a failing write gets out

    // Logs the call before looking up its outcome, so a failing operation is recorded too. An
    // operation with no entry in fail succeeds.
    PortStatus result(const std::string& op) {
        calls.push_back(op);
        auto it = fail.find(op);
        return it == fail.end() ? PortStatus::success() : it->second;
    }
    PortStatus open(const std::string& d) override {
        device = d;
        return result("open");
    }
    PortStatus properties(PortProperties& out) override {
        out = props;
        return result("properties");
    }
    // The expectations sit inside the fake, so every test that gets this far also checks the
    // requested sizes.
    PortStatus set_queue_sizes(int receive, int transmit) override {
        EXPECT_EQ(receive, 0);
        EXPECT_EQ(transmit, 128);
        return result("queues");
    }
    PortStatus line_settings(LineSettings& out) override {
        out = line;
        return result("get line");
    }
    // Stores the settings even when the call is set to fail. Later reads of line therefore show
    // what was last asked for, not what the port accepted.
    PortStatus set_line_settings(const LineSettings& s) override {
        line = s;
        return result("set line");
    }
    PortStatus set_timeouts(const WriteTimeouts& t) override {
        timeouts = t;
        return result("timeouts");
    }
    // Records the bytes offered, not the bytes accepted. A line retried after a partial write
    // therefore appears in writes as the whole line and then its remainder.
    PortStatus write(std::string_view bytes, std::size_t& written) override {
        calls.push_back("write");
        writes.emplace_back(bytes);
        written = bytes.size();
        if (writeResults.empty()) return PortStatus::success();
        PortStatus status = writeResults.front();
        writeResults.pop_front();
        // The cap keeps the count within the buffer: with partial 3, a failing write of the two
        // bytes "10" reports 2.
        written = status.ok() ? bytes.size() : std::min(partial, bytes.size());
        return status;
    }
    PortStatus close() override { return result("close"); }

    // Joins what was offered, so it equals what reached the device only when no write failed
    // part-way.
    std::string sent() const {
        std::string all;
        for (const auto& w : writes) all += w;
        return all;
    }
};

// STX, five lines, then ETX with four digits, followed by a footer that must stay unsent. The
// literal is split after \x03 because a hex escape would otherwise swallow the zeros as further
// hex digits.
const std::string kJedec =
    "\x02\r\nPAL22V10\r\nt_J*\r\nQP24*\r\nL0000 0101*\r\nC0ABC*\r\n\x03" "0000\r\n\r\n"
    "The following pin assignment is not downloaded:\r\n\r\npin  1 | CLK\r\n";

TEST(Download, SendsTheLinesFromStxToEtxWithTheChosenSettings) {
    FakePort port;
    ScriptedPrompter prompter;
    int busy = 0;
    const CommSettings settings{2, 1200, Parity::Odd, 7};
    // Switching busy on adds 1 and switching it off adds 10, so one of each gives the 11 checked
    // below.
    ASSERT_TRUE(download_jedec(kJedec, settings, "COM3", "/dev/ttyS2", port, prompter,
                               [&](bool on) { busy += on ? 1 : 10; }));
    EXPECT_EQ(port.device, "/dev/ttyS2");
    EXPECT_EQ(port.sent(), "\x02PAL22V10t_J*QP24*L0000 0101*C0ABC*\x03" "0000");
    // STX, the five lines and ETX with its digits make seven writes.
    EXPECT_EQ(port.writes.size(), 7u);  // line by line, without line breaks
    EXPECT_EQ(port.line, (LineSettings{1200, Parity::Odd, 7, 1, false, false, true, true, true}));
    EXPECT_EQ(port.timeouts, (WriteTimeouts{2, 1000}));
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"Start of Download Jedec File", "Jedec File Downloaded!"}));
    EXPECT_EQ(busy, 11);
    EXPECT_EQ(port.calls.back(), "close");
}

// With no ETX to stop at, even the footer goes out. The blank line in the middle produces no
// write.
TEST(Download, TextWithoutEtxIsSentToItsEnd) {
    FakePort port;
    ScriptedPrompter prompter;
    ASSERT_TRUE(download_jedec("\x02\r\nPAL22V10\r\n\r\nL0000 01*\r\nfooter", CommSettings{}, "COM1", "/dev/ttyS0",
                               port, prompter));
    EXPECT_EQ(port.writes, (std::vector<std::string>{"\x02", "PAL22V10", "L0000 01*", "footer"}));
    EXPECT_EQ(prompter.texts().back(), "Jedec File Downloaded!");
}

// An empty file, or one that is no JEDEC text, is not reported as downloaded.
TEST(Download, TextWithoutStxIsRefusedBeforeThePortOpens) {
    // The second text needs its explicit length of 8, since construction from a plain literal
    // would stop at the embedded zero byte. It contains an ETX but no STX, so an ETX alone must
    // not be enough.
    for (const std::string& text : {std::string(), std::string("\x7f" "ELF\x01\x00\xff\x03", 8), std::string("L0000 01*\r\n")}) {
        FakePort port;
        ScriptedPrompter prompter;
        EXPECT_FALSE(download_jedec(text, CommSettings{}, "COM1", "/dev/ttyS0", port, prompter));
        EXPECT_TRUE(port.calls.empty());
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(pal_msg::NoFuseMap)});
    }
}

TEST(Download, TimeOutRetriedTwiceThenCancelledClosesWithoutSuccess) {
    FakePort port;
    const PortStatus timedOut = PortStatus::failed(PortFailure::TimedOut, 121);
    // The first success is for the STX line, so the time-outs hit "PAL22V10". Each retry offers
    // what is left: 8 bytes, then 5, then 2.
    port.writeResults = {PortStatus::success(), timedOut, timedOut, timedOut};
    port.partial = 3;  // each attempt gets three more bytes out
    // The first answer goes to the start prompt, the other three to the time-out prompts.
    ScriptedPrompter prompter({Answer::Ok, Answer::Retry, Answer::Retry, Answer::Cancel});
    EXPECT_FALSE(download_jedec(kJedec, CommSettings{}, "COM1", "/dev/ttyS0", port, prompter));
    EXPECT_EQ(port.writes, (std::vector<std::string>{"\x02", "PAL22V10", "22V10", "10"}));
    ASSERT_EQ(prompter.prompts.size(), 4u);
    // Starts at 1 to skip the start prompt.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(prompter.prompts[static_cast<std::size_t>(i)].text, "The time-out period expired.");
        EXPECT_EQ(prompter.prompts[static_cast<std::size_t>(i)].buttons, Buttons::RetryCancel);
    }
    EXPECT_EQ(port.calls.back(), "close");
}

TEST(Download, RetryAfterATimeOutSendsTheRestOfTheLineOnce) {
    FakePort port;
    port.writeResults = {PortStatus::success(), PortStatus::failed(PortFailure::TimedOut, 121)};
    port.partial = 3;
    ScriptedPrompter prompter({Answer::Ok, Answer::Retry});
    EXPECT_TRUE(download_jedec(kJedec, CommSettings{}, "COM1", "/dev/ttyS0", port, prompter));
    EXPECT_EQ(port.writes[1], "PAL22V10");
    EXPECT_EQ(port.writes[2], "22V10");
    std::string delivered;
    // Write 1 timed out after three bytes, so only "PAL" of it counts. With "22V10" from the
    // retry, the line must arrive whole and without repeats.
    for (std::size_t i = 0; i < port.writes.size(); ++i) delivered += i == 1 ? port.writes[i].substr(0, 3) : port.writes[i];
    EXPECT_EQ(delivered, "\x02PAL22V10t_J*QP24*L0000 0101*C0ABC*\x03" "0000");
    EXPECT_EQ(prompter.texts().back(), "Jedec File Downloaded!");
}

// Each case plants one fault and expects its message as the last prompt. Only a failed open leaves
// the port without a close call, since there is nothing to close.
TEST(Download, FailuresShowTheirMessagesAndCloseAnOpenPort) {
    struct Case {
        const char* name;
        std::function<void(FakePort&)> arrange;
        std::string message;
        std::string caption;
        bool closed;
    };
    const std::vector<Case> cases{
        {"in use", [](FakePort& p) { p.fail["open"] = PortStatus::failed(PortFailure::AccessDenied, 5); },
         "Access to COM2 was denied.", "", false},
        {"no such port", [](FakePort& p) { p.fail["open"] = PortStatus::failed(PortFailure::Other, 2); },
         "Error opening comm port!", "Error Code: 2", false},
        {"properties", [](FakePort& p) { p.fail["properties"] = PortStatus::failed(PortFailure::Other, 6); },
         "Error getting properties of comm port!", "", true},
        {"not RS-232", [](FakePort& p) { p.props.rs232 = false; }, "Invalid comm port!", "", true},
        {"no XON/XOFF", [](FakePort& p) { p.props.xonXoff = false; }, "Invalid comm port!", "", true},
        {"fixed queue", [](FakePort& p) { p.props.fixedTransmitQueue = true; }, "Invalid comm port!", "", true},
        {"queues", [](FakePort& p) { p.fail["queues"] = PortStatus::failed(PortFailure::Other, 1); },
         "Error setting up comm port!", "", true},
        {"get line", [](FakePort& p) { p.fail["get line"] = PortStatus::failed(PortFailure::Other, 1); },
         "Error getting configuration from comm port!", "", true},
        {"set line", [](FakePort& p) { p.fail["set line"] = PortStatus::failed(PortFailure::Other, 87); },
         "Error setting new configuration for comm port!", "", true},
        {"timeouts", [](FakePort& p) { p.fail["timeouts"] = PortStatus::failed(PortFailure::Other, 1); },
         "Error setting timeout for comm port!", "", true},
        {"bad parameter", [](FakePort& p) { p.writeResults = {PortStatus::failed(PortFailure::InvalidParameter, 87)}; },
         "The parameter is incorrect.", "", true},
        {"write error", [](FakePort& p) { p.writeResults = {PortStatus::failed(PortFailure::Other, 1117)}; },
         "Error writing to comm port!", "Error Code: 1117", true},
    };
    for (const Case& c : cases) {
        FakePort port;
        c.arrange(port);
        ScriptedPrompter prompter;
        EXPECT_FALSE(download_jedec(kJedec, CommSettings{}, "COM2", "/dev/ttyS1", port, prompter)) << c.name;
        const Prompt& last = prompter.prompts.back();
        EXPECT_EQ(last.text, c.message) << c.name;
        EXPECT_EQ(last.caption, c.caption) << c.name;
        // The error icon is expected exactly where a caption with an error code is.
        EXPECT_EQ(last.icon, c.caption.empty() ? Icon::None : Icon::Error) << c.name;
        EXPECT_EQ(port.calls.back() == "close", c.closed) << c.name;
        // Goes through all prompts, not just the last, so a success message shown before the
        // failure is caught as well.
        for (const auto& p : prompter.prompts) EXPECT_NE(p.text, "Jedec File Downloaded!") << c.name;
    }
}

TEST(Download, CloseFailureIsReportedAfterTheDownload) {
    FakePort port;
    port.fail["close"] = PortStatus::failed(PortFailure::Other, 9);
    ScriptedPrompter prompter;
    // The result stays true because the data had already gone out when closing failed. The failure
    // is still shown, as the last prompt.
    EXPECT_TRUE(download_jedec(kJedec, CommSettings{}, "COM1", "/dev/ttyS0", port, prompter));
    EXPECT_EQ(prompter.texts().back(), "Error closing comm port!");
    EXPECT_EQ(prompter.prompts.back().caption, "Error Code: 9");
    // Code 0 gives an empty caption instead of "Error Code: 0".
    EXPECT_EQ(error_caption(0), "");
}

TEST(Download, ComPortsMapToTheirDevicesAndPathsPassThrough) {
    PortMap map;
    EXPECT_EQ(map.device_for("COM1"), "/dev/ttyS0");
    EXPECT_EQ(map.device_for("com4"), "/dev/ttyS3");
    // The index is zero-based, so entry 2 is COM3.
    map.devices[2] = "/dev/ttyUSB0";
    EXPECT_EQ(map.device_for("COM3"), "/dev/ttyUSB0");
    EXPECT_EQ(map.device_for("/dev/pts/7"), "/dev/pts/7");
    // COM5 has no entry in the map and comes back unchanged, just as a path does.
    EXPECT_EQ(map.device_for("COM5"), "COM5");
    EXPECT_EQ(CommSettings{}, (CommSettings{0, 9600, Parity::None, 8}));
}

}  // namespace
}  // namespace vrx
