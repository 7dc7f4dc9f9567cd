/*
 * Fills message templates in one pass over the text, putting in the arguments as they come
 * whatever the conversion's letter, so callers turn numbers into text first.
 */
#include "setup/setup_strings.h"

namespace vrx::setup {

namespace {

// Length of the conversion at the start of `text` (after its '%'), 0 when there is none.
std::size_t conversion_length(std::string_view text) {
    // The "l" counts only with a letter after it: "ldK" gives 2, "s" gives 1, a lone "l" gives 0.
    std::size_t length = text.starts_with('l') ? 1 : 0;
    if (length < text.size() && std::string_view("scdu").find(text[length]) != std::string_view::npos)
        return length + 1;
    return 0;
}

}  // namespace

std::string fill(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t length = conversion_length(text.substr(i + 1));
        // The "%" stays as text, and the characters after it follow in later turns.
        if (length == 0 || next == args.end()) {
            out += text[i];
            continue;
        }
        out += *next++;
        i += length;
    }
    return out;
}

}  // namespace vrx::setup
