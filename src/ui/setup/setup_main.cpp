// The setup program: installs the application from the folder it is started from.

#include <QApplication>
#include <QTimer>

#include "setup/desktop_menu.h"
#include "setup/free_space.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/qt_prompter.h"
#include "ui/setup/setup_frame.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setWindowIcon(vrx::program_icon());
    vrx::QtPrompter prompter;
    vrx::setup::FileSystemSpace space;
    vrx::setup::DesktopMenu groups(vrx::setup::XdgDirs::from_environment());
    const std::filesystem::path source = QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();

    vrx::setup::CSetupFrame frame(prompter);
    frame.showMinimized();
    QTimer::singleShot(0, &frame, [&] {
        frame.install(source, space, groups);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
