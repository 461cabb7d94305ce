// Tooltips: a tool is a window or a rectangle of one; the tip shows below the pointer while the
// program is not the active one, goes on a click or when the pointer leaves, and a tracking
// tip is shown where the program says.
#include "ctl_test_util.h"
#include "plat/gdi.h"
#include "plat/geometry.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// Every test works on one tooltip owned by `top` and one tool window inside it. A tool is named by
// the pair of window and id, so a later message must carry the same pair that add() registered.
class Tooltips : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        tool_window = wintest::make_child(top, 5, nullptr, 20, 20, 120, 80);
        tip = create_window(0, "tooltips_class32", nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, top, 0, nullptr);
        // With no initial delay the tip is up by the time move() returns. The test of the delay
        // sets its own.
        send_message(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
    }

    // The id is the window's handle under TTF_IDISHWND and the fixed 7 otherwise, so a test can
    // have only one rectangle tool at a time.
    void add(uint32_t flags, const char* text, Rect rect = {}) {
        ToolInfo ti;
        ti.flags = flags;
        ti.hwnd = tool_window;
        ti.id = (flags & TTF_IDISHWND) ? tool_window : 7;
        ti.rect = rect;
        ti.text = const_cast<char*>(text);
        EXPECT_EQ(send_message(tip, TTM_ADDTOOL, 0, reinterpret_cast<LParam>(&ti)), 1);
    }

    std::string text_of(uintptr_t id) {
        // The "?" tells a tooltip that wrote nothing from one that answered an empty text. No size
        // goes with the pointer, so tool texts here have to fit 80 bytes with their terminator.
        char buffer[80] = "?";
        ToolInfo ti;
        ti.hwnd = tool_window;
        ti.id = id;
        ti.text = buffer;
        send_message(tip, TTM_GETTEXT, 0, reinterpret_cast<LParam>(&ti));
        return buffer;
    }

    // Takes client coordinates of the tool window and then runs the queue, so that showing or
    // hiding is done on return.
    void move(Point at) {
        plat::testing::mouse_move(tool_window, at);
        plat::testing::process_pending();
    }

    Hwnd tool_window = 0;
    Hwnd tip = 0;
};

TEST_F(Tooltips, AWholeWindowToolShowsBelowThePointerAndGoesOnAClick) {
    add(TTF_IDISHWND | TTF_SUBCLASS, "Get help");
    EXPECT_EQ(send_message(tip, TTM_GETTOOLCOUNT), 1);
    EXPECT_EQ(text_of(tool_window), "Get help");
    // Nothing here called activate(). It is TTS_ALWAYSTIP, given at creation, that lets the tip
    // show all the same.
    EXPECT_EQ(QApplication::activeWindow(), nullptr) << "the program is not the active one";
    EXPECT_FALSE(is_window_visible(tip));
    move(Point{30, 40});
    ASSERT_TRUE(is_window_visible(tip));
    Point pointer{30, 40};
    // Converts the point in place, because window_rect(tip) is compared with it in screen
    // coordinates.
    client_to_screen(tool_window, &pointer);
    EXPECT_EQ(window_rect(tip).top, pointer.y + 20);
    EXPECT_EQ(window_rect(tip).left, pointer.x);

    // Yellow inside a frame, the text on it.
    update_window(tip);
    const Hdc dc = get_dc(tip);
    EXPECT_EQ(get_pixel(dc, 0, 0), get_sys_color(COLOR_INFOTEXT));
    EXPECT_EQ(get_pixel(dc, 1, 1), get_sys_color(COLOR_INFOBK));
    release_dc(tip, dc);

    plat::testing::mouse_down(tool_window, Point{30, 40});
    plat::testing::process_pending();
    EXPECT_FALSE(is_window_visible(tip));
    plat::testing::mouse_up(tool_window, Point{30, 40});
}

TEST_F(Tooltips, ARectangleToolShowsOnlyOverItsRectangle) {
    add(TTF_SUBCLASS, "Spot", Rect{10, 10, 50, 30});
    struct Step {
        Point at;
        bool shown;
    };
    // The steps build on each other, since the pointer moves on from where the last one left it.
    // Right and bottom edges are outside: with Rect{10, 10, 50, 30}, (49, 29) is the last point
    // that hits and (50, 29) misses.
    for (const Step& s : {Step{{5, 5}, false}, Step{{20, 20}, true}, Step{{25, 22}, true}, Step{{60, 20}, false},
                          Step{{49, 29}, true}, Step{{50, 29}, false}}) {
        SCOPED_TRACE(s.at.x);
        move(s.at);
        EXPECT_EQ(is_window_visible(tip), s.shown);
    }
    // A new rectangle and a new text.
    ToolInfo ti;
    // Window and id 7 name the tool that add() made. The same block serves the three messages that
    // follow.
    ti.hwnd = tool_window;
    ti.id = 7;
    ti.rect = Rect{60, 0, 120, 80};
    send_message(tip, TTM_NEWTOOLRECT, 0, reinterpret_cast<LParam>(&ti));
    ti.text = const_cast<char*>("Moved");
    send_message(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LParam>(&ti));
    // x = 70 lies outside the old rectangle, which ended at 50, and inside the new one, which
    // starts at 60.
    move(Point{70, 20});
    EXPECT_TRUE(is_window_visible(tip));
    EXPECT_EQ(text_of(7), "Moved");
    // The tip is showing at this point, so deleting its tool has to hide it without any pointer
    // movement.
    send_message(tip, TTM_DELTOOL, 0, reinterpret_cast<LParam>(&ti));
    EXPECT_FALSE(is_window_visible(tip));
    EXPECT_EQ(send_message(tip, TTM_GETTOOLCOUNT), 0);
}

TEST_F(Tooltips, TheInitialDelayAndDeactivation) {
    add(TTF_IDISHWND | TTF_SUBCLASS, "Later");
    send_message(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 400);
    EXPECT_EQ(send_message(tip, TTM_GETDELAYTIME, TTDT_INITIAL), 400);
    move(Point{10, 10});
    EXPECT_FALSE(is_window_visible(tip)) << "not before the delay";
    // The test sends the timer message itself instead of waiting 400 ms; the tooltip must take
    // timer 1 as the end of its initial delay.
    send_message(tip, WM_TIMER, 1);  // the delay is over
    EXPECT_TRUE(is_window_visible(tip));
    send_message(tip, TTM_ACTIVATE, 0);
    EXPECT_FALSE(is_window_visible(tip));
    // Back to no delay, so that a tip that stays hidden is due to the deactivation and not to
    // waiting.
    send_message(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
    move(Point{12, 12});
    move(Point{14, 14});
    EXPECT_FALSE(is_window_visible(tip)) << "an inactive tooltip shows nothing";
}

TEST_F(Tooltips, ATrackingTipShowsWhereAndWhileTheProgramSays) {
    add(TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE, "Here");
    ToolInfo ti;
    ti.hwnd = tool_window;
    ti.id = tool_window;
    // The position is given before the tip is activated, so that it appears at (200, 150) at once.
    // TTF_ABSOLUTE makes it stand exactly there.
    send_message(tip, TTM_TRACKPOSITION, 0, make_lparam(200, 150));
    send_message(tip, TTM_TRACKACTIVATE, 1, reinterpret_cast<LParam>(&ti));
    ASSERT_TRUE(is_window_visible(tip));
    EXPECT_EQ(window_rect(tip).left, 200);
    EXPECT_EQ(window_rect(tip).top, 150);
    send_message(tip, TTM_TRACKPOSITION, 0, make_lparam(210, 160));
    EXPECT_EQ(window_rect(tip).left, 210);
    move(Point{10, 10});
    EXPECT_TRUE(is_window_visible(tip)) << "a tracking tool is no pointer tool";
    send_message(tip, TTM_TRACKACTIVATE, 0, reinterpret_cast<LParam>(&ti));
    EXPECT_FALSE(is_window_visible(tip));
}

TEST_F(Tooltips, TheTooltipEndsWithItsOwner) {
    add(TTF_IDISHWND | TTF_SUBCLASS, "Gone");
    // The tip is a popup, not a child, and `top` was passed as its owner when it was created; that
    // link alone must take it down.
    destroy_window(top);
    EXPECT_FALSE(is_window(tip));
}

}  // namespace
