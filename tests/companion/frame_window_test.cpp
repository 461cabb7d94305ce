// The companion's window: its mode and title, placement and layout over several desktops,
// painting, and where the pointer is confined.
#include <algorithm>
#include "companion/display_text.h"
#include "frame_fixture.h"

using namespace companiontest;
using plat::Rect;

namespace {

// An empty tail opens the tree browser and anything else a script window, with no check of the
// extension or of the file's presence. Each open() in the loop brings a new window, so frame and
// hwnd() must be read afresh after it.
TEST_F(FrameTest, TheTailChoosesTheModeAndTheWindowIsTitledFromItsFirstMoment) {
    // A long tail tells whether script_path() cuts what it was given; the same 300 characters are
    // compared back whole.
    const std::string long_path(300, 'p');
    const struct {
        std::string tail;
        bool browser;
    } cases[] = {{"", true}, {"TUTIX.CMD", false}, {"my guide.cmd", false}, {long_path, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail.substr(0, 20));
        // Without this, entry 0 read further down could be the box of the case before.
        plat::testing::clear_shown_message_boxes();
        ASSERT_TRUE(open(c.tail));
        EXPECT_EQ(frame->browser_mode(), c.browser);
        EXPECT_EQ(frame->script_path(), c.tail) << "kept whole, any length";
        EXPECT_EQ(plat::get_window_text(hwnd()), "App Tutorial");
        // With no class name the search goes by title alone, and it must give this very window
        // although earlier cases opened one under the same title.
        EXPECT_EQ(plat::find_window(nullptr, "App Tutorial"), hwnd());
        EXPECT_TRUE(plat::get_window_long(hwnd(), plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST);
        EXPECT_EQ(plat::get_menu(hwnd()), 0u) << "no menu bar";
        // None of the named scripts is there to read, so a script case must have shown a box; the
        // browser has no script to miss.
        if (!c.browser) {
            // The missing script's box came while the frame was being created: it was there.
            ASSERT_FALSE(plat::testing::shown_message_boxes().empty());
            EXPECT_EQ(plat::testing::shown_message_boxes()[0].owner, hwnd());
            EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Learning");
        }
    }
}

// The strip takes the desktop's full width and its lowest 154 pixels: 768 - 154 = 614, and with
// the desktop ending at 1124 it starts at 970. The browser's column is 215 wide and starts 5
// pixels from the desktop's left edge, 200 + 5 = 205 in the last case, but its top stays at 140
// even where the desktop begins at 100.
TEST_F(FrameTest, PlacementAndLayoutFollowTheDesktopRectangle) {
    const struct {
        Rect desktop;
        Rect strip;
        Rect column;
    } cases[] = {
        {Rect{0, 0, 1024, 768}, Rect{0, 614, 1024, 768}, Rect{5, 140, 220, 140 + 470}},
        {Rect{0, 0, 1280, 800}, Rect{0, 646, 1280, 800}, Rect{5, 140, 220, 140 + 490}},
        {Rect{200, 100, 1480, 1124}, Rect{200, 970, 1480, 1124}, Rect{205, 140, 420, 140 + 684}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop.left);
        // Set before open(), as the window is compared right after its creation with no move in
        // between.
        plat::testing::set_desktop_rect(c.desktop);

        ASSERT_TRUE(open("none.cmd"));
        EXPECT_EQ(plat::window_rect(hwnd()), c.strip);
        // The buttons are measured from the client area's right and bottom edges, so the same
        // figures hold for every desktop. Both are 80 by 22 and stand 5 pixels off the bottom;
        // Continue ends at w - 90 and Exit begins at w - 85, a gap of 5.
        const Rect client = plat::client_rect(hwnd());
        const int32_t w = client.width();
        const int32_t h = client.height();
        const plat::Hwnd exit_button = plat::get_dlg_item(hwnd(), tutix::ID_EXIT_BUTTON);
        const plat::Hwnd continue_button = plat::get_dlg_item(hwnd(), tutix::ID_CONTINUE_BUTTON);
        EXPECT_EQ(child_rect(continue_button), (Rect{w - 170, h - 27, w - 90, h - 5}));
        EXPECT_EQ(child_rect(exit_button), (Rect{w - 85, h - 27, w - 5, h - 5}));
        EXPECT_EQ(plat::get_window_text(exit_button), "&Exit");
        EXPECT_EQ(plat::get_window_text(continue_button), "&Continue");
        // Continue waits for a step that needs the trainee, such as ConfirmText or
        // ConfirmContinue; until then a click on it must do nothing.
        EXPECT_FALSE(plat::is_window_enabled(continue_button));
        EXPECT_TRUE(plat::get_window_long(continue_button, plat::GWL_STYLE) & plat::BS_DEFPUSHBUTTON);
        // A child that was never made gives 0, so this shows the strip has no tree, as the check
        // at the loop's end shows the browser has no Continue button.
        EXPECT_EQ(plat::get_dlg_item(hwnd(), tutix::ID_DECISION_TREE), 0u);

        // The browser opens on the same desktop rectangle. All handles and sizes taken from the
        // strip are out of date from here on.
        ASSERT_TRUE(open(""));
        EXPECT_EQ(plat::window_rect(hwnd()), c.column);
        const Rect bc = plat::client_rect(hwnd());
        const plat::Hwnd close_button = plat::get_dlg_item(hwnd(), tutix::ID_EXIT_BUTTON);
        // The browser keeps the strip's exit id and button size, but the button stands at the
        // left: from 5 to 5 + 80 = 85.
        EXPECT_EQ(child_rect(close_button), (Rect{5, bc.height() - 27, 85, bc.height() - 5}));
        // The tree stops 32 pixels above the bottom and the button starts 27 above it, which
        // leaves 5 between them.
        EXPECT_EQ(child_rect(frame->tree()), (Rect{5, 5, bc.width() - 5, bc.height() - 32}));
        EXPECT_EQ(plat::get_dlg_item(hwnd(), tutix::ID_CONTINUE_BUTTON), 0u);
    }
}

// The strip (and the browser) ask the window manager to keep them above the simulator, which
// may fill the screen, from their first moment and after every move.
TEST_F(FrameTest, TheWindowStaysAboveOtherWindows) {
    for (const char* tail : {"none.cmd", ""}) {
        SCOPED_TRACE(tail);
        ASSERT_TRUE(open(tail));
        EXPECT_TRUE(plat::testing::kept_on_top(hwnd()));
        EXPECT_TRUE(plat::is_window_visible(hwnd()));
    }
    ASSERT_TRUE(open("none.cmd"));
    // Starting the play must neither hide the strip nor drop it behind other windows, even with a
    // script that has nothing to play.
    send_start();
    EXPECT_TRUE(plat::testing::kept_on_top(hwnd()));
    EXPECT_TRUE(plat::is_window_visible(hwnd()));
}

// Most samples come in pairs on both sides of an edge, so an edge that is one pixel out fails.
// Across the row y = 20 the panel's border is at 4, yellow runs from there to w - 11, the right
// border is w - 10, the shadow covers w - 9 to w - 5, five columns, and grey follows. Down the
// column x = 20 the bottom border is h - 37 and the shadow h - 36 to h - 32, again five rows.
TEST_F(FrameTest, TheStripPaintsGreyWithTheYellowPanelItsBorderAndTwoShadows) {
    ASSERT_TRUE(open("none.cmd"));
    const Rect client = plat::client_rect(hwnd());
    const int32_t w = client.width();
    const int32_t h = client.height();
    const auto grey = plat::rgb(192, 192, 192);
    const auto dark = plat::rgb(128, 128, 128);
    const auto yellow = plat::rgb(255, 255, 128);
    const auto black = plat::rgb(0, 0, 0);
    // The two shadows are set off from the panel's corner: the right one has not begun at row 6,
    // nor the bottom one at column 6, so the samples there must still be grey.
    const struct {
        int32_t x, y;
        plat::Colorref color;
        const char* what;
    } cases[] = {
        {1, 1, grey, "background"},
        {3, 20, grey, "left of the panel"},
        {4, 20, black, "panel's left border"},
        {20, 4, black, "panel's top border"},
        {20, 20, yellow, "panel"},
        {w - 11, 20, yellow, "panel's last column"},
        {w - 10, 20, black, "panel's right border"},
        {w - 9, 20, dark, "right shadow"},
        {w - 5, 20, dark, "right shadow's last column"},
        {w - 4, 20, grey, "right of the shadow"},
        {w - 7, 6, grey, "above the right shadow"},
        {20, h - 37, black, "panel's bottom border"},
        {20, h - 36, dark, "bottom shadow"},
        {20, h - 32, dark, "bottom shadow's last row"},
        {20, h - 31, grey, "below the shadow"},
        {6, h - 34, grey, "left of the bottom shadow"},
    };
    for (const auto& c : cases) EXPECT_EQ(pixel(c.x, c.y), c.color) << c.what;
    // Saved while the strip is still open; the next open() puts the browser in its place.
    ASSERT_TRUE(plat::save_window_png(hwnd(), png_path("tutix_strip_empty.png").c_str()));

    ASSERT_TRUE(open(""));
    // Both points lie outside the tree and the button: the tree starts at (5, 5), and the far
    // corner is right of the button and below the tree.
    EXPECT_EQ(pixel(1, 1), grey);
    EXPECT_EQ(pixel(plat::client_rect(hwnd()).width() - 2, plat::client_rect(hwnd()).height() - 2), grey);
}

// ---- Pointer confinement ------------------------------------------------------------------

TEST_F(FrameTest, TheStripConfinesThePointerAtCreationAndAfterEveryMoveOrResize) {
    ASSERT_TRUE(open("none.cmd"));
    // A reference to the recorder's own list, so later moves and clears show through it without
    // asking again.
    const auto& calls = plat::testing::clip_cursor_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), plat::window_rect(hwnd()));
    Rect now;
    // The list tells what was asked for; this reads the confinement in force, which must be the
    // strip's place on the 1024 by 768 desktop.
    plat::get_clip_cursor(&now);
    EXPECT_EQ(now, (Rect{0, 614, 1024, 768}));

    plat::testing::clear_clip_cursor();
    // The arguments are place and size while the expected rectangle holds edges: 100 + 500 = 600
    // and 200 + 154 = 354.
    plat::move_window(hwnd(), 100, 200, 500, 154);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (Rect{100, 200, 600, 354}));
    plat::testing::clear_clip_cursor();
    // SWP_NOSIZE makes the two zero sizes count for nothing, so the window keeps 500 by 154 and
    // ends at 550 and 214. A move alone must renew the confinement just as a resize does.
    plat::set_window_pos(hwnd(), 0, 50, 60, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (Rect{50, 60, 550, 214}));

    // Closing frees it once and confines nothing more.
    plat::testing::clear_clip_cursor();
    plat::send_message(hwnd(), plat::WM_CLOSE);
    EXPECT_FALSE(plat::is_window(hwnd()));
    // The release is recorded as the whole desktop. Comparing the full list, not its last entry,
    // shows that nothing was confined before or after it.
    EXPECT_EQ(calls, (std::vector<Rect>{Rect{0, 0, 1024, 768}}));
}

TEST_F(FrameTest, PositionWizardConfinesToTheNewPlace) {
    // The start plays the first two blocks in one go and stops at ConfirmContinue, which waits for
    // the trainee. The last block, with -1, plays only after Continue.
    folder.put("move.cmd", "[PositionWizard]\n500,500\n[ConfirmContinue]\n[PositionWizard]\n-1\n");
    ASSERT_TRUE(open("move.cmd"));
    // Cleared after open(), so that the confinement made at creation does not count below.
    plat::testing::clear_clip_cursor();
    send_start();
    const auto& calls = plat::testing::clip_cursor_calls();
    // PositionWizard 500, 500 on 1024 x 768: (512, 384), size kept; then the small box.
    ASSERT_GE(calls.size(), 2u);
    // ConfirmContinue's box at the bottom right corner, at least 200 x 56, wide enough for its
    // title in a window manager's bar.
    const Rect box = plat::window_rect(hwnd());
    EXPECT_EQ(box.right, 1024);
    EXPECT_EQ(box.bottom, 768);
    EXPECT_GE(box.width(), 200);
    EXPECT_EQ(box.height(), 56) << "no text: the buttons alone";
    // Searched for anywhere in the list, since ConfirmContinue moves the window again within the
    // same start. The values are thousandths of the desktop: 500 * 1024 / 1000 = 512 and 500 * 768
    // / 1000 = 384. At full width the strip would end at 1536, so the right edge is cut to 1024,
    // and 384 + 154 = 538.
    EXPECT_NE(std::find(calls.begin(), calls.end(), Rect{512, 384, 1024, 538}), calls.end())
        << "the strip moved to (512, 384), its confinement cut to the desktop";
    plat::testing::clear_clip_cursor();
    // The command of the Continue key stands in for the trainee; it plays the block with -1, which
    // undoes both the move and the small size.
    plat::send_message(hwnd(), plat::WM_COMMAND, tutix::ID_CONTINUE_KEY, 0);
    EXPECT_EQ(plat::window_rect(hwnd()), (Rect{0, 614, 1024, 768})) << "back at the bottom, full size";
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (Rect{0, 614, 1024, 768}));
}

// The strip, moved or shrunk by the script, stays wholly inside the screen's work area (here
// less a panel along the bottom); a strip put at the top from a place of the script's keeps
// its place and is cut at the screen's right edge; the small Continue box shows its text above
// its buttons.
TEST_F(FrameTest, EveryPlaceOfTheStripLiesInsideTheWorkAreaWithItsTextWhole) {
    const Rect work{0, 0, 1280, 1000};
    // Two blocks wait for the trainee, ConfirmText and ConfirmContinue, so the script plays in
    // three stretches: the start, the first Continue and the second.
    folder.put("move.cmd",
               "[PositionWizard]\n110,100\n[ConfirmText]\nFinance#12#B\n[PositionWizard]\n-1\n"
               "[ShowText]\nLook around.#B\n[ConfirmContinue]\n[PositionWizard]\n-1\n");
    // Both rectangles are set before open(): the strip is placed by the work area, while the
    // script's values are taken from the desktop.
    plat::testing::set_desktop_rect(Rect{0, 0, 1280, 1024});
    plat::testing::set_work_area_rect(work);
    ASSERT_TRUE(open("move.cmd"));
    const auto inside = [&](const Rect& r) {
        return r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom;
    };
    EXPECT_EQ(plat::window_rect(hwnd()), (Rect{0, 1000 - 154, 1280, 1000})) << "the strip at the work area's bottom";
    plat::set_window_text(hwnd(), "VOSKA Tutorial");
    send_start();
    // 110 * 1280 / 1000 = 140.8 gives 140, and 100 * 1024 / 1000 = 102.4 gives 102. The height
    // used is the desktop's 1024; the work area's 1000 would give 100.
    EXPECT_EQ(plat::window_rect(hwnd()), (Rect{140, 102, 1280, 256})) << "at (140, 102), cut at the right edge";

    // Plays the return to the bottom, the new text and ConfirmContinue, so the window is now the
    // small box, with its text still to be shown.
    plat::send_message(hwnd(), plat::WM_COMMAND, tutix::ID_CONTINUE_KEY, 0);
    const Rect box = plat::window_rect(hwnd());
    EXPECT_TRUE(inside(box)) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
    EXPECT_EQ(box.right, work.right);
    EXPECT_EQ(box.bottom, work.bottom);
    EXPECT_GE(box.width(), 200);
    EXPECT_GE(box.height(), 56);
    // The text's lines end inside the panel, above its bottom border and the buttons.
    const Rect client = plat::client_rect(hwnd());
    // The lines are measured on the window's own device context, which has to be given back once
    // the heights are known.
    const plat::Hdc dc = plat::get_dc(hwnd());
    const auto lines = tutix::measure_display_text(dc, frame->display_text());
    plat::release_dc(hwnd(), dc);
    ASSERT_FALSE(lines.empty());
    const int32_t text_bottom = lines.back().y + lines.back().height;
    // The panel's bottom border is the row at height - 37, so text that ends there or higher does
    // not touch it.
    EXPECT_LE(text_bottom, client.height() - 37) << "text bottom " << text_bottom << ", box client " << client.height();
    // Text starts 10 pixels from the left edge, and the panel's right border is the column at
    // width - 10; a longer line would run over it.
    for (const auto& line : lines) EXPECT_LE(10 + line.width, client.width() - 10) << line.styled.text;
    const Rect continue_button = child_rect(plat::get_dlg_item(hwnd(), tutix::ID_CONTINUE_BUTTON));
    EXPECT_GE(continue_button.top, text_bottom);
    EXPECT_GE(continue_button.left, 0);
    // ConfirmContinue must leave the button usable, or the box could not be left by a click.
    EXPECT_TRUE(plat::is_window_enabled(plat::get_dlg_item(hwnd(), tutix::ID_CONTINUE_BUTTON)));
    ASSERT_TRUE(plat::save_window_png(hwnd(), png_path("tutix_continue_box.png").c_str()));

    plat::send_message(hwnd(), plat::WM_COMMAND, tutix::ID_CONTINUE_KEY, 0);
    EXPECT_EQ(plat::window_rect(hwnd()), (Rect{0, 1000 - 154, 1280, 1000})) << "back at the bottom, full size";
}

TEST_F(FrameTest, ClipCursorZeroIsReadEveryTimeAndTheReleaseStillComes) {
    // Written before open(), because creation already confines the pointer when the setting is on.
    plat::write_profile_int("General", "ClipCursor", 0);
    ASSERT_TRUE(open("none.cmd"));
    const auto& calls = plat::testing::clip_cursor_calls();
    EXPECT_TRUE(calls.empty());
    plat::move_window(hwnd(), 10, 10, 600, 154);
    EXPECT_TRUE(calls.empty());
    // Nothing tells the open window of the change; it takes effect because the setting is read
    // again at the next move.
    plat::write_profile_int("General", "ClipCursor", 1);
    plat::move_window(hwnd(), 20, 10, 600, 154);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (Rect{20, 10, 620, 164}));
    // The setting is off again while a confinement is still in force. Were the release bound to
    // the setting, the pointer would stay shut in after the window is gone.
    plat::write_profile_int("General", "ClipCursor", 0);
    plat::testing::clear_clip_cursor();
    plat::destroy_window(hwnd());
    EXPECT_EQ(calls, (std::vector<Rect>{Rect{0, 0, 1024, 768}})) << "freed at destruction whatever the setting";
}

// The list is not cleared anywhere in this test, so it covers creation, the move and destruction.
// Even the release is missing: a window that never confined has nothing to free.
TEST_F(FrameTest, TheBrowserNeverConfinesThePointer) {
    ASSERT_TRUE(open(""));
    plat::move_window(hwnd(), 10, 10, 215, 400);
    plat::destroy_window(hwnd());
    EXPECT_TRUE(plat::testing::clip_cursor_calls().empty());
}

}  // namespace
