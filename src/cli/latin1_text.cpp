#include "cli/latin1_text.h"

#include <cstdio>

namespace vrx::cli {

namespace {

bool is_c0_control(unsigned char code) {
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F;
}

std::string escaped(unsigned char code) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", code);
    return text;
}

// The text with the bytes that `control` picks written as \xNN.
template <typename Pick>
std::string escape_bytes(std::string_view text, Pick control) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (control(code)) out += escaped(code);
        else out += ch;
    }
    return out;
}

}  // namespace

std::string escape_controls(std::string_view utf8) { return escape_bytes(utf8, is_c0_control); }

std::string printable_message(std::string_view latin1) {
    // The escapes are ASCII, so converting afterwards leaves them as they are.
    return latin1_to_utf8(escape_bytes(latin1, [](unsigned char code) {
        return is_c0_control(code) || (code >= 0x80 && code < 0xA0);  // C0 and C1 controls
    }));
}

}  // namespace vrx::cli
