/*
 * Draws a small half-dial meter by hand and registers its window class on first use. The value,
 * threshold and scale setters store their number and repaint through draw_now without waiting for
 * a paint message, while OnPaint serves the system's requests. Both ways end in Draw, which builds
 * the whole picture from the stored members. Limits are set one at a time and may disagree for a
 * moment, so Draw checks them on each pass.
 */
#include "controls/gauge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plat/app.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"

namespace {

constexpr const char* kClassName = "VoskGauge";
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kLightGreen = plat::rgb(128, 255, 128);
constexpr plat::Colorref kLightYellow = plat::rgb(255, 255, 128);
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kGrey = plat::rgb(128, 128, 128);
// The dial's centre on its base line.
constexpr int32_t kCentreX = 17;
constexpr int32_t kBaseY = 19;

}  // namespace

MSGMAP_BEGIN(CGauge, plat::Wnd)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

bool CGauge::Create(plat::Hwnd parent, int32_t x, int32_t y) {
    if (!plat::is_class_registered(kClassName)) {
        plat::WndClass wc;
        wc.class_name = kClassName;
        // CS_OWNDC gives each gauge a device context that keeps its selected objects between
        // draws, so Draw must put back whatever it replaces.
        wc.style = plat::CS_OWNDC | plat::CS_HREDRAW | plat::CS_VREDRAW;
        wc.background = static_cast<plat::Hbrush>(plat::get_stock_object(plat::WHITE_BRUSH));
        plat::register_class(wc);
    }
    if (!parent && plat::app()) parent = plat::app()->main_window();
    if (!plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE, x, y, WIDTH, HEIGHT, parent, 200,
                             this)) {
        return false;
    }
    plat::show_window(hwnd(), plat::SW_SHOW);
    return true;
}

void CGauge::draw_now() {
    // Before Create there is no window, so a setter called early only stores its number.
    if (!hwnd()) return;
    const plat::Hdc dc = plat::get_dc(hwnd());
    Draw(dc);
    plat::release_dc(hwnd(), dc);
}

void CGauge::SetValue(int32_t v) {
    m_value = v;
    draw_now();
}
void CGauge::SetLowerThreshold(int32_t v) {
    m_lower = v;
    draw_now();
}
void CGauge::SetUpperThreshold(int32_t v) {
    m_upper = v;
    draw_now();
}
void CGauge::SetMax(int32_t v) {
    m_max = v;
    draw_now();
}
void CGauge::SetMin(int32_t v) {
    m_min = v;
    draw_now();
}

int32_t CGauge::ReportGdiFailure(int32_t ok) {
    if (ok != 0) return 1;
    plat::message_box(0, "Fail to allocate GDI resource", "Error", plat::MB_OK | plat::MB_TASKMODAL);
    return 0;
}

void CGauge::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    Draw(dc);
    plat::end_paint(hwnd(), &ps);
}

void CGauge::Draw(plat::Hdc dc) {
    plat::Hpalette old_palette = 0;
    if (m_palette) {
        old_palette = plat::select_palette(dc, m_palette, true);
        plat::realize_palette(dc);
    }
    const plat::Hbrush white = plat::create_solid_brush(kWhite);
    const plat::Hbrush red = plat::create_solid_brush(kRed);
    const plat::Hbrush green = plat::create_solid_brush(kLightGreen);
    const plat::Hbrush yellow = plat::create_solid_brush(kLightYellow);
    const plat::Hpen red_pen = plat::create_pen(plat::PS_SOLID, 1, kRed);
    const plat::Hpen yellow_pen = plat::create_pen(plat::PS_SOLID, 1, kLightYellow);
    const plat::Hpen black_pen = plat::create_pen(plat::PS_SOLID, 1, kBlack);
    const plat::Hpen needle_pen = plat::create_pen(plat::PS_SOLID, 2, kBlack);
    const plat::Hpen grey_pen = plat::create_pen(plat::PS_SOLID, 1, kGrey);
    // Gathered in one array so that a single test covers every handle; if one is 0 nothing is
    // drawn, yet the clean-up below still runs.
    const plat::Hgdiobj objects[] = {white, red, green, yellow, red_pen, yellow_pen, black_pen, needle_pen, grey_pen};
    const bool made = std::all_of(std::begin(objects), std::end(objects), [](plat::Hgdiobj o) { return o != 0; });

    // Remembered before anything is selected, because a pen or brush must be out of the device
    // context before it is deleted.
    const plat::Hgdiobj old_pen = plat::get_current_object(dc, plat::OBJ_PEN);
    const plat::Hgdiobj old_brush = plat::get_current_object(dc, plat::OBJ_BRUSH);
    // Thresholds out of order, or a scale without width, leave the white area alone.
    const bool valid = m_max > m_min && m_min <= m_lower && m_lower <= m_max && m_min <= m_upper &&
                       m_upper <= m_max && m_lower <= m_upper;
    if (made) {
        plat::fill_rect(dc, plat::Rect{0, 0, WIDTH, HEIGHT}, white);
    }
    if (made && valid) {
        const double span = static_cast<double>(m_max) - m_min;
        // Maps a value to a point on the dial: the minimum lies at angle 0 on the left, the middle
        // straight up, the maximum at pi on the right. On the initial scale of 1 to 99, value 50
        // gives pi / 2, and with r = 20 the point is (17, -1).
        auto ray = [&](int32_t v, double r) {
            const double theta = std::numbers::pi * (static_cast<double>(v) - m_min) / span;
            return plat::Point{static_cast<int32_t>(kCentreX - std::cos(theta) * r),
                               static_cast<int32_t>(kBaseY - std::sin(theta) * r)};
        };
        plat::select_object(dc, green);
        plat::select_object(dc, yellow_pen);
        // The colours are laid over each other: a full green ellipse, then yellow, then red. The
        // window's height cuts off the lower half.
        plat::ellipse(dc, 0, 0, 35, 38);

        const plat::Point upper = ray(m_upper, 20);
        const plat::Point lower = ray(m_lower, 20);
        plat::select_object(dc, yellow);
        // A pie runs counter-clockwise from its first ray to its second, so the order upper, lower
        // covers the band across the top between them.
        plat::pie(dc, 0, 0, 35, 38, upper.x, upper.y, lower.x, lower.y);

        plat::select_object(dc, red);
        plat::select_object(dc, red_pen);
        plat::pie(dc, 0, 0, 35, 38, lower.x, lower.y, 0, kBaseY);

        plat::select_object(dc, grey_pen);
        plat::arc(dc, 0, 0, 35, 38, 35, kBaseY, 0, kBaseY);
        plat::move_to(dc, 0, kBaseY, nullptr);
        plat::line_to(dc, 35, kBaseY);

        // A value off the scale rests at its end.
        const int32_t value = std::clamp(m_value, m_min, m_max);
        const plat::Point tip = ray(value, 17);
        const int32_t dx = tip.x - kCentreX;
        const int32_t dy = tip.y - kBaseY;
        // At either end of the scale the needle would run along the grey base line, so it is
        // raised one pixel.
        const int32_t lift = value == m_min || value == m_max ? 1 : 0;
        plat::select_object(dc, needle_pen);
        plat::move_to(dc, kCentreX, kBaseY - lift, nullptr);
        // The needle stops short of the tip, by integer division. For value 50 on the initial
        // scale the tip is (17, 2) and dy is -17; -51 / 20 gives -2, so the line is drawn to (17,
        // 4).
        plat::line_to(dc, tip.x - 3 * dx / 17, tip.y - 3 * dy / 20 - lift);
    }
    plat::select_object(dc, old_pen);
    plat::select_object(dc, old_brush);
    for (plat::Hgdiobj o : objects) plat::delete_object(o);
    if (m_palette) plat::select_palette(dc, old_palette, true);
}
