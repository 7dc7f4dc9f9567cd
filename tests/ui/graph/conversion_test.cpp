// The state graph window's conversions, Partial Graph Checker, Simulate and File > Import KISS2
// as State Graph, driven through the window's commands with scripted dialogs and prompts.

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>

#include "graph/partial_checker.h"
#include "ui/graph/conversion_commands.h"
#include "ui/graph/graph_driver.h"
#include "ui/graph/simulate_dialog.h"
#include "ui/shell/command_ids.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"
#include "ui/text/out_window.h"

using vrx::Cgraph;
using vrx::Cin;
using vrx::test::DialogScript;
using vrx::test::GuiFixture;
namespace cmd = vrx::cmd;

namespace {

// A KISS2 file in the test's folder, imported as a graph; the new graph window.
Cgraph* import_graph(GuiFixture& gui, const QString& name, const QByteArray& text) {
    QFile file(gui.path(name));
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write(text);
    file.close();
    gui.filePaths = {gui.path(name)};
    vrx::import_kiss2_graph(gui.app());
    return dynamic_cast<Cgraph*>(gui.frame()->active_document_window());
}

const QByteArray kMachine = ".i 2\n.o 1\n.r A\n00 A A 0\n01 A B 1\n1- A C 0\n-- B A 1\n0- C C 0\n";

}  // namespace

class ConversionTest : public QObject {
    Q_OBJECT
private slots:
    void convertsToAStateTableWindowAndAsksBeforeTheNext() {
        GuiFixture gui;
        Cgraph* graph = import_graph(gui, "m.kiss2", kMachine);
        QVERIFY(graph);
        QCOMPARE(graph->kind(), vrx::DocKind::StateGraph);
        QVERIFY(*graph->command_enabled(cmd::ConvertToStateTable));

        DialogScript script;
        script.expect("CONVERSION OPTIONS:", [](QDialog& dialog) { dialog.accept(); });
        graph->on_command(cmd::ConvertToStateTable);
        QVERIFY(script.done());
        auto* table = dynamic_cast<Cin*>(gui.frame()->active_document_window());
        QVERIFY(table);
        QVERIFY(table->title().endsWith("_T"));
        QVERIFY(table->body()->toPlainText().startsWith("A\tA\tB\tC\tC\t0\t1\t0\t0"));

        // The next conversion asks to close that window first; OK closes it.
        graph->on_command(cmd::ConvertToPla);
        QVERIFY(!gui.prompter.prompts.empty());
        QCOMPARE(gui.prompter.texts().front(), std::string("Do you want to close 'State_Graph1_T'\nfrom previous conversion?"));
        auto* pla = dynamic_cast<Cin*>(gui.frame()->active_document_window());
        QVERIFY(pla && pla != table);
        QCOMPARE(pla->body()->toPlainText(), QStringLiteral("0000  000\n0001  011\n001-  100\n01--  001\n100-  100\n"));
    }

    void cancelledOptionsConvertNothing() {
        GuiFixture gui;
        Cgraph* graph = import_graph(gui, "m.kiss2", kMachine);
        QVERIFY(graph);
        const int windows = gui.frame()->mdi_area()->subWindowList().size();
        DialogScript script;
        script.expect("CONVERSION OPTIONS:", [](QDialog& dialog) { dialog.reject(); });
        graph->on_command(cmd::ConvertToStateTable);
        QVERIFY(script.done());
        QCOMPARE(gui.frame()->mdi_area()->subWindowList().size(), windows);
        QVERIFY(gui.prompter.prompts.empty());
    }

    void partialGraphCheckerReportsIntoAnOutputWindow() {
        GuiFixture gui;
        // The solution: the machine's own table, saved.
        Cgraph* whole = import_graph(gui, "m.kiss2", kMachine);
        QVERIFY(whole);
        DialogScript script;
        script.expect("CONVERSION OPTIONS:", [](QDialog& dialog) { dialog.accept(); });
        whole->on_command(cmd::ConvertToStateTable);
        auto* table = dynamic_cast<Cin*>(gui.frame()->active_document_window());
        QVERIFY(table);
        QVERIFY(table->save_to(gui.path("solution.vlx")));

        // The student drew part of it, with the solution's columns.
        Cgraph* student = import_graph(gui, "p.kiss2", ".i 2\n.o 1\n.r A\n00 A A 0\n01 A B 1\n00 B A 1\n");
        QVERIFY(student);
        QVERIFY(!*student->command_enabled(cmd::SelectNewSolutionFile));
        gui.filePaths = {gui.path("solution.vlx")};
        student->on_command(cmd::PartialGraphChecker);
        auto* output = dynamic_cast<vrx::COutWnd*>(gui.frame()->active_document_window());
        QVERIFY(output);
        QVERIFY(output->title().endsWith("_C"));
        QVERIFY(output->view()->toPlainText().contains(QString::fromLatin1(vrx::kConsistentGraphVerdict.data())));

        // The solution is remembered: Select New Solution File is offered now.
        QVERIFY(*student->command_enabled(cmd::SelectNewSolutionFile));
    }

    void simulateStepsAndMarksTheState() {
        GuiFixture gui;
        Cgraph* graph = import_graph(gui, "m.kiss2", kMachine);
        QVERIFY(graph);
        graph->on_command(cmd::SimulateMachine);
        vrx::CSimulateDialog* simulate = vrx::CSimulateDialog::of(*graph);
        QVERIFY(simulate->isVisible());
        simulate->input_field()->setText("01,11,10");
        QVERIFY(simulate->step());
        QCOMPARE(simulate->log_text(), QStringLiteral("01  A  1  B\n11  B  1  A\n10  A  0  C"));
        QCOMPARE(simulate->current_state(), 2);
        simulate->input_field()->setText("2");
        QVERIFY(!simulate->step());
        QVERIFY(gui.prompter.texts().back().find("must be 2 characters") != std::string::npos);
        simulate->reset();
        QCOMPARE(simulate->current_state(), 0);
        QVERIFY(simulate->log_text().isEmpty());
    }

    void dk16OpensAsAReadableGraph() {
        GuiFixture gui;
        QFile source(VRX_TEST_DATA_DIR "/graph/dk16.kiss2");
        QVERIFY(source.open(QIODevice::ReadOnly));
        Cgraph* graph = import_graph(gui, "dk16.kiss2", source.readAll());
        QVERIFY(graph);
        QCOMPARE(vrx::state_graph_view(*graph)->graph().states.size(), std::size_t{27});
        if (const QString shots = qEnvironmentVariable("VRX_SHOT_DIR"); !shots.isEmpty()) {
            QVERIFY(graph->export_image(shots + "/conv-dk16.png"));
            graph->showMaximized();
            graph->on_command(cmd::SimulateMachine);
            vrx::CSimulateDialog* simulate = vrx::CSimulateDialog::of(*graph);
            simulate->input_field()->setText("00,01");
            simulate->step();
            graph->grab().save(shots + "/conv-dk16-window.png");
        }
    }
};

QTEST_MAIN(ConversionTest)
#include "conversion_test.moc"
