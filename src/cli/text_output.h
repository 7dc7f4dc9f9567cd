#pragma once
// Writing a window's text to stdout: its Latin-1 text as UTF-8, with LF line ends, or the
// window's CR LF with --crlf.

#include <iosfwd>
#include <string_view>

namespace vrx::cli {

// Writes the text, ending it with a line end when it has none.
void write_text(std::ostream& out, std::string_view text, bool crlf);

}  // namespace vrx::cli
