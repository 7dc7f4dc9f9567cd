#pragma once
// The application object: owns the main window, the stop request flag, the version code of new
// documents and the file named on the command line; answers the application's own commands.

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/stop_flag.h"

namespace vrx {

class CMainFrame;
class Prompter;

class CVrxApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        // How long the start-up view stays when no menu is opened.
        std::chrono::milliseconds startupTime{5000};
        // An INI file for the settings; empty: the platform's settings of the organisation.
        QString settingsFile;
    };

    // There is one application object; `prompter` shows every message and must outlive it.
    explicit CVrxApp(Prompter& prompter, Options options);
    explicit CVrxApp(Prompter& prompter) : CVrxApp(prompter, Options{}) {}
    ~CVrxApp() override;

    // The application object of the process, or nullptr before it exists.
    static CVrxApp* instance();

    // Creates the main window, shows it maximized with the start-up view and remembers a file
    // named by `arguments` (the command line without the program name). False when start-up fails.
    bool InitInstance(const QStringList& arguments);

    CMainFrame* mainFrame() const { return mainFrame_.get(); }
    Prompter& prompter() const { return prompter_; }
    StopFlag& stopFlag() { return stopFlag_; }
    std::uint16_t versionCode() const { return versionCode_; }

    // The file named on the command line, kept for the document code to open after start-up;
    // empty when none was named. The whole command-line text is taken as the path, so a path
    // with blanks needs no quotes.
    const QString& pendingOpenPath() const { return pendingOpenPath_; }

    // True when no group colour is free: three input windows are open.
    bool IsBusy() const;
    // The enabling rule of New, Open, Open Text and the Input commands.
    bool CanCreateDocument() const { return !IsBusy(); }
    // Installs the work of New, Open, Open Text or an Input command under that rule: the command
    // is enabled exactly when the system is not busy and ignored when it arrives while busy.
    void SetDocumentCommand(int id, std::function<void()> handler);

    // For long computations: on the window thread, lets pending events through (dropping the
    // user's input but taking Esc and Ctrl+period as a stop request); then, when a stop was
    // requested, clears the request, restores the normal cursor and answers true.
    bool IsStopRequested();

    void OnAppAbout();
    // F1: no view offers a help context yet, so the help is refused with a beep and a message.
    void OnContextHelp();

private:
    Prompter& prompter_;
    Options options_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<CMainFrame> mainFrame_;
    StopFlag stopFlag_;
    std::uint16_t versionCode_ = 0;
    QString pendingOpenPath_;
};

}  // namespace vrx
