#pragma once
// The setup program's string table and its message filling.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vrx::setup {

namespace str {
inline constexpr int NoMemory = 1001;
inline constexpr int InfNotFound = 1002;
inline constexpr int LowSpace = 1003;
inline constexpr int DirNotCreated = 1004;
inline constexpr int ConfirmCancel = 1005;
inline constexpr int NotInstalled = 1006;
inline constexpr int Installed = 1009;
inline constexpr int InstalledWithoutGroup = 1010;
}  // namespace str

// The text of a numbered string; an empty view for an unknown number.
std::string_view string_text(int id);

// The text with each conversion (%s, %c, %d, %u, %ld, %lu) replaced by the next argument in order,
// as a C format string would be filled; "%%" gives "%".
std::string fill(std::string_view text, std::initializer_list<std::string_view> args);

// A numbered string, filled.
std::string message(int id, std::initializer_list<std::string_view> args = {});

inline constexpr std::string_view kCaption = "Setup";
inline constexpr std::string_view kMainClassName = "SETUP";
inline constexpr std::string_view kVersionText = "Setup Version 1.0";
inline constexpr std::string_view kReadErrorText = "error_code = %u";
inline constexpr std::string_view kCreatingTree = "Creating destination directory tree...";
inline constexpr std::string_view kCopyingFiles = "Copying files...";

// Why a SETUP.INF is refused before anything is installed.
inline constexpr std::string_view kAbsolutePath =
    "SETUP.INF names the path \"%s\", which is absolute.\n"
    "Setup installs files only into the destination directory, so nothing has been installed.";
inline constexpr std::string_view kParentPath =
    "SETUP.INF names the path \"%s\", which leads out of the destination directory with \"..\".\n"
    "Setup installs files only into the destination directory, so nothing has been installed.";
inline constexpr std::string_view kDamagedLine =
    "Line %d of the SETUP.INF file is damaged: %s\nPlease verify the distribution diskette.";
inline constexpr std::string_view kUnknownDir =
    "SETUP.INF copies %s into directory %u, which its [Dirs] section does not list.\n"
    "Please verify the distribution diskette.";

}  // namespace vrx::setup
