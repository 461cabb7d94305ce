// A window's menu bar: a Qt bar widget laid over the bar band at the top of the window's
// widget, rebuilt from the menu whenever the menu changes.
#include "menu_bar.h"
#include <QEvent>
#include <QMenu>
#include <unordered_map>
#include "layer_check.h"
#include "menu_popup.h"
#include "menu_style.h"
#include "menu_table.h"
#include "message_pump.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "qt_text.h"
#include "window_geometry.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Shows a window's menu as a Qt bar and keeps the two in step. set_menu ties window, menu and
// widget together through g_bars and the menu's `window` field, and menu_changed follows that
// field back to the bar to rebuild. While a popup is open the rebuild is only marked pending, and
// sync_pending_menu_bars carries it out later. A plain bar item posts its command, whereas popup
// items are filled when they open. A bar destroyed with its window frees its menu, but a bar taken
// off by set_menu leaves the menu alive.
class MenuBarWidget : public QMenuBar {
public:
    MenuBarWidget(Hwnd hwnd, QWidget* host) : QMenuBar(host), m_hwnd(hwnd) {
        apply_menu_look(this);
        // Keeps the bar inside the window on platforms that would otherwise move it to a shared
        // system menu bar.
        setNativeMenuBar(false);
        // No layout manages the bar, so it watches the host's resize events to follow its width.
        host->installEventFilter(this);
        place();
    }

    void place() {
        if (QWidget* host = parentWidget()) setGeometry(0, 0, host->width(), kMenuBarHeight);
    }

protected:
    bool event(QEvent* e) override {
        if (takes_input(e->type()) && !window_takes_input()) {
            // Accepting the event and reporting it handled keeps it from passing on to the parent
            // widget.
            e->accept();
            return true;
        }
        return QMenuBar::event(e);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parentWidget() && e->type() == QEvent::Resize) place();
        return QMenuBar::eventFilter(watched, e);
    }

private:
    // Only mouse, key and shortcut events are held back; painting and the rest still reach a
    // disabled window's bar.
    static bool takes_input(QEvent::Type t) {
        switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }

    // A disabled window, or one outside a modal dialog's reach, takes no input, its bar
    // included.
    bool window_takes_input() const {
        // Looked up by handle for each event, since the widget can outlive the window's record.
        WindowRecord* r = find_record(m_hwnd);
        return r && record_enabled(r) && !input_blocked_for(r);
    }

    Hwnd m_hwnd;
};

struct BarRecord {
    Hmenu menu = 0;
    MenuBarWidget* widget = nullptr;
    bool pending = false;  // changed while a popup was open
};

std::unordered_map<Hwnd, BarRecord> g_bars;

// Null when the window is dead, even if its entry is still in the map.
BarRecord* bar_record(Hwnd hwnd) {
    if (!find_record(hwnd)) return nullptr;
    auto it = g_bars.find(hwnd);
    return it == g_bars.end() ? nullptr : &it->second;
}

// Posted rather than sent, so the handler runs after Qt has finished with the action and may
// replace the bar.
void post_bar_command(Hwnd hwnd, uint32_t id) {
    post_message(hwnd, WM_COMMAND, make_wparam(static_cast<int>(id), 0), 0);
}

void rebuild(Hwnd hwnd, BarRecord& bar) {
    bar.pending = false;
    MenuBarWidget* w = bar.widget;
    w->clear();
    // Clearing the bar removes its actions but not the popup widgets parented to it. They are
    // deleted later because one of them may still be handling an event.
    for (QMenu* old : w->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    const MenuData* data = find_menu(bar.menu);
    if (!data) return;
    for (size_t i = 0; i < data->items.size(); ++i) {
        const MenuEntry& e = data->items[i];
        QAction* action = nullptr;
        if (e.separator) {
            action = w->addSeparator();
        } else if (e.popup) {
            auto* popup = new QMenu(w);
            popup->setTitle(to_qstring(e.text));
            attach_popup(popup, e.popup, hwnd, static_cast<int>(i), true);
            action = w->addMenu(popup);
        } else {
            action = w->addAction(to_qstring(e.text));
            // The id is copied for the lambda because `e` refers to an entry that may change or
            // vanish before the click.
            const uint32_t id = e.id;
            QObject::connect(action, &QAction::triggered, w, [hwnd, id] { post_bar_command(hwnd, id); });
        }
        action->setEnabled((e.state & (MF_GRAYED | MF_DISABLED)) == 0);
    }
}

void sync(Hwnd hwnd) {
    BarRecord* bar = bar_record(hwnd);
    if (!bar || !bar->widget) return;
    // A rebuild now would delete the popup widgets the user has open.
    if (popup_session_running()) {
        bar->pending = true;
        return;
    }
    rebuild(hwnd, *bar);
}

// The bar widget goes with its window: the window's menu goes with it, unless it was taken
// off first.
void bar_widget_gone(Hwnd hwnd, MenuBarWidget* widget) {
    auto it = g_bars.find(hwnd);
    // After set_menu has swapped bars, the old widget's record is gone or names a new widget, so
    // nothing is freed. The pointer is only compared, since its object is being destroyed.
    if (it == g_bars.end() || it->second.widget != widget) return;
    const Hmenu menu = it->second.menu;
    g_bars.erase(it);
    if (MenuData* data = find_menu(menu)) data->window = 0;
    free_menu(menu);
}

}  // namespace

// Only the menu set on a window has `window` filled in. A change to a nested popup stops here, as
// its widget is filled afresh at each opening.
void menu_changed(Hmenu menu) {
    const MenuData* data = find_menu(menu);
    if (data && data->window) sync(data->window);
}

QMenuBar* menu_bar_widget(Hwnd hwnd) {
    BarRecord* bar = bar_record(hwnd);
    return bar ? bar->widget : nullptr;
}

void sync_pending_menu_bars() {
    std::vector<Hwnd> pending;
    for (const auto& [hwnd, bar] : g_bars) {
        if (bar.pending) pending.push_back(hwnd);
    }
    // Each window is looked up again here, and a bar is marked pending once more if another popup
    // has opened.
    for (Hwnd hwnd : pending) sync(hwnd);
}

}  // namespace plat::detail

namespace plat {

using namespace detail;

bool set_menu(Hwnd hwnd, Hmenu menu) {
    check_layer_thread();
    WindowRecord* r = find_record(hwnd);
    if (!r || r->is_child() || !r->widget) return false;
    // From here on the record's own handle is the key, so the map and the menu's `window` field
    // agree.
    hwnd = r->hwnd;
    MenuData* data = nullptr;
    if (menu) {
        data = find_menu(menu);
        // One bar belongs to one window.
        if (!data || (data->window && data->window != hwnd)) return false;
    }
    if (auto it = g_bars.find(hwnd); it != g_bars.end()) {
        MenuBarWidget* old = it->second.widget;
        // Unlinking comes before the new link below, so setting the same menu again ends with its
        // `window` field filled in.
        if (MenuData* old_data = find_menu(it->second.menu)) old_data->window = 0;
        // Erased before the widget dies, so bar_widget_gone finds no match and the old menu stays
        // with the caller.
        g_bars.erase(it);
        if (old) {
            // Deletion waits for the event loop, so the old bar is hidden at once.
            old->hide();
            old->deleteLater();
        }
    }
    if (data) {
        data->window = hwnd;
        auto* widget = new MenuBarWidget(hwnd, r->widget);
        QObject::connect(widget, &QObject::destroyed, [hwnd, widget] { bar_widget_gone(hwnd, widget); });
        g_bars[hwnd] = BarRecord{menu, widget, false};
        rebuild(hwnd, g_bars[hwnd]);
        // A child widget added to a window already on screen stays hidden until shown.
        widget->show();
    }
    // Set before the frame change is applied, so that step sees whether the window now has a bar.
    r->has_menu_bar = data != nullptr;
    apply_frame_change(hwnd);
    return true;
}

Hmenu get_menu(Hwnd hwnd) {
    BarRecord* bar = bar_record(hwnd);
    return bar && find_menu(bar->menu) ? bar->menu : 0;
}

// Returns true even when an open popup puts off the rebuild; the repaint then shows the old items.
bool draw_menu_bar(Hwnd hwnd) {
    BarRecord* bar = bar_record(hwnd);
    if (!bar || !bar->widget) return false;
    sync(hwnd);
    bar->widget->update();
    return true;
}

}  // namespace plat
