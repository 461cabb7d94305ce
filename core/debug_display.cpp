/*
 * Paints named values as rows of one small popup window, made when the first row is shown and
 * grown as higher rows come in. The typed calls turn their value into text and end in
 * debug_show_value, which asks display_for_row for a window tall enough and paints straight onto
 * its device context. The window handle is the one thing kept between calls; the texts are not
 * stored.
 */
#include "core/debug_display.h"

#include <unistd.h>

#include <string>

#include "core/dc_drawing.h"
#include "core/number_text.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr const char* display_class = "VoskDebugDisplay";
constexpr int32_t row_height = 20;
constexpr int32_t row_width = 220;

plat::Hwnd g_display = 0;

// The display's window, made (or grown) so that the row fits.
plat::Hwnd display_for_row(int32_t row) {
    // Row 0 needs 20 pixels, row 4 needs (4 + 1) * 20 = 100.
    const int32_t height = (row + 1) * row_height;
    if (!plat::is_window(g_display)) {
        plat::WndClass wc;
        wc.class_name = display_class;
        plat::register_class(wc);
        g_display = plat::create_window(plat::WS_EX_TOPMOST | plat::WS_EX_NOACTIVATE | plat::WS_EX_TOOLWINDOW,
                                        display_class, "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, row_width,
                                        height, 0, 0, nullptr);
    } else if (plat::client_rect(g_display).height() < height) {
        // Growth only: once row 4 has made the window 100 high, row 1 leaves it so. The flags make
        // the zero position and order arguments ignored.
        plat::set_window_pos(g_display, 0, 0, 0, row_width, height,
                             plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    }
    return g_display;
}

}  // namespace

void debug_show_value(int32_t row, std::string_view name, std::string_view value) {
    if (row < 0) {
        return;
    }
    const plat::Hwnd window = display_for_row(row);
    if (window == 0) {
        return;
    }
    const plat::Hdc dc = plat::get_dc(window);
    const int32_t y = row_height * row;
    // Painted over the whole row first, so a shorter text leaves nothing of a longer one.
    draw_filled_rect(dc, 0, y, row_width, row_height, DRAW_WHITE, plat::rgb(0, 0, 0));
    const std::string text = std::string(name) + "=" + std::string(value);
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    plat::text_out(dc, 5, y + 3, text.c_str(), static_cast<int32_t>(text.size()));
    plat::set_bk_mode(dc, old_mode);
    plat::release_dc(window, dc);
}

void debug_show_long(int32_t row, std::string_view name, int32_t value) {
    debug_show_value(row, name, std::to_string(value));
}

void debug_show_double(int32_t row, std::string_view name, double value) {
    debug_show_value(row, name, format_fixed(value, 5));
}

void debug_show_thread(int32_t row) {
    debug_show_long(row, "ThreadID", static_cast<int32_t>(::gettid()));
}

void debug_delay(int32_t n) {
    // The counter is volatile so that the rounds are not optimised away.
    volatile int32_t rounds = 0;
    while (rounds < n) {
        rounds = rounds + 1;
    }
}

uint32_t debug_display_window() {
    // A window destroyed meanwhile is reported as 0, not as a stale handle.
    return plat::is_window(g_display) ? g_display : 0;
}
