// File > Export and File > Import: the formats chosen by the file name, the Verilog options,
// the new untitled windows of an import and the messages of refused files.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include "ui/gui_fixture.h"
#include "ui/shell/command_ids.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;

namespace {

// The row count decides how the columns split: four rows are 2^2 input combinations, so a and b
// are inputs and the other two columns, f and g, are outputs. The x in the second row puts a
// don't-care into the round trip.
constexpr char kCsv[] = "a,b,f,g\n0,0,1,0\n0,1,0,x\n1,0,1,1\n1,1,0,1\n";
// The cover says f = a b + c: the row 11- needs a and b and ignores c, the row --1 needs c alone.
// The PLA text below holds the same two rows, so both imports can be checked for the same body
// text.
constexpr char kBlif[] = ".model m\n.inputs a b c\n.outputs f\n.names a b c f\n11- 1\n--1 1\n.end\n";
constexpr char kPla[] = ".i 3\n.o 1\n.ilb a b c\n.ob f\n11- 1\n--1 1\n.e\n";
// Two states times two input values give the four rows announced by .p 4. The row "1 s0 s1 0"
// reads: input 1 in s0 goes to s1 with output 0.
constexpr char kKiss2[] = ".i 1\n.o 1\n.s 2\n.p 4\n0 s0 s0 0\n1 s0 s1 0\n0 s1 s0 1\n1 s1 s1 1\n.e\n";

// True only if the file opened and all bytes were taken. WriteOnly empties an existing file first,
// and without the Text flag line ends are stored as given. The QFile closes itself on return, so
// the bytes are on disk before the program opens the path.
bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, the same as an empty file. Tests that
// expect no file therefore ask QFile::exists instead.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Drives import and export through the real menu commands. The helpers queue a file name in the
// fixture, trigger the command and leave the messages in gui.prompter for the test to check. A
// test builds its own GuiFixture, so window numbers, queued names and prompts start afresh. An
// export acts on the active window, so a test first imports or creates the document it wants to
// write.
class InterchangeTest : public QObject {
    Q_OBJECT

    static bool enabled(GuiFixture& gui, int id) {
        // Command states are refreshed on request here; without this call the answer could
        // describe the window contents of an earlier moment.
        gui.frame()->update_command_ui();
        return gui.frame()->command(id)->isEnabled();
    }

    // File > Import of a file holding `bytes`; the new input window, or nullptr.
    static vrx::Cin* import(GuiFixture& gui, const QString& name, const QByteArray& bytes) {
        if (!write_file(gui.path(name), bytes)) return nullptr;
        // The name has to be queued before the trigger, because the file dialog is answered while
        // trigger() is still running.
        gui.filePaths.push_back(gui.path(name));
        // Counting first lets a refused import be told from a successful one: a refusal leaves the
        // count as it was, and the active window would then be an older document.
        const auto before = gui.frame()->mdi_area()->subWindowList().size();
        if (!enabled(gui, vrx::cmd::FileImport)) return nullptr;
        gui.frame()->command(vrx::cmd::FileImport)->trigger();
        if (gui.frame()->mdi_area()->subWindowList().size() != before + 1) return nullptr;
        return dynamic_cast<vrx::Cin*>(gui.frame()->active_document_window());
    }

    // File > Export of the active window into `name`, with the options dialog answered by
    // `options` when one opens.
    static void exportTo(GuiFixture& gui, const QString& name, std::function<void(QDialog&)> options = {}) {
        // An empty name is queued as a null string, which stands for Cancel in the save dialog.
        gui.filePaths.push_back(name.isEmpty() ? QString() : gui.path(name));
        DialogScript script;
        // The expectation is registered before the trigger since the modal dialog blocks inside
        // it. With options given, a name not ending in .v is taken as a BLIF export; CSV exports
        // pass no options.
        if (options) script.expect(name.endsWith(".v") ? "Verilog Export" : "BLIF Export", options);
        QVERIFY(enabled(gui, vrx::cmd::FileExport));
        gui.frame()->command(vrx::cmd::FileExport)->trigger();
        // Fails if the expected dialog never opened. A failing QVERIFY here leaves only this
        // helper, so the calling test runs on to its own checks.
        QVERIFY(script.done());
    }

private slots:
    // All tests share one QApplication; closing the last window of one fixture must not ask it to
    // quit under the next.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void csvImportOpensAnUntitledTruthTableThatExportsTheSameCsv() {
        GuiFixture gui;
        vrx::Cin* window = import(gui, "table.csv", kCsv);
        QVERIFY(window);
        QCOMPARE(window->kind(), vrx::DocKind::TruthTable);
        // No path together with the modified flag means the import is a new unsaved document, not
        // an editor of table.csv.
        QVERIFY(window->path().isEmpty());
        QCOMPARE(window->title(), QStringLiteral("Truth_Table1"));
        QVERIFY(window->is_modified());
        exportTo(gui, "back.csv");
        QCOMPARE(gui.prompter.only_text(), "");
        // Compared byte for byte, so column order, the x cell and the plain \n line ends all have
        // to survive the round trip.
        QCOMPARE(read_file(gui.path("back.csv")), QByteArray(kCsv));
    }

    // Files are UTF-8 (a spreadsheet's byte order mark at the start dropped); the document
    // holds Latin-1, and the export writes UTF-8 again.
    void importAndExportSpeakUtf8() {
        GuiFixture gui;
        vrx::Cin* window = import(gui, "names.csv", "\xEF\xBB\xBF" "\xC3\x84,\xC3\xBC\n0,1\n1,0\n");
        QVERIFY(window);
        // Two rows mean one input, so only the first name is listed. Its UTF-8 bytes C3 84 have
        // become the single Latin-1 byte C4.
        QCOMPARE(window->snapshot().names.inputs, vrx::NameList{"\xC4"});
        exportTo(gui, "back.csv");
        QCOMPARE(gui.prompter.only_text(), "");
        // The names are two bytes each again, and the three bytes of the mark are not written
        // back.
        QCOMPARE(read_file(gui.path("back.csv")), QByteArray("\xC3\x84,\xC3\xBC\n0,1\n1,0\n"));
    }

    void blifAndPlaImportsOpenPlaTablesAndKiss2AStateTable() {
        GuiFixture gui;
        // std::pair deduces its types by value, so the arrays of different lengths become const
        // char* and both pairs have the one type the list needs.
        for (auto [name, bytes] : {std::pair{"m.blif", kBlif}, std::pair{"m.pla", kPla}}) {
            vrx::Cin* pla = import(gui, name, bytes);
            QVERIFY(pla);
            QCOMPARE(pla->kind(), vrx::DocKind::PlaTable);
            QVERIFY(pla->is_modified());
            QVERIFY(pla->body()->toPlainText().contains(QStringLiteral("11- 1")));
        }
        vrx::Cin* machine = import(gui, "m.kiss2", kKiss2);
        QVERIFY(machine);
        QCOMPARE(machine->kind(), vrx::DocKind::StateTable);
        QVERIFY(machine->path().isEmpty());
        QVERIFY(machine->is_modified());
        QCOMPARE(gui.prompter.only_text(), "");
    }

    void refusedImportsShowTheReaderMessageAndOpenNothing() {
        struct Case {
            const char* name;
            const char* bytes;
            const char* message;
        };
        const Case cases[] = {
            {"short.csv", "a,b,f\n0,0,1\n0,1,1\n1,0,0\n", "line 4: a truth table has one row per input combination (2, 4, 8, ... rows); this one has 3"},
            {"m.v", "module m; endmodule\n", "Import reads files ending in .blif, .csv, .pla, .kiss2 or .kiss."},
            {"bad.blif", ".model m\n.inputs a\n.outputs f\n.latch a f 0\n.end\n",
             "Cannot import the BLIF model: line 4: .latch: the model has latches; only a combinational model can "
             "become a PLA table"},
        };
        for (const Case& c : cases) {
            GuiFixture gui;
            // import() also gives nullptr when the file cannot be written or the command is
            // disabled, so the message below is what proves the reader refused.
            QVERIFY(!import(gui, c.name, c.bytes));
            QCOMPARE(gui.prompter.only_text(), c.message);
        }
    }

    void verilogExportTakesTheOptionsOfItsDialog() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, "0 1 3 5 7.");
        QVERIFY(window);
        // Accepted untouched and run before the test bench is ticked, so this file shows the
        // dialog's defaults.
        exportTo(gui, "plain.v", [](QDialog& dialog) { dialog.accept(); });
        exportTo(gui, "checked.v", [](QDialog& dialog) {
            dialog.findChild<QCheckBox*>("testbench")->setChecked(true);
            dialog.accept();
        });
        QCOMPARE(gui.prompter.only_text(), "");
        const QByteArray plain = read_file(gui.path("plain.v"));
        const QByteArray checked = read_file(gui.path("checked.v"));
        // The module is named after the file: plain.v holds plain, checked.v holds checked.
        QVERIFY(plain.contains("module plain"));
        QVERIFY(plain.contains("assign"));
        QVERIFY(!plain.contains("PASS"));
        QVERIFY(checked.contains("module checked"));
        QVERIFY(checked.contains("PASS"));

        exportTo(gui, "cancelled.v", [](QDialog& dialog) { dialog.reject(); });
        QVERIFY(!QFile::exists(gui.path("cancelled.v")));
    }

    void combinationalExportsMinimizeByTheChosenRoutine() {
        GuiFixture gui;
        vrx::Cin* pla = import(gui, "m.pla", kPla);
        QVERIFY(pla);
        exportTo(gui, "m.blif", [](QDialog& dialog) {
            auto* routine = dialog.findChild<QComboBox*>("routine");
            QCOMPARE(routine->currentText(), QStringLiteral("Espresso II, multiple output"));  // as Simplification
            QVERIFY(!dialog.findChild<QComboBox*>("reset")->isEnabled());
            // A routine other than the preselected one is chosen. a b + c is already minimal, so
            // the rows expected below are those of the input.
            routine->setCurrentText(QStringLiteral("Petrick, 5 solutions"));
            dialog.accept();
        });
        QCOMPARE(gui.prompter.only_text(), "");
        const QByteArray blif = read_file(gui.path("m.blif"));
        QVERIFY(blif.contains(".names a b c f"));
        QVERIFY(blif.contains("11- 1"));
        QVERIFY(blif.contains("--1 1"));
    }

    void machinesExportWithTheirResetAndLatches() {
        GuiFixture gui;
        QVERIFY(import(gui, "m.kiss2", kKiss2));
        exportTo(gui, "m.v", [](QDialog& dialog) {
            // The choice at index 1 has to be one that puts the reset into the sensitivity list,
            // as the check for "posedge reset" shows.
            dialog.findChild<QComboBox*>("reset")->setCurrentIndex(1);
            dialog.accept();
        });
        exportTo(gui, "m.blif", [](QDialog& dialog) {
            QVERIFY(!dialog.findChild<QComboBox*>("routine")->isEnabled());  // the table is written as it stands
            QVERIFY(!dialog.findChild<QCheckBox*>("testbench")->isEnabled());
            dialog.accept();
        });
        QCOMPARE(gui.prompter.only_text(), "");
        QVERIFY(read_file(gui.path("m.v")).contains("posedge reset"));
        QVERIFY(read_file(gui.path("m.blif")).contains(".latch"));
    }

    void refusedExportsLeaveTheOldFileAndShowWhy() {
        GuiFixture gui;
        QVERIFY(vrx::test::new_terms_window(gui, 2, "1 2."));
        // Known old contents make it visible if a refused export truncates the file before it
        // finds the document unsuitable.
        QVERIFY(write_file(gui.path("old.csv"), "old"));
        exportTo(gui, "old.csv");  // a Terms document is no truth table
        QCOMPARE(gui.prompter.prompts.size(), std::size_t{1});
        QCOMPARE(read_file(gui.path("old.csv")), QByteArray("old"));
        // Emptied between the steps so that only_text() sees the message of the next export alone.
        gui.prompter.prompts.clear();
        exportTo(gui, "terms.txt");
        QCOMPARE(gui.prompter.only_text(), "Export writes files ending in .v, .blif or .csv.");
        QVERIFY(!QFile::exists(gui.path("terms.txt")));
        gui.prompter.prompts.clear();
        exportTo(gui, "");  // Cancel in the save dialog
        QVERIFY(gui.prompter.prompts.empty());
    }

    void exportNeedsAnInputWindowWithText() {
        GuiFixture gui;
        vrx::Cin* window = vrx::test::new_terms_window(gui, 2, "");
        QVERIFY(window);
        QVERIFY(!enabled(gui, vrx::cmd::FileExport));
        // The window stays the same and only its text changes; enabled() refreshes the command, so
        // the new text counts at once.
        window->body()->setPlainText("1 2.");
        QVERIFY(enabled(gui, vrx::cmd::FileExport));
    }
};

// Creates the QApplication and runs the private slots in order. The moc include below is needed
// because the Q_OBJECT class lives in a source file.
QTEST_MAIN(InterchangeTest)
#include "interchange_test.moc"
