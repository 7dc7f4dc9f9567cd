// Printing graph windows into PDF files read back with pdftotext: the drawing cut into the pages
// its extent needs, each with the page header and the numbered title line; Print All of a graph
// and two output windows of its group as one job.

#include "ui/graph/graph_driver.h"
#include "ui/print/drawing_pages.h"
#include "ui/print/print_capture.h"
#include "ui/print/printing.h"
#include "ui/shell/command_ids.h"
#include "ui/text/out_window.h"

using vrx::test::GraphDriver;
using vrx::test::GuiFixture;
using vrx::test::page_text;
using vrx::test::print_into;
using vrx::test::pdf_pages;

namespace {

// A state graph with one state near the top-left corner and one a page and a half to the right.
vrx::Cgraph* wide_graph(GuiFixture& gui) {
    vrx::Cgraph* window = vrx::test::new_state_graph(gui);
    if (!window) return nullptr;
    window->canvas()->set_zoom(0.25);  // the whole drawing in view
    GraphDriver driver(*window);
    driver.place({100, -100});
    driver.place({1100, -200});
    return driver.graph().states.size() == 2 ? window : nullptr;
}

}  // namespace

class GraphPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void graphPrintsOnThePagesItsExtentNeeds() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui);
        QVERIFY(window);
        gui.frame()->update_command_ui();
        QVERIFY(!gui.frame()->command(vrx::cmd::FilePrint)->isEnabled());  // nothing drawn yet
        window->canvas()->set_zoom(0.25);
        GraphDriver driver(*window);
        driver.place({100, -100});
        driver.place({1100, -200});
        QCOMPARE(int(driver.graph().states.size()), 2);
        gui.frame()->update_command_ui();
        QVERIFY(gui.frame()->command(vrx::cmd::FilePrint)->isEnabled());

        vrx::CPrinting* printing = vrx::CPrinting::of(gui.frame());
        const QString pdf = gui.path("graph.pdf");
        print_into(*printing, pdf);
        gui.key(QKeySequence("Ctrl+P"));
        const auto pages = pdf_pages(pdf);
        const QRectF bounds = window->drawing_bounds();
        const vrx::PageCount count =
            vrx::page_count(bounds.right(), bounds.bottom(), vrx::page_size(vrx::Orientation::Portrait).width,
                            vrx::page_size(vrx::Orientation::Portrait).height);
        QCOMPARE(count.total(), 2);  // a page and a half across, less than a page down
        QCOMPARE(int(pages.size()), count.total());
        for (int page = 0; page < 2; ++page) {
            const QStringList lines = page_text(pages[std::size_t(page)]);
            QVERIFY2(lines.size() >= 2, qPrintable(lines.join('|')));
            QVERIFY(lines[0].startsWith("Vorlix, 2nd Ed.") && lines[0].contains("Modified: "));
            QCOMPARE(lines[1], QStringLiteral("*** State_Graph: State_Graph1 Page %1").arg(page + 1));
        }
        // Each state prints on the page it lies on.
        const QString first = page_text(pages[0]).join('|');
        const QString second = page_text(pages[1]).join('|');
        const QString a = QString::fromStdString(driver.graph().states[0]->name);
        const QString b = QString::fromStdString(driver.graph().states[1]->name);
        QVERIFY2(first.contains(a) && !first.contains(b), qPrintable(first));
        QVERIFY2(second.contains(b), qPrintable(second));
        QVERIFY(gui.prompter.prompts.empty());

        // The page of Print Setup becomes the graph window's page.
        QCOMPARE(vrx::Cgraph::page_size(), QSizeF(750, 956));
        printing->dialogs.setup = [](QPrinter& printer, QWidget*) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        gui.frame()->command(vrx::cmd::FilePrintSetup)->trigger();
        QCOMPARE(vrx::Cgraph::page_size(), QSizeF(1012, 694));
    }

    void printAllOfAGraphAndTwoTextWindowsIsOneJob() {
        GuiFixture gui;
        vrx::Cgraph* graph = wide_graph(gui);
        QVERIFY(graph);
        vrx::COutWnd* table = gui.app().new_output_window(QStringLiteral("State_Graph1_O"), graph->group_colour());
        vrx::COutWnd* checker = gui.app().new_output_window(QStringLiteral("State_Graph1_C"), graph->group_colour());
        table->view()->setPlainText("D1 = X1 Q1.\n");
        checker->view()->setPlainText("The graph is correct.\n");
        const vrx::test::PrintAllRun run = vrx::test::print_all_from(gui, graph, gui.path("group.pdf"));
        QVERIFY(run.enabled);
        QCOMPARE(run.asked, 1);
        QVERIFY(gui.prompter.prompts.empty());
        const auto& pages = run.pages;
        QCOMPARE(int(pages.size()), 3);
        QCOMPARE(page_text(pages[0])[1], QStringLiteral("*** State_Graph: State_Graph1 Page 1"));
        QCOMPARE(page_text(pages[1])[1], QStringLiteral("*** State_Graph: State_Graph1 Page 2"));
        const QStringList texts = page_text(pages[2]);
        QVERIFY(!texts.join('|').contains(QStringLiteral("Vorlix")));
        QCOMPARE(texts[0], QStringLiteral("*** Output: State_Graph1_C Page 3"));
        QCOMPARE(texts[1], QStringLiteral("The graph is correct."));
        QCOMPARE(texts[2], QStringLiteral("*** Output: State_Graph1_O"));
        QCOMPARE(texts[3], QStringLiteral("D1 = X1 Q1."));
    }
};

QTEST_MAIN(GraphPrintTest)
#include "graph_print_test.moc"
