// Comments of a graph window: free text boxes on the drawing, created, edited, moved and
// deleted through the views' tools and drawn by the window's painter path.

#include <QPainter>

#include "graph/graph_messages.h"
#include "ui/graph/cgraph.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_coords.h"
#include "ui/graph/graph_paint.h"
#include "ui/shell/text_convert.h"

namespace vrx {

// Where comments overlap, the one earliest in the list is found. Returns -1 when none contains the
// point.
int Cgraph::comment_at(Point p) const {
    for (std::size_t i = 0; i < data_.comments.size(); ++i)
        if (data_.comments[i].rect.contains(p)) return static_cast<int>(i);
    return -1;
}

void Cgraph::create_comment(const GraphMouse& mouse) {
    // Taken before the comment is added, so undoing the finished edit removes it again. The undo
    // step itself is pushed when the editor commits.
    std::any before = snapshot();
    const QSizeF character = char_size();
    // The new box starts two characters wide and one high, with its top-left corner at the mouse.
    const QRectF area(paint_point(mouse.logical), QSizeF(2 * character.width(), character.height()));
    data_.comments.push_back(CComment{std::string(), model_rect(area)});
    mark_modified();
    open_comment_editor(static_cast<int>(data_.comments.size()) - 1, area, std::move(before), true);
}

void Cgraph::edit_comment(int index) {
    const CComment& comment = data_.comments.at(static_cast<std::size_t>(index));
    open_comment_editor(index, paint_rect(comment.rect), snapshot(), false);
}

// Shared by new and existing comments. before is the state undo returns to, and created tells the
// commit whether the comment was added just for this editor.
void Cgraph::open_comment_editor(int index, const QRectF& area, std::any before, bool created) {
    const QString text = QString::fromLatin1(data_.comments.at(static_cast<std::size_t>(index)).text.c_str());
    // Esc, Ctrl+period and F12 commit: the text and the editor's rectangle go into the comment.
    auto commit = [this, index, created, before = std::move(before)](CInPlaceEdit& editor) {
        // Reset before anything else, so paint_comments draws the comment again even when the text
        // did not change.
        editedComment_ = -1;
        CComment& comment = data_.comments.at(static_cast<std::size_t>(index));
        const std::string text = latin1_bytes(editor.text());
        const Rect rect = model_rect(editor.area());
        // An untouched existing comment leaves no undo step. A new one gets its step regardless,
        // since it is already in the list.
        if (!created && text == comment.text && rect == comment.rect) return;
        comment.text = text;
        comment.rect = rect;
        push_edit(created ? tr("New Comment") : tr("Edit Comment"), before);
    };
    // Set only if the editor opened. Otherwise the comment would be left out of painting with no
    // editor in its place.
    if (open_editor(CInPlaceEdit::Kind::Comment, area, text, {nullptr, commit})) editedComment_ = index;
}

void Cgraph::move_comment(int index, std::int32_t dx, std::int32_t dy) {
    std::any before = snapshot();
    CComment& comment = data_.comments.at(static_cast<std::size_t>(index));
    comment.rect = comment.rect.moved(dx, dy);
    push_edit(tr("Move Comment"), std::move(before));
}

void Cgraph::delete_comment(int index) {
    highlightedComment_ = index;
    // repaint() draws at once, so the highlight is visible while the question waits for an answer.
    // A mere update() would be queued.
    canvas_->viewport()->repaint();
    const bool yes = ask_yes_no(graph_text::DeleteBlueComment);
    // Cleared and redrawn before the answer is tested, so both answers remove the highlight.
    highlightedComment_ = -1;
    refresh();
    if (!yes) return;
    std::any before = snapshot();
    // Later comments move down one place: deleting index 1 of 4 turns 2 and 3 into 1 and 2.
    data_.comments.erase(data_.comments.begin() + index);
    push_edit(tr("Delete Comment"), std::move(before));
}

void Cgraph::paint_comments(QPainter& painter, PaintTarget target) const {
    const QFontMetricsF metrics(painter.font());
    for (std::size_t i = 0; i < data_.comments.size(); ++i) {
        const CComment& comment = data_.comments[i];
        // The comment being edited is shown by its editor.
        if (static_cast<int>(i) == editedComment_) continue;
        // An empty comment would have nothing to show, so it gets neither background nor text.
        if (comment.text.empty()) continue;
        const QString text = QString::fromLatin1(comment.text.c_str());
        const QRectF area = paint_rect(comment.rect);
        // Measured from the box's top-left corner in a practically unlimited area, so text breaks
        // only at its own line ends and the stored width does not wrap or cut it.
        const QRectF extent = metrics.boundingRect(QRectF(area.topLeft(), QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop, text);
        // Limited to the screen, so other paint targets get plain black on white.
        const bool highlighted = target == PaintTarget::Screen && static_cast<int>(i) == highlightedComment_;
        // The background covers whatever was drawn beneath the text, including earlier comments.
        painter.fillRect(extent, highlighted ? graph_colour::Highlight : QColor(Qt::white));
        painter.setPen(highlighted ? Qt::white : Qt::black);
        painter.drawText(extent, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

}  // namespace vrx
