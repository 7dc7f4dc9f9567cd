#pragma once
// The files vrx-cli reads: read whole, with a usage error that says why a path cannot be read
// (a directory is never read as an empty file), and their line ends made uniform.

#include <optional>
#include <string>
#include <string_view>

namespace vrx::cli {

struct InputBytes {
    std::optional<std::string> bytes;
    std::string error;  // "cannot read PATH: Is a directory" and the like
};

// The whole file ('-' for stdin).
InputBytes read_input_file(const std::string& path);

// The text of a file read as UTF-8, held as Latin-1; none when it cannot be, with the error
// "cannot read PATH: line L is not UTF-8 text of Latin-1 characters".
std::optional<std::string> latin1_from_utf8_file(std::string_view bytes, const std::string& path, std::string& error);

// Why the path cannot be opened for reading as a file, or none when it can.
std::optional<std::string> unreadable_reason(const std::string& path);

// The text with every line end (LF, CR LF or a lone CR) made CR LF, as a window holds it.
std::string crlf_line_ends(std::string_view text);

// The text with every line end (LF, CR LF or a lone CR) made LF.
std::string lf_line_ends(std::string_view text);

}  // namespace vrx::cli
