// Message boxes among the program's windows: modality and placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include "plat/app.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "plat/winmsg.h"
#include "window_test_util.h"

using wintest::logged;

namespace {

class SvcMessageBoxAmongWindows : public wintest::WindowTest {
protected:
    void SetUp() override {
        wintest::WindowTest::SetUp();
        plat::testing::set_message_boxes_scripted(false);
    }
    void TearDown() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        plat::testing::clear_desktop_size();
        wintest::WindowTest::TearDown();
    }
};

// Input that any window would act on.
void poke(plat::Hwnd hwnd) {
    plat::set_focus(hwnd);
    plat::testing::click(hwnd, {20, 20});
    plat::testing::key_press(plat::VK_SPACE);
}

size_t input_seen() { return logged({plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_KEYDOWN}).size(); }

}  // namespace

TEST_F(SvcMessageBoxAmongWindows, WhileABoxIsOpenNoOtherWindowTakesInput) {
    wintest::LogWnd object;
    const plat::Hwnd main = wintest::make_top(&object, plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE);
    ASSERT_NE(main, 0u);
    poke(main);
    const size_t before_box = input_seen();
    ASSERT_GT(before_box, 0u);  // the input reaches the window when no box is up

    size_t during_box = 0;
    bool post_served = false;
    plat::testing::when_message_box_opens([&] {
        poke(main);  // owner or not: the box is application-modal
        plat::post_message(main, plat::WM_USER + 5);
        plat::testing::process_pending();
        post_served = !logged({plat::WM_USER + 5}).empty();
        during_box = input_seen();
        plat::testing::click_message_box_button(plat::IDOK);
    });
    plat::message_box(0, "Nothing else now", "c", plat::MB_OK);
    EXPECT_EQ(during_box, before_box);
    EXPECT_TRUE(post_served);  // messages still flow inside the box's loop

    poke(main);
    EXPECT_GT(input_seen(), before_box);
}

TEST_F(SvcMessageBoxAmongWindows, BoxIsCentredOverItsOwnerElseOnTheDesktop) {
    plat::testing::set_desktop_size(1000, 700);
    const plat::Hwnd owner = plat::create_window(0, wintest::test_class(), "owner",
                                                 plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE, 40, 60, 300, 200,
                                                 0, 0, nullptr);
    ASSERT_NE(owner, 0u);
    plat::Rect owner_rect;
    ASSERT_TRUE(plat::get_window_rect(owner, &owner_rect));
    const QPoint owner_centre((owner_rect.left + owner_rect.right) / 2, (owner_rect.top + owner_rect.bottom) / 2);
    const plat::Hwnd dead = wintest::make_top();
    plat::destroy_window(dead);

    struct Case {
        plat::Hwnd owner;
        QPoint centre;
    };
    for (const Case& c : {Case{owner, owner_centre}, Case{0, QPoint(500, 350)}, Case{dead, QPoint(500, 350)}}) {
        SCOPED_TRACE(c.owner);
        QPoint shown_centre;
        plat::testing::when_message_box_opens([&] {
            shown_centre = QApplication::activeModalWidget()->geometry().center();
            plat::testing::click_message_box_button(plat::IDOK);
        });
        plat::message_box(c.owner, "Where am I?", "c", plat::MB_OK);
        EXPECT_LE(std::abs(shown_centre.x() - c.centre.x()), 1);
        EXPECT_LE(std::abs(shown_centre.y() - c.centre.y()), 1);
    }
}

TEST_F(SvcMessageBoxAmongWindows, AQuitClosesTheBoxWithoutPressingAPositiveButton) {
    struct Case {
        uint32_t type;
        int expected;  // the Escape answer where the box has one, else no answer
    };
    for (const Case& c : {Case{plat::MB_OK, plat::IDOK}, Case{plat::MB_OKCANCEL, plat::IDCANCEL},
                          Case{plat::MB_YESNO, 0}, Case{plat::MB_ABORTRETRYIGNORE, 0}}) {
        SCOPED_TRACE(c.type);
        plat::testing::when_message_box_opens([] { plat::post_quit_message(3); });
        EXPECT_EQ(plat::message_box(0, "Quit under me", "c", c.type), c.expected);
        plat::testing::clear_pending_quit();
    }
}

// A short text under a long caption: the box is as wide as the caption and the title bar's
// buttons, so the title is not cut short.
TEST_F(SvcMessageBoxAmongWindows, ALongCaptionMakesTheBoxWideEnoughToShowIt) {
    const std::string caption = "Contracts in HOLD cannot be renewed before their end date";
    int width = 0;
    int needed = 0;
    plat::testing::when_message_box_opens([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != QString::fromStdString(caption)) continue;
            width = w->width();
            needed = QFontMetrics(w->font()).horizontalAdvance(w->windowTitle()) + 96;
        }
        plat::testing::click_message_box_button(plat::IDOK);
    });
    plat::message_box(0, "Done", caption.c_str(), plat::MB_OK);
    EXPECT_GT(needed, 96);
    EXPECT_GE(width, needed);
}

// A short text under a caption: the box is as wide as the caption and the title bar's buttons
// as a stacking window manager draws them, so the title is not cut short. The measure is
// openbox's default theme at 96 dpi: its title in a bold 8-point sans (11 pixels), its icon,
// iconify, maximise and close buttons and their padding taking 113 pixels of the client's
// width beside it (found under Xvfb: "VOSKA" shows whole from 152 pixels, "Production order"
// from 216).
TEST_F(SvcMessageBoxAmongWindows, TheBoxIsWideEnoughForAWindowManagerToShowItsCaption) {
    QFont title_font(QStringLiteral("DejaVu Sans"));
    title_font.setPixelSize(11);
    title_font.setBold(true);
    constexpr int kTitleBarBeside = 113;
    for (const std::string caption : {"VOSKA", "Production order", "Contracts in HOLD cannot be renewed before their end date"}) {
        SCOPED_TRACE(caption);
        int width = 0;
        plat::testing::when_message_box_opens([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QString::fromStdString(caption)) width = w->width();
            plat::testing::click_message_box_button(plat::IDOK);
        });
        plat::message_box(0, "Done", caption.c_str(), plat::MB_OK);
        EXPECT_GE(width, QFontMetrics(title_font).horizontalAdvance(QString::fromStdString(caption)) + kTitleBarBeside);
    }
}
