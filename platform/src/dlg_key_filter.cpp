// Key presses aimed at a dialog, or at any control in it, are offered to the dialog first,
// before Qt hands them to the focused widget.
#include <QApplication>
#include <QKeyEvent>

#include "dlg_keys.h"
#include "host_widget.h"
#include "key_map.h"
#include "message_pump.h"
#include "plat/dialog.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

uint32_t modifiers_of(const QKeyEvent& key) {
    uint32_t m = 0;
    if (key.modifiers().testFlag(Qt::ShiftModifier)) m |= kKeyShift;
    if (key.modifiers().testFlag(Qt::ControlModifier)) m |= kKeyControl;
    if (key.modifiers().testFlag(Qt::AltModifier)) m |= kKeyAlt;
    return m;
}

// The dialog whose own window the widget lies in; a pop-up of a control (a combo box's list)
// is a window of its own and keeps its keys.
WindowRecord* dialog_record_of(QObject* watched) {
    if (!watched->isWidgetType()) return nullptr;
    QWidget* top = static_cast<QWidget*>(watched)->window();
    WindowRecord* r = record_from_widget(top);
    if (!r || r->parent || r->widget != top || !dynamic_cast<Dialog*>(r->object)) return nullptr;
    return r;
}

class DialogKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        WindowRecord* r = dialog_record_of(watched);
        if (!r || !record_enabled(r) || input_blocked_for(r)) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const uint32_t vk = virtual_key_from_qt(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
        if (vk == 0) return false;
        const Hwnd dialog = r->hwnd;
        // A handler may destroy the dialog: its widgets then go once Qt is done with the event.
        const WidgetEventScope event_scope;
        want_idle();
        serve_posted_before_input();
        if (!find_record(dialog)) return true;
        const bool taken = handle_dialog_key(dialog, vk, modifiers_of(*key));
        if (taken) note_message_served();
        return taken;
    }
};

}  // namespace

void install_dialog_key_filter() {
    static DialogKeyFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new DialogKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace plat::detail
