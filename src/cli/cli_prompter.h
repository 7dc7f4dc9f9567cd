#pragma once
// The prompter of vrx-cli: every message or question is printed to stderr as its text and one
// newline; questions take their answers from --answers, then the answer that lets the routine go on.

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>

#include "base/prompter.h"

namespace vrx::cli {

class CliPrompter final : public Prompter {
public:
    explicit CliPrompter(std::ostream& err) : err_(err) {}

    // Parses "yes,no,ok,cancel,retry"; false on an unknown word.
    bool set_answers(const std::string& list);

    Answer ask(const Prompt& prompt) override;
    void beep() override {}

    int messages_shown() const { return shown_; }

private:
    std::ostream& err_;
    std::deque<Answer> answers_;
    int shown_ = 0;
};

}  // namespace vrx::cli
