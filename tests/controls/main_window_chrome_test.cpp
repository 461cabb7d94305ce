// The main window's chrome together, shaped as the program shows it: the toolbar with the
// program's pictures (one button captioned and enabled, the others disabled or hidden as at
// start), a yellow tip shown over a button, and a status line with panes of both styles.
// The picture is saved for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "chrome_test_fixture.h"
#include "controls/button_bar.h"
#include "controls/button_tip.h"
#include "controls/button_tip_host.h"
#include "controls/status_line.h"
#include "plat/capture.h"
#include "plat/geometry.h"
#include "plat/winmsg.h"
#include "plat/input.h"

using namespace chrometest;

namespace {

class TopAsFrame : public ButtonTipHost {
public:
    explicit TopAsFrame(plat::Hwnd top) : m_top(top) {}
    plat::Rect screen_rect() const override { return plat::window_rect(m_top); }
    void set_hiding_tip(bool) override {}
    void update_at_once() override { plat::update_window(m_top); }

private:
    plat::Hwnd m_top;
};

struct ToolbarButton {
    int32_t width;
    const char* text;
    const char* tooltip;
    int32_t command;
    int32_t up, down, disabled;
    int32_t gap;
    int32_t text_x;
    bool toggle;
};

TEST_F(ChromeTest, TheMainWindowsChromeRendersWithTheProgramsPictures) {
    // A framed window with a caption, as the main frame is: the tip's place counts from the
    // frame's outer rectangle.
    const plat::Hwnd main = plat::create_window(0, "ChromeTestParent", "Main", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE,
                                                0, 0, 720, 260, 0, 0, nullptr);
    ASSERT_NE(main, 0u);
    TopAsFrame frame(main);
    set_button_tip_host(&frame);

    CButtonBar bar;
    ASSERT_TRUE(bar.Create(main, 101));
    plat::move_window(bar.hwnd(), 0, 0, 720, 28);
    const ToolbarButton buttons[] = {
        {52, "Open", "(re)Open a scenario", 32771, 106, 0, 0, 15, 21, false},
        {45, "Run", "Run the company until a specified date", 32774, 112, 0, 0, 0, 16, false},
        {45, "Stop", "Stop Running", 32786, 131, 0, 0, 15, 18, false},
        {85, "Marketing", "Visit the Marketing department", 32777, 108, 117, 118, 0, 25, true},
        {85, "Production", "Visit the Production department", 32778, 109, 119, 120, 0, 25, true},
        {85, "Purchasing", "Visit the Purchasing department", 32779, 110, 121, 122, 0, 25, true},
        {85, "Finance", "Visit the Finance department", 32780, 111, 114, 115, 15, 25, true},
        {87, "Restore hold", "Restore From Hold state", 32785, 153, 153, 153, 0, 21, false},
    };
    for (const ToolbarButton& b : buttons) {
        bar.SetButtonSize(b.width, 22);
        CImageButton* button = bar.AddButton(b.text, b.tooltip, b.command, b.up, b.down, b.disabled, b.gap, b.text_x);
        ASSERT_NE(button, nullptr);
        if (b.toggle) {
            button->m_kind = CImageButton::KIND_TOGGLE;
            button->m_toggle_holds = 1;
        }
        button->SetTooltip(b.tooltip);
    }
    bar.SetButtonSize(24, 22);
    bar.FindButton(32774)->SetState(CImageButton::STATE_DISABLED);
    bar.FindButton(32786)->SetState(CImageButton::STATE_DISABLED);
    bar.FindButton(32779)->SetState(CImageButton::STATE_DISABLED);
    bar.FindButton(32777)->SetState(CImageButton::STATE_DOWN);

    CStatusLine status;
    ASSERT_TRUE(status.Create(main, 104));
    status.Place();
    status.AddPane(1, "Week 12, 1995", 120, StatusPane::STYLE_SUNKEN, silver);
    status.AddPane(2, "Paused", 90, StatusPane::STYLE_SUNKEN, plat::rgb(255, 255, 0));
    status.AddPane(3, "Cash 12,500", 140, 0, plat::rgb(0, 255, 255));

    plat::testing::mouse_move(bar.FindButton(32771)->hwnd(), plat::Point{10, 10});
    ASSERT_NE(bar.FindButton(32771)->tip(), nullptr);

    const std::string path = ::testing::TempDir() + "main_window_chrome.png";
    EXPECT_TRUE(plat::save_window_png(main, path.c_str()));
    std::printf("main window chrome: %s\n", path.c_str());

    // The tip's place counts from the frame's outer rectangle but lies in its client area.
    const plat::Rect tip = plat::window_rect(bar.FindButton(32771)->tip()->hwnd());
    const plat::Rect button = plat::window_rect(bar.FindButton(32771)->hwnd());
    const plat::Rect outer = plat::window_rect(main);
    plat::Point client{0, 0};
    plat::client_to_screen(main, &client);
    EXPECT_EQ(tip.left - client.x, button.left - outer.left - 3);
    EXPECT_EQ(tip.top - client.y, button.top - outer.top - 14);
    plat::destroy_window(status.hwnd());
    plat::destroy_window(bar.hwnd());
    plat::destroy_window(main);
    set_button_tip_host(nullptr);
}

}  // namespace
