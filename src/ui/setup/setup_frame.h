#pragma once
// Setup's main window: minimized, with File and Help menus; it runs the installation through its
// Welcome and Status windows and message boxes.

#include <QMainWindow>

#include <filesystem>
#include <memory>

#include "setup/setup_run.h"

namespace vrx {
class Prompter;
}

namespace vrx::setup {

class CStatusDlg;

class CSetupFrame : public QMainWindow, public SetupFrontEnd {
    Q_OBJECT
public:
    explicit CSetupFrame(Prompter& prompter);
    ~CSetupFrame() override;

    // Disables the window for the installation from `source` and runs it to its end.
    SetupOutcome install(const std::filesystem::path& source, FreeSpaceProbe& space, ProgramGroupService& groups);

    CStatusDlg* status() const { return status_.get(); }
    void about();

    std::optional<std::string> ask_destination(const std::string& caption, const std::string& proposed) override;
    void show_message(const std::string& text) override;
    void open_status(const std::string& caption) override;
    void close_status() override;
    void set_busy(bool busy) override;
    void set_operation(const std::string& text) override;
    void set_item(const std::string& text) override;
    void set_range(int range) override;
    void set_position(int position) override;
    void handle_pending() override;
    bool cancelled() const override;

private:
    Prompter& prompter_;
    // A window of its own: it stays usable while the main window is disabled.
    std::unique_ptr<CStatusDlg> status_;
};

}  // namespace vrx::setup
