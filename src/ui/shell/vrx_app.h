#pragma once
// The application object: owns the main window, the stop request flag, the version code of new
// documents and the file named on the command line; answers the application's own commands.

#include <QColor>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/stop_flag.h"
#include "storage/document_kind.h"

class QMdiSubWindow;

namespace vrx {

class CDocWindow;
class CHelpBrowser;
class CJedecCommands;
class CMainFrame;
class COutWnd;
class CVrxDoc;
class Cin;
class Prompter;
struct CState;
struct FormatDialogValues;

// The platform's file dialogs; tests put scripted ones in their place.
struct FileDialogs {
    // The file to open, or empty on Cancel. `filters` as for QFileDialog ("A (*.a);;B (*.b)").
    std::function<QString(const QString& caption, const QString& filters)> open;
    // The file to save to, or empty on Cancel.
    std::function<QString(const QString& caption, const QString& suggested, const QString& filters)> save;
};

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
    QSettings& settings() const { return *settings_; }
    // Make and Download Jedec File with the current JEDEC object (made by InitInstance).
    CJedecCommands& jedec() const { return *jedec_; }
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
    // F1: the help topic of the focused input view, else a beep and "No help available ...".
    void OnContextHelp();
    // The help browser at its contents (57666), its finder (57667) or a context number.
    void OnHelpContents();
    void OnHelpFinder();
    void ShowHelpContext(int context);
    CHelpBrowser* help_browser() const { return help_.get(); }

    // --- Documents -----------------------------------------------------------------------
    // The input kinds offered by New and the Input menu (those with a window), in kind order,
    // and the kinds of Open Text.
    const std::vector<DocKind>& input_kinds() const { return inputKinds_; }
    const std::vector<DocKind>& open_text_kinds() const { return openTextKinds_; }

    void OnFileNew();
    void OnFileOpen();
    void OnFileOpenText();
    // An Input command: the kind's format dialog, then a new untitled document (returned;
    // nullptr when cancelled or refused). Graph kinds open a graph window (graph_documents.h),
    // which is not returned.
    Cin* OnInputCommand(DocKind kind);
    // Input State Table: dialog 107, then a new untitled State Table window (nullptr on Cancel).
    Cin* OnInputStateTable();
    // A State Table window holding a table made by a routine (new, reduced, converted or
    // imported), not yet added to the workspace; nullptr when it could not be made.
    Cin* create_state_table_window(CState table, const QColor& colour, const QString& untitledTitle);
    // Opens any file (by extension and kind code); an open document is activated instead.
    // Returns the window, or nullptr when nothing opened (the reason was shown).
    CDocWindow* OpenDocumentFile(const QString& path);
    // Creates the output window of an input window: titled after the input's title ("_C" for
    // a checker, "_J" for JEDEC results, else "_O"), in the input window's colour.
    COutWnd* NewOutputWindow(Cin& input, bool checker, bool jedec);
    // An output window that belongs to no input window (results made from an opened report).
    COutWnd* new_output_window(const QString& title, const QColor& colour);
    // Creates a new input window for the confirmed format dialog; nullptr when busy.
    Cin* NewInputWindow(DocKind kind, const FormatDialogValues& values);

    // The untitled title of the next new document of a kind ("Terms1", "Truth_Table2", ...).
    QString next_untitled_title(DocKind kind);
    // Shows and activates a new document window.
    void add_document_window(CDocWindow* window);
    // The document windows in window order, top first.
    std::vector<CDocWindow*> document_windows() const;

    void set_file_dialogs(FileDialogs dialogs) { fileDialogs_ = std::move(dialogs); }
    const FileDialogs& file_dialogs() const { return fileDialogs_; }

    // Open Text is in progress: the next new input window's body is read from this file.
    bool open_text_in_progress() const { return openTextInProgress_; }

private:
    void install_document_commands();
    CDocWindow* open_window_for(CVrxDoc document, bool jedecResult);
    // The New dialog over a list of kind names; the chosen position, or none on Cancel.
    std::optional<int> choose_kind(const QStringList& names);

    Prompter& prompter_;
    Options options_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<CMainFrame> mainFrame_;
    StopFlag stopFlag_;
    std::uint16_t versionCode_ = 0;
    QString pendingOpenPath_;
    std::vector<DocKind> inputKinds_;
    std::vector<DocKind> openTextKinds_;
    std::map<DocKind, int> untitledCounts_;
    FileDialogs fileDialogs_;
    bool openTextInProgress_ = false;
    std::unique_ptr<CHelpBrowser> help_;
    std::unique_ptr<CJedecCommands> jedec_;
};

}  // namespace vrx
