// Tooltips: a pop-up of class "tooltips_class32" that shows the text of the tool under the
// pointer after the initial delay, below the pointer, whether or not the program is active, and
// hides after the automatic pop delay, on a click or when the pointer leaves the tool. A
// tracking tool is shown where and while the program says.
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "ctl_drawn_control.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/resource.h"
#include "window_geometry.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

constexpr uint32_t kShowTimer = 1;
constexpr uint32_t kPopTimer = 2;
constexpr int32_t kDefaultInitial = 500;
// The tip's top edge lies this far below the pointer, clear of the arrow.
constexpr int32_t kBelowPointer = 20;
// TTM_GETTEXT's buffer, terminator included.
constexpr int32_t kTextBuffer = 80;

struct Tool {
    uint32_t flags = 0;
    Hwnd hwnd = 0;
    uintptr_t id = 0;
    Rect rect;
    std::string text;
    LParam lparam = 0;

    // With TTF_IDISHWND the id is itself a window handle and the tool is that window's whole
    // client area; otherwise the tool is rect inside hwnd.
    bool whole_window() const { return flags & TTF_IDISHWND; }
    Hwnd window() const { return whole_window() ? static_cast<Hwnd>(id) : hwnd; }
};

// A text pointer below 0x10000 names a string resource, as the old tool texts could.
std::string text_of(const char* text) {
    // A null text gives an empty string; 1 to 0xFFFF go to load_string as a number, so only larger
    // values are read as characters.
    const auto value = reinterpret_cast<uintptr_t>(text);
    if (value == 0) return std::string();
    if (value < 0x10000) return load_string(static_cast<int32_t>(value));
    return text;
}

// Mouse events of the watched windows come in through eventFilter; pointer_moved makes the tool
// found pending, the show timer turns pending into current through show_pending and show_at, and
// pop goes back to nothing shown. The program's messages reach the same state through proc. Tools
// are remembered by index in m_tools, so deleting one has to correct both indexes.
class TooltipControl : public DrawnControl {
public:
    TooltipControl(Hwnd hwnd, QWidget* widget) : DrawnControl(hwnd, widget) {
        // The tip must neither take activation from the program's window nor catch the mouse:
        // under the pointer it would otherwise draw events away from the tool it belongs to.
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    LResult proc(Uint message, WParam wparam, LParam lparam) override;

protected:
    void paint(Hdc hdc) override {
        const Rect all = client();
        const Hbrush back = create_solid_brush(get_sys_color(COLOR_INFOBK));
        fill_rect(hdc, all, back);
        delete_object(back);
        frame_rect(hdc, all, get_sys_color_brush(COLOR_INFOTEXT));
        const Tool* tool = shown_tool();
        if (!tool) return;
        set_text_color(hdc, get_sys_color(COLOR_INFOTEXT));
        set_bk_mode(hdc, TRANSPARENT);
        Rect box{all.left + 3, all.top + 1, all.right - 3, all.bottom - 1};
        draw_text(hdc, tool->text.c_str(), -1, box, text_format());
    }

    // The tools' windows' mouse, watched for tools that asked for it.
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseMove: pointer_moved(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(e)); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Leave: pop(); break;
        default: break;
        }
        return false;
    }

private:
    // Measuring in tip_size and drawing in paint share these flags; if they differed, an ampersand
    // could be counted one way and drawn the other.
    uint32_t text_format() const { return DT_SINGLELINE | ((style() & TTS_NOPREFIX) ? DT_NOPREFIX : 0u); }

    // Window and id together name a tool, and the first match wins. The pointer leads into
    // m_tools, so it is good only until a tool is added or removed.
    Tool* find_tool(const ToolInfo* info) {
        if (!info) return nullptr;
        for (Tool& t : m_tools) {
            if (t.hwnd == info->hwnd && t.id == info->id) return &t;
        }
        return nullptr;
    }

    const Tool* shown_tool() const {
        return m_current >= 0 && m_current < static_cast<int>(m_tools.size()) ? &m_tools[static_cast<size_t>(m_current)]
                                                                                 : nullptr;
    }

    // Several tools in one window install the filter repeatedly; Qt keeps a filter object once per
    // watched object, so a move still arrives once.
    void watch(const Tool& tool) {
        if (!(tool.flags & TTF_SUBCLASS)) return;
        const WindowRecord* r = find_record(tool.window());
        if (r && r->widget) r->widget->installEventFilter(this);
    }

    LResult add_tool(const ToolInfo* info) {
        if (!info) return 0;
        Tool tool;
        tool.flags = info->flags;
        tool.hwnd = info->hwnd;
        tool.id = info->id;
        tool.rect = info->rect;
        tool.text = text_of(info->text);
        tool.lparam = info->lparam;
        m_tools.push_back(tool);
        watch(tool);
        return 1;
    }

    void delete_tool(const ToolInfo* info) {
        Tool* tool = find_tool(info);
        if (!tool) return;
        const auto index = static_cast<int>(tool - m_tools.data());
        // The tip goes first, while the index still fits. After the erase, indexes above the gap
        // drop by one: with tool 1 deleted, a current 3 becomes 2.
        if (index == m_current) pop();
        m_tools.erase(m_tools.begin() + index);
        if (m_current > index) --m_current;
        if (m_pending > index) --m_pending;
        else if (m_pending == index) m_pending = -1;
    }

    // The tool of `window` under a point of its client area, or -1.
    int tool_at(Hwnd window, Point p) const {
        // Where tools overlap, the one added first wins. Tracking tools are passed over, as the
        // program places their tips.
        for (size_t i = 0; i < m_tools.size(); ++i) {
            const Tool& t = m_tools[i];
            if (t.flags & TTF_TRACK) continue;
            if (t.window() != window) continue;
            if (t.whole_window() ? client_rect(window).contains(p) : t.rect.contains(p)) return static_cast<int>(i);
        }
        return -1;
    }

    void pointer_moved(QWidget* widget, const QMouseEvent* e) {
        const WindowRecord* r = record_from_widget(widget);
        if (!r || !m_active) return;
        const QPoint global = e->globalPosition().toPoint();
        m_pointer = Point{global.x(), global.y()};
        // Qt gives the position within the widget, while tool rectangles count from the client
        // area: with a left inset of 2, widget x 10 is client x 8.
        const Insets off = client_offset_in_widget(*r);
        const QPoint local = e->position().toPoint();
        const Point at{local.x() - off.left, local.y() - off.top};
        const int tool = tool_at(r->hwnd, at);
        // Moving within the tool whose tip shows changes nothing. While a tip is only pending
        // m_current is -1, so each further move gets past here and starts a delay afresh, and the
        // tip waits for the pointer to rest.
        if (tool == m_current && tool >= 0) return;
        if (tool < 0) {
            pop();
            return;
        }
        // Another tool under the pointer: it shows after the delay (the shorter one when a tip
        // was just showing).
        const bool was_showing = m_current >= 0;
        // pop clears both m_current and m_pending, so was_showing is read before it and the new
        // tool is stored after it.
        pop();
        m_pending = tool;
        const int32_t delay = was_showing ? m_reshow : m_initial;
        if (delay <= 0) {
            show_pending();
        } else {
            set_timer(hwnd(), kShowTimer, static_cast<uint32_t>(delay));
        }
    }

    // The extra 6 and 2 are the margins paint leaves: 3 at each side, 1 above and below. A text
    // measured 50 by 13 gives a tip of 56 by 15.
    Size tip_size(const std::string& text) {
        const Hdc dc = get_dc(0);
        const Hgdiobj previous = select_object(dc, font());
        Rect box{0, 0, 0, 0};
        draw_text(dc, text.c_str(), -1, box, text_format() | DT_CALCRECT);
        select_object(dc, previous);
        release_dc(0, dc);
        return Size{box.width() + 6, box.height() + 2};
    }

    void show_at(int tool, Point top_left) {
        m_current = tool;
        const Size s = tip_size(m_tools[static_cast<size_t>(tool)].text);
        const Size desktop = desktop_size();
        // The tip is pushed back onto the desktop: 100 wide and asked for at 1900 on a width of
        // 1920, it lands at 1820. The inner max keeps the upper bound from falling below 0, which
        // std::clamp does not allow.
        const int32_t x = std::clamp(top_left.x, 0, std::max(0, desktop.cx - s.cx));
        const int32_t y = std::clamp(top_left.y, 0, std::max(0, desktop.cy - s.cy));
        move_window(hwnd(), x, y, s.cx, s.cy, true);
        repaint_all();
        show_window(hwnd(), SW_SHOWNOACTIVATE);
    }

    void show_pending() {
        kill_timer(hwnd(), kShowTimer);
        const int tool = m_pending;
        m_pending = -1;
        if (tool < 0 || tool >= static_cast<int>(m_tools.size()) || !m_active) return;
        show_at(tool, Point{m_pointer.x, m_pointer.y + kBelowPointer});
        // An automatic pop delay of 0 starts no timer; the tip then stays until something else
        // hides it.
        if (m_autopop > 0) set_timer(hwnd(), kPopTimer, static_cast<uint32_t>(m_autopop));
    }

    void pop() {
        kill_timer(hwnd(), kShowTimer);
        kill_timer(hwnd(), kPopTimer);
        m_pending = -1;
        m_current = -1;
        m_tracking = false;
        show_window(hwnd(), SW_HIDE);
    }

    // A negative time asks for the defaults: 500, 5000 and 100. The default case sets all three
    // from one time, so 200 gives 200 to show, 2000 to hide and 40 to show again.
    void set_delay(uint32_t which, int32_t ms) {
        const bool defaults = ms < 0;
        const int32_t initial = defaults ? kDefaultInitial : ms;
        switch (which) {
        case TTDT_INITIAL: m_initial = initial; break;
        case TTDT_AUTOPOP: m_autopop = defaults ? 10 * kDefaultInitial : ms; break;
        case TTDT_RESHOW: m_reshow = defaults ? kDefaultInitial / 5 : ms; break;
        default:
            m_initial = initial;
            m_autopop = 10 * initial;
            m_reshow = initial / 5;
            break;
        }
    }

    LResult delay(uint32_t which) const {
        switch (which) {
        case TTDT_AUTOPOP: return m_autopop;
        case TTDT_RESHOW: return m_reshow;
        default: return m_initial;
        }
    }

    // The text goes to the buffer info->text points at, which the caller must provide with room
    // for kTextBuffer characters.
    void copy_text(const Tool& tool, ToolInfo* info) const {
        if (info) copy_to_buffer(tool.text, info->text, kTextBuffer);
    }

    // Switching off, or naming an unknown tool, hides only a tip that is being tracked; one shown
    // for the pointer stays. Switching on uses the place last given by TTM_TRACKPOSITION.
    void track(bool on, const ToolInfo* info) {
        Tool* tool = find_tool(info);
        if (!on || !tool) {
            if (m_tracking) pop();
            return;
        }
        m_tracking = true;
        show_at(static_cast<int>(tool - m_tools.data()), m_track_at);
    }

    std::vector<Tool> m_tools;
    int m_current = -1;   // the tool whose tip shows
    int m_pending = -1;   // the tool whose tip shows when the delay is over
    bool m_active = true;
    bool m_tracking = false;
    Point m_pointer;      // on the desktop
    Point m_track_at;
    int32_t m_initial = kDefaultInitial;
    int32_t m_autopop = 10 * kDefaultInitial;
    int32_t m_reshow = kDefaultInitial / 5;
};

LResult TooltipControl::proc(Uint message, WParam wparam, LParam lparam) {
    auto* info = reinterpret_cast<ToolInfo*>(lparam);
    switch (message) {
    case TTM_ACTIVATE:
        m_active = wparam != 0;
        if (!m_active) pop();
        return 0;
    // The time is the low word read as signed: 0xFFFF is -1 and brings the defaults, and 32767 is
    // the longest delay that can be set.
    case TTM_SETDELAYTIME: set_delay(static_cast<uint32_t>(wparam), static_cast<int16_t>(loword(static_cast<uintptr_t>(lparam)))); return 0;
    case TTM_GETDELAYTIME: return delay(static_cast<uint32_t>(wparam));
    case TTM_ADDTOOL: return add_tool(info);
    case TTM_DELTOOL: delete_tool(info); return 0;
    case TTM_NEWTOOLRECT:
        if (Tool* tool = find_tool(info)) tool->rect = info->rect;
        return 0;
    case TTM_UPDATETIPTEXT:
        if (Tool* tool = find_tool(info)) {
            tool->text = text_of(info->text);
            if (shown_tool() == tool) {
                // The new text may need another size, so the tip is shown again at its present
                // corner.
                const Rect at = window_rect(hwnd());
                show_at(m_current, Point{at.left, at.top});
            }
        }
        return 0;
    case TTM_GETTEXT:
        if (Tool* tool = find_tool(info)) copy_text(*tool, info);
        return 0;
    case TTM_GETTOOLINFO: {
        Tool* tool = find_tool(info);
        if (!tool) return 0;
        info->flags = tool->flags;
        info->rect = tool->rect;
        info->lparam = tool->lparam;
        copy_text(*tool, info);
        return 1;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LResult>(m_tools.size());
    case TTM_TRACKPOSITION:
        m_track_at = Point{get_x_lparam(lparam), get_y_lparam(lparam)};
        if (m_tracking && m_current >= 0) show_at(m_current, m_track_at);
        return 0;
    case TTM_TRACKACTIVATE: track(wparam != 0, info); return 0;
    case TTM_POP: pop(); return 0;
    case WM_TIMER:
        if (wparam == kShowTimer) show_pending();
        // A pop timer started for a pointer's tip may still run when tracking begins; it must not
        // hide the tracked tip.
        if (wparam == kPopTimer && !m_tracking) pop();
        return 0;
    default: return DrawnControl::proc(message, wparam, lparam);
    }
}

}  // namespace

Control* make_tooltip_control(WindowRecord& record, QWidget* parent) {
    const Qt::WindowFlags flags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    return new TooltipControl(record.hwnd, DrawnControl::make_widget(record, parent, flags));
}

}  // namespace plat::detail
