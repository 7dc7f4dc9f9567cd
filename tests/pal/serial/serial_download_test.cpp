// Download Jedec File through the Qt serial port over a pseudo-terminal pair made by socat:
// the test reads the far end and compares what arrives with the text sent.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <poll.h>
#include <thread>

#include "pal/download.h"
#include "support/scripted_prompter.h"
#include "ui/pal/serial_port.h"

namespace vrx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A socat pty pair: `near` is the port the download opens, `far` the programmer's end.
class PtyPair {
public:
    PtyPair() {
        char pattern[] = "/tmp/vrx-pty-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // Unique names: the port's lock file is named after the device's file name.
        const std::string unique = dir_.filename().string();
        near_ = dir_ / ("near-" + unique);
        far_ = dir_ / ("far-" + unique);
        const std::string a = "pty,raw,echo=0,link=" + near_.string();
        const std::string b = "pty,raw,echo=0,link=" + far_.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
            ::execlp("socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (auto until = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < until;) {
            if (fs::exists(near_) && fs::exists(far_)) break;
            std::this_thread::sleep_for(10ms);
        }
    }
    ~PtyPair() {
        if (farFd_ >= 0) ::close(farFd_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    bool ready() const { return pid_ > 0 && fs::exists(near_) && fs::exists(far_); }
    std::string near() const { return near_.string(); }

    // Opens the far end raw, so that it hands over every byte as it came.
    bool open_far() {
        farFd_ = ::open(far_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (farFd_ < 0) return false;
        termios raw{};
        ::tcgetattr(farFd_, &raw);
        ::cfmakeraw(&raw);
        return ::tcsetattr(farFd_, TCSANOW, &raw) == 0;
    }
    void send_from_far(char byte) { ASSERT_EQ(::write(farFd_, &byte, 1), 1); }

    // Reads the far end until `count` bytes came or nothing more arrives for `quiet`.
    std::string read_far(std::size_t count, std::chrono::milliseconds quiet) {
        std::string got;
        while (got.size() < count) {
            pollfd ready{farFd_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(quiet.count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::read(farFd_, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

private:
    fs::path dir_, near_, far_;
    pid_t pid_ = -1;
    int farFd_ = -1;
};

// A JEDEC text of the real size: 133 fuse lines between STX and ETX, and the pin listing.
std::string jedec_text() {
    std::string text = "\x02\r\nPAL22V10\r\nserial_J*\r\nQP24*\r\nQF5828*\r\nG0*F0*\r\n";
    for (int row = 0; row < 133; ++row) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", row * 44);
        text += "L" + std::string(number) + " " + std::string(row == 132 ? 20 : 44, row % 2 ? '1' : '0') + "*\r\n";
    }
    text += "C1A2B*\r\n\x03" "0000\r\n\r\nThe following pin assignment is not downloaded:\r\n\r\npin  1 | CLK\r\n";
    return text;
}

// The bytes the programmer should see: the lines from STX to ETX without their line breaks.
std::string expected_bytes(const std::string& text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        bytes += line;
        if (!line.empty() && line[0] == '\x03') break;
        at = end + 2;
    }
    return bytes;
}

TEST(SerialDownload, FarEndReceivesTheTextFromStxToEtxAtEverySetting) {
    PtyPair pty;
    ASSERT_TRUE(pty.ready()) << "socat did not make the pty pair";
    ASSERT_TRUE(pty.open_far());
    const std::string text = jedec_text();
    const std::string expected = expected_bytes(text);
    for (int baud : kBaudRates)
        for (Parity parity : {Parity::None, Parity::Even, Parity::Odd})
            for (int bits : {8, 7}) {
                const CommSettings settings{0, baud, parity, bits};
                auto port = make_serial_port();
                test::ScriptedPrompter prompter;
                std::string received;
                std::thread reader([&] { received = pty.read_far(expected.size(), 1500ms); });
                const bool sent = download_jedec(text, settings, "COM1", pty.near(), *port, prompter);
                reader.join();
                EXPECT_TRUE(sent) << baud << " " << bits << " " << prompter.texts().back();
                EXPECT_EQ(received, expected) << baud << " " << static_cast<int>(parity) << " " << bits;
                EXPECT_EQ(prompter.texts(),
                          (std::vector<std::string>{"Start of Download Jedec File", "Jedec File Downloaded!"}));
            }
}

TEST(SerialDownload, APortThatDoesNotExistCannotBeOpened) {
    auto port = make_serial_port();
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(download_jedec(jedec_text(), CommSettings{}, "COM1", "/dev/vrx-no-such-port", *port, prompter));
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, "Error opening comm port!");
    EXPECT_EQ(prompter.prompts[0].icon, Icon::Error);
    EXPECT_EQ(prompter.prompts[0].caption.rfind("Error Code: ", 0), 0u);
}

TEST(SerialDownload, APortInUseIsDenied) {
    PtyPair pty;
    ASSERT_TRUE(pty.ready());
    auto holder = make_serial_port();
    ASSERT_TRUE(holder->open(pty.near()).ok());
    auto port = make_serial_port();
    test::ScriptedPrompter prompter;
    EXPECT_FALSE(download_jedec(jedec_text(), CommSettings{}, "COM2", pty.near(), *port, prompter));
    EXPECT_EQ(prompter.only_text(), "Access to COM2 was denied.");
    holder->close();
}

TEST(SerialDownload, WriteTimesOutWhileTheFarEndHoldsXoff) {
    PtyPair pty;
    ASSERT_TRUE(pty.ready());
    ASSERT_TRUE(pty.open_far());
    // The far end sends XOFF once the port is set up (when the start message shows), then
    // the user retries once and cancels.
    class XoffPrompter final : public Prompter {
    public:
        explicit XoffPrompter(PtyPair& pty) : pty_(pty) {}
        Answer ask(const Prompt& prompt) override {
            texts.push_back(prompt.text);
            if (prompt.text == "Start of Download Jedec File") {
                pty_.send_from_far('\x13');
                std::this_thread::sleep_for(200ms);
                return Answer::Ok;
            }
            if (prompt.buttons == Buttons::RetryCancel) return ++retries == 1 ? Answer::Retry : Answer::Cancel;
            return Answer::Ok;
        }
        void beep() override {}
        std::vector<std::string> texts;
        int retries = 0;

    private:
        PtyPair& pty_;
    } prompter(pty);

    auto port = make_serial_port();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(download_jedec(jedec_text(), CommSettings{}, "COM1", pty.near(), *port, prompter));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(prompter.texts, (std::vector<std::string>{"Start of Download Jedec File", "The time-out period expired.",
                                                         "The time-out period expired."}));
    EXPECT_GE(took, 2s);  // two attempts of at least one second each
    EXPECT_LT(took, 10s);
}

}  // namespace
}  // namespace vrx
