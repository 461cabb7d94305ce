// The calendar face: its texts, the page flip on its timer, the hour face and creating it
// again in one process.
#include "controls/calendar_face.h"

#include <gtest/gtest.h>

#include <memory>

#include "control_host.h"
#include "gfx_window_fixture.h"
#include "plat/app.h"

namespace {

using hosttest::pixel;

constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
// The page picture's red top band.
constexpr plat::Colorref kPageRed = plat::rgb(192, 0, 0);

// Each test gets a new face at (10, 20) in a 200 x 100 parent window. The texts are read back from
// the face's child controls by id, and the flip is stepped by hand through tick, except in the one
// test that waits for the real timer.
class CalendarFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = gfxtest::make_window(200, 100);
        face = std::make_unique<CCalendarFace>(parent, 10, 20);
        ASSERT_NE(face->hwnd(), 0u);
    }
    void TearDown() override {
        // The face goes first, while the window it was created in still exists.
        face.reset();
        plat::destroy_window(parent);
    }
    std::string text(uint32_t id) const { return plat::get_window_text(plat::get_dlg_item(face->hwnd(), id)); }
    // Sending the timer message directly runs one step before the call returns, so frame counts
    // don't depend on elapsed time.
    void tick() { plat::send_message(face->hwnd(), plat::WM_TIMER, CALENDAR_FLIP_TIMER, 0); }

    plat::Hwnd parent = 0;
    std::unique_ptr<CCalendarFace> face;
};

TEST_F(CalendarFaceTest, CreatedInPlaceWithTheStartTexts) {
    const plat::Rect r = plat::window_rect(face->hwnd());
    EXPECT_EQ(r.width(), CCalendarFace::WIDTH);
    EXPECT_EQ(r.height(), CCalendarFace::HEIGHT);
    EXPECT_EQ(plat::get_dlg_ctrl_id(face->hwnd()), 200u);
    EXPECT_EQ(text(CCalendarFace::ID_MONTH), "Jan");
    EXPECT_EQ(text(CCalendarFace::ID_YEAR), "98");
    EXPECT_EQ(text(CCalendarFace::ID_WEEKDAY), "Sunday");
    EXPECT_EQ(face->day(), 1);
    EXPECT_EQ(face->hour(), 0);
}

TEST_F(CalendarFaceTest, MonthUntranslatedWeekdayTranslatedYearInTwoDigits) {
    hosttest::LanguageScope language;
    // Both names get a translation, so an untranslated month is a choice of the face and not a
    // missing entry.
    language.add("Mar", "Mrz");
    language.add("Tuesday", "Dienstag");
    face->SetMonth(3);
    face->SetWeekday(3);
    EXPECT_EQ(text(CCalendarFace::ID_MONTH), "Mar");
    EXPECT_EQ(text(CCalendarFace::ID_WEEKDAY), "Dienstag");
    // Months wrap by twelve, 14 - 12 = 2, while 0 is ignored and leaves February standing.
    face->SetMonth(14);
    EXPECT_EQ(text(CCalendarFace::ID_MONTH), "Feb");
    face->SetMonth(0);
    EXPECT_EQ(text(CCalendarFace::ID_MONTH), "Feb") << "no month 0";
    // Weekdays wrap by seven: 9 - 7 = 2, the day before 3, Tuesday.
    face->SetWeekday(9);
    EXPECT_EQ(text(CCalendarFace::ID_WEEKDAY), "Monday");
    struct Year {
        int32_t year;
        const char* shown;
    };
    // The last two digits are shown with a leading zero: 2003 gives 03 and 5 gives 05.
    for (const Year y : {Year{2003, "03"}, Year{5, "05"}, Year{98, "98"}, Year{0, "00"}}) {
        face->SetYear(y.year);
        EXPECT_EQ(text(CCalendarFace::ID_YEAR), y.shown) << y.year;
    }
}

TEST_F(CalendarFaceTest, ThePageFlipsThroughElevenFramesAndARestartBeginsAgain) {
    face->StartPageFlip(14);
    EXPECT_EQ(face->day(), 14);
    EXPECT_EQ(face->page_frame(), 0);
    for (int i = 1; i <= 5; ++i) tick();
    EXPECT_EQ(face->page_frame(), 5);
    face->StartPageFlip(15);
    EXPECT_EQ(face->page_frame(), 0) << "restarted";
    // Eleven ticks after the restart reach frame 11; the twelfth goes back to 0.
    for (int i = 1; i <= 11; ++i) tick();
    EXPECT_EQ(face->page_frame(), 11);
    tick();
    EXPECT_EQ(face->page_frame(), 0) << "the flip ends on the flat page";

    // Frames 10 and 11 have no picture: what was drawn before stays, the day is drawn over it.
    const plat::Hdc dc = plat::get_dc(face->hwnd());
    // Frame 0 proves that the sampled point is red when a picture is drawn. The white fill then
    // wipes it, so red after frame 10 would mean that a picture was drawn.
    face->DrawPage(dc, 0);
    EXPECT_EQ(plat::get_pixel(dc, 4 + 5, 6 + 1), kPageRed);
    const plat::Hbrush white = plat::create_solid_brush(kWhite);
    plat::fill_rect(dc, plat::Rect{0, 0, 30, 30}, white);
    plat::delete_object(white);
    face->DrawPage(dc, 10);
    EXPECT_EQ(plat::get_pixel(dc, 4 + 5, 6 + 1), kWhite) << "no picture for frame 10";
    // The scanned area lies inside the white fill, so any black found comes from the day. One
    // pixel is enough, as the exact shape of the digits doesn't matter.
    bool day_drawn = false;
    for (int32_t y = 7; y < 28; ++y)
        for (int32_t x = 4; x < 25; ++x) day_drawn |= plat::get_pixel(dc, x, y) == kBlack;
    EXPECT_TRUE(day_drawn);
    plat::release_dc(face->hwnd(), dc);
}

TEST_F(CalendarFaceTest, TheRealTimerRunsTheFlipToItsEnd) {
    face->StartPageFlip(2);
    // The frame is already 0 right after the start, so waiting for 0 alone would succeed at once.
    // Seeing 11 first proves that the flip ran.
    EXPECT_TRUE(plat::run_until([&] { return face->page_frame() == 11; }));
    EXPECT_TRUE(plat::run_until([&] { return face->page_frame() == 0; }));
    EXPECT_EQ(face->day(), 2);
}

TEST_F(CalendarFaceTest, TheHourFaceShowsTheHourHand) {
    // The hour hand of 3 points right from the face's centre (4 + 10, 32 + 10).
    face->SetHour(0);
    // The same pixel must be free at hour 0, or black at hour 15 would prove nothing about the
    // hand.
    EXPECT_NE(pixel(face->hwnd(), 4 + 14, 32 + 10), kBlack);
    face->SetHour(15);
    EXPECT_EQ(face->hour(), 15);
    EXPECT_EQ(pixel(face->hwnd(), 4 + 14, 32 + 10), kBlack);
}

TEST_F(CalendarFaceTest, ASecondFaceInTheSameProcess) {
    face.reset();
    CCalendarFace again;
    // This face takes the other way in, the default constructor followed by Create, after the
    // first face is gone.
    ASSERT_TRUE(again.Create(parent, 0, 0));
    plat::update_window(again.hwnd());
    EXPECT_EQ(pixel(again.hwnd(), 90, 55), kWhite) << "the class background still works";
    EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(again.hwnd(), CCalendarFace::ID_YEAR)), "98");
}

}  // namespace
