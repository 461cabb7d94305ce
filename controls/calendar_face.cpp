/*
 * Draws a small calendar whose month, year and weekday are static child windows, while the day
 * page and the clock face are painted from image lists. Create builds the fonts, brushes, labels
 * and images before it sets any value, because the setters write to those labels and SetHour draws
 * at once. StartPageFlip stores the day and starts a timer, and each tick draws the next frame
 * until the page is back at frame 0. Page and clock are drawn both from WM_PAINT and directly
 * between paints, always from the stored day and hour.
 */
#include "controls/calendar_face.h"

#include <cstdio>
#include <string>

#include "controls/resource_bitmap.h"
#include "core/format_text.h"
#include "core/language.h"
#include "plat/gdi.h"

namespace {

constexpr const char* kClassName = "VoskCalendarFace";
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
// Pixels in this colour become the transparent part of the page pictures; kClockKey does the same
// for the clock faces.
constexpr plat::Colorref kPageKey = plat::rgb(255, 0, 255);
constexpr plat::Colorref kClockKey = plat::rgb(16, 16, 16);
constexpr int32_t kImageSize = 21;
constexpr int32_t kLastFrame = 11;

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

MSGMAP_BEGIN(CCalendarFace, plat::Wnd)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSG_ENTRY(plat::WM_CTLCOLORSTATIC, OnCtlColor)
MSG_ENTRY(plat::WM_TIMER, OnTimer)
MSGMAP_END()

CCalendarFace::CCalendarFace(plat::Hwnd parent, int32_t x, int32_t y) { Create(parent, x, y); }

CCalendarFace::~CCalendarFace() {
    // The window goes first, since its labels still use the font and the white brush that are
    // released next.
    if (hwnd()) plat::destroy_window(hwnd());
    release_objects();
}

// Zeroing the handles lets Create and the destructor both call this without freeing an object
// twice.
void CCalendarFace::release_objects() {
    plat::image_list_destroy(m_page_images);
    plat::image_list_destroy(m_hour_images);
    for (plat::Hgdiobj o : {m_page_bitmap, m_hour_bitmap, m_font, m_white_brush}) plat::delete_object(o);
    m_page_images = m_hour_images = 0;
    m_page_bitmap = m_hour_bitmap = m_font = m_white_brush = 0;
}

// Whatever was made before a failure stays in the members, where release_objects finds it later.
bool CCalendarFace::Create(plat::Hwnd parent, int32_t x, int32_t y) {
    release_objects();
    m_white_brush = plat::create_solid_brush(kWhite);
    if (!plat::is_class_registered(kClassName)) {
        plat::WndClass wc;
        wc.class_name = kClassName;
        wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
        // A stock brush: the class outlives every face that registers it.
        wc.background = static_cast<plat::Hbrush>(plat::get_stock_object(plat::WHITE_BRUSH));
        if (!plat::register_class(wc)) return false;
    }
    if (!plat::create_window(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, WIDTH, HEIGHT, parent, 200,
                             this)) {
        return false;
    }
    plat::LogFont lf;
    lf.height = 8;
    std::snprintf(lf.face_name, sizeof(lf.face_name), "%s", "Ms Sans Serif");
    m_font = plat::create_font_indirect(lf);
    const uint32_t text_style = plat::WS_CHILD | plat::WS_VISIBLE | plat::SS_NOPREFIX | plat::SS_LEFTNOWORDWRAP;
    struct Field {
        plat::Hwnd* window;
        uint32_t id;
        plat::Rect rect;
    };
    const Field fields[] = {{&m_month_text, ID_MONTH, {28, 10, 53, 24}},
                            {&m_year_text, ID_YEAR, {52, 10, 82, 24}},
                            {&m_weekday_text, ID_WEEKDAY, {28, 36, 148, 50}}};
    for (const Field& f : fields) {
        *f.window = plat::create_window(0, "STATIC", "", text_style, f.rect.left, f.rect.top, f.rect.width(),
                                        f.rect.height(), hwnd(), f.id, nullptr);
        if (!*f.window) return false;
        // The label does not take ownership of the font, so m_font has to live as long as the
        // labels do.
        plat::send_message(*f.window, plat::WM_SETFONT, m_font, 0);
    }
    m_hour_bitmap = load_resource_bitmap(BITMAP_CLOCK_FACES);
    m_page_bitmap = load_resource_bitmap(BITMAP_PAGE_FRAMES);
    if (!m_hour_bitmap || !m_page_bitmap) return false;
    m_page_images = plat::image_list_create(kImageSize, kImageSize, plat::ILC_COLOR | plat::ILC_MASK, 12, 1);
    m_hour_images = plat::image_list_create(kImageSize, kImageSize, plat::ILC_COLOR | plat::ILC_MASK, 12, 1);
    if (!m_page_images || !m_hour_images) return false;
    plat::image_list_add_masked(m_page_images, m_page_bitmap, kPageKey);
    plat::image_list_set_bk_color(m_page_images, kWhite);
    plat::image_list_add_masked(m_hour_images, m_hour_bitmap, kClockKey);
    // Without a background colour the clock face leaves what lies behind its transparent pixels,
    // whereas the page list fills them with white.
    plat::image_list_set_bk_color(m_hour_images, plat::CLR_NONE);

    SetYear(98);
    SetMonth(1);
    StartPageFlip(1);
    SetWeekday(1);
    SetHour(0);
    // The window was created at 0, 0 and moves to its place only now; SWP_NOSIZE makes the two
    // zero sizes count for nothing.
    plat::set_window_pos(hwnd(), 0, x, y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    plat::show_window(hwnd(), plat::SW_SHOW);
    return true;
}

void CCalendarFace::SetMonth(int32_t month) {
    if (month < 1) return;
    // Months past 12 wrap round: 13 gives (13 - 1) % 12 = 0, which is Jan.
    plat::set_window_text(m_month_text, kMonths[(month - 1) % 12]);
}

void CCalendarFace::SetYear(int32_t year) {
    std::string text = format_text("%d", year);
    // The padding guarantees two characters for the substr below: 5 shows as 05, 1998 as 98 and
    // 2000 as 00.
    if (text.size() < 2) text = "0" + text;
    plat::set_window_text(m_year_text, text.substr(text.size() - 2).c_str());
}

void CCalendarFace::SetWeekday(int32_t day) {
    if (day < 1) return;
    // Wraps like the month: day 8 is Sunday again.
    plat::set_window_text(m_weekday_text, translate_text(kWeekdays[(day - 1) % 7]).c_str());
}

void CCalendarFace::SetHour(int32_t hour) {
    m_hour = hour;
    // Drawn straight to the window, so the new hour shows without waiting for a WM_PAINT.
    const plat::Hdc dc = plat::get_dc(hwnd());
    DrawHour(dc);
    plat::release_dc(hwnd(), dc);
}

void CCalendarFace::StartPageFlip(int32_t day) {
    m_day = day;
    m_page_frame = 0;
    // Setting a timer with the same id replaces the running one, so a second call restarts the
    // flip and never runs two. The new day's number appears with the next drawing of the page.
    plat::set_timer(hwnd(), CALENDAR_FLIP_TIMER, CALENDAR_FLIP_MS);
}

void CCalendarFace::DrawPage(plat::Hdc dc, int32_t frame) {
    // The list's white background clears the frame before; the last two frames have no
    // picture and show the day alone.
    plat::image_list_draw(m_page_images, frame, dc, 4, 6, plat::ILD_NORMAL);
    const plat::Hgdiobj old_font = plat::select_object(dc, m_font);
    plat::set_text_color(dc, plat::rgb(0, 0, 0));
    const int old_mode = plat::set_bk_mode(dc, plat::TRANSPARENT);
    const std::string text = format_text("%d", m_day);
    // The box is as large as the picture but lies one pixel lower, at y 7 instead of 6.
    plat::Rect box{4, 7, 25, 28};
    plat::draw_text(dc, text.c_str(), -1, box, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
    plat::set_bk_mode(dc, old_mode);
    plat::select_object(dc, old_font);
}

void CCalendarFace::DrawHour(plat::Hdc dc) {
    // Twelve faces serve both halves of the day: hours 0 and 12 use picture 0, and 15 uses picture
    // 3.
    plat::image_list_draw(m_hour_images, m_hour % 12, dc, 4, 32, plat::ILD_TRANSPARENT);
}

void CCalendarFace::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    // A paint shows the resting page even during a flip; the next tick draws the running frame
    // over it.
    DrawPage(dc, 0);
    DrawHour(dc);
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CCalendarFace::OnCtlColor(plat::WParam wparam, plat::LParam) {
    plat::set_bk_color(static_cast<plat::Hdc>(wparam), kWhite);
    // The system fills the label with this brush after the handler has returned, so it is a member
    // and not a local object.
    return static_cast<plat::LResult>(m_white_brush);
}

plat::LResult CCalendarFace::OnTimer(plat::WParam wparam, plat::LParam lparam) {
    if (wparam != CALENDAR_FLIP_TIMER) return default_proc(plat::WM_TIMER, wparam, lparam);
    // Ticks 1 to 11 show frames 1 to 11. The twelfth stops the timer and draws frame 0, so a flip
    // takes about 360 ms and ends on the resting page.
    if (m_page_frame == kLastFrame) {
        plat::kill_timer(hwnd(), CALENDAR_FLIP_TIMER);
        m_page_frame = 0;
    } else {
        ++m_page_frame;
    }
    const plat::Hdc dc = plat::get_dc(hwnd());
    DrawPage(dc, m_page_frame);
    plat::release_dc(hwnd(), dc);
    return 0;
}
