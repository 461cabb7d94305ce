// The scroll bar calls: a window's own bars (laid over its scroll bar bands, made at the first
// call about them) and the scroll bar control (class SCROLLBAR).
#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <array>
#include <memory>
#include "ctl_input.h"
#include "ctl_qt_control.h"
#include "ctl_scroll_bar.h"
#include "input_events.h"
#include "message_pump.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "window_geometry.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Dynamic property on the window's widget that holds its WindowBars as a void pointer; window_bars
// casts it back to the same type.
const char* const kBarsProperty = "plat_window_bars";

// The bars of one window; a child of its widget, so it goes with it.
class WindowBars : public QObject {
public:
    // Setting the property makes later window_bars calls find this object instead of building a
    // second one. The filter on the widget is what keeps the bars in place when the window resizes
    // or repaints.
    WindowBars(Hwnd hwnd, QWidget* widget) : QObject(widget), m_hwnd(hwnd), m_widget(widget) {
        widget->setProperty(kBarsProperty, QVariant::fromValue(static_cast<void*>(this)));
        widget->installEventFilter(this);
    }

    // Makes the bar on first use and returns the same one afterwards. Any value other than SB_VERT
    // means the horizontal bar, so window_bar rejects other codes first. The QScrollBar is a child
    // of the window's widget and the core a child of the QScrollBar, so neither is deleted here.
    ScrollBarCore* bar(int which) {
        auto& core = m_bars[which == SB_VERT ? 1 : 0];
        if (!core) {
            auto* widget = new ScrollBarWidget(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, m_widget);
            // Clicking a bar leaves the keyboard focus where it was.
            widget->setFocusPolicy(Qt::NoFocus);
            widget->installEventFilter(this);
            // A new window's bar runs from 0 to 100.
            core = new ScrollBarCore(widget, m_hwnd, 0, 0, 100);
            // core refers to the slot in m_bars, so the new bar is already there for lay_out to
            // place. If the window's style lacks the bit, the bar stays hidden.
            lay_out();
        }
        return core;
    }

    // Puts each bar over its band, shown while the window's style has it, and the square
    // between two bars over the children, which may reach under it.
    void lay_out() {
        const WindowRecord* r = find_record(m_hwnd);
        if (!r) return;
        const Insets off = client_offset_in_widget(*r);
        const Size client = client_size(*r);
        // The bars lie just outside the client area, so client_size has to leave the bands out.
        // With offsets of 2 and a client of 200 x 100, the horizontal bar starts at (2, 102), the
        // vertical one at (202, 2) and the corner square at (202, 102).
        place(m_bars[0], QRect(off.left, off.top + client.cy, client.cx, kScrollBarSize), r->style & WS_HSCROLL);
        place(m_bars[1], QRect(off.left + client.cx, off.top, kScrollBarSize, client.cy), r->style & WS_VSCROLL);
        const bool both = (r->style & WS_HSCROLL) && (r->style & WS_VSCROLL);
        if (both && !m_corner) {
            m_corner = new QWidget(m_widget);
            m_corner->setAutoFillBackground(true);
            QPalette palette = m_corner->palette();
            const Colorref face = get_sys_color(COLOR_BTNFACE);
            palette.setColor(QPalette::Window, QColor(get_r_value(face), get_g_value(face), get_b_value(face)));
            m_corner->setPalette(palette);
        }
        // The square is made the first time both styles are set. After that it is only moved,
        // shown or hidden.
        if (!m_corner) return;
        const QRect corner(off.left + client.cx, off.top + client.cy, kScrollBarSize, kScrollBarSize);
        if (m_corner->geometry() != corner) m_corner->setGeometry(corner);
        if (m_corner->isVisible() != both) {
            m_corner->setVisible(both);
            if (both) m_corner->raise();
        }
    }

protected:
    // Serves two kinds of watched object. Events of the window itself trigger a new layout and
    // pass on untouched; events of a bar are swallowed when blocks_input says so.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_widget) {
            // The bands move with the size and with the style (which repaints the frame).
            if (e->type() == QEvent::Resize || e->type() == QEvent::Paint) lay_out();
            return false;
        }
        return blocks_input(e);
    }

private:
    static void place(ScrollBarCore* core, const QRect& where, bool shown) {
        if (!core) return;
        QScrollBar* w = core->bar();
        // lay_out runs at each paint of the window, so geometry and visibility are set only where
        // they differ.
        if (w->geometry() != where) w->setGeometry(where);
        if (w->isVisible() != shown) w->setVisible(shown);
    }

    // Input to a bar of a window that may take none (disabled, or another window modal).
    bool blocks_input(QEvent* e) const {
        switch (e->type()) {
        case QEvent::Wheel:
            // The wheel over a bar turns for its window, as over the window itself.
            handle_wheel_event(m_widget, static_cast<QWheelEvent*>(e));
            // Answering true keeps QScrollBar from also scrolling itself with this turn.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            WindowRecord* r = find_record(m_hwnd);
            // A window whose record is gone counts as blocked too.
            const bool blocked = !r || !record_enabled(r) || input_blocked_for(r);
            // Qt offers an ignored mouse or key event to the parent widget; accepting it ends its
            // journey here.
            if (blocked) e->accept();
            return blocked;
        }
        default: return false;
        }
    }

    Hwnd m_hwnd;
    QWidget* m_widget;
    // Index 0 is the horizontal bar, 1 the vertical; each is null until first asked for.
    std::array<ScrollBarCore*, 2> m_bars{};
    QWidget* m_corner = nullptr;
};

// Finds the window's bars, building them only if `make` is set. The answer is null for an unknown
// handle, for a record without a widget, or when there are none and `make` is false.
WindowBars* window_bars(Hwnd hwnd, bool make) {
    WindowRecord* r = find_record(hwnd);
    if (!r || !r->widget) return nullptr;
    const QVariant v = r->widget->property(kBarsProperty);
    if (v.isValid()) return static_cast<WindowBars*>(v.value<void*>());
    return make ? new WindowBars(r->hwnd, r->widget) : nullptr;
}

// Builds the bar even for a mere query: asking a window that never had bars for its range makes a
// hidden one and answers 0 to 100. SB_CTL and SB_BOTH give null, so callers deal with those first.
ScrollBarCore* window_bar(Hwnd hwnd, int which) {
    if (which != SB_HORZ && which != SB_VERT) return nullptr;
    WindowBars* bars = window_bars(hwnd, true);
    return bars ? bars->bar(which) : nullptr;
}

// A window made with WS_HSCROLL or WS_VSCROLL shows its bars from the start (range 0 to 100):
// they are made when the window is first shown or painted, and are the layer's own from then on.
class BarsOnFirstSight : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // This filter sits on the application and sees the events of all its widgets, so the cheap
        // type test comes first. It answers false throughout, since it watches and never consumes.
        if (e->type() != QEvent::Show && e->type() != QEvent::Paint) return false;
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const WindowRecord* r = record_from_widget(widget);
        // Controls that are Qt widgets (a multi-line edit) bring their own bars.
        if (!r || r->widget != widget || !r->has_backing_image) return false;
        if ((r->style & (WS_HSCROLL | WS_VSCROLL)) == 0) return false;
        const Hwnd hwnd = r->hwnd;
        if (r->style & WS_HSCROLL) window_bar(hwnd, SB_HORZ);
        if (r->style & WS_VSCROLL) window_bar(hwnd, SB_VERT);
        return false;
    }
};

// Q_COREAPP_STARTUP_FUNCTION runs this from the QCoreApplication constructor, so qApp is already
// set and the filter is in place before any window is shown.
void watch_for_window_bars() { qApp->installEventFilter(new BarsOnFirstSight); }
Q_COREAPP_STARTUP_FUNCTION(watch_for_window_bars)

// The scroll bar control: SBS_VERT makes it vertical; the control's range starts empty.
class ScrollBarControl : public QtControl {
public:
    // Messages go to the parent window with this control's handle as their lParam, which is how
    // the parent tells them from those of its own bars.
    ScrollBarControl(Hwnd hwnd, ScrollBarWidget* widget) : QtControl(hwnd, widget) {
        m_core = new ScrollBarCore(widget, parent(), hwnd, 0, 0);
        route_input_through_messages(widget);
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override {
        switch (message) {
        case SBM_SETPOS: return set(SIF_POS, 0, 0, static_cast<int32_t>(wparam));
        case SBM_GETPOS: return m_core->pos();
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            // Read before the change, because a new range can pull the position along: position 50
            // becomes 10 under a range of 0 to 10, and the caller is still answered 50.
            const int32_t before = m_core->pos();
            set(SIF_RANGE, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam), 0);
            return before;
        }
        case SBM_GETRANGE: {
            ScrollInfo info;
            info.mask = SIF_RANGE;
            m_core->get_info(&info);
            if (auto* min = reinterpret_cast<int32_t*>(wparam)) *min = info.min;
            if (auto* max = reinterpret_cast<int32_t*>(lparam)) *max = info.max;
            return 0;
        }
        case SBM_SETSCROLLINFO: {
            const auto* info = reinterpret_cast<const ScrollInfo*>(lparam);
            // Unlike SBM_SETPOS this answers the position after the change, already clamped.
            return info ? m_core->set_info(*info) : m_core->pos();
        }
        case SBM_GETSCROLLINFO: {
            auto* info = reinterpret_cast<ScrollInfo*>(lparam);
            if (!info) return 0;
            // Fills just the fields named in the caller's mask, so the mask has to be set before
            // the message is sent.
            m_core->get_info(info);
            return 1;
        }
        case SBM_ENABLE_ARROWS: m_core->enable_arrows(static_cast<uint32_t>(wparam)); return 1;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_KEYDOWN: {
            const int code = key_code(static_cast<uint32_t>(wparam));
            // Keys arrive as messages, not through the QScrollBar, so disabling that widget does
            // not stop them; the enabled and arrow states are tested here instead.
            if (code >= 0 && enabled() && m_core->disabled_arrows() != ESB_DISABLE_BOTH) m_core->report(static_cast<uint16_t>(code));
            return 0;
        }
        // Sends SB_ENDSCROLL if a key or other action has scrolled since the last one, otherwise
        // nothing.
        case WM_KEYUP: m_core->key_released(); return 0;
        default: return QtControl::proc(message, wparam, lparam);
        }
    }

protected:
    // Keys are the control's own business: the arrows of its direction, the page keys, Home and End.
    bool passes_key(const QKeyEvent&) const override { return false; }
    bool takes_focus_on_click() const override { return (style() & WS_TABSTOP) != 0; }
    bool captures_on_click() const override { return true; }

private:
    // The SB_* code for a key, or -1 for one the bar ignores. Arrows across the bar's direction
    // are ignored, so VK_LEFT on a vertical bar gives -1, while the page keys, Home and End work
    // in both directions.
    int key_code(uint32_t vk) const {
        const bool vertical = (style() & SBS_VERT) != 0;
        switch (vk) {
        case VK_UP: return vertical ? static_cast<int>(SB_LINEUP) : -1;
        case VK_DOWN: return vertical ? static_cast<int>(SB_LINEDOWN) : -1;
        case VK_LEFT: return vertical ? -1 : static_cast<int>(SB_LINELEFT);
        case VK_RIGHT: return vertical ? -1 : static_cast<int>(SB_LINERIGHT);
        case VK_PRIOR: return SB_PAGEUP;
        case VK_NEXT: return SB_PAGEDOWN;
        case VK_HOME: return SB_TOP;
        case VK_END: return SB_BOTTOM;
        default: return -1;
        }
    }

    // Changes the fields in `mask` and answers the position from before. set_info does not read
    // the others, so callers pass 0 for them.
    int32_t set(uint32_t mask, int32_t min, int32_t max, int32_t pos) {
        ScrollInfo info;
        info.mask = mask;
        info.min = min;
        info.max = max;
        info.pos = pos;
        const int32_t before = m_core->pos();
        m_core->set_info(info);
        return before;
    }

    ScrollBarCore* m_core = nullptr;
};

}  // namespace

Control* make_scroll_bar_control(WindowRecord& record, QWidget* parent) {
    use_qt_widget(record);
    auto* widget = new ScrollBarWidget((record.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    return new ScrollBarControl(record.hwnd, widget);
}

}  // namespace plat::detail

namespace plat {

using detail::ScrollBarCore;
using detail::window_bar;

// With SB_CTL, `hwnd` is the scroll bar control itself and the request travels as a message;
// otherwise it is the window that has the bar. Answers the position afterwards, or 0 if there is
// no such bar.
int32_t set_scroll_info(Hwnd hwnd, int bar, const ScrollInfo& info, bool redraw) {
    if (bar == SB_CTL) return static_cast<int32_t>(send_message(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LParam>(&info)));
    ScrollBarCore* core = window_bar(hwnd, bar);
    return core ? core->set_info(info) : 0;
}

bool get_scroll_info(Hwnd hwnd, int bar, ScrollInfo* info) {
    if (!info) return false;
    if (bar == SB_CTL) return send_message(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LParam>(info)) != 0;
    ScrollBarCore* core = window_bar(hwnd, bar);
    if (!core) return false;
    core->get_info(info);
    return true;
}

int32_t set_scroll_pos(Hwnd hwnd, int bar, int32_t pos, bool redraw) {
    ScrollInfo info;
    info.mask = SIF_POS;
    if (!get_scroll_info(hwnd, bar, &info)) return 0;
    // set_scroll_info answers the new position, so the old one is saved from the query first.
    const int32_t before = info.pos;
    info.pos = pos;
    set_scroll_info(hwnd, bar, info, redraw);
    return before;
}

int32_t get_scroll_pos(Hwnd hwnd, int bar) {
    ScrollInfo info;
    info.mask = SIF_POS;
    return get_scroll_info(hwnd, bar, &info) ? info.pos : 0;
}

bool set_scroll_range(Hwnd hwnd, int bar, int32_t min, int32_t max, bool redraw) {
    ScrollInfo info;
    info.mask = SIF_RANGE;
    info.min = min;
    info.max = max;
    // Tested here because set_scroll_info answers 0 both for a missing window and for a bar at
    // position 0.
    if (!detail::find_record(hwnd)) return false;
    set_scroll_info(hwnd, bar, info, redraw);
    return true;
}

bool get_scroll_range(Hwnd hwnd, int bar, int32_t* min, int32_t* max) {
    ScrollInfo info;
    info.mask = SIF_RANGE;
    if (!get_scroll_info(hwnd, bar, &info)) return false;
    if (min) *min = info.min;
    if (max) *max = info.max;
    return true;
}

// Shows or hides by changing the window's style bits, from which lay_out decides what is visible.
// A bar that is hidden keeps its range and position for the next time it is shown.
bool show_scroll_bar(Hwnd hwnd, int bar, bool show) {
    detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r) return false;
    if (bar == SB_CTL) {
        show_window(hwnd, show ? SW_SHOW : SW_HIDE);
        return true;
    }
    uint32_t bits = 0;
    if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
    if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
    if (!bits) return false;
    const uint32_t style = show ? (r->style | bits) : (r->style & ~bits);
    // Only showing builds missing bars. Hiding just clears the bits, and the lookup below passes
    // false so that it builds none either.
    if (show) {
        if (bits & WS_HSCROLL) window_bar(hwnd, SB_HORZ);
        if (bits & WS_VSCROLL) window_bar(hwnd, SB_VERT);
    }
    if (style != r->style) set_window_long(hwnd, GWL_STYLE, static_cast<intptr_t>(style));
    // Called even if the style did not change, so the bars match it on return.
    if (detail::WindowBars* bars = detail::window_bars(hwnd, false)) bars->lay_out();
    return true;
}

bool enable_scroll_bar(Hwnd hwnd, int bar, uint32_t arrows) {
    if (bar == SB_CTL) return send_message(hwnd, SBM_ENABLE_ARROWS, arrows) != 0;
    bool done = false;
    // SB_BOTH passes the test in both rounds, a single code in its own. The answer is true once at
    // least one bar took the setting.
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar != which && bar != SB_BOTH) continue;
        if (ScrollBarCore* core = window_bar(hwnd, which)) {
            core->enable_arrows(arrows);
            done = true;
        }
    }
    return done;
}

}  // namespace plat
