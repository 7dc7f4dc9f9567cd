#pragma once
// The drawing area of a graph window: a scrolling view over the drawing (two pages wide and
// two pages high, in logical units of 0.01 inch) with zoom. It maps between its pixels and
// logical units, paints through the window's painter path and hands mouse and keys to the view.
// Ctrl+wheel zooms about the pointer; the View menu zooms in steps, to 100 % or to fit.

#include <QAbstractScrollArea>
#include <QPointF>
#include <QTransform>

#include <optional>

namespace vrx {

class Cgraph;
struct GraphMouse;

class CGraphCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Pixels per logical unit at 100 %: 96 pixels per inch.
    static constexpr double kBaseScale = 0.96;
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 4.0;

    explicit CGraphCanvas(Cgraph& window);

    double zoom() const { return zoom_; }
    // Sets the zoom factor (clamped), keeping the drawing point under `anchor` (viewport pixels)
    // in place; the centre of the viewport when no anchor is given.
    void set_zoom(double zoom, std::optional<QPointF> anchor = std::nullopt);
    // Viewport pixels per logical unit.
    double scale() const { return kBaseScale * zoom_; }

    // Paint coordinates (logical units, y down) to viewport pixels and back.
    QTransform paint_to_viewport() const;
    QPointF to_viewport(QPointF paint) const { return paint_to_viewport().map(paint); }
    QPointF to_paint(QPointF viewportPoint) const;
    // A viewport point as a mouse position for the view.
    GraphMouse mouse_at(QPointF viewportPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) const;

    // Scrolls so that the paint point is visible.
    void ensure_visible(QPointF paint);
    // Scrolls so that an area (paint coordinates) shows from its top-left corner, unless it is
    // in view already; nothing for an empty area.
    void show_area(const QRectF& area);
    // Zooms so that the area fits the viewport (within the zoom's limits) and shows it.
    void fit_area(const QRectF& area);
    void update_scroll_ranges();

signals:
    void zoom_changed(double zoom);
    void view_moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Cgraph& window_;
    double zoom_ = 1.0;
};

}  // namespace vrx
