/*
 * Drives an installation from reading SETUP.INF to the closing message and turns each way it can
 * end into a SetupOutcome. run_setup loads the description, repeats the Welcome window until a
 * destination is usable, copies the files, then registers the program group and records the
 * installation. The two helpers show the messages for their own failures and hand back an empty
 * optional, so the caller only has to stop. The list of directories made travels from
 * prepare_destination to record_installation in `created`.
 */
#include "setup/setup_run.h"

#include "setup/install_paths.h"
#include "setup/install_record.h"
#include "setup/install_steps.h"
#include "setup/setup_inf.h"
#include "setup/setup_strings.h"

namespace vrx::setup {

namespace fs = std::filesystem;

namespace {

// SETUP.INF read, checked and refused where a path would leave the destination; every problem
// is shown here.
std::optional<SetupInf> load_description(const fs::path& source, SetupFrontEnd& ui) {
    const fs::path path = source / "SETUP.INF";
    auto read = read_inf_file(path);
    if (auto* error = std::get_if<InfReadError>(&read)) {
        ui.show_message(*error == InfReadError::NoMemory ? fill(str::NoMemory)
                                                         : fill(str::InfNotFound, {path.string()}));
        return std::nullopt;
    }
    const InfText& text = std::get<InfText>(read);
    // A read error after opening does not end the run: its code is shown, and the part that was
    // read still goes to the parser, which decides whether it will do.
    if (text.errorCode) ui.show_message(fill(kReadErrorText, {std::to_string(*text.errorCode)}));
    auto parsed = parse_setup_inf(text.text);
    if (auto* problem = std::get_if<InfProblem>(&parsed)) {
        ui.show_message(problem->message);
        return std::nullopt;
    }
    SetupInf inf = std::get<SetupInf>(std::move(parsed));
    // Runs before any directory or file is made, so a refused description leaves the destination
    // untouched.
    if (auto refusal = refusal_of(inf)) {
        ui.show_message(*refusal);
        return std::nullopt;
    }
    return inf;
}

// The Welcome window until a destination with enough space and a directory tree is found;
// nothing when the user cancels. `created` names the directories the tree step made.
std::optional<fs::path> prepare_destination(const SetupInf& inf, const std::string& caption, SetupFrontEnd& ui,
                                            FreeSpaceProbe& space, std::vector<fs::path>& created) {
    for (;;) {
        auto typed = ui.ask_destination(caption, inf.defDir);
        if (!typed) return std::nullopt;
        fs::path destination = full_destination(*typed);
        auto drive = space.space_for(destination);
        // A destination whose free space cannot be told is accepted. Otherwise an exact fit
        // passes: with 500 needed, 500 free goes on and 499 asks again.
        if (drive && drive->freeKb < inf.spaceNeeded) {
            ui.show_message(fill(str::LowSpace, {drive->drive, std::to_string(drive->freeKb),
                                                    std::to_string(inf.spaceNeeded)}));
            continue;
        }
        // Must come before the tree is created; afterwards nothing would be missing and the record
        // would name no directories.
        created = missing_directories(inf, destination);
        if (auto failure = create_directory_tree(inf, destination, ui)) {
            ui.show_message(*failure);
            continue;
        }
        return destination;
    }
}

}  // namespace

SetupOutcome run_setup(const fs::path& source, SetupFrontEnd& ui, FreeSpaceProbe& space,
                       ProgramGroupService& groups) {
    auto inf = load_description(source, ui);
    if (!inf) return SetupOutcome::NoDescription;
    const std::string caption = inf->appName.empty() ? std::string(kCaption) : inf->appName;
    ui.open_status(caption);
    std::vector<fs::path> created;
    auto destination = prepare_destination(*inf, caption, ui, space, created);
    if (!destination) {
        ui.close_status();
        return SetupOutcome::Cancelled;
    }
    ui.set_busy(true);
    const bool copied = copy_files(*inf, source, *destination, ui);
    ui.set_busy(false);
    ui.close_status();
    // Tested only after the busy state and the Status window are ended, so both outcomes leave the
    // screen in the same state.
    if (!copied) {
        ui.show_message(fill(str::NotInstalled));
        return SetupOutcome::NotInstalled;
    }
    // A failed registration does not undo the copying: the files stay, and the installation is
    // recorded with the flag false.
    const bool registered = register_program_group(groups, *inf, *destination);
    record_installation(*inf, source, *destination, created, groups, registered);
    if (!registered) {
        ui.show_message(fill(str::InstalledWithoutGroup));
        return SetupOutcome::InstalledWithoutGroup;
    }
    ui.show_message(fill(str::Installed));
    return SetupOutcome::Installed;
}

}  // namespace vrx::setup
