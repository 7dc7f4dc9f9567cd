/*
 * Scrolls and zooms a graph drawing and translates between viewport pixels and paint coordinates.
 * The scroll bar values and zoom_ together define the mapping: painting uses it in one direction,
 * mouse events in the other, before they go to the window's view. A change of zoom or viewport
 * size has to recompute the scroll ranges, because the bars clamp their values to them. Listeners
 * learn of changes through zoom_changed and view_moved.
 */
#include "ui/graph/graph_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "ui/graph/cgraph.h"
#include "ui/graph/graph_coords.h"

namespace vrx {

CGraphCanvas::CGraphCanvas(Cgraph& window) : QAbstractScrollArea(&window), window_(window) {
    // Without tracking, Qt reports moves only while a button is held, and the view would miss
    // plain hovering.
    viewport()->setMouseTracking(true);
    // Tells Qt not to clear the background, so paintEvent has to fill the whole viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    update_scroll_ranges();
}

void CGraphCanvas::update_scroll_ranges() {
    const QSizeF extent = Cgraph::drawing_size() * scale();
    const QSize page = viewport()->size();
    // The range is what does not fit: a 2000 pixel wide drawing in an 800 pixel viewport scrolls
    // from 0 to 1200. A drawing that fits gives 0 rather than a negative range.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(extent.width())) - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(extent.height())) - page.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
}

QTransform CGraphCanvas::paint_to_viewport() const {
    QTransform transform;
    // QTransform applies the later call first, so points are scaled and then shifted by the scroll
    // offset. At 100 % with the bar at 50, paint x 100 becomes 96 - 50 = 46.
    transform.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    transform.scale(scale(), scale());
    return transform;
}

// Inverse of paint_to_viewport: the scroll offset is added before dividing by the scale.
QPointF CGraphCanvas::to_paint(QPointF viewportPoint) const {
    return {(viewportPoint.x() + horizontalScrollBar()->value()) / scale(),
            (viewportPoint.y() + verticalScrollBar()->value()) / scale()};
}

GraphMouse CGraphCanvas::mouse_at(QPointF viewportPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) const {
    return GraphMouse{logical_point(to_paint(viewportPoint)), viewportPoint, button, modifiers};
}

void CGraphCanvas::set_zoom(double zoom, std::optional<QPointF> anchor) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // An unchanged zoom neither scrolls nor emits signals.
    if (zoom == zoom_) return;
    const QPointF fixed = anchor.value_or(QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
    // Must be read before zoom_ changes, while the old scale still applies.
    const QPointF paint = to_paint(fixed);
    zoom_ = zoom;
    update_scroll_ranges();
    // Scrolls the remembered point back under the anchor. From 100 % to 200 % with the bar at 0
    // and the anchor at x 100, the paint x is about 104.17, which scales to 200, so the bar goes
    // to 100. The ranges must already be updated, or the bar would clamp to the old limit.
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(paint.x() * scale() - fixed.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(paint.y() * scale() - fixed.y())));
    viewport()->update();
    emit zoom_changed(zoom_);
    emit view_moved();
}

void CGraphCanvas::ensure_visible(QPointF paint) {
    const QPointF point = to_viewport(paint);
    const int margin = 20;
    // Each axis scrolls by itself, and centres the point when it is outside or within the margin.
    // In an 800 pixel viewport at 100 % and scroll 0, x 1000 maps to 960, beyond 780, so the bar
    // goes to 560 and the point lands at 400.
    if (point.x() < margin || point.x() > viewport()->width() - margin)
        horizontalScrollBar()->setValue(static_cast<int>(paint.x() * scale()) - viewport()->width() / 2);
    if (point.y() < margin || point.y() > viewport()->height() - margin)
        verticalScrollBar()->setValue(static_cast<int>(paint.y() * scale()) - viewport()->height() / 2);
}

namespace {
// Room left around an area brought into view, in viewport pixels.
constexpr int kShowMargin = 10;
}  // namespace

void CGraphCanvas::show_area(const QRectF& area) {
    if (area.isEmpty()) return;
    const QRectF shown = QRectF(to_paint(QPointF(0, 0)), to_paint(QPointF(viewport()->width(), viewport()->height())));
    if (shown.contains(area)) return;
    horizontalScrollBar()->setValue(static_cast<int>(std::floor(area.left() * scale())) - kShowMargin);
    verticalScrollBar()->setValue(static_cast<int>(std::floor(area.top() * scale())) - kShowMargin);
}

void CGraphCanvas::fit_area(const QRectF& area) {
    if (area.isEmpty()) return;
    const double room = 2.0 * kShowMargin;
    // The tighter axis decides. An area 1000 units wide in a 980 pixel viewport gives (980 - 20) /
    // 960 = 1.0.
    const double fit = std::min((viewport()->width() - room) / (area.width() * kBaseScale),
                                (viewport()->height() - room) / (area.height() * kBaseScale));
    set_zoom(fit);
    // Replaces the centred position set_zoom leaves, and is also needed when the zoom did not
    // change. If the zoom was clamped at its minimum, the area's top-left part is what shows.
    horizontalScrollBar()->setValue(static_cast<int>(std::floor(area.left() * scale())) - kShowMargin);
    verticalScrollBar()->setValue(static_cast<int>(std::floor(area.top() * scale())) - kShowMargin);
}

void CGraphCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Filled before the transform is set, because this rectangle is in viewport pixels.
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setTransform(paint_to_viewport());
    const QRectF area = QRectF(to_paint(QPointF(0, 0)), to_paint(QPointF(viewport()->width(), viewport()->height())));
    window_.render(painter, area, PaintTarget::Screen);
}

void CGraphCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_ranges();
}

void CGraphCanvas::scrollContentsBy(int, int) {
    // Repaints the whole viewport instead of shifting pixels already drawn.
    viewport()->update();
    emit view_moved();
}

void CGraphCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    // A click while an editor is open only ends the editor.
    if (window_.editor()) {
        window_.end_editor();
        window_.show_idle_status();
        // The click is used up here, so it does not also select or draw something in the view.
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (CGraphView* view = window_.view()) view->mouse_press(mouse_at(event->position(), event->button(), event->modifiers()));
}

void CGraphCanvas::mouseMoveEvent(QMouseEvent* event) {
    // Moves carry NoButton, as no single button causes them.
    if (CGraphView* view = window_.view()) view->mouse_move(mouse_at(event->position(), Qt::NoButton, event->modifiers()));
}

void CGraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (CGraphView* view = window_.view()) view->mouse_release(mouse_at(event->position(), event->button(), event->modifiers()));
}

void CGraphCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (window_.editor() || event->button() != Qt::LeftButton) return;
    if (CGraphView* view = window_.view())
        view->mouse_double_click(mouse_at(event->position(), event->button(), event->modifiers()));
}

void CGraphCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One notch (120) zooms by a quarter; high-resolution wheels send parts of a notch.
    const double notches = event->angleDelta().y() / 120.0;
    // A full notch multiplies the zoom by 1.25 and half a notch by about 1.118, so partial steps
    // add up to the same factor and opposite steps cancel out, short of the limits.
    if (notches != 0) set_zoom(zoom_ * std::pow(1.25, notches), event->position());
    event->accept();
}

void CGraphCanvas::keyPressEvent(QKeyEvent* event) {
    // The view has first choice of the key. Keys it declines fall through to the scroll area.
    if (CGraphView* view = window_.view(); view && view->key_press(*event)) return;
    QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace vrx
