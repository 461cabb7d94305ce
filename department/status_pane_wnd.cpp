/*
 * Creates a status pane's window and paints it in layers: title, optional white body, frame, then
 * the value a derived class draws in PaintValue. Drawing goes through one shared context, so
 * Drawable has to bind it to the pane before anything is drawn, and draw_pane_value relies on that
 * binding.
 */
#include "department/status_pane_wnd.h"

#include "controls/context_drawing.h"
#include "controls/gfx_context.h"
#include "plat/window.h"

namespace {

constexpr size_t kTitleMax = 40;
constexpr char kPaneClass[] = "VoskStatusPane";

}  // namespace

MSGMAP_BEGIN(CStatusPaneWnd, CTipWnd)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

bool CStatusPaneWnd::Create(plat::Hwnd parent, const char* caption, uint32_t id, int32_t x, int32_t y,
                            int32_t height, int32_t width) {
    m_title = std::string(caption ? caption : "").substr(0, kTitleMax);
    plat::WndClass wc;
    wc.class_name = kPaneClass;  // no class background: the tip window's erasing paints it
    plat::register_class(wc);
    return plat::create_window(0, kPaneClass, m_title.c_str(), plat::WS_CHILD, x, y, width, height, parent,
                               id, this) != 0;
}

bool CStatusPaneWnd::Drawable() {
    // Checked first, so the shared context is not bound to a window that is gone.
    if (!plat::is_window(hwnd())) return false;
    SelectForDrawing();
    return gfx_current() != nullptr;
}

void CStatusPaneWnd::OnPaint() {
    plat::PaintStruct ps;
    // Runs even when nothing can be drawn: it validates the area, without which WM_PAINT would
    // keep coming.
    plat::begin_paint(hwnd(), &ps);
    if (Drawable()) {
        plat::Rect client{};
        plat::get_client_rect(hwnd(), &client);
        gfx_select_font(0);
        // The white copy lies one pixel right and below the black one, which gives the embossed
        // look.
        draw_text_box(m_title, 4, 2, kPanePaper, NO_TEXT_BACK, 0);
        draw_text_box(m_title, 3, 1, kPaneInk, NO_TEXT_BACK, 0);
        if (WhiteBody()) {
            gfx_set_fill(0, kPanePaper);
            gfx_bar(4, 16, client.right - 4, client.bottom - 4);
        }
        draw_pane_frame(0, 0, client.right, client.bottom);
        PaintValue();
    }
    plat::end_paint(hwnd(), &ps);
}

void draw_pane_value(std::string_view text, int32_t x, int32_t y) {
    // Selects font 1 itself, because OnPaint leaves the title's font 0 selected.
    gfx_select_font(1);
    draw_text_box(text, x, y, kPaneInk, kPanePaper, 0);
}
