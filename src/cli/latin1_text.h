#pragma once
// Texts in documents are 8-bit Latin-1; vrx-cli reads and writes UTF-8. These convert between
// the two and make message texts safe to print on a terminal.

#include <optional>
#include <string>
#include <string_view>

#include "interchange/utf8_text.h"

namespace vrx::cli {

using vrx::latin1_to_utf8;
using vrx::utf8_to_latin1;

// UTF-8 text with its control characters other than tab, line feed and carriage return
// written as \xNN, so a NUL or an escape sequence in a name or a file name cannot reach the
// terminal.
std::string escape_controls(std::string_view utf8);

// A message holding Latin-1 document text, for the terminal: the C0 and C1 control characters
// escaped as above, then converted to UTF-8.
std::string printable_message(std::string_view latin1);

}  // namespace vrx::cli
