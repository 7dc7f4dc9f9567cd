#pragma once
// The setup program's string table and its message filling.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vrx::setup {

// The numbered strings of the string table, by their numbers.
namespace str {
inline constexpr std::string_view NoMemory =  // 1001
    "Insufficient memory to run Setup.\nClose some applications and try again.";
inline constexpr std::string_view InfNotFound =  // 1002
    "The %s file cannot be found.\nPlease verify the distribution diskette.";
// 1003. A drive is named by the mount point of its file system, filled in where a letter would stand.
inline constexpr std::string_view LowSpace =
    "Drive %c: contains %ldK of free disk space.\nSetup requires a minimum of %ldK.\nPlease select another drive.";
inline constexpr std::string_view DirNotCreated =  // 1004
    "The %s directory cannot be created.\nEnter another directory or try another drive.";
inline constexpr std::string_view ConfirmCancel =  // 1005
    "Setup has not completed installing the software.\nAre you sure you want to cancel?";
inline constexpr std::string_view NotInstalled =  // 1006
    "The software has not been successfully installed.\nYou must run Setup again before using the software.";
inline constexpr std::string_view Installed = "Setup has installed the software successfully.";  // 1009
inline constexpr std::string_view InstalledWithoutGroup =  // 1010
    "Setup has installed the software successfully\nbut could not add the application(s) to the Program Manager.";
}  // namespace str

// The text with each conversion (%s, %c, %d, %u, %ld, %lu) replaced by the next argument in order,
// as a C format string would be filled; "%%" gives "%".
std::string fill(std::string_view text, std::initializer_list<std::string_view> args = {});

inline constexpr std::string_view kCaption = "Setup";  // 103
inline constexpr std::string_view kMainClassName = "SETUP";  // 109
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
inline constexpr std::string_view kNothingToCopy =
    "SETUP.INF lists no file to copy, so there is nothing to install.\n"
    "Please verify the distribution diskette.";
inline constexpr std::string_view kUnknownDir =
    "SETUP.INF copies %s into directory %u, which its [Dirs] section does not list.\n"
    "Please verify the distribution diskette.";

}  // namespace vrx::setup
