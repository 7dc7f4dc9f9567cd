#pragma once
// The desktop's Prompter: every prompt becomes a modal QMessageBox over the active window.

#include "base/prompter.h"

namespace vrx {

class QtPrompter final : public Prompter {
public:
    Answer ask(const Prompt& prompt) override;
    void beep() override;
};

}  // namespace vrx
