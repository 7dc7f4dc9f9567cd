#include "cli/latin1_text.h"

#include <cstdio>

namespace vrx::cli {

std::optional<std::string> utf8_to_latin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        // Latin-1 reaches U+00FF: two-byte sequences led by C2 or C3 only.
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
        const auto trail = static_cast<unsigned char>(utf8[++i]);
        if ((trail & 0xC0) != 0x80) return std::nullopt;
        out += static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
    }
    return out;
}

std::string latin1_to_utf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto code = static_cast<unsigned char>(ch);
        if (code < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

namespace {

bool is_c0_control(unsigned char code) {
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F;
}

std::string escaped(unsigned char code) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", code);
    return text;
}

}  // namespace

std::string escape_controls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        const auto code = static_cast<unsigned char>(ch);
        if (is_c0_control(code)) out += escaped(code);
        else out += ch;
    }
    return out;
}

std::string printable_message(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto code = static_cast<unsigned char>(ch);
        if (is_c0_control(code) || (code >= 0x80 && code < 0xA0)) out += escaped(code);
        else out += latin1_to_utf8(std::string_view(&ch, 1));
    }
    return out;
}

}  // namespace vrx::cli
