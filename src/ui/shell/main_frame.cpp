/*
 * Builds the main window around an MDI area and routes commands through one table, commands_,
 * which holds an action, a handler and an enable rule for each id. A triggered action ends in
 * run_command, which lets the active document window take the command first and falls back to the
 * installed handler. update_command_ui applies the same test to show, hide and enable the actions,
 * and runs again when a window is activated, a menu opens, a handler is installed or an
 * accelerator key is about to be matched. Menus must be built before the toolbar, which reuses
 * their actions. Closing the frame first asks the document windows, then saves the layout.
 */
#include "ui/shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "base/prompter.h"
#include "ui/shell/app_title.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/command_target.h"
#include "ui/shell/display_font.h"
#include "ui/shell/group_colour.h"
#include "ui/shell/lock_indicators.h"
#include "ui/shell/startup_view.h"

namespace vrx {

namespace {

// One row of the Input menu. The text is plain Latin-1 and goes into the menu without tr(), unlike
// the texts in create_menus.
struct InputCommand {
    int id;
    const char* text;
    QKeySequence key;
};

// Row order is menu order. create_menus appends the two Convert commands after these rows.
const InputCommand kInputCommands[] = {
    {cmd::InputTerms, "Te&rms", QKeySequence(Qt::CTRL | Qt::Key_R)},
    {cmd::InputEquations, "&Equations...", QKeySequence(Qt::CTRL | Qt::Key_E)},
    {cmd::InputTruthTable, "&Truth Table...", QKeySequence(Qt::CTRL | Qt::Key_T)},
    {cmd::InputPlaTable, "P&LA Table...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
    {cmd::InputStateTable, "State Ta&ble...", QKeySequence(Qt::CTRL | Qt::Key_B)},
    {cmd::InputStateGraph, "State &Graph...", QKeySequence(Qt::CTRL | Qt::Key_G)},
    {cmd::InputSmChart, "S&M Chart...", QKeySequence(Qt::CTRL | Qt::Key_M)},
    {cmd::InputKarnaughMap, "&Karnaugh Map", QKeySequence(Qt::CTRL | Qt::Key_K)},
};

// Plain typing never runs a command: only keys with Ctrl or Alt, function keys and Esc may.
bool may_be_accelerator(const QKeyEvent& key) {
    // Shift alone does not count: Shift+A gives false and spares the refresh in eventFilter, while
    // Ctrl+A, F1 and Esc give true. A command whose key is a plain letter would be matched without
    // that refresh.
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier) ||
           (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35) || key.key() == Qt::Key_Escape;
}

// The desktop theme's icon wins, and the style's standard icon stands in when the theme has none.
// With no fallback the result can be empty, and a tool button then shows its action's text
// instead. The style pointer is used only when a fallback is given.
QIcon theme_icon(const char* name, const QStyle* style, std::optional<QStyle::StandardPixmap> fallback = {}) {
    return QIcon::fromTheme(QString::fromLatin1(name), fallback ? style->standardIcon(*fallback) : QIcon());
}

// The group colour of a document window, when it is an input window that has one.
std::optional<QColor> input_window_colour(QMdiSubWindow* window) {
    // The interface may sit on the MDI window itself or on the widget inside it, so both are
    // tried, in that order. An invalid colour counts as having none.
    const auto* coloured = dynamic_cast<const GroupColoured*>(window);
    if (!coloured) coloured = dynamic_cast<const GroupColoured*>(window->widget());
    if (!coloured || !coloured->is_input_window() || !coloured->group_colour().isValid()) return std::nullopt;
    return coloured->group_colour();
}

}  // namespace

// The settings object is used by reference and must outlive the frame: it is read in show_restored
// and written when the frame closes.
CMainFrame::CMainFrame(Prompter& prompter, QSettings& settings, std::chrono::milliseconds startupTime, QWidget* parent)
    : QMainWindow(parent),
      prompter_(prompter),
      settings_(settings),
      mdi_(new QMdiArea(this)),
      recentFiles_(settings),
      displayFont_(fixed_pitch_font()) {
    setWindowTitle(QString::fromLatin1(kAppTitle));
    setCentralWidget(mdi_);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt also emits this signal with a null window when the last one is deactivated, so the
    // commands are brought up to date then too, and both slots must cope with having no window.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &CMainFrame::update_command_ui);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &CMainFrame::leave_close_key_to_frame);
    setAcceptDrops(true);
    // Key events go to whichever widget has the focus, so the filter sits on the application; a
    // filter on the frame alone would miss keys typed in a document.
    qApp->installEventFilter(this);

    // The order matters: the toolbar looks up actions the menus have registered. create_menus
    // already runs update_command_ui through set_command_handler while later menus do not exist
    // yet, which is why that method tests its menu pointers.
    create_menus();
    create_tool_bar();
    create_status_bar();

    // One shot: each show_startup starts the countdown, and remove_startup ends it early when a
    // menu is opened first.
    startupTimer_.setSingleShot(true);
    startupTimer_.setInterval(startupTime);
    connect(&startupTimer_, &QTimer::timeout, this, &CMainFrame::remove_startup);

    // The last refresh inside create_menus ran before the Help commands and the toolbar's own
    // command were added. A new QAction starts enabled, so without this call those would be
    // offered with no handler behind them.
    update_command_ui();
}

CMainFrame::~CMainFrame() {
    // The base class tears the MDI area down after the command table is gone: stop listening first.
    qApp->removeEventFilter(this);
    // With no signal or slot named, this drops every connection from the area to the frame,
    // including ones added to the constructor later.
    disconnect(mdi_, nullptr, this, nullptr);
}

// Creates the action for an id and enters it in commands_. Register an id once: a second call
// would replace the action in the table while the first one stays in its menu, no longer updated.
// Text from a tab onwards is cut, so "Partial &Graph Checker...\tCtrl+Shift+ G" becomes "Partial
// &Graph Checker...".
QAction* CMainFrame::add_command(int id, const QString& text, const QKeySequence& key) {
    // The menu shows the key from the action's shortcut, so the key shown is always the one that
    // works: a key written into the text after a tab would hide it.
    auto* action = new QAction(text.section(QLatin1Char('\t'), 0, 0), this);
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, id, action] {
        // A command started by its accelerator, not by the menu or the toolbar.
        byAccelerator_ = shortcutAction_ == action;
        // Cleared before the command runs, so that a later menu click on the same action is not
        // taken for a key press. byAccelerator_ therefore holds its answer only while run_command
        // is at work.
        shortcutAction_ = nullptr;
        run_command(id);
        byAccelerator_ = false;
    });
    // Qt delivers the Shortcut event to the action itself. The filter sees it before the action
    // emits triggered, so shortcutAction_ is set in time for the lambda above.
    action->installEventFilter(this);
    action->setProperty(kCommandProperty, id);
    commands_[id].action = action;
    return action;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The cast gives null when the shortcut belongs to something other than an action, which also
    // clears a leftover from an earlier key.
    if (event->type() == QEvent::Shortcut) shortcutAction_ = qobject_cast<QAction*>(watched);
    // Before a key is matched against the accelerators, every command's enabled state is
    // brought up to date: a key must do what the menu would offer now, whatever changed since
    // the last update.
    if (event->type() == QEvent::ShortcutOverride && may_be_accelerator(*static_cast<QKeyEvent*>(event)))
        update_command_ui();
    // Events are only observed here, not consumed, so the key goes on to its normal handling.
    return QMainWindow::eventFilter(watched, event);
}

// Null for an id that was not registered. create_tool_bar relies on this to tell a shared menu
// action from one it must create itself.
QAction* CMainFrame::command(int id) const {
    const auto it = commands_.find(id);
    return it == commands_.end() ? nullptr : it->second.action;
}

// An unknown id is ignored, so the command must be added first. An empty rule means enabled
// whenever there is a handler, and an empty handler disables the command unless the active window
// takes it. Both replace what was installed before.
void CMainFrame::set_command_handler(int id, Handler handler, EnableRule enabled) {
    const auto it = commands_.find(id);
    if (it == commands_.end()) return;
    it->second.handler = std::move(handler);
    it->second.enabled = std::move(enabled);
    update_command_ui();
}

// The handler serves the recent entries and also files dropped on the frame. Until it is installed
// the entries stay disabled and drops are not accepted.
void CMainFrame::set_open_recent_handler(std::function<void(const QString&)> handler, EnableRule enabled) {
    openRecent_ = std::move(handler);
    openRecentEnabled_ = std::move(enabled);
    update_command_ui();
}

// The current window, unlike Qt's active one, remains set while another application has the focus,
// so commands do not lose their document when the user switches away.
QMdiSubWindow* CMainFrame::active_document_window() const { return mdi_->currentSubWindow(); }

// The refresh is explicit because activating a window that is active already brings no signal.
void CMainFrame::activate_document_window(QMdiSubWindow* window) {
    mdi_->setActiveSubWindow(window);
    update_command_ui();
}

// The MDI window itself must implement CommandTarget; the widget inside it is not asked. For other
// windows the result is null and just the installed handlers answer.
CommandTarget* CMainFrame::active_target() const {
    QMdiSubWindow* window = active_document_window();
    return window ? dynamic_cast<CommandTarget*>(window) : nullptr;
}

// The window has three answers: true and false are both final, and no value passes the question
// on. A window answering false for a command disables it even when the frame has a handler for it.
bool CMainFrame::is_enabled(int id, const Command& command) const {
    // The active document window answers for the commands it takes; the rest are the
    // application's and the frame's.
    if (CommandTarget* target = active_target())
        if (std::optional<bool> enabled = target->command_enabled(id)) return *enabled;
    // Without a handler the rule is not even called, so a rule may count on its handler being
    // installed.
    return command.handler && (!command.enabled || command.enabled());
}

// Runs a command by the same order of precedence as is_enabled: the active window first, then the
// installed handler. An unknown id does nothing.
void CMainFrame::run_command(int id) {
    // A command that arrives while disabled (its state can change between updates) is ignored.
    const auto it = commands_.find(id);
    if (it == commands_.end() || !is_enabled(id, it->second)) return;
    // This tests whether the window gave an answer, not whether the answer is true; is_enabled has
    // already returned for a false one.
    if (CommandTarget* target = active_target(); target && target->command_enabled(id)) {
        target->on_command(id);
        return;
    }
    // The handler cannot be empty here: when the window gives no answer, is_enabled requires one.
    it->second.handler();
}

void CMainFrame::update_command_ui() {
    // The menus show the commands of the active window's kind.
    CommandTarget* target = active_target();
    // With no window, or one that takes no commands, the set is empty and the commands listed
    // below are hidden together with their menus.
    const std::set<int> carried = target ? target->menu_commands() : std::set<int>{};
    bool anyRoutine = false;
    for (int id : {cmd::CheckSyntax, cmd::ChangeParameters, cmd::Simplification, cmd::StateReduction, cmd::MakeJedec, cmd::DownloadJedec,
                   cmd::ConvertToPla, cmd::StateAssignment, cmd::FlipFlopEquations, cmd::StateChecker,
                   cmd::ConvertToStateTable, cmd::ChangeResetState, cmd::PartialGraphChecker,
                   cmd::SelectNewSolutionFile, cmd::SimulateMachine}) {
        const bool shown = carried.count(id) != 0;
        if (QAction* action = command(id)) action->setVisible(shown);
        // The two Convert commands sit in the Input menu. Counting them would show an empty
        // Routine menu for a window that carries nothing else from this list.
        if (shown && id != cmd::ConvertToPla && id != cmd::ConvertToStateTable) anyRoutine = true;
    }
    if (routineMenu_) routineMenu_->menuAction()->setVisible(anyRoutine);
    bool anyKMap = false;
    for (int id : {cmd::DeriveMinEquation, cmd::PlotMapFromEquation, cmd::CheckSolution, cmd::TutorialMode,
                   cmd::TutorHint, cmd::ShowSolution}) {
        const bool shown = carried.count(id) != 0;
        if (QAction* action = command(id)) action->setVisible(shown);
        anyKMap = anyKMap || shown;
    }
    if (kmapMenu_) kmapMenu_->menuAction()->setVisible(anyKMap);
    bool anyZoom = false;
    for (int id : {cmd::ZoomIn, cmd::ZoomOut, cmd::ZoomActualSize, cmd::ZoomFitDrawing}) {
        const bool shown = carried.count(id) != 0;
        if (QAction* action = command(id)) action->setVisible(shown);
        anyZoom = anyZoom || shown;
    }
    if (zoomSeparator_) zoomSeparator_->setVisible(anyZoom);
    // Any open window counts here, even one that is no CommandTarget. With none, the Edit menu and
    // the document entries of the File menu disappear.
    const bool document = active_document_window() != nullptr;
    if (editMenu_) editMenu_->menuAction()->setVisible(document);
    for (QAction* action : documentActions_) action->setVisible(document);

    // Enabled states are set for the whole table, after visibility, so a command outside the lists
    // above is covered too.
    for (auto& [id, command] : commands_) command.action->setEnabled(is_enabled(id, command));
    update_window_commands();
    // The same condition is tested again when an entry is clicked. The "Recent File" placeholder
    // carries no path and so stays disabled.
    const bool canOpenRecent = openRecent_ && (!openRecentEnabled_ || openRecentEnabled_());
    for (QAction* action : recentActions_)
        action->setEnabled(canOpenRecent && !action->data().toString().isEmpty());
}

// Menus of the frame should be made here, or opening them would neither remove the start-up view
// nor refresh the commands. The slots run in the order connected.
QMenu* CMainFrame::add_menu(const QString& title) {
    QMenu* menu = menuBar()->addMenu(title);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::remove_startup);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::update_command_ui);
    return menu;
}

void CMainFrame::create_menus() {
    // The document windows install the work of New, Open, Open Text, the Input commands and the
    // print commands; until then these stay disabled.
    fileMenu_ = add_menu(tr("&File"));
    fileMenu_->addAction(add_command(cmd::FileNew, tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    fileMenu_->addAction(add_command(cmd::FileOpen, tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O)));
    fileMenu_->addAction(add_command(cmd::FileOpenText, tr("Open &Text ...")));
    fileMenu_->addAction(add_command(cmd::FileImport, tr("&Import...")));
    fileMenu_->addAction(add_command(cmd::FileImportGraph, tr("Import KISS2 as State &Graph...")));
    fileMenu_->addAction(add_command(cmd::FileGradeFolder, tr("Gra&de Folder...")));
    documentActions_ << add_command(cmd::FileClose, tr("&Close"));
    documentActions_ << add_command(cmd::FileSave, tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    documentActions_ << add_command(cmd::FileSaveAs, tr("Save &As..."));
    documentActions_ << add_command(cmd::FileExport, tr("&Export..."));
    fileMenu_->addActions(documentActions_);
    fileMenu_->addSeparator();
    const QList<QAction*> printActions{
        add_command(cmd::FilePrint, tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P)),
        add_command(cmd::FilePrintPreview, tr("Print Pre&view")),
        add_command(cmd::FilePrintSetup, tr("P&rint Setup...")),
        add_command(cmd::FilePrintAll, tr("Print Al&l..."), QKeySequence(Qt::CTRL | Qt::Key_L))};
    fileMenu_->addActions(printActions);
    // Added after addActions above has run, so these join the entries hidden without a document
    // but get no second place in the menu. Index 2, Print Setup, is left out and stays visible
    // with no window open.
    documentActions_ << printActions[0] << printActions[1] << printActions[3];
    fileMenu_->addSeparator();
    // The recent entries are inserted in front of this separator, so it must exist before
    // rebuild_recent_menu is called.
    recentAnchor_ = fileMenu_->addSeparator();
    fileMenu_->addAction(add_command(cmd::AppExit, tr("E&xit")));
    // Exit takes the same path as the window's close button, so closeEvent can still refuse it.
    set_command_handler(cmd::AppExit, [this] { close(); });
    rebuild_recent_menu();

    // Edit commands work on the focused text view (Qt's own edit shortcuts do the typing).
    editMenu_ = add_menu(tr("&Edit"));
    editMenu_->addAction(add_command(cmd::EditUndo, tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z)));
    editMenu_->addAction(add_command(cmd::EditRedo, tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    editMenu_->addSeparator();
    editMenu_->addAction(add_command(cmd::EditCut, tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X)));
    editMenu_->addAction(add_command(cmd::EditCopy, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)));
    editMenu_->addAction(add_command(cmd::EditPaste, tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)));
    editMenu_->addSeparator();
    editMenu_->addAction(add_command(cmd::EditSelectAll, tr("Select &All")));

    QMenu* input = add_menu(tr("&Input"));
    for (const InputCommand& entry : kInputCommands)
        input->addAction(add_command(entry.id, QString::fromLatin1(entry.text), entry.key));
    input->addAction(add_command(cmd::ConvertToPla, tr("Con&vert to PLA Table")));
    input->addAction(add_command(cmd::ConvertToStateTable, tr("&Convert to State Table")));

    // The Routine menu shows the commands of the active window's kind.
    routineMenu_ = add_menu(tr("&Routine"));
    routineMenu_->addAction(add_command(cmd::CheckSyntax, tr("Check S&yntax"), QKeySequence(Qt::CTRL | Qt::Key_Y)));
    routineMenu_->addAction(
        add_command(cmd::ChangeParameters, tr("Change &Parameters"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)));
    routineMenu_->addAction(add_command(cmd::Simplification, tr("S&implification..."), QKeySequence(Qt::CTRL | Qt::Key_I)));
    // Ctrl+R is taken by the Terms command: State Reduction runs by Ctrl+U.
    routineMenu_->addAction(add_command(cmd::StateReduction, tr("State &Reduction..."), QKeySequence(Qt::CTRL | Qt::Key_U)));
    routineMenu_->addAction(
        add_command(cmd::StateAssignment, tr("State &Assignment..."), QKeySequence(Qt::CTRL | Qt::Key_A)));
    routineMenu_->addAction(
        add_command(cmd::FlipFlopEquations, tr("&Flip-Flop Equations..."), QKeySequence(Qt::CTRL | Qt::Key_F)));
    routineMenu_->addAction(add_command(cmd::StateChecker, tr("StateTable Chec&ker ..."),
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)));
    routineMenu_->addAction(add_command(cmd::ChangeResetState, tr("Change Reset St&ate...")));
    routineMenu_->addAction(add_command(cmd::PartialGraphChecker, tr("Partial &Graph Checker...\tCtrl+Shift+ G"),
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)));
    routineMenu_->addAction(add_command(cmd::SelectNewSolutionFile, tr("Select &New Solution File"),
                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)));
    routineMenu_->addAction(add_command(cmd::SimulateMachine, tr("Si&mulate..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)));
    routineMenu_->addAction(add_command(cmd::MakeJedec, tr("Make &Jedec File"), QKeySequence(Qt::CTRL | Qt::Key_J)));
    routineMenu_->addAction(add_command(cmd::DownloadJedec, tr("&Download Jedec File"), QKeySequence(Qt::CTRL | Qt::Key_D)));

    // The KMap menu carries the Karnaugh map's commands; it shows while a map window is active.
    kmapMenu_ = add_menu(tr("&KMap"));
    kmapMenu_->addAction(add_command(cmd::DeriveMinEquation, tr("Derive Min E&quation from Map"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Q)));
    kmapMenu_->addAction(add_command(cmd::PlotMapFromEquation, tr("Plot &Map from Equation"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)));
    kmapMenu_->addAction(add_command(cmd::CheckSolution, tr("Check &Solution"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    kmapMenu_->addAction(add_command(cmd::TutorialMode, tr("Enter &Tutorial Mode"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)));
    kmapMenu_->addAction(add_command(cmd::TutorHint, tr("&Hint"), QKeySequence(Qt::CTRL | Qt::Key_H)));
    kmapMenu_->addAction(add_command(cmd::ShowSolution, tr("Show So&lution"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)));
    kmapMenu_->addSeparator();
    // A practice map is a new document: the Input menu offers it too, with no map window open.
    QAction* practice = add_command(cmd::NewPracticeMap, tr("New &Practice Map..."));
    kmapMenu_->addAction(practice);
    // One action stands in both menus and shares its state. It is not in the list of map commands
    // in update_command_ui, which would hide it while no map window is active.
    input->insertAction(command(cmd::ConvertToPla), practice);

    QMenu* view = add_menu(tr("&View"));
    QAction* toolbarToggle = add_command(cmd::ViewToolbar, tr("&Toolbar"));
    QAction* statusToggle = add_command(cmd::ViewStatusBar, tr("&Status Bar"));
    for (QAction* toggle : {toolbarToggle, statusToggle}) {
        toggle->setCheckable(true);
        // Set before any handler is installed; ticking an action from code does not emit
        // triggered, so nothing runs.
        toggle->setChecked(true);
        view->addAction(toggle);
    }
    zoomSeparator_ = view->addSeparator();
    view->addAction(add_command(cmd::ZoomIn, tr("Zoom &In"), QKeySequence(Qt::CTRL | Qt::Key_Plus)));
    view->addAction(add_command(cmd::ZoomOut, tr("Zoom &Out"), QKeySequence(Qt::CTRL | Qt::Key_Minus)));
    view->addAction(add_command(cmd::ZoomActualSize, tr("&100 %"), QKeySequence(Qt::CTRL | Qt::Key_0)));
    view->addAction(add_command(cmd::ZoomFitDrawing, tr("&Fit Drawing"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)));
    // Ctrl+= is Ctrl++ without the Shift key on most keyboards.
    command(cmd::ZoomIn)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // Qt flips the tick before it emits triggered, so isChecked() is already the state wanted. The
    // toolbar does not exist yet at this point, but the lambda reads the pointer only when it
    // runs.
    set_command_handler(cmd::ViewToolbar, [this] { toolBar_->setVisible(command(cmd::ViewToolbar)->isChecked()); });
    set_command_handler(cmd::ViewStatusBar, [this] { statusBar()->setVisible(command(cmd::ViewStatusBar)->isChecked()); });

    QMenu* window = add_menu(tr("&Window"));
    window->addAction(add_command(cmd::WindowCascade, tr("&Cascade")));
    window->addAction(add_command(cmd::WindowTile, tr("&Tile")));
    window->addAction(add_command(cmd::WindowArrange, tr("&Arrange Icons")));
    set_command_handler(cmd::WindowCascade, [this] { cascade_windows(); });
    // Called here so that Close, Next and Previous Window and the list of open windows come below
    // the three arranging commands.
    create_window_list(window);
    set_command_handler(cmd::WindowTile, [this] { mdi_->tileSubWindows(); });
    set_command_handler(cmd::WindowArrange, [this] { arrange_icons(); });

    // The application installs About; the help viewer installs Vorlix Help once it exists.
    QMenu* help = add_menu(tr("&Help"));
    help->addAction(add_command(cmd::HelpContents, tr("Vorlix Help")));
    // These have no menu entry. A key works only while its action belongs to a widget, so the
    // frame itself holds the action for F12.
    addAction(add_command(cmd::HelpFinder, tr("Search Help")));
    addAction(add_command(cmd::EndAutoEntry, tr("End Automatic Entry"), QKeySequence(Qt::Key_F12)));
    help->addSeparator();
    help->addAction(add_command(cmd::AppAbout, tr("&About Vorlix")));

    // Commands reached only by their keys.
    addAction(add_command(cmd::ContextHelp, tr("Help"), QKeySequence(Qt::Key_F1)));
    QAction* stop = add_command(cmd::Stop, tr("Stop"));
    stop->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)});
    addAction(stop);
}

void CMainFrame::create_tool_bar() {
    toolBar_ = addToolBar(tr("Toolbar"));
    // saveState and restoreState find the toolbar by this name; changing it would lose its saved
    // place.
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    // Keeps the menu's tick right when the toolbar is hidden by other means, such as Qt's own
    // context menu. setChecked does not emit triggered, so the two do not call each other in a
    // loop.
    connect(toolBar_, &QToolBar::visibilityChanged, this,
            [this](bool visible) { command(cmd::ViewToolbar)->setChecked(visible); });

    // Save, Cut, Copy, Paste and Print belong to the document windows, which install them.
    const QStyle* look = style();
    // One toolbar place. An id of 0 stands for a separator, and the text is used only when the
    // command has no action yet.
    struct Button {
        int id;
        QString text;
        QString tip;
        QIcon icon;
    };
    const Button buttons[] = {
        {cmd::FileNew, {}, tr("Create a new document"), theme_icon("document-new", look, QStyle::SP_FileIcon)},
        {cmd::FileOpen, {}, tr("Open an existing document"), theme_icon("document-open", look, QStyle::SP_DialogOpenButton)},
        {cmd::FileSave, tr("Save"), tr("Save the active document"), theme_icon("document-save", look, QStyle::SP_DialogSaveButton)},
        {0, {}, {}, {}},
        {cmd::EditCut, tr("Cut"), tr("Cut the selection and put it on the Clipboard"), theme_icon("edit-cut", look)},
        {cmd::EditCopy, tr("Copy"), tr("Copy the selection and put it on the Clipboard"), theme_icon("edit-copy", look)},
        {cmd::EditPaste, tr("Paste"), tr("Insert Clipboard contents"), theme_icon("edit-paste", look)},
        {0, {}, {}, {}},
        {cmd::FilePrint, tr("Print"), tr("Print the active document"), theme_icon("document-print", look)},
        {cmd::ContextHelpMode, tr("Help"), tr("Display help for clicked on buttons, menus and windows"),
         theme_icon("help-contextual", look, QStyle::SP_DialogHelpButton)},
    };
    for (const Button& button : buttons) {
        if (button.id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // Reusing the menu's action lets one enabled state serve both places. Of the commands
        // listed, only ContextHelpMode has no menu action and is registered here.
        QAction* action = command(button.id) ? command(button.id) : add_command(button.id, button.text);
        action->setIcon(button.icon);
        action->setStatusTip(button.tip);
        toolBar_->addAction(action);
    }
}

void CMainFrame::create_status_bar() {
    messagePane_ = new QLabel(this);
    messagePane_->setObjectName(QStringLiteral("messagePane"));
    // The stretch of 1 gives the message the free width.
    statusBar()->addWidget(messagePane_, 1);
    lockIndicators_ = new CLockIndicators(statusBar());
    show_status(msg::IdleStatus);
}

// Rebuilds the recent entries from recentFiles_. The old actions are removed and deleted first,
// and the list is cleared so that update_command_ui does not touch deleted ones.
void CMainFrame::rebuild_recent_menu() {
    for (QAction* action : recentActions_) {
        fileMenu_->removeAction(action);
        delete action;
    }
    recentActions_.clear();
    const QStringList& paths = recentFiles_.paths();
    if (paths.isEmpty()) {
        // An empty list shows its place, disabled.
        recentActions_.append(new QAction(tr("Recent File"), this));
    }
    for (int i = 0; i < paths.size(); ++i) {
        QString shown = QDir::toNativeSeparators(paths[i]);
        // A single & would mark an access key: "R&D.vlx" must be written "R&&D.vlx" to show as it
        // is. The first entry then reads "&1 " followed by the path, with 1 as its access key.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this);
        // The action keeps the path as stored, without native separators or doubled signs. Having
        // a path is also what lets update_command_ui enable the entry.
        action->setData(paths[i]);
        connect(action, &QAction::triggered, this, [this, path = paths[i]] {
            if (openRecent_ && (!openRecentEnabled_ || openRecentEnabled_())) openRecent_(path);
        });
        recentActions_.append(action);
    }
    // The entries share one command id, the placeholder included. They are not in commands_, so
    // their clicks bypass run_command.
    for (QAction* action : recentActions_) action->setProperty(kCommandProperty, cmd::FileMru1);
    fileMenu_->insertActions(recentAnchor_, recentActions_);
    update_command_ui();
}

void CMainFrame::add_recent_file(const QString& path) {
    recentFiles_.add(path);
    rebuild_recent_menu();
}

// These three commands are not in commands_: they act directly, and update_window_commands sets
// their enabled state.
void CMainFrame::create_window_list(QMenu* menu) {
    // Every open document window can be reached from here, even one hidden under others.
    menu->addSeparator();
    closeWindow_ = menu->addAction(tr("C&lose Window"));
    closeWindow_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    closeWindow_->setProperty(kCommandProperty, cmd::WindowCloseActive);
    connect(closeWindow_, &QAction::triggered, this, [this] {
        // The window's own close decides, so it may still refuse.
        if (QMdiSubWindow* active = active_document_window()) active->close();
    });
    nextWindow_ = menu->addAction(tr("&Next Window"));
    nextWindow_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    nextWindow_->setProperty(kCommandProperty, cmd::WindowNext);
    connect(nextWindow_, &QAction::triggered, mdi_, &QMdiArea::activateNextSubWindow);
    previousWindow_ = menu->addAction(tr("&Previous Window"));
    previousWindow_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    previousWindow_->setProperty(kCommandProperty, cmd::WindowPrevious);
    connect(previousWindow_, &QAction::triggered, mdi_, &QMdiArea::activatePreviousSubWindow);
    windowListAnchor_ = menu->addSeparator();
    // Set after the actions above because update_window_commands takes a non-null windowMenu_ as
    // the sign that they exist.
    windowMenu_ = menu;
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::update_window_list);
}

void CMainFrame::leave_close_key_to_frame(QMdiSubWindow* window) {
    // A document window's own system menu also claims Ctrl+F4; two owners of one key make it do
    // nothing, so the Window menu's Close Window keeps it.
    if (!window || !window->systemMenu()) return;
    for (QAction* action : window->systemMenu()->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        // Other keys of the action are kept. This runs at each activation, and once the key is
        // gone removeAll returns 0 and nothing is changed.
        if (keys.removeAll(closeWindow_->shortcut()) > 0) action->setShortcuts(keys);
    }
}

QString CMainFrame::shown_title(const QMdiSubWindow* window) {
    QString title = window->windowTitle();
    // "[*]" is Qt's place for the modified mark, not part of the name: "Adder[*]" is shown as
    // "Adder".
    return title.remove(QStringLiteral("[*]"));
}

// Rebuilds the list each time the Window menu opens, so titles and the tick for the active window
// are current.
void CMainFrame::update_window_list() {
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        delete action;
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QString title = shown_title(window);
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine windows get the access keys 1 to 9; from the tenth on the title stands
        // alone.
        auto* action = new QAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title) : title, windowMenu_);
        action->setCheckable(true);
        action->setChecked(window == active_document_window());
        action->setProperty(kCommandProperty, cmd::WindowList);
        // The actions live until the menu opens again, while a window may go before that. The
        // QPointer then turns null and the click does nothing.
        connect(action, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (!window) return;
            // Restored before it is activated, so that picking a minimized window brings its
            // contents into view.
            if (window->isMinimized()) window->showNormal();
            activate_document_window(window);
        });
        windowListActions_.append(action);
    }
    windowMenu_->addActions(windowListActions_);
    windowListAnchor_->setVisible(!windows.isEmpty());
}

void CMainFrame::update_window_commands() {
    if (!windowMenu_) return;
    QMdiSubWindow* active = active_document_window();
    const bool several = mdi_->subWindowList().size() > 1;
    closeWindow_->setEnabled(active != nullptr);
    nextWindow_->setEnabled(several);
    previousWindow_->setEnabled(several);

    // The main title names the active document and follows its title (Save As).
    const QString app = QString::fromLatin1(kAppTitle);
    // This runs at each update, and the unique connection keeps repeated calls from piling up. Qt
    // supports that for member functions but not for lambdas.
    if (active) connect(active, &QWidget::windowTitleChanged, this, &CMainFrame::update_command_ui, Qt::UniqueConnection);
    const QString document = active ? shown_title(active) : QString();
    // With the active title "Adder[*]" the frame shows the application title, " - " and "Adder";
    // with no document or an empty title, the application title alone.
    setWindowTitle(document.isEmpty() ? app : app + QStringLiteral(" - ") + document);
}

void CMainFrame::cascade_windows() {
    // Each window a title bar below and right of the one under it, the active one on top. The
    // windows keep a readable size (two thirds of the client area at least); where the steps
    // would leave the area they start again at its corner.
    QList<QMdiSubWindow*> windows;
    // Stacking order lists the lowest window first, so placing and raising them in turn keeps
    // their order. Minimized and hidden windows are left where they are.
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (window->isVisible() && !window->isMinimized()) windows << window;
    if (windows.isEmpty()) return;
    const QSize area = mdi_->viewport()->size();
    const int step = std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()) + 4);
    const int spread = step * static_cast<int>(windows.size() - 1);
    // An area of 900 by 600 with 4 windows and a step of 30 gives a spread of 90 and a size of 810
    // by 510. With 12 windows the spread is 330, and the two-thirds limit takes over: 600 by 400.
    const QSize size(std::max(area.width() * 2 / 3, area.width() - spread), std::max(area.height() * 2 / 3, area.height() - spread));
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    QMdiSubWindow* active = active_document_window();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // A maximized window has to become normal first, so that it takes the new geometry as its
        // own.
        if (window->isMaximized()) window->showNormal();
        // In the first example room is 90 and the offsets are 0, 30, 60 and 90; the + 1 lets the
        // last one be reached. In the second room is 200, so the seventh window stands at 180 and
        // the eighth wraps to 210 % 201 = 9. With no room the windows share the corner, which also
        // avoids a bad divisor.
        const int offset = room > 0 ? (i * step) % (room + 1) : 0;
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
    if (active && !active->isMinimized()) activate_document_window(active);
}

void CMainFrame::arrange_icons() {
    // Minimized windows line up along the bottom edge of the client area, left to right.
    int x = 0;
    const int bottom = mdi_->viewport()->height();
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        if (!window->isMinimized()) continue;
        // Each icon starts where the one before ended: with widths of 160 they stand at 0, 160 and
        // 320. They stay in one row, in the order of creation.
        window->move(x, bottom - window->height());
        x += window->width();
    }
}

// Gathers the colours of the open input windows and lets first_free_group_colour choose. Closing a
// window gives its colour back, since nothing is remembered between calls.
std::optional<QColor> CMainFrame::free_group_colour() const {
    std::vector<QColor> used;
    for (QMdiSubWindow* window : mdi_->subWindowList())
        if (auto colour = input_window_colour(window)) used.push_back(*colour);
    return first_free_group_colour(used);
}

void CMainFrame::show_status(const QString& text) { messagePane_->setText(text); }

void CMainFrame::show_status(int stringId) { show_status(QString::fromLatin1(message_text(stringId))); }

QString CMainFrame::status_text() const { return messagePane_->text(); }

// A passing message for 4 seconds. Qt hides the ordinary widgets of the status bar meanwhile, so
// the text in messagePane_ is kept and returns afterwards.
void CMainFrame::flash_status(const QString& text) { statusBar()->showMessage(text, 4000); }

void CMainFrame::error_box(const std::string& text, unsigned long code) {
    // A code of 0 means there is none and leaves the caption empty; 5 gives "Error Code: 5".
    std::string caption = code != 0 ? "Error Code: " + std::to_string(code) : std::string();
    prompter_.ask(Prompt{text, Buttons::Ok, Icon::Error, std::move(caption), Answer::Ok});
}

namespace {
// show_restored reads what save_layout wrote under these keys; renaming one drops the users' saved
// layout.
const QString kGeometryKey = QStringLiteral("MainWindow/geometry");
const QString kStateKey = QStringLiteral("MainWindow/state");
}  // namespace

void CMainFrame::show_restored() {
    // With nothing stored the byte array is empty and restoreGeometry returns false, which is how
    // a first start is recognised. The toolbar must already exist for restoreState to place it.
    if (restoreGeometry(settings_.value(kGeometryKey).toByteArray())) {
        restoreState(settings_.value(kStateKey).toByteArray());
        show();
        return;
    }
    // The first start: maximized, over a normal size that is most of the screen, centred, for
    // when the window manager leaves it normal or the user restores it.
    const QRect screen = this->screen()->availableGeometry();
    // On a free screen area of 1920 by 1080 this gives 1632 by 918.
    QRect normal(QPoint(), screen.size() * 0.85);
    normal.moveCenter(screen.center());
    setGeometry(normal);
    showMaximized();
}

void CMainFrame::save_layout() {
    settings_.setValue(kGeometryKey, saveGeometry());
    settings_.setValue(kStateKey, saveState());
}

// A second call while the view is up does nothing and does not restart its time. The MDI area is
// given to the view as its parent.
void CMainFrame::show_startup() {
    if (startup_) return;
    startup_ = new CStartUp(mdi_, displayFont_);
    startup_->show();
    startupTimer_.start();
}

// May be called at any time, also with no view shown, since deleting null does nothing. Clearing
// the pointer lets show_startup make a new view.
void CMainFrame::remove_startup() {
    startupTimer_.stop();
    delete startup_;
    startup_ = nullptr;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is enough to accept the drag; whether it names a local file is tested on the drop.
    if (openRecent_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    if (!openRecent_) return;
    // Each local file is opened in turn, in the order dropped, and other URLs are skipped.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) openRecent_(url.toLocalFile());
    event->acceptProposedAction();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Each document window, top of the window order first, decides in its own close whether it
    // may go (asking to save a modified document); a refusal stops the exit at once.
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::StackingOrder);
    // exiting_ is true just while the windows are being asked. The rule goes back to Ask first, so
    // a value left from an earlier exit that was stopped does not carry over.
    exiting_ = true;
    exitRule_ = ExitRule::Ask;
    // Stacking order puts the top window last, hence the reverse walk. all_of stops at the first
    // refusal, and windows closed before it stay closed. With no windows the result is true and
    // the exit goes on.
    const bool allClosed = std::all_of(windows.rbegin(), windows.rend(), [](QMdiSubWindow* window) { return window->close(); });
    exiting_ = false;
    if (!allClosed) {
        event->ignore();
        return;
    }
    // Reached only when all windows have agreed, so a refused exit leaves the start-up view and
    // the saved layout alone.
    remove_startup();
    save_layout();
    event->accept();
    emit closed();
}

}  // namespace vrx
