// Qt input of the controls' widgets through the controls' messages.
#include "ctl_input.h"
#include <QFocusEvent>
#include <QMouseEvent>
#include <QVariant>
#include <vector>
#include "host_widget.h"
#include "input_events.h"
#include "message_pump.h"
#include "plat/input.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

const char* const kWheelProperty = "plat_wheel_scrolls";

struct PendingInput {
    QObject* receiver;
    QEvent* event;
    Hwnd hwnd;
    bool delivered;
};

// Innermost last: a handler may start a nested loop that takes more input.
std::vector<PendingInput> g_pending;

// Qt moved its focus by itself (a click on a real desktop, a window coming back): the layer's
// focus follows, so that keys and focus messages agree with what the user sees.
void follow_qt_focus(QWidget* widget, const QFocusEvent* e) {
    if (e->reason() == Qt::OtherFocusReason) return;
    WindowRecord* r = record_from_widget(widget);
    if (!r || get_focus() == r->hwnd) return;
    if (!record_enabled(r) || input_blocked_for(r)) return;
    set_focus(r->hwnd);
}

template <typename Translate>
bool translate_input(QWidget* widget, QEvent* e, Translate translate) {
    WindowRecord* r = record_from_widget(widget);
    if (!r) return false;
    WidgetEventScope scope;
    g_pending.push_back(PendingInput{widget, e, r->hwnd, false});
    translate();
    g_pending.pop_back();
    // Handled here, whatever the widget said: the parent must not see it a second time.
    e->accept();
    return true;
}

class ControlInputFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return translate_input(widget, e, [&] { handle_mouse_event(widget, static_cast<QMouseEvent*>(e)); });
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return translate_input(widget, e, [&] { handle_key_event(widget, static_cast<QKeyEvent*>(e)); });
        case QEvent::Wheel:
            if (widget->property(kWheelProperty).toBool()) return false;
            e->accept();
            return true;
        case QEvent::FocusIn:
            follow_qt_focus(widget, static_cast<QFocusEvent*>(e));
            return false;
        case QEvent::ContextMenu:
            // The layer offers no clipboard, so no edit menu either.
            e->accept();
            return true;
        default: return false;
        }
    }
};

ControlInputFilter& filter() {
    static auto* f = new ControlInputFilter;
    return *f;
}

}  // namespace

void route_input_through_messages(QWidget* widget, bool wheel_scrolls) {
    widget->setProperty(kWheelProperty, wheel_scrolls);
    widget->installEventFilter(&filter());
}

QEvent* current_input_event(Hwnd hwnd) {
    if (g_pending.empty()) return nullptr;
    const PendingInput& p = g_pending.back();
    return p.hwnd == hwnd && !p.delivered ? p.event : nullptr;
}

void deliver_current_input(Hwnd hwnd, QObject* to) {
    if (!current_input_event(hwnd)) return;
    PendingInput& p = g_pending.back();
    p.delivered = true;
    QObject* receiver = to ? to : p.receiver;
    QEvent* event = p.event;
    // Straight to the widget's own handling: the filters have seen it already.
    receiver->event(event);
}

void deliver_key(QWidget* receiver, QKeyEvent& event) {
    if (!receiver) return;
    WidgetEventScope scope;
    static_cast<QObject*>(receiver)->event(&event);
}

void deliver_key(QWidget* receiver, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    deliver_key(receiver, press);
}

}  // namespace plat::detail
