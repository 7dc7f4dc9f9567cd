#pragma once
// The interface between the graph window `Cgraph` and the view it holds: the state graph view
// `CStGraph`, the SM chart view `CSM` or the Karnaugh map view `CKMap`.
//
// The window owns everything the three kinds share: the scrollable drawing area with zoom and
// page boundaries, the tool palette, the comments, the in-place editor, the undo stack, export
// and the painter path used for the screen, for image export and for printing. A view only
// paints its elements, answers the mouse and keys of its tools and keeps its document data.
//
// Coordinates: stored elements use logical units of 0.01 inch with y pointing up (the drawing's
// top edge is y = 0, points below it have negative y). The painter a view receives is scaled so
// that one unit of it is one logical unit, with y pointing down as usual for a painter: a view
// draws the logical point (x, y) at paint_point(x, y) = (x, -y). graph_coords.h has the helpers.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QStringList>

#include <any>
#include <optional>
#include <set>

class QKeyEvent;
class QPainter;
class QWidget;

namespace vrx {

class Cgraph;
struct VlxDocument;

// Where a drawing goes: screen (yellow boxes, highlights, page boundaries), printer (white
// boxes, the print font) or an exported image (as printed).
enum class PaintTarget { Screen, Print, Export };

// A mouse event in both coordinate systems: `logical` in logical units (y up), `device` in the
// drawing widget's pixels (device-independent pixels, so hit areas stated in pixels keep their
// size on high-resolution screens).
struct GraphMouse {
    QPoint logical;
    QPointF device;
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
};

class CGraphView {
public:
    explicit CGraphView(Cgraph& window) : window_(window) {}
    virtual ~CGraphView() = default;
    CGraphView(const CGraphView&) = delete;
    CGraphView& operator=(const CGraphView&) = delete;

    Cgraph& window() const { return window_; }

    // --- Palette --------------------------------------------------------------------------
    // The texts of the palette rows, top to bottom.
    virtual QStringList palette_rows() const = 0;
    // The tool mode of a palette row (0-based) and the row showing a mode.
    virtual int mode_of_row(int row) const { return row; }
    virtual int row_of_mode(int mode) const { return mode; }
    // False refuses the row (the palette beeps and keeps its tool).
    virtual bool accepts_row(int /*row*/) const { return true; }
    // The tool changed notification; the window has already ended any open editor.
    virtual void tool_changed(int /*mode*/) {}

    // --- Panes ------------------------------------------------------------------------------
    // A pane of the view's own below the drawing (the Karnaugh map's equation and tutorial
    // panes), made once when the view is set; nullptr for none. The window owns it.
    virtual QWidget* create_pane(QWidget* /*parent*/) { return nullptr; }

    // --- Drawing ----------------------------------------------------------------------------
    // Paints the view's elements in logical units (see above). Comments and page boundaries
    // are drawn by the window.
    virtual void paint(QPainter& painter, PaintTarget target) const = 0;
    // The area covered by the view's elements, in paint coordinates (x, -y); empty when there
    // are none. The window adds its comments for printing and export.
    virtual QRectF content_bounds() const = 0;

    // --- Input ------------------------------------------------------------------------------
    // Mouse events on the drawing. The window has already handled clicks that end an open
    // editor; such clicks do not reach the view.
    virtual void mouse_press(const GraphMouse& /*mouse*/) {}
    virtual void mouse_move(const GraphMouse& /*mouse*/) {}
    virtual void mouse_release(const GraphMouse& /*mouse*/) {}
    virtual void mouse_double_click(const GraphMouse& /*mouse*/) {}
    // A key pressed on the drawing; true when the view took it.
    virtual bool key_press(QKeyEvent& /*event*/) { return false; }

    // --- Commands (the view sees them before the window) --------------------------------------
    virtual std::optional<bool> command_enabled(int /*id*/) const { return std::nullopt; }
    virtual void on_command(int /*id*/) {}
    // The window-kind commands shown in the menus while the window is active.
    virtual std::set<int> menu_commands() const { return {}; }
    // The help context of F1 (0: none).
    virtual int help_context() const { return 0; }
    // Printed pages flag their header while a Karnaugh map is in tutorial mode.
    virtual bool prints_tutorial_flag() const { return false; }

    // --- Document ---------------------------------------------------------------------------
    // Writes the view's data, the window's graph parameters and comments into the document
    // payload before a save; false gives the save up (the view said why).
    virtual bool store(VlxDocument& document) const = 0;

    // --- Undo -------------------------------------------------------------------------------
    // A copy of everything an edit can change (the view's data and the graph parameters; the
    // window adds its comments), and putting such a copy back. The window's undo stack keeps
    // one copy before and one after every edit.
    virtual std::any snapshot() const = 0;
    virtual void restore(const std::any& snapshot) = 0;

protected:
    Cgraph& window_;
};

}  // namespace vrx
