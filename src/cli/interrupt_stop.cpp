#include "cli/interrupt_stop.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "app/file_io.h"
#include "base/stop_flag.h"

namespace vrx::cli {

namespace {

StopFlag stop_flag;
std::atomic<bool> routine_listens{false};
std::atomic<int> interrupts{0};

// A signal handler may only touch lock-free atomics and call async-signal-safe functions.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

constexpr char kStopped[] = "vrx-cli: stopped by Ctrl+C; nothing was written\n";

extern "C" void on_signal(int number) {
    // The first Ctrl+C asks a listening routine to stop; it ends with its own message. A save
    // already under way is not a routine: it is abandoned.
    if (number == SIGINT && routine_listens.load() && interrupts.fetch_add(1) == 0 && !save_in_progress()) {
        stop_flag.request();
        return;
    }
    remove_unfinished_save();
    if (number == SIGINT) {
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kStopped, sizeof kStopped - 1);
        ::_exit(1);
    }
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void take_over(int number) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

}  // namespace

void install_interrupt_handling() {
    for (int number : {SIGINT, SIGTERM, SIGHUP}) take_over(number);
}

StopFlag& interrupt_stop_flag() {
    routine_listens.store(true);
    return stop_flag;
}

}  // namespace vrx::cli
