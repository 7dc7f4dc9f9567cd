#pragma once
// The tool palette `CGridSel`: a narrow pane at the graph window's left edge with one row per
// drawing tool of the view. A click selects the tool (unless an in-place editor is open).

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace vrx {

class CGridSel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 72;
    static constexpr int kRowHeight = 24;

    explicit CGridSel(QWidget* parent = nullptr);

    void set_colour(const QColor& colour);
    void set_rows(const QStringList& rows);
    const QStringList& rows() const { return rows_; }
    // The row shown as selected (0-based), or -1.
    void set_selected_row(int row);
    int selected_row() const { return selected_; }

    // Asked first on every click, with the row under it (possibly below the last row): false
    // ignores the click (an editor is open, or the view refuses the row); the handler gives its
    // own feedback.
    std::function<bool(int row)> accept_row;

    QSize sizeHint() const override { return {kWidth, kRowHeight * static_cast<int>(rows_.size())}; }

signals:
    // A row was clicked and accepted (0-based).
    void row_chosen(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList rows_;
    QColor colour_;
    int selected_ = -1;
};

}  // namespace vrx
