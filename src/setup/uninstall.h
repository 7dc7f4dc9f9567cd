#pragma once
// Uninstalling what setup installed: exactly the files of the destination's manifest that are as
// setup wrote them, the menu entries it wrote, and the directories it made once they are empty.
// Files changed or added since stay where they are and are named.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "base/prompter.h"
#include "setup/desktop_menu.h"
#include "setup/manifest.h"

namespace vrx::setup {

inline constexpr std::string_view kUninstallQuestion =
    "Remove %s from %s?\nSetup removes the files it installed there, its menu folder and its menu entries.";
inline constexpr std::string_view kUninstalled = "%s has been removed from %s.";
inline constexpr std::string_view kUninstalledButKept =
    "%s has been removed from %s, except these files, which were changed or added after the installation:\n%s";

struct UninstallReport {
    std::vector<std::filesystem::path> removed;
    std::vector<std::filesystem::path> kept;  // changed, added, or named where setup never writes
};

// Removes what the manifest names. A menu entry is removed only from one of `menuFolders`, a file
// of the destination only from below it.
UninstallReport uninstall(const std::filesystem::path& destination, const Manifest& manifest,
                          const std::vector<std::filesystem::path>& menuFolders);

// `setup --uninstall DIR`: asks first, then removes and says what stayed. Answers the exit status.
int run_uninstall(const std::filesystem::path& destination, Prompter& prompter, const std::optional<XdgDirs>& dirs);

}  // namespace vrx::setup
