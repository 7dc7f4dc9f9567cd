#pragma once
// SETUP.INF: the description of a distribution folder that the setup program installs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vrx::setup {

struct DiskEntry {
    std::uint16_t number = 0;
    std::string text;
};

struct DirEntry {
    std::uint16_t number = 0;
    std::string path;  // relative to the source folder and to the destination
};

struct FileEntry {
    std::string title;  // shown while the file is copied
    std::string file;
    std::uint16_t dir = 0;   // number of a [Dirs] entry
    std::uint16_t disk = 1;  // number of a [Disks] entry
    bool skip = false;       // flag "Y": shown and counted, but not copied
};

struct ProgramItem {
    std::string file;  // a file name of [Files]
    std::string title;
    std::string iconFile;  // empty: the program file itself
    int iconIndex = 0;
};

struct SetupInf {
    std::string appName;
    std::string defDir;
    std::uint16_t spaceNeeded = 0;  // kilobytes
    std::string pmGroup;            // second part of DefPMGroup
    std::vector<DiskEntry> disks;
    std::vector<DirEntry> dirs;
    std::vector<FileEntry> files;
    std::vector<ProgramItem> pmItems;

    const DirEntry* dir(std::uint16_t number) const;
    // The [Files] entry of a file name, compared without regard to case.
    const FileEntry* file_named(std::string_view name) const;
};

// Field limits of the description.
inline constexpr std::size_t kFileTitleMax = 49;
inline constexpr std::size_t kFileNameMax = 209;
inline constexpr std::size_t kItemFileMax = 200;
inline constexpr std::size_t kItemTitleMax = 29;

// Reads the text of SETUP.INF. A line the description cannot hold gives a message naming it.
struct InfProblem {
    std::string message;
};
std::variant<SetupInf, InfProblem> parse_setup_inf(std::string_view text);

// Reading SETUP.INF from disk: the text, or why it could not be read.
enum class InfReadError { NotFound, NoMemory };
struct InfText {
    std::string text;
    std::optional<int> errorCode;  // a read error after opening; the text holds what was read
};
std::variant<InfText, InfReadError> read_inf_file(const std::filesystem::path& path);

}  // namespace vrx::setup
