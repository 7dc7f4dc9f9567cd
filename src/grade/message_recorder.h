#pragma once
// A prompter for grading without anyone to answer: it keeps the first message a routine
// shows (the reason a submission failed) and lets every question take its default answer.

#include <string>

#include "base/prompter.h"

namespace vrx::grade {

class MessageRecorder final : public Prompter {
public:
    Answer ask(const Prompt& prompt) override {
        if (first.empty()) first = prompt.text;
        return prompt.proceed;
    }
    void beep() override {}

    std::string first;  // the first message shown, empty when none
};

}  // namespace vrx::grade
