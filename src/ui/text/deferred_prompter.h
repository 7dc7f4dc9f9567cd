#pragma once
// The prompter of a worker thread: a worker must not open windows, so its messages are kept
// (answered with each prompt's `proceed` answer) and shown on the window thread once the
// worker's result has arrived there.

#include <mutex>
#include <vector>

#include "base/prompter.h"

namespace vrx {

class DeferredPrompter final : public Prompter {
public:
    Answer ask(const Prompt& prompt) override {
        std::lock_guard lock(mutex_);
        prompts_.push_back(prompt);
        return prompt.proceed;
    }
    void beep() override {
        std::lock_guard lock(mutex_);
        ++beeps_;
    }

    // Shows what was kept through `target`, in order, and forgets it.
    void replay(Prompter& target) {
        std::vector<Prompt> prompts;
        int beeps = 0;
        {
            std::lock_guard lock(mutex_);
            prompts.swap(prompts_);
            std::swap(beeps, beeps_);
        }
        for (; beeps > 0; --beeps) target.beep();
        for (const Prompt& prompt : prompts) target.ask(prompt);
    }

private:
    std::mutex mutex_;
    std::vector<Prompt> prompts_;
    int beeps_ = 0;
};

}  // namespace vrx
