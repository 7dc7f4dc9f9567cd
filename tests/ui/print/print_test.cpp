// Printing from the desktop into PDF files read back with pdftotext: each window kind prints the
// pages its page count predicts, with the page header, the title line and the body in order;
// wide state tables print in strips; Print All prints a group as one job or says why not;
// Print Preview shows the same pages; Print Setup's orientation changes the page.

#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include "print/printed_text.h"
#include "ui/gui_fixture.h"
#include "ui/print/page_source.h"
#include "ui/print/print_capture.h"
#include "ui/print/printing.h"
#include "ui/shell/command_ids.h"
#include "ui/state/state_view.h"
#include "ui/text/out_window.h"

using vrx::test::DialogScript;
using vrx::test::GuiFixture;
using vrx::test::page_text;
using vrx::test::print_into;
using vrx::test::pdf_pages;
using vrx::test::squeezed;

namespace {

// Blank lines are left out because the PDF reader yields words only: a blank printed line has no
// word, so page_text has no entry to match it.
QStringList squeezed_lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        if (!squeezed(QString::fromLatin1(line)).isEmpty()) out << squeezed(QString::fromLatin1(line));
    return out;
}

// Keeps one entry per input line, so positions still agree with page_text. The overload for
// std::string drops blank lines instead, since lines read back from a PDF hold at least one word
// each.
QStringList squeezed_lines(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) out << squeezed(line);
    return out;
}

// The result of text() is dereferenced unchecked, so pass only windows that print as text, never a
// graph-like one such as FakeGraph.
vrx::PrintedText printed(QMdiSubWindow* window) { return *vrx::page_source(window)->text(); }

// A State Table window (dialog 107) of 8 columns, 3 inputs, 3 outputs and state names of 5
// characters: its table is wider than a portrait page, not than a landscape one.
vrx::Cin* wide_state_table(GuiFixture& gui) {
    // The script must be in place before Ctrl+B opens the dialog, since it is what fills in the
    // fields and accepts.
    DialogScript script;
    script.expect("INPUT STATE TABLE FORMAT", [](QDialog& dialog) {
        vrx::test::set_field(dialog, "ctl502", "8");
        vrx::test::set_field(dialog, "ctl504", "3");
        vrx::test::set_field(dialog, "ctl506", "3");
        vrx::test::set_field(dialog, "ctl523", "5");
        dialog.accept();
    });
    gui.key(QKeySequence("Ctrl+B"));
    auto* window = dynamic_cast<vrx::Cin*>(gui.frame()->active_document_window());
    // Null tells the caller that the dialog never ran as scripted or that the active window is not
    // a table; the tests check it with QVERIFY.
    if (!script.done() || !window) return nullptr;
    QString body;
    for (int row = 1; row <= 70; ++row) {
        // State names are padded to the full 5 characters, STA01 to STA70, so every row has the
        // same width.
        body += QStringLiteral("STA%1").arg(row, 2, 10, QLatin1Char('0'));
        // Next states wrap round within the 70 rows: row 1, column 0 gives STA02, and row 70,
        // column 0 gives 70 % 70 + 1, so STA01. No name without a row of its own appears.
        for (int column = 0; column < 8; ++column)
            body += QStringLiteral("\tSTA%1").arg((row + column) % 70 + 1, 2, 10, QLatin1Char('0'));
        // Outputs are 3-digit binary numbers, one digit for each of the 3 outputs: row 1, column 0
        // gives 001, and row 1, column 7 gives 8 % 8, so 000.
        for (int column = 0; column < 8; ++column) body += QStringLiteral("\t%1").arg((row + column) % 8, 3, 2, QLatin1Char('0'));
        body += QLatin1Char('\n');
    }
    window->body()->setPlainText(body);
    return window;
}

// A drawn input window as graph windows are: a group colour and a page source without text.
class FakeGraph final : public QMdiSubWindow, public vrx::GroupColoured {
public:
    // The subwindow takes ownership of the empty inner widget.
    explicit FakeGraph(QColor colour) : colour_(colour) { setWidget(new QWidget); }
    bool is_input_window() const override { return true; }
    QColor group_colour() const override { return colour_; }

private:
    QColor colour_;
};

// Says it is printable but does not override text(), which is what sets it apart from the text
// windows in the group.
class FakeGraphSource final : public vrx::PageSource {
public:
    // Holds a reference to the window, so a source must not outlive the graph it was made for.
    explicit FakeGraphSource(const FakeGraph& graph) : graph_(graph) {}
    bool printable() const override { return true; }
    QColor group_colour() const override { return graph_.group_colour(); }

private:
    const FakeGraph& graph_;
};

}  // namespace

// Each test builds its own GuiFixture, so windows, group colours and prompts do not carry over.
// Expected page counts come from the program's own layout functions with the current printing
// geometry, not from fixed numbers, and are compared with what pdftotext finds in the file or what
// the preview shows.
class PrintTest : public QObject {
    Q_OBJECT

private slots:
    // Each fixture takes its windows down at the end of a test. Without this, closing the last one
    // would ask the application to quit while further tests still have to run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void termsWindowPrintsHeaderTitleAndBodyOnThePredictedPages() {
        GuiFixture gui;
        QString body;
        // The row label makes every line unique, so a lost, repeated or swapped line shows up in
        // the comparison. The term stays in 0 to 15, the range of 4 variables: row 17 gives "1
        // {row 017}".
        for (int row = 1; row <= 120; ++row) body += QStringLiteral("%1 {row %2}\n").arg(row % 16).arg(row, 3, 10, QLatin1Char('0'));
        vrx::Cin* window = vrx::test::new_terms_window(gui, 4, body);
        QVERIFY(window);
        vrx::CPrinting* printing = vrx::CPrinting::of(gui.frame());
        QVERIFY(printing);
        const QString pdf = gui.path("terms.pdf");
        // The scripted answer has to be installed before Ctrl+P, or the key would meet a dialog
        // that nobody answers.
        print_into(*printing, pdf);
        // Refreshes the enabled state of the commands for the new window before it is read.
        gui.frame()->update_command_ui();
        QVERIFY(gui.frame()->command(vrx::cmd::FilePrint)->isEnabled());
        gui.key(QKeySequence("Ctrl+P"));

        const auto printedPages = pdf_pages(pdf);
        const vrx::PrintedText text = printed(window);
        const vrx::TextGrid grid = printing->geometry().grid();
        QCOMPARE(int(printedPages.size()), vrx::printed_page_count(text, grid).total());
        // Every page says "Page n of m" at its foot.
        const auto pages = vrx::test::without_footers(printedPages);
        // without_footers returns an empty list when a page of a longer print lacks its foot, so
        // equal sizes prove that each page had the right one.
        QCOMPARE(pages.size(), printedPages.size());
        QCOMPARE(int(pages.size()), int(vrx::layout_window(text, grid).size()));
        QVERIFY(pages.size() >= 2);  // 120 lines of 10 points do not fit on one page

        // Page 1: page header, title line with the page number, header lines, rule, body.
        const QStringList first = page_text(pages[0]);
        QVERIFY2(first[0].startsWith("Vorlix, 2nd Ed.") && first[0].contains("Modified: "), qPrintable(first[0]));
        QCOMPARE(first[1], QStringLiteral("*** Terms: Terms1 Page 1"));
        const QStringList header = squeezed_lines(text.header);
        QVERIFY(!header.isEmpty());
        QCOMPARE(squeezed_lines(first.mid(2, header.size())), header);
        QVERIFY(QRegularExpression("^_+$").match(first[2 + header.size()]).hasMatch());
        // Then the body, on to the last page, and no page header after page 1.
        QStringList bodyLines = first.mid(3 + header.size());
        for (std::size_t page = 1; page < pages.size(); ++page) {
            const QStringList lines = page_text(pages[page]);
            QVERIFY(!lines.join(' ').contains("Vorlix"));
            bodyLines += lines;
        }
        // Compared without blanks, because the reader returns separate words and the spacing
        // between them is lost.
        QCOMPARE(squeezed_lines(bodyLines), squeezed_lines(text.body));
        QVERIFY(gui.prompter.prompts.empty());
    }

    void outputAndTextWindowsPrintTheirText() {
        GuiFixture gui;
        vrx::Cin* input = vrx::test::new_terms_window(gui, 3, "1 2 3.");
        QVERIFY(input);
        vrx::COutWnd* output = gui.app().NewOutputWindow(*input, false, false);
        QVERIFY(output);
        QString report;
        // The unbroken run of 150 letters makes each line too long for the page width, which
        // forces wrapping.
        for (int row = 1; row <= 80; ++row) report += QStringLiteral("F%1 = A B' + C %2\n").arg(row).arg(QString(150, 'x'));
        output->view()->setPlainText(report);
        // Ctrl+P prints the active window, so the output window is activated explicitly.
        gui.frame()->activate_document_window(output);
        vrx::CPrinting* printing = vrx::CPrinting::of(gui.frame());
        const QString pdf = gui.path("output.pdf");
        print_into(*printing, pdf);
        gui.key(QKeySequence("Ctrl+P"));
        auto pages = vrx::test::without_footers(pdf_pages(pdf));
        const vrx::PrintedText text = printed(output);
        QCOMPARE(int(pages.size()), vrx::printed_page_count(text, printing->geometry().grid()).total());
        QVERIFY(pages.size() >= 4);  // the long lines wrap
        // Page 1 carries the page header only, then the body.
        QStringList first = page_text(pages[0]);
        QVERIFY(first[0].startsWith("Vorlix, 2nd Ed."));
        // The line breaks at the blank before the long run of letters, so only its start stands
        // here. Being the second line of the page, it also shows that no title line was printed.
        QCOMPARE(first[1], QStringLiteral("F1 = A B' + C"));
        QString all;
        // Joined without a separator, so that a run of letters split by wrapping becomes whole
        // again.
        for (const auto& page : pages) all += page_text(page).join(QString());
        // The page header is cut out before comparing. Its modification text varies, so the
        // pattern removes everything from "Modified:" up to the first "F1=", which the lookahead
        // leaves in place.
        QCOMPARE(squeezed(all).remove(QStringLiteral("Vorlix,2ndEd.")).remove(QRegularExpression("Modified:.*?(?=F1=)")),
                 squeezed(report));

        // A text window prints its text alone.
        const QString path = gui.path("notes.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int row = 1; row <= 100; ++row) file.write(QStringLiteral("note %1\r\n").arg(row).toLatin1());
        file.close();
        QVERIFY(gui.app().OpenDocumentFile(path));
        const QString notes = gui.path("notes.pdf");
        print_into(*printing, notes);
        gui.key(QKeySequence("Ctrl+P"));
        // Read without stripping feet: the page count and the first line checked below do not
        // depend on what stands at the bottom.
        pages = pdf_pages(notes);
        QCOMPARE(int(pages.size()), vrx::printed_page_count(printed(gui.frame()->active_document_window()),
                                                            printing->geometry().grid()).total());
        QCOMPARE(int(pages.size()), 2);
        QCOMPARE(page_text(pages[0]).first(), QStringLiteral("note 1"));
    }

    void wideStateTablePrintsInStripsThatJoinBackIntoTheTable() {
        GuiFixture gui;
        vrx::Cin* window = wide_state_table(gui);
        QVERIFY(window);
        vrx::CPrinting* printing = vrx::CPrinting::of(gui.frame());
        const QString pdf = gui.path("table.pdf");
        print_into(*printing, pdf);
        gui.key(QKeySequence("Ctrl+P"));

        const vrx::PrintedText text = printed(window);
        const vrx::TextGrid grid = printing->geometry().grid();
        const int strips = vrx::strip_count(text, grid);
        QCOMPARE(strips, 2);
        const auto pages = vrx::test::without_footers(pdf_pages(pdf));
        QCOMPARE(int(pages.size()), vrx::printed_page_count(text, grid).total());
        // Every page down is printed once per strip, so the total must be a multiple of the strip
        // count.
        QCOMPARE(int(pages.size()) % strips, 0);
        QVERIFY(pages.size() >= 4);  // 70 rows need a second page down

        // Each page down and its right strip: the words at one height joined give one line of
        // the table (title and page header are on the first strip only).
        QStringList joined;
        // The strips of one page down follow each other: pages 0 and 1 are the left and right
        // halves of the top rows, pages 2 and 3 those of the next rows.
        for (std::size_t down = 0; down < pages.size(); down += 2) {
            std::map<long, QString> lines = vrx::test::page_lines(pages[down]);
            // The two halves are matched by rounded height, not by index, so a title or page
            // header that only the left strip has cannot shift the pairing.
            for (const auto& [y, line] : vrx::test::page_lines(pages[down + 1])) {
                QVERIFY2(lines.count(y), "a line of the right strip at a height where the left strip has none");
                lines[y] += line;
            }
            for (const auto& [y, line] : lines) joined << squeezed(line);
        }
        QVERIFY(joined[0].startsWith("Vorlix,2ndEd.Modified:"));
        QCOMPARE(joined[1], QStringLiteral("***State_Table:State_Table1Page1"));
        QStringList expected;
        for (const auto* part : {&text.header, &text.body}) expected += squeezed_lines(*part);
        // Skips the page header and the title line, checked just above.
        QStringList table = joined.mid(2);
        QVERIFY(table.size() >= 2);
        // Header and body follow each other directly here; the rule comes after the body, with the
        // footer below it.
        QCOMPARE(table.mid(0, expected.size()), expected);
        QVERIFY(QRegularExpression("^_+$").match(table[expected.size()]).hasMatch());
        QCOMPARE(table.mid(expected.size() + 1), squeezed_lines(text.footer));
        QVERIFY(gui.prompter.prompts.empty());
    }

    void printAllPrintsTheGroupAsOneJob() {
        GuiFixture gui;
        vrx::Cin* input = vrx::test::new_terms_window(gui, 3, "1 2 3.\n");
        QVERIFY(input);
        vrx::COutWnd* first = gui.app().NewOutputWindow(*input, false, false);
        // The second argument makes the difference between the two windows: the first is titled
        // Terms1_O, this one Terms1_C, as the printed titles below show.
        vrx::COutWnd* second = gui.app().NewOutputWindow(*input, true, false);
        QVERIFY(first && second);
        first->view()->setPlainText("F = A + B.\n");
        second->view()->setPlainText("The tables are equivalent.\n");
        // A window of another group is left out.
        vrx::Cin* other = vrx::test::new_terms_window(gui, 2, "0 3.\n");
        QVERIFY(other);
        // A precondition of the test: were the colours equal, the third window would belong to the
        // group and rightly be printed.
        QVERIFY(other->group_colour() != input->group_colour());

        const QString pdf = gui.path("group.pdf");
        const vrx::test::PrintAllRun run = vrx::test::print_all_from(gui, first, pdf);  // from an output window
        QVERIFY(run.enabled);
        QCOMPARE(run.asked, 1);  // one job
        const auto& pages = run.pages;
        vrx::CPrinting* printing = vrx::CPrinting::of(gui.frame());
        QCOMPARE(int(pages.size()), 1);
        const QStringList lines = page_text(pages[0]);
        // The input window first, then the output windows in window order (the active one on top).
        QVERIFY(lines[0].startsWith("Vorlix, 2nd Ed."));
        QCOMPARE(lines[1], QStringLiteral("*** Terms: Terms1 Page 1"));
        // indexOf gives -1 for a missing line. The chained comparison below starts from terms > 1,
        // so it fails for any of the three that is absent as well as for a wrong order.
        const int terms = int(lines.indexOf(QStringLiteral("1 2 3.")));
        const int out = int(lines.indexOf(QStringLiteral("*** Output: Terms1_O")));
        const int checker = int(lines.indexOf(QStringLiteral("*** Output: Terms1_C")));
        QVERIFY2(terms > 1 && out > terms && checker > out, qPrintable(lines.join('|')));
        QCOMPARE(lines[out + 1], QStringLiteral("F = A + B."));
        QCOMPARE(lines[checker + 1], QStringLiteral("The tables are equivalent."));
        QVERIFY(!lines.join('|').contains(QStringLiteral("0 3.")));
        QVERIFY(gui.prompter.prompts.empty());

        // Cancelling the print dialog of Print All prints nothing; a following Print prints the
        // active window alone.
        QVERIFY(QFile::remove(pdf));
        // Returning false stands for Cancel. The earlier PDF has just been removed, so a file
        // found afterwards could only come from this job.
        printing->dialogs.print = [](QPrinter&, QWidget*) { return false; };
        gui.key(QKeySequence("Ctrl+L"));
        QVERIFY(!QFileInfo::exists(pdf));
        print_into(*printing, pdf);
        gui.key(QKeySequence("Ctrl+P"));
        const auto alone = pdf_pages(pdf);
        QCOMPARE(int(alone.size()), 1);
        // Exactly two lines means no title line and nothing from the other windows of the group.
        QCOMPARE(page_text(alone[0]).size(), 2);  // the page header and "F = A + B."
        QCOMPARE(page_text(alone[0]).last(), QStringLiteral("F = A + B."));

        // A window without another of its colour has nothing to print with it.
        gui.frame()->activate_document_window(other);
        gui.frame()->update_command_ui();
        QVERIFY(!gui.frame()->command(vrx::cmd::FilePrintAll)->isEnabled());
    }

    void printAllRefusesTwoGraphsOfOneGroup() {
        GuiFixture gui;
        // The maker is registered for the whole process, not for one fixture, so the flag keeps a
        // repeated run of this test from adding it twice.
        static bool registered = false;
        if (!registered) {
            vrx::add_page_source_maker([](QMdiSubWindow* window) -> std::unique_ptr<vrx::PageSource> {
                // Makes a source for FakeGraph windows only and returns null for all others, such
                // as the output window below.
                if (auto* graph = dynamic_cast<FakeGraph*>(window)) return std::make_unique<FakeGraphSource>(*graph);
                return nullptr;
            });
            registered = true;
        }
        // One colour shared by both graphs and the output window is what puts the three in one
        // group.
        const QColor colour = *gui.frame()->free_group_colour();
        for (int i = 0; i < 2; ++i) {
            auto* graph = new FakeGraph(colour);
            // The MDI area takes ownership of the graph, so the test does not delete it.
            gui.frame()->mdi_area()->addSubWindow(graph);
            graph->show();
        }
        vrx::COutWnd* output = gui.app().new_output_window(QStringLiteral("g_O"), colour);
        output->view()->setPlainText("F = X1.\n");
        const vrx::test::PrintAllRun run = vrx::test::print_all_from(gui, output, gui.path("graphs.pdf"));
        // The command stays enabled: the refusal comes as a message after Ctrl+L and before the
        // print dialog, hence no dialog counted below.
        QVERIFY(run.enabled);
        QCOMPARE(gui.prompter.only_text(), std::string(vrx::kPrintAllMoreThanOneGraph));
        QCOMPARE(run.asked, 0);
    }

    void printAllRefusesAWideTable() {
        GuiFixture gui;
        vrx::Cin* table = wide_state_table(gui);
        QVERIFY(table);
        vrx::COutWnd* output = gui.app().NewOutputWindow(*table, false, false);
        QVERIFY(output);
        output->view()->setPlainText("D1 = X1.\n");
        const QString pdf = gui.path("refused.pdf");
        const vrx::test::PrintAllRun refused = vrx::test::print_all_from(gui, output, pdf);
        QVERIFY(refused.enabled);
        QCOMPARE(gui.prompter.only_text(), std::string(vrx::kPrintAllWideTable));
        QCOMPARE(refused.asked, 0);
        QVERIFY(!QFileInfo::exists(pdf));

        // In landscape the table fits one page across, and Print All takes it.
        vrx::CPrinting* printing = vrx::CPrinting::of(gui.frame());
        printing->dialogs.setup = [](QPrinter& printer, QWidget*) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        // Runs the scripted setup, which changes the page geometry that both the strip count and
        // the next Print All use.
        gui.frame()->command(vrx::cmd::FilePrintSetup)->trigger();
        QCOMPARE(printing->orientation(), vrx::Orientation::Landscape);
        QCOMPARE(vrx::strip_count(printed(table), printing->geometry().grid()), 1);
        // Drops the refusal message of the first attempt, so the check below speaks for the second
        // one alone.
        gui.prompter.prompts.clear();
        const vrx::test::PrintAllRun run = vrx::test::print_all_from(gui, output, pdf);
        QVERIFY(gui.prompter.prompts.empty());
        QCOMPARE(run.asked, 1);
        const auto& pages = run.pages;
        QVERIFY(!pages.empty());
        QVERIFY(page_text(pages[0]).contains(QStringLiteral("*** State_Table: State_Table1 Page 1")));
        // The output text is looked for on the last page because output windows print after the
        // input window, however many pages the table takes.
        QVERIFY(page_text(pages.back()).contains(QStringLiteral("D1 = X1.")));
    }

    void previewShowsThePagesOfThePrint() {
        GuiFixture gui;
        QString body;
        for (int row = 1; row <= 150; ++row) body += QStringLiteral("%1,\n").arg(row % 8);
        vrx::Cin* window = vrx::test::new_terms_window(gui, 3, body);
        QVERIFY(window);
        vrx::CPrinting* printing = vrx::CPrinting::of(gui.frame());
        // Stays -1 if the preview never showed a page, which no predicted count can equal.
        int shown = -1;
        // The platform's preview dialog, closed once it has laid out its pages.
        QTimer poll;
        // The preview is modal, so trigger() below does not return until it closes. The timer
        // keeps firing inside the dialog's event loop and is the only thing here that can read the
        // page count and end it.
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            // Early ticks may find no dialog yet, or one that has laid out no pages; they just
            // wait for the next tick.
            if (!dialog) return;
            auto* view = dialog->findChild<QPrintPreviewWidget*>();
            if (!view || view->pageCount() == 0) return;
            shown = view->pageCount();
            dialog->reject();
        });
        // Must start before the command is triggered, as nothing after that line runs while the
        // preview is open.
        poll.start(20);
        gui.frame()->update_command_ui();
        gui.frame()->command(vrx::cmd::FilePrintPreview)->trigger();
        const vrx::PrintedText text = printed(window);
        QCOMPARE(shown, vrx::printed_page_count(text, printing->geometry().grid()).total());
        QVERIFY(shown >= 3);
    }
};

// Supplies main() with the application object and runs the private slots, initTestCase first.
QTEST_MAIN(PrintTest)
#include "print_test.moc"
