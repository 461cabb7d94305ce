// Opening a popup of a frame's menu bar named by its slot alone, as the other program names
// this program's frame.
#include <gtest/gtest.h>
#include "plat/app.h"
#include "plat/channel.h"
#include "plat/clock.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;

namespace {

class MenuBarPopupSlotTest : public wintest::WindowTest {};

TEST_F(MenuBarPopupSlotTest, AFrameNamedByItsSlotOpensItsBarsPopup) {
    const Hwnd frame = create_window(0, wintest::test_class(), "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, nullptr);
    const Hmenu bar = create_menu();
    const Hmenu session = create_popup_menu();
    append_menu(session, MF_STRING, 32771, "&Open ...");
    append_menu(bar, MF_POPUP, session, "&Session");
    ASSERT_TRUE(set_menu(frame, bar));
    const Hwnd slot_only = frame & 0xFFFF;
    ASSERT_NE(slot_only, frame) << "the handle carries a reuse count";

    bool opened = false;
    plat::testing::when_menu_opens([&] {
        opened = true;
        end_menu();
    });
    EXPECT_EQ(open_menu_bar_popup(slot_only, 0, 20, 30), PopupOpen::opened);
    // The popup opens when the loop runs next; a timer keeps the loop looking.
    set_timer(frame, 7, 10);
    const uint32_t start = tick_count();
    run_until([&] { return opened || tick_count() - start > 10000; });
    kill_timer(frame, 7);
    EXPECT_TRUE(opened);
    EXPECT_EQ(open_menu_bar_popup(slot_only, 1, 20, 30), PopupOpen::no_such_popup);
    set_menu(frame, 0);
    EXPECT_EQ(open_menu_bar_popup(slot_only, 0, 20, 30), PopupOpen::no_menu_bar);
    destroy_menu(bar);
    destroy_window(frame);
}

}  // namespace
