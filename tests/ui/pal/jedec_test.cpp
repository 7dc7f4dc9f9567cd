// Make Jedec File and Download Jedec File on the desktop: the dialogs, the "_J" results
// window, the enabling rules, the one current JEDEC object and opened "_J.out" results.

// The JEDEC headers go before Qt's: one of them has a member named `slots`.
#include "app/document_simplify.h"
#include "base/stop_flag.h"
#include "minimize/output_text.h"
#include "pal/equation_reader.h"
#include "pal/jedec.h"
#include "pal/make_jedec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextBrowser>

#include "ui/gui_fixture.h"
#include "ui/pal/jedec_command.h"
#include "ui/shell/help_browser.h"
#include "ui/shell/command_ids.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"
#include "ui/text/out_window.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;

namespace {

// Checks that the Make Jedec and Download Jedec commands give what the core gives without windows,
// and that one JEDEC object exists at a time. Tests start from a Terms window and go through
// simplified() to its output window and makeJedec() to the results window, or open a saved
// "_J.out" file instead. core_results() takes the same path with AutoDialogs in place of the real
// dialogs and serves as the expected text. Command states are read through enabled(), which
// refreshes them first. Each test has its own GuiFixture, so the current JEDEC object does not
// carry over.
const QString kPinCaption = QStringLiteral("PAL22V10(SKINNYDIP/SOIC/FLATPACK)");

// The dialogs as a user who presses Auto and OK answers them.
class AutoDialogs final : public vrx::JedecDialogs {
public:
    explicit AutoDialogs(vrx::Prompter& prompter) : prompter_(prompter) {}
    // Presses Auto with the initial values untouched, as the GUI helper does with ctl1043. Any
    // outcome but Done counts as a cancelled dialog.
    bool run_options(vrx::JedecOptionsSession& session, const vrx::JedecOptionsValues& initial) override {
        return session.press(vrx::OptionsButton::Auto, initial) == vrx::OptionsOutcome::Done;
    }
    // Accepts the pins as they were placed; whatever accept() has to say goes to the given
    // prompter.
    bool run_pins(vrx::PinDialog& dialog) override { return dialog.accept(prompter_); }

private:
    // Not owned: the prompter must outlive the dialogs, as the local one in core_results does.
    vrx::Prompter& prompter_;
};

// What the JEDEC maker writes for a Terms document simplified with the default options, made
// the way vrx-cli jedec makes it.
std::string core_results(const vrx::Cin& window) {
    const vrx::VlxDocument doc = window.snapshot();
    // A prompter of its own, so that nothing asked here shows up in the fixture's list, which the
    // calling test expects to be empty.
    vrx::test::ScriptedPrompter prompter;
    vrx::OutputText out;
    vrx::StopFlag stop;
    // Failures come back as marked text instead of a test failure, so the caller's comparison
    // prints which stage broke.
    if (vrx::simplify_document(doc, vrx::SimplifyOptions{}, out, prompter, stop) != vrx::SimplifyOutcome::Written)
        return "<simplification failed>";
    const vrx::CNames names = vrx::document_names(doc);
    const vrx::EquationNames equationNames{names.names(vrx::names_list::Variables),
                                           names.names(vrx::names_list::Functions), {}};
    AutoDialogs dialogs(prompter);
    std::string results;
    // The title of the Terms window is passed in because the results contain a name built from it:
    // Terms1 appears there as Terms1_J.
    if (!vrx::make_jedec_file(vrx::recorded_equations(out, equationNames), dialogs, prompter,
                              window.title().toStdString(), results))
        return "<no results>";
    return results;
}

}  // namespace

class JedecTest : public QObject {
    Q_OBJECT

    // The Terms window's output window after a default (PI chart) simplification.
    vrx::COutWnd* simplified(GuiFixture& gui, vrx::Cin* window) {
        DialogScript script;
        script.expect("SIMPLIFICATION OPTIONS:", [](QDialog& dialog) { dialog.accept(); });
        // Acts on the active window, so the Terms window must be in front when this is called.
        gui.key(QKeySequence("Ctrl+I"));
        vrx::COutWnd* output = window->output_window();
        if (!script.done() || !output) return nullptr;
        // Simplification may still be running when the key returns. Nothing runs the event loop
        // between this check and the spy, so a completion delivered through it is not missed; a
        // wait beyond 60 seconds counts as failure.
        if (output->simplification_running()) {
            QSignalSpy done(output, &vrx::COutWnd::simplification_done);
            if (!done.wait(60000)) return nullptr;
        }
        return output;
    }

    // Ctrl+J on the output window, Auto in the options dialog (with `options` applied first)
    // and OK in the pin dialog; the results window, or nullptr.
    vrx::COutWnd* makeJedec(GuiFixture& gui, vrx::COutWnd* output, std::function<void(QDialog&)> options = {}) {
        // Ctrl+J works on the active window, which need not be the output window when the caller
        // has looked at another one.
        gui.frame()->activate_document_window(output);
        // The pin dialog opens while the options dialog's button is still being handled: it
        // needs a script of its own.
        DialogScript optionsScript;
        // This script polls while the options dialog is up, too. It does not know that title, but
        // closes a strange dialog only after more than 600 polls of 5 ms, about three seconds, and
        // the other script answers long before.
        DialogScript pinScript;
        optionsScript.expect("JEDEC Options", [options](QDialog& dialog) {
            // Applied before the click, because ctl1043 finishes the options dialog and goes on to
            // the pins with the values it holds then.
            if (options) options(dialog);
            vrx::test::click(dialog, "ctl1043");
        });
        pinScript.expect(kPinCaption, [](QDialog& dialog) {
            // The 24 boxes are numbered from pin 1 at ctl1039 to pin 24 at ctl1062. If one is
            // enabled the step returns without accepting; the script then has no step left and
            // rejects the dialog after its wait, so no results window comes of it.
            for (int id = 1039; id <= 1062; ++id)  // automatic placement: nothing to type
                if (dialog.findChild<QWidget*>(QStringLiteral("ctl%1").arg(id))->isEnabled()) return;
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+J"));
        // Both scripts must be used up: an unused one means that its dialog never appeared.
        if (!optionsScript.done() || !pinScript.done()) return nullptr;
        return gui.app().jedec().results_window();
    }

    // A short JEDEC result written to result_J.out and opened: the current JEDEC object's results.
    static bool openResults(GuiFixture& gui) {
        QFile file(gui.path("result_J.out"));
        if (!file.open(QIODevice::WriteOnly)) return false;
        // The literal is split after \x03 because a hex escape takes in every hex digit that
        // follows, and the zeros would become part of it.
        file.write("\x02\r\nPAL22V10*\r\n\x03" "0000\r\n");
        // Closed before opening, so that the buffered bytes are on disk when the application reads
        // them.
        file.close();
        return gui.app().OpenDocumentFile(gui.path("result_J.out")) != nullptr;
    }

    static bool enabled(GuiFixture& gui, int id) {
        // The actions keep their last state until they are refreshed, so reading without this
        // could give the answer for another window.
        gui.frame()->update_command_ui();
        return gui.frame()->command(id)->isEnabled();
    }

private slots:
    // Each fixture takes its main window down with it. With Qt's default, closing the last window
    // would quit the application that the later tests still need.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void makeJedecWritesTheFuseMapIntoAJWindow() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, "0 1 3 5 7.");
        QVERIFY(window);
        vrx::COutWnd* output = simplified(gui, window);
        QVERIFY(output);
        // A copy taken before the command, compared at the end to show that making the JEDEC file
        // leaves the report alone.
        const std::string report = output->view()->output().text();

        vrx::COutWnd* results = makeJedec(gui, output);
        QVERIFY(results);
        QVERIFY(results != output);
        QCOMPARE(results->title(), QStringLiteral("Terms1_J"));
        // The results belong to the same group as the Terms window they come from, two steps back.
        QCOMPARE(results->group_colour(), window->group_colour());
        QCOMPARE(gui.frame()->active_document_window(), results);
        const std::string text = results->view()->output().text();
        // The strongest check here: the text must match the core's result for the same document
        // byte for byte. The searches after it only name the parts that matter.
        QCOMPARE(text, core_results(*window));
        QVERIFY(text.find("QF5828*") != std::string::npos);
        QVERIFY(text.find("Terms1_J") != std::string::npos);
        QCOMPARE(output->view()->output().text(), report);  // the report stays as it was
        QVERIFY(gui.prompter.prompts.empty());
    }

    void theDeviceChoiceWritesTheGalMap() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, "0 1 3 5 7.");
        QVERIFY(window);
        vrx::COutWnd* output = simplified(gui, window);
        QVERIFY(output);
        // The callback runs inside the options step, before Auto is pressed, so the changed device
        // is the one the fuse map is made for.
        vrx::COutWnd* results = makeJedec(gui, output, [](QDialog& dialog) {
            auto* device = dialog.findChild<QComboBox*>("jedecDevice");
            QVERIFY(device);
            QCOMPARE(device->currentText(), QStringLiteral("PAL22V10"));  // the default
            device->setCurrentText(QStringLiteral("GAL22V10"));
        });
        QVERIFY(results);
        const std::string text = results->view()->output().text();
        // The fuse count tells the devices apart: QF5892 for the GAL22V10 and QF5828 for the
        // PAL22V10. Checking that the second is absent shows the choice replaced the default.
        QVERIFY(text.find("QF5892*") != std::string::npos);
        QVERIFY(text.find("QF5828*") == std::string::npos);
    }

    void cancelInTheOptionsDialogMakesNothing() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 2, "1 2.");
        QVERIFY(window);
        vrx::COutWnd* output = simplified(gui, window);
        QVERIFY(output);
        DialogScript script;
        script.expect("JEDEC Options", [](QDialog& dialog) {
            // Control names are unique within one dialog only: here ctl1039 is a check box, while
            // in the pin dialog it is the box of pin 1.
            QVERIFY(!dialog.findChild<QCheckBox*>("ctl1039")->isChecked());  // no state variables
            dialog.reject();
        });
        gui.key(QKeySequence("Ctrl+J"));
        QVERIFY(script.done());
        QVERIFY(!gui.app().jedec().current());
        // The Terms window and its output window; a third would mean that results were made after
        // all.
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), 2);
        QVERIFY(enabled(gui, vrx::cmd::MakeJedec));
    }

    void manualPinBoxesRefuseUndefinedNamesAndCancelReturnsToOptions() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, "1 2 5 6.");
        QVERIFY(window);
        vrx::COutWnd* output = simplified(gui, window);
        QVERIFY(output);
        DialogScript optionsScript;
        DialogScript pinScript;
        // ctl1044 leads to the pin dialog with boxes open for typing, unlike ctl1043, which places
        // the pins itself.
        optionsScript.expect("JEDEC Options", [](QDialog& dialog) { vrx::test::click(dialog, "ctl1044"); });
        // Cancelling the pins brings the options dialog back, so it needs a second answer; this
        // one ends the command.
        optionsScript.expect("JEDEC Options", [](QDialog& dialog) { dialog.reject(); });
        pinScript.expect(kPinCaption, [&](QDialog& dialog) {
            auto* pin2 = dialog.findChild<QLineEdit*>("ctl1040");
            // Pin n has the box ctl(1038 + n), so ctl1040 is pin 2 and ctl1050 is pin 12.
            QVERIFY(pin2 && pin2->isEnabled());
            QVERIFY(!dialog.findChild<QLineEdit*>("ctl1050")->isEnabled());  // pin 12, GND
            const QString before = pin2->text();
            pin2->setText("FOO");
            // The name is checked when the box loses the focus. The event is sent directly, so the
            // check runs here and its result can be read on the next line.
            QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(pin2, &leave);
            QCOMPARE(gui.prompter.only_text(), std::string("Undefined name."));
            // A refused name is replaced by the earlier text, so the box does not keep FOO.
            QCOMPARE(pin2->text(), before);
            dialog.reject();
        });
        gui.key(QKeySequence("Ctrl+J"));
        QVERIFY(optionsScript.done());
        QVERIFY(pinScript.done());
        QVERIFY(!gui.app().jedec().current());
    }

    void makeJedecIsEnabledOnOutputWindowsWhileNoJedecExists() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, "1 2 5 6.");
        QVERIFY(window);
        gui.frame()->activate_document_window(window);
        QVERIFY(!enabled(gui, vrx::cmd::MakeJedec));  // an input window
        vrx::COutWnd* output = simplified(gui, window);
        QVERIFY(output);
        gui.frame()->activate_document_window(output);
        QVERIFY(enabled(gui, vrx::cmd::MakeJedec));
        QVERIFY(!enabled(gui, vrx::cmd::DownloadJedec));

        vrx::COutWnd* results = makeJedec(gui, output);
        QVERIFY(results);
        QVERIFY(!enabled(gui, vrx::cmd::MakeJedec));  // on the results window
        // The two commands take turns: download needs a JEDEC object, and making one needs that
        // there is none.
        QVERIFY(enabled(gui, vrx::cmd::DownloadJedec));
        gui.frame()->activate_document_window(output);
        QVERIFY(!enabled(gui, vrx::cmd::MakeJedec));  // one JEDEC object at a time

        // The object lives until its results window closes.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::No});  // do not save the results
        // Closing asks about the unsaved results, which is why an answer was scripted just before.
        QVERIFY(results->close());
        // Tried again for a while, because the object may go only when the event loop runs after
        // close().
        QTRY_VERIFY(!gui.app().jedec().current());
        gui.frame()->activate_document_window(output);
        QVERIFY(enabled(gui, vrx::cmd::MakeJedec));
        QVERIFY(!enabled(gui, vrx::cmd::DownloadJedec));
    }

    void openedJedecResultsAreTheOneCurrentJedec() {
        GuiFixture gui;
        // All three files hold the same bytes, so only their names can make the application treat
        // them differently.
        const QByteArray saved = "\r\nPAL22V10\r\nsaved_J*\r\nQP24*\r\n";
        for (const char* name : {"first_J.out", "second_J.out", "third_j.out"}) {
            QFile file(gui.path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file closes when it goes out of scope at the end of each round, before any of
            // them is opened.
            file.write(saved);
        }
        // A results file opened while none is open becomes the current JEDEC object.
        auto* first = dynamic_cast<vrx::COutWnd*>(gui.app().OpenDocumentFile(gui.path("first_J.out")));
        QVERIFY(first);
        QCOMPARE(gui.app().jedec().results_window(), first);
        QVERIFY(enabled(gui, vrx::cmd::DownloadJedec));
        QVERIFY(!enabled(gui, vrx::cmd::MakeJedec));

        // A second one is refused; a name ending in a lower-case "_j.out" is ordinary output.
        QVERIFY(!gui.app().OpenDocumentFile(gui.path("second_J.out")));
        // The refused file leaves a null result and one message; the first window stays the
        // current one, as checked after the third file.
        QCOMPARE(gui.prompter.only_text(), std::string("Close active Jedec results before opening new results!"));
        auto* ordinary = dynamic_cast<vrx::COutWnd*>(gui.app().OpenDocumentFile(gui.path("third_j.out")));
        QVERIFY(ordinary);
        QCOMPARE(gui.app().jedec().results_window(), first);

        // Results made from a simplification are refused the same way while these are open.
        vrx::Cin* window = vrx::test::new_terms_window(gui, 2, "1 2.");
        QVERIFY(window);
        vrx::COutWnd* output = simplified(gui, window);
        QVERIFY(output);
        gui.frame()->activate_document_window(output);
        // The command is disabled even on an output window with a finished simplification, because
        // the opened file counts as the JEDEC object.
        QVERIFY(!enabled(gui, vrx::cmd::MakeJedec));

        QVERIFY(first->close());
        QTRY_VERIFY(!gui.app().jedec().current());
        // Drops the earlier refusal, so that the empty list below speaks only for the second
        // attempt, which now has to succeed.
        gui.prompter = vrx::test::ScriptedPrompter();
        QVERIFY(gui.app().OpenDocumentFile(gui.path("second_J.out")));
        QVERIFY(gui.prompter.prompts.empty());
        QVERIFY(gui.app().jedec().current());
    }

    void resultsWindowShowsStxAndEtxAndKeepsTheBytes() {
        GuiFixture gui;
        // The zeros after ETX are digits, not null bytes, so the array takes in the whole literal.
        // Line ends are CR LF, which the saved copy must keep.
        const QByteArray bytes("\x02\r\nPAL22V10\r\nr_J*\r\n\x03" "0000\r\n\r\npins\r\n");
        QFile file(gui.path("r_J.out"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        auto* results = dynamic_cast<vrx::COutWnd*>(gui.app().OpenDocumentFile(gui.path("r_J.out")));
        QVERIFY(results);
        // STX and ETX show as their control pictures, or by name where the font has none.
        QString shown = results->view()->toPlainText();
        // Either way of showing the two characters is brought to the same text, so the comparison
        // does not depend on the fonts installed.
        shown.replace(QChar(0x2402), "<STX>").replace(QChar(0x2403), "<ETX>");
        QCOMPARE(shown, QStringLiteral("<STX>\nPAL22V10\nr_J*\n<ETX>0000\n\npins\n"));
        // The view shows plain line ends and pictures, while the output behind it still holds the
        // original bytes; saving has to use the latter.
        QCOMPARE(results->view()->output().text(), bytes.toStdString());
        QVERIFY(results->save_to(gui.path("copy_J.out")));
        QFile copy(gui.path("copy_J.out"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);

        // F1 in the results opens the page on JEDEC files.
        gui.frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(gui.frame()));
        // key() sends to the widget with the focus, and the help page depends on where F1 is
        // pressed, so the results must have the focus first.
        results->view()->setFocus();
        QTRY_VERIFY(results->view()->hasFocus());
        gui.key(QKeySequence(Qt::Key_F1));
        QVERIFY(gui.prompter.prompts.empty());
        vrx::CHelpBrowser* help = gui.app().help_browser();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->browser()->source().toString().endsWith("jedec.html"));
        QVERIFY(help->browser()->toPlainText().contains("QF5828"));
        // Looks up words from three subjects and expects the title of the matching page among the
        // finds.
        QVERIFY(help->find("Synchronous Preset").contains("PAL options and pins"));
        QVERIFY(help->find("ttyUSB0").contains("Download Jedec File"));
        QVERIFY(help->find("Duplicate present-state name").contains("State table syntax"));
        help->close();
    }

    void commDialogRemembersTheDeviceOfEachPort() {
        GuiFixture gui;
        QVERIFY(openResults(gui));
        // A path in the fixture's empty directory: opening it must fail, so the test never touches
        // a real serial port.
        const QString device = gui.path("no-such-tty");
        DialogScript first;
        first.expect("Communication Configuration", [&](QDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>("device");
            QCOMPARE(field->text(), QStringLiteral("/dev/ttyS0"));
            // Choosing another port swaps the text of the device field: COM1 shows /dev/ttyS0 and
            // COM3 shows /dev/ttyS2. The text set afterwards therefore belongs to COM3.
            dialog.findChild<QAbstractButton*>("ctl2709")->click();  // COM3
            QCOMPARE(field->text(), QStringLiteral("/dev/ttyS2"));
            field->setText(device);
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+D"));
        QVERIFY(first.done());
        QCOMPARE(gui.prompter.texts().front(), std::string("Error opening comm port!"));
        // The device is kept although the port could not be opened, and the entry of COM1 is not
        // changed by it.
        QCOMPARE(gui.app().settings().value("SerialPorts/COM3").toString(), device);
        QCOMPARE(gui.app().settings().value("SerialPorts/COM1").toString(), QStringLiteral("/dev/ttyS0"));

        // The next download starts at COM1 again and shows the device kept for COM3.
        DialogScript second;
        second.expect("Communication Configuration", [&](QDialog& dialog) {
            // The dialog remembers the device of each port but not the port last chosen.
            QVERIFY(dialog.findChild<QAbstractButton*>("ctl2707")->isChecked());
            auto* field = dialog.findChild<QLineEdit*>("device");
            dialog.findChild<QAbstractButton*>("ctl2709")->click();
            QCOMPARE(field->text(), device);
            // Cancelled, so this second round tries no port and changes no setting.
            dialog.reject();
        });
        gui.key(QKeySequence("Ctrl+D"));
        QVERIFY(second.done());
    }

    void downloadReportsAPortThatCannotBeOpened() {
        GuiFixture gui;
        QVERIFY(openResults(gui));
        DialogScript script;
        script.expect("Communication Configuration", [&](QDialog& dialog) {
            QVERIFY(dialog.findChild<QAbstractButton*>("ctl2707")->isChecked());
            vrx::test::set_field(dialog, "device", gui.path("no-such-tty"));
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+D"));
        QVERIFY(script.done());
        QVERIFY(!gui.prompter.prompts.empty());
        // The first message is compared, so the failure to open has to be reported before anything
        // else.
        QCOMPARE(gui.prompter.texts().front(), std::string("Error opening comm port!"));
    }
};

// Supplies main() with the application object that all the tests share; the moc output included
// below is needed because the class is declared in a source file.
QTEST_MAIN(JedecTest)
#include "jedec_test.moc"
