// Keys and typed characters, and the focus.
#include <gtest/gtest.h>
#include <QApplication>
#include <string>
#include <vector>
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

// Sends synthetic key presses, typed text and focus changes through the platform layer and checks
// which messages reach which window. The fixture builds one top window with two children and gives
// the first child the focus, so input sent without naming a window should land there. The windows
// record what they receive in a shared log, which the tests filter with logged(). That log
// accumulates, so the looping tests clear it again on each pass.
class KeyboardTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top = wintest::make_top(&top_w, WS_POPUP | WS_VISIBLE, 100, 100);
        a = wintest::make_child(top, 1, &a_w);
        b = wintest::make_child(top, 2, &b_w, 50, 0);
        set_focus(a);
        // Without this, the WM_SETFOCUS caused by set_focus(a) would still be in the log, and the
        // focus test expects exactly two messages.
        message_log().clear();
    }
    // The windows are created with the addresses of these objects, so they are fixture members and
    // live through the whole test body.
    LogWnd top_w, a_w, b_w;
    Hwnd top = 0, a = 0, b = 0;
};

TEST_F(KeyboardTest, VirtualKeysWithScanCodeAndExtendedFlag) {
    struct Case {
        uint32_t vk;
        uint32_t modifiers;
        Uint down;
        uint8_t scan;
        bool extended;
    };
    // Delete, Left and Next expect the extended flag because they share their scan codes with
    // keypad keys; keypad 5 is not extended. Shift leaves the virtual key '7' unchanged, while Alt
    // turns the down message into WM_SYSKEYDOWN.
    const Case cases[] = {
        {'A', 0, WM_KEYDOWN, 0x1E, false},
        {'7', MOD_SHIFT, WM_KEYDOWN, 0x08, false},
        {VK_RETURN, 0, WM_KEYDOWN, 0x1C, false},
        {VK_ESCAPE, 0, WM_KEYDOWN, 0x01, false},
        {VK_F1, 0, WM_KEYDOWN, 0x3B, false},
        {VK_DELETE, 0, WM_KEYDOWN, 0x53, true},
        {VK_LEFT, 0, WM_KEYDOWN, 0x4B, true},
        {VK_NEXT, 0, WM_KEYDOWN, 0x51, true},
        {VK_NUMPAD0 + 5, 0, WM_KEYDOWN, 0x4C, false},
        {VK_OEM_COMMA, 0, WM_KEYDOWN, 0x33, false},
        {'F', MOD_ALT, WM_SYSKEYDOWN, 0x21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        message_log().clear();
        key_press(c.vk, c.modifiers);
        const auto downs = logged({WM_KEYDOWN, WM_SYSKEYDOWN});
        // Exactly one down also means that a modifier such as Shift is not reported as a key of
        // its own. The assertion ends the test before downs[0] could index an empty vector.
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].hwnd, a);
        EXPECT_EQ(downs[0].message, c.down);
        EXPECT_EQ(downs[0].wparam, c.vk);
        // Bits 0-15 hold the repeat count, 16-23 the scan code, 24 the extended flag and 31 the
        // transition. Delete going down is therefore 0x01530001.
        const uint32_t lp = static_cast<uint32_t>(downs[0].lparam);
        EXPECT_EQ(lp & 0xFFFF, 1u) << "repeat count";
        EXPECT_EQ((lp >> 16) & 0xFF, c.scan);
        EXPECT_EQ((lp >> 24) & 1, c.extended ? 1u : 0u);
        EXPECT_EQ(lp >> 31, 0u);
        const auto ups = logged({WM_KEYUP, WM_SYSKEYUP});
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0].wparam, c.vk);
        // The shift leaves just bits 30 and 31, so 3 means both are set: the key was down before
        // and is now released.
        EXPECT_EQ(static_cast<uint32_t>(ups[0].lparam) >> 30, 3u) << "previous state and transition";
    }
}

TEST_F(KeyboardTest, TypedCharactersArriveAsWindows1252Bytes) {
    struct Case {
        const char* utf8;
        std::vector<WParam> chars;
    };
    // Each character gives one WM_CHAR however many UTF-8 bytes it takes: the three bytes of the
    // euro sign arrive as the single value 0x80, and the four-byte emoji as one '?', not two.
    const Case cases[] = {
        {"aZ5", {'a', 'Z', '5'}},
        {"\xC3\xA9", {0xE9}},           // é
        {"\xE2\x82\xAC", {0x80}},       // the euro sign
        {"\xC2\xAF", {0xAF}},           // the macron
        {"\xE2\x80\x94", {0x97}},       // em dash
        {"\xCE\xA9", {'?'}},            // Omega is outside the code page
        {"\xF0\x9F\x98\x80", {'?'}},    // so is anything beyond the basic plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        message_log().clear();
        type_text(c.utf8);
        std::vector<WParam> got;
        for (const auto& l : logged({WM_CHAR})) {
            EXPECT_EQ(l.hwnd, a);
            got.push_back(l.wparam);
        }
        EXPECT_EQ(got, c.chars);
    }
}

TEST_F(KeyboardTest, KeysThatTypeControlCharacters) {
    struct Case {
        uint32_t vk;
        uint32_t modifiers;
        Uint message;
        WParam ch;
    };
    // Control keeps the low five bits of the letter: 'A' is 0x41, which gives 1. Alt+F gives a
    // lowercase 'f' because Shift is not held.
    const Case cases[] = {
        {VK_RETURN, 0, WM_CHAR, 13}, {VK_BACK, 0, WM_CHAR, 8},      {VK_ESCAPE, 0, WM_CHAR, 27},
        {VK_TAB, 0, WM_CHAR, 9},     {'A', MOD_CONTROL, WM_CHAR, 1}, {'F', MOD_ALT, WM_SYSCHAR, 'f'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        message_log().clear();
        key_press(c.vk, c.modifiers);
        const auto chars = logged({WM_CHAR, WM_SYSCHAR});
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].message, c.message);
        EXPECT_EQ(chars[0].wparam, c.ch);
    }
}

TEST_F(KeyboardTest, CharacterFollowsItsKeyDown) {
    key_press('Q');
    std::vector<Uint> order;
    // All three messages are asked for in one call so that their relative order is kept; separate
    // queries could not show it.
    for (const auto& l : logged({WM_KEYDOWN, WM_CHAR, WM_KEYUP})) order.push_back(l.message);
    EXPECT_EQ(order, (std::vector<Uint>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(KeyboardTest, KillFocusReachesTheOldWindowBeforeSetFocusReachesTheNew) {
    EXPECT_EQ(set_focus(b), a);
    const auto focus = logged({WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].message, WM_KILLFOCUS);
    EXPECT_EQ(focus[0].hwnd, a);
    // Each focus message names the other window in wparam: the kill carries the window gaining the
    // focus, the set the one losing it.
    EXPECT_EQ(static_cast<Hwnd>(focus[0].wparam), b);
    EXPECT_EQ(focus[1].message, WM_SETFOCUS);
    EXPECT_EQ(focus[1].hwnd, b);
    EXPECT_EQ(static_cast<Hwnd>(focus[1].wparam), a);
    EXPECT_EQ(get_focus(), b);
    message_log().clear();
    key_press('K');
    EXPECT_EQ(logged({WM_KEYDOWN})[0].hwnd, b) << "keys follow the focus";
    destroy_window(b);
    // The focus becomes 0 and does not fall back to a or to the parent.
    EXPECT_EQ(get_focus(), 0u);
}

TEST_F(KeyboardTest, AClickDoesNotMoveTheFocusToOurOwnWindows) {
    click(b, Point{3, 3});
    EXPECT_EQ(get_focus(), a);
}

TEST_F(KeyboardTest, DisabledFocusWindowDropsKeys) {
    enable_window(a, false);
    key_press('X');
    // The log is not filtered by window, so this also rules out the key being passed on to the
    // parent or the sibling.
    EXPECT_TRUE(logged({WM_KEYDOWN, WM_CHAR}).empty());
}

// Each top window has to remember which of its children last had the focus. Here top remembers a
// from SetUp and other remembers other_child, and activation alone brings each back, with no
// further set_focus call.
TEST_F(KeyboardTest, AReactivatedWindowGetsItsFocusBack) {
    LogWnd other_w, other_child_w;
    const Hwnd other = create_window(0, wintest::test_class(), "", WS_POPUP | WS_VISIBLE, 400, 400, 100, 100, 0, 0,
                                     &other_w);
    const Hwnd other_child = wintest::make_child(other, 1, &other_child_w);
    set_focus(other_child);
    EXPECT_EQ(get_focus(), other_child);
    // The window manager gives the first window back its activation.
    QApplication::setActiveWindow(wintest::widget_of(top));
    EXPECT_EQ(get_focus(), a);
    QApplication::setActiveWindow(wintest::widget_of(other));
    EXPECT_EQ(get_focus(), other_child);
}

}  // namespace
