// Start-up as the trainee sees it: the maximised frame with its title and bar, then the About
// box once the loop runs, whose first OK asks for a scenario.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/dialog_host.h"
#include "controls/frame_link.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/file_dialog.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "shell/about_dlg.h"
#include "department/department_view.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/vosk_app.h"
#include "shell/vosk_view.h"
#include "inside_loop.h"
#include "program_icon_check.h"
#include "shell_fixture.h"

namespace {

// Null when no About box is open, which the tests use both as a check and as a guard.
CAboutDlg* open_about_box() { return find_top_level<CAboutDlg>(); }

// Copies of what the box showed, because its window is closed before the caller can look. If no
// box was found, open stays false and the other fields keep their defaults.
struct AboutSeen {
    bool open = false;
    std::string caption;
    std::vector<std::string> lines;
    plat::Point text_origin;
    bool picture_shown = false;
};

class StartUp : public ShellFixture {
protected:
    void TearDown() override {
        // The frame's window is destroyed while the application object still exists. Both pointers
        // are tested because a test may fail before or during start().
        if (m_app && m_app->frame()) plat::destroy_window(m_app->frame()->hwnd());
        m_app.reset();
        // The scripted mode is a global setting, so it is put back here for the tests that follow.
        plat::testing::set_file_dialogs_scripted(false);
        ShellFixture::TearDown();
    }

    void start() {
        // The Open that the About box's OK asks for is counted here, not answered.
        plat::testing::set_file_dialogs_scripted(true);
        // Settings are read during start-up, so a test that needs its own must call write_settings
        // before start().
        m_app = std::make_unique<CVoskApp>();
        ASSERT_TRUE(m_app->init_instance());
        m_opens = 0;
        // The view's own procedure is replaced only after init_instance has created the window.
        // The old one is kept, because count_opens passes each message on to it.
        m_view_proc = plat::set_window_proc(m_app->view()->hwnd(), &StartUp::count_opens);
        s_self = this;
    }

    // Serves the queue; the About box that opens is looked at, saved and closed with OK.
    AboutSeen serve_about(const char* png = nullptr) {
        AboutSeen seen;
        // Posted before the queue is served, as the callback has to run while process_pending is
        // still at work with the box open. The captured references stay valid because
        // process_pending returns before this function does.
        m_inside.post([&] {
            CAboutDlg* about = open_about_box();
            if (!about) return;
            seen.open = true;
            seen.caption = plat::get_window_text(about->hwnd());
            seen.lines = about->lines();
            seen.text_origin = about->text_origin();
            seen.picture_shown = plat::is_window_visible(plat::get_dlg_item(about->hwnd(), ABOUT_PICTURE_ID));
            if (png) plat::save_window_png(about->hwnd(), png);
            // Sends what a press of OK would send. It comes last, since the reads above need the
            // window.
            plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        });
        plat::testing::process_pending();
        return seen;
    }

    static plat::LResult count_opens(plat::Hwnd hwnd, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
        // The low word of wparam carries the command id. The message is counted and still
        // forwarded, so the view behaves as usual.
        if (message == plat::WM_COMMAND && plat::loword(wparam) == CMD_OPEN) ++s_self->m_opens;
        return plat::call_window_proc(s_self->m_view_proc, hwnd, message, wparam, lparam);
    }

    // A window procedure is a plain function with no object, so the static count_opens reaches the
    // running test through this pointer.
    static inline StartUp* s_self = nullptr;
    std::unique_ptr<CVoskApp> m_app;
    InsideLoop m_inside;
    plat::WndProc m_view_proc = nullptr;
    int m_opens = 0;
};

TEST_F(StartUp, MaximisedTitledFrameThenAboutBoxWhoseFirstOkAsksForAScenario) {
    // The doubled backslash puts a backslash and an n into the settings file, which the program
    // turns into a line break. The text is cut at the percent sign, so two lines remain.
    write_settings("[Config]\nTitle=Kestrel\nAboutText=First line\\nSecond line\\n%and not this\n");
    EXPECT_EQ(active_view(), nullptr);
    start();
    const plat::Hwnd frame = m_app->frame()->hwnd();
    EXPECT_EQ(active_view(), m_app->view());
    // Dialogs and the toolbar's tips reach the frame and the view from now on.
    EXPECT_EQ(frame_link(), m_app->frame());
    EXPECT_EQ(active_view_link(), m_app->view());
    EXPECT_EQ(plat::get_window_text(frame), "Kestrel Application");
    EXPECT_EQ(plat::app_title(), "Kestrel");
    EXPECT_TRUE(plat::is_window_visible(frame));
    const plat::Rect outer = plat::window_rect(frame);
    // At least the desktop's size and not exactly it, because a maximised window's borders may
    // reach past the screen edges.
    EXPECT_GE(outer.width(), kDesktopWidth);
    EXPECT_GE(outer.height(), kDesktopHeight);
    EXPECT_EQ(m_app->frame()->menu_bar_id(), 2);
    // Of the toolbar only Open shows before a session.
    const uint32_t buttons[] = {CMD_OPEN,       CMD_RUN,        CMD_STOP,    CMD_MARKETING,
                                CMD_PRODUCTION, CMD_PURCHASING, CMD_FINANCE, CMD_RESTORE_HOLD};
    for (uint32_t id : buttons) {
        const CImageButton* button = m_app->view()->toolbar().FindButton(static_cast<int32_t>(id));
        ASSERT_NE(button, nullptr) << id;
        // The expected value is true for CMD_OPEN alone; the other seven buttons must exist but
        // stay hidden.
        EXPECT_EQ(plat::is_window_visible(button->hwnd()), id == CMD_OPEN) << id;
    }
    // Nothing is open before the loop runs.
    EXPECT_EQ(open_about_box(), nullptr);

    const AboutSeen first = serve_about((std::string(::testing::TempDir()) + "about_box.png").c_str());
    ASSERT_TRUE(first.open);
    EXPECT_EQ(first.caption, "About Kestrel");
    EXPECT_EQ(first.lines, (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_EQ(first.text_origin, (plat::Point{40, 30}));
    EXPECT_FALSE(first.picture_shown);
    // One more pass over the queue, so that an Open which was posted and not sent is counted
    // before the check for exactly one.
    plat::testing::process_pending();
    EXPECT_EQ(m_opens, 1);

    // The Help menu's About box opens nothing on OK.
    bool second_open = false;
    // Posted ahead of the command for the same reason as in serve_about: it has to be waiting when
    // the box opens.
    m_inside.post([&] {
        if (CAboutDlg* about = open_about_box()) {
            second_open = true;
            plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        }
    });
    plat::send_message(frame, plat::WM_COMMAND, CMD_ABOUT, 0);
    plat::testing::process_pending();
    EXPECT_TRUE(second_open);
    // Still 1 from the first box, so this OK added no Open.
    EXPECT_EQ(m_opens, 1);

    const std::string png = std::string(::testing::TempDir()) + "frame_after_start_up.png";
    EXPECT_TRUE(plat::save_window_png(frame, png.c_str()));
}

TEST_F(StartUp, TheFrameAndItsDialogsShowTheProgramsIcon) {
    start();
    EXPECT_EQ(icon_differs_from_bitmap(m_app->frame()->hwnd(), kProgramIconBitmap), "");
    // The helper returns an empty text when the icons agree. Starting with a non-empty one makes
    // the test fail if the box never opens.
    std::string about_icon = "no About box";
    m_inside.post([&] {
        if (CAboutDlg* about = open_about_box()) {
            about_icon = icon_differs_from_bitmap(about->hwnd(), kProgramIconBitmap);
            plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
        }
    });
    plat::testing::process_pending();
    EXPECT_EQ(about_icon, "");
}

TEST_F(StartUp, StartMaximizedZeroKeepsTheFrameItsOwnSize) {
    write_settings("[General]\nStartMaximized=0\n");
    start();
    const plat::Rect outer = plat::window_rect(m_app->frame()->hwnd());
    EXPECT_TRUE(plat::is_window_visible(m_app->frame()->hwnd()));
    EXPECT_LT(outer.width(), kDesktopWidth);
    EXPECT_EQ(plat::get_window_text(m_app->frame()->hwnd()), "VOSKA Application");
    // Start-up has queued an About box here too; it is opened and closed so that none is left
    // waiting at TearDown.
    serve_about();
}

TEST_F(StartUp, AboutPictureMovesTheText) {
    // A 4 x 4 picture, 24 bits per pixel, all blue.
    std::string bmp = "BM";
    // Both helpers write the lowest byte first, the byte order of a bitmap file.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto put16 = [&](uint16_t v) { bmp += static_cast<char>(v & 0xFF); bmp += static_cast<char>(v >> 8); };
    // The file header: 14 + 40 + 48 = 102 bytes in all, with the pixels starting at byte 54. A row
    // is 4 x 3 = 12 bytes, already a multiple of four, so it needs no padding and four rows make
    // 48.
    put32(14 + 40 + 48); put32(0); put32(14 + 40);
    put32(40); put32(4); put32(4); put16(1); put16(24); put32(0); put32(48); put32(0); put32(0); put32(0); put32(0);
    // Pixels are stored blue, green, red. The explicit length 3 is needed because the zero bytes
    // would otherwise end the string after the first.
    for (int i = 0; i < 16; ++i) bmp += std::string("\xFF\x00\x00", 3);
    write_file("about.bmp", bmp);
    write_settings("[Config]\nAboutPicture=" + path("about.bmp") + "\n");
    start();
    const AboutSeen seen = serve_about((std::string(::testing::TempDir()) + "about_box_picture.png").c_str());
    ASSERT_TRUE(seen.open);
    EXPECT_TRUE(seen.picture_shown);
    // Without a picture the text starts at x = 40, as the first test checks, so a larger value
    // shows that the picture pushed it to the right.
    EXPECT_GT(seen.text_origin.x, 40);
}

// A line counts only when its break comes before the percent sign or the end of the text. In
// "One\r\nTwo%rest" the cut leaves "Two" without a break, so only "One" is kept, while two leading
// breaks give two empty lines.
TEST(AboutLines, CutAtPercentAndSplitAtCarriageReturns) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"One\r\nTwo\r\n%rest", {"One", "Two"}},
        {"One\r\nTwo%rest", {"One"}},
        {"One\r\nTwo", {"One"}},
        {"%One\r\n", {}},
        {"\r\n\r\nThree\r\n%", {"", "", "Three"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CAboutDlg::BuildLines(c.text), c.lines) << c.text;
}

}  // namespace
