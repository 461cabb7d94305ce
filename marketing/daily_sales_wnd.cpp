/*
 * Draws the daily sales series into a graph of the charting library that belongs to this child
 * window. Creating the window builds the graph with its titles, axes and two empty sets; after
 * that LoadSeries fills it from a whole series and AddDay appends what one recorded day changed.
 * Both return at once while the graph handle is 0, as it is before creation, after destruction and
 * when the library could not make a graph. The series is only read here, so the view range and Y
 * top must already be up to date when it is passed in.
 */
#include "marketing/daily_sales_wnd.h"

#include <string>

#include "core/calendar.h"
#include "core/fonts.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"

namespace {

constexpr char kClassName[] = "VoskDailySales";
constexpr plat::Colorref kDailyColour = plat::rgb(0, 0, 255);
constexpr plat::Colorref kAverageColour = plat::rgb(0, 255, 0);
constexpr plat::Colorref kMonthMarkColour = plat::rgb(128, 0, 0);
// The label's y is a pixel row of the graph.
constexpr int32_t kLabelPixelMode = 2;
constexpr double kLabelRow = 392.0;
constexpr int32_t kTitleStrip = 29;

}  // namespace

MSGMAP_BEGIN(CDailySalesWnd, plat::Wnd)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(plat::WM_DESTROY, OnDestroy)
MSGMAP_END()

CDailySalesWnd::CDailySalesWnd(const GraphLibrary& library) : m_lib(library) {
    // The window class is registered once per process, so later chart windows find it already
    // there.
    if (!plat::is_class_registered(kClassName)) {
        plat::WndClass wc;
        wc.class_name = kClassName;
        plat::register_class(wc);
    }
}

CDailySalesWnd::~CDailySalesWnd() {
    // The window has to go while this class's part of the object still exists, because OnDestroy
    // needs m_lib and m_graph to release the graph.
    if (hwnd() != 0) plat::destroy_window(hwnd());
}

bool CDailySalesWnd::Create(plat::Hwnd parent, uint32_t id) {
    // The window starts with no size and gets one from PlaceInParent. A true result promises a
    // window but not a graph, since OnCreate also returns 0 when the graph could not be made.
    return plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_BORDER, 0, 0, 0, 0, parent, id, this) != 0;
}

plat::LResult CDailySalesWnd::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (default_proc(plat::WM_CREATE, wparam, lparam) == -1) return -1;
    m_graph = m_lib.create_graph(0, hwnd());
    if (m_graph == 0) {
        plat::message_box(hwnd(), "Fail to create graph", nullptr, plat::MB_OK);
        return 0;
    }
    const GraphLibrary& k = m_lib;
    // The library copies each font, so it goes right after the call.
    const std::string face = language_font("Times New Roman");
    // Each setter is one of the library's font calls. A font that could not be created is passed
    // on as 0 and is not deleted.
    const auto with_font = [&](int32_t points, auto setter) {
        const plat::Hfont font = create_font_ex(face, points, true, false, false, false, false);
        setter(m_graph, font, 0);
        if (font) plat::delete_object(font);
    };
    k.set_main_title(m_graph, translate_text("Daily sales").c_str(), 0);
    with_font(22, k.set_main_title_font);
    k.set_x_title(m_graph, translate_text("Time (Work days)").c_str(), 0);
    with_font(14, k.set_x_title_font);
    k.set_y_title(m_graph, translate_text("Sales (dollars)").c_str(), 0);
    with_font(14, k.set_y_title_font);

    k.set_auto_graph_location(m_graph, 0, 0);
    k.set_graph_display_space(m_graph, 100, 60, 30, 80, 0);

    // A default series supplies the first ranges, so an empty chart agrees with an empty model: X
    // from 0 to 132, Y from 0 to 1000 and a Y tick every 1000 / 10 = 100.
    const DailySalesSeries fresh;
    k.set_x_min_max_scale(m_graph, 2, 0);
    k.set_view_x_min(m_graph, fresh.view_x_min, 0);
    k.set_view_x_max(m_graph, fresh.view_x_max, 0);
    k.set_y_min_max_scale(m_graph, 2, 0);
    k.set_view_y_min(m_graph, 0.0, 0);
    k.set_view_y_max(m_graph, fresh.y_max, 0);

    k.set_x_axis_visible(m_graph, 0, 0);
    k.set_y_axis_visible(m_graph, 0, 0);
    k.set_x_tick_pos(m_graph, 0, 0);
    k.set_y_tick_pos(m_graph, 0, 0);
    k.set_x_tick_scale(m_graph, 1, 0);
    k.set_x_tick_each(m_graph, 10.0, 0);
    k.set_x_tick_size(m_graph, 3, 0);
    k.set_y_tick_scale(m_graph, 1, 0);
    k.set_y_tick_each(m_graph, fresh.y_max / 10, 0);
    k.set_y_tick_size(m_graph, 3, 0);
    k.set_x_big_tick_visible(m_graph, 0, 0);
    k.set_y_big_tick_visible(m_graph, 0, 0);
    k.set_x_val_pos(m_graph, 0, 0);
    k.set_x_val_scale(m_graph, 1, 0);
    k.set_y_val_pos(m_graph, 0, 0);

    k.set_scroller_unit_change(m_graph, 1);
    k.set_scroller_small_change(m_graph, 1.0);
    k.set_scroller_big_change(m_graph, 5.0);

    // Both sets are made here, still empty, so that add_point can later address them by number
    // alone.
    k.add_empty_graph_set(m_graph, DAILY_SET);
    k.set_graph_set_color(m_graph, DAILY_SET, kDailyColour, 0);
    k.set_graph_set_point_style(m_graph, DAILY_SET, 0, 0);
    k.add_empty_graph_set(m_graph, AVERAGE_SET);
    k.set_graph_set_color(m_graph, AVERAGE_SET, kAverageColour, 0);
    k.set_graph_set_point_style(m_graph, AVERAGE_SET, 0, 0);
    k.set_graph_set_line_width(m_graph, AVERAGE_SET, 3, 0);
    return 0;
}

void CDailySalesWnd::OnDestroy() {
    if (m_graph) m_lib.destroy_graph(m_graph);
    // With the handle cleared, a later AddDay or LoadSeries returns early instead of using a
    // destroyed graph.
    m_graph = 0;
    default_proc(plat::WM_DESTROY, 0, 0);
}

void CDailySalesWnd::PlaceInParent() {
    if (!hwnd()) return;
    const plat::Rect client = plat::client_rect(plat::get_parent(hwnd()));
    // The extra pixels push the side and bottom borders outside the parent: for a client 400 high
    // the window runs from 29 to 29 + 373 = 402.
    plat::move_window(hwnd(), -1, kTitleStrip, client.width() + 3, client.height() - 27);
}

void CDailySalesWnd::add_point(int32_t set, double x, double y) { m_lib.add_point(m_graph, set, &x, &y); }

void CDailySalesWnd::set_y_top(double top) {
    m_lib.set_view_y_max(m_graph, top, 0);
    m_lib.set_y_tick_each(m_graph, top / 10, 0);
}

// Expects the series as add_sales_day left it, since a scroll or a new Y top is read from the
// series while the day only carries the flags.
void CDailySalesWnd::AddDay(const DailySalesSeries& s, const DailySalesDay& day) {
    if (!m_graph || !day.recorded) return;
    add_point(DAILY_SET, day.x, day.value);
    if (day.scrolled) {
        m_lib.set_view_x_min(m_graph, s.view_x_min, 0);
        m_lib.set_view_x_max(m_graph, s.view_x_max, 0);
        m_lib.redraw_graph(m_graph, 1, DAILY_SET);
    } else {
        m_lib.redraw_graph(m_graph, 5, DAILY_SET);
    }
    if (day.rescaled) {
        set_y_top(s.y_max);
        m_lib.redraw_graph(m_graph, 1, DAILY_SET);
    }
    if (!day.month_closed) return;
    // This point repeats the x of the previous month's last day with the new average, so the level
    // line steps vertically there instead of slanting across to the first day.
    if (day.first_day > 0) add_point(AVERAGE_SET, day.first_day - 1, day.average);
    // The end is exclusive: with first_day 22 and mark_number 44 the days 22 to 43 get the
    // average.
    for (int32_t k = day.first_day; k < day.mark_number; ++k) add_point(AVERAGE_SET, k, day.average);
    const double x0 = day.mark_x;
    m_lib.add_ref(m_graph, format_text("ref%d", day.mark_number).c_str(), 2, 0, 3, x0, 0.0, 0.0, 0.0,
                  kMonthMarkColour, 0);
    const std::string label =
        format_text("%s %d", translate_text(month_name(day.label_month, 1)).c_str(), day.label_year);
    // The day count grows with each closed month, which keeps names such as ref44 and label44
    // distinct. The label sits half a day to the right of its line.
    m_lib.add_label(m_graph, format_text("label%d", day.mark_number).c_str(), label.c_str(), nullptr,
                    kLabelPixelMode, x0 + 0.5, kLabelRow, 0, 0, kMonthMarkColour, 0);
    m_lib.redraw_graph(m_graph, 2, -1);
}

// Points are appended and nothing is cleared, so this is for a chart that has no points yet. The
// index in each vector is the day's x, counted from 0.
void CDailySalesWnd::LoadSeries(const DailySalesSeries& s) {
    if (!m_graph) return;
    for (size_t k = 0; k < s.daily.size(); ++k) add_point(DAILY_SET, static_cast<double>(k), s.daily[k]);
    for (size_t k = 0; k < s.averages.size(); ++k) add_point(AVERAGE_SET, static_cast<double>(k), s.averages[k]);
    set_y_top(s.y_max);
}
