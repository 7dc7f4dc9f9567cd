// The state graph window driven like a user: Ctrl+G and dialog 108, placing states, drawing
// arcs, labelling them, editing, moving and deleting with the questions, undo and redo, the
// close guard of the in-place editor, zoom, export, and saving and reopening.

#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/vrx_doc.h"
#include "graph/graph_messages.h"
#include "graph/state_graph_payload.h"
#include "ui/graph/graph_view_registry.h"
#include "ui/graph/in_place_editor.h"
#include "ui/graph/graph_driver.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/dialog_parts.h"
#include "ui/shell/text_convert.h"

using vrx::CArc;
using vrx::CGrfState;
using vrx::Point;
using vrx::ToolMode;
using vrx::test::GraphDriver;
using vrx::test::GraphFormat;
using vrx::test::GuiFixture;

namespace {

std::string text_of(std::string_view text) { return std::string(text); }

// A Mealy graph S0 -> S1 with a label, and S1 -> S0.
struct TwoStates {
    CGrfState* s0;
    CGrfState* s1;
};

TwoStates two_states(const GraphDriver& driver) {
    CGrfState& s0 = driver.place({100, -100});
    CGrfState& s1 = driver.place({300, -100});
    driver.arc(GraphDriver::right_of(s0), {}, GraphDriver::left_of(s1));
    driver.arc(GraphDriver::bottom_of(s1), {{310, -200}, {110, -200}}, GraphDriver::bottom_of(s0));
    return {&s0, &s1};
}

}  // namespace

class StateGraphTest : public QObject {
    Q_OBJECT

    vrx::SilentPrompter gui_prompter_;

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void ctrlGOpensAGraphWindowWithItsPalette() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui, {2, 1});
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("State_Graph1"));
        QCOMPARE(window->palette()->rows(),
                 QStringList({"State", "Arc", "Label", "Comm", "Edit", "Move", "Del"}));
        QCOMPARE(window->palette()->selected_row(), 0);
        QCOMPARE(window->params().inputCount, 2);
        QCOMPARE(window->params().outputCount, 1);
        QCOMPARE(window->palette()->width(), vrx::CGridSel::kWidth);
        // Row 2 is the Arc tool (mode 3); a click below the last row does nothing.
        GraphDriver driver(*window);
        driver.tool(ToolMode::Arc);
        QCOMPARE(window->tool_mode(), 3);
        QTest::mouseClick(window->palette(), Qt::LeftButton, {}, QPoint(30, 7 * 24 + 2));
        QCOMPARE(window->tool_mode(), 3);
        QVERIFY(gui.prompter.prompts.empty());
    }

    void placedStatesTakeDefaultNamesAndUndoRemovesThemOneByOne() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        driver.place({100, -100});
        driver.place({300, -100});
        QCOMPARE(driver.graph().states.size(), 2u);
        QCOMPARE(driver.graph().states[0]->name, "S0");
        QCOMPARE(driver.graph().states[1]->name, "S1");
        QCOMPARE(gui.frame()->status_text(), QString::fromLatin1(vrx::graph_message_text(vrx::graph_msg::UndoNewState).data()));
        // The box holds the name at the click, grown by the edit margin.
        const vrx::Rect box = driver.graph().states[0]->box.normalized();
        QVERIFY(box.left <= 96 && box.left >= 94);
        QVERIFY(box.bottom >= -97 && box.bottom <= -94);
        QVERIFY(driver.window().isWindowModified());

        gui.key(QKeySequence("Ctrl+Z"));
        QCOMPARE(driver.graph().states.size(), 1u);
        gui.key(QKeySequence("Ctrl+Z"));
        QVERIFY(driver.graph().states.empty());
        QVERIFY(!driver.window().isWindowModified());
        gui.key(QKeySequence("Ctrl+Shift+Z"));
        gui.key(QKeySequence("Ctrl+Shift+Z"));
        QCOMPARE(driver.graph().states.size(), 2u);
        QCOMPARE(driver.graph().states[1]->name, "S1");
        // The next name goes on counting.
        driver.place({500, -100});
        QCOMPARE(driver.graph().states.back()->name, "S2");
    }

    void arcsRunFromBorderToBorderAndDangleOnADoubleClick() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        const auto [s0, s1] = two_states(driver);
        QCOMPARE(s0->arcs.size(), 1u);
        const CArc& forward = *s0->arcs[0];
        QCOMPARE(forward.from, s0);
        QCOMPARE(forward.to, s1);
        QCOMPARE(forward.points.size(), 2u);
        QCOMPARE(forward.points.front().x, s0->box.normalized().right - 1);  // snapped onto the edge
        QCOMPARE(forward.points.back().x, s1->box.normalized().left);
        QCOMPARE(forward.head.corners[0], forward.points.back());
        const CArc& back = *s1->arcs[0];
        QCOMPARE(back.to, s0);
        QCOMPARE(back.points.size(), 4u);

        // A self-loop keeps its first point on the box.
        driver.arc(GraphDriver::top_of(*s0), {{130, -40}, {80, -40}}, GraphDriver::top_of(*s0));
        const CArc& loop = *s0->arcs.back();
        QVERIFY(loop.self_loop());
        QCOMPARE(loop.points.size(), 4u);

        // A click off every border starts nothing; a double-click ends an arc dangling.
        driver.tool(ToolMode::Arc);
        driver.click({200, -300});
        QCOMPARE(s0->arcs.size(), 2u);
        driver.move(GraphDriver::left_of(*s0));
        driver.click(GraphDriver::left_of(*s0));
        driver.click({40, -150});
        driver.double_click({40, -250});
        QCOMPARE(s0->arcs.size(), 3u);
        QVERIFY(s0->arcs.back()->dangles());
        QCOMPARE(s0->arcs.back()->points.back(), (Point{40, -250}));
    }

    void draggingFromAStateDrawsArcsAndSelfLoops() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui);
        GraphDriver driver(*window);
        CGrfState& s0 = driver.place({100, -100});
        CGrfState& s1 = driver.place({400, -100});
        driver.tool(ToolMode::Arc);
        driver.move(GraphDriver::centre_of(s0));
        QVERIFY(gui.frame()->status_text().startsWith("Drag to another state"));

        // Inside one state, released inside another: an arc from edge to edge.
        driver.drag(GraphDriver::centre_of(s0), GraphDriver::centre_of(s1));
        QCOMPARE(s0.arcs.size(), 1u);
        const CArc& arc = *s0.arcs[0];
        QCOMPARE(arc.to, &s1);
        QCOMPARE(arc.points.size(), 2u);
        QCOMPARE(arc.points.front().x, s0.box.normalized().right - 1);
        QCOMPARE(arc.points.back().x, s1.box.normalized().left);

        // Released on the same state: a self-loop above it.
        const Point c1 = GraphDriver::centre_of(s1);
        driver.drag(c1, {c1.x + 12, c1.y});
        QCOMPARE(s1.arcs.size(), 1u);
        QVERIFY(s1.arcs[0]->self_loop());
        for (const Point& p : s1.arcs[0]->points) QVERIFY(p.y >= s1.box.normalized().bottom - 1);

        // Released on the paper: the drawing goes on click by click and ends on a border.
        driver.drag(GraphDriver::centre_of(s1), {250, -300});
        QCOMPARE(s1.arcs.size(), 1u);  // still being drawn
        driver.move(GraphDriver::bottom_of(s0));
        driver.click(GraphDriver::bottom_of(s0));
        QCOMPARE(s1.arcs.size(), 2u);
        const CArc& back = *s1.arcs[1];
        QCOMPARE(back.to, &s0);
        QCOMPARE(back.points.size(), 3u);
        QCOMPARE(back.points[1], (Point{250, -300}));

        // A plain click inside a state starts nothing, and undo takes the arcs back one by one.
        driver.click(GraphDriver::centre_of(s0));
        QCOMPARE(s0.arcs.size(), 1u);
        gui.key(QKeySequence("Ctrl+Z"));
        QCOMPARE(driver.graph().states[1]->arcs.size(), 1u);
        QVERIFY(gui.prompter.prompts.empty());
    }

    void escDropsTheArcBeingDrawn() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        CGrfState& s0 = driver.place({100, -100});
        driver.tool(ToolMode::Arc);
        driver.move(GraphDriver::right_of(s0));
        driver.click(GraphDriver::right_of(s0));
        driver.click({200, -200});
        gui.key(QKeySequence(Qt::Key_Escape));
        driver.click({250, -250});
        QVERIFY(s0.arcs.empty());
        QCOMPARE(driver.window().undo_stack().count(), 1);
    }

    void labelsAreCheckedInTheEditor() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui, {1, 1}));
        const auto [s0, s1] = two_states(driver);
        const CArc& forward = *s0->arcs[0];
        const Point middle{(forward.points[0].x + forward.points[1].x) / 2, forward.points[0].y};
        driver.tool(ToolMode::Label);
        driver.click(middle);
        QVERIFY(driver.window().editor());
        QVERIFY(forward.labelEditing);
        driver.enter("01/1");
        // 1002 with its values; the editor stays with the text typed.
        QCOMPARE(gui.prompter.only_text(), "The number of input variables is 2 !\n It must be 1 !");
        QVERIFY(driver.window().editor());
        QCOMPARE(driver.window().editor()->text(), QStringLiteral("01/1"));
        driver.enter("1/0,0/1");
        QVERIFY(!driver.window().editor());
        QVERIFY(forward.labels);
        QVERIFY(forward.labelled);
        QCOMPARE(forward.labels->labels.size(), 2u);
        QCOMPARE(forward.labels->display_text(), "1/0,0/1");

        // The arc has its label; a second label there is refused.
        gui.prompter.prompts.clear();
        driver.tool(ToolMode::Label);
        driver.click(middle);
        QCOMPARE(gui.prompter.only_text(), text_of(vrx::graph_text::ArcAlreadyLabelled));

        // Esc on a new label list leaves the arc without one.
        const CArc& back = *s1->arcs[0];
        driver.click(back.points[1]);
        QVERIFY(driver.window().editor());
        QTest::keyClick(driver.window().editor(), Qt::Key_Escape);
        QVERIFY(!driver.window().editor());
        QVERIFY(!back.labels);
        QVERIFY(!back.labelled);
    }

    void mooreStatesAreTypedAndCheckedInTheStateEditor() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui, {1, 2, true}));
        driver.tool(ToolMode::State);
        driver.click({100, -100});
        vrx::CInPlaceEdit* editor = driver.window().editor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("S0/"));
        QCOMPARE(gui.frame()->status_text(), QString::fromLatin1(vrx::graph_message_text(vrx::graph_msg::AbortEditing).data()));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(gui.prompter.only_text(), text_of(vrx::graph_message_text(vrx::graph_msg::StateNeedsOutput)));
        QTest::keyClicks(editor, "1");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(gui.prompter.texts().back(), "The number of output variables is 1 !\n It must be 2 !");
        QTest::keyClicks(editor, "0");
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!driver.window().editor());
        QCOMPARE(driver.graph().states.size(), 1u);
        QCOMPARE(driver.graph().states[0]->name, "S0");
        QCOMPARE(driver.graph().states[0]->outputBits, "10");

        // Esc while placing takes the new state away again.
        driver.click({300, -100});
        QVERIFY(driver.window().editor());
        QTest::keyClick(driver.window().editor(), Qt::Key_Escape);
        QCOMPARE(driver.graph().states.size(), 1u);

        // Edit retypes a state; the box follows the text.
        driver.tool(ToolMode::Edit);
        driver.click(GraphDriver::centre_of(*driver.graph().states[0]));
        QVERIFY(driver.window().editor());
        driver.enter("START/01");
        QCOMPARE(driver.graph().states[0]->name, "START");
        QVERIFY(driver.graph().states[0]->box.normalized().right - driver.graph().states[0]->box.normalized().left > 60);
    }

    void charactersADocumentCannotHoldAreRefusedAsTheyAreTyped() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        const CGrfState& state = driver.place({100, -100});
        driver.tool(ToolMode::Edit);
        driver.click(GraphDriver::centre_of(state));
        vrx::CInPlaceEdit* editor = driver.window().editor();
        QVERIFY(editor);
        editor->moveCursor(QTextCursor::End);
        const QString before = editor->text();
        for (const QString& key : {QStringLiteral("\u00E9"), QStringLiteral("\u20AC")})
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, key, Qt::NoModifier);
        // Said at once, not turned into '?': the Latin-1 character stays, the other goes.
        QCOMPARE(gui.prompter.only_text(), "U+20AC cannot be stored: a document holds characters up to U+00FF only.");
        QCOMPARE(editor->text(), before + QStringLiteral("\u00E9"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!driver.window().editor());
        QCOMPARE(vrx::latin1_text(driver.graph().states[0]->name), before + QStringLiteral("\u00E9"));
    }

    void deletionAsksWithTheElementInBlue() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        const auto [s0, s1] = two_states(driver);
        driver.tool(ToolMode::Delete);
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::No});
        driver.click(GraphDriver::centre_of(*s1));
        QCOMPARE(gui.prompter.only_text(), text_of(vrx::graph_text::DeleteBlueState));
        QCOMPARE(driver.graph().states.size(), 2u);
        driver.click(GraphDriver::centre_of(*s1));
        // Its arcs go; the arc that ended at it dangles.
        QCOMPARE(driver.graph().states.size(), 1u);
        QCOMPARE(s0->arcs.size(), 1u);
        QVERIFY(s0->arcs[0]->dangles());

        // An arc is found near the click and deleted after the question.
        gui.prompter.prompts.clear();
        const CArc& dangling = *s0->arcs[0];
        driver.click({(dangling.points[0].x + dangling.points[1].x) / 2, dangling.points[0].y});
        QCOMPARE(gui.prompter.only_text(), text_of(vrx::graph_text::DeleteBlueArc));
        QVERIFY(s0->arcs.empty());

        // Each deletion is one undo step.
        gui.key(QKeySequence("Ctrl+Z"));
        gui.key(QKeySequence("Ctrl+Z"));
        QCOMPARE(driver.graph().states.size(), 2u);
        QVERIFY(!driver.graph().states[0]->arcs[0]->dangles());
    }

    void movingAStateCarriesTheEndsOfItsArcs() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        const auto [s0, s1] = two_states(driver);
        const Point forwardEnd = s0->arcs[0]->points.back();
        const Point backStart = s1->arcs[0]->points.front();
        const vrx::Rect box = s1->box;
        driver.tool(ToolMode::Move);
        driver.drag(GraphDriver::centre_of(*s1), {GraphDriver::centre_of(*s1).x + 50, GraphDriver::centre_of(*s1).y - 30});
        const std::int32_t dx = s1->box.left - box.left;
        const std::int32_t dy = s1->box.top - box.top;
        QVERIFY(std::abs(dx - 50) <= 2 && std::abs(dy + 30) <= 2);
        QCOMPARE(s0->arcs[0]->points.back(), (Point{forwardEnd.x + dx, forwardEnd.y + dy}));
        QCOMPARE(s1->arcs[0]->points.front(), (Point{backStart.x + dx, backStart.y + dy}));
        QCOMPARE(s0->arcs[0]->head.corners[0], s0->arcs[0]->points.back());
    }

    void changeResetStateTakesTheNextClickedState() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        const auto [s0, s1] = two_states(driver);
        QVERIFY(gui.frame()->command(vrx::cmd::ChangeResetState)->isVisible());
        gui.frame()->command(vrx::cmd::ChangeResetState)->trigger();
        QCOMPARE(gui.prompter.only_text(), text_of(vrx::graph_text::PickResetState));
        driver.tool(ToolMode::Edit);
        driver.click({600, -600});  // no state: a beep, still waiting
        QVERIFY(gui.prompter.beeps > 0);
        driver.click(GraphDriver::centre_of(*s1));
        QCOMPARE(driver.graph().reset_state(), s1);
        QVERIFY(!driver.window().editor());  // the click picked, it did not edit
    }

    void anOpenCommentEditorKeepsTheWindowOpen() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui);
        GraphDriver driver(*window);
        driver.tool(ToolMode::Comment);
        driver.click({100, -400});
        vrx::CInPlaceEdit* editor = window->editor();
        QVERIFY(editor && editor->is_comment());
        QTest::keyClicks(editor, "Count");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "ones");
        QPointer<vrx::Cgraph> alive(window);
        window->close();
        QCOMPARE(gui.prompter.only_text(), text_of(vrx::graph_text::CloseEditBoxFirst));
        QVERIFY(alive);
        // The palette is refused while the editor is open.
        driver.tool(ToolMode::State);
        QCOMPARE(window->tool_mode(), static_cast<int>(ToolMode::Comment));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!window->editor());
        QCOMPARE(window->comments().size(), 1u);
        QCOMPARE(window->comments()[0].text, "Count\nones");
        gui.prompter = vrx::test::ScriptedPrompter({vrx::Answer::No});
        window->close();
        QTRY_VERIFY(!alive);
    }

    void endingAnEditorWithEscOrF12ShowsTheIdleText() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui, {1, 1, /*moore=*/true});
        GraphDriver driver(*window);
        const QString idle = QStringLiteral("For Help, press F1");
        const struct {
            ToolMode tool;
            Qt::Key key;
        } cases[] = {{ToolMode::Comment, Qt::Key_F12}, {ToolMode::Comment, Qt::Key_Escape}, {ToolMode::State, Qt::Key_Escape}};
        for (const auto& c : cases) {
            driver.tool(c.tool);
            driver.click({100, -300});
            QVERIFY(window->editor());
            QVERIFY(gui.frame()->status_text() != idle);
            QTest::keyClick(window->editor(), c.key);
            QVERIFY(!window->editor());
            QCOMPARE(gui.frame()->status_text(), idle);
        }
    }

    void dialogsShowTheirWholeTitleAndMenusTheirOwnMnemonics() {
        GuiFixture gui;
        int width = 0;
        int needed = 0;
        vrx::test::DialogScript script;
        script.expect("INPUT STATE GRAPH FORMAT", [&](QDialog& dialog) {
            width = dialog.width();
            needed = vrx::dialog_width_for_title(dialog.windowTitle());
            dialog.reject();
        });
        gui.key(QKeySequence("Ctrl+G"));
        QVERIFY(script.done());
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
        const QString pla = gui.frame()->command(vrx::cmd::ConvertToPla)->text();
        const QString table = gui.frame()->command(vrx::cmd::ConvertToStateTable)->text();
        const auto mnemonic = [](const QString& text) { return text.at(text.indexOf(QLatin1Char('&')) + 1).toLower(); };
        QVERIFY(mnemonic(pla) != mnemonic(table));
    }

    void clipboardCommandsWorkInTheOpenEditor() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui);
        GraphDriver driver(*window);
        QAction* copy = gui.frame()->command(vrx::cmd::EditCopy);
        QAction* paste = gui.frame()->command(vrx::cmd::EditPaste);
        QApplication::clipboard()->setText("X1 X2'");
        gui.frame()->update_command_ui();
        QVERIFY(!paste->isEnabled());  // no editor open
        driver.tool(ToolMode::Comment);
        driver.click({100, -300});
        QTest::keyClicks(window->editor(), "abc");
        gui.frame()->update_command_ui();
        QVERIFY(!copy->isEnabled());  // nothing selected
        QVERIFY(paste->isEnabled());
        paste->trigger();
        QCOMPARE(window->editor()->text(), QStringLiteral("abcX1 X2'"));
        window->editor()->selectAll();
        gui.frame()->update_command_ui();
        QVERIFY(copy->isEnabled());
        gui.frame()->command(vrx::cmd::EditCut)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abcX1 X2'"));
        QVERIFY(window->editor()->text().isEmpty());
        // Undo goes to the editor while it is open.
        gui.frame()->command(vrx::cmd::EditUndo)->trigger();
        QCOMPARE(window->editor()->text(), QStringLiteral("abcX1 X2'"));
    }

    void ctrlWheelZoomsAndClicksStillHitTheirPoint() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        vrx::CGraphCanvas* canvas = driver.window().canvas();
        QWheelEvent wheel(QPointF(50, 50), canvas->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas->viewport(), &wheel);
        QVERIFY(qAbs(canvas->zoom() - 1.5625) < 1e-9);
        driver.place({100, -100});
        const vrx::Rect zoomed = driver.graph().states[0]->box;
        gui.key(QKeySequence("Ctrl+0"));
        QCOMPARE(canvas->zoom(), 1.0);
        gui.key(QKeySequence("Ctrl+Z"));
        driver.place({100, -100});
        const vrx::Rect plain = driver.graph().states[0]->box;
        QVERIFY(std::abs(zoomed.left - plain.left) <= 1 && std::abs(zoomed.top - plain.top) <= 1);
    }

    void viewMenuZoomsInStepsAndBringsTheDrawingIntoView() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        vrx::CGraphCanvas* canvas = driver.window().canvas();
        driver.place({900, -1500});  // far down the paper
        gui.key(QKeySequence("Ctrl+="));
        QCOMPARE(canvas->zoom(), 1.25);
        QCOMPARE(gui.frame()->status_text(), QStringLiteral("Zoom: 125 %"));
        gui.key(QKeySequence("Ctrl+-"));
        gui.key(QKeySequence("Ctrl+-"));
        QCOMPARE(canvas->zoom(), 0.8);
        // Scrolled away from the drawing, Ctrl+0 returns to 100 % with the drawing in view.
        canvas->horizontalScrollBar()->setValue(0);
        canvas->verticalScrollBar()->setValue(0);
        gui.key(QKeySequence("Ctrl+0"));
        QCOMPARE(canvas->zoom(), 1.0);
        const QRectF shown(canvas->to_paint({0, 0}), canvas->to_paint(QPointF(canvas->viewport()->width(), canvas->viewport()->height())));
        QVERIFY(shown.contains(driver.window().drawing_bounds()));
        // Fit Drawing makes the whole drawing fill the view.
        driver.place({100, -100});
        gui.frame()->command(vrx::cmd::ZoomFitDrawing)->trigger();
        const QRectF fitted(canvas->to_paint({0, 0}), canvas->to_paint(QPointF(canvas->viewport()->width(), canvas->viewport()->height())));
        QVERIFY(fitted.contains(driver.window().drawing_bounds()));
        QVERIFY(canvas->zoom() < 1.0);
    }

    void exportWritesSvgAndPngImages() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        two_states(driver);
        gui.filePaths = {gui.path("graph.svg")};
        gui.frame()->command(vrx::cmd::FileExport)->trigger();
        QFile svg(gui.path("graph.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray content = svg.readAll();
        QVERIFY(content.contains("<svg"));
        QVERIFY(content.contains("S1"));
        QVERIFY(driver.window().export_image(gui.path("graph.png")));
        QImage png(gui.path("graph.png"));
        QVERIFY(!png.isNull());
        // Two pixels per logical unit around the drawing's bounds.
        const QRectF bounds = driver.window().drawing_bounds();
        QVERIFY(std::abs(png.width() - (bounds.width() + 40) * 1.92) <= 2);
        QVERIFY(gui.prompter.prompts.empty());
    }

    void aSavedGraphOpensAgainEqual() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui, {1, 1});
        GraphDriver driver(*window);
        const auto [s0, s1] = two_states(driver);
        const CArc& forward = *s0->arcs[0];
        driver.label({(forward.points[0].x + forward.points[1].x) / 2, forward.points[0].y}, "1/0");
        driver.tool(ToolMode::Arc);  // a dangling arc is kept as one
        driver.move(GraphDriver::top_of(*s1));
        driver.click(GraphDriver::top_of(*s1));
        driver.double_click({320, -20});
        driver.tool(ToolMode::Comment);
        driver.click({100, -300});
        QTest::keyClicks(window->editor(), "note");
        QTest::keyClick(window->editor(), Qt::Key_F12);
        const vrx::StateGraph drawn = driver.graph();
        const vrx::GraphWindowData data = window->window_data();

        gui.filePaths = {gui.path("machine.vlx")};
        gui.key(QKeySequence("Ctrl+S"));
        QVERIFY(!window->isWindowModified());
        QPointer<vrx::Cgraph> alive(window);
        window->close();
        QTRY_VERIFY(!alive);

        auto* reopened = dynamic_cast<vrx::Cgraph*>(gui.app().OpenDocumentFile(gui.path("machine.vlx")));
        QVERIFY(reopened);
        GraphDriver again(*reopened);
        QVERIFY(again.graph() == drawn);
        // Loading codes the states 0, 1, ... in list order (default assignment).
        vrx::GraphWindowData expected = data;
        expected.params.set_identity_codes(2);
        QVERIFY(reopened->window_data() == expected);
        QVERIFY(again.graph().states[1]->arcs.back()->dangles());
        QCOMPARE(again.graph().nextStateNumber, 2u);
        QVERIFY(gui.prompter.prompts.empty());
    }

    void moveRedrawsAnArcEndAndDragsItsPoints() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        const auto [s0, s1] = two_states(driver);
        CGrfState& s2 = driver.place({300, -300});
        driver.tool(ToolMode::Move);
        // Grabbing the arrow head of S0 -> S1 lets the user draw its end again, onto S2.
        CArc& forward = *s0->arcs[0];
        const auto& head = forward.head.corners;
        driver.click({(head[0].x + head[1].x + head[2].x) / 3, (head[0].y + head[1].y + head[2].y) / 3});
        QVERIFY(forward.drawing);
        driver.move(GraphDriver::top_of(s2));
        driver.click(GraphDriver::top_of(s2));
        QCOMPARE(forward.to, &s2);
        QVERIFY(!forward.drawing);
        QCOMPARE(forward.head.corners[0], forward.points.back());

        // A point of S1 -> S0 follows the drag.
        CArc& back = *s1->arcs[0];
        const Point corner = back.points[1];
        driver.drag(corner, {corner.x + 40, corner.y - 30});
        QVERIFY(std::abs(back.points[1].x - corner.x - 40) <= 1 && std::abs(back.points[1].y - corner.y + 30) <= 1);
        gui.key(QKeySequence("Ctrl+Z"));
        QCOMPARE(driver.graph().states[1]->arcs[0]->points[1], corner);
        gui.key(QKeySequence("Ctrl+Z"));
        QCOMPARE(driver.graph().states[0]->arcs[0]->to, driver.graph().states[1].get());
    }

    void labelListsMoveOnlyOntoArcsWithoutALabel() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        const auto [s0, s1] = two_states(driver);
        CArc& forward = *s0->arcs[0];
        CArc& back = *s1->arcs[0];
        driver.label({(forward.points[0].x + forward.points[1].x) / 2, forward.points[0].y + 10}, "1/0");
        QVERIFY(forward.labels);
        const vrx::Rect rect = forward.labels->rect;
        const Point grip{rect.left + 3, rect.top - 3};
        driver.tool(ToolMode::Move);
        // Into empty space: back where it was, with a beep.
        driver.drag(grip, {grip.x, grip.y - 120});
        QVERIFY(gui.prompter.beeps > 0);
        QCOMPARE(forward.labels->rect, rect);
        // Onto the other arc: it goes over to it.
        const Point target{(back.points[1].x + back.points[2].x) / 2, back.points[1].y + 4};
        driver.drag(grip, target);
        QVERIFY(!forward.labels);
        QVERIFY(!forward.labelled);
        QVERIFY(back.labels);
        QVERIFY(back.labelled);
        QCOMPARE(back.labels->display_text(), "1/0");

        // Edit opens the label editor over the label list.
        driver.tool(ToolMode::Edit);
        driver.click({back.labels->rect.left + 2, back.labels->rect.top - 2});
        QVERIFY(driver.window().editor());
        QCOMPARE(driver.window().editor()->text(), QStringLiteral("1/0"));
        driver.enter("1/1,0/0");
        QCOMPARE(back.labels->labels.size(), 2u);
    }

    void changeParametersShowsDialog108WithTheGraphsValues() {
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui, {2, 3});
        vrx::test::DialogScript script;
        QString shownInputs;
        script.expect("INPUT STATE GRAPH FORMAT", [&](QDialog& dialog) {
            shownInputs = dialog.findChild<QLineEdit*>("ctl1704")->text();
            vrx::test::click(dialog, "ctl1713");
            vrx::test::set_field(dialog, "ctl1706", "4");
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+Shift+P"));
        QVERIFY(script.done());
        QCOMPARE(shownInputs, QStringLiteral("2"));
        QVERIFY(window->params().moore());
        QCOMPARE(window->params().outputCount, 4);
        gui.key(QKeySequence("Ctrl+Z"));
        QVERIFY(!window->params().moore());
        QCOMPARE(window->params().outputCount, 3);
    }

    void stateAssignmentEditsTheCodesOfTheStates() {
        GuiFixture gui;
        GraphDriver driver(*vrx::test::new_state_graph(gui));
        driver.place({100, -100});
        driver.place({300, -100});
        driver.place({500, -100});
        vrx::test::DialogScript script;
        QString shownCount;
        QString listed;
        script.expect("STATE ASSIGNMENT OPTIONS:", [&](QDialog& dialog) {
            shownCount = dialog.findChild<QLineEdit*>("ctl1404")->text();
            vrx::test::click(dialog, "ctl1429");  // binary
            vrx::test::click(dialog, "ctl1412");  // display or change
            dialog.accept();
        });
        script.expect("State Assignment", [&](QDialog& dialog) {
            auto* edit = dialog.findChild<QPlainTextEdit*>("ctl2601");
            listed = edit->toPlainText();
            edit->setPlainText("\t11\tS0\n\t11\tS1\n\t10\tS2");  // a duplicate: refused, stays open
            dialog.accept();
        });
        script.expect("State Assignment", [&](QDialog& dialog) {
            dialog.findChild<QPlainTextEdit*>("ctl2601")->setPlainText("\t11\tS0\n\t01\tS1\n\t10\tS2");
            dialog.accept();
        });
        gui.key(QKeySequence("Ctrl+A"));
        QVERIFY2(script.done(), qPrintable(script.seen.join(',')));
        QCOMPARE(shownCount, QStringLiteral("2"));
        QCOMPARE(listed, QStringLiteral("\t00\tS0\n\t01\tS1\n\t10\tS2"));
        QCOMPARE(gui.prompter.only_text(), "Duplicate state assignment");
        const vrx::GraphParams& params = driver.window().params();
        QCOMPARE(params.stateCodes, (std::vector<std::uint16_t>{3, 1, 2}));
        QCOMPARE(params.stateVarCount, 2);
        QCOMPARE(params.assignmentOption, '1');
        QCOMPARE(params.defaultAssignment, '0');
        gui.key(QKeySequence("Ctrl+Z"));
        QCOMPARE(driver.window().params().defaultAssignment, '1');
    }

    void graphFilesWrittenByOtherProgramsOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("alphanumeric Mealy") << "mealy_alpha.vlx";
        QTest::newRow("binary Moore") << "moore_binary.vlx";
        QTest::newRow("six-state Mealy counter") << "mealy_counter6.vlx";
    }
    void graphFilesWrittenByOtherProgramsOpen() {
        QFETCH(QString, file);
        const QString path = QStringLiteral(VRX_TEST_DATA_DIR "/graph/") + file;
        std::optional<vrx::OpenedDocument> read = vrx::open_document_file(path.toStdString(), {}, gui_prompter_);
        QVERIFY(read);
        const auto& payload = std::get<vrx::StateGraphPayload>(read->document.input()->payload);
        GuiFixture gui;
        auto* window = dynamic_cast<vrx::Cgraph*>(gui.app().OpenDocumentFile(path));
        QVERIFY(window);
        GraphDriver driver(*window);
        QVERIFY(driver.graph() == payload.graph);
        QVERIFY(window->window_data() == payload.window);
        QVERIFY(!driver.graph().states.empty());
        QVERIFY(!window->drawing_bounds().isEmpty());
        QVERIFY(gui.prompter.prompts.empty());
        if (const QString shots = qEnvironmentVariable("VRX_SHOT_DIR"); !shots.isEmpty())
            QVERIFY(window->export_image(shots + "/graph-" + QFileInfo(file).completeBaseName() + ".png"));
    }

    void aMealyMachineDrawnWithTheToolsReadsLikeAFigure() {
        // A detector of the input sequence 101 with a state for each prefix seen: four states,
        // every arc labelled, two self-loops.
        GuiFixture gui;
        vrx::Cgraph* window = vrx::test::new_state_graph(gui, {1, 1});
        GraphDriver d(*window);
        CGrfState& a = d.place({120, -120});
        CGrfState& b = d.place({420, -120});
        CGrfState& c = d.place({420, -380});
        CGrfState& e = d.place({120, -380});
        const auto top = [](const CGrfState& s, int dx) { return Point{GraphDriver::top_of(s).x + dx, GraphDriver::top_of(s).y}; };
        const auto loop = [&](const CGrfState& s) {
            const Point from = top(s, -7), to = top(s, 7);
            d.arc(from, {{from.x - 14, from.y + 36}, {to.x + 14, to.y + 36}}, to);
        };
        d.arc(GraphDriver::right_of(a), {}, GraphDriver::left_of(b));                      // a: 1/0
        loop(a);                                                                           // a: 0/0
        loop(b);                                                                           // b: 1/0
        d.arc(GraphDriver::bottom_of(b), {}, GraphDriver::top_of(c));                      // b: 0/0
        d.arc(GraphDriver::left_of(c), {}, GraphDriver::right_of(e));                      // c: 1/1
        const Point ab = GraphDriver::bottom_of(a);
        d.arc(top(c, -8), {}, {ab.x + 8, ab.y});                                           // c: 0/0
        d.arc(GraphDriver::top_of(e), {}, GraphDriver::bottom_of(a));                      // e: 0/0
        const Point eb = GraphDriver::bottom_of(e), br = GraphDriver::right_of(b);
        d.arc(eb, {{eb.x, -450}, {540, -450}, {540, br.y}}, br);                           // e: 1/0
        const auto beside = [](const CArc& arc, std::size_t segment, int dx, int dy) {
            const Point p = arc.points[segment], q = arc.points[segment + 1];
            return Point{(p.x + q.x) / 2 + dx, (p.y + q.y) / 2 + dy};
        };
        d.label(beside(*a.arcs[0], 0, -12, 18), "1/0");
        d.label(beside(*a.arcs[1], 1, -12, 18), "0/0");
        d.label(beside(*b.arcs[0], 1, -12, 18), "1/0");
        d.label(beside(*b.arcs[1], 0, 6, 7), "0/0");
        d.label(beside(*c.arcs[0], 0, -12, 18), "1/1");
        d.label(beside(*c.arcs[1], 0, 8, 10), "0/0");
        d.label(beside(*e.arcs[0], 0, -32, 7), "0/0");
        d.label(beside(*e.arcs[1], 1, -12, 18), "1/0");
        d.tool(ToolMode::Comment);
        d.click({120, -490});
        QTest::keyClicks(window->editor(), "Detector of 101 (Mealy)");
        QTest::keyClick(window->editor(), Qt::Key_F12);
        QVERIFY(gui.prompter.prompts.empty());
        int labelled = 0;
        for (const auto& state : d.graph().states)
            for (const auto& arc : state->arcs) labelled += arc->labelled && !arc->dangles() ? 1 : 0;
        QCOMPARE(labelled, 8);

        // Where the figures of the documentation go (set by whoever wants to look at them).
        const QString shots = qEnvironmentVariable("VRX_SHOT_DIR");
        if (shots.isEmpty()) return;
        window->resize(760, 640);
        window->canvas()->set_zoom(1.25);
        window->canvas()->ensure_visible({0, 0});
        window->grab().save(shots + "/graph-mealy-window.png");
        // An arc on its way: the rubber band to the pointer and the border it may end on.
        d.tool(ToolMode::Arc);
        d.move(GraphDriver::right_of(e));
        d.click(GraphDriver::right_of(e));
        d.click({250, -300});
        d.move(GraphDriver::left_of(c));
        window->grab().save(shots + "/graph-drawing-arc.png");
        QVERIFY(window->export_image(shots + "/graph-mealy.png"));
        QVERIFY(window->export_image(shots + "/graph-mealy.svg"));
    }
};

QTEST_MAIN(StateGraphTest)
#include "state_graph_test.moc"
