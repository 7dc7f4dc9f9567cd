#include <QApplication>

#include "ui/qt_prompter.h"
#include "ui/program_icon.h"
#include "ui/vrx_app.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlix"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorlix"));
    QApplication::setWindowIcon(vrx::program_icon());

    vrx::QtPrompter prompter;
    vrx::CVrxApp app(prompter);
    if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
    return QApplication::exec();
}
