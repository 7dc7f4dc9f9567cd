#pragma once
// Texts in documents are 8-bit Latin-1; vrx-cli reads and writes UTF-8. These convert between
// the two and make message texts safe to print on a terminal.

#include <optional>
#include <string>
#include <string_view>

namespace vrx::cli {

// The Latin-1 text of UTF-8 text; none when the bytes are not UTF-8 or a character lies
// beyond U+00FF, which a document cannot hold.
std::optional<std::string> utf8_to_latin1(std::string_view utf8);

// The UTF-8 text of Latin-1 text; every byte is a character.
std::string latin1_to_utf8(std::string_view latin1);

// UTF-8 text with its control characters other than tab, line feed and carriage return
// written as \xNN, so a NUL or an escape sequence in a name or a file name cannot reach the
// terminal.
std::string escape_controls(std::string_view utf8);

// A message holding Latin-1 document text, for the terminal: the C0 and C1 control characters
// escaped as above, then converted to UTF-8.
std::string printable_message(std::string_view latin1);

}  // namespace vrx::cli
