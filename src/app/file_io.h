#pragma once
// Reading whole files, and saving so that a failed save never damages the old file: the
// bytes go to a temporary file beside the target, which replaces the target by a rename only
// after the whole content was written and flushed to disk.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vrx {

struct FileReadResult {
    std::optional<std::string> bytes;
    std::string error;
};

FileReadResult read_whole_file(const std::string& path);

struct SaveResult {
    bool ok = false;
    std::string error;  // why the save failed; the old file is as it was
};

// Writes the content through `write` (which gets the open file descriptor of the temporary
// file and answers false on a failure), then renames the temporary file over the target.
SaveResult save_file_atomically(const std::string& path, const std::function<bool(int fd)>& write);

SaveResult save_file_atomically(const std::string& path, std::string_view bytes);

// Writes all bytes to the descriptor, resuming after partial writes; false on an error.
bool write_all(int fd, std::string_view bytes);

}  // namespace vrx
