/*
 * Measures a text of "label: value" lines, sizes a pop-up window to it and paints it. ShowAt
 * stores the text and the average line height, then places and shows the window; OnPaint splits
 * the stored text again and draws each line in two fonts. The fonts live from OnCreate to
 * OnDestroy, so CreatePopup must succeed before ShowAt is called.
 */
#include "controls/info_popup.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "plat/gdi.h"

namespace {

constexpr int32_t TEXT_MARGIN = 2;

plat::Hfont make_font(int32_t weight) {
    plat::LogFont font;
    // A positive height asks for the cell height, not the character height.
    font.height = 14;
    font.weight = weight;
    font.char_set = 0;
    font.out_precision = 0;
    font.clip_precision = 0;
    font.quality = 0;
    font.pitch_and_family = 0;
    std::strcpy(font.face_name, "Helvetica");
    return plat::create_font_indirect(font);
}

// One shown line: the label with its colon, and the rest of the line with its newline.
struct PopupLine {
    // Both are views into the text that was split, so they must not outlive it. "Cost: 50\n" gives
    // "Cost:" and " 50\n".
    std::string_view label;
    std::string_view rest;
};

// The lines of the text; a last line without its newline still counts.
std::vector<PopupLine> split_lines(std::string_view text) {
    std::vector<PopupLine> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(0, length);
        const size_t colon = line.find(':');
        // Without a colon the label is empty and the whole line is shown in the normal font.
        const size_t label_length = colon == std::string_view::npos ? 0 : colon + 1;
        lines.push_back({line.substr(0, label_length), line.substr(label_length)});
        text.remove_prefix(length);
    }
    return lines;
}

// Leaves the font selected; the callers put the old one back.
plat::Size measure(plat::Hdc dc, plat::Hfont font, std::string_view text) {
    plat::select_object(dc, font);
    plat::Size size;
    plat::get_text_extent_point(dc, text.data(), static_cast<int32_t>(text.size()), size);
    return size;
}

// The newline is cut for drawing only, as text_out does not break lines; ShowAt measures the line
// with it.
std::string_view without_newline(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return text;
}

}  // namespace

MSGMAP_BEGIN(CInfoPopup, plat::Wnd)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_MOUSEMOVE, OnMouseMove)
MSGMAP_END()

CInfoPopup::CInfoPopup() {
    // The window class is shared by all pop-ups, so only the first one registers it.
    if (!plat::is_class_registered(CLASS_NAME)) {
        plat::WndClass wc;
        wc.class_name = CLASS_NAME;
        wc.style = plat::CS_SAVEBITS | plat::CS_HREDRAW | plat::CS_VREDRAW;
        plat::register_class(wc);
    }
}

CInfoPopup::~CInfoPopup() {
    // Done here, while the object is still a CInfoPopup, so that WM_DESTROY can reach OnDestroy.
    if (hwnd() != 0) plat::destroy_window(hwnd());
}

bool CInfoPopup::CreatePopup(plat::Hwnd parent) {
    // Without WS_VISIBLE the window starts hidden; ShowAt replaces the 100 x 50 size.
    return plat::create_window(0, CLASS_NAME, "", plat::WS_POPUP, 0, 0, 100, 50, parent, 0, this) != 0;
}

plat::LResult CInfoPopup::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (default_proc(plat::WM_CREATE, wparam, lparam) == -1) {
        return -1;
    }
    // Made only after the default handling succeeds, so a refused creation leaves no fonts behind.
    m_bold_font = make_font(plat::FW_BOLD);
    m_normal_font = make_font(plat::FW_NORMAL);
    return 0;
}

void CInfoPopup::OnDestroy() {
    plat::delete_object(m_bold_font);
    plat::delete_object(m_normal_font);
    m_bold_font = 0;
    m_normal_font = 0;
    default_proc(plat::WM_DESTROY, 0, 0);
}

void CInfoPopup::HidePopup() {
    m_owner = 0;
    plat::show_window(hwnd(), plat::SW_HIDE);
}

void CInfoPopup::ShowAt(plat::Point screen_point, const std::string& text, plat::Hwnd owner) {
    m_owner = owner;
    m_text = text;

    // Split from the member, not the argument, to match what OnPaint will split.
    const std::vector<PopupLine> lines = split_lines(m_text);
    const plat::Hdc dc = plat::get_dc(hwnd());
    const plat::Hgdiobj old_font = plat::get_current_object(dc, plat::OBJ_FONT);
    int32_t width = 0;
    int32_t height = 0;
    for (const PopupLine& line : lines) {
        const plat::Size label = measure(dc, m_bold_font, line.label);
        const plat::Size rest = measure(dc, m_normal_font, line.rest);
        width = std::max(width, label.cx + rest.cx);
        height += std::max(label.cy, rest.cy);
    }
    plat::select_object(dc, old_font);
    const int32_t screen_width = plat::get_device_caps(dc, plat::HORZRES);
    plat::release_dc(hwnd(), dc);
    // OnPaint steps by this average; an empty text gives 0 rather than a division by zero.
    m_line_height = lines.empty() ? 0 : height / static_cast<int32_t>(lines.size());

    // Room for TEXT_MARGIN on both sides.
    width += 4;
    height += 4;
    // On a screen 800 wide, a 74 x 18 pop-up asked for at (760, 500) would end at 834, so it goes
    // to x = 726, with its top at 482.
    const int32_t x = screen_point.x + width > screen_width ? screen_width - width : screen_point.x;
    plat::set_window_pos(hwnd(), plat::HWND_TOP, x, screen_point.y - height, width, height,
                         plat::SWP_NOACTIVATE | plat::SWP_SHOWWINDOW);
}

void CInfoPopup::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    const plat::Rect client = plat::client_rect(hwnd());
    const plat::Hgdiobj old_pen = plat::select_object(dc, plat::get_stock_object(plat::BLACK_PEN));
    const plat::Hgdiobj old_brush = plat::select_object(dc, plat::get_stock_object(plat::WHITE_BRUSH));
    // One call draws the black border and the white ground that the transparent text needs.
    plat::rectangle(dc, client.left, client.top, client.right, client.bottom);
    plat::select_object(dc, old_pen);
    plat::select_object(dc, old_brush);

    const plat::Hgdiobj old_font = plat::get_current_object(dc, plat::OBJ_FONT);
    plat::set_text_color(dc, plat::rgb(0, 0, 0));
    plat::set_bk_mode(dc, plat::TRANSPARENT);
    int32_t y = TEXT_MARGIN;
    for (const PopupLine& line : split_lines(m_text)) {
        const std::string_view rest = without_newline(line.rest);
        plat::select_object(dc, m_bold_font);
        plat::text_out(dc, TEXT_MARGIN, y, line.label.data(), static_cast<int32_t>(line.label.size()));
        const plat::Size label = measure(dc, m_bold_font, line.label);
        // The measuring above left the bold font selected.
        plat::select_object(dc, m_normal_font);
        plat::text_out(dc, TEXT_MARGIN + label.cx, y, rest.data(), static_cast<int32_t>(rest.size()));
        y += m_line_height;
    }
    plat::select_object(dc, old_font);
    plat::end_paint(hwnd(), &ps);
}
