#pragma once
// Interchange files (and vrx-cli's terminal) are UTF-8 text; documents hold Latin-1. These
// convert between the two, and take a file's bytes apart from its byte order mark.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vrx {

// The Latin-1 text of UTF-8 text; none when the bytes are not UTF-8 or a character lies
// beyond U+00FF, which a document cannot hold.
std::optional<std::string> utf8_to_latin1(std::string_view utf8);

// The UTF-8 text of Latin-1 text; every byte is a character.
std::string latin1_to_utf8(std::string_view latin1);

// A file's bytes without the UTF-8 byte order mark that spreadsheets and some editors put at
// its start. Only the start of a file is looked at: elsewhere the same bytes are text.
std::string_view without_byte_order_mark(std::string_view bytes);

// The Latin-1 text of a file's UTF-8 bytes (its byte order mark already dropped). On failure
// `bad_line` is the first line (1-based) that is not UTF-8 text of Latin-1 characters.
struct FileText {
    std::optional<std::string> text;
    std::size_t bad_line = 0;
};
FileText latin1_file_text(std::string_view bytes);

}  // namespace vrx
