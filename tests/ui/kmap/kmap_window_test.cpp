// The Karnaugh-map window driven as a user does: Ctrl+K and dialog 110, the palette, clicks on
// the cells, Enter for a loop, F12 for a tutorial step, typing into the equation pane.

#include <QMdiArea>
#include <QSpinBox>

#include "kmap/kmap_messages.h"
#include "kmap/kmap_practice.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/grid_sel.h"
#include "ui/gui_fixture.h"
#include "ui/kmap/ckmap_view.h"
#include "ui/print/print_capture.h"
#include "ui/print/printing.h"
#include "ui/shell/command_ids.h"

namespace vrx::test {

namespace {

// Drives the map window with simulated keys and clicks, then checks the model, the pane, the
// scripted prompter's messages and printed or saved output. Typically a test builds a GuiFixture,
// gets its window from new_kmap_window and wraps it in a MapDriver, which turns minterm numbers
// and terms into clicks on the canvas. Modal dialogs block the key press that opens them, so a
// DialogScript with its steps must exist before the key is sent. Three tutorial tests share
// walk_to_the_solution, which loops what the model's own lists name. new_kmap_window gives nullptr
// when its dialog never came.
Cgraph* new_kmap_window(GuiFixture& gui, int variables, bool diagonal = true)
{
    DialogScript script;
    script.expect("INPUT KARNAUGH MAP FORMAT", [=](QDialog& dialog) {
        dialog.findChild<QSpinBox*>("edit1804")->setValue(variables);
        // ctl1817 is pressed only for a caller that passes false; otherwise the layout the dialog
        // starts with stands.
        if (!diagonal)
            click(dialog, "ctl1817");
        dialog.accept();
    });
    // Returns only after the dialog has closed, because the dialog's event loop runs inside this
    // call. The new window is therefore looked up afterwards.
    gui.key(QKeySequence("Ctrl+K"));
    auto* window = dynamic_cast<Cgraph*>(gui.frame()->active_document_window());
    // A map window opened earlier would also pass the cast, so the finished script is what shows
    // that the dialog was really answered.
    return script.done() ? window : nullptr;
}

// Holds a reference and owns nothing: the window must outlive the driver. View and model are
// fetched anew on each call, so a check made after a click reads the current state.
class MapDriver {
public:
    explicit MapDriver(Cgraph& window) : window_(window) {}
    // The cast to a reference throws std::bad_cast when the window holds another kind of view, so
    // a wrong window ends the test at once.
    CKMapView& view() const { return dynamic_cast<CKMapView&>(*window_.view()); }
    CKMap& model() const { return view().model(); }
    QWidget* surface() const { return window_.canvas()->viewport(); }
    QPoint device(int m) const
    {
        // Two conversions: the layout gives the centre of the minterm's cell in canvas
        // coordinates, and to_viewport turns that into the coordinates a mouse event needs. Aiming
        // at the centre leaves room for the rounding in toPoint.
        const MapPoint c = view().geometry().value_centre(model().layout(), m);
        return window_.canvas()->to_viewport(QPointF(c.x, c.y)).toPoint();
    }

    void tool(KMapTool tool) const
    {
        // The enum value serves as the palette row: value 0 is clicked at y = 12, value 2 at 2 *
        // kRowHeight + 12. The order of KMapTool and the order of the palette's rows must stay the
        // same, or a test picks the wrong tool.
        const int row = static_cast<int>(tool);
        QTest::mouseClick(window_.palette(), Qt::LeftButton, {},
                          QPoint(CGridSel::kWidth / 2, CGridSel::kRowHeight * row + 12));
    }
    void click(int m) const { QTest::mouseClick(surface(), Qt::LeftButton, {}, device(m)); }
    void plot(const std::vector<int>& minterms) const
    {
        // One choice of tool serves all the clicks that follow; it stays selected between them.
        tool(KMapTool::PlotOnes);
        for (int m : minterms)
            click(m);
    }
    // Selects the term's cells with the Loop tool and presses Enter.
    void loop(const ChartTerm& term) const
    {
        tool(KMapTool::Loop);
        // The term becomes a loop of the current layout and then a list of minterms, so the same
        // term can be looped on any layout. A term with one literal on a three-variable map gives
        // four clicks before Enter.
        const CKMapLoop cells = loop_of_term(term, model().layout());
        for (int m : loop_minterms(cells, model().layout()))
            click(m);
        QTest::keyClick(surface(), Qt::Key_Return);
    }
    // The keys go straight to the pane, so it need not have the focus. The text lands at the
    // cursor, which lets walk_to_the_solution add to an equation in two parts.
    void type(const QString& text) const { QTest::keyClicks(view().pane(), text); }
    // "A'B C" for a product over the map's names.
    QString product(const ChartTerm& term) const
    {
        const int n = model().layout().variables();
        // An empty mask fixes no variable, so the term covers the whole map. Without this case the
        // joined list would be empty text instead of the constant.
        if (term.mask == 0)
            return QStringLiteral("1");
        QStringList literals;
        for (int i = 0; i < n; ++i) {
            // The first name belongs to the highest bit. With A, B, C, mask 110 and data 010: A is
            // in the mask with data 0 and gives A', B has data 1 and gives B, C is outside the
            // mask and is left out, so the result is "A' B".
            const std::uint32_t bit = std::uint32_t{1} << (n - 1 - i);
            if ((term.mask & bit) == 0)
                continue;
            QString name = QString::fromStdString(model().names().names(names_list::Variables)[static_cast<std::size_t>(i)]);
            literals << name + ((term.data & bit) ? QString() : QStringLiteral("'"));
        }
        return literals.join(' ');
    }

private:
    Cgraph& window_;
};

}  // namespace

// QtTest runs the private slots as tests; the helper below stands outside that section so that it
// is not run by itself. Every test builds its own fixture, which keeps settings, prompts and
// windows apart.
class KMapWindowTest : public QObject {
    Q_OBJECT

    // Walks the tutorial (Sum-of-Products, all terms at once) from the map to "Correct Solution !".
    void walk_to_the_solution(GuiFixture& gui, MapDriver& d)
    {
        DialogScript script;
        script.expect("Tutorial Options", [](QDialog& dialog) {
            click(dialog, "ctl2117");
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+Shift+T"));
        QVERIFY(script.done());
        QCOMPARE(d.model().tutor_state(), TutorState::EnterMap);
        // F12 declares the map entered; only then does the tutor ask for the essential prime
        // implicants.
        gui.key(QKeySequence(Qt::Key_F12));
        QCOMPARE(d.model().tutor_state(), TutorState::LoopEssentials);
        // Copied before the first loop is drawn, so the walk follows a fixed plan while the model
        // changes under it.
        const MapMinimum lists = d.model().tutor_lists();
        QStringList typed;
        for (const ChartTerm& term : lists.essentials) {
            d.loop(term);
            typed << d.product(term);
        }
        // Pressed even when there was nothing to loop. With no essentials the tutor skips the
        // typing step and goes straight to LoopRemaining, which is why the checks below depend on
        // the two lists.
        gui.key(QKeySequence(Qt::Key_F12));
        if (!lists.essentials.empty()) {
            QCOMPARE(d.model().tutor_state(), TutorState::TypeEssentials);
            QVERIFY(d.view().pane()->hasFocus() || !d.view().pane()->isReadOnly());
            // Only the products are typed. The tutorial supplies the start of the equation and its
            // full stop: on the constant map, typing "1" ends as "F = 1.".
            d.type(typed.join(QStringLiteral(" + ")));
            gui.key(QKeySequence(Qt::Key_F12));
        }
        if (!lists.products.empty()) {
            QCOMPARE(d.model().tutor_state(), TutorState::LoopRemaining);
            QStringList remaining;
            // Only the first listed product is followed; the tutor has to accept it as a complete
            // choice for the remaining cells.
            for (const ChartTerm& term : lists.products.front()) {
                d.loop(term);
                remaining << d.product(term);
            }
            gui.key(QKeySequence(Qt::Key_F12));
            QCOMPARE(d.model().tutor_state(), TutorState::TypeRemaining);
            // Continues the line the essentials began: after "A' B" this types " + B C". Without
            // essentials nothing stands before it, so the leading plus is dropped.
            d.type((typed.isEmpty() ? QString() : QStringLiteral(" + ")) + remaining.join(QStringLiteral(" + ")));
            gui.key(QKeySequence(Qt::Key_F12));
        }
        // Logged before the comparison, so that a failed run shows what the tutor objected to.
        for (const std::string& text : gui.prompter.texts())
            qInfo("message: %s", text.c_str());
        QCOMPARE(gui.prompter.texts().back(), std::string(kmap_text::kTutorCorrect));
        QVERIFY(!d.model().tutorial_on());
    }

private slots:
    void tutorOnAMapWithoutEssentialImplicants()
    {
        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 3);
        QVERIFY(window);
        MapDriver d(*window);
        // These six ones form a ring of pairs, 0-1-5-7-6-2-0. Each one lies in two pairs, so no
        // pair is essential, and the walk takes the branch with an empty essentials list.
        d.plot({0, 1, 2, 5, 6, 7});
        // Confirms that a click meant for minterm 6 reached that cell, before the tutorial builds
        // on the plotted map.
        QCOMPARE(d.model().map().cell(6).value, CellValue::One);
        walk_to_the_solution(gui, d);
        QVERIFY(d.view().pane()->toPlainText().endsWith('.'));
        // The closing message is the single prompt, so no loop and no typed term was refused on
        // the way.
        QCOMPARE(gui.prompter.prompts.size(), std::size_t{1});
    }

    void tutorOnACyclicMap()
    {
        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 4);
        QVERIFY(window);
        MapDriver d(*window);
        // A ring of eight ones, 0-1-5-7-15-14-10-8-0, again with two pairs over each one and so no
        // essential prime implicant. Four pairs are needed to cover it.
        d.plot({0, 1, 5, 7, 8, 10, 14, 15});
        walk_to_the_solution(gui, d);
        QCOMPARE(gui.prompter.prompts.size(), std::size_t{1});
    }

    void tutorOnAConstantMap()
    {
        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 4);
        QVERIFY(window);
        MapDriver d(*window);
        // One click on this palette row sets every cell. The whole map is then a single term with
        // an empty mask, so the driver loops all 16 cells and types "1".
        d.tool(KMapTool::FillOnes);
        QCOMPARE(d.model().map().cell(9).value, CellValue::One);
        walk_to_the_solution(gui, d);
        QCOMPARE(d.view().pane()->toPlainText(), QStringLiteral("F = 1."));
    }

    void printedPagesFlagTheTutorialMode()
    {
        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 3);
        QVERIFY(window);
        MapDriver d(*window);
        d.plot({0, 1, 5});
        CPrinting* printing = CPrinting::of(gui.frame());
        // The first line of the printed page: the page header.
        const auto header = [&](const QString& name) {
            const QString pdf = gui.path(name);
            // The target has to be set before Ctrl+P, since the key prints at once and the PDF is
            // read right after it.
            print_into(*printing, pdf);
            gui.key(QKeySequence("Ctrl+P"));
            const auto pages = pdf_pages(pdf);
            const QStringList lines = pages.empty() ? QStringList() : page_text(pages.front());
            // A missing page or line gives an empty string, so the startsWith check fails with a
            // message instead of front() being called on an empty list.
            return lines.isEmpty() ? QString() : lines.front();
        };
        const QString plain = header(QStringLiteral("plain.pdf"));
        QVERIFY2(plain.startsWith("Vorlix, 2nd Ed. Modified: "), qPrintable(plain));

        DialogScript script;
        script.expect("Tutorial Options", [](QDialog& dialog) { dialog.accept(); });
        gui.key(QKeySequence("Ctrl+Shift+T"));
        QVERIFY(script.done());
        QVERIFY(d.model().tutorial_on());
        const QString tutorial = header(QStringLiteral("tutorial.pdf"));
        QVERIFY2(tutorial.startsWith("Vorlix, 2nd Ed. VUV Modified: "), qPrintable(tutorial));

        // The same key leaves the mode, this time without a dialog. The third page shows that the
        // mark follows the mode at the time of printing.
        gui.key(QKeySequence("Ctrl+Shift+T"));
        QVERIFY(!d.model().tutorial_on());
        const QString after = header(QStringLiteral("after.pdf"));
        QVERIFY2(after.startsWith("Vorlix, 2nd Ed. Modified: "), qPrintable(after));
    }

    void practiceMapWalkedWithHintsEndsWithASummary()
    {
        GuiFixture gui;
        DialogScript script;
        script.expect("New Practice Map", [](QDialog& dialog) {
            // The number of variables, the seed and ctl2117 settle the problem. The 4 and the 7
            // must match the arguments of make_practice_map below, or the two maps differ.
            dialog.findChild<QSpinBox*>("practiceVariables")->setValue(4);
            set_field(dialog, "practiceSeed", "7");
            click(dialog, "ctl2117");
            dialog.accept();
        });
        // Reached from the Input menu with no map open.
        gui.frame()->update_command_ui();
        QVERIFY(gui.frame()->command(cmd::NewPracticeMap)->isEnabled());
        gui.frame()->command(cmd::NewPracticeMap)->trigger();
        QVERIFY(script.done());
        auto* window = dynamic_cast<Cgraph*>(gui.frame()->active_document_window());
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Practice 4 SOP 7"));
        MapDriver d(*window);
        // The map is the seed's problem, entered: the tutor waits for the essentials.
        const CKMap problem = make_practice_map({4, EquationForm::SumOfProducts, false, 7});
        // Compares all 2^4 cells with a map made apart from the window, so it shows that the
        // dialog's values reached the generator unchanged.
        for (int m = 0; m < 16; ++m)
            QCOMPARE(d.model().map().cell(m).visible(), problem.map().cell(m).visible());
        QCOMPARE(d.model().tutor_state(), TutorState::LoopEssentials);
        QVERIFY(gui.frame()->status_text().startsWith(QStringLiteral("Essential prime implicants left: ")));
        // A copy again: the essentials are still needed as a list after they have been looped.
        const MapMinimum lists = d.model().tutor_lists();
        QVERIFY(!lists.essentials.empty());

        // One mistake on purpose: a single cell inside a larger prime implicant.
        const int cell = d.model().map().cells()[0].value == CellValue::One ? 0 : [&] {
            // Gives the lowest minterm holding a 1. The -1 would need a map without ones, which
            // the check for essentials above rules out.
            for (int m = 0; m < 16; ++m)
                if (d.model().map().cell(m).value == CellValue::One)
                    return m;
            return -1;
        }();
        d.tool(KMapTool::Loop);
        d.click(cell);
        // The refusal depends on seed 7: the chosen 1 must be part of a larger prime implicant, or
        // looping it alone would be correct and the count of one mistake below would be wrong.
        QTest::keyClick(d.surface(), Qt::Key_Return);
        QCOMPARE(gui.prompter.texts().back(), std::string(kmap_text::kNotPrime));
        // The refused loop stays behind as an outline among the tutor's marks.
        QCOMPARE(d.model().tutor_marks().loops.size(), std::size_t{1});

        // Every essential by its hint: the marked cell names the prime implicant to loop.
        QStringList typed;
        // One hint for each essential. The fixed list gives the number of rounds, since the
        // tutor's own count shrinks with every loop.
        for (std::size_t k = 0; k < lists.essentials.size(); ++k) {
            gui.key(QKeySequence("Ctrl+H"));
            QCOMPARE(d.model().tutor_marks().cells.size(), std::size_t{1});
            const auto minterm_of = [&](int m) { return minterm(static_cast<std::uint32_t>(m), 4); };
            const int marked = d.model().tutor_marks().cells.front();
            // The hint gives a cell, not a term. The cell is turned into a full minterm, and the
            // first listed essential that contains it is the one to loop.
            const auto essential = std::find_if(lists.essentials.begin(), lists.essentials.end(),
                                                [&](const ChartTerm& e) { return term_contains(e, minterm_of(marked)); });
            QVERIFY(essential != lists.essentials.end());
            d.loop(*essential);
            typed << d.product(*essential);
        }
        QVERIFY(gui.frame()->status_text().startsWith(QStringLiteral("Essential prime implicants left: 0")));
        gui.key(QKeySequence(Qt::Key_F12));
        QCOMPARE(d.model().tutor_state(), TutorState::TypeEssentials);
        d.type(typed.join(QStringLiteral(" + ")));
        gui.key(QKeySequence(Qt::Key_F12));
        if (!lists.products.empty()) {
            QCOMPARE(d.model().tutor_state(), TutorState::LoopRemaining);
            // Remaining loops by the hints' outlines until the hint says the solution is there.
            for (;;) {
                // The loop has no count of its own: it ends when a hint leaves no outline. Each
                // round must therefore loop the outlined term, or the same hint would come back
                // for ever.
                gui.key(QKeySequence("Ctrl+H"));
                if (d.model().tutor_marks().loops.empty())
                    break;
                // Taken by value, because looping changes the model that holds the marks.
                const ChartTerm next = d.model().tutor_marks().loops.front();
                d.loop(next);
                typed << d.product(next);
            }
            gui.key(QKeySequence(Qt::Key_F12));
            QCOMPARE(d.model().tutor_state(), TutorState::TypeRemaining);
            // Here the whole equation is replaced rather than continued, so "F = " is typed too.
            // By now the list holds the essentials followed by the remaining terms.
            d.view().pane()->selectAll();
            d.type(QStringLiteral("F = ") + typed.join(QStringLiteral(" + ")));
            gui.key(QKeySequence(Qt::Key_F12));
        }
        // "Correct Solution !", then the summary of the run.
        const std::vector<std::string> texts = gui.prompter.texts();
        // Guards the index below: with fewer than two messages the unsigned size() - 2 would wrap
        // round to a huge number.
        QVERIFY(texts.size() >= 2);
        QCOMPARE(texts[texts.size() - 2], std::string(kmap_text::kTutorCorrect));
        const QString summary = QString::fromStdString(texts.back());
        // The one deliberate mistake has to appear twice, under the step where it was made and in
        // the total.
        QVERIFY2(summary.contains(QStringLiteral("2. Loop essential prime implicants: 1")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Mistakes in all: 1")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("Hints used: %1").arg(d.model().tutor_log().hints)), qPrintable(summary));
        // A lower bound only: each essential took one hint, and the remaining terms may have added
        // more.
        QVERIFY(d.model().tutor_log().hints >= int(lists.essentials.size()));
        QVERIFY(!d.model().tutorial_on());
    }

    void commandsFollowTheEquationPaneAsItIsTyped()
    {
        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 3);
        QVERIFY(window);
        MapDriver d(*window);
        d.plot({0, 1});
        // The actions are read directly, without update_command_ui, because the test is about them
        // changing by themselves while the text is typed.
        QAction* check = gui.frame()->command(cmd::CheckSolution);
        QAction* plot = gui.frame()->command(cmd::PlotMapFromEquation);
        QVERIFY(!check->isEnabled() && !plot->isEnabled());
        // No menu is opened: the keys work as soon as the pane holds text.
        d.tool(KMapTool::Text);
        // Minterms 0 and 1 of three variables differ only in C, so A'B' is the right answer for
        // the plotted map.
        d.type(QStringLiteral("F = A'B'."));
        QVERIFY(check->isEnabled() && plot->isEnabled());
        gui.key(QKeySequence("Ctrl+Shift+S"));
        QCOMPARE(gui.prompter.only_text(), std::string(kmap_text::kCorrectSolution));
        d.view().pane()->selectAll();
        QTest::keyClick(d.view().pane(), Qt::Key_Delete);
        QVERIFY(!check->isEnabled() && !plot->isEnabled());
    }

    void enteringTheTutorialAsksBeforeRemovingLoopsAndEquation()
    {
        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 3);
        QVERIFY(window);
        MapDriver d(*window);
        d.view().pane()->setPlainText(QStringLiteral("F = A'B'."));
        // Plots the map from the equation in the pane. Its single product leaves a single loop,
        // which together with the text is the work the question is about.
        d.view().plot(PlotOption::EraseAll);
        QCOMPARE(d.model().map().loops().size(), std::size_t{1});
        // No: nothing changes, no options dialog.
        gui.prompter = ScriptedPrompter({Answer::No});
        // No DialogScript exists at this point, so an options dialog opened in spite of the No
        // would have nobody to answer it.
        gui.key(QKeySequence("Ctrl+Shift+T"));
        QCOMPARE(gui.prompter.only_text(), std::string(kmap_text::kTutorialClearsWork));
        QVERIFY(!d.model().tutorial_on());
        QCOMPARE(d.model().map().loops().size(), std::size_t{1});
        QCOMPARE(d.view().pane()->toPlainText(), QStringLiteral("F = A'B'."));
        // Yes: the options dialog, then the mode starts on a cleared map.
        gui.prompter = ScriptedPrompter({Answer::Yes});
        DialogScript script;
        script.expect("Tutorial Options", [](QDialog& dialog) { dialog.accept(); });
        gui.key(QKeySequence("Ctrl+Shift+T"));
        QVERIFY(script.done());
        QVERIFY(d.model().tutorial_on());
        QVERIFY(d.model().map().loops().empty());
        // Leaving and entering again with only the mode's own start of an equation asks nothing.
        gui.key(QKeySequence("Ctrl+Shift+T"));
        // The new prompter holds no answers and no past prompts, so the final check sees only what
        // this third entry asks.
        gui.prompter = ScriptedPrompter();
        // The finished first script still polls, but without steps it closes a dialog only after
        // more than 600 polls of 5 ms, so this one answers first.
        DialogScript again;
        again.expect("Tutorial Options", [](QDialog& dialog) { dialog.accept(); });
        gui.key(QKeySequence("Ctrl+Shift+T"));
        QVERIFY(again.done());
        QVERIFY(gui.prompter.prompts.empty());
    }

    void printedMapCarriesItsEquationOnTheLocalesPaper()
    {
        const QByteArray locale = qgetenv("LC_ALL");
        const auto paper_under = [](const char* name) {
            // Set before the fixture is built, since the application picks its paper while it
            // starts. The fixture ends with the lambda, so each locale gets a fresh application.
            qputenv("LC_ALL", name);
            GuiFixture gui;
            return CPrinting::of(gui.frame())->printer().pageLayout().pageSize().id();
        };
        QCOMPARE(paper_under("de_DE.UTF-8"), QPageSize::A4);
        // Canada uses the metric system but prints on Letter, so the paper must come from the
        // territory and not from the units.
        QCOMPARE(paper_under("en_CA.UTF-8"), QPageSize::Letter);
        qputenv("LC_ALL", locale);

        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 4);
        QVERIFY(window);
        MapDriver d(*window);
        d.view().pane()->setPlainText(QStringLiteral("F = B'D' + A B."));
        d.view().plot(PlotOption::EraseAll);
        const QString pdf = gui.path(QStringLiteral("map.pdf"));
        print_into(*CPrinting::of(gui.frame()), pdf);
        gui.key(QKeySequence("Ctrl+P"));
        const auto pages = pdf_pages(pdf);
        QCOMPARE(pages.size(), std::size_t{1});
        // The equation is the last text on the page, below the map; the count of one page was
        // checked first so that front() is valid.
        QCOMPARE(page_text(pages.front()).back(), QStringLiteral("F = B'D' + A B."));
    }

    void refusalsShowTheirMessages()
    {
        GuiFixture gui;
        Cgraph* window = new_kmap_window(gui, 4);
        QVERIFY(window);
        MapDriver d(*window);
        d.plot({0, 1, 2});
        d.tool(KMapTool::Loop);
        d.click(0);
        d.click(1);
        d.click(2);
        // Cells 0, 1 and 2 are three cells, and a loop needs a power of two. The refusal leaves
        // them selected, which the next step relies on.
        QTest::keyClick(d.surface(), Qt::Key_Return);
        QCOMPARE(gui.prompter.texts().back(), std::string(kmap_text::kNotALoop));
        QCOMPARE(d.model().map().selection().size(), std::size_t{3});
        d.tool(KMapTool::PlotOnes);
        // Cell 1 is still part of the refused selection, so plotting on it is refused as well.
        d.click(1);
        QCOMPARE(gui.prompter.texts().back(), std::string(kmap_text::kModifySelected));
        // Undo takes the last plot back.
        QVERIFY(window->undo_stack().canUndo());
        // The equation pane refuses a character a document cannot hold, naming it.
        d.tool(KMapTool::Text);
        QVERIFY(!d.view().pane()->isReadOnly());
        const QString before = d.view().pane()->toPlainText();
        d.type(QStringLiteral("F = A"));
        // The prime sign has no Latin-1 code, which keyClicks relies on, so the event is sent with
        // its text. 0x2032 is above 0xFF, the largest code a document stores.
        QTest::sendKeyEvent(QTest::Click, d.view().pane(), Qt::Key_unknown, QStringLiteral("\u2032"), Qt::NoModifier);
        QCOMPARE(gui.prompter.texts().back(), std::string("U+2032 cannot be stored: a document holds characters up to U+00FF only."));
        QVERIFY(d.view().pane()->toPlainText().endsWith(QStringLiteral("F = A")));
    }

    void aNewMapWindowShowsTheWholeMapWhenTheAreaAllows()
    {
        GuiFixture gui;
        // A small main window (as on a small or scaled screen): three fifths of its area would cut
        // the five-variable map off.
        gui.frame()->showNormal();
        // Has to follow showNormal, so that the size applies to a window that is not maximised.
        // The events are then processed before the area is measured.
        gui.frame()->resize(760, 520);
        QApplication::processEvents();
        QMdiArea* area = gui.frame()->mdi_area();
        Cgraph* window = new_kmap_window(gui, 5, false);
        QVERIFY(window);
        // With an area 750 wide, three fifths is 450: the window must have grown past that to show
        // the map, yet stay within the area.
        QVERIFY(window->width() > area->width() * 3 / 5);
        QCOMPARE(window->missing_room(), QSize(0, 0));
        QVERIFY(window->width() <= area->width() && window->height() <= area->height());
    }

    void enteredNamesLabelTheMapAndItsEquations()
    {
        GuiFixture gui;
        DialogScript script;
        script.expect("INPUT KARNAUGH MAP FORMAT", [](QDialog& dialog) {
            dialog.findChild<QSpinBox*>("edit1804")->setValue(3);
            click(dialog, "ctl1809");
            dialog.accept();
        });
        // Both steps are queued before the key. One script can serve both dialogs because NAMES
        // opens after the first step has returned.
        script.expect("NAMES", [](QDialog& dialog) {
            set_field(dialog, "ctl737", "P");
            set_field(dialog, "ctl738", "Q");
            set_field(dialog, "ctl739", "R");
            set_field(dialog, "ctl753", "G");
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+K"));
        QVERIFY(script.done());
        auto* window = dynamic_cast<Cgraph*>(gui.frame()->active_document_window());
        QVERIFY(window);
        MapDriver d(*window);
        QCOMPARE(d.model().names().names(names_list::Variables), (NameList{"P", "Q", "R"}));
        QCOMPARE(window->params().namesMode, '1');
        d.plot({0, 1});
        d.view().derive(EquationForm::SumOfProducts);
        // Minterms 0 and 1 give P'Q' with the entered names, and the name typed into ctl753 takes
        // the place of F.
        QCOMPARE(d.view().pane()->toPlainText(), QStringLiteral("G  =  P'Q' .\n\n"));
    }

    void screenshotsOfTextbookMaps()
    {
        // Without this variable no picture is written, but the checks on loops, marks and the
        // shown solution still run.
        const QString shots = qEnvironmentVariable("VRX_SHOT_DIR");
        GuiFixture gui;
        Cgraph* four = new_kmap_window(gui, 4);
        QVERIFY(four);
        MapDriver d(*four);
        d.view().pane()->setPlainText("F = B'D' + A B + C D.");
        d.view().plot(PlotOption::EraseAll);
        // Each of the three products becomes one loop of its own.
        QCOMPARE(d.model().map().loops().size(), std::size_t{3});
        if (!shots.isEmpty()) {
            four->resize(820, 620);
            QVERIFY(four->export_image(shots + "/kmap-four-variables.png"));
            four->grab().save(shots + "/kmap-four-variables-window.png");
        }
        // A practice map in tutorial mode with a hint's mark and a refused loop's outline.
        DialogScript practice;
        practice.expect("New Practice Map", [&](QDialog& dialog) {
            set_field(dialog, "practiceSeed", "7");
            // The picture has to be taken before accept(), while the dialog is still open.
            if (!shots.isEmpty())
                dialog.grab().save(shots + "/kmap-practice-dialog.png");
            dialog.accept();
        });
        gui.frame()->command(cmd::NewPracticeMap)->trigger();
        QVERIFY(practice.done());
        auto* tutor = dynamic_cast<Cgraph*>(gui.frame()->active_document_window());
        QVERIFY(tutor);
        MapDriver p(*tutor);
        gui.key(QKeySequence("Ctrl+H"));
        QVERIFY(!p.model().tutor_marks().empty());
        if (!shots.isEmpty()) {
            tutor->resize(820, 620);
            gui.frame()->grab().save(shots + "/kmap-practice-hint.png");
        }
        // Shows the whole solution, and the log records that it was shown.
        gui.key(QKeySequence("Ctrl+Shift+H"));
        QVERIFY(p.model().tutor_log().solution_shown);
        if (!shots.isEmpty())
            gui.frame()->grab().save(shots + "/kmap-practice-solution.png");
        Cgraph* five = new_kmap_window(gui, 5, true);
        QVERIFY(five);
        MapDriver e(*five);
        e.view().pane()->setPlainText("F = A B'D' + A'C E + B C D E + A'B'C'D'E'.");
        e.view().plot(PlotOption::EraseAll);
        // Four products over five variables, hence four loops, which also covers the layout with
        // the larger map.
        QCOMPARE(e.model().map().loops().size(), std::size_t{4});
        if (!shots.isEmpty()) {
            five->resize(900, 680);
            QVERIFY(five->export_image(shots + "/kmap-five-diagonal.png"));
            five->grab().save(shots + "/kmap-five-diagonal-window.png");
        }
    }
};

}  // namespace vrx::test

QTEST_MAIN(vrx::test::KMapWindowTest)
#include "kmap_window_test.moc"
