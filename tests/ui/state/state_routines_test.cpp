// The routines of State Table windows from their menus and keys: State Assignment with dialogs
// 123 and 121, Convert to PLA Table and back, the StateTable Checker with a protected solution,
// and the table view's own editing keys.

#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>

#include "sequential/state_table.h"
#include "ui/gui_fixture.h"
#include "ui/shell/command_ids.h"
#include "ui/state/state_view.h"
#include "ui/text/out_window.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;

namespace {

// The cast gives null when no window is active or when the active one is of another type, such as
// the checker's output window, so callers test the result before using it.
vrx::Cin* active_input(GuiFixture& gui) { return dynamic_cast<vrx::Cin*>(gui.frame()->active_document_window()); }

// Builds the answer for the format dialog. The numbers are captured by value because the step runs
// later, when the dialog opens, long after this function has returned.
DialogScript::Step table_format(int columns, int inputs, int outputs) {
    return [=](QDialog& dialog) {
        vrx::test::set_field(dialog, "ctl502", QString::number(columns));
        vrx::test::set_field(dialog, "ctl504", QString::number(inputs));
        vrx::test::set_field(dialog, "ctl506", QString::number(outputs));
        dialog.accept();
    };
}

// False stands both for a disabled button and for a name the dialog does not have.
bool enabled(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    return button && button->isEnabled();
}

// The marker text keeps a missing box apart from one that is there but empty, so a comparison that
// fails shows which of the two happened.
QString field(QDialog& dialog, const char* name) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

// Line i of the body without the tabs that pad the first line to the header's width.
QString row(vrx::Cin* window, int i) {
    // An index past the last line yields an empty string rather than an error. The trimming below
    // applies to whichever line is asked for, so tests can compare rows without counting the tabs
    // at their end.
    QString line = window->body()->toPlainText().section(QLatin1Char('\n'), i, i);
    while (line.endsWith(QLatin1Char('\t'))) line.chop(1);
    return line;
}

// Five states, two columns, one output, Mealy.
const char kFiveStates[] = "A B C 0 1\nB D E 1 0\nC A E 0 0\nD C B 1 1\nE A D 0 1";

}  // namespace

// Each test slot builds its own GuiFixture, so windows, scripted answers and recorded prompts do
// not carry over from one test to the next. newTable() and run() stand outside the slots section,
// which keeps Qt Test from running them as tests of their own.
class StateRoutinesTest : public QObject {
    Q_OBJECT

    vrx::Cin* newTable(GuiFixture& gui, const QString& body, DialogScript::Step format = table_format(2, 1, 1)) {
        // The step has to be registered before the key is sent, because the dialog opens and is
        // answered while gui.key() is still running. That is why done() can be read directly
        // afterwards. If the dialog did not come, the result is null and no text is set, and
        // callers check for that with QVERIFY.
        DialogScript script;
        script.expect("INPUT STATE TABLE FORMAT", std::move(format));
        gui.key(QKeySequence("Ctrl+B"));
        vrx::Cin* window = script.done() ? active_input(gui) : nullptr;
        if (window) window->body()->setPlainText(body);
        return window;
    }

    // Runs a command the way a menu click would. The command states are refreshed first, since a
    // body text set by code may not have reached them yet. Triggering a disabled QAction does
    // nothing, so without the check a test would go on as if the command had run. QVERIFY returns
    // from this helper only; the calling test continues with the failure recorded.
    void run(GuiFixture& gui, int command) {
        gui.frame()->update_command_ui();
        QAction* action = gui.frame()->command(command);
        QVERIFY(action && action->isVisible() && action->isEnabled());
        action->trigger();
    }

private slots:
    // Tests close document windows, and with Qt's default setting the closing of the last visible
    // window would ask the application to quit in the middle of the run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void menusOfTheTableWindow() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui, QString());
        QVERIFY(window);
        for (int id : {vrx::cmd::StateAssignment, vrx::cmd::FlipFlopEquations, vrx::cmd::StateChecker, vrx::cmd::ConvertToPla}) {
            QVERIFY(gui.frame()->command(id)->isVisible());
            QVERIFY(!gui.frame()->command(id)->isEnabled());  // no text yet
        }
        // The reverse conversion belongs to PLA table windows and is hidden here, not just
        // disabled.
        QVERIFY(!gui.frame()->command(vrx::cmd::ConvertToStateTable)->isVisible());
        QCOMPARE(gui.frame()->command(vrx::cmd::StateAssignment)->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(gui.frame()->command(vrx::cmd::FlipFlopEquations)->shortcut(), QKeySequence("Ctrl+F"));
        QCOMPARE(gui.frame()->command(vrx::cmd::StateChecker)->shortcut(), QKeySequence("Ctrl+Shift+K"));
        window->body()->setPlainText(QString::fromLatin1(kFiveStates));
        // The states checked next are only brought up to date by this call; the same holds after
        // the heading mode is changed below.
        gui.frame()->update_command_ui();
        for (int id : {vrx::cmd::StateAssignment, vrx::cmd::FlipFlopEquations, vrx::cmd::StateChecker, vrx::cmd::ConvertToPla})
            QVERIFY(gui.frame()->command(id)->isEnabled());
        // Entered headings disable Convert to PLA Table.
        vrx::state_view_of(*window)->state().params.headingMode = vrx::heading_mode::Entered;
        gui.frame()->update_command_ui();
        QVERIFY(!gui.frame()->command(vrx::cmd::ConvertToPla)->isEnabled());
    }

    void reductionSaysWhatItMergedAndLeavesAnUnchangedTableUnmodified() {
        GuiFixture gui;
        // The script lives inside the lambda, so each reduction needs a dialog of its own and an
        // answer left over from the first call cannot serve the second.
        const auto reduce_over = [&] {
            DialogScript script;
            script.expect("STATE REDUCTION OPTION:", [](QDialog& dialog) {
                vrx::test::click(dialog, "ctl1305");
                dialog.accept();
            });
            run(gui, vrx::cmd::StateReduction);
            QVERIFY(script.done());
        };
        vrx::Cin* window = newTable(gui, QString::fromLatin1(kFiveStates));
        QVERIFY(window);
        run(gui, vrx::cmd::CheckSyntax);  // formats the table as the reduction writes it
        // The document and the window keep separate modified flags. Both are cleared after the
        // formatting, so that a flag found set later can only come from the reduction.
        window->body()->set_edit_modified(false);
        window->setWindowModified(false);
        const QString before = window->body()->toPlainText();
        reduce_over();
        // No two of the five states can merge: only A and E share the outputs 0 1, and on the
        // first column they go to B and A, whose outputs differ.
        QCOMPARE(gui.frame()->status_text(), QStringLiteral("The table was already minimal."));
        QCOMPARE(window->body()->toPlainText(), before);
        QVERIFY(!window->body()->document()->isModified());
        QVERIFY(!window->isWindowModified());

        // B and D share the outputs 0 1, C and E share 1 0. B goes to C and A, D goes to E and A,
        // so B equals D if C equals E. C goes to A and C, E goes to A and E, which agree once the
        // two are taken as one. Two pairs therefore merge.
        window->body()->setPlainText(QStringLiteral("A B D 0 0\nB C A 0 1\nC A C 1 0\nD E A 0 1\nE A E 1 0"));
        reduce_over();
        QCOMPARE(gui.frame()->status_text(), QStringLiteral("Merged states: D = B, E = C"));
        // The row was A B D 0 0. The reference to the removed state D has been rewritten to B, the
        // state that stays.
        QCOMPARE(row(window, 0), QStringLiteral("A\tB\tB\t0\t0"));
        QVERIFY(window->body()->document()->isModified());
    }

    void assignmentShowsTheCodeColumnThenHidesIt() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui, QString::fromLatin1(kFiveStates));
        QVERIFY(window);
        // Kept for the end of the test, where hiding the codes must bring back exactly this
        // header.
        const QString headerBefore = window->header_pane()->toPlainText();
        {
            DialogScript script;
            script.expect("STATE ASSIGNMENT OPTIONS:", [](QDialog& dialog) {
                // Five states need three bits, since two bits give only four codes. The dialog
                // offers that minimum by itself.
                QCOMPARE(field(dialog, "ctl1404"), QStringLiteral("3"));
                QVERIFY(!enabled(dialog, "ctl1414"));  // no code column to hide
                QVERIFY(!enabled(dialog, "ctl1413"));  // straight binary already
                QVERIFY(!enabled(dialog, "ctl1410"));  // default names
                vrx::test::set_field(dialog, "ctl1404", "2");
                dialog.accept();  // refused: below the minimum of five states
                // accept() has returned, yet the dialog is still open, so the refusal leaves the
                // same dialog for the step to correct. The duplicate names below behave
                // differently: there the dialog comes up a second time and needs its own expected
                // step.
                QVERIFY(dialog.isVisible());
                vrx::test::set_field(dialog, "ctl1404", "3");
                vrx::test::click(dialog, "ctl1429");  // binary
                vrx::test::click(dialog, "ctl1409");  // enter names
                dialog.accept();
            });
            script.expect("STATE VARIABLE NAMES", [](QDialog& dialog) {
                // One name box per state variable: three bits give ctl1137 to ctl1139, and the
                // next box does not exist.
                QVERIFY(dialog.findChild<QLineEdit*>("ctl1139"));
                QVERIFY(!dialog.findChild<QLineEdit*>("ctl1140"));
                QCOMPARE(dialog.findChild<QLineEdit*>("ctl1137")->maxLength(), 10);
                vrx::test::set_field(dialog, "ctl1137", "Q1");
                vrx::test::set_field(dialog, "ctl1138", "Q1");
                dialog.accept();
            });
            script.expect("STATE VARIABLE NAMES", [](QDialog& dialog) {
                QCOMPARE(field(dialog, "ctl1138"), QStringLiteral("Q1"));  // entries kept after the refusal
                vrx::test::set_field(dialog, "ctl1137", "P");
                vrx::test::set_field(dialog, "ctl1138", "Q");
                vrx::test::set_field(dialog, "ctl1139", "R");
                dialog.accept();
            });
            // Ctrl+A is also the usual Select All key of a text edit. Sending it with the focus in
            // the body shows that the key reaches State Assignment there.
            window->body()->setFocus();
            gui.key(QKeySequence("Ctrl+A"));
            QVERIFY2(script.done(), qPrintable(script.seen.join(',')));
        }
        // The list is compared as a whole, so it also proves the order of the two refusals and
        // that no other message came up.
        QCOMPARE(gui.prompter.texts(), (std::vector<std::string>{"Please enter an integer between 3 and 16.", "Duplicate state names!"}));
        // Straight binary numbers the states in row order from zero: A in row 0 gets 000 and E in
        // row 4 gets 100.
        QCOMPARE(row(window, 0), QStringLiteral("000\tA\tB\tC\t0\t1"));
        QCOMPARE(row(window, 4), QStringLiteral("100\tE\tA\tD\t0\t1"));
        QVERIFY(window->header_pane()->toPlainText() != headerBefore);  // the header leaves room for the codes
        const vrx::CState& table = vrx::state_view_of(*window)->state();
        QVERIFY(table.assignmentShown);
        QCOMPARE(table.names.names(vrx::names_list::StateVariables), (vrx::NameList{"P", "Q", "R"}));
        // The parsed rows are gone once the command has finished, while the codes and the names
        // stay in the state object.
        QVERIFY(table.rows.empty());
        QVERIFY(window->isWindowModified());

        // A user's code survives the next check; Tab with the code column goes from code to code.
        QTextCursor cursor(window->body()->document());
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 3);
        // Inserting over a selection replaces it, so A's code 000 becomes 111. The cursor is a
        // separate object and ends up behind the new code; it must be handed to the body before
        // Tab can start from there.
        cursor.insertText(QStringLiteral("111"));
        window->body()->setTextCursor(cursor);
        QTest::keyClick(window->body(), Qt::Key_Tab);
        // This is the code of B in the next row. Without the code column the same key would have
        // gone to the next field of the row.
        QCOMPARE(window->body()->textCursor().selectedText(), QStringLiteral("001"));
        QVERIFY(window->check_syntax());
        // The check reads the codes back from the text: binary 111 is 7, where the assignment had
        // given A the code 0.
        QCOMPARE(vrx::state_view_of(*window)->state().stateCodes.front(), 7);

        // Forgets the two refusals above, so that the check for no prompts at the end speaks only
        // of the second run.
        gui.prompter.prompts.clear();
        {
            DialogScript script;
            script.expect("STATE ASSIGNMENT OPTIONS:", [](QDialog& dialog) {
                QVERIFY(enabled(dialog, "ctl1414"));
                QVERIFY(enabled(dialog, "ctl1410"));
                vrx::test::click(dialog, "ctl1414");  // hide
                // Hiding the column takes effect on the other controls at once, before the dialog
                // is accepted: the choice of binary codes is no longer available.
                QVERIFY(!enabled(dialog, "ctl1429"));
                vrx::test::click(dialog, "ctl1410");
                dialog.accept();
            });
            run(gui, vrx::cmd::StateAssignment);
            QVERIFY(script.done());
        }
        QCOMPARE(row(window, 0), QStringLiteral("A\tB\tC\t0\t1"));
        QCOMPARE(window->header_pane()->toPlainText(), headerBefore);
        QVERIFY(!vrx::state_view_of(*window)->state().assignmentShown);
        QCOMPARE(vrx::state_view_of(*window)->state().stateCodes.front(), 7);  // hidden, not forgotten
        QVERIFY(gui.prompter.prompts.empty());
    }

    void flipFlopDialogCanOpenTheAssignmentDialog() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui, QString::fromLatin1(kFiveStates));
        QVERIFY(window);
        DialogScript script;
        // The two steps run within one trigger of the command. The assignment dialog follows only
        // because ctl1511 was clicked here.
        script.expect("FLIP-FLOP EQUATIONS OPTIONS", [](QDialog& dialog) {
            vrx::test::click(dialog, "ctl1507");
            vrx::test::click(dialog, "ctl1511");  // display the assignment dialog
            QVERIFY(!enabled(dialog, "ctl1504"));
            dialog.accept();
        });
        script.expect("STATE ASSIGNMENT OPTIONS:", [](QDialog& dialog) {
            vrx::test::click(dialog, "ctl1430");  // hexadecimal
            dialog.accept();
        });
        run(gui, vrx::cmd::FlipFlopEquations);
        QVERIFY2(script.done(), qPrintable(script.seen.join(',')));
        // E is the fifth state and has code 4. In hexadecimal it is written 004, where the binary
        // choice would show 100.
        QCOMPARE(row(window, 4), QStringLiteral("004\tE\tA\tD\t0\t1"));
        QCOMPARE(vrx::state_view_of(*window)->state().flipFlopType, '0');  // no equations, type unchanged
        QVERIFY(!window->output_window());
    }

    void assignmentStopsOnAFailedCheck() {
        GuiFixture gui;
        // Q is named as a next state but has no row of its own, which is what the check reports.
        vrx::Cin* window = newTable(gui, "A Q A 0 1");
        QVERIFY(window);
        run(gui, vrx::cmd::StateAssignment);  // no dialog 123 follows
        QCOMPARE(QString::fromStdString(gui.prompter.only_text()), QStringLiteral("Illegal next state name--undefined name"));
        // The cursor is placed on the offending name: in this line A is at position 0, the space
        // at 1 and Q at 2.
        QCOMPARE(window->body()->textCursor().positionInBlock(), 2);
    }

    void convertsToPlaAndBack() {
        GuiFixture gui;
        vrx::Cin* table = newTable(gui, "A A B 0 1\nB B A 0 0");
        QVERIFY(table);
        run(gui, vrx::cmd::ConvertToPla);
        // The question comes up even though this table has no '-' in it.
        QCOMPARE(gui.prompter.only_text(), std::string("When next state = '-',\nthen add don't care rows to PLA table?"));
        vrx::Cin* pla = active_input(gui);
        QVERIFY(pla && pla != table);
        QCOMPARE(pla->kind(), vrx::DocKind::PlaTable);
        QCOMPARE(pla->title(), QStringLiteral("PLA_Table1"));
        // Two states take one state variable, with A as 0 and B as 1. Each row reads state bit and
        // input, then next state bit and output. A on input 1 goes to B with output 1, giving 01
        // and 11; B on input 1 goes back to A with output 0, giving 11 and 00.
        QCOMPARE(pla->body()->toPlainText(), QStringLiteral("00  00\n01  11\n10  10\n11  00\n"));
        QVERIFY(pla->header_pane()->toPlainText().contains(QStringLiteral("D(Q1)")));
        QVERIFY(pla->isWindowModified());
        QVERIFY(!gui.frame()->command(vrx::cmd::ConvertToPla)->isVisible());
        // An ordinary PLA table offers Convert to State Table, disabled.
        pla->body()->table()->state_variables = 0;
        // With no state variables the window counts as an ordinary PLA table. The count is put
        // back to 1 afterwards, because the conversion below depends on it.
        gui.frame()->update_command_ui();
        QVERIFY(gui.frame()->command(vrx::cmd::ConvertToStateTable)->isVisible());
        QVERIFY(!gui.frame()->command(vrx::cmd::ConvertToStateTable)->isEnabled());
        pla->body()->table()->state_variables = 1;

        // Back to a state table: one column per PLA row, states named after their codes.
        gui.prompter.prompts.clear();
        run(gui, vrx::cmd::ConvertToStateTable);
        vrx::Cin* back = active_input(gui);
        QVERIFY(back && back != pla && back != table);
        QCOMPARE(back->kind(), vrx::DocKind::StateTable);
        // The PLA rows 00, 01, 10 and 11 become four columns. For S0 the first two apply and lead
        // to S0 and S1, following the next state bits 0 and 1. The last two rows have state bit 1,
        // so S0 gets '-' there.
        QVERIFY2(back->body()->toPlainText().startsWith(QStringLiteral("S0\tS0\tS1\t-\t-")), qPrintable(back->body()->toPlainText()));
        QVERIFY(back->check_syntax());
        QVERIFY(gui.prompter.prompts.empty());
        // Leaves the state table and the PLA table as the only two documents, which the window
        // counts below rely on.
        back->close();

        // A second conversion asks to close the window of the first; Cancel keeps both.
        gui.frame()->activate_document_window(table);
        gui.prompter.prompts.clear();
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Cancel});
        run(gui, vrx::cmd::ConvertToPla);
        QCOMPARE(gui.prompter.only_text(), std::string("Do you want to close 'PLA_Table1'\nfrom previous conversion?"));
        QCOMPARE(gui.app().document_windows().size(), std::size_t{2});
        // OK closes it (not saving it) and converts again.
        gui.prompter = vrx::test::ScriptedPrompter();
        run(gui, vrx::cmd::ConvertToPla);
        QCoreApplication::processEvents();
        // The count is the same as after Cancel, and only the title tells the cases apart:
        // PLA_Table1 is gone and PLA_Table2 stands in its place.
        QCOMPARE(gui.app().document_windows().size(), std::size_t{2});
        QCOMPARE(active_input(gui)->title(), QStringLiteral("PLA_Table2"));
    }

    void checkerGradesAgainstAProtectedSolution() {
        GuiFixture gui;
        // The solution, saved protected.
        vrx::Cin* solution = newTable(gui, "A A B 0 1\nB B A 0 0");
        QVERIFY(solution);
        const QString solutionFile = gui.path("solution.vlx");
        // Holds the answers for the file dialogs. It is set again before each later command that
        // asks for a file.
        gui.filePaths = {solutionFile};
        // Makes the window see the Ctrl key as held down, which turns the save into a protected
        // one that asks for a password.
        vrx::state_view_of(*solution)->control_down = [] { return true; };
        {
            DialogScript script;
            script.expect("PASSWORD", [](QDialog& dialog) {
                vrx::test::set_field(dialog, "ctl803", "abc");
                dialog.accept();
            });
            QVERIFY(solution->save());
            QVERIFY(script.done());
        }
        // With its window closed, the solution can be had only from the saved file, so the checker
        // has to open that file.
        solution->close();
        QCoreApplication::processEvents();

        // The test table differs on input 1 from B: it answers 1 where the solution has 0.
        vrx::Cin* test = newTable(gui, "P P Q 0 1\nQ Q P 0 1");
        QVERIFY(test);
        gui.filePaths = {solutionFile};
        gui.prompter.prompts.clear();
        test->body()->setFocus();
        gui.key(QKeySequence("Ctrl+Shift+K"));  // no password dialog for a solution
        auto* output = dynamic_cast<vrx::COutWnd*>(gui.frame()->active_document_window());
        QVERIFY(output);
        QCOMPARE(output->title(), QStringLiteral("State_Table2_C"));
        const QString report = output->view()->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("     ***** Incorrect State Table *****")), qPrintable(report));
        // One input is not enough to tell the tables apart: from the first state both answer 0 on
        // 0 and 1 on 1. After an input of 1 they are in B and Q, and a second 1 gives 0 in the
        // solution but 1 in the test table. No other sequence of two inputs shows a difference.
        QVERIFY2(report.contains(QStringLiteral("  A short input sequence for failure is:\n\n  X1  =  1  1  \n")),
                 qPrintable(report));
        // The report may write the path with the platform's own separators or with Qt's forward
        // slashes, and either form is accepted.
        QVERIFY(report.contains(QDir::toNativeSeparators(solutionFile)) || report.contains(solutionFile));
        QVERIFY(output->isWindowModified());
        QVERIFY(gui.prompter.prompts.empty());

        // Cancelling the Open dialog ends the command without a message or window.
        gui.frame()->activate_document_window(test);
        // An empty path plays the part of a cancelled file dialog.
        gui.filePaths = {QString()};
        const std::size_t windows = gui.app().document_windows().size();
        run(gui, vrx::cmd::StateChecker);
        QCOMPARE(gui.app().document_windows().size(), windows);
        QVERIFY(gui.prompter.prompts.empty());
    }

    void headingsDialogRefusesOverlapsAndAsksBeforeDefaults() {
        GuiFixture gui;
        // Two inputs for two columns, so a heading has two characters and can hold a '-', which a
        // table with one input would give little room to test.
        vrx::Cin* window = newTable(gui, QString(), table_format(2, 2, 1));
        QVERIFY(window);
        DialogScript script;
        script.expect("INPUT STATE TABLE FORMAT", [](QDialog& dialog) {
            vrx::test::click(dialog, "ctl516");  // enter headings
            dialog.accept();
        });
        script.expect("COLUMN HEADINGS", [](QDialog& dialog) {
            QVERIFY(!dialog.findChild<QLineEdit*>("ctl1239"));  // one box per column
            // One character per input variable is the longest heading allowed.
            QCOMPARE(dialog.findChild<QLineEdit*>("ctl1237")->maxLength(), 2);
            QCOMPARE(field(dialog, "ctl1238"), QStringLiteral("01"));
            // 1- stands for 10 and 11, so the second heading 11 is already covered by the first
            // and is refused. The retry uses 0-, which covers 00 and 01 and shares nothing with
            // it.
            vrx::test::set_field(dialog, "ctl1237", "1-");
            vrx::test::set_field(dialog, "ctl1238", "11");
            dialog.accept();
        });
        script.expect("COLUMN HEADINGS", [](QDialog& dialog) {
            QCOMPARE(field(dialog, "ctl1237"), QStringLiteral("1-"));  // the entries are kept
            vrx::test::set_field(dialog, "ctl1238", "0-");
            dialog.accept();
        });
        run(gui, vrx::cmd::ChangeParameters);
        QVERIFY2(script.done(), qPrintable(script.seen.join(',')));
        QCOMPARE(gui.prompter.only_text(), std::string("This term contains common minterms with a previous term"));
        // This is a reference to the live state, not a copy, so the checks at the end of the test
        // see what the second run changed.
        const vrx::CState& table = vrx::state_view_of(*window)->state();
        QCOMPARE(table.HeadingText(0), std::string("1-"));
        QCOMPARE(table.HeadingText(1), std::string("0-"));
        // Headings are written downwards, one line per input: the first characters of 1- and 0-
        // stand next to each other on the same header line.
        QVERIFY(window->header_pane()->toPlainText().contains(QStringLiteral("\t1\t0\t")));

        // Overlapping headings typed into the file's table make Cancel ask before the defaults.
        vrx::state_view_of(*window)->state().headingValues = {3, 3};
        vrx::state_view_of(*window)->state().headingMasks = {3, 3};
        // The answers are used in order. Cancel at the first question returns to the headings
        // dialog, so a second reject is needed; OK at the second question then accepts the
        // defaults.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Cancel, vrx::Answer::Ok});
        DialogScript again;
        again.expect("INPUT STATE TABLE FORMAT", [](QDialog& dialog) {
            vrx::test::click(dialog, "ctl516");
            dialog.accept();
        });
        again.expect("COLUMN HEADINGS", [](QDialog& dialog) { dialog.reject(); });
        again.expect("COLUMN HEADINGS", [](QDialog& dialog) { dialog.reject(); });  // back after Cancel
        run(gui, vrx::cmd::ChangeParameters);
        QVERIFY2(again.done(), qPrintable(again.seen.join(',')));
        QCOMPARE(gui.prompter.texts(), (std::vector<std::string>(2, "Cancellation would result in using the default headings")));
        // The defaults count the columns in binary, so the overlapping headings are gone and
        // column 0 is 00, column 1 is 01.
        QCOMPARE(table.HeadingText(0), std::string("00"));
        QCOMPARE(table.HeadingText(1), std::string("01"));
    }

    void editingKeysTypeATable() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui, QString());
        QVERIFY(window);
        QWidget* body = window->body();
        body->setFocus();
        // The first line is held at the header's width by padding tabs; '{' drops them.
        QTest::keyClicks(body, "A");
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("A\t\t\t\t\t\t"));
        QTest::keyClicks(body, "{");
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("A{"));
        window->body()->setPlainText(QString());
        // Tab after each field; after the row's fifth field it starts the next row.
        for (const char* field : {"A", "B", "A", "0", "1"}) {
            QTest::keyClicks(body, QString::fromLatin1(field));
            QTest::keyClick(body, Qt::Key_Tab);
        }
        const QString first = window->body()->toPlainText().section(QLatin1Char('\n'), 0, 0);
        // Only the start is compared, since the first line also carries padding tabs behind its
        // last field.
        QVERIFY2(first.startsWith(QStringLiteral("A\tB\tA\t0\t1\t")), qPrintable(first));
        QCOMPARE(window->body()->textCursor().blockNumber(), 1);
        // The last field is typed without a Tab, because a Tab after the fifth field would already
        // open a third row.
        for (const char* field : {"B", "A", "B", "1"}) {
            QTest::keyClicks(body, QString::fromLatin1(field));
            QTest::keyClick(body, Qt::Key_Tab);
        }
        QTest::keyClicks(body, "0");
        QCOMPARE(window->body()->textCursor().blockNumber(), 1);
        // Backspace at the start of a line never joins rows.
        QTest::keyClick(body, Qt::Key_Home);
        QTest::keyClick(body, Qt::Key_Backspace);
        QCOMPARE(gui.prompter.beeps, 1);
        // The beep alone would not prove that the key was refused; the two rows must still be
        // separate.
        QCOMPARE(window->body()->document()->blockCount(), 2);
        // '{' at the end drops the padding tabs of a started row first.
        QTest::keyClick(body, Qt::Key_End);
        QTest::keyClick(body, Qt::Key_Tab);  // a new row
        QCOMPARE(window->body()->document()->blockCount(), 3);
        QTest::keyClick(body, Qt::Key_Tab);
        QTest::keyClick(body, Qt::Key_Tab);  // behind the trailing tab: nothing more is inserted
        QTest::keyClicks(body, "{end}");
        // Tab was pressed twice in the third row, yet one tab stands before {end}. The tab behind
        // the 0 is the one that closed the second row's last field.
        QVERIFY2(window->body()->toPlainText().endsWith(QStringLiteral("1\t0\t\n\t{end}")), qPrintable(window->body()->toPlainText()));
        QVERIFY(window->check_syntax());
        // The check also rewrites the text: the padding of the first row and the tab at the end of
        // the second are gone.
        QCOMPARE(window->body()->toPlainText().section(QLatin1Char('\n'), 0, 1), QStringLiteral("A\tB\tA\t0\t1\nB\tA\tB\t1\t0"));
        // Tab in the middle selects the next field.
        QTextCursor start(window->body()->document());
        window->body()->setTextCursor(start);
        QTest::keyClick(body, Qt::Key_Tab);
        QCOMPARE(window->body()->textCursor().selectedText(), QStringLiteral("B"));
    }

    void headerAndFooterFollowTheBody() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui, QString(), table_format(8, 3, 4));
        QVERIFY(window);
        // Seventeen fields, one state with eight next states and eight outputs of four bits each,
        // make a line far wider than the window is about to be.
        window->body()->setPlainText(QStringLiteral("S0\tS1\tS1\tS1\tS1\tS1\tS1\tS1\tS1\t0000\t0000\t0000\t0000\t0000\t0000\t0000\t0000"));
        window->resize(300, 300);
        QScrollBar* bodyBar = window->body()->horizontalScrollBar();
        // Without a scroll range both bars would stay at 0 and the comparisons below would hold
        // without showing anything.
        QVERIFY(bodyBar->maximum() > 0);
        bodyBar->setValue(bodyBar->maximum());
        QCOMPARE(window->header_pane()->horizontalScrollBar()->value(), bodyBar->value());
        // The right mouse button re-aligns the header with the body.
        window->header_pane()->horizontalScrollBar()->setValue(0);
        // A scroll area gets its mouse events through the viewport, so the click is sent there and
        // not to the body widget itself.
        QTest::mouseClick(window->body()->viewport(), Qt::RightButton);
        QCOMPARE(window->header_pane()->horizontalScrollBar()->value(), bodyBar->value());
    }

    // A formatted five-state table with its code column, as the window shows it; the picture goes
    // to VRX_STATE_SHOT when that names a file.
    void codeColumnLinesUpWithTheHeader() {
        GuiFixture gui;
        vrx::Cin* window = newTable(gui, QString::fromLatin1(kFiveStates));
        QVERIFY(window);
        DialogScript script;
        script.expect("STATE ASSIGNMENT OPTIONS:", [](QDialog& dialog) {
            vrx::test::click(dialog, "ctl1429");
            dialog.accept();
        });
        run(gui, vrx::cmd::StateAssignment);
        QVERIFY(script.done());
        QVERIFY(window->check_syntax());
        gui.frame()->resize(900, 600);
        window->resize(700, 400);
        window->show();
        // Lets the resizing and showing take effect, because the positions measured below depend
        // on the finished layout.
        QCoreApplication::processEvents();
        // Each body column starts where the header's column of the same index starts.
        auto column_x = [](QPlainTextEdit* pane, int line, int field) {
            const QTextBlock block = pane->document()->findBlockByNumber(line);
            int position = 0;
            for (int i = 0; i < field; ++i) position = static_cast<int>(block.text().indexOf(QLatin1Char('\t'), position)) + 1;
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + position);
            // Coordinates inside a pane mean nothing to the other pane, so the result is mapped to
            // the top-level window, where both can be compared.
            return pane->mapTo(pane->window(), pane->cursorRect(cursor).topLeft()).x();
        };
        QPlainTextEdit* body = window->body();
        QPlainTextEdit* header = window->header_pane();
        // Field 0 is the code column itself and is left out; fields 1 to 5 are the state, the next
        // states and the outputs. The third header line is the one measured, and the match must be
        // exact to the pixel.
        for (int field = 1; field <= 5; ++field) QCOMPARE(column_x(body, 0, field), column_x(header, 2, field));
        if (const QString shot = qEnvironmentVariable("VRX_STATE_SHOT"); !shot.isEmpty()) QVERIFY(window->grab().save(shot));
    }
};

// Supplies main() with the application object that the widgets need. The class is declared in a
// source file and uses Q_OBJECT, so its generated moc code has to be included after it.
QTEST_MAIN(StateRoutinesTest)
#include "state_routines_test.moc"
