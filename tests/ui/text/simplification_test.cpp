// Simplification from a text input window: options dialog, size warnings, the background run,
// the report in the output window, the close guard, stopping, and output windows on disk.

#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include <random>

#include "base/messages.h"
#include "input/format_dialogs.h"
#include "minimize/chart/cs_pi_pet.h"
#include "ui/gui_fixture.h"
#include "ui/shell/command_ids.h"
#include "ui/text/cin.h"
#include "ui/text/color_bar.h"
#include "ui/text/input_views.h"
#include "ui/text/out_window.h"
#include "ui/text/simplify_dialog.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;

namespace {

// Compared letter for letter with the last prompt of a run, so the spelling must stay equal to the
// program's message.
const std::string kRisk = "Contiune at your own risk!";

// A Terms body of `count` distinct random minterms of n variables, ten to a line.
QString random_terms(int n, int count, unsigned seed) {
    // A fixed seed repeats the same terms from run to run with one standard library; std::shuffle
    // may draw differently in another.
    std::mt19937 random(seed);
    // All 2^n minterms are listed once and shuffled, so any leading part is free of duplicates.
    // For n = 12 that is 4096 numbers, of which a test takes 1800. count must not exceed 2^n, or
    // the loop below reads past the end.
    std::vector<int> all(1u << n);
    for (int i = 0; i < static_cast<int>(all.size()); ++i) all[static_cast<std::size_t>(i)] = i;
    std::shuffle(all.begin(), all.end(), random);
    QString text;
    // The tenth, twentieth and so on number ends its line, the others are followed by a space. The
    // final period closes the term list.
    for (int i = 0; i < count; ++i) text += QString::number(all[static_cast<std::size_t>(i)]) + ((i + 1) % 10 ? " " : "\n");
    return text + ".";
}

}  // namespace

class SimplificationTest : public QObject {
    Q_OBJECT

    vrx::Cin* newPla(GuiFixture& gui, int variables, int functions, const QString& body) {
        // The layout supplies the ids of the two edit fields, which are found in the dialog by
        // object names of the form ctl plus id.
        const vrx::FormatDialogLayout& layout = vrx::format_dialog_layout(vrx::FormatDialogKind::Table);
        DialogScript script;
        // Registered before the key press, because the dialog runs inside it. The references
        // captured here stay valid for that time.
        script.expect("INPUT PLA TABLE FORMAT", [&](QDialog& dialog) {
            vrx::test::set_field(dialog, QStringLiteral("ctl%1").arg(layout.variables_edit).toLatin1().constData(), QString::number(variables));
            vrx::test::set_field(dialog, QStringLiteral("ctl%1").arg(layout.functions_edit).toLatin1().constData(), QString::number(functions));
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+Shift+L"));
        auto* window = dynamic_cast<vrx::Cin*>(gui.frame()->active_document_window());
        // Without a finished dialog the active window could be an older one, so both conditions
        // are checked before the body is replaced.
        if (!script.done() || !window) return nullptr;
        window->body()->setPlainText(body);
        return window;
    }

    // Ctrl+I in the window with the options dialog confirmed as it opens (or changed by `options`).
    void simplify(GuiFixture& gui, vrx::Cin* window, DialogScript::Step options = {}) {
        gui.frame()->activate_document_window(window);
        DialogScript script;
        script.expect("SIMPLIFICATION OPTIONS:", [options](QDialog& dialog) {
            if (options) options(dialog);
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+I"));
        // Only shows that the dialog was answered. The syntax check and the size warnings may
        // still have stopped the run, so callers look at output_window() themselves.
        QVERIFY(script.done());
    }

    static bool finish(vrx::COutWnd* output) {
        // Asked before the spy is made: a run that has already ended will not signal again, and
        // waiting for it would use up the whole minute and report failure.
        if (!output->simplification_running()) return true;
        QSignalSpy done(output, &vrx::COutWnd::simplification_done);
        // The wait runs an event loop, so events of the window thread are handled meanwhile. It
        // returns false after 60 seconds without the signal.
        return done.wait(60000);
    }

private slots:
    // finish() depends on event loops, which a quit caused by the last closed window of a previous
    // test would disturb.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void reportsGoToTheOutputWindowAndAppend() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, "1 3 5 7.");
        QVERIFY(window);
        simplify(gui, window);
        vrx::COutWnd* output = window->output_window();
        QVERIFY(output);
        QCOMPARE(output->title(), QStringLiteral("Terms1_O"));
        QCOMPARE(output->colour_bar()->colour(), window->group_colour());
        QVERIFY(finish(output));
        QCOMPARE(gui.frame()->status_text(), QStringLiteral("For Help, press F1"));
        const std::string first = output->view()->output().text();
        QVERIFY2(first.find("Simplification Routine:  PI Chart") != std::string::npos, first.c_str());
        // 1, 3, 5 and 7 are the odd numbers of three variables, so the result is the lowest
        // variable alone, X3.
        QVERIFY2(first.find("Z1") != std::string::npos && first.find("X3") != std::string::npos, first.c_str());
        // The stored report has \r\n line ends while the text edit gives \n, so one side is
        // converted before comparing.
        QCOMPARE(output->view()->toPlainText().toStdString(), QString::fromStdString(first).replace("\r\n", "\n").toStdString());
        QCOMPARE(QApplication::clipboard()->text(), window->header_pane()->toPlainText());

        // The second run writes into the same window, below a rule of 50 asterisks.
        window->body()->setPlainText("0 1 2 3.");
        simplify(gui, window);
        QCOMPARE(window->output_window(), output);
        QVERIFY(finish(output));
        const std::string both = output->view()->output().text();
        QVERIFY(both.starts_with(first));
        // The first report is kept unchanged as a prefix; the separator is looked for exactly
        // where it ended.
        QVERIFY(both.substr(first.size()).starts_with("\r\n" + std::string(50, '*') + "\r\n"));
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), 2);

        // Closing the input window leaves the output window open and unlinked.
        window->body()->document()->setModified(false);
        QVERIFY(window->close());
        // The link may be cleared only when later events are handled, so the condition is polled
        // instead of tested once.
        QTRY_VERIFY(output->view()->input_window() == nullptr);
        QVERIFY(output->isVisible());
    }

    // A line longer than 255 characters is read whole by Check Syntax and by Simplification alike.
    void longLinesAreCheckedAndSimplifiedWhole() {
        GuiFixture gui;
        QStringList minterms;
        for (int m = 0; m < 128; ++m) minterms << QString::number(m);
        const QString line = minterms.join(' ');
        // Ten one-digit, ninety two-digit and 28 three-digit numbers make 10 + 180 + 84 = 274
        // digits, and 127 spaces bring the line to 401.
        QCOMPARE(line.size(), 401);
        vrx::Cin* window = vrx::test::new_terms_window(gui, 8, line + "\n.");
        QVERIFY(window);
        QVERIFY(window->check_syntax());
        QVERIFY(gui.prompter.prompts.empty());
        simplify(gui, window);
        vrx::COutWnd* output = window->output_window();
        QVERIFY(output);
        QVERIFY(finish(output));
        const std::string report = output->view()->output().text();
        // 0 to 127 is the half of the eight-variable space with X1 = 0. Cut at 255 characters the
        // list would hold 64 but not 96, which differ only in X3, so X3 would appear in the
        // report.
        QVERIFY2(report.find("Z1  =  X1' ") != std::string::npos && report.find("X3") == std::string::npos, report.c_str());
    }

    void outputWindowsAreSavedAndOpenedAsText() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 2, "1 2.");
        QVERIFY(window);
        simplify(gui, window);
        vrx::COutWnd* output = window->output_window();
        QVERIFY(output && finish(output));
        QVERIFY(output->isWindowModified());
        const std::string report = output->view()->output().text();

        const QString file = gui.path("xor.out");
        // Queued for the save dialog that Ctrl+S opens, since the output window has no file yet.
        gui.filePaths = {file};
        gui.frame()->activate_document_window(output);
        gui.key(QKeySequence("Ctrl+S"));
        QCOMPARE(gui.suggestedNames, QStringList{"Terms1_O.out"});
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is read without text translation, so the saved bytes must equal the report
        // including its \r\n line ends.
        QCOMPARE(saved.readAll().toStdString(), report);
        QVERIFY(!output->isWindowModified());

        QVERIFY(output->close());
        // The closed window leaves the list with a delay, hence the retry. It must be gone before
        // the file is opened, so that the window found next is a new one.
        QTRY_COMPARE(gui.frame()->mdi_area()->subWindowList().size(), 1);
        auto* opened = dynamic_cast<vrx::COutWnd*>(gui.app().OpenDocumentFile(file));
        QVERIFY(opened);
        QCOMPARE(opened->view()->output().text(), report);
        QVERIFY(opened->view()->isReadOnly());
        QTest::keyClicks(opened->view(), "typed");  // typing changes nothing
        QCOMPARE(opened->view()->output().text(), report);
        QVERIFY(!opened->isWindowModified());
        QCOMPARE(opened->windowTitle(), QStringLiteral("xor.out[*]"));
        QVERIFY(!opened->is_input_window());
    }

    void textWindowsOpenEditAndSavePlainText() {
        GuiFixture gui;
        const QString file = gui.path("notes.txt");
        QFile notes(file);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        // Holds \r\n and no line end at the last line; saving has to keep both, though the editor
        // shows only \n.
        notes.write("first line\r\nsecond");
        notes.close();
        vrx::CDocWindow* window = gui.app().OpenDocumentFile(file);
        // A .txt file gives a plain document window: neither of the two special window types, and
        // so without a group colour.
        QVERIFY(window && !dynamic_cast<vrx::COutWnd*>(window) && !dynamic_cast<vrx::Cin*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("notes.txt[*]"));
        QCOMPARE(window->edit_view()->toPlainText(), QStringLiteral("first line\nsecond"));
        QVERIFY(!window->group_colour().isValid());
        QVERIFY(!gui.frame()->command(vrx::cmd::CheckSyntax)->isVisible());  // no menu of its own
        window->edit_view()->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->edit_view(), "!");
        QVERIFY(window->isWindowModified());
        // The window already has its path, so save() writes back to notes.txt and no file name is
        // queued.
        QVERIFY(window->save());
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("first line\r\nsecond!"));
    }

    void optionsDialogFollowsTheRoutine() {
        vrx::SimplifyDocument pla{vrx::DocKind::PlaTable, 4, 0, false, '0'};
        vrx::CSimplifyDialog plaDialog(pla);
        // A PLA table starts on Espresso (615) and may choose the PLA Table output form (607). A
        // Terms document, below, starts on the PI chart (612) with that form disabled.
        QVERIFY(plaDialog.findChild<QRadioButton*>("ctl615")->isChecked());
        QVERIFY(plaDialog.findChild<QRadioButton*>("ctl607")->isEnabled());

        vrx::SimplifyDocument terms{vrx::DocKind::Terms, 4, 0, false, '0'};
        vrx::CSimplifyDialog dialog(terms);
        auto control = [&](int id) { return dialog.findChild<QAbstractButton*>(QStringLiteral("ctl%1").arg(id)); };
        QVERIFY(control(612)->isChecked());
        QVERIFY(!control(607)->isEnabled());
        QVERIFY(!control(622)->isEnabled());
        // Leaves Sum-of-Products on purpose, so that the switch to Espresso has something to
        // change back.
        control(610)->click();
        control(615)->click();  // Espresso: Sum-of-Products only, no PI chart options
        QVERIFY(control(609)->isChecked());
        QVERIFY(!control(610)->isEnabled());
        for (int id : {618, 619, 620, 621}) QVERIFY(!control(id)->isEnabled());
        control(612)->click();  // back to the PI chart: options again, Sum-of-Products kept
        QVERIFY(control(609)->isChecked());
        for (int id : {610, 618, 619, 620, 621}) QVERIFY(control(id)->isEnabled());
        control(621)->click();
        QVERIFY(dialog.options().costs);
        QVERIFY(dialog.options().routine == vrx::Routine::PiChart);

        vrx::SimplifyDocument wide{vrx::DocKind::Terms, 7, 0, false, '0'};
        vrx::CSimplifyDialog wideDialog(wide);
        // Same kind of document with 7 in place of 4: the routines 613 and 614 are no longer
        // offered.
        QVERIFY(!wideDialog.findChild<QRadioButton*>("ctl613")->isEnabled());
        QVERIFY(!wideDialog.findChild<QRadioButton*>("ctl614")->isEnabled());
    }

    void espressoRunsFromAPlaTable_data() {
        QTest::addColumn<int>("outputForm");
        QTest::addColumn<QString>("expected");
        // QtTest runs the test function below once per row. Both rows minimize the same table and
        // differ only in the control clicked for the output form.
        QTest::newRow("alphanumeric") << 605
                                      << "\n     Simplification Routine:  Espresso Multiple\n\n"
                                         "Z1  =  X1'X2' + X1 X2 X3 + X1'X3' \n\nZ2  =  X1 X3 \n\n";
        // The PLA Table form starts with the input window's header lines.
        QTest::newRow("pla table") << 607
                                   << "\n     Simplification Routine:  Espresso Multiple\n\n"
                                      " Input Variable Names:  X1  X2  X3\n Output Function Names:  Z1  Z2\n"
                                      "____________________________________\n"
                                      "00-  10  \n1-1  01  \n111  10  \n0-0  10  \n";
    }

    void espressoRunsFromAPlaTable() {
        QFETCH(int, outputForm);
        QFETCH(QString, expected);
        GuiFixture gui;
        // Z1 is on for 000, 001, 010 and 111, Z2 for 101 and 111. 010 joins 000 to give 0-0, and
        // 00- covers the rest of X1 = 0. 111 stays a term for Z1 only, because 1-1 already covers
        // it for Z2; its output part changes from 11 to 10.
        vrx::Cin* window = newPla(gui, 3, 2, "00-  10\n1-1  01\n111  11\n010  10\n");
        QVERIFY(window);
        simplify(gui, window, [outputForm](QDialog& dialog) {
            dialog.findChild<QAbstractButton*>("ctl615")->click();
            dialog.findChild<QAbstractButton*>(QStringLiteral("ctl%1").arg(outputForm))->click();
        });
        vrx::COutWnd* output = window->output_window();
        QVERIFY(output);
        QCOMPARE(output->title(), QStringLiteral("PLA_Table1_O"));
        QVERIFY(finish(output));
        // Carriage returns are removed, so the expected texts in the table can be written with \n.
        QCOMPARE(QString::fromStdString(output->view()->output().text()).remove('\r'), expected);
    }

    void aSyntaxErrorMakesNoOutputWindow() {
        GuiFixture gui;
        // Three variables allow 0 to 7, so 8 is the first number out of range. The options dialog
        // still opens and is accepted; the error comes after it.
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, "1 8.");
        QVERIFY(window);
        simplify(gui, window);
        QCOMPARE(gui.prompter.only_text(), std::string("Input term or a number exceeds maximum value!"));
        QVERIFY(!window->output_window());
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), 1);
    }

    void twelveVariablesWarnAndYesGivesUp() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 12, "1 2 3.");
        QVERIFY(window);
        // Yes takes the advice to use another routine and so starts nothing; the longer runs below
        // answer No to go on. The answers must be in place before the dialog is accepted.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Yes});
        simplify(gui, window);
        // Built from the program's own message table with 10 as the limit, which the 12 variables
        // exceed.
        QCOMPARE(gui.prompter.only_text(),
                 vrx::format_message(vrx::message_text(vrx::msg::NotRecommendedTryEspresso), {"PIChart", "10"}));
        QVERIFY(!window->output_window());
    }

    void theWindowStaysResponsiveWhileTwelveVariablesRun() {
        GuiFixture gui;
        // 1800 of the 4096 minterms, scattered at random, make the chart large enough for the
        // worker to be still busy when simplify() returns; the checks below rely on that.
        vrx::Cin* window = vrx::test::new_terms_window(gui, 12, random_terms(12, 1800, 7));
        QVERIFY(window);
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::No});
        simplify(gui, window);
        // The last prompt is taken because the question answered with No comes before it.
        QCOMPARE(gui.prompter.texts().back(), kRisk);
        vrx::COutWnd* output = window->output_window();
        QVERIFY(output);
        QVERIFY(output->simplification_running());
        QCOMPARE(gui.frame()->status_text(), QStringLiteral("Ready. (Simplification is running in background.)"));
        QVERIFY(output->colour_bar()->is_hatched());

        // The output window refuses to close while its worker runs.
        gui.prompter = vrx::test::ScriptedPrompter();
        // A refused close() returns false. The prompter was replaced just before, so the message
        // found is that of this attempt.
        QVERIFY(!output->close());
        QCOMPARE(gui.prompter.only_text(), std::string(vrx::kSimplificationRunning));

        // Meanwhile the window thread goes on: timers fire and typing reaches the input window.
        int ticksWhileRunning = 0;
        QTimer timer;
        // Ticks after the end of the run are not counted. If the calculation blocked the window
        // thread, hardly any tick would arrive in time and the demand for three would fail.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (output->simplification_running()) ++ticksWhileRunning;
        });
        timer.start(10);
        // Ctrl+End puts the cursor behind the last term, so the typed text ends the body as the
        // next check expects.
        QTest::keyClick(window->body(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window->body(), " {typed while running}");
        QVERIFY(window->body()->toPlainText().endsWith("{typed while running}"));
        QVERIFY(finish(output));
        QVERIFY(ticksWhileRunning >= 3);
        QVERIFY(!output->colour_bar()->is_hatched());
        QVERIFY(output->view()->output().text().find("Z1") != std::string::npos);
        // The report may be unsaved by now, so closing either succeeds or has asked a question; a
        // silent refusal fails.
        QVERIFY(output->close() || !gui.prompter.prompts.empty());
    }

    void exitAsksForEachModifiedWindowAndCancelKeepsAll() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 2, "1 2.");
        QVERIFY(window);
        simplify(gui, window);
        QVERIFY(finish(window->output_window()));
        // Typing marks the input window as modified, so that both windows have something to ask
        // about.
        QTest::keyClicks(window->body(), " ");
        // The answers are used in the order of the questions: No discards the report, Cancel at
        // the input window stops the exit.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::No, vrx::Answer::Cancel});
        QVERIFY(!gui.frame()->close());
        QCOMPARE(gui.prompter.texts(), (std::vector<std::string>{"Save changes to Terms1_O?", "Save changes to Terms1?"}));
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), 1);  // the output window went, the input stayed

        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Cancel});
        QVERIFY(!gui.frame()->close());
        // The discarded output window is gone, so this second attempt asks about the input window
        // only.
        QCOMPARE(gui.prompter.prompts.size(), std::size_t{1});
        QVERIFY(window->isVisible());
    }

    void escStopsALongRunAndLeavesTheOutputUnchanged() {
        GuiFixture gui;
        // 3000 terms of 16 variables, out of 65536 possible ones, keep the worker busy long enough
        // for Esc to reach a running calculation.
        vrx::Cin* window = vrx::test::new_terms_window(gui, 16, random_terms(16, 3000, 3));
        QVERIFY(window);
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::No});
        simplify(gui, window);
        vrx::COutWnd* output = window->output_window();
        QVERIFY(output && output->simplification_running());
        // Drops the size warning from the record, so that only the message of the stopped run is
        // left to compare.
        gui.prompter = vrx::test::ScriptedPrompter();
        gui.key(QKeySequence(Qt::Key_Escape));
        // Stopping is a request to the worker, so its end is awaited before the output is
        // examined.
        QVERIFY(finish(output));
        QCOMPARE(gui.prompter.only_text(), std::string(vrx::kSimplificationFailed));
        // A stopped run adds no partial report; this window had none before, so it stays empty.
        QVERIFY(output->view()->output().empty());
        // With the worker ended the close guard no longer holds the window.
        QVERIFY(output->close());
    }
};

// As QApplication is needed for widgets and the clipboard, QTEST_MAIN creates it before the slots
// run; the moc output below supplies the meta-object they are found through.
QTEST_MAIN(SimplificationTest)
#include "simplification_test.moc"
