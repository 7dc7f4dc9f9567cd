#pragma once
// Every message box, question and beep of a routine goes through a Prompter, so routines
// never depend on the window system: the desktop shows a message box, vrx-cli prints to
// stderr, tests script the answers.

#include <string>

namespace vrx {

// YesNoAllCancel adds "Yes to All" and "No to All" for a question asked of many things in turn.
enum class Buttons { Ok, OkCancel, YesNo, RetryCancel, YesNoCancel, YesNoAllCancel };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry, YesToAll, NoToAll };

struct Prompt {
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::string caption;
    // The answer that lets the routine go on; taken when no one is there to answer.
    Answer proceed = Answer::Ok;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Prompt& prompt) = 0;
    virtual void beep() = 0;

    // A plain message with an OK button.
    void show(const std::string& text, Icon icon = Icon::None) { ask(Prompt{text, Buttons::Ok, icon, {}, Answer::Ok}); }
    // A numbered message of the string table with an OK button.
    void show(int message_id);
};

// Answers every prompt with its `proceed` answer and says nothing.
class SilentPrompter final : public Prompter {
public:
    Answer ask(const Prompt& prompt) override { return prompt.proceed; }
    void beep() override {}
};

}  // namespace vrx
