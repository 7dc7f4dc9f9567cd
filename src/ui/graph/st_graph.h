#pragma once
// The state graph view `CStGraph`: draws a state graph (state boxes, arcs with arrow heads and
// label lists) and edits it with the tools of the palette — State, Arc, Label, Comm, Edit, Move,
// Del — with in-place editors for state texts and labels, the deletion questions with the
// element drawn in blue, and Change Reset State. Every finished edit is one step of the
// window's undo stack.

#include <QFontMetricsF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

#include "graph/state_graph.h"
#include "ui/graph/graph_view.h"

namespace vrx {

class CInPlaceEdit;

class CStGraph : public CGraphView {
public:
    CStGraph(Cgraph& window, StateGraph graph);
    ~CStGraph() override;

    StateGraph& graph() { return graph_; }
    const StateGraph& graph() const { return graph_; }

    // A label conflict shown by the conversion checks: labels show their input bits and the
    // label lists holding one of `labels` get a green frame. Cleared by the next confirmed label.
    void show_label_conflict(std::vector<const CLabel*> labels);
    void clear_label_conflict();
    bool conflict_mode() const { return conflictMode_; }

    // An element the element check refuses, drawn in blue while its message is up: a state,
    // or the label list of an arc. Drawn at once, since the message that follows is modal.
    void highlight_state(const CGrfState& state);
    void highlight_label_list(const CArc& arc);
    void highlight_arc(const CArc& arc);
    void clear_highlight();
    // After a label conflict that the quick check did not see: the Edit tool, the arc as the
    // current arc and its label editor open with the keyboard focus.
    void edit_label_list(CArc& arc);

    // The label conflict check that runs before State Assignment (the conversion code installs
    // it); false stops the command. Without one, State Assignment goes straight to its dialog.
    using LabelConflictCheck = std::function<bool(Cgraph& window)>;
    static void set_label_conflict_check(LabelConflictCheck check);

    // CGraphView
    QStringList palette_rows() const override;
    int mode_of_row(int row) const override;
    int row_of_mode(int mode) const override;
    void tool_changed(int mode) override;
    void paint(QPainter& painter, PaintTarget target) const override;
    QRectF content_bounds() const override;
    void mouse_press(const GraphMouse& mouse) override;
    void mouse_move(const GraphMouse& mouse) override;
    void mouse_release(const GraphMouse& mouse) override;
    void mouse_double_click(const GraphMouse& mouse) override;
    std::optional<bool> command_enabled(int id) const override;
    void on_command(int id) override;
    std::set<int> menu_commands() const override;
    int help_context() const override { return 0x20006; }
    bool store(VlxDocument& document) const override;
    std::any snapshot() const override;
    void restore(const std::any& snapshot) override;

private:
    // What a click of Edit, Move or Del found.
    struct Hit {
        enum class What { None, State, LabelList, Comment, Arcs } what = What::None;
        CGrfState* state = nullptr;
        CArc* arc = nullptr;            // the arc of a label list
        int comment = -1;
        std::vector<CArc*> arcs;        // the arcs near the click
    };
    // The element a confirmation asks about, drawn in blue.
    struct Highlight {
        const CGrfState* state = nullptr;
        const CArc* arc = nullptr;      // the arc, or the arc of a label list
        bool label = false;
    };
    // A drag of the Move tool.
    struct Drag {
        enum class What { None, State, LabelList, Comment, Vertex } what = What::None;
        CGrfState* state = nullptr;
        CArc* arc = nullptr;
        int comment = -1;
        int vertex = 0;
        Point start;
        Point now;
    };

    // Tools (st_graph_tools.cpp).
    void place_state(const GraphMouse& mouse);
    void open_state_editor(CGrfState& state, const QRectF& area, const QString& text, bool placing, std::any before);
    bool commit_state_editor(CGrfState& state, CInPlaceEdit& editor, const std::any& before, bool placing);
    Hit hit_test(const GraphMouse& mouse);
    void act_on_hit(const Hit& hit, const GraphMouse& mouse);
    void attach_label(const GraphMouse& mouse);
    void open_label_editor(CArc& arc, std::any before);
    bool commit_label_editor(CArc& arc, CInPlaceEdit& editor, const std::any& before);
    void cancel_label_editor(CArc& arc);
    bool ask_about(Highlight highlight, std::string_view question);
    void show_highlight(Highlight highlight);
    CArc* choose_arc(const std::vector<CArc*>& arcs);
    void delete_state(CGrfState& state);
    void delete_arc(CArc& arc);
    void delete_label_list(CArc& arc);
    void finish_drag(const GraphMouse& mouse);
    void move_state(CGrfState& state, std::int32_t dx, std::int32_t dy);
    bool move_label_list(CArc& arc, std::int32_t dx, std::int32_t dy);
    void pick_reset_state(const GraphMouse& mouse);

    // Arcs (st_graph_arcs.cpp).
    void arc_click(const GraphMouse& mouse);
    // Drawing by dragging: a press on a state, a drag, a release on a state (an arc, or a
    // self-loop on the same state) or on the paper (the click-by-click drawing goes on there).
    void arc_press(const GraphMouse& mouse);
    void arc_drag(const GraphMouse& mouse);
    void arc_release(const GraphMouse& mouse);
    void show_arc_hint(const CGrfState* hovered);
    void track_hover(Point p);
    void end_arc(bool onBorder);
    void drop_arc();
    void restart_arc_end(CArc& arc);
    void update_pointer() const;
    // The arcs crossing the square of `half` pixels around a viewport point, or a viewport rectangle.
    std::vector<CArc*> arcs_near(QPointF device, double half) const;
    std::vector<CArc*> arcs_in(const QRectF& deviceRect) const;
    bool drawing_arc() const { return currentArc_ != nullptr && currentArc_->drawing; }

    // Drawing (st_graph_paint.cpp).
    void paint_state(QPainter& painter, const CGrfState& state, PaintTarget target) const;
    void paint_arc(QPainter& painter, const CArc& arc, PaintTarget target) const;
    void paint_label_list(QPainter& painter, const CArc& arc, PaintTarget target) const;
    void paint_rubber_band(QPainter& painter) const;
    QRectF label_area(const CArc& arc, const QFontMetricsF& metrics) const;

    StateGraph graph_;
    // Transient state of the tools; cleared whenever the graph is replaced (undo, redo).
    CGrfState* hoverState_ = nullptr;      // the state under the pointer (Arc and Move tools)
    bool borderHighlight_ = false;         // the pointer is on the hovered state's border band
    std::unique_ptr<CArc> newArc_;         // an arc being drawn, not yet part of its source
    CArc* currentArc_ = nullptr;           // the arc being drawn or redrawn
    std::any arcBefore_;                   // the snapshot before the arc was started
    Point lastPointer_;
    bool pointerSeen_ = false;
    // The press of the Arc tool on a state while the button is down; `dragged` once it moved away.
    struct ArcPress {
        CGrfState* state = nullptr;
        QPointF device;
        bool dragged = false;
    };
    std::optional<ArcPress> arcPress_;
    Drag drag_;
    Highlight highlight_;
    const CGrfState* editedState_ = nullptr;  // the state open in the state editor
    bool resetPick_ = false;
    bool conflictMode_ = false;
    std::vector<const CLabel*> conflictLabels_;
};

// The view of an opened state graph document (st_graph_storage.cpp): the window takes the
// graph parameters and comments, the view the graph. Nullptr when the document holds no graph.
std::unique_ptr<CGraphView> open_state_graph(Cgraph& window);

}  // namespace vrx
