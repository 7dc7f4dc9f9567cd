#include "cli/interrupt_stop.h"

#include <signal.h>

#include "base/stop_flag.h"

namespace vrx::cli {

namespace {

StopFlag stop_flag;

// A signal handler may only touch lock-free atomics: raising the flag is a single store.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void request_stop(int) { stop_flag.request(); }

}  // namespace

StopFlag& interrupt_stop_flag() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = request_stop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        return sigaction(SIGINT, &action, nullptr) == 0;
    }();
    (void)installed;
    return stop_flag;
}

}  // namespace vrx::cli
