/*
 * Builds a strip of image buttons, owns them and relays their commands to the window the strip was
 * created in. Create must succeed before buttons are added, since they become children of the
 * bar's window and it sets the starting point of the row. AddButton places a button at that
 * running position and moves it on, while AddButtonAt takes explicit coordinates and leaves the
 * row alone. A button's command arrives as WM_BUTTON_COMMAND and goes on to the parent with its
 * values unchanged.
 */
#include "controls/button_bar.h"

#include "core/dc_drawing.h"
#include "plat/gdi.h"

namespace {

constexpr const char* kClassName = "VoskButtonBar";
constexpr int32_t kCaptionXAtPlace = 20;

// Runs for each bar. The result of the registration is not looked at, because for a second bar the
// class is already there.
void register_bar_class() {
    plat::WndClass wc;
    wc.class_name = kClassName;
    // Its lines run to its edges: a new size redraws it whole.
    wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    wc.background = plat::get_sys_color_brush(plat::COLOR_BTNFACE);
    plat::register_class(wc);
}

}  // namespace

CButtonBar::~CButtonBar() {
    // The buttons' windows go first, while the bar still exists to be their parent.
    m_buttons.clear();
}

bool CButtonBar::Create(plat::Hwnd parent, uint32_t id) {
    register_bar_class();
    m_parent = parent;
    plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 0, 0, parent, id, this);
    if (!hwnd()) return false;
    m_next_x = 10;
    m_next_y = 3;
    m_button_width = 24;
    m_button_height = 22;
    return true;
}

CImageButton* CButtonBar::AddButton(const char* text, const char* tooltip, int32_t command_id, int32_t up_bitmap,
                                    int32_t down_bitmap, int32_t disabled_bitmap, int32_t extra_space,
                                    int32_t text_x) {
    auto button = std::make_unique<CImageButton>();
    // With the starting values the first button covers x 10 to 34 and y 3 to 25. An extra space of
    // 4 then puts the next one at x 38.
    const plat::Rect at{m_next_x, m_next_y, m_next_x + m_button_width, m_next_y + m_button_height};
    // On failure the row position has not moved yet, so no gap is left, and the button is freed on
    // return.
    if (!button->Create(hwnd(), command_id, at, text, tooltip, text_x)) return nullptr;
    m_next_x += m_button_width + extra_space;
    button->SetBevelStyle(CImageButton::BEVEL_THIN);
    button->SetOutline(0);
    if (up_bitmap) button->SetUpImage(up_bitmap);
    if (down_bitmap) button->SetDownImage(down_bitmap);
    if (disabled_bitmap) button->SetDisabledImage(disabled_bitmap);
    m_buttons.push_back(std::move(button));
    // The bar keeps ownership. The pointer stays valid as the vector grows, because only the
    // unique_ptr moves and not the button.
    return m_buttons.back().get();
}

CImageButton* CButtonBar::AddButtonAt(int32_t command_id, int32_t x, int32_t y, int32_t width, int32_t height,
                                      const char* text, const char* tooltip) {
    auto button = std::make_unique<CImageButton>();
    if (!button->Create(hwnd(), command_id, plat::Rect{x, y, x + width, y + height}, text, tooltip,
                        kCaptionXAtPlace)) {
        return nullptr;
    }
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

void CButtonBar::SetButtonSize(int32_t width, int32_t height) {
    m_button_width = width;
    m_button_height = height;
}

// If an id was added twice, the button added first is found.
CImageButton* CButtonBar::FindButton(int32_t command_id) const {
    for (const auto& b : m_buttons) {
        if (b->command_id() == command_id) return b.get();
    }
    return nullptr;
}

MSGMAP_BEGIN(CButtonBar, plat::Wnd)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(WM_BUTTON_COMMAND, OnButtonCommand)
MSGMAP_END()

plat::LResult CButtonBar::OnCreate(plat::WParam w, plat::LParam l) {
    // The base class goes first, and its -1 is passed on to abort the creation.
    if (default_proc(plat::WM_CREATE, w, l) == -1) return -1;
    // Only the bar's own painting covers it: nothing is erased first.
    plat::set_class_long(hwnd(), plat::GCL_HBRBACKGROUND, 0);
    return 0;
}

void CButtonBar::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Rect c = plat::client_rect(hwnd());
    draw_filled_rect_hdc(dc, 0, 0, static_cast<int16_t>(c.right), static_cast<int16_t>(c.bottom), DRAW_SILVER,
                         DRAW_SILVER);
    draw_bevel(dc, 0, 0, static_cast<int16_t>(c.right), static_cast<int16_t>(c.bottom), 1, 1);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CButtonBar::OnButtonCommand(plat::WParam command, plat::LParam token) {
    // Sent, not posted, so the parent's answer goes back to the button that raised the command.
    return plat::send_message(m_parent, WM_BUTTON_COMMAND, command, token);
}
