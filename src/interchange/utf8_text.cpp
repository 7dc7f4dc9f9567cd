/*
 * Converts between UTF-8 and Latin-1 by bit arithmetic, one or two bytes per character, and finds
 * the line where a conversion fails. A file's text is first converted whole, and only a failure
 * leads to the second pass line by line.
 */
#include "interchange/utf8_text.h"

namespace vrx {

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
        // The lead's low two bits become the top two of the character: C3 A9 gives 0xC0 | 0x29 =
        // 0xE9.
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
            // The reverse split: 0xE9 >> 6 is 3, giving C3, and its low six bits 0x29 give A9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string_view without_byte_order_mark(std::string_view bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return bytes.substr(0, kMark.size()) == kMark ? bytes.substr(kMark.size()) : bytes;
}

FileText latin1_file_text(std::string_view bytes) {
    if (std::optional<std::string> text = utf8_to_latin1(bytes)) return {std::move(text), 0};
    std::size_t line = 1;
    // A newline byte is never part of a longer UTF-8 sequence, so cutting there splits no
    // character. The break skips ++line, which leaves line on the failing one.
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (!utf8_to_latin1(bytes.substr(start, end - start))) break;
        start = end + 1;
    }
    return {std::nullopt, line};
}

}  // namespace vrx
