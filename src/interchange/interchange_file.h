#pragma once
// Interchange files on disk: UTF-8 text, read into and written from the Latin-1 of documents.

#include <optional>
#include <string>
#include <string_view>

#include "app/file_io.h"

namespace vrx {

struct InterchangeFile {
    std::optional<std::string> text;  // Latin-1, line ends as in the file
    std::string error;                // why there is none
};

// The file's text: a UTF-8 byte order mark at its start dropped, the rest read as UTF-8.
InterchangeFile read_interchange_file(const std::string& path);

// Saves Latin-1 text as UTF-8, so that a failed save leaves the old file as it was.
SaveResult save_interchange_file(const std::string& path, std::string_view latin1);

}  // namespace vrx
