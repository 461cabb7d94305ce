// The Qt side of a window: paint events only copy the backing image.
#include "host_widget.h"
#include <QCloseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QVariant>
#include "caption_bar.h"
#include "input_events.h"
#include "plat/window.h"
#include "window_geometry.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Ties Qt widgets to window records through the plat_hwnd property, paints a window from its
// record and passes input, activation, close and geometry events to their handlers. A paint looks
// the record up, draws the bands around the client area and then copies the changed parts of the
// record's image. Events are counted while HostWidget::event runs, and widget_event_running reads
// that count so that other code can tell whether a widget is still on the call stack.
int g_widget_events = 0;

// Looks the handle up on each call, so no record pointer is kept that could outlive its window. A
// widget without the property gives null too.
WindowRecord* record_of(const QWidget* w) {
    const QVariant v = w->property("plat_hwnd");
    return v.isValid() ? find_record(v.toUInt()) : nullptr;
}

const QColor kFrameFace(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);

// Nests one-pixel rings, each a pixel further in: the first two carry the light and shadow, later
// ones are plain face. On a 100 by 50 rectangle at the origin, ring 2 runs from (2,2) to (97,47).
void raised_band(QPainter& p, const QRect& r, int width) {
    for (int i = 0; i < width; ++i) {
        const QRect b = r.adjusted(i, i, -i, -i);
        p.setPen(i == 0 ? kFrameFace : (i == 1 ? Qt::white : kFrameFace));
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        // Drawn after the light sides, so the shared corners at bottom left and top right take the
        // dark colour.
        p.setPen(i == 0 ? kDarkShadow : (i == 1 ? kShadow : kFrameFace));
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
    }
}

}  // namespace

// A count, not a flag: a handler may cause another widget event, and the end of the inner one must
// not hide the outer.
WidgetEventScope::WidgetEventScope() { ++g_widget_events; }
WidgetEventScope::~WidgetEventScope() { --g_widget_events; }
bool widget_event_running() { return g_widget_events > 0; }

void tag_widget(QWidget* widget, Hwnd hwnd) { widget->setProperty("plat_hwnd", QVariant::fromValue<uint>(hwnd)); }

HostWidget::HostWidget(Hwnd hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    tag_widget(this, hwnd);
    // With these two set Qt does not erase the widget before a paint, so the old pixels stay until
    // the new ones cover them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

bool HostWidget::event(QEvent* e) {
    // Lives until QWidget::event has returned, so the paint, mouse and key handlers that call
    // reaches are counted as well.
    WidgetEventScope depth;
    switch (e->type()) {
    case QEvent::WindowActivate: handle_activation(this, true); break;
    case QEvent::WindowDeactivate: handle_activation(this, false); break;
    case QEvent::Leave:
        // Leaving a child widget may just mean entering its parent, so only a top-level widget
        // reports it.
        if (isWindow()) handle_pointer_left(this);
        break;
    default: break;
    }
    return QWidget::event(e);
}

// For a child window, works from the outside in: rect starts as the whole widget and shrinks by
// each band drawn, so the order of frame, caption and client edge matters.
void paint_nonclient(QPainter& p, const WindowRecord& r, const QRect& all) {
    if (!r.is_child()) {
        // The window manager draws the frame; the bands inside the widget stay plain.
        const Insets off = client_offset_in_widget(r);
        if (off.left || off.top || off.right || off.bottom) {
            const QRegion band = QRegion(all) - QRegion(all.adjusted(off.left, off.top, -off.right, -off.bottom));
            for (const QRect& b : band) p.fillRect(b, kFrameFace);
        }
        return;
    }
    QRect rect = all;
    // WS_CAPTION consists of the WS_BORDER and WS_DLGFRAME bits, so both must be set; either one
    // alone is only a frame.
    const bool caption = (r.style & WS_CAPTION) == WS_CAPTION;
    // One frame at most is drawn, and the sizing frame wins. WS_BORDER comes last because a
    // captioned window has that bit too.
    if (r.style & WS_THICKFRAME) {
        raised_band(p, rect, kSizingFrame);
        rect.adjust(kSizingFrame, kSizingFrame, -kSizingFrame, -kSizingFrame);
    } else if (caption || (r.style & WS_DLGFRAME) || (r.ex_style & WS_EX_DLGMODALFRAME)) {
        raised_band(p, rect, kDialogFrame);
        rect.adjust(kDialogFrame, kDialogFrame, -kDialogFrame, -kDialogFrame);
    } else if (r.style & WS_BORDER) {
        p.setPen(Qt::black);
        // A one-pixel pen draws one pixel past the given width and height: a width of 99 covers
        // columns 0 to 99.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(kBorder, kBorder, -kBorder, -kBorder);
    }
    if (caption) {
        paint_caption_bar(p, r, QRect(rect.left(), rect.top(), rect.width(), kCaptionHeight));
        rect.adjust(0, kCaptionHeight, 0, 0);
    }
    if (r.ex_style & WS_EX_CLIENTEDGE) {
        const QRect o = rect;
        p.setPen(kShadow);
        p.drawLine(o.topLeft(), o.topRight());
        p.drawLine(o.topLeft(), o.bottomLeft());
        p.setPen(Qt::white);
        p.drawLine(o.bottomLeft(), o.bottomRight());
        p.drawLine(o.topRight(), o.bottomRight());
        const QRect i = o.adjusted(1, 1, -1, -1);
        p.setPen(kDarkShadow);
        p.drawLine(i.topLeft(), i.topRight());
        p.drawLine(i.topLeft(), i.bottomLeft());
        p.setPen(kFrameFace);
        p.drawLine(i.bottomLeft(), i.bottomRight());
        p.drawLine(i.topRight(), i.bottomRight());
        rect.adjust(kClientEdge, kClientEdge, -kClientEdge, -kClientEdge);
    }
    // Scroll bar bands (the bars themselves are controls laid over them).
    const Insets off = client_offset_in_widget(r);
    // Uses the same offsets as paintEvent, so the fill ends where the copied image begins.
    const QRect client = all.adjusted(off.left, off.top, -off.right, -off.bottom);
    const QRegion rest = QRegion(rect) - QRegion(client);
    for (const QRect& b : rest) p.fillRect(b, kFrameFace);
}

void HostWidget::paintEvent(QPaintEvent* e) {
    const WindowRecord* r = record_of(this);
    if (!r) return;
    QPainter p(this);
    const Insets off = client_offset_in_widget(*r);
    const QRect all = rect();
    if (off.left || off.top || off.right || off.bottom) paint_nonclient(p, *r, all);
    if (!r->has_backing_image || r->image.isNull()) return;
    // Sized by the image, not the widget, so the copy never reads outside the image.
    const QRect client(off.left, off.top, r->image.width(), r->image.height());
    // Each changed rectangle is copied as it stands: a clip on top of the event's region would
    // make the painter build a span list of the whole window for every paint.
    for (const QRect& changed : e->region()) {
        // With offsets left 4 and top 23 and a 100 by 100 image, a change of (0,0) sized 50 by 50
        // gives an area at (4,23) sized 46 by 27, read from (0,0) in the image.
        const QRect area = changed.intersected(client);
        if (!area.isEmpty()) p.drawImage(area.topLeft(), r->image, area.translated(-off.left, -off.top));
    }
}

// These overrides leave out QWidget's versions, which would ignore the event and let Qt offer it
// to the parent widget.
void HostWidget::mousePressEvent(QMouseEvent* e) { handle_mouse_event(this, e); }
void HostWidget::mouseReleaseEvent(QMouseEvent* e) { handle_mouse_event(this, e); }
// Qt's own handler would call the press handler again: the double click is one event here.
void HostWidget::mouseDoubleClickEvent(QMouseEvent* e) { handle_mouse_event(this, e); }
void HostWidget::mouseMoveEvent(QMouseEvent* e) { handle_mouse_event(this, e); }
void HostWidget::wheelEvent(QWheelEvent* e) { handle_wheel_event(this, e); }
void HostWidget::keyPressEvent(QKeyEvent* e) { handle_key_event(this, e); }
void HostWidget::keyReleaseEvent(QKeyEvent* e) { handle_key_event(this, e); }

void HostWidget::closeEvent(QCloseEvent* e) {
    // The window decides through WM_CLOSE; Qt never closes it by itself.
    e->ignore();
    // Spontaneous means the window system sent it; a close() call from code raises no request
    // here.
    if (e->spontaneous()) handle_close_request(this);
}

void HostWidget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    adopt_manager_geometry(this);
}

void HostWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    adopt_manager_geometry(this);
}

}  // namespace plat::detail
