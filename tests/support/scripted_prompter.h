#pragma once
// A prompter for tests: records every prompt and answers from a queue
// (each prompt's `proceed` answer once the queue is empty).

#include <deque>
#include <string>
#include <vector>

#include "base/prompter.h"

namespace vrx::test {

class ScriptedPrompter final : public Prompter {
public:
    explicit ScriptedPrompter(std::deque<Answer> answers = {}) : answers_(std::move(answers)) {}

    Answer ask(const Prompt& prompt) override {
        prompts.push_back(prompt);
        if (answers_.empty()) return prompt.proceed;
        Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& p : prompts) out.push_back(p.text);
        return out;
    }
    // The only message shown, or "" when none; several messages fail the calling test's check.
    std::string only_text() const { return prompts.size() == 1 ? prompts.front().text : prompts.empty() ? "" : "<several>"; }

    std::vector<Prompt> prompts;
    int beeps = 0;

private:
    std::deque<Answer> answers_;
};

}  // namespace vrx::test
