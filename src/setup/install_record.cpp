/*
 * Works out which directories an installation will add and, once the files are in place, records
 * the result for uninstalling. missing_directories has to run before create_directory_tree, since
 * afterwards nothing is missing. record_installation gathers directories, copied files, the
 * uninstaller and menu files in one Manifest and writes it last, when their bytes are final and
 * can be digested.
 */
#include "setup/install_record.h"

#include <algorithm>

#include "setup/install_paths.h"
#include "setup/install_steps.h"
#include "setup/manifest.h"

namespace vrx::setup {

namespace fs = std::filesystem;

std::vector<fs::path> missing_directories(const SetupInf& inf, const fs::path& destination) {
    std::vector<fs::path> missing;
    std::error_code error;
    if (!fs::is_directory(destination, error)) missing.emplace_back(".");
    for (const auto& dir : inf.dirs) {
        const fs::path relative = inf_path(dir.path).lexically_normal();
        // A [Dirs] path that is empty means the destination itself, which the list calls "."; the
        // search below then keeps it from being listed twice.
        const fs::path name = relative.empty() ? fs::path(".") : relative;
        if (std::find(missing.begin(), missing.end(), name) == missing.end() &&
            !fs::is_directory(destination / relative, error))
            missing.push_back(name);
    }
    return missing;
}

bool record_installation(const SetupInf& inf, const fs::path& source, const fs::path& destination,
                         const std::vector<fs::path>& createdDirs, ProgramGroupService& groups, bool groupRegistered) {
    Manifest manifest;
    manifest.appName = inf.appName;
    // Directories an earlier installation made stay its own, so a second install can still remove them.
    if (auto earlier = read_manifest(destination); std::holds_alternative<Manifest>(earlier))
        manifest.createdDirs = std::get<Manifest>(earlier).createdDirs;
    for (const fs::path& dir : createdDirs)
        if (std::find(manifest.createdDirs.begin(), manifest.createdDirs.end(), dir) == manifest.createdDirs.end())
            manifest.createdDirs.push_back(dir);

    // An empty root makes file_path answer a path relative to the destination, the form the
    // manifest keeps.
    for (const FileEntry& entry : inf.files)
        if (!entry.skip) manifest.add_file(destination, file_path(fs::path(), inf, entry).lexically_normal());

    std::error_code error;
    const fs::path uninstaller = destination / kUninstallerName;
    // On a first installation the target does not exist, equivalent answers false and the copy
    // goes ahead.
    const bool hasUninstaller = fs::is_regular_file(source / kUninstallerName, error) &&
                                !fs::equivalent(source / kUninstallerName, uninstaller, error) &&
                                replace_file(source / kUninstallerName, uninstaller);
    if (hasUninstaller) {
        manifest.add_file(destination, kUninstallerName);
        if (groupRegistered) {
            const FileEntry* icon = inf.pmItems.empty() ? nullptr : inf.file_named(inf.pmItems.front().iconFile);
            groups.add_command_item({uninstaller.string(), "--uninstall", destination.string()},
                                    "Uninstall " + (inf.appName.empty() ? std::string("the software") : inf.appName),
                                    icon ? file_path(destination, inf, *icon) : fs::path());
        }
    }
    // Asked only after add_command_item, so that a file written for the "Uninstall" item is
    // included.
    for (const fs::path& file : groups.written_files()) manifest.add_file(destination, file);
    return write_manifest(destination, manifest);
}

}  // namespace vrx::setup
