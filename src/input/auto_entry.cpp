#include "input/auto_entry.h"

#include "base/prompter.h"
#include "input/input_lib.h"

namespace vrx {

AutoEntry::AutoEntry(int variables, int functions) : variables_(variables), functions_(functions) {}

std::string AutoEntry::label(std::uint64_t row) const {
    return value_to_text(static_cast<std::uint32_t>(row), format_code::Binary, variables_) + "  ";
}

std::string AutoEntry::start() {
    if (!active_ || labels_ > 0) return {};
    labels_ = 1;
    return label(0);
}

AutoEntryStep AutoEntry::typed(char ch, const TypingPlace& place, Prompter& prompter) {
    AutoEntryStep step;
    if (!active_) return step;
    const bool line_feed = ch == '\n' || ch == '\r';
    const std::size_t full_line = static_cast<std::size_t>(variables_ + 2 + functions_);

    if (labels_ >= row_count() && (line_feed || place.line_length + 1 == full_line)) {
        finish(prompter);
        step.ended = true;
        return step;
    }
    if (line_feed && place.at_text_end) {
        step.insert_after = label(static_cast<std::uint64_t>(place.line) + 1);
        ++labels_;
    }
    return step;
}

void AutoEntry::finish(Prompter& prompter) {
    if (!active_) return;
    active_ = false;
    prompter.show(kEndOfAutoInput);
}

}  // namespace vrx
