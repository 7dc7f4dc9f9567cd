// The SM chart window driven like a user: Ctrl+M and dialog 109, placing state boxes, a condition
// box and an output box with their texts, drawing and labelling arcs, the T and F of a condition
// box's exits swapped together, Check Syntax, Convert to PLA Table, deleting with the questions,
// undo, and saving and reopening.

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "app/vrx_doc.h"
#include "graph/state_graph.h"
#include "graph/tool_mode.h"
#include "sm/sm_chart_payload.h"
#include "sm/sm_shapes.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/grid_sel.h"
#include "ui/graph/in_place_editor.h"
#include "ui/gui_fixture.h"
#include "ui/shell/command_ids.h"
#include "ui/sm/csm.h"
#include "ui/text/cin.h"
#include "ui/text/input_views.h"

using vrx::ElementKind;
using vrx::Point;
using vrx::Rect;
using vrx::ToolMode;
using vrx::test::GuiFixture;

namespace {

class ChartDriver {
public:
    explicit ChartDriver(vrx::Cgraph& window) : window_(window) {}

    vrx::CSM& view() const { return dynamic_cast<vrx::CSM&>(*window_.view()); }
    vrx::SmChart& chart() const { return view().chart(); }
    QWidget* surface() const { return window_.canvas()->viewport(); }
    QPoint device(Point p) const { return window_.canvas()->to_viewport(vrx::paint_point(p)).toPoint(); }

    void tool(ToolMode mode) const {
        const int row = *vrx::row_of_mode(vrx::PaletteKind::SmChart, mode) - 1;
        QTest::mouseClick(window_.palette(), Qt::LeftButton, {},
                          QPoint(vrx::CGridSel::kWidth / 2, vrx::CGridSel::kRowHeight * row + 12));
    }
    void click(Point p) const { QTest::mouseClick(surface(), Qt::LeftButton, {}, device(p)); }
    void double_click(Point p) const { QTest::mouseDClick(surface(), Qt::LeftButton, {}, device(p)); }
    void move(Point p) const { QTest::mouseMove(surface(), device(p)); }
    void drag(Point from, Point to) const {
        QTest::mousePress(surface(), Qt::LeftButton, {}, device(from));
        QTest::mouseMove(surface(), device(to));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, device(to));
    }
    void enter(const QString& text) const {
        vrx::CInPlaceEdit* editor = window_.editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Places an element with its tool and confirms its text.
    void place(ToolMode mode, Point p, const QString& text) const {
        tool(mode);
        click(p);
        enter(text);
    }
    void arc(Point from, std::initializer_list<Point> via, Point to) const {
        tool(ToolMode::Arc);
        move(from);
        click(from);
        for (Point p : via) click(p);
        move(to);
        click(to);
    }
    void command(int id) const { window_.on_command(id); }

    // A point as clicked: the way through device pixels may move it by one unit.
    static bool near(Point a, Point b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

    // Points on the edges of an element's box.
    static Point bottom(const Rect& r) { return {(r.left + r.right) / 2, std::min(r.top, r.bottom)}; }
    static Point top(const Rect& r) { return {(r.left + r.right) / 2, std::max(r.top, r.bottom) - 1}; }

private:
    vrx::Cgraph& window_;
};

vrx::Cgraph* new_sm_chart(GuiFixture& gui) {
    vrx::test::DialogScript script;
    script.expect("INPUT SM CHART FORMAT", [](QDialog& dialog) {
        vrx::test::set_field(dialog, "ctl2504", "2");
        vrx::test::set_field(dialog, "ctl2506", "1");
        vrx::test::click(dialog, "ctl2517");
        dialog.accept();
    });
    gui.key(QKeySequence("Ctrl+M"));
    auto* window = dynamic_cast<vrx::Cgraph*>(gui.frame()->active_document_window());
    return script.done() ? window : nullptr;
}

}  // namespace

class SmChartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void drawnExampleChartConvertsToItsPlaTable() {
        GuiFixture gui;
        vrx::Cgraph* window = new_sm_chart(gui);
        QVERIFY(window);
        QCOMPARE(window->palette()->rows(),
                 (QStringList{"State", "Cond", "Out", "Arc", "Label", "Comm", "Edit", "Move", "Del"}));
        ChartDriver d(*window);
        d.place(ToolMode::State, {120, -40}, "S0/Z1");
        d.place(ToolMode::State, {40, -260}, "S1/");
        d.place(ToolMode::State, {220, -260}, "S2/");
        d.place(ToolMode::Condition, {150, -140}, "X1");
        QCOMPARE(d.chart().stateBoxes.size(), std::size_t{3});
        QCOMPARE(d.chart().stateBoxes[0].outputBits, std::string("1"));
        QCOMPARE(d.chart().boxes.size(), std::size_t{1});
        QCOMPARE(d.chart().boxes[0].bits, std::string("1-"));
        // The reset state, the first state box, has a thick black frame inside its box.
        const auto inner_edge_dark = [&](const Rect& box) {
            const QRectF r = vrx::paint_rect(box).normalized();
            QImage image(r.size().toSize() * 4, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            window->render_scaled(painter, r, 4.0, vrx::PaintTarget::Screen);
            painter.end();
            return qGray(image.pixel(8, image.height() / 2)) < 80;  // 2 units inside the left edge
        };
        QVERIFY(inner_edge_dark(d.chart().stateBoxes[0].box));
        QVERIFY(!inner_edge_dark(d.chart().stateBoxes[1].box));

        const Rect s0 = d.chart().stateBoxes[0].box, s1 = d.chart().stateBoxes[1].box, s2 = d.chart().stateBoxes[2].box;
        const Rect x1 = d.chart().boxes[0].box;
        const vrx::Polygon hex = vrx::condition_hexagon(x1);
        d.arc(ChartDriver::bottom(s0), {}, ChartDriver::top(x1));
        d.arc(hex[5], {{hex[5].x - 40, hex[5].y}}, ChartDriver::top(s1));  // drawn first: exit1
        d.arc(hex[2], {{hex[2].x + 40, hex[2].y}}, ChartDriver::top(s2));  // drawn second: exit0
        QVERIFY(d.chart().stateBoxes[0].exit);
        QVERIFY(d.chart().boxes[0].exit1 && d.chart().boxes[0].exit0);
        QCOMPARE(d.chart().boxes[0].exit1->destination, (std::optional<vrx::ElementRef>{{ElementKind::StateBox, 1}}));

        // Unlabelled exits are refused; a label on each exit, the second the complement.
        gui.prompter.prompts.clear();
        d.command(vrx::cmd::CheckSyntax);
        QCOMPARE(gui.prompter.only_text(), std::string("All arcs from condition boxes must be labeled!"));
        d.tool(ToolMode::Label);
        d.click({hex[5].x - 20, hex[5].y});
        d.click({hex[2].x + 20, hex[2].y});
        QVERIFY(d.chart().boxes[0].exit1->label && d.chart().boxes[0].exit0->label);
        QCOMPARE(d.chart().boxes[0].exit1->label->value, false);
        QCOMPARE(d.chart().boxes[0].exit0->label->value, true);
        // Editing the F label makes it T and the other exit's T an F.
        d.tool(ToolMode::Edit);
        const Rect label = d.chart().boxes[0].exit1->label->rect;
        d.click({label.left + 2, label.top - 2});
        QCOMPARE(d.chart().boxes[0].exit1->label->value, true);
        QCOMPARE(d.chart().boxes[0].exit0->label->value, false);

        gui.prompter.prompts.clear();
        d.command(vrx::cmd::CheckSyntax);
        QVERIFY(gui.prompter.prompts.empty());
        d.command(vrx::cmd::ConvertToPla);
        auto* pla = dynamic_cast<vrx::Cin*>(gui.frame()->active_document_window());
        QVERIFY(pla);
        QCOMPARE(pla->body()->toPlainText(), QStringLiteral("000-  101\n001-  011\n01--  010\n10--  100\n"));

        // Saved and reopened, the chart is the same.
        const vrx::SmChart drawn = d.chart();
        gui.filePaths = {gui.path("drawn.vlx")};
        QVERIFY(window->save_as());
        QPointer<vrx::Cgraph> alive(window);
        window->close();
        QTRY_VERIFY(!alive);
        auto* reopened = dynamic_cast<vrx::Cgraph*>(gui.app().OpenDocumentFile(gui.path("drawn.vlx")));
        QVERIFY(reopened);
        QVERIFY(ChartDriver(*reopened).chart() == drawn);
    }

    void deletingAStateBoxLeavesItsArcsDanglingAndUndoBringsItBack() {
        GuiFixture gui;
        vrx::Cgraph* window = new_sm_chart(gui);
        QVERIFY(window);
        ChartDriver d(*window);
        d.place(ToolMode::State, {120, -40}, "S0/");
        d.place(ToolMode::State, {120, -200}, "S1/");
        const Rect s0 = d.chart().stateBoxes[0].box, s1 = d.chart().stateBoxes[1].box;
        d.arc(ChartDriver::bottom(s0), {}, ChartDriver::top(s1));
        QVERIFY(d.chart().stateBoxes[0].exit->destination);
        d.tool(ToolMode::Delete);
        gui.prompter.prompts.clear();
        d.click({(s1.left + s1.right) / 2, (s1.top + s1.bottom) / 2});
        QCOMPARE(gui.prompter.only_text(), std::string("Do you want to delete the blue state?"));
        QCOMPARE(d.chart().stateBoxes.size(), std::size_t{1});
        QVERIFY(!d.chart().stateBoxes[0].exit->destination);
        window->undo_stack().undo();
        QCOMPARE(d.chart().stateBoxes.size(), std::size_t{2});
        QVERIFY(d.chart().stateBoxes[0].exit->destination);
    }

    void moveToolDragsAnArcsPointAndRedrawsItsEndFromTheArrowHead() {
        GuiFixture gui;
        vrx::Cgraph* window = new_sm_chart(gui);
        QVERIFY(window);
        ChartDriver d(*window);
        d.place(ToolMode::State, {120, -40}, "S0/");
        d.place(ToolMode::State, {40, -260}, "S1/");
        d.place(ToolMode::State, {220, -260}, "S2/");
        const Rect s0 = d.chart().stateBoxes[0].box, s1 = d.chart().stateBoxes[1].box, s2 = d.chart().stateBoxes[2].box;
        const Point bend{ChartDriver::bottom(s0).x, -150};
        d.arc(ChartDriver::bottom(s0), {bend}, ChartDriver::top(s1));
        const auto exit = [&d] { return *d.chart().stateBoxes[0].exit; };
        const vrx::CArc_SM drawn = exit();
        QCOMPARE(drawn.points.size(), std::size_t{3});
        QCOMPARE(drawn.points[1], bend);

        // A point other than the last is dragged; one undo step puts it back.
        d.tool(ToolMode::Move);
        const Point bent{bend.x + 30, bend.y};
        d.drag(bend, bent);
        QVERIFY(ChartDriver::near(exit().points[1], bent));
        QCOMPARE(exit().points.front(), drawn.points.front());
        window->undo_stack().undo();
        QVERIFY(exit() == drawn);

        // The arrow head restarts the end from the point before it: Esc gives the old arc back,
        // a click on another state box's border ends it there.
        const auto head_centre = [&] {
            const auto& points = exit().points;
            const vrx::CArrowHead head = vrx::CArrowHead::from(points[points.size() - 2], points.back());
            Point sum{0, 0};
            for (Point corner : head.corners) sum = {sum.x + corner.x, sum.y + corner.y};
            return Point{sum.x / 3, sum.y / 3};
        };
        d.click(head_centre());
        QVERIFY(!d.chart().stateBoxes[0].exit);
        // Meanwhile undo steps and saving see the arc as it was.
        QVERIFY(std::any_cast<vrx::SmChart>(d.view().snapshot()).stateBoxes[0].exit == drawn);
        d.command(vrx::cmd::Stop);
        QVERIFY(exit() == drawn);
        d.click(head_centre());
        d.move(ChartDriver::top(s2));
        d.click(ChartDriver::top(s2));
        QCOMPARE(exit().destination, (std::optional<vrx::ElementRef>{{ElementKind::StateBox, 2}}));
        QCOMPARE(exit().points.front(), drawn.points.front());
        QCOMPARE(exit().points[1], bend);
        window->undo_stack().undo();
        QVERIFY(exit() == drawn);
    }

    void labelGoesToTheFirstArcFoundNearTheClick() {
        GuiFixture gui;
        vrx::Cgraph* window = new_sm_chart(gui);
        QVERIFY(window);
        ChartDriver d(*window);
        d.place(ToolMode::State, {40, -40}, "S0/");
        d.place(ToolMode::State, {240, -40}, "S1/");
        const Rect s0 = d.chart().stateBoxes[0].box, s1 = d.chart().stateBoxes[1].box;
        // Two dangling arcs running side by side 6 units apart.
        d.tool(ToolMode::Arc);
        for (auto [start, y, endX] : {std::tuple{ChartDriver::bottom(s0), -200, 200}, std::tuple{ChartDriver::bottom(s1), -206, 100}}) {
            d.move(start);
            d.click(start);
            d.click({start.x, y});
            d.double_click({endX, y});
        }
        QVERIFY(d.chart().stateBoxes[0].exit && d.chart().stateBoxes[1].exit);

        d.tool(ToolMode::Label);
        d.click({150, -200});
        QVERIFY(d.chart().stateBoxes[0].exit->label);
        QVERIFY(!d.chart().stateBoxes[1].exit->label);
        // The first arc found already has one: refused, although the other arc is free.
        gui.prompter.prompts.clear();
        d.click({150, -200});
        QCOMPARE(gui.prompter.only_text(), std::string("Arc already has a label"));
        QVERIFY(!d.chart().stateBoxes[1].exit->label);

        // A label dragged onto the other arc moves there; dragged into the open it stays.
        d.tool(ToolMode::Move);
        const Rect label = d.chart().stateBoxes[0].exit->label->rect;
        const Point grip{label.left + 2, std::max(label.top, label.bottom) - 2};
        // Moved right and down so that its place grown by twice the edit margin crosses the
        // second arc only.
        const Point grip2{grip.x + 70, grip.y - 11};
        d.drag(grip, grip2);
        QVERIFY(!d.chart().stateBoxes[0].exit->label);
        QVERIFY(d.chart().stateBoxes[1].exit->label);
        const vrx::SmChart moved = d.chart();
        d.drag(grip2, {grip2.x, grip2.y - 100});
        QVERIFY(d.chart() == moved);
    }

    void exampleChartPicture() {
        GuiFixture gui;
        auto* window = dynamic_cast<vrx::Cgraph*>(gui.app().OpenDocumentFile(QStringLiteral(VRX_TEST_DATA_DIR "/sm/example.vlx")));
        QVERIFY(window);
        QVERIFY(dynamic_cast<vrx::CSM*>(window->view()));
        const QString shots = qEnvironmentVariable("VRX_SHOT_DIR");
        if (shots.isEmpty()) return;
        window->resize(560, 480);
        window->canvas()->set_zoom(1.5);
        window->canvas()->ensure_visible({0, 0});
        window->grab().save(shots + "/sm-example-window.png");
        QVERIFY(window->export_image(shots + "/sm-example.png"));
    }
};

QTEST_MAIN(SmChartTest)
#include "sm_chart_test.moc"
