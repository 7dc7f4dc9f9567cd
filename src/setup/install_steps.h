#pragma once
// The steps that change the disk: the destination's directory tree and the copying of files.

#include <filesystem>
#include <optional>
#include <string>

#include "setup/setup_inf.h"
#include "setup/status_window.h"

namespace vrx::setup {

// Makes the destination and every [Dirs] directory below it, one level each, in file order.
// Answers the message naming the directory that could not be made, or nothing.
std::optional<std::string> create_directory_tree(const SetupInf& inf, const std::filesystem::path& destination,
                                                 StatusWindow& status);

// Copies every [Files] entry not marked to be passed over from `source` to `destination`,
// replacing existing files. Stops at the first failure, or after the file being copied once the
// user has cancelled; both answer false and leave what was copied in place.
bool copy_files(const SetupInf& inf, const std::filesystem::path& source, const std::filesystem::path& destination,
                StatusWindow& status);

// Copies one file over `to`, writable by its owner afterwards. The copy is made beside `to` and
// then renamed over it, so a failed copy leaves the old file whole and a running program's file
// can be replaced.
bool replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes a text file beside its target and renames it over the target, so a failed write keeps
// the old file.
bool write_text_file(const std::filesystem::path& path, const std::string& text);

}  // namespace vrx::setup
