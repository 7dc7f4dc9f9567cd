#pragma once
// The main window: the MDI client that holds the document windows, the menu bar of the empty
// workspace, the toolbar, the status bar, the start-up view and the free group colour.
//
// Commands are kept by number (command_ids.h). A command's action exists from the start; it is
// enabled only once a handler is installed and its enabling rule (if any) holds, so a command
// whose work is not there yet stays visible and disabled.

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ui/shell/recent_files.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QToolBar;

namespace vrx {

class CLockIndicators;
class CStartUp;
class CommandTarget;
class Prompter;

// The name of the property that holds a menu entry's command number.
inline constexpr char kCommandProperty[] = "command";

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using EnableRule = std::function<bool()>;

    // `prompter` shows the frame's messages; `settings` holds the recent-file list and the window's geometry; the start-up
    // view lives `startupTime` after show_startup(). Both references must outlive the frame.
    CMainFrame(Prompter& prompter, QSettings& settings, std::chrono::milliseconds startupTime, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* mdi_area() const { return mdi_; }
    QToolBar* tool_bar() const { return toolBar_; }
    // The action of a command number, or nullptr when the frame offers no such command.
    QAction* command(int id) const;
    // True while a command started by its accelerator key runs (Ctrl is then part of the key,
    // not a request of its own, as it is for a protected save).
    bool command_by_accelerator() const { return byAccelerator_; }
    // Installs the work of a command; `enabled` (when given) is asked before every use: the
    // command is enabled, and runs, only while it answers true.
    void set_command_handler(int id, Handler handler, EnableRule enabled = {});
    // Opening a file from the recent-file list; enabled while `enabled` answers true.
    void set_open_recent_handler(std::function<void(const QString&)> handler, EnableRule enabled = {});
    // Re-evaluates every command's enabled state and which window-kind commands the menus show
    // (done when a menu opens, a window activates and a window's state changes).
    void update_command_ui();

    // The active document window (the MDI area's current one), or nullptr.
    QMdiSubWindow* active_document_window() const;
    // Makes the window the active document window.
    void activate_document_window(QMdiSubWindow* window);

    CRecentFileList& recent_files() { return recentFiles_; }
    void add_recent_file(const QString& path);

    // The first group colour that no open input window carries; none when the system is busy.
    std::optional<QColor> free_group_colour() const;

    // The message pane of the status bar.
    void show_status(const QString& text);
    void show_status(int stringId);
    QString status_text() const;
    // A passing note in the status bar: shown for a few seconds over the message pane.
    void flash_status(const QString& text);
    CLockIndicators* lock_indicators() const { return lockIndicators_; }

    // An error message box; its caption is "Error Code: <code>" when the code is not 0, else empty.
    void error_box(const std::string& text, unsigned long code);

    // The fixed-pitch font of every text view.
    const QFont& display_font() const { return displayFont_; }

    // While the main window closes, the first answer "Save All" or "Discard All" to a document's
    // question settles the documents after it.
    enum class ExitRule { Ask, SaveAll, DiscardAll };
    bool exiting() const { return exiting_; }
    ExitRule exit_rule() const { return exitRule_; }
    void set_exit_rule(ExitRule rule) { exitRule_ = rule; }

    // Shows the window with the geometry and toolbar state it had when it was last closed; the
    // first time maximized over a normal size of most of the screen.
    void show_restored();

    // Creates the start-up view over the client area and starts its timer; called once the
    // frame is shown.
    void show_startup();
    void remove_startup();
    CStartUp* startup_view() const { return startup_; }

signals:
    // The window closed for good (every document window agreed): the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped onto the window are opened as if chosen from the recent-file list.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Command {
        QAction* action = nullptr;
        Handler handler;
        EnableRule enabled;
    };

    QAction* add_command(int id, const QString& text, const QKeySequence& key = {});
    bool eventFilter(QObject* watched, QEvent* event) override;
    void run_command(int id);
    bool is_enabled(int id, const Command& command) const;
    CommandTarget* active_target() const;
    void create_menus();
    void create_tool_bar();
    void create_status_bar();
    void rebuild_recent_menu();
    void save_layout();
    void arrange_icons();
    void cascade_windows();
    void create_window_list(QMenu* menu);
    // The Window menu's list of the open windows, the active one checked (made when it opens).
    void update_window_list();
    // The enabled state of the window commands and the main title.
    void update_window_commands();
    void leave_close_key_to_frame(QMdiSubWindow* window);
    static QString shown_title(const QMdiSubWindow* window);
    QMenu* add_menu(const QString& title);

    Prompter& prompter_;
    QSettings& settings_;  // the window's geometry and state
    QMdiArea* mdi_;
    QToolBar* toolBar_ = nullptr;
    QLabel* messagePane_ = nullptr;
    CLockIndicators* lockIndicators_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* routineMenu_ = nullptr;
    QMenu* kmapMenu_ = nullptr;
    QAction* zoomSeparator_ = nullptr;  // before the zoom commands of graph windows
    QMenu* windowMenu_ = nullptr;
    QAction* closeWindow_ = nullptr;     // Ctrl+F4
    QAction* nextWindow_ = nullptr;      // Ctrl+Tab
    QAction* previousWindow_ = nullptr;  // Ctrl+Shift+Tab
    QAction* windowListAnchor_ = nullptr;
    QList<QAction*> windowListActions_;
    QList<QAction*> documentActions_;  // shown only while a document window is active
    QAction* recentAnchor_ = nullptr;  // the separator below the recent files, above Exit
    QList<QAction*> recentActions_;
    std::map<int, Command> commands_;
    std::function<void(const QString&)> openRecent_;
    EnableRule openRecentEnabled_;
    CRecentFileList recentFiles_;
    QFont displayFont_;
    CStartUp* startup_ = nullptr;
    QTimer startupTimer_;
    QAction* shortcutAction_ = nullptr;  // the action whose accelerator was just pressed
    bool byAccelerator_ = false;
    bool exiting_ = false;
    ExitRule exitRule_ = ExitRule::Ask;
};

}  // namespace vrx
