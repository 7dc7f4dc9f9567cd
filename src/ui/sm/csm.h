#pragma once
// The SM chart view `CSM`: draws an SM chart (state boxes, condition boxes, conditional output
// boxes, arcs with arrow heads and T/F or 1/0 exit labels) and edits it with the tools of the
// palette — State, Cond, Out, Arc, Label, Comm, Edit, Move, Del — with in-place editors for the
// box texts and the deletion questions with the element drawn in blue. Check Syntax validates
// the chart; Convert to PLA Table opens the PLA table of its D flip-flop form. Every finished
// edit is one step of the window's undo stack.

#include <QPointer>

#include <any>
#include <optional>

#include "sm/sm_chart.h"
#include "ui/graph/graph_view.h"

namespace vrx {

class CDocWindow;
class CInPlaceEdit;

class CSM : public CGraphView {
public:
    CSM(Cgraph& window, SmChart chart);

    SmChart& chart() { return chart_; }
    const SmChart& chart() const { return chart_; }

    // The PLA table window of the last conversion, while it is open.
    CDocWindow* conversion_window() const { return conversionWindow_; }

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
    int help_context() const override { return 0x20007; }
    bool store(VlxDocument& document) const override;
    std::any snapshot() const override;
    void restore(const std::any& snapshot) override;

private:
    struct Hit {
        enum class What { None, Label, State, Box, Comment, Arcs } what = What::None;
        ElementRef element;
        ArcSlot arc;                // the arc of a label
        int comment = -1;
        std::vector<ArcSlot> arcs;  // the arcs near the click
    };
    struct Drag {
        enum class What { None, Element, Label, Comment, Vertex } what = What::None;
        ElementRef element;
        ArcSlot arc;
        int comment = -1;
        Point start;
        Point now;
        std::size_t vertex = 0;  // the arc's point being dragged
    };
    // An arc being drawn: its slot, not yet filled, and its points. An arc whose end is redrawn
    // leaves its slot while it is drawn and keeps itself as it was (with its label) for Esc,
    // together with the chart from before the grab for undo.
    struct NewArc {
        ArcSlot slot;
        std::vector<Point> points;
        std::optional<CArc_SM> redrawn;
        std::any before;
    };

    // Tools (csm_tools.cpp).
    void place_state(const GraphMouse& mouse);
    void place_box(BoxKind kind, const GraphMouse& mouse);
    // The editor of a state box's or box's text over `area`; a new element (placing) goes again
    // on Esc.
    void open_text_editor(const ElementRef& element, const QRectF& area, const QString& text, bool placing,
                          std::any before);
    Hit hit_test(const GraphMouse& mouse) const;
    void act_on_hit(const Hit& hit, const GraphMouse& mouse);
    void attach_label(const GraphMouse& mouse);
    // Check Syntax with the element of a message drawn in blue; false after the message.
    bool validate();
    bool ask_about(std::optional<ElementRef> element, std::optional<ArcSlot> arc, std::string_view question);
    void finish_drag(const GraphMouse& mouse);
    // The arcs crossing a rectangle of the viewport, in the order of the arc iterator.
    std::vector<ArcSlot> arcs_in(const QRectF& deviceRect) const;
    std::vector<ArcSlot> arcs_near(QPointF device, double half) const;

    // Arcs (csm_arcs.cpp).
    void arc_click(const GraphMouse& mouse);
    void track_hover(Point p);
    void end_arc(bool onBorder);
    // Move tool: an arc's arrow head restarts drawing its end; one of its other points starts a
    // point drag. False when the click grabs no arc.
    bool grab_arc(Point p);
    void drop_arc();
    std::optional<ElementRef> element_with_border_at(Point p) const;

    // Commands (csm.cpp).
    SmChart settled_chart() const;
    void convert_to_pla();

    SmChart chart_;
    std::optional<NewArc> newArc_;
    std::optional<ElementRef> hover_;      // the element whose border is under the pointer
    std::optional<ElementRef> edited_;     // the element under the open editor
    std::optional<ElementRef> highlight_;  // asked about: drawn in blue
    std::optional<ArcSlot> highlightArc_;
    Point pointer_;
    Drag drag_;
    QPointer<CDocWindow> conversionWindow_;
};

// The view of an opened SM chart document (the window takes the graph parameters and comments).
std::unique_ptr<CGraphView> open_sm_chart(Cgraph& window);

}  // namespace vrx
