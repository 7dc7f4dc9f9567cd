/*
 * Makes the directory tree and puts files into it, reporting progress to a StatusWindow.
 * create_directory_tree comes first, because copy_files makes no directories. Files are written
 * under a temporary name and renamed into place, by replace_file for copies and by write_text_file
 * for generated text.
 */
#include "setup/install_steps.h"

#include <fstream>

#include "setup/install_paths.h"
#include "setup/setup_strings.h"

namespace vrx::setup {

namespace fs = std::filesystem;

namespace {

// A directory that exists, or is made: with its parents for the destination, one level for a
// [Dirs] entry, whose parent must come earlier in the list.
bool ensure_directory(const fs::path& path, bool withParents) {
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    if (withParents) fs::create_directories(path, error);
    else fs::create_directory(path, error);
    // The directory itself decides, not the error code: one that something else made in the
    // meantime counts as success.
    return fs::is_directory(path, error);
}

}  // namespace

std::optional<std::string> create_directory_tree(const SetupInf& inf, const fs::path& destination,
                                                 StatusWindow& status) {
    status.set_operation(std::string(kCreatingTree));
    // One step for the destination and one for each directory: with two [Dirs] entries the range
    // is 3 and the position goes 1, 2, 3.
    status.set_range(static_cast<int>(inf.dirs.size()) + 1);
    status.set_position(0);
    status.set_item(destination.string());
    if (!ensure_directory(destination, true))
        return fill(str::DirNotCreated, {destination.string()});
    status.set_position(1);
    for (std::size_t i = 0; i < inf.dirs.size(); ++i) {
        status.handle_pending();
        fs::path dir = (destination / inf_path(inf.dirs[i].path)).lexically_normal();
        status.set_item(dir.string());
        if (!ensure_directory(dir, false))
            return fill(str::DirNotCreated, {dir.string()});
        status.set_position(static_cast<int>(i) + 2);
    }
    return std::nullopt;
}

bool replace_file(const fs::path& from, const fs::path& to) {
    fs::path fresh = to;
    // The suffix keeps the new file in the target's own folder; a rename cannot cross file
    // systems.
    fresh += ".setup-new";
    std::error_code error;
    fs::copy_file(from, fresh, fs::copy_options::overwrite_existing, error);
    // A source from a read-only medium may have mode 0444; adding the owner's write bit makes it
    // 0644.
    if (!error) fs::permissions(fresh, fs::status(from, error).permissions() | fs::perms::owner_write, error);
    if (!error) fs::rename(fresh, to, error);
    if (!error) return true;
    fs::remove(fresh, error);
    return false;
}

bool write_text_file(const fs::path& path, const std::string& text) {
    fs::path fresh = path;
    fresh += ".setup-new";
    bool written = false;
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors, such as a full disk, while the old file is still
        // untouched.
        written = (out << text) && out.flush();
    }
    std::error_code error;
    if (written) fs::rename(fresh, path, error);
    if (written && !error) return true;
    fs::remove(fresh, error);
    return false;
}

bool copy_files(const SetupInf& inf, const fs::path& source, const fs::path& destination, StatusWindow& status) {
    status.set_operation(std::string(kCopyingFiles));
    status.set_range(static_cast<int>(inf.files.size()));
    status.set_position(0);
    for (std::size_t i = 0; i < inf.files.size(); ++i) {
        const FileEntry& entry = inf.files[i];
        status.set_item(entry.title);
        status.handle_pending();
        if (!entry.skip && !replace_file(file_path(source, inf, entry), file_path(destination, inf, entry)))
            return false;
        // Entries passed over advance the position too, so the bar reaches its end.
        status.set_position(static_cast<int>(i) + 1);
        // Cancel stops after the file being copied, which counts as failed.
        if (status.cancelled()) return false;
    }
    return true;
}

}  // namespace vrx::setup
