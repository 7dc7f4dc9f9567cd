/*
 * Takes an installation off the disk by its manifest. run_uninstall reads the manifest and asks
 * the user before uninstall touches anything. uninstall then works through the files, the manifest
 * file and the created directories in that order, since a directory can go only once it is empty.
 * Whatever does not pass the checks is collected in the report's `kept` list, which the directory
 * step extends with entries setup did not make and run_uninstall finally shows.
 */
#include "setup/uninstall.h"

#include <algorithm>
#include <set>

#include "setup/setup_strings.h"

namespace vrx::setup {

namespace fs = std::filesystem;

namespace {

// A relative path that stays below its root.
bool stays_below(const fs::path& path) {
    // The root name is tested separately because on Windows "C:dir" counts as relative although it
    // names its own drive.
    if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
    // Parts are compared whole: "a/../b" is refused even though it would end below the root, while
    // "a..b" passes.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// Where a manifest entry is on the disk, or nothing when setup could not have written it there.
std::optional<fs::path> location(const fs::path& destination, const fs::path& path,
                                 const std::vector<fs::path>& menuFolders) {
    if (!path.is_absolute()) return stays_below(path) ? std::optional(destination / path) : std::nullopt;
    // Normalised before the parent is compared, so that "/m/apps/../x" counts as lying in "/m" and
    // not in "/m/apps". Only direct children of a menu folder pass.
    const fs::path normal = path.lexically_normal();
    for (const fs::path& folder : menuFolders)
        if (normal.parent_path() == folder.lexically_normal()) return normal;
    return std::nullopt;
}

// symlink_status does not follow links, so a link put in the place of an installed file counts as
// changed, even when its target has the same content.
bool is_unchanged(const fs::path& path, const std::string& digest) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
    return file_digest(path) == digest;
}

void remove_created_directories(const fs::path& destination, const Manifest& manifest, UninstallReport& report) {
    // A copy taken before the loop, for looking up files already reported; without it a changed
    // file would be named a second time when its directory is listed.
    const std::set<fs::path> kept(report.kept.begin(), report.kept.end());
    std::set<fs::path> created;
    for (const fs::path& dir : manifest.createdDirs)
        if (dir == "." || stays_below(dir)) created.insert((destination / dir).lexically_normal());
    // Children before parents: the manifest lists parents first.
    for (auto it = manifest.createdDirs.rbegin(); it != manifest.createdDirs.rend(); ++it) {
        if (*it != "." && !stays_below(*it)) continue;
        const fs::path dir = (destination / *it).lexically_normal();
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(dir, error))) continue;
        // Entries that are neither reported yet nor created by setup were added later. Created
        // subdirectories are left out here, as their own turn has already reported what they hold.
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            const fs::path inside = entry.path().lexically_normal();
            if (!kept.count(inside) && !created.count(inside)) report.kept.push_back(inside);
        }
        if (fs::is_empty(dir, error) && fs::remove(dir, error)) report.removed.push_back(dir);
    }
}

}  // namespace

UninstallReport uninstall(const fs::path& destination, const Manifest& manifest, const std::vector<fs::path>& menuFolders) {
    UninstallReport report;
    for (const InstalledFile& file : manifest.files) {
        const auto path = location(destination, file.path, menuFolders);
        std::error_code error;
        if (!path) {
            report.kept.push_back(file.path);
        } else if (!fs::exists(fs::symlink_status(*path, error))) {
            continue;  // gone already
        } else if (is_unchanged(*path, file.digest) && fs::remove(*path, error)) {
            report.removed.push_back(*path);
        } else {
            report.kept.push_back(path->lexically_normal());
        }
    }
    std::error_code error;
    // Goes before the directories: a manifest still in place would keep the destination from
    // becoming empty and be reported as an added file.
    if (fs::remove(destination / kManifestName, error)) report.removed.push_back(destination / kManifestName);
    remove_created_directories(destination, manifest, report);
    return report;
}

// The exit status is 1 only when the manifest cannot be read; answering No or leaving files behind
// gives 0.
int run_uninstall(const fs::path& destination, Prompter& prompter, const std::optional<XdgDirs>& dirs) {
    const auto message = [&](const std::string& text, Buttons buttons = Buttons::Ok, Answer proceed = Answer::Ok) {
        return prompter.ask(Prompt{text, buttons, Icon::Information, std::string(kCaption), proceed});
    };
    auto read = read_manifest(destination);
    if (auto* problem = std::get_if<std::string>(&read)) {
        message(*problem);
        return 1;
    }
    const Manifest& manifest = std::get<Manifest>(read);
    const std::string app = manifest.appName.empty() ? "The software" : manifest.appName;
    if (message(fill(kUninstallQuestion, {app, destination.string()}), Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return 0;
    // Without `dirs` there are no menu folders, so absolute manifest entries end up in `kept`.
    const auto report = uninstall(destination, manifest, dirs ? DesktopMenu::menu_folders(*dirs) : std::vector<fs::path>{});
    if (report.kept.empty()) {
        message(fill(kUninstalled, {app, destination.string()}));
        return 0;
    }
    std::string names;
    for (const fs::path& path : report.kept) names += "  " + path.string() + "\n";
    // Drops the line break after the last name; `names` cannot be empty here because `kept` is
    // not.
    names.pop_back();
    message(fill(kUninstalledButKept, {app, destination.string(), names}));
    return 0;
}

}  // namespace vrx::setup
