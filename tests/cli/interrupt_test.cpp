// Ctrl+C and SIGTERM on vrx-cli runs: the signal arrives while the command waits for its input
// (a FIFO nobody writes), once the program has taken the signals over.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ended {
    int status = 0;
    std::string err;
};

// Whether the process has a handler for the signal (its SigCgt mask in /proc).
bool catches(pid_t pid, int number) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1) & 1u) != 0;
    return false;
}

// Runs vrx-cli with the arguments in `folder`, sends the signal once it is caught, and
// collects how the program ended and what it wrote to stderr.
Ended interrupt(const fs::path& folder, std::vector<std::string> args, int number) {
    int err[2];
    EXPECT_EQ(::pipe(err), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGINT, SIG_DFL);  // as typed at a terminal, whatever the test runner set
        ::dup2(err[1], STDERR_FILENO);
        ::close(err[0]);
        if (::chdir(folder.c_str()) != 0) ::_exit(99);
        std::vector<char*> argv{const_cast<char*>(VRX_CLI)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(VRX_CLI, argv.data());
        ::_exit(98);
    }
    ::close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!catches(pid, number) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, number);
    Ended ended;
    char chunk[256];
    for (ssize_t got; (got = ::read(err[0], chunk, sizeof chunk)) > 0;) ended.err.append(chunk, static_cast<std::size_t>(got));
    ::close(err[0]);
    ::waitpid(pid, &ended.status, 0);
    return ended;
}

class Interrupt : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vrx_interrupt_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_EQ(::mkfifo((folder / "in.pla").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::size_t files() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    fs::path folder;
};

// Every command stops on Ctrl+C the same way: a message, exit 1, nothing written.
TEST_F(Interrupt, CtrlCStopsEveryCommandWithAMessage) {
    const std::vector<std::vector<std::string>> commands{
        {"espresso", "in.pla", "-o", "out.pla"}, {"import", "in.pla", "-o", "out.vlx"}, {"check", "in.pla"}};
    for (const auto& command : commands) {
        const Ended ended = interrupt(folder, command, SIGINT);
        ASSERT_TRUE(WIFEXITED(ended.status)) << command.front();
        EXPECT_EQ(WEXITSTATUS(ended.status), 1) << command.front();
        EXPECT_EQ(ended.err, "vrx-cli: stopped by Ctrl+C; nothing was written\n") << command.front();
        EXPECT_EQ(files(), 1u) << command.front();
    }
}

TEST_F(Interrupt, SigtermEndsTheProgramAsItAsks) {
    const Ended ended = interrupt(folder, {"espresso", "in.pla", "-o", "out.pla"}, SIGTERM);
    ASSERT_TRUE(WIFSIGNALED(ended.status));
    EXPECT_EQ(WTERMSIG(ended.status), SIGTERM);
    EXPECT_EQ(files(), 1u);
}

}  // namespace
