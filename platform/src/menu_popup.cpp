// Popup menus: filled from the model as they open, one open at a time, each opening running a
// nested loop (no idle) until every popup of it has closed. The chosen command is posted to
// the owner only after that.
#include "menu_popup.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>
#include "chan_remote.h"
#include "key_map.h"
#include "layer_check.h"
#include "menu_bar.h"
#include "menu_enabling.h"
#include "menu_style.h"
#include "menu_table.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "plat/channel.h"
#include "plat/menu.h"
#include "plat/resource.h"
#include "plat/window.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

struct PopupSession {
    Hwnd owner = 0;
    bool from_bar = false;
    bool running = false;   // its nested loop runs
    bool finished = false;
    bool has_choice = false;
    uint32_t chosen = 0;
    std::vector<QPointer<QMenu>> widgets;  // every popup widget shown in this opening
};

// At most one opening at a time, as with the old menus.
PopupSession* g_session = nullptr;
std::function<void()> g_open_action;

bool any_visible(const PopupSession& s) {
    for (const QPointer<QMenu>& w : s.widgets) {
        if (w && w->isVisible()) return true;
    }
    return false;
}

void hide_all(const PopupSession& s) {
    for (auto it = s.widgets.rbegin(); it != s.widgets.rend(); ++it) {
        if (*it && (*it)->isVisible()) (*it)->hide();
    }
}

// The popup that has the keyboard: the last one opened that still shows.
QMenu* innermost_visible() {
    if (!g_session) return nullptr;
    for (auto it = g_session->widgets.rbegin(); it != g_session->widgets.rend(); ++it) {
        if (*it && (*it)->isVisible()) return *it;
    }
    return nullptr;
}

void post_command(Hwnd owner, uint32_t id) {
    post_message(owner, WM_COMMAND, make_wparam(static_cast<int>(id), 0), 0);
}

void post_choice(const PopupSession& s) {
    if (s.has_choice) post_command(s.owner, s.chosen);
}

// Qt reports the choice once the popup has hidden. An opening whose loop runs keeps it for
// the end of the loop; a bar popup closed before its loop started has ended already, so the
// choice goes out at once.
void choose(Hwnd owner, uint32_t id) {
    if (g_session && g_session->running) {
        g_session->has_choice = true;
        g_session->chosen = id;
        return;
    }
    post_command(owner, id);
}

// A bar opening ends with its last popup hidden, or with its loop.
void finish_bar_session(PopupSession* s) {
    if (g_session == s) g_session = nullptr;
    s->finished = true;
    post_choice(*s);
    sync_pending_menu_bars();
}

// Sees the popups of a bar opening hide before its loop has started (the keyboard or a call
// closed it at once): the opening ends there rather than waiting for a loop to run.
class HideWatcher : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && g_session && g_session->from_bar && !g_session->running &&
            !any_visible(*g_session)) {
            finish_bar_session(g_session);
        }
        return false;
    }
};

QObject* hide_watcher() {
    static QObject* watcher = new HideWatcher;
    return watcher;
}

// A key with Alt that the other program's windows take as an accelerator (the companion's
// Alt+C goes on): the popup holds the keyboard, so the key would never reach them. The popup
// closes and the other program carries out its command.
class PeerAcceleratorFilter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!key->modifiers().testFlag(Qt::AltModifier) || key->modifiers().testFlag(Qt::ControlModifier))
            return false;
        const uint32_t vk = virtual_key_from_qt(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
        if (vk == 0 || vk == VK_MENU) return false;
        uint8_t modifiers = ACCEL_ALT;
        if (key->modifiers().testFlag(Qt::ShiftModifier)) modifiers |= ACCEL_SHIFT;
        if (!peer_connected() || !remote_accelerator(vk, modifiers)) return false;
        end_menu();
        return true;
    }
};

QObject* peer_accelerator_filter() {
    static QObject* filter = new PeerAcceleratorFilter;
    return filter;
}

void fill(QMenu* widget, Hmenu menu, Hwnd owner) {
    widget->clear();
    for (QMenu* old : widget->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    const MenuData* data = find_menu(menu);
    if (!data) return;
    const std::vector<MenuEntry> items = data->items;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuEntry& e = items[i];
        QAction* action = nullptr;
        if (e.separator) {
            action = widget->addSeparator();
        } else if (e.popup) {
            auto* sub = new QMenu(widget);
            apply_menu_look(sub);
            sub->setTitle(to_qstring(e.text));
            attach_popup(sub, e.popup, owner, static_cast<int>(i), false);
            action = widget->addMenu(sub);
        } else {
            action = widget->addAction(to_qstring(e.text));
            if (e.state & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            const uint32_t id = e.id;
            QObject::connect(action, &QAction::triggered, [owner, id] { choose(owner, id); });
        }
        action->setEnabled((e.state & (MF_GRAYED | MF_DISABLED)) == 0);
    }
}

// WM_INITMENUPOPUP, command enabling, then the items as they stand.
void prepare(QMenu* widget, Hmenu menu, Hwnd owner, int position) {
    widget->installEventFilter(peer_accelerator_filter());
    if (g_session) {
        g_session->widgets.push_back(widget);
        widget->installEventFilter(hide_watcher());
    }
    send_message(owner, WM_INITMENUPOPUP, static_cast<WParam>(menu), make_lparam(position, 0));
    enable_menu_commands(menu, owner);
    fill(widget, menu, owner);
}

// The nested loop of one opening, ended when all its popups have closed (or its owner died).
void run_session(PopupSession& s) {
    s.running = true;
    if (g_open_action) {
        std::function<void()> action = std::move(g_open_action);
        g_open_action = nullptr;
        QTimer::singleShot(0, qApp, [&s, action] {
            if (g_session == &s && s.running) action();
        });
    }
    run_modal_loop([&s] { return !any_visible(s) || !is_window(s.owner); });
    hide_all(s);
    s.running = false;
}

// A bar popup opened: its loop starts once the bar's own handling has shown it.
void start_bar_session(Hwnd owner) {
    auto session = std::make_shared<PopupSession>();
    session->owner = owner;
    session->from_bar = true;
    g_session = session.get();
    QTimer::singleShot(0, qApp, [session] {
        if (session->finished) return;
        run_session(*session);
        if (!session->finished) finish_bar_session(session.get());
    });
}

// A key as the popup's keyboard would get it.
void send_key_to(QMenu* widget, uint32_t vk, bool press) {
    bool keypad = false;
    const int key = qt_key_from_virtual_key(vk, &keypad);
    QString text;
    if (press && vk >= 'A' && vk <= 'Z') text = QChar(static_cast<char16_t>(vk - 'A' + 'a'));
    if (press && vk >= '0' && vk <= '9') text = QChar(static_cast<char16_t>(vk));
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key,
                keypad ? Qt::KeypadModifier : Qt::NoModifier, text);
    QApplication::sendEvent(widget, &e);
}

QPoint aligned(const QPoint& at, const QSize& size, uint32_t flags) {
    QPoint p = at;
    if (flags & TPM_CENTERALIGN) p.rx() -= size.width() / 2;
    else if (flags & TPM_RIGHTALIGN) p.rx() -= size.width();
    if (flags & TPM_VCENTERALIGN) p.ry() -= size.height() / 2;
    else if (flags & TPM_BOTTOMALIGN) p.ry() -= size.height();
    return p;
}

}  // namespace

void attach_popup(QMenu* widget, Hmenu menu, Hwnd owner, int position, bool from_bar) {
    QObject::connect(widget, &QMenu::aboutToShow, widget, [widget, menu, owner, position, from_bar] {
        if (from_bar && !g_session) start_bar_session(owner);
        prepare(widget, menu, owner, position);
    });
}

bool popup_session_running() { return g_session != nullptr; }

bool popup_takes_posted_key(Uint message, WParam wparam) {
    QMenu* target = innermost_visible();
    if (!target) return false;
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: send_key_to(target, static_cast<uint32_t>(wparam), true); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP: send_key_to(target, static_cast<uint32_t>(wparam), false); return true;
    // The key press already carried the character.
    case WM_CHAR:
    case WM_SYSCHAR: return true;
    default: return false;
    }
}

BarPopupOpening open_bar_popup_soon(Hwnd frame, int32_t index, int32_t x, int32_t y) {
    const Hmenu bar = get_menu(frame);
    if (!bar) return BarPopupOpening::no_menu_bar;
    if (!get_sub_menu(bar, index)) return BarPopupOpening::no_such_popup;
    QTimer::singleShot(0, qApp, [frame, index, x, y] {
        const Hmenu popup = get_sub_menu(get_menu(frame), index);
        if (popup) track_popup_menu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, x, y, frame);
    });
    return BarPopupOpening::opened;
}

}  // namespace plat::detail

namespace plat {

using namespace detail;

int32_t track_popup_menu(Hmenu menu, uint32_t flags, int32_t x, int32_t y, Hwnd owner) {
    check_layer_thread();
    if (!find_menu(menu) || !is_window(owner) || g_session) return 0;
    PopupSession session;
    session.owner = owner;
    g_session = &session;
    auto* widget = new QMenu;
    apply_menu_look(widget);
    prepare(widget, menu, owner, 0);
    // The owner may have gone while it prepared the popup.
    const bool opened = is_window(owner);
    if (opened) {
        widget->popup(aligned(QPoint(x, y), widget->sizeHint(), flags));
        run_session(session);
    }
    g_session = nullptr;
    widget->deleteLater();
    sync_pending_menu_bars();
    if (flags & TPM_RETURNCMD) return session.has_choice ? static_cast<int32_t>(session.chosen) : 0;
    post_choice(session);
    return opened ? 1 : 0;
}

bool end_menu() {
    check_layer_thread();
    if (!g_session) return false;
    hide_all(*g_session);
    wake_pump();
    return true;
}

namespace testing {

void when_menu_opens(std::function<void()> action) { detail::g_open_action = std::move(action); }

bool menu_open() { return innermost_visible() != nullptr; }

int open_menu_highlight() {
    QMenu* widget = innermost_visible();
    if (!widget || !widget->activeAction()) return -1;
    return static_cast<int>(widget->actions().indexOf(widget->activeAction()));
}

bool save_open_menu_png(const char* path) {
    QMenu* widget = innermost_visible();
    return widget && path && widget->grab().save(QString::fromUtf8(path), "PNG");
}

bool save_menu_bar_png(Hwnd hwnd, const char* path) {
    QMenuBar* bar = menu_bar_widget(hwnd);
    return bar && path && bar->grab().save(QString::fromUtf8(path), "PNG");
}

}  // namespace testing
}  // namespace plat
