// Mouse input: double clicks, routing without and with capture, disabled and hidden windows,
// modal input scopes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../../platform/src/modal_loop.h"
#include "plat/app.h"
#include "plat/input.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using namespace plat::testing;
using wintest::LogWnd;
using wintest::logged;
using wintest::message_log;

namespace {

// Sends synthetic clicks, drags and moves and checks which window gets the resulting messages, and
// with what flags and coordinates. A helper call such as click() passes through hit testing,
// capture and modal scopes before a window procedure logs the message, and the tests then read the
// shared log. Points are in the client coordinates of the window named in the call, even when they
// fall outside it or over one of its children. Capture and modal scopes outlast a single call, so
// the tests that set them also end them.
class MouseTest : public wintest::WindowTest {};

// At namespace scope the array behind an initializer_list lasts as long as the program, so the
// list can be kept and passed to logged() repeatedly.
const std::initializer_list<Uint> kButtons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                              WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};

std::vector<Uint> button_messages(Hwnd h) {
    std::vector<Uint> v;
    for (const auto& l : logged(kButtons)) {
        if (l.hwnd == h) v.push_back(l.message);
    }
    return v;
}

// A double click gives four messages either way. The window class decides only whether the second
// press arrives as a double-click message or as another plain button down.
TEST_F(MouseTest, DoubleClickSequencesFollowTheClassStyle) {
    struct Case {
        const char* cls;
        MouseButton button;
        std::vector<Uint> expected;
    };
    const Case cases[] = {
        {"VoskTestDblClk", MouseButton::left, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"VoskTestWindow", MouseButton::left, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"VoskTestDblClk", MouseButton::right, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}},
        {"VoskTestWindow", MouseButton::right, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        message_log().clear();
        LogWnd w;
        const Hwnd h = wintest::make_top(&w, WS_POPUP | WS_VISIBLE, 80, 60, c.cls);
        double_click(h, Point{10, 10}, c.button);
        EXPECT_EQ(button_messages(h), c.expected);
        // Destroyed while w is still in scope, because the window was created with its address.
        destroy_window(h);
    }
}

// Two sibling children side by side; the left one may take the capture on its press.
class CaptureWnd : public LogWnd {
public:
    bool capture_on_press = false;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_LBUTTONDOWN && capture_on_press) set_capture(hwnd());
        // The holder is checked first, so a window that sees a button up without having captured
        // leaves another window's capture alone.
        if (m == WM_LBUTTONUP && get_capture() == hwnd()) release_capture();
        return LogWnd::window_proc(m, w, l);
    }
};

// The left child covers x 0 to 49 of the parent and the right child x 100 to 149; the gap between
// them belongs to the parent. A point in the left child's coordinates is therefore 100 less in the
// right child's.
struct Pair {
    LogWnd top_w;
    CaptureWnd left_w, right_w;
    Hwnd top = 0, left = 0, right = 0;
    Pair() {
        top = wintest::make_top(&top_w, WS_POPUP | WS_VISIBLE, 200, 60);
        left = wintest::make_child(top, 1, &left_w, 0, 0, 50, 50);
        right = wintest::make_child(top, 2, &right_w, 100, 0, 50, 50);
    }
};

TEST_F(MouseTest, ReleaseOverAnotherWindowGoesThereUnlessTheFirstHoldsTheCapture) {
    struct Case {
        bool capture;
        bool from_left;
        bool release_to_pressed;  // else to the window under the pointer
        Point release_at;         // in the receiver's client coordinates
    };
    const Case cases[] = {
        {false, true, false, Point{10, 10}},
        {true, true, true, Point{110, 10}},
        {true, false, true, Point{-90, 10}},  // negative coordinates left of the holder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capture) + std::to_string(c.from_left));
        message_log().clear();
        Pair p;
        // Both children get the flag, since either may be the one pressed.
        p.left_w.capture_on_press = p.right_w.capture_on_press = c.capture;
        const Hwnd pressed = c.from_left ? p.left : p.right;
        const Hwnd other = c.from_left ? p.right : p.left;
        const Point other_origin = c.from_left ? Point{100, 0} : Point{-100, 0};
        // The end point lies 10 pixels inside the other child but is given in the pressed window's
        // coordinates: 100 + 10 = 110 when starting from the left, -100 + 10 = -90 when starting
        // from the right. With capture the receiver sees that same value; without it the other
        // child sees 10.
        drag(pressed, Point{10, 10}, Point{other_origin.x + 10, 10});
        const auto downs = logged({WM_LBUTTONDOWN});
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].hwnd, pressed);
        const auto ups = logged({WM_LBUTTONUP});
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0].hwnd, c.release_to_pressed ? pressed : other);
        // The coordinate has to be read as a signed 16-bit value: -90 is stored as 0xFFA6, which
        // would otherwise read as 65446.
        EXPECT_EQ(get_x_lparam(ups[0].lparam), c.release_at.x);
        EXPECT_EQ(get_y_lparam(ups[0].lparam), c.release_at.y);
        // In the capture cases this holds because CaptureWnd releases on the button up.
        EXPECT_EQ(get_capture(), 0u);
        destroy_window(p.top);
    }
}

TEST_F(MouseTest, CaptureChangesAreAnnounced) {
    Pair p;
    set_capture(p.left);
    // Dropping what came before leaves two expected notices: one to the left child when the right
    // one takes over, naming the new holder in lparam, and one to the right child on release.
    message_log().clear();
    EXPECT_EQ(set_capture(p.right), p.left);
    release_capture();
    const auto changed = logged({WM_CAPTURECHANGED});
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].hwnd, p.left);
    EXPECT_EQ(static_cast<Hwnd>(changed[0].lparam), p.right);
    EXPECT_EQ(changed[1].hwnd, p.right);
    destroy_window(p.right);
    set_capture(p.left);
    destroy_window(p.left);
    EXPECT_EQ(get_capture(), 0u) << "a destroyed window gives the capture up";
}

TEST_F(MouseTest, MovesArriveWithNoButtonHeld) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w, WS_POPUP | WS_VISIBLE, 80, 60);
    mouse_move(h, Point{7, 9});
    const auto moves = logged({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wparam, 0u);
    EXPECT_EQ(get_x_lparam(moves[0].lparam), 7);
    EXPECT_EQ(get_y_lparam(moves[0].lparam), 9);
    mouse_move(h, Point{8, 9}, MOD_SHIFT | MOD_CONTROL);
    ASSERT_FALSE(logged({WM_MOUSEMOVE}).empty());
    // The log was not cleared after the first move, so back() picks out the second one.
    EXPECT_EQ(logged({WM_MOUSEMOVE}).back().wparam, WParam{MK_SHIFT | MK_CONTROL});
}

TEST_F(MouseTest, TheTopmostVisibleEnabledWindowUnderThePointerGetsTheClick) {
    LogWnd top_w, under_w, over_w;
    const Hwnd top = wintest::make_top(&top_w, WS_POPUP | WS_VISIBLE, 100, 100);
    const Hwnd under = wintest::make_child(top, 1, &under_w, 0, 0, 60, 60);
    const Hwnd over = wintest::make_child(top, 2, &over_w, 20, 20, 60, 60);
    struct Case {
        const char* step;
        std::function<void()> setup;
        Hwnd expected;  // 0: nobody
    };
    // The steps build on each other and must stay in this order: over remains hidden from the
    // second step on, so the later steps concern under and its parent. The click at (30, 30) lies
    // inside both children, which overlap from 20 to 59.
    const Case cases[] = {
        {"overlap: the later window is on top", [] {}, over},
        {"hidden windows take no input", [&] { show_window(over, SW_HIDE); }, under},
        {"disabled windows drop it", [&] { enable_window(under, false); }, 0},
        {"a disabled parent drops it for its children", [&] {
             // The child is enabled again so that the disabled parent alone can be what stops the
             // click.
             enable_window(under, true);
             enable_window(top, false);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        c.setup();
        message_log().clear();
        click(top, Point{30, 30});
        const auto downs = logged({WM_LBUTTONDOWN});
        if (c.expected) {
            ASSERT_EQ(downs.size(), 1u);
            EXPECT_EQ(downs[0].hwnd, c.expected);
        } else {
            // No window at all may log the press, so a disabled child does not let the click fall
            // through to its parent.
            EXPECT_TRUE(downs.empty());
        }
    }
}

TEST_F(MouseTest, WhileAModalScopeLivesOnlyItsWindowTakesInput) {
    LogWnd a_w, b_w;
    const Hwnd a = wintest::make_top(&a_w, WS_POPUP | WS_VISIBLE, 50, 50);
    const Hwnd b = create_window(0, wintest::test_class(), "", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, 0, 0, &b_w);
    {
        detail::ModalInputScope only_b(b);
        click(a, Point{5, 5});
        click(b, Point{5, 5});
        {
            // Scopes nest: this one shuts out b as well, and its end brings back the outer scope,
            // not unrestricted input.
            detail::ModalInputScope none_of_ours(0);
            click(b, Point{6, 6});
        }
        click(b, Point{7, 7});
    }
    click(a, Point{8, 8});
    std::vector<std::pair<Hwnd, int>> downs;
    for (const auto& l : logged({WM_LBUTTONDOWN})) downs.emplace_back(l.hwnd, get_x_lparam(l.lparam));
    // The x coordinate tells the clicks apart. The click on a at 5 and the one on b at 6 are
    // missing because a scope excluded their window at that moment.
    EXPECT_EQ(downs, (std::vector<std::pair<Hwnd, int>>{{b, 5}, {b, 7}, {a, 8}}));
}

TEST_F(MouseTest, LeavingAWindowForAnotherIsAnnouncedUnlessTheCaptureIsHeld) {
    Pair p;
    std::vector<Hwnd> leaves;
    // Clearing the log after each collection makes every check cover only the moves since the
    // previous one.
    auto take_leaves = [&leaves] {
        leaves.clear();
        for (const auto& l : logged({WM_MOUSELEAVE})) leaves.push_back(l.hwnd);
        message_log().clear();
    };
    message_log().clear();
    mouse_move(p.left, Point{10, 10});
    mouse_move(p.left, Point{20, 10});
    take_leaves();
    EXPECT_TRUE(leaves.empty()) << "moving within a window is no leave";
    // Addressed to the parent, but x 110 lies over the right child, so the pointer passes from
    // left to right and the left child gets the leave.
    mouse_move(p.top, Point{110, 10});
    take_leaves();
    EXPECT_EQ(leaves, std::vector<Hwnd>{p.left});
    mouse_move(p.top, Point{75, 10});
    take_leaves();
    EXPECT_EQ(leaves, std::vector<Hwnd>{p.right}) << "onto the parent between the two";

    // Puts the pointer back over the left child before the capture starts; the leaves this move
    // may cause are collected and ignored.
    mouse_move(p.left, Point{10, 10});
    take_leaves();
    set_capture(p.left);
    // In the left child's coordinates x 110 is over the right child, a move that would cause a
    // leave if the capture were not held.
    mouse_move(p.left, Point{110, 10});
    take_leaves();
    EXPECT_TRUE(leaves.empty()) << "the holder of the capture sees every move itself";
    release_capture();
    destroy_window(p.top);
}

}  // namespace
