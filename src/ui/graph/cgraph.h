#pragma once
// The graph window `Cgraph`: the document window of state graphs, SM charts and Karnaugh maps.
// It holds the tool palette, the drawing area and one view (graph_view.h), the undo stack of
// the drawing, at most one in-place editor, and the painter path that draws the document for
// the screen, for image export and for printing.

#include <QCursor>
#include <QFont>
#include <QPointer>
#include <QUndoStack>

#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "graph/graph_params.h"
#include "ui/graph/graph_view.h"
#include "ui/graph/in_place_editor.h"
#include "ui/shell/doc_window.h"

class QPainter;
class QSplitter;

namespace vrx {

class CGraphCanvas;
class CGridSel;
class Prompter;

class Cgraph : public CDocWindow {
    Q_OBJECT
public:
    // A new untitled document of a graph kind from its confirmed format dialog; nullptr when
    // the kind has no view or the view gave up.
    static Cgraph* create_new(CVrxApp& app, DocKind kind, const std::any& formatValues, const QColor& colour,
                              const QString& untitledTitle);
    // A window for a graph document read from a file; nullptr when its view refuses it.
    static Cgraph* create_opened(CVrxApp& app, CVrxDoc document, const QColor& colour);
    ~Cgraph() override;

    DocKind kind() const { return document().kind(); }
    CGraphView* view() const { return view_.get(); }
    CGridSel* palette() const { return palette_; }
    CGraphCanvas* canvas() const { return canvas_; }
    CEditView* edit_view() const override { return nullptr; }
    QSize missing_room() const override;
    bool is_input_window() const override { return true; }

    // The graph parameters and comments: the window's part of the document.
    GraphWindowData& window_data() { return data_; }
    const GraphWindowData& window_data() const { return data_; }
    GraphParams& params() { return data_.params; }
    const GraphParams& params() const { return data_.params; }
    std::vector<CComment>& comments() { return data_.comments; }

    Prompter& prompter() const;
    // A Yes/No question; true for Yes.
    bool ask_yes_no(std::string_view text) const;
    void beep() const;
    // The status bar's message pane (a string-table number or a text).
    void show_status(int stringId) const;
    void show_status(const QString& text) const;
    void show_idle_status() const;

    // --- Tools --------------------------------------------------------------------------------
    int tool_mode() const { return toolMode_; }
    // Selects a tool as a palette click does (no effect while an editor is open).
    bool select_tool(int mode);
    // The palette rows come from the view; call again when the view's rows change.
    void refresh_palette();
    // The pointer shape over the drawing (views set it on every move).
    void set_pointer(const QCursor& cursor);

    // --- In-place editor ------------------------------------------------------------------------
    struct EditorHandlers {
        // Enter (one-line editors): true closes the editor, false keeps it open.
        std::function<bool(CInPlaceEdit& editor)> commit;
        // Esc or Ctrl+period: one-line editors cancel; for the comment editor this commits.
        std::function<void(CInPlaceEdit& editor)> escape;
    };
    // Opens the editor over `area` (paint coordinates) with the text and the keyboard focus;
    // nullptr when one is open already.
    CInPlaceEdit* open_editor(CInPlaceEdit::Kind kind, const QRectF& area, const QString& text, EditorHandlers handlers);
    CInPlaceEdit* editor() const { return editor_; }
    // Ends the open editor as the user would: F12 (comment editor) or Enter (others). True when
    // no editor is open any more.
    bool end_editor();
    // Sends the editor the escape key (Esc or Ctrl+period).
    void escape_editor();
    // Removes the editor without running its handlers (handlers call it when they are done).
    void close_editor();

    // --- Comments -------------------------------------------------------------------------------
    // Comm tool: a new empty comment at the click with its editor open.
    void create_comment(const GraphMouse& mouse);
    // The first comment whose rectangle holds the point, or -1.
    int comment_at(Point p) const;
    // Edit tool: the editor over the comment.
    void edit_comment(int index);
    // Move tool, after the drag: the comment moves by the offset (one undo step).
    void move_comment(int index, std::int32_t dx, std::int32_t dy);
    // Del tool: asks with the comment drawn in blue; Yes deletes it (one undo step).
    void delete_comment(int index);

    // --- Drawing --------------------------------------------------------------------------------
    // One page and the whole drawing (two pages wide and high), in logical units.
    static QSizeF page_size();
    // Where the page size comes from (the printer set-up's paper and orientation); a portrait
    // page of 750 x 956 units until one is set.
    static void set_page_size_source(std::function<QSizeF()> source);
    static QSizeF drawing_size() { return page_size() * 2; }
    // The font of the drawing's texts, in logical units: the display font on screen, the print
    // font (10 points) on paper and in exported images.
    QFont drawing_font(PaintTarget target) const;
    // The width and height of one character ("X") of the screen font, in logical units.
    QSizeF char_size() const;
    // Paints the whole document (view, comments; page boundaries on screen) with a painter that
    // already maps paint coordinates; `area` (paint coordinates) is the part that needs drawing.
    // Printing calls this for each page with the painter set to the page's part of the drawing.
    void render(QPainter& painter, const QRectF& area, PaintTarget target) const;
    // The same on any paint device: `area` (paint coordinates) is drawn with its top-left corner
    // at the painter's origin, `pixelsPerUnit` device pixels per logical unit (a printer of
    // 600 dots per inch: 6). Export and printing draw through this.
    void render_scaled(QPainter& painter, const QRectF& area, double pixelsPerUnit, PaintTarget target) const;
    // The area covered by the document's elements (paint coordinates); empty for an empty drawing.
    QRectF drawing_bounds() const;
    // Redraws the drawing area.
    void refresh() const;

    // --- Export ---------------------------------------------------------------------------------
    // Writes the drawing as an SVG or PNG image (by the file's extension); false with a message
    // when nothing was written.
    bool export_image(const QString& path);

    // --- Edits and undo -----------------------------------------------------------------------
    QUndoStack& undo_stack() { return undo_; }
    // Everything an edit can change (the view's snapshot) and putting it back.
    std::any snapshot() const;
    void restore(const std::any& snapshot);
    // Records a finished edit as one undo step: `before` is the snapshot taken before it, the
    // state after it is taken now. Marks the document modified.
    void push_edit(const QString& text, std::any before);
    // Marks the document modified without an undo step (e.g. while an editor is open).
    void mark_modified();

    // --- Commands -------------------------------------------------------------------------------
    std::optional<bool> command_enabled(int id) const override;
    void on_command(int id) override;
    std::set<int> menu_commands() const override;

protected:
    bool store_view() override;
    void after_save() override;
    bool may_close() override;

private:
    Cgraph(CVrxApp& app, CVrxDoc document, const QColor& colour, const QString& untitledTitle);
    void set_view(std::unique_ptr<CGraphView> view);
    bool palette_accepts(int row);
    void place_editor();
    void export_drawing();
    void paint_page_boundaries(QPainter& painter) const;
    void paint_comments(QPainter& painter, PaintTarget target) const;
    void open_comment_editor(int index, const QRectF& area, std::any before, bool created);

    GraphWindowData data_;
    std::unique_ptr<CGraphView> view_;
    int highlightedComment_ = -1;
    int editedComment_ = -1;  // the comment open in the editor
    CGridSel* palette_ = nullptr;
    CGraphCanvas* canvas_ = nullptr;
    QSplitter* drawingColumn_ = nullptr;
    QPointer<CInPlaceEdit> editor_;
    EditorHandlers editorHandlers_;
    QUndoStack undo_;
    int toolMode_ = 0;
};

}  // namespace vrx
