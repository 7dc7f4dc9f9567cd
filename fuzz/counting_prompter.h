#pragma once
// A prompter that lets every routine go on and keeps the messages it was shown.

#include <string>
#include <vector>

#include "base/prompter.h"

namespace vrx::fuzz {

class CountingPrompter final : public Prompter {
public:
    Answer ask(const Prompt& prompt) override {
        texts.push_back(prompt.text);
        return prompt.proceed;
    }
    void beep() override {}

    std::vector<std::string> texts;
};

}  // namespace vrx::fuzz
