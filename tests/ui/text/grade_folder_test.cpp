// File > Grade Folder: the dialog, the results window with its table and Save As CSV, and a
// protected solution asking for its password.

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

#include "app/state_table_document.h"
#include "app/vlx_document.h"
#include "sequential/table_storage.h"
#include "ui/gui_fixture.h"
#include "ui/shell/command_ids.h"
#include "ui/text/grade_folder_command.h"
#include "ui/text/grade_folder_dialog.h"
#include "ui/text/grade_results_window.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;

namespace {

// Builds a document in memory for three variables and one function, with the text of the given
// kind. The files it is saved to serve as solutions and as submissions.
vrx::VlxDocument terms_document(vrx::DocKind kind, const std::string& body) {
    vrx::VlxDocument doc = *vrx::new_vlx_document(kind);
    doc.params.variables = 3;
    doc.params.functions = 1;
    *vrx::body_text(doc) = body + "\r\n";
    return doc;
}

// An empty password gives a plain table. Otherwise the body is set first and then converted to its
// stored form, because that form is built from the document's current text.
vrx::VlxDocument state_document(const std::string& body, const std::string& password) {
    vrx::VlxDocument doc = *vrx::new_vlx_document(vrx::DocKind::StateTable);
    doc.params.variables = 1;
    doc.params.functions = 1;
    // A reference into the document, so setting the text below changes the document itself.
    auto& payload = std::get<vrx::StateTablePayload>(doc.payload);
    payload.text = body;
    if (!password.empty()) {
        vrx::StoredStateTable stored = vrx::stored_state_table(doc);
        stored.payload.isProtected = 1;
        stored.payload.password = vrx::CState::ScramblePassword(password);
        // A spare CState used only for ScrambleText, which works in place on the object's own
        // text. The text is therefore copied in, scrambled and copied back.
        vrx::CState scrambled;
        scrambled.text = stored.payload.text;
        scrambled.ScrambleText();
        stored.payload.text = scrambled.text;
        // The protected form was built in a separate object, and this puts it back into the
        // document.
        vrx::store_into(doc, stored);
    }
    return doc;
}

bool save(const QString& path, const vrx::VlxDocument& doc) {
    const vrx::VlxWriteResult written = vrx::write_vlx(doc);
    QFile file(path);
    // The order matters: the bytes are looked at only after the test that they exist. A short
    // write counts as a failure, so a cut-off file is not graded by accident.
    return written.bytes && file.open(QIODevice::WriteOnly) &&
           file.write(written.bytes->data(), static_cast<qint64>(written.bytes->size())) ==
               static_cast<qint64>(written.bytes->size());
}

// Hands out the prepared entries one by one. When none is left it answers like a cancelled dialog,
// and that request is counted in asked too.
struct ScriptedPasswords final : vrx::PasswordSource {
    std::deque<std::string> entries;
    int asked = 0;
    std::optional<std::string> enter_password() override {
        ++asked;
        if (entries.empty()) return std::nullopt;
        std::string entry = entries.front();
        entries.pop_front();
        return entry;
    }
};

// The cell must hold an item, because QTableWidget::item() gives null for one that was never set.
QString column(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

// Grabs of the window for looking at it, when a folder is named.
void grab_for_looking(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("VRX_SCREENSHOT_DIR");
    // With the variable unset nothing is written. The result of save() is not looked at, so a
    // picture that can't be stored does not fail the test.
    if (!dir.isEmpty()) widget->grab().save(dir + "/" + name + ".png");
}

}  // namespace

class GradeFolderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void gradesTheFolderIntoATableThatSavesAsCsv() {
        GuiFixture gui;
        QVERIFY(QDir().mkpath(gui.path("class/late")));
        // With three variables 1, 3, 5 and 7 are 001, 011, 101 and 111, that is every term with X3
        // = 1, so the minimal solution is Z1 = X3.
        QVERIFY(save(gui.path("solution.vlx"), terms_document(vrx::DocKind::Terms, "1 3 5 7.")));
        QVERIFY(save(gui.path("class/ann.vlx"), terms_document(vrx::DocKind::Equations, "Z1 = X3.")));
        // X1 X3 + X1' X3 equals X3, so the answer is right, but it uses two terms where one is
        // enough.
        QVERIFY(save(gui.path("class/bob.vlx"), terms_document(vrx::DocKind::Equations, "Z1 = X1 X3 + X1' X3.")));
        // X1 covers 4 to 7. The first combination where it differs from the solution is 001, where
        // the solution gives 1 and X1 gives 0.
        QVERIFY(save(gui.path("class/late/cy.vlx"), terms_document(vrx::DocKind::Equations, "Z1 = X1.")));
        QFile damaged(gui.path("class/dee.vlx"));
        // The length is passed explicitly because the second byte is zero and would end the text
        // early. Two control bytes and "junk" make six.
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("\x01\x00junk", 6) == 6);
        // Closing writes the buffered bytes out before the grading reads the file.
        damaged.close();

        DialogScript script;
        script.expect("Grade Folder", [&](QDialog& dialog) {
            auto& grade = static_cast<vrx::CGradeFolderDialog&>(dialog);
            // Grading becomes possible only after the solution and the folder are filled in.
            QVERIFY(!grade.grade_button()->isEnabled());
            grade.solution_field()->setText(gui.path("solution.vlx"));
            grade.folder_field()->setText(gui.path("class"));
            QVERIFY(grade.grade_button()->isEnabled());
            grab_for_looking(&dialog, "grade_folder_dialog");
            grade.grade_button()->click();
        });
        // Brings the enabled states of the commands up to date before the action is looked at.
        gui.frame()->update_command_ui();
        QAction* command = gui.frame()->command(vrx::cmd::FileGradeFolder);
        QVERIFY(command && command->isEnabled());
        command->trigger();
        QVERIFY(script.done());
        QCOMPARE(gui.prompter.only_text(), "");

        auto* results = qobject_cast<vrx::CGradeResultsWindow*>(gui.frame()->mdi_area()->activeSubWindow());
        QVERIFY(results);
        QTableWidget* table = results->table();
        QCOMPARE(table->rowCount(), 4);
        // Files in subfolders are listed too, by their path relative to the folder. The damaged
        // file gets its own row as "not graded" and does not stop the others.
        const QStringList files{"ann.vlx", "bob.vlx", "dee.vlx", "late/cy.vlx"};
        const QStringList verdicts{"correct", "not minimal", "not graded", "incorrect"};
        for (int r = 0; r < 4; ++r) {
            // The columns are file, kind, verdict, detail and seconds, counted from 0, so 2 is the
            // verdict and 3 the detail.
            QCOMPARE(column(table, r, 0), files[r]);
            QCOMPARE(column(table, r, 2), verdicts[r]);
        }
        QVERIFY(column(table, 3, 3).contains("X1 X2 X3 = 001"));
        results->resize(900, 320);
        grab_for_looking(results, "grade_results");

        // Copy takes the selected rows, tab-separated.
        table->selectRow(3);
        // The selection has just changed, so the state of Copy is refreshed before it is
        // triggered.
        gui.frame()->update_command_ui();
        gui.frame()->command(vrx::cmd::EditCopy)->trigger();
        // Compares only the start, since the row ends with the seconds taken, which vary from run
        // to run.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("late/cy.vlx\tEquations\tincorrect\tat X1 X2 X3 = 001"));

        // Ctrl+S saves the rows as CSV.
        gui.filePaths.push_back(gui.path("grades.csv"));
        gui.key(QKeySequence("Ctrl+S"));
        QCOMPARE(gui.suggestedNames.value(0), QDir(gui.path("class")).filePath("grades.csv"));
        QFile csv(gui.path("grades.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        // The text starts with the UTF-8 byte order mark. The literal is split after it, because
        // otherwise the "f" of "file" would be read as one more digit of the last hex escape.
        QVERIFY(text.startsWith("\xEF\xBB\xBF" "file,kind,verdict,detail,seconds\r\nann.vlx,Equations,correct,"));
        // This detail contains a comma, so it must be quoted to stay a single CSV field.
        QVERIFY(text.contains("late/cy.vlx,Equations,incorrect,\"at X1 X2 X3 = 001: Z1 is 1, the submission gives 0\","));

        // A failed save says why and leaves nothing behind.
        gui.filePaths.push_back(gui.path("missing/grades.csv"));
        QVERIFY(!results->save_as_csv());
        QVERIFY(gui.prompter.only_text().find("Cannot save") != std::string::npos);
    }

    void protectedSolutionAsksForItsPassword() {
        GuiFixture gui;
        QVERIFY(QDir().mkpath(gui.path("class")));
        // Solution and submission share this table, so the verdict "correct" also shows that the
        // scrambled solution was restored properly.
        const std::string table = "A\tB\tA\t0\t1\r\nB\tC\tA\t0\t0\r\nC\tC\tA\t1\t0\r\n";
        QVERIFY(save(gui.path("solution.vlx"), state_document(table, "secret")));
        QVERIFY(save(gui.path("class/right.vlx"), state_document(table, "")));

        vrx::GradeFolderChoice choice{gui.path("solution.vlx"), gui.path("class"), false};
        // Has no entries, so the first request counts as cancelled: no window opens and no message
        // appears.
        ScriptedPasswords cancelled;
        QVERIFY(!vrx::grade_folder_choice(gui.app(), choice, cancelled));
        QCOMPARE(cancelled.asked, 1);
        QCOMPARE(gui.prompter.only_text(), "");

        ScriptedPasswords passwords;
        // The wrong entry leads to a message and a second request, and the right one then lets the
        // grading run.
        passwords.entries = {"guess", "secret"};
        vrx::CGradeResultsWindow* results = vrx::grade_folder_choice(gui.app(), choice, passwords);
        QVERIFY(results);
        QCOMPARE(passwords.asked, 2);
        QCOMPARE(gui.prompter.only_text(), "Invalid password");
        QCOMPARE(results->table()->rowCount(), 1);
        QCOMPARE(column(results->table(), 0, 2), QStringLiteral("correct"));
    }

    void aFolderWithoutDocumentsSaysSo() {
        GuiFixture gui;
        QVERIFY(QDir().mkpath(gui.path("empty")));
        // A valid solution without a password, so the empty folder is the only reason left to
        // refuse.
        QVERIFY(save(gui.path("solution.vlx"), terms_document(vrx::DocKind::Terms, "1 3 5 7.")));
        ScriptedPasswords none;
        vrx::GradeFolderChoice choice{gui.path("solution.vlx"), gui.path("empty"), false};
        QVERIFY(!vrx::grade_folder_choice(gui.app(), choice, none));
        QCOMPARE(gui.prompter.only_text(), "The folder holds no documents to grade (.vlx and .txt files).");
    }
};

// Provides main() for the test; the .moc include below is needed because the Q_OBJECT class lives
// in this source file.
QTEST_MAIN(GradeFolderTest)
#include "grade_folder_test.moc"
