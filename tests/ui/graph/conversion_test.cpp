// The state graph window's conversions, Check Syntax, Partial Graph Checker, Simulate and File >
// Import KISS2 as State Graph, driven through the window's commands with scripted dialogs and
// prompts; what the checks show on the drawing.

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

#include "base/prompter.h"
#include "graph/label_check.h"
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

// The arc of a state to the state of that name.
vrx::CArc& arc_to(vrx::CGrfState& from, const std::string& name) {
    auto arc = std::find_if(from.arcs.begin(), from.arcs.end(), [&](const auto& a) { return a->to && a->to->name == name; });
    if (arc == from.arcs.end()) throw std::runtime_error("no arc to " + name);
    return **arc;
}

// A 2-input machine whose state A has an arc labelled 0- to itself and one labelled 11 to B.
const QByteArray kTwoArcs = ".i 2\n.o 1\n.r A\n0- A A 0\n11 A B 1\n-- B A 0\n";

// The share of pure blue pixels in an area of the drawing as the screen shows it.
double blue_share(const Cgraph& window, const QRectF& area) {
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    window.render_scaled(painter, area, 1.0, vrx::PaintTarget::Screen);
    painter.end();
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) blue += image.pixel(x, y) == qRgb(0, 0, 255);
    return static_cast<double>(blue) / (image.width() * image.height());
}

// Answers every message and notes how blue an area of the drawing was while it was up.
class BlueProbe final : public vrx::Prompter {
public:
    BlueProbe(const Cgraph& window, QRectF area) : window_(window), area_(area) {}
    vrx::Answer ask(const vrx::Prompt& prompt) override {
        texts.push_back(prompt.text);
        blueWhileShown = blue_share(window_, area_);
        return prompt.proceed;
    }
    void beep() override {}

    std::vector<std::string> texts;
    double blueWhileShown = 0;

private:
    const Cgraph& window_;
    QRectF area_;
};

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

    void refusedStateOrLabelIsBlueWhileItsMessageIsUp() {
        for (const bool label : {false, true}) {
            GuiFixture gui;
            Cgraph* graph = import_graph(gui, "m.kiss2", kMachine);
            QVERIFY(graph);
            QVERIFY(graph->menu_commands().count(cmd::CheckSyntax));
            graph->on_command(cmd::CheckSyntax);
            QVERIFY(gui.prompter.prompts.empty());  // a sound graph: nothing is said

            // Spoil state B's name, or the label of its arc, where only the element check sees it.
            vrx::StateGraph& drawing = vrx::state_graph_view(*graph)->graph();
            vrx::CGrfState& b = *drawing.states[1];
            QCOMPARE(b.name, std::string("B"));
            QRectF area;
            if (label) {
                vrx::CArc& arc = *b.arcs.front();
                arc.labels->labels.front().text = "2-/1";
                area = vrx::paint_rect(arc.labels->rect);
            } else {
                b.name = "B-";
                area = vrx::paint_rect(b.box);
            }
            QCOMPARE(blue_share(*graph, area), 0.0);

            BlueProbe probe(*graph, area);
            vrx::GraphConversionView shown(*graph);
            QVERIFY(!vrx::ElementCheck(drawing, graph->params(), probe, shown));
            QCOMPARE(probe.texts.size(), std::size_t{1});
            QVERIFY2(probe.blueWhileShown > 0.2, qPrintable(QString::number(probe.blueWhileShown)));
            QCOMPARE(blue_share(*graph, area), 0.0);

            // Check Syntax refuses with the same message.
            graph->on_command(cmd::CheckSyntax);
            QCOMPARE(gui.prompter.only_text(), probe.texts.front());
        }
    }

    void checkSyntaxPointsAtADanglingArcAndSaysNoErrors() {
        GuiFixture gui;
        Cgraph* graph = import_graph(gui, "m.kiss2", kMachine);
        QVERIFY(graph);
        graph->on_command(cmd::CheckSyntax);
        QVERIFY(gui.prompter.prompts.empty());
        QCOMPARE(gui.frame()->status_text(), QStringLiteral("No errors"));

        // B's arc to A dangles: the conversions refuse it, and so does Check Syntax now.
        vrx::CArc& arc = *vrx::state_graph_view(*graph)->graph().states[1]->arcs.front();
        arc.to = nullptr;
        QRectF area;
        for (const vrx::Point& p : arc.points) area |= QRectF(vrx::paint_point(p), QSizeF(1, 1));
        BlueProbe probe(*graph, area.adjusted(-3, -3, 3, 3));
        vrx::GraphConversionView shown(*graph);
        const vrx::GraphMachine machine = vrx::SnapshotGraph(vrx::state_graph_view(*graph)->graph(), graph->params());
        QVERIFY(!vrx::ConversionRefusals(machine, probe, shown));
        QCOMPARE(probe.texts, std::vector<std::string>{"Dangling arc !"});
        QVERIFY(probe.blueWhileShown > 0);
        QCOMPARE(blue_share(*graph, area.adjusted(-3, -3, 3, 3)), 0.0);
        graph->on_command(cmd::CheckSyntax);
        QCOMPARE(gui.prompter.only_text(), std::string("Dangling arc !"));
    }

    void labelConflictOpensTheLabelEditorOfTheLaterArc() {
        GuiFixture gui;
        // A's arc to B relabelled 01 overlaps its arc labelled 0-, which the quick check does
        // not see (the care words share a variable); row building does.
        Cgraph* graph = import_graph(gui, "o.kiss2", kTwoArcs);
        QVERIFY(graph);
        vrx::CGrfState& a = *vrx::state_graph_view(*graph)->graph().states.front();
        QCOMPARE(a.arcs.back()->to->name, std::string("B"));  // the later arc
        vrx::CLabelList& list = *arc_to(a, "B").labels;
        vrx::set_label_list_text(list, "01/1");
        QVERIFY(vrx::check_label_list(graph->params(), list).ok());
        graph->select_tool(static_cast<int>(vrx::ToolMode::Move));

        DialogScript script;
        script.expect("CONVERSION OPTIONS:", [](QDialog& dialog) {
            dynamic_cast<vrx::CConversionDialog&>(dialog).set_mode(vrx::ColumnMode::Cubes);
            dialog.accept();
        });
        graph->on_command(cmd::ConvertToStateTable);
        QVERIFY(script.done());
        QCOMPARE(gui.prompter.only_text(), std::string(vrx::conversion_msg::RowConflict));
        QCOMPARE(gui.frame()->active_document_window(), static_cast<vrx::CDocWindow*>(graph));
        QCOMPARE(graph->tool_mode(), static_cast<int>(vrx::ToolMode::Edit));
        QVERIFY(graph->editor());
        QCOMPARE(graph->editor()->text(), QStringLiteral("01/1"));
        QVERIFY(!*graph->command_enabled(cmd::ConvertToStateTable));

        // Corrected in that editor, the graph converts.
        vrx::test::GraphDriver(*graph).enter("10/1");
        QVERIFY(!graph->editor());
        QCOMPARE(list.labels.front().inputBits, std::string("10"));
        gui.prompter.prompts.clear();
        script.expect("CONVERSION OPTIONS:", [](QDialog& dialog) { dialog.accept(); });
        graph->on_command(cmd::ConvertToStateTable);
        QVERIFY(script.done());
        QVERIFY(gui.prompter.prompts.empty());
        QVERIFY(dynamic_cast<Cin*>(gui.frame()->active_document_window()));
    }

    void stateAssignmentStopsAtALabelConflict() {
        GuiFixture gui;
        Cgraph* graph = import_graph(gui, "q.kiss2", kTwoArcs);
        QVERIFY(graph);
        vrx::CLabelList& list = *arc_to(*vrx::state_graph_view(*graph)->graph().states.front(), "B").labels;
        vrx::set_label_list_text(list, "-1/1");  // shares no specified variable with 0-
        QVERIFY(vrx::check_label_list(graph->params(), list).ok());
        DialogScript script;
        graph->on_command(cmd::StateAssignment);
        QCOMPARE(gui.prompter.only_text(), std::string(vrx::conversion_msg::QuickConflict));
        QVERIFY(script.seen.isEmpty());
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

    void convertedWindowsJoinTheirSourcesGroup() {
        // With every group colour taken, a conversion still makes its window, in the graph's colour.
        GuiFixture gui;
        Cgraph* graph = import_graph(gui, "m.kiss2", kMachine);
        QVERIFY(graph);
        QVERIFY(vrx::test::new_terms_window(gui, 3, "1 3."));
        QVERIFY(vrx::test::new_terms_window(gui, 3, "2 4."));
        QVERIFY(!gui.frame()->free_group_colour());
        graph->on_command(cmd::ConvertToPla);
        auto* pla = dynamic_cast<Cin*>(gui.frame()->active_document_window());
        QVERIFY(pla && pla->kind() == vrx::DocKind::PlaTable);
        QCOMPARE(pla->group_colour(), graph->group_colour());
        QVERIFY(gui.prompter.prompts.empty());

        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::Ok});  // close the PLA window first
        DialogScript script;
        script.expect("CONVERSION OPTIONS:", [](QDialog& dialog) { dialog.accept(); });
        graph->on_command(cmd::ConvertToStateTable);
        auto* table = dynamic_cast<Cin*>(gui.frame()->active_document_window());
        QVERIFY(table && table->kind() == vrx::DocKind::StateTable);
        QCOMPARE(table->group_colour(), graph->group_colour());

        // The state table's own conversion to PLA does the same.
        gui.prompter = vrx::test::ScriptedPrompter();
        table->on_command(cmd::ConvertToPla);
        auto* tablePla = dynamic_cast<Cin*>(gui.frame()->active_document_window());
        QVERIFY(tablePla && tablePla != table && tablePla->kind() == vrx::DocKind::PlaTable);
        QCOMPARE(tablePla->group_colour(), graph->group_colour());
    }

    void simulateEnterStepsOnceAndItsMarksLeaveWithIt() {
        GuiFixture gui;
        Cgraph* graph = import_graph(gui, "m.kiss2", kMachine);
        QVERIFY(graph);
        graph->on_command(cmd::SimulateMachine);
        vrx::CSimulateDialog* simulate = vrx::CSimulateDialog::of(*graph);
        QVERIFY(simulate->overlay()->isVisible());
        simulate->input_field()->setText("01,11,10");
        QTest::keyClick(simulate->input_field(), Qt::Key_Return);
        QCOMPARE(simulate->log_text(), QStringLiteral("01  A  1  B\n11  B  1  A\n10  A  0  C"));
        simulate->close();
        QVERIFY(!simulate->overlay()->isVisible());
        graph->on_command(cmd::SimulateMachine);
        QVERIFY(simulate->overlay()->isVisible());
    }

    void aGraphOpenedWhileAnotherIsMaximizedFillsTheArea() {
        GuiFixture gui;
        gui.frame()->resize(900, 500);
        QFile source(VRX_TEST_DATA_DIR "/graph/dk16.kiss2");
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray dk16 = source.readAll();
        Cgraph* first = import_graph(gui, "first.kiss2", dk16);
        QVERIFY(first);
        first->showMaximized();
        Cgraph* second = import_graph(gui, "second.kiss2", dk16);
        QVERIFY(second && second != first && second->isMaximized());
        QCOMPARE(second->geometry(), gui.frame()->mdi_area()->viewport()->rect());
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
