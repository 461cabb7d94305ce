// Cursors: class cursors on every move, a handler's cursor kept, the scoped wait cursor.
#include <gtest/gtest.h>
#include "plat/app.h"
#include "plat/input.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using namespace plat::testing;

namespace {

// The tests move the mouse over windows or open wait scopes and then compare get_cursor with the
// standard ids. The current cursor is shared by all windows, so the fixture sets it to the arrow
// before each test, and it registers a window class with a cross cursor. A move over a window with
// a class cursor replaces whatever was set, while elsewhere the last cursor set remains.
class CursorTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WndClass wc;
        wc.class_name = "VoskTestCrossCursor";
        wc.cursor = load_cursor(IDC_CROSS);
        register_class(wc);
        set_cursor(load_cursor(IDC_ARROW));
    }
};

// Sets a cursor of its own when asked to, on each move.
class HandCursorWnd : public wintest::LogWnd {
public:
    bool set_hand = true;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        // Set before the message goes on to LogWnd; clearing set_hand leaves a window that doesn't
        // touch the cursor.
        if (m == WM_MOUSEMOVE && set_hand) set_cursor(load_cursor(IDC_HAND));
        return LogWnd::window_proc(m, w, l);
    }
};

TEST_F(CursorTest, ClassCursorAppliesOnEveryMoveAndOthersKeepTheLastOneSet) {
    const Hwnd top = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 200, 100);
    const Hwnd cross = create_window(0, "VoskTestCrossCursor", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1, nullptr);
    HandCursorWnd plain_w;
    const Hwnd plain = wintest::make_child(top, 2, &plain_w, 100, 0, 50, 50);

    mouse_move(cross, Point{5, 5});
    EXPECT_EQ(get_cursor(), IDC_CROSS);
    set_cursor(load_cursor(IDC_WAIT));
    mouse_move(cross, Point{6, 6});
    EXPECT_EQ(get_cursor(), IDC_CROSS) << "again on the next move";

    mouse_move(plain, Point{5, 5});
    EXPECT_EQ(get_cursor(), IDC_HAND) << "the handler's cursor";
    plain_w.set_hand = false;
    mouse_move(plain, Point{6, 6});
    EXPECT_EQ(get_cursor(), IDC_HAND) << "no class cursor: the last one set stays";

    // The handler no longer sets a cursor, so the new shape can only come from this call.
    set_class_long(plain, GCL_HCURSOR, load_cursor(IDC_SIZEWE));
    mouse_move(plain, Point{7, 7});
    EXPECT_EQ(get_cursor(), IDC_SIZEWE) << "a cursor set on the window itself";
    mouse_move(cross, Point{7, 7});
    EXPECT_EQ(get_cursor(), IDC_CROSS) << "the class's other windows keep theirs";
}

// The cursor is read while the wait scope is alive. Its destructor runs after either return, so
// the caller already sees the earlier cursor.
int work_with_wait_cursor(bool leave_early, Hcursor* seen_inside) {
    WaitCursor wait;
    *seen_inside = get_cursor();
    if (leave_early) return 1;
    return 2;
}

TEST_F(CursorTest, WaitCursorIsRestoredOnEveryPath) {
    // Different from the fixture's arrow, so restoring a default instead of the previous cursor
    // would show.
    set_cursor(load_cursor(IDC_IBEAM));
    for (bool early : {true, false}) {
        Hcursor inside = 0;
        work_with_wait_cursor(early, &inside);
        EXPECT_EQ(inside, IDC_WAIT);
        EXPECT_EQ(get_cursor(), IDC_IBEAM) << "early return: " << early;
    }
    {
        WaitCursor outer;
        {
            WaitCursor inner;
        }
        // The inner scope puts back what it found, which was the outer scope's wait cursor.
        EXPECT_EQ(get_cursor(), IDC_WAIT) << "nested scopes";
    }
    EXPECT_EQ(get_cursor(), IDC_IBEAM);
}

TEST_F(CursorTest, StandardCursorsLoadByNumber) {
    for (uint32_t idc : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZEWE, IDC_SIZENS, IDC_HAND}) {
        // A standard cursor's handle equals its id, which is why the other tests can compare
        // get_cursor directly with IDC_ values. An unknown number gives 0.
        EXPECT_EQ(load_cursor(idc), idc);
    }
    EXPECT_EQ(load_cursor(12345), 0u);
}

}  // namespace
