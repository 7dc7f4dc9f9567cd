// Text input windows driven through their commands, keys and dialogs: creating, typing,
// checking, changing parameters, names, saving, reopening, closing and the window limit.

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBrowser>

#include "ui/gui_fixture.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/help_browser.h"
#include "ui/text/cin.h"
#include "ui/text/color_bar.h"
#include "ui/text/input_views.h"
#include "ui/text/names_dialog.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;

namespace {

// Cyan, magenta and yellow are the group colours of the first, second and third input window, in
// that order. A colour becomes free again when its window closes.
const QColor kCyan(0, 224, 224);
const QColor kMagenta(224, 0, 224);
const QColor kYellow(224, 224, 0);

// The format dialog's counts and OK.
DialogScript::Step counts(int variables, int functions, const char* namesRadio = nullptr) {
    // Copies the arguments into the step, since it runs after counts() has returned. Of namesRadio
    // only the pointer is copied, which is fine for the string literals passed here.
    return [=](QDialog& dialog) {
        vrx::test::set_field(dialog, "ctl204", QString::number(variables));
        vrx::test::set_field(dialog, "ctl206", QString::number(functions));
        // Null leaves the choice of names as the dialog opened with it.
        if (namesRadio) vrx::test::click(dialog, namesRadio);
        dialog.accept();
    };
}

// Gives null if there is no active document window or if it is not a Cin.
vrx::Cin* active_input(GuiFixture& gui) { return dynamic_cast<vrx::Cin*>(gui.frame()->active_document_window()); }

}  // namespace

// Lets Qt Test carry the enum in a data column for exitOffersSaveAllAndDiscardAll. It has to stand
// at global scope and before the first use of the type.
Q_DECLARE_METATYPE(vrx::Answer)

class InputWindowTest : public QObject {
    Q_OBJECT

    // A new Terms window made through Ctrl+R and dialog 104.
    vrx::Cin* newTerms(GuiFixture& gui, int variables = 3, int functions = 2) {
        // The step is registered before the shortcut is sent, since the dialog runs inside
        // gui.key(). The defaults give terms from 0 to 7 and two functions.
        DialogScript script;
        script.expect("INPUT TERMS FORMAT", counts(variables, functions));
        gui.key(QKeySequence("Ctrl+R"));
        return script.done() ? active_input(gui) : nullptr;
    }

    // A new truth table of 2 variables and 1 function in automatic entry (the dialog's default format).
    vrx::Cin* newAutoEntryTable(GuiFixture& gui) {
        DialogScript script;
        bool automatic = false;
        script.expect("INPUT TRUTH TABLE FORMAT", [&](QDialog& dialog) {
            vrx::test::set_field(dialog, "ctl404", "2");
            vrx::test::set_field(dialog, "ctl406", "1");
            // Only read, never clicked, so that the helper fails with null if the dialog stops
            // offering automatic entry by default.
            automatic = dialog.findChild<QRadioButton*>("ctl416")->isChecked();
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+T"));
        return script.done() && automatic ? active_input(gui) : nullptr;
    }

private slots:
    // The tests close windows as part of their work; with Qt's default the application would quit
    // when the last one goes.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void ctrlRCreatesATermsWindowWithItsHeader() {
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui);
        QVERIFY(window);
        QCOMPARE(window->kind(), vrx::DocKind::Terms);
        // "[*]" is Qt's placeholder in a window title, where the mark for unsaved changes is
        // shown.
        QCOMPARE(window->windowTitle(), QStringLiteral("Terms1[*]"));
        QCOMPARE(window->header_pane()->toPlainText(),
                 QStringLiteral(" Input Variable Names:  X1  X2  X3\n Output Function Names:  Z1  Z2"));
        QCOMPARE(window->colour_bar()->colour(), kCyan);
        // The header can neither take the focus nor be edited, so typing reaches only the body.
        QVERIFY(window->header_pane()->focusPolicy() == Qt::NoFocus);
        QVERIFY(window->header_pane()->isReadOnly());
        // Either the font asks for a fixed pitch or the font really found on this system has one;
        // checking both keeps the test independent of the installed fonts.
        QVERIFY(window->body()->font().fixedPitch() || QFontInfo(window->body()->font()).fixedPitch());
        // The panes: colour bar 18 pixels wide, header above the body.
        QCOMPARE(window->colour_bar()->width(), 18);
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row below
        // it: the panes touch without a gap.
        QCOMPARE(window->body()->geometry().top(), window->header_pane()->geometry().bottom() + 1);

        QVERIFY(!window->isWindowModified());
        // Typing has to set the modified mark and also make Simplification available.
        QTest::keyClicks(window->body(), "1 3 5.");
        QVERIFY(window->isWindowModified());
        QVERIFY(gui.frame()->command(vrx::cmd::CheckSyntax)->isVisible());
        QVERIFY(gui.frame()->command(vrx::cmd::Simplification)->isEnabled());

        // A second window is Terms2 and takes the next colour.
        vrx::Cin* second = newTerms(gui);
        QVERIFY(second);
        QCOMPARE(second->title(), QStringLiteral("Terms2"));
        QCOMPARE(second->group_colour(), kMagenta);
    }

    void formatDialogRefusesCountsOutsideOneTo32() {
        GuiFixture gui;
        DialogScript script;
        // The accept with 33 is refused, so the script meets a dialog of the same title again, and
        // the second step enters 32, the largest count allowed.
        script.expect("INPUT TERMS FORMAT", counts(33, 1));
        script.expect("INPUT TERMS FORMAT", counts(32, 1));
        gui.key(QKeySequence("Ctrl+R"));
        QVERIFY(script.done());
        QCOMPARE(gui.prompter.only_text(), std::string("Please enter an integer between 1 and 32."));
        // Written as uint8_t because QCOMPARE needs both sides to have the same type.
        QCOMPARE(active_input(gui)->params().variables, std::uint8_t{32});
    }

    void cancelledFormatDialogCreatesNothing() {
        GuiFixture gui;
        DialogScript script;
        script.expect("INPUT TERMS FORMAT", [](QDialog& dialog) { dialog.reject(); });
        gui.key(QKeySequence("Ctrl+R"));
        QVERIFY(script.done());
        QVERIFY(gui.frame()->mdi_area()->subWindowList().isEmpty());
    }

    void enteredNamesAreCheckedAndShownInTheHeader() {
        GuiFixture gui;
        DialogScript script;
        // ctl209 asks for entered names, so the names dialog follows the format dialog.
        script.expect("INPUT TERMS FORMAT", counts(2, 2, "ctl209"));
        script.expect("NAMES", [](QDialog& dialog) {
            vrx::test::set_field(dialog, "ctl737", "a");
            vrx::test::set_field(dialog, "ctl738", "a");
            dialog.accept();  // refused: duplicate variable names
        });
        // Sets only the second variable: "a" from the refused attempt is still in the first field,
        // as the header below confirms.
        script.expect("NAMES", [](QDialog& dialog) {
            // isVisibleTo() tells whether the field was hidden within the dialog, regardless of
            // the dialog being shown itself.
            QVERIFY(!dialog.findChild<QLineEdit*>("ctl739")->isVisibleTo(&dialog));  // only two variables
            vrx::test::set_field(dialog, "ctl738", "b");
            vrx::test::set_field(dialog, "ctl753", "a");  // a function may share a variable's name
            vrx::test::set_field(dialog, "ctl754", "Carry");
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+R"));
        QVERIFY(script.done());
        QCOMPARE(gui.prompter.only_text(), std::string("Duplicate variable names!"));
        vrx::Cin* window = active_input(gui);
        QVERIFY(window);
        QCOMPARE(window->header_pane()->toPlainText(),
                 QStringLiteral(" Input Variable Names:  a  b\n Output Function Names:  a  Carry"));
        // The character '1' marks a document with entered names.
        QCOMPARE(window->params().names, '1');
    }

    void namesDialogPagesShowNames17To32() {
        GuiFixture gui;
        // 20 variables and 3 functions: the variables need a second page, the functions do not.
        vrx::CNames names(20, 3, 0);
        vrx::CNamesDialog dialog(names, 20, 3, gui.prompter);
        // Variable fields start at 737 and function fields at 753, which makes 16 variable names
        // to a page.
        auto field = [&](int id) { return dialog.findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(id)); };
        QVERIFY(dialog.findChild<QRadioButton*>("ctl771")->isEnabled());
        QCOMPARE(field(737)->text(), QStringLiteral("X1"));
        field(737)->setText("first");
        // Turning the page must keep what was typed on the first one; "first" is looked for in the
        // result after the dialog is accepted.
        dialog.findChild<QRadioButton*>("ctl771")->click();
        QCOMPARE(dialog.page(), 1);
        // The fields are reused: the first one now stands for number 17, so the fourth, 740, is
        // number 20, the last variable.
        QCOMPARE(field(737)->text(), QStringLiteral("X17"));
        QVERIFY(field(740)->isVisibleTo(&dialog));
        QVERIFY(!field(741)->isVisibleTo(&dialog));   // variables 21 and on do not exist
        QVERIFY(!field(753)->isVisibleTo(&dialog));   // three functions: none on this page
        field(740)->setText("last");
        dialog.accept();
        // The dialog is never run with exec(), so its outcome is read from result().
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The dialog works on the names object it was given, and accepting it has stored the
        // entries of both pages there.
        QCOMPARE(names.names(vrx::names_list::Variables).front(), std::string("first"));
        QCOMPARE(names.names(vrx::names_list::Variables).back(), std::string("last"));

        // Four variables and one function fit on the first page, so there is nothing to switch to.
        vrx::CNames few(4, 1, 0);
        vrx::CNamesDialog small(few, 4, 1, gui.prompter);
        QVERIFY(!small.findChild<QRadioButton*>("ctl771")->isEnabled());
    }

    void checkSyntaxReportsTheFirstErrorAtItsPlace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("line");
        // A line of -1 means that the caret is not checked, and an empty message means that the
        // check passes.
        QTest::newRow("correct") << "1 3 5, 0 2, 7.\n2." << "" << -1;
        // The second period would end a second function on the same line.
        QTest::newRow("two periods") << "1 3. 4." << "Only 1 function per line!" << 0;
        QTest::newRow("too large") << "1 3.\n\n1 8." << "Input term or a number exceeds maximum value!" << 2;
        QTest::newRow("no period") << "1 3 5" << "Missing period or\ninsufficient number of functions." << -1;
    }
    void checkSyntaxReportsTheFirstErrorAtItsPlace() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, line);
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui);
        QVERIFY(window);
        window->body()->setPlainText(text);
        window->body()->moveCursor(QTextCursor::Start);
        gui.key(QKeySequence("Ctrl+Y"));
        // For the correct row only_text() has to be empty, so a needless message would fail it
        // too.
        QCOMPARE(QString::fromStdString(gui.prompter.only_text()), message);
        if (line >= 0) QCOMPARE(window->body()->textCursor().blockNumber(), line);
    }

    void changeParametersKeepsEnteredNames() {
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui, 2, 1);
        QVERIFY(window);
        // Sets the names directly, without the dialog, so that there are current names to keep.
        window->names().set_names(vrx::names_list::Variables, {"A", "B"});
        DialogScript script;
        script.expect("INPUT TERMS FORMAT", [](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>("ctl204")->text(), QStringLiteral("2"));  // the window's values
            vrx::test::set_field(dialog, "ctl204", "4");
            // With four variables and two names given, A and B stay and the new ones get the
            // default names X3 and X4.
            vrx::test::click(dialog, "ctl210");  // Use Current Names
            vrx::test::click(dialog, "ctl213");  // Binary
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+Shift+P"));
        QVERIFY(script.done());
        QCOMPARE(window->header_pane()->toPlainText(),
                 QStringLiteral(" Input Variable Names:  A  B  X3  X4\n Output Function Names:  Z1"));
        // Choosing Binary is stored as the character '1'.
        QCOMPARE(window->params().format, '1');
        QCOMPARE(window->params().variables, std::uint8_t{4});
        QVERIFY(window->isWindowModified());

        // Binary terms of four characters are read now.
        window->body()->setPlainText("1-01.");
        QVERIFY(window->check_syntax());
        QVERIFY(gui.prompter.prompts.empty());
    }

    void saveCloseAndReopenKeepTheDocument() {
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui, 4, 1);
        QVERIFY(window);
        window->names().set_names(vrx::names_list::Variables, {"A", "B", "C", "D"});
        // The names and the mark that they were entered are separate, so setting the names
        // directly means setting the mark as well.
        window->params().names = '1';
        QTest::keyClicks(window->body(), "1 3.");
        const QString file = gui.path("adder.vlx");
        gui.filePaths = {file};
        gui.key(QKeySequence("Ctrl+S"));
        // The suggestion for an untitled document is its title with the extension added.
        QCOMPARE(gui.suggestedNames, QStringList{"Terms1.vlx"});
        QVERIFY(QFile::exists(file));
        QCOMPARE(window->windowTitle(), QStringLiteral("adder.vlx[*]"));
        QVERIFY(!window->isWindowModified());
        // The saved file goes to the top of the recent files.
        QCOMPARE(gui.frame()->recent_files().paths().value(0), file);

        QVERIFY(window->close());
        QVERIFY(gui.prompter.prompts.empty());  // nothing to save
        // The window leaves the MDI area only after events have been handled, so the test waits
        // for it.
        QTRY_VERIFY(gui.frame()->mdi_area()->subWindowList().isEmpty());

        // This time the path answers the open dialog.
        gui.filePaths = {file};
        gui.key(QKeySequence("Ctrl+O"));
        vrx::Cin* reopened = active_input(gui);
        QVERIFY(reopened);
        QCOMPARE(reopened->body()->toPlainText(), QStringLiteral("1 3."));
        QCOMPARE(reopened->header_pane()->toPlainText(),
                 QStringLiteral(" Input Variable Names:  A  B  C  D\n Output Function Names:  Z1"));
        // Filling the body from the file must not count as an edit.
        QVERIFY(!reopened->isWindowModified());

        // Opening it again activates the open window.
        QCOMPARE(gui.app().OpenDocumentFile(file), static_cast<vrx::CDocWindow*>(reopened));
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), 1);
    }

    void closingAModifiedWindowAsksToSave() {
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui);
        QVERIFY(window);
        QTest::keyClicks(window->body(), "1.");
        // A new prompter starts with no recorded questions and gives the listed answers in order.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Cancel});
        // close() returning false means that the window stays, as the second half depends on.
        QVERIFY(!window->close());
        QCOMPARE(gui.prompter.only_text(), std::string("Save changes to Terms1?"));
        QVERIFY(gui.prompter.prompts[0].buttons == vrx::Buttons::YesNoCancel);

        // Yes with a cancelled Save As keeps the window too; No closes it.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Yes, vrx::Answer::No});
        // An empty path stands for a cancelled file dialog. The first close therefore answers Yes,
        // fails to save and keeps the window; the second takes the No and closes without saving.
        gui.filePaths = {""};
        QVERIFY(!window->close());
        QVERIFY(window->close());
    }

    void theFourthInputWindowIsRefused() {
        GuiFixture gui;
        const QString saved = gui.path("one.vlx");
        vrx::Cin* first = newTerms(gui);
        // Saved early for two reasons: a file is needed to copy below, and a saved window closes
        // without a question at the end.
        QVERIFY(first && first->save_to(saved));
        QVERIFY(newTerms(gui));
        vrx::Cin* third = newTerms(gui);
        QVERIFY(third);
        QCOMPARE(third->group_colour(), kYellow);
        // Three input windows are the limit, and reaching it makes the application busy.
        QVERIFY(gui.app().IsBusy());
        gui.frame()->update_command_ui();
        // Each of these commands could lead to another input window, so all four have to be
        // disabled at the limit.
        for (int id : {vrx::cmd::FileNew, vrx::cmd::FileOpen, vrx::cmd::FileOpenText, vrx::cmd::InputTerms})
            QVERIFY(!gui.frame()->command(id)->isEnabled());
        gui.key(QKeySequence("Ctrl+R"));  // ignored: no dialog, no window
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), 3);

        // A copy of an input document opened anyway (recent files) refuses to be created.
        QVERIFY(QFile::copy(saved, gui.path("two.vlx")));
        // Opening a file directly goes past the disabled commands, so the limit has to hold at
        // this point too.
        QVERIFY(!gui.app().OpenDocumentFile(gui.path("two.vlx")));
        QCOMPARE(gui.prompter.only_text(), std::string("Failed to create empty document."));

        // Closing one frees its colour for the next window.
        gui.prompter = vrx::test::ScriptedPrompter();
        QVERIFY(first->close());
        // The command comes back only after the closed window is gone and the states are updated,
        // so the test waits for it.
        QTRY_VERIFY(gui.frame()->command(vrx::cmd::InputTerms)->isEnabled());
        vrx::Cin* next = newTerms(gui);
        QVERIFY(next);
        // Gets cyan, the first window's colour, while magenta and yellow are still in use.
        QCOMPARE(next->group_colour(), kCyan);
    }

    void newListsTheInputKinds() {
        GuiFixture gui;
        DialogScript script;
        QStringList kinds;
        QString labelBuddy;
        script.expect("New", [&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("kinds");
            // Collects the list inside the step, as the dialog is gone by the time it is compared.
            for (int i = 0; i < list->count(); ++i) kinds << list->item(i)->text();
            for (QLabel* label : dialog.findChildren<QLabel*>())
                if (label->text() == "&New" && label->buddy()) labelBuddy = label->buddy()->objectName();
            QCOMPARE(list->currentRow(), 0);
            // Row 1 is Equations, so the format dialog of that kind must come next.
            list->setCurrentRow(1);
            dialog.accept();
        });
        script.expect("INPUT EQUATIONS FORMAT", [](QDialog& dialog) { dialog.accept(); });
        gui.key(QKeySequence("Ctrl+N"));
        QVERIFY(script.done());
        QCOMPARE(kinds, (QStringList{"Terms", "Equations", "Truth Table", "PLA Table", "State Table", "State Graph", "SM Chart", "KMAP"}));
        QCOMPARE(labelBuddy, QStringLiteral("kinds"));  // "&New" is a mnemonic, not a literal '&'

        QCOMPARE(active_input(gui)->title(), QStringLiteral("Equations1"));
    }

    void openTextReadsAFileIntoANewBody() {
        GuiFixture gui;
        QFile text(gui.path("terms.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Written with a carriage return and line feed; the body is expected to hold a single line
        // break.
        text.write("1 3 5.\r\n");
        // The text must be on disk before the program opens the file.
        text.close();
        gui.filePaths = {text.fileName()};
        DialogScript script;
        // The first kind, Terms, is already selected, so accepting is enough.
        script.expect("New", [](QDialog& dialog) { dialog.accept(); });
        script.expect("INPUT TERMS FORMAT", counts(3, 1));
        gui.frame()->command(vrx::cmd::FileOpenText)->trigger();
        QVERIFY(script.done());
        vrx::Cin* window = active_input(gui);
        QVERIFY(window);
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("1 3 5.\n"));
        // Only the text was taken from the file. The document is new and doesn't take over the
        // name of the text file.
        QCOMPARE(window->title(), QStringLiteral("Terms1"));  // stays untitled
        QVERIFY(window->check_syntax());
    }

    void truthTableAutomaticEntryWritesTheLabels() {
        GuiFixture gui;
        vrx::Cin* window = newAutoEntryTable(gui);
        QVERIFY(window);
        // The label of the first row is written at once: two digits for the two variables, then
        // two spaces before the output.
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("00  "));
        QTest::keyClick(window->body(), Qt::Key_1);
        // Return finishes the row and writes the next label, here 01, so the user types nothing
        // but outputs.
        QTest::keyClick(window->body(), Qt::Key_Return);
        QTest::keyClick(window->body(), Qt::Key_0);
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("00  1\n01  0"));
        // F12 ends automatic entry; from then on the format of the document is '1'.
        gui.key(QKeySequence(Qt::Key_F12));
        QCOMPARE(gui.prompter.only_text(), std::string("End of Auto-input"));
        QCOMPARE(window->params().format, '1');
        // Two of the four rows are enough for the check to pass.
        QVERIFY(window->check_syntax());
    }

    void charactersADocumentCannotHoldAreTakenOutAsTheyArrive() {
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui);
        QVERIFY(window);
        QTest::keyClicks(window->body(), "1 3");
        // Typed: the Latin-1 character stays, the other goes and is named at once.
        for (const QString& key : {QStringLiteral("\u00E9"), QStringLiteral("\u20AC")})
            QTest::sendKeyEvent(QTest::Click, window->body(), Qt::Key_unknown, key, Qt::NoModifier);
        // A single message, so the accepted character caused none.
        QCOMPARE(gui.prompter.only_text(), "U+20AC cannot be stored: a document holds characters up to U+00FF only.");
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("1 3\u00E9"));
        // Pasted: a character beyond the basic plane is named once, by its code point.
        gui.prompter.prompts.clear();
        // The second character lies outside the basic plane and takes two QChars, but must be
        // named as one code point. The rest of the pasted text stays: " 4 5.".
        QApplication::clipboard()->setText(QStringLiteral(" 4\u2192 5\U0001F600."));
        window->body()->paste();
        QCOMPARE(gui.prompter.only_text(), "U+2192, U+1F600 cannot be stored: a document holds characters up to U+00FF only.");
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("1 3\u00E9 4 5."));
        // The refused characters never entered the text: undo and redo do not bring them back.
        window->body()->undo();
        QVERIFY(!window->body()->toPlainText().contains(QStringLiteral("\u2192")));
        // Redo restores the text as it was after the filtering, not as it was on the clipboard.
        window->body()->redo();
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("1 3\u00E9 4 5."));
    }

    void automaticEntryIgnoresACharacterADocumentCannotHold() {
        GuiFixture gui;
        vrx::Cin* window = newAutoEntryTable(gui);
        QVERIFY(window);
        QTest::sendKeyEvent(QTest::Click, window->body(), Qt::Key_unknown, QStringLiteral("\u20AC"), Qt::NoModifier);
        // The label is unchanged and no output was entered, so the row still waits for its value.
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("00  "));
        QCOMPARE(gui.prompter.only_text(), "U+20AC cannot be stored: a document holds characters up to U+00FF only.");
    }

    void f12InTheMiddleOfARowDropsTheUnfinishedLabel() {
        GuiFixture gui;
        vrx::Cin* window = newAutoEntryTable(gui);
        QVERIFY(window);
        // The second Return starts a third row, whose label 10 has no output yet.
        for (Qt::Key key : {Qt::Key_1, Qt::Key_Return, Qt::Key_0, Qt::Key_Return}) QTest::keyClick(window->body(), key);
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("00  1\n01  0\n10  "));
        gui.key(QKeySequence(Qt::Key_F12));
        // The line break in front of the label goes with it; a label without an output, or an
        // empty line, would otherwise stay at the end.
        QCOMPARE(window->body()->toPlainText(), QStringLiteral("00  1\n01  0"));
        QVERIFY(window->check_syntax());
        QCOMPARE(gui.prompter.only_text(), std::string("End of Auto-input"));
    }

    void cleanCheckSyntaxSaysNoErrorsInTheStatusBar() {
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui);
        QVERIFY(window);
        window->body()->setPlainText("1 3 5, 0 2, 7.");
        gui.key(QKeySequence("Ctrl+Y"));
        QVERIFY(gui.prompter.prompts.empty());  // no dialog
        QCOMPARE(gui.frame()->statusBar()->currentMessage(), QStringLiteral("No errors"));
        // The note is temporary. Waiting until it is gone also makes sure that the empty status
        // bar after the failed check isn't confused with it.
        QTRY_VERIFY_WITH_TIMEOUT(gui.frame()->statusBar()->currentMessage().isEmpty(), 8000);

        // A failed check shows its message and no note.
        window->body()->setPlainText("1 3 9.");
        // 9 is above 7, the largest term for three variables.
        gui.key(QKeySequence("Ctrl+Y"));
        QCOMPARE(gui.prompter.prompts.size(), std::size_t{1});
        QVERIFY(gui.frame()->statusBar()->currentMessage().isEmpty());
    }

    void mainTitleNamesTheActiveDocument() {
        GuiFixture gui;
        QVERIFY(newTerms(gui));
        QCOMPARE(gui.frame()->windowTitle(), QStringLiteral("Vorlix - Terms1"));
        // A new window becomes the active one, and the main title has to follow it.
        QVERIFY(newTerms(gui));
        QCOMPARE(gui.frame()->windowTitle(), QStringLiteral("Vorlix - Terms2"));
    }

    void exitOffersSaveAllAndDiscardAll_data() {
        QTest::addColumn<vrx::Answer>("answer");
        QTest::addColumn<int>("savedFiles");
        // The same three windows are used in both rows; only the answer decides whether three
        // files appear or none.
        QTest::newRow("discard all") << vrx::Answer::NoToAll << 0;
        QTest::newRow("save all") << vrx::Answer::YesToAll << 3;
    }
    void exitOffersSaveAllAndDiscardAll() {
        QFETCH(vrx::Answer, answer);
        QFETCH(int, savedFiles);
        GuiFixture gui;
        for (int i = 0; i < 3; ++i) {
            vrx::Cin* window = newTerms(gui);
            QVERIFY(window);
            // Each window needs unsaved text, or closing it would not raise a question.
            QTest::keyClicks(window->body(), "1.");
        }
        // One path for each window, used only when everything is saved.
        gui.filePaths = {gui.path("a.vlx"), gui.path("b.vlx"), gui.path("c.vlx")};
        DialogScript script;  // expects no box but the prompter's
        // Just one answer for three modified windows, as the choice "to all" has to settle the
        // rest.
        gui.prompter = vrx::test::ScriptedPrompter({answer});
        QVERIFY(gui.frame()->close());
        QVERIFY(script.seen.isEmpty());
        // Asked once, for the top window, like every other question of the program.
        QCOMPARE(gui.prompter.texts(), std::vector<std::string>{"Save changes to Terms3?"});
        // When the whole program closes, the question offers the "all" buttons, unlike that for a
        // single window.
        QVERIFY(gui.prompter.prompts[0].buttons == vrx::Buttons::YesNoAllCancel);
        int saved = 0;
        for (const char* name : {"a.vlx", "b.vlx", "c.vlx"}) saved += QFile::exists(gui.path(name)) ? 1 : 0;
        QCOMPARE(saved, savedFiles);
    }

    void exitQuestionCancelKeepsEverythingOpen() {
        GuiFixture gui;
        for (int i = 0; i < 2; ++i) {
            vrx::Cin* window = newTerms(gui);
            QVERIFY(window);
            QTest::keyClicks(window->body(), "1.");
        }
        // Cancel stops the exit at the first question, before either window is closed.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Cancel});
        QVERIFY(!gui.frame()->close());
        QCOMPARE(gui.prompter.prompts.size(), std::size_t{1});
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), 2);
        // The next single close asks the plain question again.
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::No});
        QVERIFY(gui.frame()->active_document_window()->close());
        // The exit that was given up must leave nothing behind, so the buttons for all windows are
        // not offered here.
        QVERIFY(gui.prompter.prompts[0].buttons == vrx::Buttons::YesNoCancel);
    }

    void plaTableDialogHasItsTitleAndFixedFields() {
        GuiFixture gui;
        DialogScript script;
        script.expect("INPUT PLA TABLE FORMAT", [](QDialog& dialog) {
            // This is the radio button for automatic entry, which is on by default for a truth
            // table and can't be chosen for a PLA table.
            QVERIFY(!dialog.findChild<QRadioButton*>("ctl416")->isEnabled());
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+Shift+L"));
        QVERIFY(script.done());
        vrx::Cin* window = active_input(gui);
        QVERIFY(window);
        // The dialog was accepted as it opened, and rows of four inputs and one output fit that
        // format. Inputs may be "-", and only some of the rows need to be listed.
        window->body()->setPlainText("1-0-  1\n0000  0");
        QVERIFY(window->check_syntax());
        // 2 is not an output value, so the check has to fail.
        window->body()->setPlainText("1-0-  2");
        QVERIFY(!window->check_syntax());
    }

    void equationsAreCheckedAgainstTheNames() {
        GuiFixture gui;
        DialogScript script;
        script.expect("INPUT EQUATIONS FORMAT", [](QDialog& dialog) {
            // Three variables give the names X1 to X3, which the equations below may use.
            vrx::test::set_field(dialog, "ctl304", "3");
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+E"));
        QVERIFY(script.done());
        vrx::Cin* window = active_input(gui);
        window->body()->setPlainText("Z1 = X1 X2' + X3.");
        QVERIFY(window->check_syntax());
        // Without a space "X1X2" is read as one name, which does not exist. The message names both
        // possible causes.
        window->body()->setPlainText("Z1 = X1X2.");
        QVERIFY(!window->check_syntax());
        QCOMPARE(gui.prompter.only_text(), std::string("Undefined variable name !\n\tor\nMissing space!"));
    }

    void f1InTheBodyOpensItsHelpTopic() {
        GuiFixture gui;
        vrx::Cin* window = newTerms(gui);
        QVERIFY(window);
        gui.frame()->activateWindow();
        // A widget has the focus only while its window is active, so the test waits for that
        // before it relies on the body's focus.
        QVERIFY(QTest::qWaitForWindowActive(gui.frame()));
        window->body()->setFocus();
        QTRY_VERIFY(window->body()->hasFocus());
        gui.key(QKeySequence(Qt::Key_F1));
        QVERIFY(gui.prompter.prompts.empty());
        vrx::CHelpBrowser* help = gui.app().help_browser();
        QVERIFY(help && help->isVisible());
        // The topic belongs to the kind of the window: a Terms window opens the page about terms.
        QVERIFY(help->browser()->source().toString().endsWith("terms.html"));
        QVERIFY(help->browser()->toPlainText().contains("1-terms"));
        // Searches the help for a word and expects the topic that mentions it; words that occur
        // nowhere give an empty list.
        QVERIFY(help->find("Petrick").contains("Simplification"));
        QVERIFY(help->find("no such words anywhere").isEmpty());
        // The help browser is a window of its own, so it is closed here and does not stay open
        // after the test.
        help->close();
    }
};

// Creates main(); the moc code is included next, as the test class is defined in this source file.
QTEST_MAIN(InputWindowTest)
#include "input_window_test.moc"
