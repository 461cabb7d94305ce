#pragma once
// The calendar page of the clock pane: month name and two-digit year at the top, a day page
// that flips over with a short animation when the day changes, a small clock face for the
// hour and the weekday's name. 97 x 59 pixels.
#include <cstdint>

#include "plat/controls.h"

// The page's animation timer and its pace.
constexpr uint32_t CALENDAR_FLIP_TIMER = 14;
constexpr uint32_t CALENDAR_FLIP_MS = 30;
// Twelve clock faces and ten frames of a turning page, 21 x 21 each.
constexpr int32_t BITMAP_CLOCK_FACES = 145;
constexpr int32_t BITMAP_PAGE_FRAMES = 146;

class CCalendarFace : public plat::Wnd {
public:
    static constexpr int32_t WIDTH = 97;
    static constexpr int32_t HEIGHT = 59;
    static constexpr uint32_t ID_MONTH = 11, ID_YEAR = 12, ID_WEEKDAY = 13;

    CCalendarFace() = default;
    // Constructs and creates at once; a failure leaves the window uncreated.
    CCalendarFace(plat::Hwnd parent, int32_t x, int32_t y);
    ~CCalendarFace() override;

    bool Create(plat::Hwnd parent, int32_t x, int32_t y);
    // Months from 1; the name is shown untranslated.
    void SetMonth(int32_t month);
    void SetYear(int32_t year);
    // 1 = Sunday; the name is translated.
    void SetWeekday(int32_t day);
    void SetHour(int32_t hour);
    // Shows the day on a page that turns over in 12 ticks; a flip running starts again.
    void StartPageFlip(int32_t day);

    void DrawPage(plat::Hdc dc, int32_t frame);
    void DrawHour(plat::Hdc dc);

    int32_t page_frame() const { return m_page_frame; }
    int32_t day() const { return m_day; }
    int32_t hour() const { return m_hour; }

protected:
    void OnPaint();
    plat::LResult OnCtlColor(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnTimer(plat::WParam wparam, plat::LParam lparam);

    MSGMAP_DECLARE()

private:
    void release_objects();

    plat::Hbitmap m_page_bitmap = 0;
    plat::Himagelist m_page_images = 0;
    plat::Hbrush m_white_brush = 0;
    plat::Hbitmap m_hour_bitmap = 0;
    plat::Himagelist m_hour_images = 0;
    plat::Hfont m_font = 0;
    plat::Hwnd m_weekday_text = 0;
    plat::Hwnd m_year_text = 0;
    plat::Hwnd m_month_text = 0;
    int32_t m_page_frame = 0;
    int32_t m_day = 0;
    int32_t m_hour = 0;
};
