#include <QApplication>

#include "app/file_io.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/qt_prompter.h"
#include "ui/shell/vrx_app.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    vrx::remove_unfinished_save_on_end_signals();
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlix"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorlix"));
    QApplication::setWindowIcon(vrx::program_icon());

    vrx::QtPrompter prompter;
    vrx::CVrxApp app(prompter);
    if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
    return QApplication::exec();
}
