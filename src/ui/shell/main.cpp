#include <QApplication>

#include <cstdio>
#include <cstring>
#include <optional>

#include "app/file_io.h"
#include "base/version.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/qt_prompter.h"
#include "ui/shell/vrx_app.h"

namespace {

constexpr const char* kUsage =
    "Usage: vrx [FILE]\n"
    "  or:  vrx --help | --version\n"
    "Vorlix, the desktop design and teaching tool for digital logic. Opens FILE (a .vlx\n"
    "document) in its window, or starts with the start-up view.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  --             end of options: what follows is the file name\n"
    "\n"
    "Qt's own options (-platform, -style, ...) are taken as well. The routines without\n"
    "windows are in vrx-cli(1).\n";

// --help and --version are answered before any window is made, so they need no display.
// Answers the exit status, or -1 when the program should start.
int answer_program_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) break;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-V") == 0) {
            std::printf("vrx (Vorlix) %s\n", vrx::program_version().c_str());
            return 0;
        }
    }
    return -1;
}

// The file named on the command line, after Qt has taken its own options; an unknown option is
// refused rather than opened as a file.
std::optional<QString> file_argument(QStringList arguments) {
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    if (end >= 0) return arguments.mid(end + 1).join(QLatin1Char(' ')).trimmed();
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "vrx: unknown option '%s' (try 'vrx --help')\n", argument.toLocal8Bit().constData());
            return std::nullopt;
        }
    }
    return arguments.join(QLatin1Char(' ')).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = answer_program_options(argc, argv); status >= 0) return status;
    QApplication qapp(argc, argv);
    vrx::remove_unfinished_save_on_end_signals();
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlix"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorlix"));
    QApplication::setWindowIcon(vrx::program_icon());

    const auto file = file_argument(QApplication::arguments().mid(1));
    if (!file) return 2;
    vrx::QtPrompter prompter;
    vrx::CVrxApp app(prompter);
    if (!app.InitInstance(file->isEmpty() ? QStringList() : QStringList{*file})) return 1;
    return QApplication::exec();
}
