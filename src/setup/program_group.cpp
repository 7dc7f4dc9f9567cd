/*
 * Sends the program group of SETUP.INF to the desktop shell as one conversation: connect, the
 * group, a replace and an add per item, disconnect. The first request that fails ends the sending,
 * but a conversation once opened is still closed.
 */
#include "setup/program_group.h"

#include "setup/install_paths.h"

namespace vrx::setup {

namespace {

bool add_program_item(ProgramGroupService& service, const SetupInf& inf, const ProgramItem& item,
                      const std::filesystem::path& destination) {
    const FileEntry* program = inf.file_named(item.file);
    if (!program) return false;
    // An item with no icon file, or one that no [Files] entry names, uses the program file.
    const FileEntry* icon = item.iconFile.empty() ? program : inf.file_named(item.iconFile);
    if (!icon) icon = program;
    return service.replace_item(item.title) &&
           service.add_item(file_path(destination, inf, *program), item.title, file_path(destination, inf, *icon),
                            item.iconIndex);
}

}  // namespace

bool register_program_group(ProgramGroupService& service, const SetupInf& inf,
                            const std::filesystem::path& destination) {
    if (!service.connect()) return false;
    bool sent = service.create_group(inf.pmGroup);
    for (const ProgramItem& item : inf.pmItems) {
        if (!sent) break;
        sent = add_program_item(service, inf, item, destination);
    }
    service.disconnect();
    return sent;
}

}  // namespace vrx::setup
