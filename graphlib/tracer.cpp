// The tracer's lines, its value box and its mouse handling.
#include "graphlib/tracer.h"

#include <algorithm>
#include "core/dc_drawing.h"
#include "graphlib/gdi_scope.h"
#include "graphlib/ktp32.h"
#include "plat/geometry.h"
#include "plat/input.h"

namespace ktp {
namespace {

constexpr const char* kValueBoxClass = "KtpValueBox";

// Values other than 1 and 2 count as 0, the left button.
int32_t activation_of(int32_t value) { return value == 1 || value == 2 ? value : 0; }

// Serves line directions and value parts alike, as their bits agree: type 0 is vertical or X, 1 is
// horizontal or Y, 2 is both. Other types give no bits, so nothing is drawn or written.
int32_t bits_of_type(int32_t type) {
    switch (type) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
    }
}

// The value box: a pop-up that paints its text on its colours and never takes the focus.
class ValueBox : public plat::Wnd {
public:
    // Keeps a reference, so the tracer must outlive the box; TracerWithBox ensures this by owning
    // it.
    explicit ValueBox(const TracerObject& tracer) : tracer_(tracer) {}
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        if (message == plat::WM_PAINT) {
            paint();
            return 0;
        }
        return plat::Wnd::window_proc(message, wparam, lparam);
    }

private:
    void paint() {
        plat::PaintStruct ps;
        const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
        plat::Rect r = plat::client_rect(hwnd());
        // The background goes down first, because the text is written in transparent mode and
        // would otherwise stand on old pixels.
        draw_filled_rect(dc, 0, 0, r.right, r.bottom, tracer_.val_bk_color, 0);
        {
            const SelectedFont font(dc, tracer_.val_font);
            plat::set_bk_mode(dc, plat::TRANSPARENT);
            plat::set_text_color(dc, tracer_.val_color);
            plat::draw_text(dc, tracer_.box_text.c_str(), static_cast<int32_t>(tracer_.box_text.size()), r,
                            plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
        }
        plat::end_paint(hwnd(), &ps);
    }
    const TracerObject& tracer_;
};

// The box window lives as long as its tracer.
struct TracerWithBox : TracerObject {
    std::unique_ptr<ValueBox> box_window;
    // The body runs before the members are destroyed, so the ValueBox still exists to receive the
    // messages that destroying its window sends.
    ~TracerWithBox() {
        if (box_window && box_window->hwnd()) plat::destroy_window(box_window->hwnd());
    }
};

bool active(const TracerObject& t, int32_t activation) {
    return (t.left_down && activation == 0) || (t.right_down && activation == 1) || activation == 2;
}

// Clearing the handles makes a second call harmless: with nothing saved, nothing is restored. The
// shown flag and position are left to the caller, which lift_tracer relies on.
void erase_lines_on(TracerObject& t, plat::Hdc dc) {
    if (t.saved_horizontal) restore_screen_rect(t.saved_horizontal, dc, t.horizontal_strip);
    if (t.saved_vertical) restore_screen_rect(t.saved_vertical, dc, t.vertical_strip);
    t.saved_horizontal = 0;
    t.saved_vertical = 0;
}

void draw_lines_on(const Graph& g, TracerObject& t, plat::Hdc dc, int32_t column, int32_t row) {
    const plat::Rect& r = g.graph_rect;
    const int32_t w = t.line_width;
    // Both strips are saved before the first line is drawn. Otherwise the second would hold pixels
    // of the first line at the crossing, and erasing would put them back.
    if (t.line_directions & kLineVertical) {
        t.vertical_strip = {column, r.top, column + w, r.bottom};
        t.saved_vertical = save_screen_rect(dc, t.vertical_strip);
        t.column = column;
    }
    if (t.line_directions & kLineHorizontal) {
        t.horizontal_strip = {r.left, row, r.right, row + w};
        t.saved_horizontal = save_screen_rect(dc, t.horizontal_strip);
        t.row = row;
    }
    const SelectedPen pen(dc, plat::PS_SOLID, 1, t.line_color);
    // A width of 3 at column 100 draws columns 100 to 102, just what the strip saved. line_to
    // leaves out its end point, which fits the exclusive right and bottom edges.
    for (int32_t k = 0; k < w; ++k) {
        if (t.line_directions & kLineVertical) {
            plat::move_to(dc, column + k, r.top, nullptr);
            plat::line_to(dc, column + k, r.bottom);
        }
        if (t.line_directions & kLineHorizontal) {
            plat::move_to(dc, r.left, row + k, nullptr);
            plat::line_to(dc, r.right, row + k);
        }
    }
    t.line_shown = 1;
}

void erase_lines(Graph& g, TracerObject& t) {
    if (!t.line_shown) return;
    const plat::Hdc dc = plat::get_dc(g.window);
    erase_lines_on(t, dc);
    plat::release_dc(g.window, dc);
    // Unlike lift_tracer this forgets the position and the lifted mark, so a later put_back_tracer
    // does not bring these lines back.
    t.column = -1;
    t.row = -1;
    t.line_shown = 0;
    t.lifted = 0;
}

void draw_lines(Graph& g, TracerObject& t, plat::Point at) {
    // Old lines come off first, or the newly saved strips would contain them. This happens even
    // when the line setting is off.
    erase_lines(g, t);
    if (!t.line_visible) return;
    const plat::Hdc dc = plat::get_dc(g.window);
    draw_lines_on(g, t, dc, at.x, at.y);
    plat::release_dc(g.window, dc);
}

void hide_box(TracerObject& t) {
    if (t.box) plat::show_window(t.box, plat::SW_HIDE);
    t.box_shown = 0;
}

void show_box(Graph& g, TracerObject& t, plat::Point at) {
    if (!t.val_visible || !t.box) return;
    plat::Point anchor = at;
    // The pop-up is placed in screen coordinates, while the mouse point and the value text use the
    // window's.
    plat::client_to_screen(g.window, &anchor);
    anchor.x += t.line_width + 2;
    anchor.y -= 2;
    // The text is stored before the window is updated, since ValueBox::paint reads it from the
    // tracer.
    t.box_text = tracer_value_text(g, at);
    const plat::Hdc dc = plat::get_dc(t.box);
    plat::Size extent;
    {
        const SelectedFont font(dc, t.val_font);
        plat::get_text_extent_point(dc, t.box_text.c_str(), static_cast<int32_t>(t.box_text.size()), extent);
    }
    plat::release_dc(t.box, dc);
    const plat::Rect r = value_box_rect(anchor, extent);
    plat::set_window_pos(t.box, plat::HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         plat::SWP_NOACTIVATE | plat::SWP_SHOWWINDOW);
    // No background erase is asked for because paint fills the whole client area; update_window
    // then paints at once rather than when the queue is empty.
    plat::invalidate_rect(t.box, nullptr, false);
    plat::update_window(t.box);
    t.box_shown = 1;
}

std::string ask_value_text(Graph& g, plat::Uint message, int32_t pixel) {
    // The graph's window answers by filling this buffer during the send. It starts zeroed, so an
    // unanswered message gives "?", and the last byte is set again afterwards so the string ends
    // whatever was written.
    char buffer[KTP_VALUE_TEXT_SIZE] = {};
    plat::send_message(g.window, message, static_cast<plat::WParam>(pixel), reinterpret_cast<plat::LParam>(buffer));
    buffer[KTP_VALUE_TEXT_SIZE - 1] = '\0';
    return buffer[0] ? std::string(buffer) : std::string("?");
}

void register_box_class() {
    if (plat::is_class_registered(kValueBoxClass)) return;
    plat::WndClass wc;
    wc.class_name = kValueBoxClass;
    plat::register_class(wc);
}

}  // namespace

plat::Rect value_box_rect(plat::Point anchor, plat::Size text) {
    // The anchor is the bottom left corner. Anchor (100, 200) with a text of 40 by 16 gives left
    // 100, top 182, right 155 and bottom 200.
    return {anchor.x, anchor.y - (text.cy + 2), anchor.x + text.cx + 15, anchor.y};
}

std::string tracer_value_text(Graph& g, plat::Point at) {
    const TracerObject* t = g.tracer_object.get();
    const int32_t parts = t ? t->val_parts : 0;
    std::string text;
    if (parts & kValueX) {
        text += ask_value_text(g, KTP_GM_XVALUETEXT, at.x);
        if (parts & kValueY) text += " , ";
    }
    if (parts & kValueY) text += ask_value_text(g, KTP_GM_YVALUETEXT, at.y);
    // Cut to kValueBoxChars after joining, so a long X part can push out some or all of the Y
    // part.
    if (text.size() > kValueBoxChars) text.resize(kValueBoxChars);
    return text;
}

void destroy_tracer(Graph& g) {
    if (!g.tracer_object) return;
    TracerObject& t = *g.tracer_object;
    erase_lines(g, t);
    hide_box(t);
    // Capture is given up only when the graph's window holds it, so another window's capture is
    // left alone.
    if (plat::get_capture() == g.window) plat::release_capture();
    g.tracer_object.reset();
}

void rebuild_tracer(Graph& g) {
    // The old tracer goes first, which restores its saved pixels; button states start again from
    // zero. Settings are copied, so later changes to them need another rebuild.
    destroy_tracer(g);
    const TracerSettings& s = g.tracer;
    if (!s.line_visible && !s.val_visible) return;
    // make_shared remembers the real type, so releasing the last pointer runs ~TracerWithBox even
    // through a TracerObject pointer. The object also stays at one address when the pointer is
    // moved, which keeps the ValueBox reference valid.
    auto t = std::make_shared<TracerWithBox>();
    t->line_visible = s.line_visible;
    t->line_active = activation_of(s.line_active);
    t->line_directions = bits_of_type(s.line_type);
    t->line_color = s.line_color;
    t->line_width = s.line_width;
    t->val_visible = s.val_visible;
    t->val_active = activation_of(s.val_active);
    t->val_parts = bits_of_type(s.val_type);
    t->val_color = s.val_color;
    t->val_bk_color = s.val_bk_color;
    t->val_font = s.val_font;
    if (t->val_visible) {
        register_box_class();
        t->box_window = std::make_unique<ValueBox>(*t);
        t->box = plat::create_window(plat::WS_EX_TOOLWINDOW, kValueBoxClass, "", plat::WS_POPUP, 0, 0, 0, 0, g.window,
                                     0, t->box_window.get());
    }
    g.tracer_object = std::move(t);
}

void tracer_on_mouse(Graph& g, plat::Uint message, plat::Point at) {
    // Asking for value texts sends messages to the graph's window, and a handler there may rebuild
    // or destroy the tracer. This share keeps the object alive until the call ends.
    const std::shared_ptr<TracerObject> keep = g.tracer_object;
    if (!keep) return;
    TracerObject& t = *keep;
    const bool inside = g.graph_rect.contains(at);
    switch (message) {
    case plat::WM_MOUSEMOVE:
        // Every move takes the lines off before anything else; they return below only for an
        // active line and a point inside the graph.
        erase_lines(g, t);
        if (active(t, t.val_active)) {
            if (inside) {
                show_box(g, t, at);
            } else {
                hide_box(t);
            }
        }
        if (active(t, t.line_active) && inside) draw_lines(g, t, at);
        // Capture follows visibility: while a line or the box shows, moves outside the window
        // still arrive and can take it away.
        if (!t.line_shown && !t.box_shown) {
            if (plat::get_capture() == g.window) plat::release_capture();
        } else if (plat::get_capture() != g.window) {
            plat::set_capture(g.window);
        }
        break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN: {
        // Button numbers match the activation codes 0 and 1. Code 2 equals neither, so an always
        // active line or box appears on a move, not on a press.
        const int32_t button = message == plat::WM_LBUTTONDOWN ? 0 : 1;
        int32_t& down = button == 0 ? t.left_down : t.right_down;
        if (inside) down = 1;
        // A press outside the graph is ignored unless that button is already marked down.
        if (!down) break;
        if (t.line_active == button) draw_lines(g, t, at);
        if (t.val_active == button) show_box(g, t, at);
        break;
    }
    case plat::WM_LBUTTONUP:
        // Only what this button activates is removed; activation 2 survives the release.
        if (t.line_active == 0) erase_lines(g, t);
        if (t.val_active == 0) hide_box(t);
        t.left_down = 0;
        break;
    case plat::WM_RBUTTONUP:
        if (t.line_active == 1) erase_lines(g, t);
        if (t.val_active == 1) hide_box(t);
        t.right_down = 0;
        if (plat::get_capture() == g.window) plat::release_capture();
        break;
    default: break;
    }
}

void lift_tracer(Graph& g, plat::Hdc) {
    TracerObject* t = g.tracer_object.get();
    // line_shown, column and row stay set, because put_back_tracer needs them to draw the same
    // lines again.
    if (!t || !t->line_shown) return;
    const plat::Hdc dc = plat::get_dc(g.window);
    erase_lines_on(*t, dc);
    plat::release_dc(g.window, dc);
    t->lifted = 1;
}

void put_back_tracer(Graph& g, plat::Hdc) {
    TracerObject* t = g.tracer_object.get();
    if (!t || !t->lifted) return;
    // Cleared before drawing, so a second call without a new lift does nothing.
    t->lifted = 0;
    const plat::Hdc dc = plat::get_dc(g.window);
    // Over the fresh pixels, in the graph rectangle as it stands now.
    draw_lines_on(g, *t, dc, t->column, t->row);
    plat::release_dc(g.window, dc);
}

}  // namespace ktp
