// The main window of the desktop program, driven offscreen through its actions and keys.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "support/scripted_prompter.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/command_target.h"
#include "ui/shell/group_colour.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/startup_view.h"
#include "ui/shell/vrx_app.h"
#include "ui/text/color_bar.h"

using namespace std::chrono_literals;

namespace {

// A document window as the frame sees it: a colour, input or output, and whether it lets itself close.
class FakeWindow : public QWidget, public vrx::GroupColoured {
public:
    FakeWindow(QColor colour, bool input) : colour_(colour), input_(input) {}
    bool is_input_window() const override { return input_; }
    QColor group_colour() const override { return colour_; }
    // Set by a test to play a user who declines to close the window.
    bool refuseClose = false;
    // Turns true when a close is accepted and stays false while the window refuses.
    bool closed = false;

protected:
    // A QMdiSubWindow asks its inner widget to close first and stays open if that is refused, so
    // ignoring the event here keeps the whole document window.
    void closeEvent(QCloseEvent* event) override {
        if (refuseClose) {
            event->ignore();
        } else {
            closed = true;
            event->accept();
        }
    }

private:
    QColor colour_;
    bool input_;
};

// A document window whose menu carries the given window-kind commands, all enabled.
class CarryingWindow : public QMdiSubWindow, public vrx::CommandTarget {
public:
    explicit CarryingWindow(std::set<int> carried) : carried_(std::move(carried)) {}
    // An empty result says that the window does not carry the command at all, which differs from
    // false, a carried command that is disabled.
    std::optional<bool> command_enabled(int id) const override {
        return carried_.count(id) ? std::optional<bool>(true) : std::nullopt;
    }
    void on_command(int id) override { run << id; }
    std::set<int> menu_commands() const override { return carried_; }
    // The ids received, in order of arrival, so a test can see both which command came and how
    // often.
    QList<int> run;

private:
    std::set<int> carried_;
};

// The group colours that free_group_colour() hands out: cyan in an empty workspace, magenta once
// cyan is held, and nothing when these three are held. They are compared exactly, so the values
// must match the program's.
const QColor kCyan(0, 224, 224);
const QColor kMagenta(224, 0, 224);
const QColor kYellow(224, 224, 0);

}  // namespace

// Each test starts an application of its own through start() or activeFrame(), with a settings
// file in a fresh temporary folder and a prompter that records messages. Tests then use the
// frame's actions, send keys or add fake document windows. A second start within one test stands
// for the next run of the program, because it reads the same settings file.
class MainFrameTest : public QObject {
    Q_OBJECT

private:
    // The long default keeps the startup view's timer from firing during a test that is not about
    // it. Reset app_ before a second call: make_unique builds the new application before the
    // assignment destroys the old one. Null means that InitInstance() declined to start.
    vrx::CMainFrame* start(std::chrono::milliseconds startupTime = 1h, const QStringList& arguments = {}) {
        app_ = std::make_unique<vrx::CVrxApp>(prompter_, vrx::CVrxApp::Options{startupTime, settingsFile()});
        if (!app_->InitInstance(arguments)) return nullptr;
        return app_->mainFrame();
    }
    QString settingsFile() const { return dir_->filePath(QStringLiteral("vorlix.ini")); }
    // Tests that press keys need this instead of start(), since Qt matches shortcuts only in an
    // active window. Null tells the caller that activation did not happen in time.
    vrx::CMainFrame* activeFrame() {
        vrx::CMainFrame* frame = start();
        frame->activateWindow();
        return QTest::qWaitForWindowActive(frame) ? frame : nullptr;
    }
    // The area wraps the fake in a QMdiSubWindow, which is what gets shown. The returned pointer
    // is the inner widget; its parentWidget() is the sub-window.
    FakeWindow* addWindow(vrx::CMainFrame* frame, QColor colour, bool input = true) {
        auto* window = new FakeWindow(colour, input);
        frame->mdi_area()->addSubWindow(window)->show();
        return window;
    }

    // For tests about titles, order and activation. The fake is an output window, so these take no
    // group colour. The sub-window itself is returned, already activated.
    QMdiSubWindow* addNamed(vrx::CMainFrame* frame, const QString& title) {
        QMdiSubWindow* window = frame->mdi_area()->addSubWindow(new FakeWindow(kCyan, false));
        window->setAttribute(Qt::WA_DeleteOnClose);  // as document windows do
        window->setWindowTitle(title);
        window->show();
        frame->activate_document_window(window);
        return window;
    }
    // The window list at the end of the Window menu, as it shows when the menu opens.
    static QList<QAction*> windowList(vrx::CMainFrame* frame) {
        QMenu* menu = nullptr;
        for (QAction* action : frame->menuBar()->actions())
            if (action->text() == "&Window") menu = action->menu();
        if (!menu) return {};
        // Sending the signal refreshes the list without opening the menu. Call this function again
        // after windows change instead of keeping the old entries.
        emit menu->aboutToShow();
        QList<QAction*> entries;
        // The window entries are told from the menu's fixed commands by being checkable.
        for (QAction* action : menu->actions())
            if (action->isCheckable()) entries << action;
        return entries;
    }

    // Members are destroyed in reverse order, so the application goes first, while the settings
    // folder and the prompter still exist.
    vrx::test::ScriptedPrompter prompter_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<vrx::CVrxApp> app_;

private slots:
    // Tests close the main window and carry on; without this Qt would take the last closed window
    // as a reason to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Runs before each test, and before each row of a data-driven one, so messages and settings
    // start empty.
    void init() {
        prompter_ = vrx::test::ScriptedPrompter();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    // The application goes here and not in init(), so that it is gone before its prompter and
    // folder are replaced.
    void cleanup() { app_.reset(); }

    void opensAsTheEmptyWorkspace() {
        vrx::CMainFrame* frame = start();
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), QStringLiteral("Vorlix"));
        QVERIFY(frame->isVisible());
        // The state is a set of flags, so the maximized bit is tested by itself instead of
        // comparing the whole value.
        QVERIFY(frame->windowState() & Qt::WindowMaximized);
        QCOMPARE(frame->centralWidget(), frame->mdi_area());
        QVERIFY(frame->mdi_area()->subWindowList().isEmpty());
        // The high byte holds the major version and the low byte the minor one: 0x0105 is the 1.05
        // shown in the startup view.
        QCOMPARE(app_->versionCode(), std::uint16_t{0x0105});

        // Edit and Routine belong to the document windows' menus.
        QStringList titles;
        // Menus of document windows exist in the bar from the start but are hidden, so the visible
        // ones are what counts.
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->isVisible()) titles << menu->text();
        QCOMPARE(titles, (QStringList{"&File", "&Input", "&View", "&Window", "&Help"}));

        QCOMPARE(frame->status_text(), QStringLiteral("For Help, press F1"));
        // A number selects a prepared text, while the call further down passes the text itself.
        frame->show_status(1058);
        QCOMPARE(frame->status_text(), QStringLiteral("Ready. (Simplification is running in background.)"));
        frame->show_status(QStringLiteral("For Help, press F1"));
        QStringList indicators;
        // The status bar has other labels too; the property marks the key indicators.
        for (QLabel* pane : frame->statusBar()->findChildren<QLabel*>())
            if (pane->property("indicator").isValid()) indicators << pane->property("indicator").toString();
        QCOMPARE(indicators, (QStringList{"CAP", "NUM", "SCRL"}));
    }

    void toolbarHoldsTheButtonsInOrder() {
        vrx::CMainFrame* frame = start();
        QList<int> ids;
        // Each button is turned back into its number by finding the id whose command is the very
        // same action. A separator gives 0 and an unknown button -1, so an extra or misplaced
        // button shows up in the comparison.
        for (QAction* action : frame->tool_bar()->actions()) {
            const auto it = std::find_if(std::begin(kToolbar), std::end(kToolbar),
                                         [&](int id) { return id != 0 && frame->command(id) == action; });
            ids << (action->isSeparator() ? 0 : it != std::end(kToolbar) ? *it : -1);
        }
        QCOMPARE(ids, QList<int>(std::begin(kToolbar), std::end(kToolbar)));
        // Without a document window only New and Open work.
        for (int id : kToolbar)
            if (id != 0)
                QVERIFY2(frame->command(id)->isEnabled() == (id == vrx::cmd::FileNew || id == vrx::cmd::FileOpen),
                         qPrintable(QString::number(id)));
    }

    // Each row describes one input kind; inputCommands() runs once per row, with a new application
    // each time.
    void inputCommands_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("enabled");  // the kinds whose windows exist
        QTest::newRow("terms") << vrx::cmd::InputTerms << "Te&rms" << QKeySequence("Ctrl+R") << true;
        QTest::newRow("equations") << vrx::cmd::InputEquations << "&Equations..." << QKeySequence("Ctrl+E") << true;
        QTest::newRow("truth table") << vrx::cmd::InputTruthTable << "&Truth Table..." << QKeySequence("Ctrl+T") << true;
        QTest::newRow("pla table") << vrx::cmd::InputPlaTable << "P&LA Table..." << QKeySequence("Ctrl+Shift+L") << true;
        QTest::newRow("state table") << vrx::cmd::InputStateTable << "State Ta&ble..." << QKeySequence("Ctrl+B") << true;
        QTest::newRow("state graph") << vrx::cmd::InputStateGraph << "State &Graph..." << QKeySequence("Ctrl+G") << true;
        QTest::newRow("sm chart") << vrx::cmd::InputSmChart << "S&M Chart..." << QKeySequence("Ctrl+M") << true;
        QTest::newRow("karnaugh map") << vrx::cmd::InputKarnaughMap << "&Karnaugh Map" << QKeySequence("Ctrl+K") << true;
    }
    void inputCommands() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QKeySequence, key);
        QFETCH(bool, enabled);
        vrx::CMainFrame* frame = start();
        QMenu* input = nullptr;
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->text() == "&Input") input = menu->menu();
        QVERIFY(input);
        QAction* action = frame->command(id);
        QVERIFY(action);
        // Menu entry and command must be one action object, so that enabling one enables the
        // other.
        QVERIFY(input->actions().contains(action));
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), key);
        QCOMPARE(action->isEnabled(), enabled);
    }

    void kmapCommandsHaveTheirOwnMenu() {
        vrx::CMainFrame* frame = activeFrame();
        QVERIFY(frame);
        // Read afresh at each call, because the set of visible menus changes with the active
        // window.
        const auto visibleMenus = [frame] {
            QStringList titles;
            for (QAction* menu : frame->menuBar()->actions())
                if (menu->isVisible()) titles << menu->text();
            return titles;
        };
        // Joins text and shortcut with a space. An entry without a shortcut therefore ends in a
        // space, as "New &Practice Map... " does below.
        const auto visibleEntries = [frame](const QString& title) {
            QStringList entries;
            for (QAction* menu : frame->menuBar()->actions())
                if (menu->text() == title)
                    for (QAction* action : menu->menu()->actions())
                        if (action->isVisible() && !action->isSeparator())
                            entries << action->text() + ' ' + action->shortcut().toString();
            return entries;
        };
        const std::set<int> mapCommands{vrx::cmd::DeriveMinEquation, vrx::cmd::PlotMapFromEquation,
                                        vrx::cmd::CheckSolution, vrx::cmd::TutorialMode};

        // This fake is itself a sub-window, so the area takes it as it is, without a wrapper
        // around it.
        auto* map = new CarryingWindow(mapCommands);
        map->setWidget(new QWidget);
        frame->mdi_area()->addSubWindow(map);
        map->show();
        frame->activate_document_window(map);
        QCOMPARE(visibleMenus(), (QStringList{"&File", "&Edit", "&Input", "&KMap", "&View", "&Window", "&Help"}));
        QCOMPARE(visibleEntries("&KMap"), (QStringList{"Derive Min E&quation from Map Ctrl+Q",
                                                       "Plot &Map from Equation Ctrl+Shift+M",
                                                       "Check &Solution Ctrl+Shift+S",
                                                       "Enter &Tutorial Mode Ctrl+Shift+T",
                                                       "New &Practice Map... "}));
        // The key is sent to the frame, and the command must arrive at the active document window
        // exactly once.
        QTest::keyClick(frame, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(map->run, (QList<int>{vrx::cmd::TutorialMode}));

        // Another kind's window shows its Routine menu and no KMap menu.
        auto* table = new CarryingWindow({vrx::cmd::CheckSyntax});
        table->setWidget(new QWidget);
        frame->mdi_area()->addSubWindow(table);
        table->show();
        frame->activate_document_window(table);
        QCOMPARE(visibleMenus(), (QStringList{"&File", "&Edit", "&Input", "&Routine", "&View", "&Window", "&Help"}));
        QCOMPARE(visibleEntries("&Routine"), (QStringList{"Check S&yntax Ctrl+Y"}));
        // The map window is still open, so this shows that visibility follows the active window
        // and not the set of open ones.
        QVERIFY(!frame->command(vrx::cmd::TutorialMode)->isVisible());
    }

    void fileMenuOffersOnlyWhatWorks() {
        vrx::CMainFrame* frame = start();
        // Hidden entries are skipped: in an empty workspace the commands that need a document are
        // not offered. "Recent File" holds the place of the list while it is empty.
        QStringList texts;
        for (QAction* action : frame->menuBar()->actions().at(0)->menu()->actions())
            if (!action->isSeparator() && action->isVisible()) texts << action->text();
        QCOMPARE(texts, (QStringList{"&New", "&Open...", "Open &Text ...", "&Import...", "Import KISS2 as State &Graph...",
                                     "P&rint Setup...", "Recent File", "E&xit"}));
        for (int id : {vrx::cmd::FileNew, vrx::cmd::FileOpen, vrx::cmd::FileOpenText, vrx::cmd::FileImport, vrx::cmd::FileImportGraph})
            QVERIFY(frame->command(id)->isEnabled());
        QVERIFY(frame->command(vrx::cmd::FilePrintSetup)->isEnabled());
        QCOMPARE(frame->command(vrx::cmd::FileNew)->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(frame->command(vrx::cmd::FileOpen)->shortcut(), QKeySequence("Ctrl+O"));
        QVERIFY(frame->command(vrx::cmd::AppExit)->isEnabled());
        QVERIFY(frame->command(vrx::cmd::AppAbout)->isEnabled());
    }

    void startupViewLeavesWhenItsTimerFires() {
        // The checks up to the QTRY_VERIFY do not run the event loop, so the timer cannot remove
        // the view under them, however short its time is.
        vrx::CMainFrame* frame = start(50ms);
        vrx::CStartUp* startup = frame->startup_view();
        QVERIFY(startup);
        QVERIFY(startup->isVisible());
        QCOMPARE(startup->parentWidget(), frame->mdi_area());
        QCOMPARE(startup->text(), QStringLiteral("\nVorlix, 2nd Ed.\nVersion 1.05"));
        // Centred in the client area, apart from the shadow that reaches 20 pixels left and up.
        const QPoint offCentre = startup->geometry().center() + QPoint(10, 10) - frame->mdi_area()->rect().center();
        // Two pixels in total are allowed for halving odd sizes.
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        QTRY_VERIFY(frame->startup_view() == nullptr);
    }

    void startupViewLeavesWhenAMenuOpens() {
        // With an hour on the timer, only the opening menu can be what removes the view.
        vrx::CMainFrame* frame = start(1h);
        QVERIFY(frame->startup_view());
        QMenu* file = frame->menuBar()->actions().at(0)->menu();
        // popup() returns at once, where exec() would block the test until the menu closed.
        file->popup(QPoint(0, 0));
        QTRY_VERIFY(frame->startup_view() == nullptr);
        file->close();
    }

    void escAndCtrlPeriodRequestAStop() {
        vrx::CMainFrame* frame = activeFrame();
        QVERIFY(frame);
        // pending() merely looks at the request, while IsStopRequested() also uses it up. Hence
        // the flag is read with the former where the test must not change it.
        QVERIFY(!app_->stopFlag().pending());
        QTest::keyClick(frame, Qt::Key_Escape);
        QVERIFY(app_->IsStopRequested());
        QVERIFY(!app_->IsStopRequested());  // the request is used up by the test that sees it
        QTest::keyClick(frame, Qt::Key_Period, Qt::ControlModifier);
        QVERIFY(app_->stopFlag().pending());
    }

    void stopTestTakesEscFromPendingInputAndDropsTheRest() {
        vrx::CMainFrame* frame = start();
        QLineEdit edit;
        // The key is posted, not sent, so it waits in the queue as input does that arrives while
        // the program is computing. The queue owns the event.
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        // A waiting key other than Esc must not count as a stop.
        QVERIFY(!app_->IsStopRequested());
        QCoreApplication::postEvent(frame, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        // Stands for the wait cursor of a running computation, which the stop must take away.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QVERIFY(app_->IsStopRequested());
        QVERIFY(!QApplication::overrideCursor());
        // Delivers whatever is still queued; an "x" left there would now reach the edit field.
        QCoreApplication::processEvents();
        QVERIFY(edit.text().isEmpty());  // input that arrived during the computation was dropped
        QVERIFY(!app_->stopFlag().pending());
    }

    void f1WithoutDocumentWindowBeepsAndSaysSo() {
        vrx::CMainFrame* frame = activeFrame();
        QVERIFY(frame);
        QTest::keyClick(frame, Qt::Key_F1);
        QCOMPARE(prompter_.beeps, 1);
        QCOMPARE(prompter_.only_text(), std::string("No help available for this item/window."));
    }

    void groupColoursAndBusyRule() {
        vrx::CMainFrame* frame = start();
        int created = 0;
        // Replaces what the command does with a counter, so the test sees whether the command ran
        // without a document being created.
        app_->SetDocumentCommand(vrx::cmd::InputTerms, [&] { ++created; });
        QAction* terms = frame->command(vrx::cmd::InputTerms);
        QVERIFY(terms->isEnabled());
        // An empty workspace offers cyan first.
        QCOMPARE(frame->free_group_colour(), std::optional<QColor>(kCyan));

        addWindow(frame, kCyan);
        QCOMPARE(frame->free_group_colour(), std::optional<QColor>(kMagenta));
        addWindow(frame, kMagenta, /*input=*/false);  // an output window holds no colour of its own
        QCOMPARE(frame->free_group_colour(), std::optional<QColor>(kMagenta));
        FakeWindow* magenta = addWindow(frame, kMagenta);
        addWindow(frame, kYellow);
        QVERIFY(!frame->free_group_colour());
        QVERIFY(app_->IsBusy());
        // Called directly so that the test need not wait for the enabled state to be refreshed.
        frame->update_command_ui();
        QVERIFY(!terms->isEnabled());
        // Triggering a disabled action does nothing, so the count stays 0.
        terms->trigger();
        QCOMPARE(created, 0);

        // The parent is the sub-window around the fake. Its colour must be free as soon as it is
        // closed, even though Qt deletes such a window later.
        QVERIFY(magenta->parentWidget()->close());
        QCOMPARE(frame->free_group_colour(), std::optional<QColor>(kMagenta));
        QVERIFY(!app_->IsBusy());
        frame->update_command_ui();
        QVERIFY(terms->isEnabled());
        terms->trigger();
        QCOMPARE(created, 1);
    }

    // Code 0 means that there is no code and leaves the caption empty. The last row is the largest
    // 32-bit value, which would read -1 if it were treated as signed.
    void errorBoxCaption_data() {
        QTest::addColumn<unsigned long>("code");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no code") << 0ul << "";
        QTest::newRow("code") << 5ul << "Error Code: 5";
        QTest::newRow("large code") << 4294967295ul << "Error Code: 4294967295";
    }
    void errorBoxCaption() {
        QFETCH(unsigned long, code);
        QFETCH(QString, caption);
        start()->error_box("Port not available", code);
        QCOMPARE(prompter_.prompts.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(prompter_.prompts[0].caption), caption);
        QCOMPARE(prompter_.prompts[0].text, std::string("Port not available"));
        QVERIFY(prompter_.prompts[0].icon == vrx::Icon::Error);
    }

    void recentFilesKeepFourMostRecentFirst() {
        vrx::CMainFrame* frame = start();
        // After the fifth name the list is e, d, c, b, because a has dropped off the end. Adding b
        // again moves it to the front instead of listing it twice: b, e, d, c.
        for (const char* name : {"a.vlx", "b.vlx", "c.out", "d.txt", "e.vlx", "b.vlx"})
            frame->add_recent_file(dir_->filePath(QString::fromLatin1(name)));
        const QStringList expected{dir_->filePath("b.vlx"), dir_->filePath("e.vlx"), dir_->filePath("d.txt"),
                                   dir_->filePath("c.out")};
        QCOMPARE(frame->recent_files().paths(), expected);

        // A second settings object on the same file shows that the list is stored while the frame
        // is still open, not just at exit.
        QSettings settings(settingsFile(), QSettings::IniFormat);
        QCOMPARE(vrx::CRecentFileList(settings).paths(), expected);

        QList<QAction*> entries;
        // The recent entries are told from the menu's other actions by the data they carry.
        for (QAction* action : frame->menuBar()->actions().at(0)->menu()->actions())
            if (action->data().isValid()) entries << action;
        QCOMPARE(entries.size(), 4);
        // The digit after the ampersand makes 1 the access key of the newest file.
        QVERIFY(entries[0]->text().startsWith("&1 "));
        QVERIFY(entries[0]->isEnabled());

        QString opened;
        frame->set_open_recent_handler([&](const QString& path) { opened = path; });
        QVERIFY(entries[1]->isEnabled());
        entries[1]->trigger();
        // The handler gets the full path, not the text of the entry.
        QCOMPARE(opened, expected[1]);
    }

    void commandLinePathIsKeptForOpening() {
        // A path with a space that was not quoted arrives as two arguments; they are joined with
        // one space to "/tmp/my adder.vlx".
        start(1h, {"/tmp/my", "adder.vlx"});
        QCOMPARE(app_->pendingOpenPath(), QStringLiteral("/tmp/my adder.vlx"));
        // The second start uses the same settings file, which shows that the path is not carried
        // over to a later run.
        app_.reset();
        start(1h, {});
        QVERIFY(app_->pendingOpenPath().isEmpty());
    }

    void aboutBoxShowsProductAndVersion() {
        vrx::CMainFrame* frame = start();
        QStringList texts;
        QString title;
        // The About box is modal and trigger() returns only after it closes. The callback must
        // therefore be queued beforehand and runs inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            title = dialog->windowTitle();
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (!label->text().isEmpty()) texts << label->text();
            // Accepting the box ends its loop; without this trigger() would not return.
            if (auto* box = qobject_cast<QDialog*>(dialog)) box->accept();
        });
        frame->command(vrx::cmd::AppAbout)->trigger();
        QCOMPARE(title, QStringLiteral("About Vorlix"));
        QCOMPARE(texts, (QStringList{"Vorlix, 2nd Edition", "Version 1.05"}));
    }

    void viewTogglesHideAndShowBars() {
        vrx::CMainFrame* frame = start();
        frame->command(vrx::cmd::ViewToolbar)->trigger();
        // isHidden() asks whether the bar itself was hidden, while isVisible() would also depend
        // on its parent.
        QVERIFY(frame->tool_bar()->isHidden());
        frame->command(vrx::cmd::ViewStatusBar)->trigger();
        QVERIFY(frame->statusBar()->isHidden());
        frame->command(vrx::cmd::ViewToolbar)->trigger();
        QVERIFY(!frame->tool_bar()->isHidden());
        QVERIFY(frame->command(vrx::cmd::ViewToolbar)->isChecked());
    }

    void exitStopsAtTheFirstWindowThatRefuses() {
        vrx::CMainFrame* frame = start();
        // The windows are added in the order cyan, magenta, yellow. Closing starts at the top:
        // yellow closes, magenta refuses, and cyan is not asked at all.
        FakeWindow* bottom = addWindow(frame, kCyan);
        FakeWindow* refusing = addWindow(frame, kMagenta);
        refusing->refuseClose = true;
        FakeWindow* top = addWindow(frame, kYellow);
        QVERIFY(!frame->close());
        QVERIFY(frame->isVisible());
        QVERIFY(top->closed);
        QVERIFY(!bottom->closed);

        refusing->refuseClose = false;
        // With the refusal lifted, a second attempt goes on with the two windows that are left.
        QVERIFY(frame->close());
        QVERIFY(bottom->closed);
    }

    void menusShowTheKeysThatWork() {
        // Qt shows an action's shortcut beside its text; a key written into the text would hide it.
        vrx::CMainFrame* frame = start();
        for (QAction* menu : frame->menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                QVERIFY2(!action->text().contains('\t'), qPrintable(action->text()));
        QAction* reduction = frame->command(vrx::cmd::StateReduction);
        QCOMPARE(reduction->text(), QStringLiteral("State &Reduction..."));
        QCOMPARE(reduction->shortcut(), QKeySequence("Ctrl+U"));
    }

    void cascadeKeepsAUsableSize() {
        vrx::CMainFrame* frame = start();
        // The frame starts maximized, so it must be made normal before the resize can give the
        // test a known size.
        frame->showNormal();
        frame->resize(1000, 700);
        // The layout follows the resize later, so the test waits until the area has its new width.
        QTRY_VERIFY(frame->mdi_area()->viewport()->width() > 800);
        const QList<QMdiSubWindow*> windows{addNamed(frame, "A"), addNamed(frame, "B"), addNamed(frame, "C")};
        // A maximized window is part of the setup because cascading must bring it back to a normal
        // size.
        windows[0]->showMaximized();
        frame->activate_document_window(windows[1]);
        frame->command(vrx::cmd::WindowCascade)->trigger();

        const QRect area = frame->mdi_area()->viewport()->rect();
        // Starting at -1 lets the first window sit exactly at the corner (0, 0).
        QPoint previous(-1, -1);
        // Stacking order runs from the bottom window to the top one, so each must start further
        // right and down than the one before and leaves its title in view.
        for (QMdiSubWindow* window : frame->mdi_area()->subWindowList(QMdiArea::StackingOrder)) {
            const QRect at = window->geometry();
            // In an area of 900 by 600 a window must be at least 600 by 400.
            QVERIFY2(at.width() >= area.width() * 2 / 3 && at.height() >= area.height() * 2 / 3,
                     qPrintable(QStringLiteral("%1x%2").arg(at.width()).arg(at.height())));
            QVERIFY(area.contains(at));
            QVERIFY(at.topLeft().x() > previous.x() && at.topLeft().y() > previous.y());
            QVERIFY(!window->isMaximized());
            previous = at.topLeft();
        }
        // The active window stays active, on top.
        QCOMPARE(frame->active_document_window(), windows[1]);
        QCOMPARE(frame->mdi_area()->subWindowList(QMdiArea::StackingOrder).last(), windows[1]);
    }

    void windowMenuListsTheOpenWindows() {
        vrx::CMainFrame* frame = start();
        // Qt uses [*] as the place of the mark for unsaved changes; it must not appear in the
        // frame's title or in the menu.
        QMdiSubWindow* first = addNamed(frame, "Terms1[*]");
        QMdiSubWindow* second = addNamed(frame, "Terms1_O[*]");
        QCOMPARE(frame->windowTitle(), QStringLiteral("Vorlix - Terms1_O"));
        first->showMinimized();
        // Minimizing the first window may change which one is active, so the second is activated
        // explicitly.
        frame->activate_document_window(second);

        QList<QAction*> entries = windowList(frame);
        QStringList texts;
        // The star added here marks the checked entry, which makes text and check mark comparable
        // in one list.
        for (QAction* entry : entries) texts << entry->text() + (entry->isChecked() ? "*" : "");
        QCOMPARE(texts, (QStringList{"&1 Terms1", "&2 Terms1_O*"}));

        // Choosing a minimized window brings it back and activates it.
        entries[0]->trigger();
        QCOMPARE(frame->active_document_window(), first);
        QVERIFY(!first->isMinimized());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Vorlix - Terms1"));
        // The list is fetched again because the active window has changed.
        entries = windowList(frame);
        QVERIFY(entries[0]->isChecked() && !entries[1]->isChecked());

        // A new title, as after saving under a name, must reach the frame without the window being
        // activated again.
        first->setWindowTitle(QStringLiteral("adder.vlx[*]"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Vorlix - adder.vlx"));
        first->close();
        second->close();
        // The windows are deleted on close, which happens later in the event loop, so the title is
        // polled.
        QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Vorlix"));
        QVERIFY(windowList(frame).isEmpty());
    }

    void ctrlTabCyclesAndCtrlF4Closes() {
        vrx::CMainFrame* frame = activeFrame();
        QVERIFY(frame);
        QMdiSubWindow* a = addNamed(frame, "A");
        QMdiSubWindow* b = addNamed(frame, "B");
        frame->activate_document_window(a);
        // With two windows the first Ctrl+Tab goes from A to B and the second one wraps around to
        // A.
        QTest::keySequence(frame, QKeySequence("Ctrl+Tab"));
        QCOMPARE(frame->active_document_window(), b);
        QTest::keySequence(frame, QKeySequence("Ctrl+Tab"));
        QCOMPARE(frame->active_document_window(), a);
        QTest::keySequence(frame, QKeySequence("Ctrl+F4"));
        // Deletion after the close is deferred, so the test waits for the count to drop.
        QTRY_COMPARE(frame->mdi_area()->subWindowList().size(), 1);
        QCOMPARE(frame->mdi_area()->subWindowList().front(), b);
    }

    void geometryIsRestoredAtTheNextStart() {
        vrx::CMainFrame* frame = start();
        // The first start: maximized, over a normal size of most of the screen.
        QVERIFY(frame->isMaximized());
        const QSize screen = frame->screen()->availableGeometry().size();
        QVERIFY(frame->normalGeometry().width() >= screen.width() * 3 / 4);
        QVERIFY(frame->normalGeometry().height() >= screen.height() * 3 / 4);

        // The window leaves the maximized state first, so that the geometry set next is its normal
        // one.
        frame->showNormal();
        frame->setGeometry(60, 70, 640, 480);
        frame->tool_bar()->hide();
        QVERIFY(frame->close());
        // The first application is closed and destroyed before the second start, which then reads
        // the settings it left.
        app_.reset();

        frame = start();
        QVERIFY(!frame->isMaximized());
        // Only the size is compared, which leaves room for the platform to place the window
        // elsewhere.
        QCOMPARE(frame->size(), QSize(640, 480));
        QVERIFY(frame->tool_bar()->isHidden());
    }

    void colourBarHatchesOnlyRunningOutputWindows() {
        vrx::CColorBar bar;
        bar.set_colour(kYellow, /*outputWindow=*/false);
        // Running alone does not hatch the bar, because it still belongs to an input window.
        bar.set_running(true);
        QVERIFY(!bar.is_hatched());
        // A disabled widget takes no mouse or key input, which suits a bar that only shows a
        // colour.
        QVERIFY(!bar.isEnabled());
        bar.set_colour(kYellow, /*outputWindow=*/true);
        // The running state set earlier survives the change of colour, so the hatching appears
        // without a second set_running().
        QVERIFY(bar.is_hatched());
        bar.set_running(false);
        QVERIFY(!bar.is_hatched());
        QCOMPARE(bar.colour(), kYellow);
    }

private:
    // The expected buttons from left to right, where 0 stands for a separator. A button added to
    // the program's toolbar must be added here at the same place.
    static constexpr int kToolbar[] = {vrx::cmd::FileNew,  vrx::cmd::FileOpen,  vrx::cmd::FileSave, 0,
                                       vrx::cmd::EditCut,  vrx::cmd::EditCopy,  vrx::cmd::EditPaste, 0,
                                       vrx::cmd::FilePrint, vrx::cmd::ContextHelpMode};
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
