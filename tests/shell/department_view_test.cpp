// The department view base: its protocol defaults, creation and placement, its buttons and
// its title bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/screen_capture.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "department/department_host.h"
#include "department/department_view.h"
#include "department_host_stand_in.h"
#include "shell_fixture.h"

namespace {

// Writes the key name into the log, so a test with two views can tell which one was asked for
// help. The log is held by reference and must outlive the view.
class HelpRecorder : public CDepartmentView {
public:
    explicit HelpRecorder(std::vector<std::string>& log) : m_log(log) {}
    void ShowHelp() override { m_log.push_back("Help " + key_name()); }

private:
    std::vector<std::string>& m_log;
};

class DepartmentView : public ShellFixture {};

TEST_F(DepartmentView, BaseProtocolDefaults) {
    // CreateView is deliberately not called, so hwnd() stays 0 and each default below has to work
    // without a window.
    CDepartmentView view;
    EXPECT_EQ(view.key_name(), "Unknown");
    EXPECT_FALSE(view.active());
    for (int16_t kind = 0; kind <= 4; ++kind) EXPECT_EQ(view.OnNewDay(kind), 1);
    EXPECT_EQ(view.CheckPolicies(), 1);
    // The rest change nothing a caller can see and need no window.
    view.OnNewYear();
    view.OnNewMonth();
    view.OnNewWeek();
    view.OnMinute();
    view.ResumeFromHold();
    view.BuildMenuTexts();
    view.OnMenuCommand(301);
    view.OnDataLoaded();
    view.ShowHelp();
    EXPECT_FALSE(view.active());
    EXPECT_EQ(view.hwnd(), 0u);
}

TEST_F(DepartmentView, CreatedHiddenNamedAndPlacedAgainOnResize) {
    DepartmentHostStandIn host;
    CDepartmentView view;
    ASSERT_TRUE(view.CreateView(host, "Purchasing View", "Purchasing"));
    EXPECT_FALSE(plat::is_window_visible(view.hwnd()));
    EXPECT_EQ(plat::get_dlg_ctrl_id(view.hwnd()), DEPARTMENT_VIEW_ID);
    EXPECT_EQ(plat::get_window_text(view.hwnd()), "Purchasing View");
    EXPECT_EQ(view.key_name(), "Purchasing View");
    EXPECT_EQ(view.title(), "Purchasing");

    // window_rect gives screen coordinates, while placement is relative to the host's view window,
    // so the top-left corner is converted and the size carried over. It measures afresh on each
    // call.
    auto place_in_parent = [&] {
        plat::Rect r = plat::window_rect(view.hwnd());
        plat::Point top_left{r.left, r.top};
        plat::screen_to_client(host.view_window(), &top_left);
        return plat::Rect{top_left.x, top_left.y, top_left.x + r.width(), top_left.y + r.height()};
    };
    // Two sizes, the second smaller, show that PlaceView() measures the parent each time and does
    // not keep its first result.
    for (plat::Size size : {plat::Size{800, 600}, plat::Size{640, 480}}) {
        plat::move_window(host.view_window(), 0, 0, size.cx, size.cy);
        view.PlaceView();
        const plat::Rect client = plat::client_rect(host.view_window());
        // The view starts 125 from the left and 28 from the top and reaches the right edge. Its
        // height is 52 less than the client's, so a client 600 high puts the bottom at 28 + 600 -
        // 52 = 576, leaving 24 free below.
        EXPECT_EQ(place_in_parent(), (plat::Rect{125, 28, 125 + client.width() - 125, 28 + client.height() - 52}));
    }

    view.Activate();
    EXPECT_TRUE(plat::is_window_visible(view.hwnd()));
    EXPECT_TRUE(plat::is_window_visible(plat::get_dlg_item(view.hwnd(), LEGEND_BUTTON_ID)));
    // Activate() brings up the Legend button with the view, but the warning button waits for
    // ShowWarningButton(true).
    EXPECT_FALSE(plat::is_window_visible(plat::get_dlg_item(view.hwnd(), WARNING_BUTTON_ID)));
    view.ShowWarningButton(true);
    EXPECT_TRUE(plat::is_window_visible(plat::get_dlg_item(view.hwnd(), WARNING_BUTTON_ID)));
    view.Deactivate();
    EXPECT_FALSE(plat::is_window_visible(view.hwnd()));
    EXPECT_FALSE(view.active());
}

TEST_F(DepartmentView, ButtonsActOnTheCurrentDepartmentAndTheHost) {
    DepartmentHostStandIn host;
    std::vector<std::string> log;
    HelpRecorder shown(log);
    HelpRecorder current(log);
    ASSERT_TRUE(shown.CreateView(host, "Marketing View", "Marketing"));
    ASSERT_TRUE(current.CreateView(host, "Finance View", "Finance"));
    // The messages go to one view while the host names the other as current, so a button that
    // acted on its own view would log "Marketing View" and fail.
    host.current = &current;

    // At most one side reacts to a button. The last id, 303, belongs to no button and must reach
    // neither.
    const struct {
        uint32_t id;
        const char* host_log;  // what the host saw, or nullptr
        const char* view_log;  // what a department saw, or nullptr
    } cases[] = {
        {LEGEND_BUTTON_ID, nullptr, "Help Finance View"},
        {TO_MARKETING_BUTTON_ID, "Switch 32777", nullptr},
        {TO_PURCHASING_BUTTON_ID, "Switch 32779", nullptr},
        {WARNING_BUTTON_ID, "RedWarnings", nullptr},
        {303, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        host.log.clear();
        log.clear();
        EXPECT_EQ(plat::send_message(shown.hwnd(), MSG_DEPARTMENT_BUTTON, c.id, 0), 0);
        // Whole logs are compared, so a second call or a call to the wrong side fails as well as a
        // missing one.
        EXPECT_EQ(host.log, c.host_log ? std::vector<std::string>{c.host_log} : std::vector<std::string>{}) << c.id;
        EXPECT_EQ(log, c.view_log ? std::vector<std::string>{c.view_log} : std::vector<std::string>{}) << c.id;
    }

    // A click on the Legend picture button of the shown view opens the current one's help.
    log.clear();
    // Views are created hidden, so this one has to be shown before its button can be clicked.
    shown.Activate();
    plat::testing::click(plat::get_dlg_item(shown.hwnd(), LEGEND_BUTTON_ID), {10, 10});
    plat::testing::process_pending();
    EXPECT_EQ(log, std::vector<std::string>{"Help Finance View"});
}

// The title bar on a view of its own, saved for looking at.
class TitledView : public CDepartmentView {
protected:
    // The title bar is drawn with the device context of the paint cycle, so begin_paint and
    // end_paint must enclose DrawTitleBar().
    plat::LResult OnPaint(plat::WParam, plat::LParam) {
        plat::PaintStruct ps;
        const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
        DrawTitleBar(dc);
        plat::end_paint(hwnd(), &ps);
        return 0;
    }
    MSGMAP_DECLARE()
};

MSGMAP_BEGIN(TitledView, CDepartmentView)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

TEST_F(DepartmentView, TitleBarBandBevelAndCentredTitle) {
    DepartmentHostStandIn host;
    TitledView view;
    ASSERT_TRUE(view.CreateView(host, "Production View", "Production View"));
    view.Activate();
    const std::string png = std::string(::testing::TempDir()) + "department_title_bar.png";
    ASSERT_TRUE(plat::save_window_png(view.hwnd(), png.c_str()));

    const plat::Hdc dc = plat::get_dc(view.hwnd());
    const plat::Rect client = plat::client_rect(view.hwnd());
    // Raised bevel: white top-left, grey bottom-right; grey band, white body; the rectangles
    // drawn without a pen leave their last column and row as they were.
    EXPECT_EQ(plat::get_pixel(dc, 5, 0), plat::rgb(255, 255, 255));
    // Row 29 is the lower edge of the bevel and row 0 the upper one. Row 3 samples the band
    // between them and row 40 the body beneath.
    EXPECT_EQ(plat::get_pixel(dc, 5, 29), plat::rgb(128, 128, 128));
    EXPECT_EQ(plat::get_pixel(dc, 200, 3), plat::rgb(192, 192, 192));
    EXPECT_EQ(plat::get_pixel(dc, 200, 40), plat::rgb(255, 255, 255));
    // Black title pixels in the band, centred: as many columns left of the middle as right.
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t x = 0; x < client.right; ++x) {
        // Rows 1 to 28 leave out both bevel edges, so the black pixels counted are those of the
        // title.
        for (int32_t y = 1; y < 29; ++y) {
            if (plat::get_pixel(dc, x, y) == plat::rgb(0, 0, 0)) {
                if (first < 0) first = x;
                last = x;
            }
        }
    }
    // Released before the ASSERT below, which would leave the function early on failure.
    plat::release_dc(view.hwnd(), dc);
    // first stays -1 when no black pixel was found, and the centring sum would then mean nothing.
    ASSERT_GE(first, 0);
    // Compares the middle of the title with the middle of the client area. With columns 300 to 380
    // and a width of 675, that is 340 against 337, a difference of 3, which just passes.
    EXPECT_LE(std::abs((first + last) / 2 - client.right / 2), 3);
}

}  // namespace
