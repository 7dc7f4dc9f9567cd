#pragma once
// The stop request of long computations: set by Esc / Ctrl+period on the window thread,
// tested and cleared by the computation's stop test.

#include <atomic>

namespace vrx {

class StopFlag {
public:
    void request() { requested_.store(true, std::memory_order_relaxed); }
    // True once per request: a set flag is cleared by the test that sees it.
    bool take() { return requested_.exchange(false, std::memory_order_relaxed); }
    bool pending() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};

}  // namespace vrx
