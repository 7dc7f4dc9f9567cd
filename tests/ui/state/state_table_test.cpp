// State Table windows driven through their commands and dialogs: Ctrl+B and dialog 107,
// typing and checking, saving and reopening (plain and protected), State Reduction and
// Simplification into flip-flop equations.

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "sequential/state_table.h"
#include "ui/gui_fixture.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/text_convert.h"
#include "ui/state/state_view.h"
#include "ui/text/out_window.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;

namespace {

// Gives null both when no document window is active and when the active one is not a Cin, so tests
// check the result before using it.
vrx::Cin* active_input(GuiFixture& gui) { return dynamic_cast<vrx::Cin*>(gui.frame()->active_document_window()); }

// Dialog 107: columns, inputs, outputs, name length, then OK.
DialogScript::Step table_format(int columns, int inputs, int outputs, int nameLength = 2, bool moore = false) {
    // Captures by value, because the step runs later, when the dialog opens, and by then the
    // arguments of table_format are gone.
    return [=](QDialog& dialog) {
        vrx::test::set_field(dialog, "ctl502", QString::number(columns));
        vrx::test::set_field(dialog, "ctl504", QString::number(inputs));
        vrx::test::set_field(dialog, "ctl506", QString::number(outputs));
        vrx::test::set_field(dialog, "ctl523", QString::number(nameLength));
        // Without moore the radio buttons keep the choice the dialog opened with.
        if (moore) vrx::test::click(dialog, "ctl513");
        // An accept with a value out of range is refused and leaves the dialog open;
        // formatDialogRefusesValuesOutOfRange relies on that.
        dialog.accept();
    };
}

// Serves both setting a password on a protected save and entering it on reopening, since both
// dialogs have the same title and field. A failed check inside the step marks the test as failed
// but returns only from the lambda, so accept() is then not reached.
DialogScript::Step password(const QString& entry) {
    return [=](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("ctl803");
        QVERIFY(edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // The longest password used here, "opensesame", has exactly ten characters and so passes
        // uncut. A QLineEdit would shorten a longer one on setText, and the password saved would
        // then differ from the one in the test.
        QCOMPARE(edit->maxLength(), 10);
        edit->setText(entry);
        dialog.accept();
    };
}

// What the core makes of a table text checked with the caret at its end.
std::string formatted(const std::string& text, const vrx::StateTableParams& params) {
    // Runs the core on its own, without a window, so that a test can compare a window's text with
    // the core's result instead of a layout written out by hand. The parameters must be those of
    // the window compared.
    vrx::CState table(params);
    table.SetDefaultHeadings(params.columnCount, params.inputCount);
    table.text = text;
    // Start and end are equal, which is a caret with nothing selected.
    table.selection = {text.size(), text.size()};
    table.FormatTable();
    return table.text;
}

// Types a text into a widget, Return for each line break.
void type(QWidget* widget, const QString& text) {
    // Sends real key events, so the widget's own key handling and its modified flag take part,
    // which setting the text directly would not test. The widget should have the focus first.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Return comes before each line but the first, so a text of two lines gets one Return and
        // no empty line is added at the end.
        if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClicks(widget, lines[i]);
    }
}

// The text without the tabs that end lines (the line holding the caret is padded with them).
QString without_trailing_tabs(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Takes each line by reference, so the chopping changes the list itself. Tabs between cells
    // stay: "A\tB\t\t" becomes "A\tB".
    for (QString& line : lines)
        while (line.endsWith(QLatin1Char('\t'))) line.chop(1);
    return lines.join(QLatin1Char('\n'));
}

// Each row holds the present state, the next states for X1 = 0 and 1, then the outputs for X1 = 0
// and 1. B and C both go to A and C with outputs 1 0, which is why reduction can merge them.
const char kMachine[] = "A B A 0 1\nB A C 1 0\nC A C 1 0";  // B and C are equivalent

}  // namespace

class StateTableTest : public QObject {
    Q_OBJECT

    vrx::Cin* newTable(GuiFixture& gui, DialogScript::Step format = table_format(2, 1, 1)) {
        // The expectation has to be in place before the key is sent, because the dialog opens
        // while gui.key() runs. Returns null if the expected dialog did not come, so callers
        // verify the pointer first.
        DialogScript script;
        script.expect("INPUT STATE TABLE FORMAT", std::move(format));
        gui.key(QKeySequence("Ctrl+B"));
        return script.done() ? active_input(gui) : nullptr;
    }

    // A new table holding kMachine, checked.
    vrx::Cin* checkedMachine(GuiFixture& gui) {
        vrx::Cin* window = newTable(gui);
        if (!window) return nullptr;
        // The body needs the focus before typing starts.
        window->body()->setFocus();
        type(window->body(), QString::fromLatin1(kMachine));
        // A successful check also rewrites the body into its tab-separated form, so callers find
        // "A\tB\tA" and not the spaces that were typed. The window is left modified, since it was
        // typed into and not saved.
        return window->check_syntax() ? window : nullptr;
    }

private slots:
    // By default Qt quits the application when the last window closes. The tests open and close
    // windows one after another in a single process, so that has to be off before the first one
    // runs.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void ctrlBMakesATableWithHeaderAndFooter() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui);
        QVERIFY(window);
        QCOMPARE(window->kind(), vrx::DocKind::StateTable);
        QCOMPARE(window->title(), QStringLiteral("State_Table1"));
        QVERIFY(vrx::state_view_of(*window));
        // Two columns give the labels 0 and 1 twice, first under the next states and then under
        // the outputs. The asterisk after OUTPUTs refers to the footer, which lists the output
        // names.
        QCOMPARE(window->header_pane()->toPlainText(), QStringLiteral("PS\tNS\t\tOUTPUTs*\tINPUT-VARs\t\n\n\t0\t1\t0\t1\tX1"));
        QCOMPARE(window->footer_pane()->toPlainText(), QStringLiteral("*  Z1"));
        // The footer sits below the body.
        QVERIFY(window->footer_pane()->geometry().top() > window->body()->geometry().top());
        // The command is visible as soon as a state table is active, but it is enabled only once
        // there is text; reductionMakesAnRWindowOrOverwrites checks the enabled side.
        QVERIFY(gui.frame()->command(vrx::cmd::StateReduction)->isVisible());
        QVERIFY(!gui.frame()->command(vrx::cmd::StateReduction)->isEnabled());  // no text yet
        QVERIFY(gui.prompter.prompts.empty());
    }

    void formatDialogRefusesValuesOutOfRange_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<QString>("message");
        // The columns are reported first: the message gives their range of 1 to 32, although 5
        // inputs would also be too few for 33 columns.
        QTest::newRow("columns") << 33 << 5 << 1 << 2 << "Please enter an integer between 1 and 32.";
        // The lower bound for the inputs follows from the columns: 2 inputs give only 4
        // combinations, fewer than 5 columns, while 3 inputs give 8. Hence "between 3 and 32".
        QTest::newRow("inputs too few for the columns") << 5 << 2 << 1 << 2 << "Please enter an integer between 3 and 32.";
        // Unlike columns and inputs, outputs may be 0, so this range starts there.
        QTest::newRow("outputs") << 2 << 1 << 33 << 2 << "Please enter an integer between 0 and 32.";
        QTest::newRow("name length") << 2 << 1 << 1 << 6 << "Please enter an integer between 1 and 5.";
    }
    void formatDialogRefusesValuesOutOfRange() {
        QFETCH(int, columns);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        QFETCH(int, nameLength);
        QFETCH(QString, message);
        GuiFixture gui;
        DialogScript script;
        bool stayedOpen = false;
        // Captures by reference, which works because the dialog runs inside gui.key() below, while
        // these locals still exist.
        script.expect("INPUT STATE TABLE FORMAT", [&](QDialog& dialog) {
            table_format(columns, inputs, outputs, nameLength)(dialog);
            // Read between the refused accept and the reject that follows. After the reject the
            // dialog is closed in any case and would no longer show whether the values were
            // refused.
            stayedOpen = dialog.isVisible();
            // The refused accept left the dialog open, so the step has to end it itself.
            dialog.reject();
        });
        gui.key(QKeySequence("Ctrl+B"));
        QVERIFY(script.done());
        QVERIFY(stayedOpen);
        // One message for one wrong field: only_text() is compared with the whole expected text.
        QCOMPARE(QString::fromStdString(gui.prompter.only_text()), message);
        // A refused format followed by a reject must not leave a new table behind.
        QVERIFY(!active_input(gui));
    }

    void changeParametersRewritesHeaderAndFooter() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui);
        QVERIFY(window);
        DialogScript script;
        // The dialog is the same one that creates a table, but here it acts on the existing
        // window, so it has to open with that window's values and not with general defaults.
        script.expect("INPUT STATE TABLE FORMAT", [](QDialog& dialog) {
            auto* columns = dialog.findChild<QLineEdit*>("ctl502");
            QVERIFY(columns);
            QCOMPARE(columns->text(), QStringLiteral("2"));  // opens on the window's values
            // Four columns need at least two inputs, as 2 to the power of 2 is 4, so the inputs
            // have to be raised together with the columns.
            table_format(4, 2, 2)(dialog);
        });
        gui.key(QKeySequence("Ctrl+Shift+P"));
        QVERIFY(script.done());
        // QCOMPARE wants both sides of the same type, hence the cast to int.
        QCOMPARE(int(vrx::state_view_of(*window)->state().params.columnCount), 4);
        QCOMPARE(window->footer_pane()->toPlainText(), QStringLiteral("*  Z1  Z2"));
        // X2 belongs to the second input and was not in the header of the one-input table.
        QVERIFY(window->header_pane()->toPlainText().contains(QStringLiteral("X2")));
        // Changing the parameters counts as a change to the document even though no text was
        // typed.
        QVERIFY(window->isWindowModified());
    }

    void checkPlacesTheCaretOrFormatsTheTable() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui);
        QVERIFY(window);
        window->body()->setFocus();
        // Only A and B have rows, so the next state C in the second row is undefined.
        type(window->body(), QString::fromLatin1("A A A 0 1\nB C A 1 0"));
        QVERIFY(!window->check_syntax());
        QCOMPARE(QString::fromStdString(gui.prompter.only_text()),
                 QStringLiteral("Illegal next state name--undefined name"));
        // Block numbers count from 0, so 1 is the second line. Position 2 is just after "B ", in
        // front of the undefined C.
        QCOMPARE(window->body()->textCursor().blockNumber(), 1);
        QCOMPARE(window->body()->textCursor().positionInBlock(), 2);
        // Unchanged: the padding tabs typing left behind the first line's row stay where they are.
        QCOMPARE(without_trailing_tabs(window->body()->toPlainText()), QStringLiteral("A A A 0 1\nB C A 1 0"));

        // Drops the message of the failed check, so that the empty list below speaks for the
        // second check alone.
        gui.prompter.prompts.clear();
        // With everything selected, the first typed character replaces the faulty table.
        window->body()->selectAll();
        type(window->body(), QString::fromLatin1(kMachine));
        // Runs the check through its shortcut this time, where the first half called
        // check_syntax() directly.
        gui.key(QKeySequence("Ctrl+Y"));
        QVERIFY(gui.prompter.prompts.empty());  // no message on success
        // The window must show just what the core makes of the same text with the same parameters.
        // The text goes to the core as document bytes and comes back through view_text for the
        // comparison.
        const std::string expected = formatted(vrx::document_bytes(QString::fromLatin1(kMachine)), vrx::state_view_of(*window)->state().params);
        QCOMPARE(window->body()->toPlainText(), vrx::view_text(expected));
        // kMachine is written with spaces only, so a tab in the result proves that the table was
        // laid out and that two unformatted texts were not compared.
        QVERIFY(window->body()->toPlainText().contains(QLatin1Char('\t')));
        QVERIFY(vrx::state_view_of(*window)->state().formatted);
        QTest::keyClicks(window->body(), " ");
        QVERIFY(!vrx::state_view_of(*window)->state().formatted);  // every edit takes the mark away
    }

    void savesAndReopensTheTable() {
        GuiFixture gui;
        // Moore, two outputs and names of three characters all differ from what newTable uses by
        // default, so finding them after reopening shows that they came from the file.
        vrx::Cin* window = newTable(gui, table_format(2, 1, 2, 3, /*moore=*/true));
        QVERIFY(window);
        window->body()->setFocus();
        // A Moore output depends on the state alone, so each row ends in a single group, here two
        // digits for the two outputs.
        type(window->body(), QString::fromLatin1("S0 S1 S0 01\nS1 S0 S1 10"));
        const QString file = gui.path("machine.vlx");
        // The fixture answers the file dialog with this path.
        gui.filePaths = {file};
        // Saving asks control_down whether Ctrl is held, and a held Ctrl means a protected save.
        // Fixing the answer keeps the save plain whatever the keyboard state is.
        vrx::state_view_of(*window)->control_down = [] { return false; };
        QVERIFY(window->save());
        QVERIFY(!window->isWindowModified());
        // Copied before the window closes, since the body can't be asked afterwards.
        const QString text = window->body()->toPlainText();
        window->close();

        auto* opened = dynamic_cast<vrx::Cin*>(gui.app().OpenDocumentFile(file));
        QVERIFY(opened && vrx::state_view_of(*opened));
        const vrx::CState& table = vrx::state_view_of(*opened)->state();
        // The padding tabs depend on the line the caret is in, which may differ between the two
        // windows, so they are left out on both sides.
        QCOMPARE(without_trailing_tabs(opened->body()->toPlainText()), without_trailing_tabs(text));
        QVERIFY(table.params.moore());
        QCOMPARE(int(table.params.outputCount), 2);
        QCOMPARE(int(table.params.nameLength), 3);
        QCOMPARE(opened->footer_pane()->toPlainText(), QStringLiteral("*  Z1  Z2"));
        // The text is checked again under the parameters that were read back; both have to fit
        // together for this to pass.
        QVERIFY(opened->check_syntax());
        // Covers the whole run: saving, closing the saved window, opening and checking all passed
        // without a question or message.
        QVERIFY(gui.prompter.prompts.empty());
    }

    void ctrlSAcceleratorSavesUnprotected() {
        GuiFixture gui;
        vrx::Cin* window = checkedMachine(gui);
        QVERIFY(window);
        const QString file = gui.path("plain.vlx");
        gui.filePaths = {file};
        // Keeps a copy of the window's own function before it is replaced, so that the wrapper can
        // still leave the decision to it.
        const auto held = vrx::state_view_of(*window)->control_down;
        bool byAccelerator = false;
        // Notes, at the moment the save asks about Ctrl, whether the frame says the command came
        // from a shortcut. Ctrl is part of Ctrl+S, so holding it there must not be taken as the
        // wish for a protected save.
        vrx::state_view_of(*window)->control_down = [&] {
            byAccelerator = gui.frame()->command_by_accelerator();
            return held();
        };
        gui.key(QKeySequence("Ctrl+S"));
        // Stays false if the save never asks control_down, so this also proves that the question
        // was put.
        QVERIFY(byAccelerator);
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The first row in its checked form, readable in the file's bytes, shows that the text was
        // stored unscrambled.
        QVERIFY(stored.readAll().contains("A\tB\tA"));
        QVERIFY(!window->isWindowModified());
    }

    void protectedSaveAsksForThePasswordOnReopening() {
        GuiFixture gui;
        vrx::Cin* window = checkedMachine(gui);
        QVERIFY(window);
        const QString text = window->body()->toPlainText();
        const QString file = gui.path("secret.vlx");
        gui.filePaths = {file};
        // Stands for Ctrl being held during the save, which asks for protection.
        vrx::state_view_of(*window)->control_down = [] { return true; };
        {
            DialogScript script;
            script.expect("PASSWORD", password("opensesame"));
            QVERIFY(window->save());
            QVERIFY(script.done());
        }
        // The file holds the scrambled text; the window keeps its plain text, still unsaved.
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The same bytes that a plain save leaves in the file must be missing here.
        QVERIFY(!stored.readAll().contains("A\tB\tA"));
        QCOMPARE(window->body()->toPlainText(), text);
        QVERIFY(window->isWindowModified());
        // Both the text widget's document and the window's document keep a modified mark. The
        // protected save left the window modified, so both are cleared to let close() pass without
        // asking to save.
        window->body()->document()->setModified(false);
        window->document().SetModifiedFlag(false);
        window->close();

        {  // a wrong password: "Invalid password", Cancel, nothing opens
            DialogScript script;
            script.expect("PASSWORD", password("guess"));
            // A null result means that no window was opened for the file.
            QVERIFY(!gui.app().OpenDocumentFile(file));
            QVERIFY(script.done());
            QCOMPARE(QString::fromStdString(gui.prompter.only_text()), QStringLiteral("Invalid password"));
        }
        {  // Cancel on the password dialog opens nothing either
            DialogScript script;
            script.expect("PASSWORD", [](QDialog& dialog) { dialog.reject(); });
            QVERIFY(!gui.app().OpenDocumentFile(file));
            QVERIFY(script.done());
        }
        {
            DialogScript script;
            script.expect("PASSWORD", password("opensesame"));
            auto* opened = dynamic_cast<vrx::Cin*>(gui.app().OpenDocumentFile(file));
            QVERIFY(script.done());
            QVERIFY(opened);
            // Getting the same text back shows that the scrambling is undone completely with the
            // right password.
            QCOMPARE(without_trailing_tabs(opened->body()->toPlainText()), without_trailing_tabs(text));
        }
    }

    void protectedSaveIsGivenUpOnCancel() {
        GuiFixture gui;
        vrx::Cin* window = checkedMachine(gui);
        QVERIFY(window);
        const QString file = gui.path("kept.vlx");
        gui.filePaths = {file};
        vrx::state_view_of(*window)->control_down = [] { return true; };
        DialogScript script;
        script.expect("PASSWORD", [](QDialog& dialog) { dialog.reject(); });
        // Cancelling the password cancels the whole save: it reports failure, creates no file and
        // leaves the table modified, so closing can still ask about it.
        QVERIFY(!window->save());
        QVERIFY(script.done());
        QVERIFY(!QFile::exists(file));
        QVERIFY(window->isWindowModified());
    }

    void reductionMakesAnRWindowOrOverwrites() {
        GuiFixture gui;
        vrx::Cin* window = checkedMachine(gui);
        QVERIFY(window);
        QVERIFY(gui.frame()->command(vrx::cmd::StateReduction)->isEnabled());
        {
            DialogScript script;
            // Accepting the dialog unchanged puts the result into a new window; ctl1305, clicked
            // further down, makes it overwrite the source.
            script.expect("STATE REDUCTION OPTION:", [](QDialog& dialog) { dialog.accept(); });
            gui.key(QKeySequence("Ctrl+U"));
            QVERIFY(script.done());
        }
        vrx::Cin* reduced = active_input(gui);
        QVERIFY(reduced && reduced != window);
        QCOMPARE(reduced->title(), QStringLiteral("State_Table1_R"));
        // C's row goes, and the C in B's row becomes B, so "B A C 1 0" turns into "B A B 1 0". The
        // result ends with a line break, which typed tables here don't have.
        QCOMPARE(reduced->body()->toPlainText(), QStringLiteral("A\tB\tA\t0\t1\nB\tA\tB\t1\t0\n"));
        // Reduction changes the number of states, not the inputs or outputs, so the headings stay
        // the same.
        QCOMPARE(reduced->header_pane()->toPlainText(), window->header_pane()->toPlainText());
        QCOMPARE(reduced->group_colour(), window->group_colour());  // a reduced window joins its source's group
        // The reduced table must itself be a valid table, with no next state still naming the
        // dropped C.
        QVERIFY(reduced->check_syntax());

        // The new window took over as the active one, so the source is brought back before it is
        // reduced again.
        gui.frame()->activate_document_window(window);
        {
            DialogScript script;
            script.expect("STATE REDUCTION OPTION:", [](QDialog& dialog) {
                vrx::test::click(dialog, "ctl1305");
                dialog.accept();
            });
            window->on_command(vrx::cmd::StateReduction);
            QVERIFY(script.done());
        }
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("A\tB\tA\t0\t1\nB\tA\tB\t1\t0\n"));
        QVERIFY(window->isWindowModified());
        QVERIFY(gui.prompter.prompts.empty());
    }

    // States whose outputs differ only where one has a don't-care: the classic routine keeps
    // both, the exact one (chosen in the dialog) merges them.
    void exactReductionIsAChoiceOffAtFirst() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui);
        QVERIFY(window);
        window->body()->setFocus();
        // Both states have the next states A and B, and their outputs differ only for X1 = 1,
        // where A has a don't-care and B has 1.
        type(window->body(), QStringLiteral("A A B 0 -\nB A B 0 1"));
        QVERIFY(window->check_syntax());
        {
            DialogScript script;
            script.expect("STATE REDUCTION OPTION:", [](QDialog& dialog) {
                auto* exact = dialog.findChild<QCheckBox*>(QStringLiteral("exactReduction"));
                // Exact reduction must be switched on by the user; a dialog accepted as it opens
                // runs the classic routine.
                QVERIFY(exact && !exact->isChecked());
                dialog.accept();
            });
            window->on_command(vrx::cmd::StateReduction);
            QVERIFY(script.done());
        }
        vrx::Cin* classic = active_input(gui);
        QVERIFY(classic && classic != window);
        // The same two rows as typed, now with tabs: nothing was merged.
        QCOMPARE(classic->body()->toPlainText(), QStringLiteral("A\tA\tB\t0\t-\nB\tA\tB\t0\t1\n"));

        gui.frame()->activate_document_window(window);
        {
            DialogScript script;
            script.expect("STATE REDUCTION OPTION:", [](QDialog& dialog) {
                vrx::test::click(dialog, "exactReduction");
                vrx::test::click(dialog, "ctl1305");
                dialog.accept();
            });
            window->on_command(vrx::cmd::StateReduction);
            QVERIFY(script.done());
        }
        // The merged state takes the 1 where A had the don't-care, and the next state B becomes A,
        // which leaves one row that only leads to itself.
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("A\tA\tA\t0\t1\n"));
        QVERIFY(gui.prompter.prompts.empty());
    }

    void reductionStopsOnAFailedCheck() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui);
        QVERIFY(window);
        // Only A has a row, so Q is an undefined next state and the check that reduction runs
        // first must fail.
        window->body()->setPlainText("A Q A 0 1");
        window->on_command(vrx::cmd::StateReduction);  // no dialog 124 follows a failed check
        QCOMPARE(QString::fromStdString(gui.prompter.only_text()),
                 QStringLiteral("Illegal next state name--undefined name"));
        // The source is still the active window, so no reduced window was made.
        QCOMPARE(active_input(gui), window);
    }

    void simplificationWritesFlipFlopEquationsIntoTheOutputWindow() {
        GuiFixture gui;
        vrx::Cin* window = checkedMachine(gui);
        QVERIFY(window);
        DialogScript script;
        // The two expectations stand in the order in which the dialogs appear: the flip-flop type
        // first, then the options of the simplification.
        script.expect("FLIP-FLOP EQUATIONS OPTIONS", [](QDialog& dialog) {
            vrx::test::click(dialog, "ctl1507");  // JK
            dialog.accept();
        });
        script.expect("SIMPLIFICATION OPTIONS:", [](QDialog& dialog) { dialog.accept(); });
        gui.key(QKeySequence("Ctrl+F"));
        QVERIFY(script.done());
        vrx::COutWnd* output = window->output_window();
        QVERIFY(output);
        QCOMPARE(output->title(), QStringLiteral("State_Table1_O"));
        const QString report = output->view()->toPlainText();
        // J and K equations for a state variable show that the JK choice reached the report; the
        // whole report is printed if they are missing.
        QVERIFY2(report.contains(QStringLiteral("J(Q")) && report.contains(QStringLiteral("K(Q")), qPrintable(report));
        // The output function has to be in the report as well as the flip-flop inputs.
        QVERIFY2(report.contains(QStringLiteral("Z1")), qPrintable(report));
        // The type is kept as a character, so it is compared with '3' and not with the number 3.
        QCOMPARE(vrx::state_view_of(*window)->state().flipFlopType, '3');
        QVERIFY(vrx::state_view_of(*window)->state().rows.empty());  // released after the run
    }
};

// Supplies main(), which runs the private slots. The class with Q_OBJECT is defined in this source
// file and not in a header, so its moc code has to be included here too.
QTEST_MAIN(StateTableTest)
#include "state_table_test.moc"
