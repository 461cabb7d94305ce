// Menus as handles: building from a template, reading, changing, destroying, and bars set on
// windows.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "plat/menu.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;

namespace {

// What a menu holds, one line per item: "id text [state]" with "-" for separators and
// "popup(count) text" for popups.
std::vector<std::string> describe(Hmenu menu) {
    std::vector<std::string> out;
    // A dead handle answers -1, so the loop below does not run and the description comes out
    // empty, just as for a menu without items.
    const int count = get_menu_item_count(menu);
    for (int i = 0; i < count; ++i) {
        const uint32_t state = get_menu_state(menu, static_cast<uint32_t>(i), MF_BYPOSITION);
        const std::string text = get_menu_string(menu, static_cast<uint32_t>(i), MF_BYPOSITION);
        std::string line;
        // Separators are picked out first because they have neither a useful id nor a text to
        // print.
        if (state & MF_SEPARATOR) {
            line = "-";
        } else if (state & MF_POPUP) {
            // For a popup item the state holds the number of its items above the low eight flag
            // bits. A popup of five gives 5 * 256 plus flags, and the shift leaves 5.
            line = "popup(" + std::to_string(state >> 8) + ") " + text;
        } else {
            line = std::to_string(get_menu_item_id(menu, i)) + " " + text;
        }
        // The marks are added after the kind of item is settled, so they can appear on any line,
        // popups and separators included.
        if (state & MF_GRAYED) line += " [grayed]";
        if (state & MF_CHECKED) line += " [checked]";
        out.push_back(line);
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(MenuItems, TemplateBuildsABarWithPopupsSeparatorsAndGreyedItems) {
    const Hmenu bar = load_menu(2);
    ASSERT_NE(bar, 0u);
    EXPECT_EQ(describe(bar), (Lines{"popup(5) &Session", "popup(1) &Help"}));
    const Hmenu session = get_sub_menu(bar, 0);
    EXPECT_EQ(describe(session), (Lines{"32806 R&un tutorial", "32821 &Guided runs ... [grayed]", "-",
                                        "popup(1) &More", "32783 E&xit"}));
    EXPECT_EQ(get_menu_item_id(session, 3), MENU_NO_ITEM) << "a popup has no id";
    EXPECT_EQ(get_menu_item_id(session, 2), 0u) << "a separator's id is 0";
    // Id 40001 is neither in the bar nor among the session popup's own items listed above, so the
    // search must go down through popups inside popups.
    EXPECT_EQ(get_menu_string(bar, 40001, MF_BYCOMMAND), "Deep\titem") << "by command reaches nested popups";
    EXPECT_EQ(load_menu(999), 0u);
    EXPECT_TRUE(destroy_menu(bar));
}

TEST(MenuItems, ChangesByPositionAndByCommand) {
    const Hmenu popup = create_popup_menu();
    ASSERT_TRUE(append_menu(popup, MF_STRING, 10, "&Ten"));
    ASSERT_TRUE(append_menu(popup, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(append_menu(popup, MF_STRING | MF_GRAYED, 30, "Thirty  &&  more"));
    // The inner popup gets its item before it is attached. From then on the outer menu owns it,
    // and the handle is kept to check its fate at the end.
    const Hmenu inner = create_popup_menu();
    ASSERT_TRUE(append_menu(inner, MF_STRING, 40, "Forty"));
    ASSERT_TRUE(append_menu(popup, MF_POPUP, inner, "&Inner"));

    // One change and the whole menu expected after it. The change is a plain function pointer, so
    // its lambda cannot capture and gets the menu as an argument.
    struct Step {
        const char* what;
        bool (*change)(Hmenu popup);
        Lines after;
    };
    // The steps build on one another: each starts from the menu the previous one left, so moving
    // or dropping one alters the lists that follow. Inserting before command 40 lands inside the
    // inner popup, whose count goes from 1 to 2 while the outer list keeps its length. Position 99
    // appends when inserting, but position 5 of a five-item menu makes modify_menu fail.
    const Step steps[] = {
        {"insert before a command", [](Hmenu m) { return insert_menu(m, 30, MF_BYCOMMAND, 20, "Twenty"); },
         {"10 &Ten", "-", "20 Twenty", "30 Thirty  &&  more [grayed]", "popup(1) &Inner"}},
        {"insert at a position", [](Hmenu m) { return insert_menu(m, 0, MF_BYPOSITION, 5, "Five"); },
         {"5 Five", "10 &Ten", "-", "20 Twenty", "30 Thirty  &&  more [grayed]", "popup(1) &Inner"}},
        {"insert beyond the end appends", [](Hmenu m) { return insert_menu(m, 99, MF_BYPOSITION, 50, "Fifty"); },
         {"5 Five", "10 &Ten", "-", "20 Twenty", "30 Thirty  &&  more [grayed]", "popup(1) &Inner", "50 Fifty"}},
        {"insert inside a popup, found by command",
         [](Hmenu m) { return insert_menu(m, 40, MF_BYCOMMAND, 39, "Thirty-nine"); },
         {"5 Five", "10 &Ten", "-", "20 Twenty", "30 Thirty  &&  more [grayed]", "popup(2) &Inner", "50 Fifty"}},
        {"modify by command", [](Hmenu m) { return modify_menu(m, 20, MF_BYCOMMAND | MF_CHECKED, 21, "Twenty-one"); },
         {"5 Five", "10 &Ten", "-", "21 Twenty-one [checked]", "30 Thirty  &&  more [grayed]", "popup(2) &Inner",
          "50 Fifty"}},
        {"delete by position", [](Hmenu m) { return delete_menu(m, 0, MF_BYPOSITION); },
         {"10 &Ten", "-", "21 Twenty-one [checked]", "30 Thirty  &&  more [grayed]", "popup(2) &Inner", "50 Fifty"}},
        {"remove by command", [](Hmenu m) { return remove_menu(m, 50, MF_BYCOMMAND); },
         {"10 &Ten", "-", "21 Twenty-one [checked]", "30 Thirty  &&  more [grayed]", "popup(2) &Inner"}},
        {"a missing command changes nothing", [](Hmenu m) { return !delete_menu(m, 777, MF_BYCOMMAND); },
         {"10 &Ten", "-", "21 Twenty-one [checked]", "30 Thirty  &&  more [grayed]", "popup(2) &Inner"}},
        {"a position past the end changes nothing", [](Hmenu m) { return !modify_menu(m, 5, MF_BYPOSITION, 1, "x"); },
         {"10 &Ten", "-", "21 Twenty-one [checked]", "30 Thirty  &&  more [grayed]", "popup(2) &Inner"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The steps that must fail negate the answer themselves, so true means "as expected" in
        // every row.
        EXPECT_TRUE(step.change(popup));
        EXPECT_EQ(describe(popup), step.after);
    }
    EXPECT_TRUE(destroy_menu(popup));
    EXPECT_FALSE(is_menu(inner)) << "destroying a menu destroys its popups";
}

TEST(MenuItems, EnableAndCheckAnswerThePreviousState) {
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, 1, "One");
    // Enabling and checking share one signature, so one table can mix them and show how they act
    // on the same item in turn.
    struct Case {
        uint32_t (*call)(Hmenu, uint32_t, uint32_t);
        uint32_t flags;
        uint32_t previous;
        uint32_t state_after;
    };
    // Each row starts from the state the row before left. The answer covers just the kind of state
    // being changed: checking the disabled item answers MF_UNCHECKED, although the full state then
    // reads MF_DISABLED | MF_CHECKED.
    const Case cases[] = {
        {enable_menu_item, MF_GRAYED, MF_ENABLED, MF_GRAYED},
        {enable_menu_item, MF_DISABLED, MF_GRAYED, MF_DISABLED},
        {check_menu_item, MF_CHECKED, MF_UNCHECKED, MF_DISABLED | MF_CHECKED},
        {enable_menu_item, MF_ENABLED, MF_DISABLED, MF_CHECKED},
        {check_menu_item, MF_UNCHECKED, MF_CHECKED, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(popup, 1, MF_BYCOMMAND | c.flags), c.previous);
        EXPECT_EQ(get_menu_state(popup, 1, MF_BYCOMMAND), c.state_after);
    }
    EXPECT_EQ(enable_menu_item(popup, 2, MF_BYCOMMAND), MENU_NO_ITEM);
    // The menu has one item, at position 0, so position 1 is past the end although an item with id
    // 1 exists.
    EXPECT_EQ(check_menu_item(popup, 1, MF_BYPOSITION), MENU_NO_ITEM);
    EXPECT_EQ(get_menu_state(popup, 9, MF_BYCOMMAND), MENU_NO_ITEM);
    destroy_menu(popup);
}

TEST(MenuItems, MenuStringNeverOverrunsItsBuffer) {
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, 1, "Policies");
    // The buffer is one byte larger than the size passed below. The last byte keeps its 'x' and
    // would reveal a write past the stated size.
    char buffer[6];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    // The size includes the terminator, so 5 leaves room for four characters: "Policies" becomes
    // "Poli", and 4 is the count copied, not the full length.
    EXPECT_EQ(get_menu_string(popup, 1, buffer, 5, MF_BYCOMMAND), 4);
    EXPECT_STREQ(buffer, "Poli");
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(get_menu_string(popup, 1, nullptr, 0, MF_BYCOMMAND), 8) << "no buffer: the length";
    // For a missing item the buffer is still terminated at its start, so the caller does not read
    // the "Poli" of the earlier call.
    EXPECT_EQ(get_menu_string(popup, 2, buffer, 5, MF_BYCOMMAND), 0);
    EXPECT_STREQ(buffer, "");
    destroy_menu(popup);
}

TEST(MenuItems, PopupsKeptReplacedOrRemoved) {
    const Hmenu bar = create_menu();
    const Hmenu first = create_popup_menu();
    const Hmenu second = create_popup_menu();
    append_menu(bar, MF_POPUP, first, "&Information");

    // A new title keeping the popup leaves it alive; a different popup replaces and destroys it.
    EXPECT_TRUE(modify_menu(bar, 0, MF_BYPOSITION | MF_POPUP, first, "Informations"));
    EXPECT_TRUE(is_menu(first));
    EXPECT_EQ(get_sub_menu(bar, 0), first);
    // The menu compares popup handles: the same handle above only changed the title, while a
    // different one ends the life of the popup it displaces.
    EXPECT_TRUE(modify_menu(bar, 0, MF_BYPOSITION | MF_POPUP, second, "Other"));
    EXPECT_FALSE(is_menu(first));

    // remove_menu hands the popup back alive; delete_menu destroys it.
    EXPECT_TRUE(remove_menu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(is_menu(second));
    // A removed popup belongs to no menu, so it can be attached again. Without that it would have
    // to be destroyed on its own.
    append_menu(bar, MF_POPUP, second, "Again");
    EXPECT_TRUE(delete_menu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(is_menu(second));
    destroy_menu(bar);
}

TEST(MenuItems, APopupCannotHoldItself) {
    const Hmenu outer = create_popup_menu();
    const Hmenu inner = create_popup_menu();
    ASSERT_TRUE(append_menu(outer, MF_POPUP, inner, "Inner"));
    // The outer menu already holds the inner one, so this would close a ring and make walks
    // through nested popups endless. The next line tries the direct form of the same thing.
    EXPECT_FALSE(append_menu(inner, MF_POPUP, outer, "Loop"));
    EXPECT_FALSE(append_menu(outer, MF_POPUP, outer, "Self"));
    EXPECT_FALSE(append_menu(outer, MF_POPUP, 12345, "Dead"));
    // The refused append left no half-made item behind.
    EXPECT_EQ(get_menu_item_count(inner), 0);
    destroy_menu(outer);
}

TEST(MenuItems, DeadHandlesAnswerNothing) {
    const Hmenu popup = create_popup_menu();
    destroy_menu(popup);
    EXPECT_FALSE(is_menu(popup));
    // -1 sets a dead menu apart from a live one without items, which answers 0.
    EXPECT_EQ(get_menu_item_count(popup), -1);
    EXPECT_FALSE(append_menu(popup, MF_STRING, 1, "x"));
    EXPECT_EQ(get_sub_menu(popup, 0), 0u);
    EXPECT_FALSE(destroy_menu(popup));
    const Hmenu reused = create_popup_menu();
    // The handle differs from the old one even when the slot is used again, so a stale handle
    // cannot reach the new menu.
    EXPECT_NE(reused, popup) << "a reused slot gets a new handle";
    EXPECT_FALSE(is_menu(popup));
    destroy_menu(reused);
}

// Bars are set on real windows, so these tests need the window fixture, unlike the handle-only
// ones above.
class MenuBarTest : public wintest::WindowTest {};

TEST_F(MenuBarTest, SettingABarShrinksTheClientAreaWithWmSize) {
    wintest::LogWnd frame;
    const Hwnd h = wintest::make_top(&frame, WS_OVERLAPPEDWINDOW, 300, 200);
    const Rect before = client_rect(h);
    // Creating the window may have logged sizes already. Emptying the log leaves just the WM_SIZE
    // that set_menu causes.
    wintest::message_log().clear();
    const Hmenu bar = load_menu(2);
    ASSERT_TRUE(set_menu(h, bar));
    EXPECT_EQ(get_menu(h), bar);
    EXPECT_EQ(client_rect(h).height(), before.height() - 19);
    const auto sizes = wintest::logged({WM_SIZE});
    // This stops the test unless exactly one size was logged, so reading sizes[0] below stays in
    // range.
    ASSERT_EQ(sizes.size(), 1u);
    // WM_SIZE carries the new client height in the high word of its lparam, and it must agree with
    // the 19 pixels the bar takes.
    EXPECT_EQ(get_y_lparam(sizes[0].lparam), before.height() - 19);

    // Taking the bar off gives the height back and leaves the menu alive.
    ASSERT_TRUE(set_menu(h, 0));
    EXPECT_EQ(client_rect(h), before);
    EXPECT_TRUE(is_menu(bar));
    destroy_menu(bar);
}

TEST_F(MenuBarTest, ABarBelongsToOneTopLevelWindowAndDiesWithIt) {
    const Hwnd a = wintest::make_top();
    const Hwnd b = wintest::make_top();
    const Hwnd child = wintest::make_child(a, 5);
    const Hmenu bar = create_menu();
    append_menu(bar, MF_STRING, 7, "Seven");
    EXPECT_FALSE(set_menu(child, bar));
    ASSERT_TRUE(set_menu(a, bar));
    // The bar is already on the first window. The second is refused and keeps no bar, so ownership
    // does not silently move.
    EXPECT_FALSE(set_menu(b, bar));
    EXPECT_EQ(get_menu(b), 0u);

    // The bar is not destroyed by hand here, as the window takes its menu along. A bar that should
    // outlive its window has to be taken off first with set_menu(h, 0).
    destroy_window(a);
    plat::testing::process_pending();
    EXPECT_FALSE(is_menu(bar));
}

TEST_F(MenuBarTest, DestroyingASetBarTakesItOffItsWindow) {
    const Hwnd h = wintest::make_top(nullptr, WS_OVERLAPPEDWINDOW, 300, 200);
    const Rect before = client_rect(h);
    const Hmenu bar = load_menu(2);
    set_menu(h, bar);
    EXPECT_TRUE(destroy_menu(bar));
    EXPECT_EQ(get_menu(h), 0u);
    // Destroying the menu also gives the bar's height back to the client area, without a call to
    // set_menu.
    EXPECT_EQ(client_rect(h), before);
}

}  // namespace
