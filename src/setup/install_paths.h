#pragma once
// Paths of an installation: the destination the user types, and the paths SETUP.INF names,
// which must stay inside the source and destination folders.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "setup/setup_inf.h"

namespace vrx::setup {

// A path of SETUP.INF as a relative path; '\' and '/' both separate its parts.
std::filesystem::path inf_path(std::string_view text);

// Why SETUP.INF cannot be installed as it stands: a path that is absolute or climbs out with
// "..", or a file in a directory [Dirs] does not list. Nothing when every path is sound.
std::optional<std::string> refusal_of(const SetupInf& inf);

// The destination typed in the Welcome window made a full path: "~" is the home folder,
// a relative path is taken from the current folder.
std::filesystem::path full_destination(std::string_view typed);

// Where a [Files] entry goes below the destination (or comes from below the source folder).
std::filesystem::path file_path(const std::filesystem::path& root, const SetupInf& inf, const FileEntry& entry);

}  // namespace vrx::setup
