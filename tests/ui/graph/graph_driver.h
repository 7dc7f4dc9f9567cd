#pragma once
// Driving a graph window in tests: a new state graph through Ctrl+G and dialog 108, tools chosen
// on the palette, clicks, drags and double-clicks at logical points of the drawing, typing into
// the in-place editor.

#include "graph/state_graph.h"
#include "graph/tool_mode.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/grid_sel.h"
#include "ui/graph/st_graph.h"
#include "ui/gui_fixture.h"

namespace vrx::test {

struct GraphFormat {
    int inputs = 1;
    int outputs = 1;
    bool moore = false;
    bool alphanumeric = false;
    bool defaultNames = true;
};

// A new state graph window by Ctrl+G and dialog 108; nullptr when that failed.
inline Cgraph* new_state_graph(GuiFixture& gui, GraphFormat format = {}) {
    DialogScript script;
    script.expect("INPUT STATE GRAPH FORMAT", [=](QDialog& dialog) {
        set_field(dialog, "ctl1704", QString::number(format.inputs));
        set_field(dialog, "ctl1706", QString::number(format.outputs));
        if (format.moore) click(dialog, "ctl1713");
        if (format.alphanumeric) click(dialog, "ctl1717");
        if (!format.defaultNames) click(dialog, "ctl1719");
        dialog.accept();
    });
    gui.key(QKeySequence("Ctrl+G"));
    auto* window = dynamic_cast<Cgraph*>(gui.frame()->active_document_window());
    return script.done() ? window : nullptr;
}

class GraphDriver {
public:
    explicit GraphDriver(Cgraph& window) : window_(window) {}

    Cgraph& window() const { return window_; }
    CStGraph& view() const { return dynamic_cast<CStGraph&>(*window_.view()); }
    StateGraph& graph() const { return view().graph(); }
    QWidget* surface() const { return window_.canvas()->viewport(); }
    QPoint device(Point p) const { return window_.canvas()->to_viewport(paint_point(p)).toPoint(); }

    void tool(ToolMode mode) const {
        const int row = *row_of_mode(PaletteKind::StateGraph, mode) - 1;
        QTest::mouseClick(window_.palette(), Qt::LeftButton, {}, QPoint(CGridSel::kWidth / 2, CGridSel::kRowHeight * row + 12));
    }
    void click(Point p) const { QTest::mouseClick(surface(), Qt::LeftButton, {}, device(p)); }
    void double_click(Point p) const { QTest::mouseDClick(surface(), Qt::LeftButton, {}, device(p)); }
    void move(Point p) const { QTest::mouseMove(surface(), device(p)); }
    void drag(Point from, Point to) const {
        QTest::mousePress(surface(), Qt::LeftButton, {}, device(from));
        QTest::mouseMove(surface(), device(to));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, device(to));
    }
    // Replaces the open editor's text and presses Enter.
    void enter(const QString& text) const {
        CInPlaceEdit* editor = window_.editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Points of a state's box: the middle of its left, right, top and bottom edges.
    static Point left_of(const CGrfState& s) { return {s.box.normalized().left, mid_y(s)}; }
    static Point right_of(const CGrfState& s) { return {s.box.normalized().right - 1, mid_y(s)}; }
    static Point top_of(const CGrfState& s) { return {mid_x(s), s.box.normalized().bottom - 1}; }
    static Point bottom_of(const CGrfState& s) { return {mid_x(s), s.box.normalized().top}; }
    static Point centre_of(const CGrfState& s) { return {mid_x(s), mid_y(s)}; }

    // Places a state at a point with the State tool (Mealy graphs with default names).
    CGrfState& place(Point p) const {
        tool(ToolMode::State);
        click(p);
        return *graph().states.back();
    }
    // Draws an arc through the points, from a border of `from` to a border of `to`.
    void arc(Point from, std::initializer_list<Point> via, Point to) const {
        tool(ToolMode::Arc);
        move(from);
        click(from);
        for (Point p : via) click(p);
        move(to);
        click(to);
    }
    // Attaches a label at a point with the Label tool and confirms its text.
    void label(Point at, const QString& text) const {
        tool(ToolMode::Label);
        click(at);
        enter(text);
    }

private:
    static std::int32_t mid_x(const CGrfState& s) { return (s.box.left + s.box.right) / 2; }
    static std::int32_t mid_y(const CGrfState& s) { return (s.box.top + s.box.bottom) / 2; }

    Cgraph& window_;
};

}  // namespace vrx::test
