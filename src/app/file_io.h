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

// What kind of thing an existing path leads to (after following links) when a save must not
// replace it: "a folder", "a device", "a FIFO", "a socket". A device node or FIFO replaced by a
// regular file would break the system it belongs to. Nothing for a regular file or a free name.
std::optional<std::string> not_a_regular_file(const std::string& path);

// Writes the content through `write` (which gets the open file descriptor of the temporary
// file and answers false on a failure), then renames the temporary file over the target.
// A target that is not a regular file is refused before anything is written.
SaveResult save_file_atomically(const std::string& path, const std::function<bool(int fd)>& write);

SaveResult save_file_atomically(const std::string& path, std::string_view bytes);

// The temporary file of a save is named ".NAME.XXXXXX.partial" beside the target. A process
// killed while saving may leave one; such a name is never taken for a document.
bool is_unfinished_save_name(const std::string& path);

// Removes the temporary file of the save in progress, if there is one. Safe to call from a
// signal handler, so that a process stopped by a signal leaves nothing half-written behind.
void remove_unfinished_save() noexcept;
// Whether a save is writing its temporary file right now (safe in a signal handler).
bool save_in_progress() noexcept;
// For a program without handlers of its own: SIGINT, SIGTERM and SIGHUP remove the temporary
// file of a save in progress, then end the program as the signal asks (one ignored at start
// stays ignored).
void remove_unfinished_save_on_end_signals();

// Writes all bytes to the descriptor, resuming after partial writes; false on an error.
bool write_all(int fd, std::string_view bytes);

}  // namespace vrx
