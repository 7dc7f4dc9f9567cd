/*
 * Keeps the record of an installation as lines of text, and computes the digests in it.
 * Manifest::add_file digests a file on the disk, manifest_text and write_manifest store the
 * result, and read_manifest gets it back through parse_manifest. The writer and the parser must
 * agree on the line forms "AppName=", "Dir=" and "File=", because the parser refuses a line it
 * does not know.
 */
#include "setup/manifest.h"

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "setup/install_steps.h"

namespace vrx::setup {

namespace fs = std::filesystem;

namespace {

// The leading ';' makes the parser skip this line.
constexpr std::string_view kHeader =
    "; Written by setup: what it installed here. \"setup --uninstall <this folder>\" removes it.\n";

std::string_view trim_line_end(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool is_digest(std::string_view text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> file_digest(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    char buffer[65536];
    // The last, partly filled block makes read fail but still has a gcount above 0, so it is
    // hashed too; the next round reads nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 0x100000001b3ull;
        }
    }
    if (in.bad()) return std::nullopt;
    char text[17];
    // Padded with zeros to 16 digits, since is_digest accepts no other length; the 17th character
    // is the terminator.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(text);
}

bool Manifest::add_file(const fs::path& destination, const fs::path& path) {
    auto digest = file_digest(path.is_absolute() ? path : destination / path);
    // A file that cannot be read leaves the list as it was.
    if (!digest) return false;
    files.push_back({*digest, path});
    return true;
}

std::string manifest_text(const Manifest& manifest) {
    std::string text(kHeader);
    text += "AppName=" + manifest.appName + "\n";
    for (const fs::path& dir : manifest.createdDirs) text += "Dir=" + dir.generic_string() + "\n";
    for (const InstalledFile& file : manifest.files) text += "File=" + file.digest + " " + file.path.generic_string() + "\n";
    return text;
}

std::variant<Manifest, std::string> parse_manifest(std::string_view text) {
    Manifest manifest;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim_line_end(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Comments and blank lines count as well, so the number in a message matches what an
        // editor shows.
        ++number;
        if (line.empty() || line.front() == ';') continue;
        // setup writes names of its own files only; a control character means a damaged manifest.
        const bool control = std::any_of(line.begin(), line.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
        // Only the first '=' separates, so a path may contain others. A line with a control
        // character is treated as having none and ends up as damaged.
        const auto equals = control ? std::string_view::npos : line.find('=');
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
        if (key == "AppName" && equals != std::string_view::npos) {
            manifest.appName = value;
        } else if (key == "Dir" && !value.empty()) {
            manifest.createdDirs.emplace_back(value);
        } else if (key == "File" && value.size() > 17 && is_digest(value.substr(0, 16)) && value[16] == ' ') {
            manifest.files.push_back({std::string(value.substr(0, 16)), fs::path(value.substr(17))});
        } else {
            return "line " + std::to_string(number) + " of " + std::string(kManifestName) + " is damaged";
        }
    }
    return manifest;
}

bool write_manifest(const fs::path& destination, const Manifest& manifest) {
    return write_text_file(destination / kManifestName, manifest_text(manifest));
}

std::variant<Manifest, std::string> read_manifest(const fs::path& destination) {
    const fs::path path = destination / kManifestName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return path.string() + " cannot be read: there is no installation of setup there.";
    const std::string text(std::istreambuf_iterator<char>(in), {});
    auto parsed = parse_manifest(text);
    if (auto* problem = std::get_if<std::string>(&parsed)) return path.string() + ": " + *problem + ".";
    return parsed;
}

}  // namespace vrx::setup
