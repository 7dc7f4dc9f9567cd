#pragma once
// The installation from start to end: read SETUP.INF, ask for the destination, check the free
// space, make the directory tree, copy the files and register the program group.

#include <filesystem>
#include <optional>
#include <string>

#include "setup/free_space.h"
#include "setup/program_group.h"
#include "setup/status_window.h"

namespace vrx::setup {

// The windows of the setup program, as the installation drives them.
class SetupFrontEnd : public StatusWindow {
public:
    // The Welcome window: the destination the user confirms, or nothing when he cancels.
    virtual std::optional<std::string> ask_destination(const std::string& caption, const std::string& proposed) = 0;
    // A message box captioned "Setup" with OK.
    virtual void show_message(const std::string& text) = 0;
    // The Status window, shown cleared with Cancel enabled.
    virtual void open_status(const std::string& caption) = 0;
    virtual void close_status() = 0;
    virtual void set_busy(bool busy) = 0;  // the wait cursor while files are copied
};

enum class SetupOutcome {
    NoDescription,          // SETUP.INF missing, unreadable, damaged or refused
    Cancelled,              // Cancel in the Welcome window
    NotInstalled,           // copying failed or was cancelled
    Installed,              // and registered with the desktop
    InstalledWithoutGroup,  // but the program group could not be registered
};

// Installs from the folder `source`, which holds SETUP.INF.
SetupOutcome run_setup(const std::filesystem::path& source, SetupFrontEnd& ui, FreeSpaceProbe& space,
                       ProgramGroupService& groups);

}  // namespace vrx::setup
