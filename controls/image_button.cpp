/*
 * Turns mouse messages on a child window into presses of a push button or a toggle and draws the
 * result. A press takes the capture and sets m_pressed; moves then switch the picture as the mouse
 * goes out and back, and the release decides whether PostCommand runs. Losing the capture ends the
 * press without a command. State changes go through show_state, which repaints at once from
 * m_state, the bitmaps and the caption.
 */
#include "controls/image_button.h"

#include <cstring>

#include "controls/button_tip.h"
#include "controls/button_tip_host.h"
#include "controls/dib_helpers.h"
#include "controls/gfx_context.h"
#include "controls/resource_bitmap.h"
#include "core/control_helpers.h"
#include "core/dc_drawing.h"
#include "core/language.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace {

constexpr const char* kClassName = "VoskImageButton";
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
// Above this list-box row height the system runs large fonts, and captions take a small font.
constexpr int32_t kLargeFontRowHeight = 16;

// Null means the real list-box height is used.
int32_t (*g_height_probe)() = nullptr;

int32_t caption_row_height() { return g_height_probe ? g_height_probe() : listbox_item_height(); }

void register_button_class() {
    plat::WndClass wc;
    wc.class_name = kClassName;
    plat::register_class(wc);
}

void line(plat::Hdc dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, plat::Colorref color) {
    draw_line(dc, x1, y1, x2, y2, color, 1);
}

}  // namespace

void set_caption_height_probe(int32_t (*probe)()) { g_height_probe = probe; }

CImageButton::CImageButton() = default;

// The button owns its three bitmaps and its tip; the tip goes first, through HideTip, so the host
// is told of it.
CImageButton::~CImageButton() {
    HideTip();
    for (plat::Hbitmap* b : {&m_bmp_up, &m_bmp_down, &m_bmp_disabled}) {
        if (*b) plat::delete_object(*b);
        *b = 0;
    }
}

bool CImageButton::Create(plat::Hwnd parent, int32_t command_id, const plat::Rect& rect, const char* text,
                          const char* tooltip, int32_t text_x) {
    register_button_class();
    m_parent = parent;
    m_command_id = command_id;
    // The caption field keeps 40 characters; a longer translation is cut there.
    std::strncpy(m_text, text ? text : "", kTextChars);
    // strncpy writes no terminator when the source fills all 40 characters.
    m_text[kTextChars] = '\0';
    m_text_x = text_x;
    plat::create_window(0, kClassName, m_text, plat::WS_CHILD | plat::WS_VISIBLE, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, parent, static_cast<uint32_t>(command_id), this);
    if (!hwnd()) return false;
    // This tooltip is apart from the text given to SetTooltip, which feeds the yellow tip.
    if (tooltip) create_tooltip(0, hwnd(), translate_text(tooltip).c_str());
    return true;
}

void CImageButton::SetState(int32_t state) {
    // The window is enabled or disabled only when that changes something; the picture is redrawn
    // either way.
    if (state == STATE_DISABLED && plat::is_window_enabled(hwnd())) plat::enable_window(hwnd(), false);
    if (state == STATE_UP && !plat::is_window_enabled(hwnd())) plat::enable_window(hwnd(), true);
    show_state(state);
}

void CImageButton::show_state(int32_t state) {
    // Set before the repaint, because update_window runs OnPaint before it returns and OnPaint
    // reads m_state.
    m_state = state;
    plat::invalidate_rect(hwnd(), nullptr, true);
    plat::update_window(hwnd());
}

// The slot owns its bitmap, so the old one is deleted before the new one is loaded. Nothing is
// redrawn here; the next paint shows the new picture.
void CImageButton::replace_bitmap(plat::Hbitmap& slot, int32_t bitmap_id) {
    if (slot) plat::delete_object(slot);
    slot = load_resource_bitmap(bitmap_id);
}

void CImageButton::SetUpImage(int32_t bitmap_id) { replace_bitmap(m_bmp_up, bitmap_id); }
void CImageButton::SetDownImage(int32_t bitmap_id) { replace_bitmap(m_bmp_down, bitmap_id); }
void CImageButton::SetDisabledImage(int32_t bitmap_id) { replace_bitmap(m_bmp_disabled, bitmap_id); }

// Keeps a copy, so the caller's buffer need not live on. Null leaves no text, and OnMouseMove then
// shows no tip.
void CImageButton::SetTooltip(const char* text) {
    m_tip_text.reset();
    if (!text) return;
    const size_t n = std::strlen(text);
    m_tip_text = std::make_unique<char[]>(n + 1);
    std::memcpy(m_tip_text.get(), text, n + 1);
}

void CImageButton::SetSize(int32_t width, int32_t height, bool redraw) {
    uint32_t flags = plat::SWP_NOMOVE | plat::SWP_NOZORDER;
    if (!redraw) flags |= plat::SWP_NOREDRAW;
    // The zeros for position and order are ignored because of SWP_NOMOVE and SWP_NOZORDER.
    plat::set_window_pos(hwnd(), 0, 0, 0, width, height, flags);
}

// Posted rather than sent, so the parent acts after the mouse handler has returned.
void CImageButton::PostCommand() {
    // Receivers read the command only; the low half of the handle is the layer's token.
    plat::post_message(m_parent, WM_BUTTON_COMMAND, static_cast<plat::WParam>(m_command_id),
                       static_cast<plat::LParam>(hwnd() & 0xFFFF));
}

MSGMAP_BEGIN(CImageButton, plat::Wnd)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
    MSG_ENTRY(plat::WM_LBUTTONUP, OnLButtonUp)
    MSG_ENTRY(plat::WM_MOUSEMOVE, OnMouseMove)
    MSG_ENTRY(plat::WM_MOUSELEAVE, OnMouseLeave)
    MSG_ENTRY(plat::WM_CAPTURECHANGED, OnCaptureChanged)
MSGMAP_END()

bool CImageButton::inside(plat::LParam point) const {
    const plat::Rect c = plat::client_rect(hwnd());
    const int32_t x = plat::get_x_lparam(point), y = plat::get_y_lparam(point);
    // Right and bottom are outside: in a 24 x 20 client (23, 19) is a hit and (24, 19) is not.
    // Under capture the point can also be negative.
    return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
}

plat::LResult CImageButton::OnLButtonDown(plat::WParam, plat::LParam point) {
    if (!inside(point)) return 0;
    HideTip();
    // Keeps the tip from coming back after the click until the mouse has left the button.
    m_tip_dismissed = 1;
    if (m_kind == KIND_TOGGLE) {
        // A holding toggle that is down can't be released by its own click. m_pressed stays 0, so
        // the button-up that follows does nothing either.
        if (m_toggle_holds && m_state == STATE_DOWN) return 0;
        // Saved now, since show_state below overwrites m_state and the release needs the earlier
        // value.
        m_toggle_before = m_state;
    }
    m_pressed = 1;
    // The layer has no implicit grab: the button holds the mouse until the release.
    plat::set_capture(hwnd());
    show_state(STATE_DOWN);
    return 0;
}

plat::LResult CImageButton::OnMouseMove(plat::WParam keys, plat::LParam point) {
    const bool in = inside(point);
    if (keys & plat::MK_LBUTTON) {
        if (m_pressed) {
            const int32_t shown = in ? STATE_DOWN : STATE_UP;
            // Repaints only when the mouse crosses the edge, not on every move.
            if (m_state != shown) show_state(shown);
        }
        return 0;
    }
    if (!in) {
        // While the mouse is outside, the tip goes and a dismissed one may show again on the next
        // visit.
        OnMouseLeave();
    } else if (!m_tip && !m_tip_dismissed && m_tip_text) {
        ShowTip();
    }
    return 0;
}

void CImageButton::OnMouseLeave() {
    m_tip_dismissed = 0;
    HideTip();
}

// A command needs both a press that began here and a release inside. A toggle released outside
// returns to m_toggle_before; a push button just goes up.
plat::LResult CImageButton::OnLButtonUp(plat::WParam, plat::LParam point) {
    const bool was_pressed = m_pressed != 0;
    // Cleared first: letting the capture go below must not count as losing it mid-press.
    m_pressed = 0;
    if (plat::get_capture() == hwnd()) plat::release_capture();
    const bool in = inside(point);
    if (m_kind == KIND_TOGGLE) {
        if (!was_pressed) return 0;
        if (!in) {
            show_state(m_toggle_before);
            return 0;
        }
        // Flips the state from before the press, as m_state reads DOWN during it: a toggle that
        // was up stays down, one that was down goes up.
        show_state(m_toggle_before == STATE_DOWN ? STATE_UP : STATE_DOWN);
        PostCommand();
        return 0;
    }
    if (in || was_pressed) show_state(STATE_UP);
    if (in && was_pressed) PostCommand();
    return 0;
}

plat::LResult CImageButton::OnCaptureChanged(plat::WParam, plat::LParam new_holder) {
    // A normal release has already cleared m_pressed, so only a capture taken away mid-press gets
    // through.
    if (m_pressed && static_cast<plat::Hwnd>(new_holder) != hwnd()) abandon_press();
    return 0;
}

void CImageButton::abandon_press() {
    m_pressed = 0;
    show_state(m_kind == KIND_TOGGLE ? m_toggle_before : STATE_UP);
}

void CImageButton::ShowTip() {
    m_tip = std::make_unique<CButtonTip>(hwnd(), m_tip_text.get());
    // A tip without a window is dropped, so m_tip is set only for one that exists and a later move
    // can try again.
    if (!m_tip->hwnd()) m_tip.reset();
}

// The host's flag must be up while the tip is hidden and the host updates, and down again
// afterwards. The tip object goes last because its window handle is needed until then. Without a
// host the tip is simply hidden and dropped.
void CImageButton::HideTip() {
    if (!m_tip) return;
    ButtonTipHost* host = button_tip_host();
    if (host) host->set_hiding_tip(true);
    plat::show_window(m_tip->hwnd(), plat::SW_HIDE);
    if (host) {
        host->update_at_once();
        host->set_hiding_tip(false);
    }
    m_tip.reset();
}

// ---- painting ------------------------------------------------------------------------

void CImageButton::paint_outline_and_bevel(plat::Hdc dc, bool sunken) const {
    const plat::Rect c = plat::client_rect(hwnd());
    int32_t L = c.left, T = c.top, R = c.right, B = c.bottom;
    if (m_outline) {
        const plat::Hpen pen = plat::create_pen(plat::PS_SOLID, 1, kBlack);
        const plat::Hgdiobj old_pen = plat::select_object(dc, pen);
        // The null brush leaves the inside of the frame, with the picture already drawn there,
        // untouched.
        const plat::Hgdiobj old_brush = plat::select_object(dc, plat::get_stock_object(plat::NULL_BRUSH));
        if (m_round_outline) {
            plat::round_rect(dc, L, T, R, B, 4, 4);   // corners of 2 x 2 pixels
        } else {
            plat::rectangle(dc, L, T, R, B);
        }
        plat::select_object(dc, old_brush);
        plat::select_object(dc, old_pen);
        plat::delete_object(pen);
        // Moves the bevel inside the outline: a 24 x 20 client leaves (1, 1) to (23, 19).
        ++L, ++T, --R, --B;
    }
    const int32_t w = m_bevel_width;
    const bool thin = m_bevel_style == BEVEL_THIN;
    if (sunken) {
        // A full sunken bevel greys only the top and left edges; a thin one draws w - 1 closed
        // grey frames, so one for the default width of 2.
        if (!thin) {
            for (int32_t i = 0; i < w; ++i) {
                line(dc, L, T + i, R - i - 1, T + i, DRAW_GREY);
                line(dc, L + i, T, L + i, B - i - 1, DRAW_GREY);
            }
        } else {
            for (int32_t i = 0; i < w - 1; ++i) {
                line(dc, L + i, T + i, R - i, T + i, DRAW_GREY);
                line(dc, L + i, B - i - 1, R - i, B - i - 1, DRAW_GREY);
                line(dc, L + i, T + i, L + i, B - i, DRAW_GREY);
                line(dc, R - i - 1, T + i, R - i - 1, B - i, DRAW_GREY);
            }
        }
        return;
    }
    const int32_t white_lines = thin ? w - 1 : w;
    for (int32_t i = 0; i < white_lines; ++i) {
        line(dc, L, T + i, R - i - 1, T + i, DRAW_WHITE);
        line(dc, L + i, T, L + i, B - i - 1, DRAW_WHITE);
    }
    // In the full style each grey line starts one pixel further in, giving a slanted corner: with
    // T = 1 and w = 2 the right-hand lines start at y = 2 and y = 3. In the thin style they all
    // start at T + 1.
    for (int32_t i = 0; i < w; ++i) {
        const int32_t top = thin ? T + 1 : T + i + 1;
        const int32_t left = thin ? L + 1 : L + i + 1;
        line(dc, R - i - 1, top, R - i - 1, B, DRAW_GREY);
        line(dc, left, B - i - 1, R, B - i - 1, DRAW_GREY);
    }
}

void CImageButton::paint_caption(plat::Hdc dc, int32_t shift, bool down) const {
    if (m_text[0] == '\0') return;
    plat::Hfont font = 0;
    // Holds only a font created here, which must be deleted; the one from gfx_font is left alone.
    plat::Hfont made = 0;
    if (caption_row_height() > kLargeFontRowHeight) {
        made = plat::create_font(plat::font_height_from_points(6), 0, 0, 0, plat::FW_NORMAL, 0, 0, 0,
                                 plat::ANSI_CHARSET, 0, 0, 0, 0, down ? "Small Fonts" : "Arial");
        font = made;
    } else {
        font = gfx_font(1);
    }
    const plat::Hgdiobj old_font = font ? plat::select_object(dc, font) : 0;
    plat::set_text_color(dc, kBlack);
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    const plat::Rect c = plat::client_rect(hwnd());
    // The shift moves the caption with the press: 2 pixels right and down when the button is down,
    // 0 when it is up.
    plat::Rect box{m_text_x + shift, c.top + shift, c.right + shift, c.bottom + shift};
    plat::draw_text(dc, m_text, -1, box, plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE);
    plat::set_bk_mode(dc, old_mode);
    // The old font goes back first, since a font still selected into a device context must not be
    // deleted.
    if (old_font) plat::select_object(dc, old_font);
    if (made) plat::delete_object(made);
}

void CImageButton::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Rect c = plat::client_rect(hwnd());
    draw_filled_rect_hdc(dc, 0, 0, static_cast<int16_t>(c.right), static_cast<int16_t>(c.bottom), DRAW_SILVER,
                         DRAW_SILVER);
    // The up picture's size sets the offset, for the disabled picture too: 16 pixels in a 24 wide
    // client start at x = 4.
    int32_t image_x = 0, image_y = 0;
    if (m_bmp_up) {
        image_x = (c.right - bitmap_width(m_bmp_up)) / 2;
        image_y = (c.bottom - bitmap_height(m_bmp_up)) / 2;
    }
    switch (m_state) {
    case STATE_DOWN:
        if (m_bmp_down) {
            // A down picture carries its own sunken look.
            draw_bitmap(m_bmp_down, dc, 0, 0, plat::SRCCOPY);
        } else {
            // Without a down picture the up one is moved by the bevel width, for example from x =
            // 4 to x = 6, to look pressed in.
            if (m_bmp_up) draw_bitmap(m_bmp_up, dc, image_x + m_bevel_width, image_y + m_bevel_width, plat::SRCCOPY);
            paint_outline_and_bevel(dc, true);
        }
        paint_caption(dc, 2, true);
        break;
    case STATE_DISABLED: {
        // Falls back to the up picture; no caption is drawn in this state.
        const plat::Hbitmap picture = m_bmp_disabled ? m_bmp_disabled : m_bmp_up;
        if (picture) draw_bitmap(picture, dc, image_x, image_y, plat::SRCCOPY);
        paint_outline_and_bevel(dc, false);
        break;
    }
    default:
        if (m_bmp_up) draw_bitmap(m_bmp_up, dc, image_x, image_y, plat::SRCCOPY);
        paint_outline_and_bevel(dc, false);
        paint_caption(dc, 0, false);
        break;
    }
    plat::end_paint(hwnd(), &ps);
}
