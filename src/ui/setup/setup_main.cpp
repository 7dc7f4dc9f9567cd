// The setup program: installs the application from the folder it is started from, or removes an
// installation (--uninstall DIR).

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/version.h"
#include "setup/desktop_menu.h"
#include "setup/free_space.h"
#include "setup/install_paths.h"
#include "setup/requirements.h"
#include "setup/setup_inf.h"
#include "setup/setup_strings.h"
#include "setup/uninstall.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/qt_prompter.h"
#include "ui/setup/setup_frame.h"

namespace {

constexpr const char* kUsage =
    "Usage: setup\n"
    "  or:  setup --uninstall DIR\n"
    "  or:  setup --help | --version\n"
    "Installs the application of the folder setup is in, as its SETUP.INF describes: asks for\n"
    "the destination, copies the files and adds a menu folder for the user. The folder's\n"
    "REQUIREMENTS file names the Qt packages the programs need; setup checks for them first.\n"
    "\n"
    "Options:\n"
    "  --uninstall DIR  remove the installation in DIR: the files setup copied there (a file\n"
    "                   changed since stays and is named), its menu folder and menu entries\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n";

// The command line: --help and --version answered at once, without a display; the folder of
// --uninstall; anything else refused. Answers the exit status when the program is done.
struct Command {
    std::optional<int> done;
    std::optional<std::filesystem::path> uninstall;
};

Command read_command(int argc, char** argv) {
    Command command;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return {0, {}};
        }
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-V") == 0) {
            std::printf("setup (Vorlix) %s\n%s\n", vrx::program_version().c_str(),
                        std::string(vrx::setup::kVersionText).c_str());
            return {0, {}};
        }
        if (std::strcmp(arg, "--uninstall") == 0 && i + 1 < argc) {
            command.uninstall = vrx::setup::full_destination(argv[++i]);
            continue;
        }
        // Qt's own options (-platform, -style, ...) and their values are left to QApplication.
        if (arg[0] == '-' && arg[1] == '-') {
            std::fprintf(stderr, "setup: %s '%s' (try 'setup --help')\n",
                         std::strcmp(arg, "--uninstall") == 0 ? "a folder must follow" : "unknown option", arg);
            return {2, {}};
        }
    }
    return command;
}

// The application name SETUP.INF states, for the requirements message; empty when unreadable
// (the installation then says why).
std::string app_name(const std::filesystem::path& source) {
    auto read = vrx::setup::read_inf_file(source / "SETUP.INF");
    if (!std::holds_alternative<vrx::setup::InfText>(read)) return {};
    auto parsed = vrx::setup::parse_setup_inf(std::get<vrx::setup::InfText>(read).text);
    return std::holds_alternative<vrx::setup::SetupInf>(parsed) ? std::get<vrx::setup::SetupInf>(parsed).appName
                                                                 : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const Command command = read_command(argc, argv);
    if (command.done) return *command.done;
    QApplication qapp(argc, argv);
    QApplication::setWindowIcon(vrx::program_icon());
    vrx::QtPrompter prompter;
    const auto xdg = vrx::setup::XdgDirs::from_environment();
    if (command.uninstall) return vrx::setup::run_uninstall(*command.uninstall, prompter, xdg);

    vrx::setup::FileSystemSpace space;
    vrx::setup::DesktopMenu groups(xdg);
    const std::filesystem::path source = QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();
    vrx::setup::LoaderProbe libraries;
    if (auto missing = vrx::setup::missing_requirements(source, app_name(source), qVersion(), libraries)) {
        prompter.ask(vrx::Prompt{*missing, vrx::Buttons::Ok, vrx::Icon::Warning, std::string(vrx::setup::kCaption),
                                 vrx::Answer::Ok});
        return 1;
    }

    vrx::setup::CSetupFrame frame(prompter);
    frame.showMinimized();
    QTimer::singleShot(0, &frame, [&] {
        frame.install(source, space, groups);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
