#pragma once
// What an installation leaves for its uninstalling: the setup program as the uninstaller, an
// "Uninstall" item in the program group, and the manifest of everything installed.

#include <filesystem>
#include <vector>

#include "setup/program_group.h"
#include "setup/setup_inf.h"

namespace vrx::setup {

// The uninstaller's file name, in the distribution folder and in the destination.
inline constexpr const char* kUninstallerName = "setup";

// The directories of the destination's tree that do not exist yet, parents first ("." for the
// destination itself): the ones the directory tree step makes.
std::vector<std::filesystem::path> missing_directories(const SetupInf& inf, const std::filesystem::path& destination);

// After the files are copied: copies the setup program of `source` into the destination, adds the
// item "Uninstall <AppName>" that runs it with --uninstall when the group was registered, and
// writes the manifest of the copied files, the menu files and `createdDirs` (together with the
// directories an earlier installation made). False when the manifest cannot be written.
bool record_installation(const SetupInf& inf, const std::filesystem::path& source,
                         const std::filesystem::path& destination, const std::vector<std::filesystem::path>& createdDirs,
                         ProgramGroupService& groups, bool groupRegistered);

}  // namespace vrx::setup
