// The setup program end to end: its windows install the distribution folder of `make dist` into a
// temporary prefix and register it with a temporary desktop menu.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <deque>

#include "setup/desktop_menu.h"
#include "setup/fake_setup_ui.h"
#include "setup/setup_strings.h"
#include "setup/uninstall.h"
#include "support/scripted_prompter.h"
#include "ui/setup/setup_about_dialog.h"
#include "ui/setup/setup_frame.h"
#include "ui/setup/status_dialog.h"
#include "ui/setup/welcome_dialog.h"

using namespace vrx::setup;
using vrx::setup::test::FakeSpace;
using vrx::setup::test::TempDir;
using vrx::setup::test::read_file;
using vrx::setup::test::write_file;
namespace fs = std::filesystem;

namespace {

// Drives the setup windows against the distribution folder named at compile time, then checks the
// files, menu entries and messages that result. An install blocks inside modal windows, so a
// WelcomeScript, created before the call, answers them from a timer while a ScriptedPrompter
// supplies the answers to questions and records the texts. Installed files go below one temporary
// directory that the test slots share, which is why the slots use different target folders. The
// uninstall check builds on the install done in the same slot, because it needs that folder and
// those menu entries.
const fs::path kDist = VRX_DIST_DIR;

// Answers each Welcome window with the next destination; Cancel once none is left.
class WelcomeScript : public QObject {
public:
    // The timeout is delivered by the event loop of the modal window itself, so the script keeps
    // working while install() has not yet returned.
    explicit WelcomeScript(std::deque<QString> destinations) : destinations_(std::move(destinations)) {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }
    // Counts the answered windows, a cancelled one included.
    int shown = 0;
    // The address each window offered, read before the script overwrites it.
    QStringList proposals;

private:
    // Most ticks find nothing to do: qobject_cast gives null both when no window is modal and when
    // the modal one is of another type.
    void poll() {
        auto* welcome = qobject_cast<CWelcomeDlg*>(QApplication::activeModalWidget());
        // Each window is answered once; a later one may take the same address.
        if (!welcome || welcome->property("answered").toBool()) return;
        // The mark is set before the click, since a click can run code that processes events and
        // lets the timer fire again.
        welcome->setProperty("answered", true);
        ++shown;
        auto* copyTo = welcome->findChild<QLineEdit*>(QStringLiteral("copyTo"));
        proposals << copyTo->text();
        // An unexpected extra window is cancelled rather than left open, which would block the
        // test for good. With two destinations a third window makes shown 3, and the count check
        // reports it.
        if (destinations_.empty()) {
            welcome->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
            return;
        }
        // The text goes in before OK is clicked because OK is disabled while the address is empty.
        copyTo->setText(destinations_.front());
        destinations_.pop_front();
        welcome->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    }
    QTimer timer_;
    std::deque<QString> destinations_;
};

QString qpath(const fs::path& path) { return QString::fromStdString(path.string()); }

// Equal contents alone are not enough: the first file must also exist, so two missing files cannot
// pass as a match. Pass the installed file first.
bool same_bytes(const fs::path& a, const fs::path& b) { return read_file(a) == read_file(b) && fs::exists(a); }

// desktop-file-validate's complaints about a file, or "" when it passes.
QString validation_errors(const fs::path& file) {
    // Merging the channels puts complaints written to standard error into what readAll() returns.
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {qpath(file)});
    // This also fails when the program cannot be started, so a machine without the tool gets a
    // readable failure instead of an empty string that would count as a pass.
    if (!validate.waitForFinished(10000)) return QStringLiteral("desktop-file-validate did not run");
    return validate.exitCode() == 0 ? QString() : QString::fromLocal8Bit(validate.readAll());
}

}  // namespace

class SetupInstallTest : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole run, since QtTest calls the slots on a single object. A new
    // test needs a folder name of its own, or it finds what an earlier one left.
    TempDir temp_;
    fs::path prefix(const std::string& name) const { return temp_.path() / name; }
    XdgDirs xdg() const { return XdgDirs{temp_.path() / "xdg-data", temp_.path() / "xdg-config"}; }

private slots:
    // When this check fails QtTest runs none of the other slots, so a missing build gives one
    // clear message.
    void initTestCase() { QVERIFY2(fs::exists(kDist / "SETUP.INF"), "build the dist target first"); }

    // Low space first, then a destination that already holds an older read-only copy.
    void installsTheDistributionAndRegistersIt() {
        const fs::path target = prefix("home/vorlix");
        // The file is written first and made read-only afterwards; the other order would stop the
        // test from writing it.
        write_file(target / "bin/vrx-cli", "old");
        fs::permissions(target / "bin/vrx-cli", fs::perms::owner_read);
        FakeSpace space;
        space.lowFolder = prefix("small");
        space.lowKb = 12;
        DesktopMenu menu(xdg());
        vrx::test::ScriptedPrompter prompter;
        CSetupFrame frame(prompter);
        // The first address lies in the folder that reports 12 KB free and is turned down; the
        // second one is accepted.
        WelcomeScript welcome({qpath(prefix("small/vorlix")), qpath(target)});

        QCOMPARE(frame.install(kDist, space, menu), SetupOutcome::Installed);

        QCOMPARE(welcome.shown, 2);
        // The second window offers the default again, not the address that was just turned down.
        QCOMPARE(welcome.proposals, QStringList({QStringLiteral("~/vorlix"), QStringLiteral("~/vorlix")}));
        const auto texts = prompter.texts();
        // The count is checked before the texts are indexed, because a failed QCOMPARE leaves the
        // slot.
        QCOMPARE(texts.size(), 2u);
        QVERIFY2(texts[0].starts_with("Drive /low: contains 12K of free disk space.\nSetup requires a minimum of "),
                 texts[0].c_str());
        QCOMPARE(texts[1], std::string("Setup has installed the software successfully."));
        QCOMPARE(prompter.prompts[0].caption, std::string("Setup"));
        // The space check comes before any writing, so the rejected destination was not even
        // created.
        QVERIFY(!fs::exists(prefix("small")));

        // The list reaches into bin, share and libexec. For bin/vrx-cli equal bytes also show that
        // the read-only "old" file was replaced.
        for (const char* file : {"bin/vrx", "bin/vrx-cli", "share/vorlix/vorlix.png", "share/vorlix/help/index.html",
                                 "libexec/vorlix/vrx-cli-print.so"})
            QVERIFY2(same_bytes(target / file, kDist / file), file);
        // The replacement must not inherit the read-only mode set above.
        QVERIFY((fs::status(target / "bin/vrx-cli").permissions() & fs::perms::owner_write) != fs::perms::none);
        // Running the installed tool shows that it kept its execute permission and starts from its
        // new place.
        QProcess cli;
        cli.start(qpath(target / "bin/vrx-cli"), {QStringLiteral("help")});
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);

        const fs::path entry = xdg().dataHome / "applications/vorlix-vorlix.desktop";
        const std::string text = read_file(entry);
        // The program path is quoted because a folder name may contain spaces, and %f stands for
        // the file that the desktop passes. The newline in the search text pins the end of the
        // value.
        QVERIFY2(text.find("Exec=\"" + (target / "bin/vrx").string() + "\" %f\n") != std::string::npos, text.c_str());
        QVERIFY(text.find("Icon=" + (target / "share/vorlix/vorlix.png").string() + "\n") != std::string::npos);
        QCOMPARE(validation_errors(entry), QString());
        QVERIFY(fs::exists(xdg().configHome / "menus/applications-merged/vorlix.menu"));
        QCOMPARE(validation_errors(xdg().dataHome / "desktop-directories/vorlix.directory"), QString());
        QVERIFY(frame.status()->isHidden());

        // The Uninstall item runs the copy of setup in the destination, which removes what it
        // installed: the folder keeps only what was there before (the replaced file's folder).
        QVERIFY(same_bytes(target / "setup", kDist / "setup"));
        const fs::path uninstallEntry = xdg().dataHome / "applications/vorlix-uninstall-vorlix.desktop";
        QCOMPARE(validation_errors(uninstallEntry), QString());
        // The search text starts with the quote that closes the program path and ends with the
        // newline, so the option and the folder must be the last two arguments, each quoted.
        QVERIFY(read_file(uninstallEntry).find("\" \"--uninstall\" \"" + target.string() + "\"\n") != std::string::npos);
        vrx::test::ScriptedPrompter yes({vrx::Answer::Yes});
        // The same desktop folders as at install time must be passed, or the entries checked below
        // would not be found and removed.
        QCOMPARE(run_uninstall(target, yes, xdg()), 0);
        QCOMPARE(yes.texts().back(), fill(kUninstalled, {"Vorlix", target.string()}));
        QVERIFY(fs::is_empty(target / "bin"));
        // The one entry left is bin, which existed before the install; share, libexec and the copy
        // of setup are gone.
        QCOMPARE(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
        QVERIFY(!fs::exists(entry) && !fs::exists(uninstallEntry));
        QVERIFY(!fs::exists(xdg().configHome / "menus/applications-merged/vorlix.menu"));
    }

    // Yes to the Cancel question stops after the file being copied; what was copied stays.
    void cancelStopsTheCopying() {
        const fs::path target = prefix("cancelled");
        FakeSpace space;
        // Separate desktop folders keep the last check meaningful, since the install test has
        // already written to those of xdg().
        DesktopMenu menu(XdgDirs{temp_.path() / "cancel-data", temp_.path() / "cancel-config"});
        vrx::test::ScriptedPrompter prompter({vrx::Answer::Yes});
        CSetupFrame frame(prompter);
        WelcomeScript welcome({qpath(target)});
        auto* gauge = frame.status()->findChild<QProgressBar*>(QStringLiteral("gauge"));
        auto* operation = frame.status()->findChild<QLabel*>(QStringLiteral("operation"));
        auto* cancel = frame.status()->findChild<QPushButton*>(QStringLiteral("cancel"));
        // The queued connection delivers the click from the event loop and not from inside the
        // gauge's own update. The operation text is tested too, because the gauge may pass 1
        // during another step.
        connect(
            gauge, &QProgressBar::valueChanged, this,
            [=](int value) {
                if (value == 1 && operation->text() == QStringLiteral("Copying files...")) cancel->click();
            },
            Qt::QueuedConnection);

        QCOMPARE(frame.install(kDist, space, menu), SetupOutcome::NotInstalled);

        const auto texts = prompter.texts();
        QCOMPARE(texts.size(), 2u);
        QCOMPARE(texts[0], fill(str::ConfirmCancel));
        QCOMPARE(prompter.prompts[0].buttons, vrx::Buttons::YesNo);
        QCOMPARE(texts[1], fill(str::NotInstalled));
        // Once the question is answered with Yes the button stays disabled, so it cannot be asked
        // again.
        QVERIFY(!cancel->isEnabled());
        // The click comes with the gauge at 1: vrx and vrx-cli are in place, while the picture
        // that would follow is not.
        QVERIFY(fs::exists(target / "bin/vrx"));
        QVERIFY(fs::exists(target / "bin/vrx-cli"));
        QVERIFY(!fs::exists(target / "share/vorlix/vorlix.png"));
        // Registration with the desktop menu was not reached either.
        QVERIFY(!fs::exists(temp_.path() / "cancel-data/applications"));
    }

    // A SETUP.INF naming a path outside the destination installs nothing and says why.
    void refusesPathsOutsideTheDestination() {
        // The text to find in SETUP.INF, what replaces it, and the path the message must quote.
        struct Case {
            std::string from, to, named;
        };
        // One case climbs out with "..", the other names an absolute path.
        for (const Case& c : {Case{"1=bin", "1=../../etc", "../../etc"}, Case{"Vorlix,vrx,", "Vorlix,/etc/x,", "/etc/x"}}) {
            const fs::path dist = prefix("bad-dist");
            // The second case reuses the folder, and fs::copy without an overwrite option fails on
            // files that already exist.
            fs::remove_all(dist);
            fs::copy(kDist, dist, fs::copy_options::recursive);
            std::string inf = read_file(dist / "SETUP.INF");
            // The first match is replaced. The text must occur in SETUP.INF: otherwise find()
            // gives npos and replace() throws.
            inf.replace(inf.find(c.from), c.from.size(), c.to);
            write_file(dist / "SETUP.INF", inf);
            FakeSpace space;
            DesktopMenu menu(xdg());
            vrx::test::ScriptedPrompter prompter;
            CSetupFrame frame(prompter);
            // No window is expected, but one that did appear would be answered and counted instead
            // of blocking the test.
            WelcomeScript welcome({qpath(prefix("refused"))});

            QCOMPARE(frame.install(dist, space, menu), SetupOutcome::NoDescription);
            QCOMPARE(welcome.shown, 0);
            QCOMPARE(prompter.texts().size(), 1u);
            const std::string text = prompter.texts()[0];
            QVERIFY2(text.starts_with("SETUP.INF names the path \"" + c.named + "\", which "), text.c_str());
            QVERIFY2(text.find("so nothing has been installed") != std::string::npos, text.c_str());
            QVERIFY(!fs::exists(prefix("refused")));
        }
    }

    // The dialog is never shown; its OK button follows the text through signals, which work on a
    // hidden window too.
    void welcomeOkNeedsADirectory() {
        CWelcomeDlg welcome(QStringLiteral("Vorlix"), QStringLiteral("~/vorlix"));
        auto* ok = welcome.findChild<QPushButton*>(QStringLiteral("ok"));
        auto* copyTo = welcome.findChild<QLineEdit*>(QStringLiteral("copyTo"));
        QVERIFY(ok->isEnabled());
        copyTo->clear();
        QVERIFY(!ok->isEnabled());
        copyTo->setText(QStringLiteral("/opt/vorlix"));
        QVERIFY(ok->isEnabled());
        // A QLineEdit cuts off text beyond its maximum, so a longer pasted address arrives
        // shortened.
        QCOMPARE(copyTo->maxLength(), 223);
    }

    // The windows as the user sees them; with VRX_SHOT_DIR set their pictures are saved there.
    void windowsShowTheirTexts() {
        vrx::test::ScriptedPrompter prompter;
        CSetupFrame frame(prompter);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Setup"));
        QCOMPARE(frame.objectName(), QStringLiteral("SETUP"));
        // Joining menu and item in one string checks the texts, their grouping and their order in
        // one comparison.
        QStringList menus;
        for (QAction* menu : frame.menuBar()->actions())
            for (QAction* item : menu->menu()->actions()) menus << menu->text() + QStringLiteral(" > ") + item->text();
        QCOMPARE(menus, QStringList({QStringLiteral("&File > E&xit"), QStringLiteral("&Help > &About ...")}));
        CSetupAboutDlg about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("version"))->text(), QStringLiteral("Setup Version 1.0"));

        CWelcomeDlg welcome(QStringLiteral("Vorlix"), QStringLiteral("~/vorlix"));
        // The values from here on just fill the status window for its picture; 9 of 17 puts the
        // gauge a little past the middle.
        frame.open_status("Vorlix");
        frame.set_operation("Copying files...");
        frame.set_item("Simplification");
        frame.set_range(17);
        frame.set_position(9);
        const QString shots = qEnvironmentVariable("VRX_SHOT_DIR");
        if (!shots.isEmpty()) {
            for (QWidget* window : std::initializer_list<QWidget*>{&welcome, &about}) window->show();
            QVERIFY(QTest::qWaitForWindowExposed(&welcome));
            welcome.grab().save(shots + QStringLiteral("/setup_welcome.png"));
            frame.status()->grab().save(shots + QStringLiteral("/setup_status.png"));
            about.grab().save(shots + QStringLiteral("/setup_about.png"));
        }
        frame.close_status();
    }
};

QTEST_MAIN(SetupInstallTest)
#include "setup_install_test.moc"
