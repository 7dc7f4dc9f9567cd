#pragma once
// The record of an installation, kept in the destination as SETUP.MANIFEST: the directories setup
// made and every file it wrote (below the destination, or the menu entries of the desktop) with a
// digest of its bytes, so that uninstalling removes exactly those and keeps what the user changed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vrx::setup {

inline constexpr std::string_view kManifestName = "SETUP.MANIFEST";

struct InstalledFile {
    std::string digest;           // file_digest() of the bytes written
    std::filesystem::path path;   // relative to the destination; absolute for a menu entry
};

struct Manifest {
    std::string appName;
    std::vector<std::filesystem::path> createdDirs;  // relative to the destination, parents first; "." for it
    std::vector<InstalledFile> files;

    // Adds a file as it is on the disk now; false when it cannot be read.
    bool add_file(const std::filesystem::path& destination, const std::filesystem::path& path);
};

// A digest of a file's bytes (64-bit FNV-1a in hexadecimal), or nothing when it cannot be read.
std::optional<std::string> file_digest(const std::filesystem::path& path);

std::string manifest_text(const Manifest& manifest);
// The manifest of a text, or why it cannot be read.
std::variant<Manifest, std::string> parse_manifest(std::string_view text);

// Writes the manifest into the destination (beside the target first, then renamed over it).
bool write_manifest(const std::filesystem::path& destination, const Manifest& manifest);
// Reads the destination's manifest, or says why it cannot.
std::variant<Manifest, std::string> read_manifest(const std::filesystem::path& destination);

}  // namespace vrx::setup
