/*
 * Turns text from SETUP.INF and from the user into file system paths, and decides whether the
 * paths of SETUP.INF may be used at all. refusal_of examines the directory and file texts;
 * file_path joins them to a root without examining them again, so it relies on refusal_of having
 * answered nothing. Both convert separators through inf_path.
 */
#include "setup/install_paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "setup/setup_strings.h"

namespace vrx::setup {

namespace fs = std::filesystem;

namespace {

// "C:..." names a drive, which is as absolute as a leading separator.
bool names_drive(std::string_view text) {
    return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

std::optional<std::string> path_refusal(std::string_view text) {
    const std::string shown(text);
    // Split into parts only after conversion: on POSIX a backslash is an ordinary character, so
    // "..\x" would otherwise pass as one harmless-looking name.
    fs::path path = inf_path(text);
    // names_drive needs its own test because "C:\APP" becomes "C:/APP", which POSIX takes for a
    // relative path.
    if (path.is_absolute() || path.has_root_path() || names_drive(text)) return fill(kAbsolutePath, {shown});
    if (std::ranges::any_of(path, [](const fs::path& part) { return part == ".."; })) return fill(kParentPath, {shown});
    return std::nullopt;
}

}  // namespace

fs::path inf_path(std::string_view text) {
    std::string generic(text);
    std::ranges::replace(generic, '\\', '/');
    return fs::path(generic);
}

std::optional<std::string> refusal_of(const SetupInf& inf) {
    // An empty or garbled description would otherwise "install" nothing and say it succeeded.
    if (std::ranges::none_of(inf.files, [](const FileEntry& entry) { return !entry.skip; }))
        return std::string(kNothingToCopy);
    for (const DirEntry& dir : inf.dirs)
        if (auto refusal = path_refusal(dir.path)) return refusal;
    for (const FileEntry& entry : inf.files) {
        if (auto refusal = path_refusal(entry.file)) return refusal;
        if (!inf.dir(entry.dir)) return fill(kUnknownDir, {entry.file, std::to_string(entry.dir)});
    }
    return std::nullopt;
}

fs::path full_destination(std::string_view typed) {
    std::string text(typed);
    const char* home = std::getenv("HOME");
    // With HOME=/home/u, "~/apps" becomes "/home/u/apps"; "~other" is not expanded.
    if (home && (text == "~" || text.starts_with("~/"))) text = std::string(home) + text.substr(1);
    std::error_code error;
    fs::path full = fs::absolute(fs::path(text), error);
    return (error ? fs::path(text) : full).lexically_normal();
}

fs::path file_path(const fs::path& root, const SetupInf& inf, const FileEntry& entry) {
    const DirEntry* dir = inf.dir(entry.dir);
    fs::path folder = dir ? root / inf_path(dir->path) : root;
    return (folder / inf_path(entry.file)).lexically_normal();
}

}  // namespace vrx::setup
