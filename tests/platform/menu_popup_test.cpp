// Popup menus: command enabling before they open, their nested loop, keys, choosing and
// cancelling, and popups opened from the menu bar.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <QAction>
#include <QMenuBar>
#include "../../platform/src/menu_bar.h"
#include "../../platform/src/menu_popup.h"
#include "../../platform/src/modal_loop.h"
#include "menu_test_util.h"
#include "plat/app.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using namespace menutest;

namespace {

// Opens popup menus and watches them from inside their own nested loop. Tracking blocks until the
// popup closes, so a test hands its checks and key presses to when_menu_opens and compares the
// results afterwards. Popups come up in three ways: through track_from_loop, through an Alt
// mnemonic of the bar, and on request through open_bar_popup_soon. A choice normally reaches the
// frame as a posted WM_COMMAND, so the loop must run once more before commands are checked.
class PopupTest : public wintest::WindowTest {};

// Counts idle passes, so that a test can tell whether idle work goes on while a popup is open.
class CountingApp : public App {
public:
    int32_t idle_passes = 0;
    bool on_idle(int32_t) override {
        ++idle_passes;
        return true;
    }
};

// Opens `menu` for `owner` from inside the outermost loop (as a handler would) and answers
// what track_popup_menu answered; `inside` runs inside the popup's loop.
int32_t track_from_loop(Hmenu menu, Hwnd owner, uint32_t flags, std::function<void()> inside) {
    // The start value is neither the 0 of a refused popup nor the 1 of one that ran, so an answer
    // that was never filled in stands out.
    int32_t answer = -1;
    bool done = false;
    defer_to_outer_loop([&] {
        // The callback has to be in place before tracking starts, because track_popup_menu does
        // not return until the popup has closed.
        plat::testing::when_menu_opens(std::move(inside));
        answer = track_popup_menu(menu, flags, 40, 40, owner);
        done = true;
    });
    // The deferred function refers to the locals above. They stay alive because this waits until
    // it has finished.
    run_until([&] { return done; });
    return answer;
}

TEST_F(PopupTest, CommandEnablingAsksTheFramesRouteBeforeThePopupOpens) {
    FrameWithView w;
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, ID_PLAIN, "Plain");
    append_menu(popup, MF_STRING | MF_GRAYED, ID_GREYED, "Greyed in the resource");
    append_menu(popup, MF_STRING, ID_NOBODY, "Nobody handles it");
    append_menu(popup, MF_STRING, ID_DISABLED_BY_UPDATE, "Disabled by its update handler");
    append_menu(popup, MF_STRING | MF_GRAYED, ID_CHECKED_BY_UPDATE, "Checked by its update handler");
    append_menu(popup, MF_STRING | MF_GRAYED, ID_VIEWS, "The view's");

    struct Expected {
        uint32_t id;
        uint32_t state;
        const char* text;
    };
    // What counts is the command route, not the flags the items were added with. A greyed item
    // with a handler becomes enabled, an enabled one without a handler becomes greyed, and an
    // update handler overrides both and may even change the text.
    const Expected expected[] = {
        {ID_PLAIN, MF_ENABLED, "Plain"},
        {ID_GREYED, MF_ENABLED, "Greyed in the resource"},
        {ID_NOBODY, MF_GRAYED, "Nobody handles it"},
        {ID_DISABLED_BY_UPDATE, MF_GRAYED, "Disabled by its update handler"},
        // The update handler decides alone: it did not enable it.
        {ID_CHECKED_BY_UPDATE, MF_GRAYED | MF_CHECKED, "Re&named"},
        {ID_VIEWS, MF_ENABLED, "The view's"},
    };
    std::vector<uint32_t> states;
    std::vector<std::string> texts;
    track_from_loop(popup, w.hwnd, 0, [&] {
        // The states are read while the popup is open, after enabling has run, and are compared
        // once it has closed.
        for (const Expected& e : expected) {
            states.push_back(get_menu_state(popup, e.id, MF_BYCOMMAND));
            texts.push_back(get_menu_string(popup, e.id, MF_BYCOMMAND));
        }
        // Nothing else closes this popup, so without the call its loop would go on waiting.
        end_menu();
    });
    // If the popup did not open, the vectors are empty. Stopping here keeps the indexing below in
    // range.
    ASSERT_EQ(states.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(states[i], expected[i].state);
        EXPECT_EQ(texts[i], expected[i].text);
    }
    // One init message for this popup, with index 0, shows that enabling ran once for the opening.
    EXPECT_EQ(popups_initialised(), (std::vector<std::pair<Hmenu, int>>{{popup, 0}}));
    destroy_menu(popup);
}

TEST_F(PopupTest, APopupOwnedByAPlainWindowKeepsItsItemsAsSet) {
    wintest::LogWnd owner;
    const Hwnd h = wintest::make_top(&owner);
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, ID_NOBODY, "Nobody");
    append_menu(popup, MF_STRING | MF_GRAYED, ID_PLAIN, "Greyed");
    uint32_t nobody = 0;
    uint32_t greyed = 0;
    // A plain window has no command route to ask, so the item nobody handles stays enabled and the
    // greyed one stays greyed.
    track_from_loop(popup, h, 0, [&] {
        nobody = get_menu_state(popup, ID_NOBODY, MF_BYCOMMAND);
        greyed = get_menu_state(popup, ID_PLAIN, MF_BYCOMMAND);
        end_menu();
    });
    EXPECT_EQ(nobody, MF_ENABLED);
    EXPECT_EQ(greyed, MF_GRAYED);
    destroy_menu(popup);
}

// The walk a companion drives: a timer posts down-arrow presses to the main window while the
// popup is open, then Enter.
TEST_F(PopupTest, NestedLoopServesTimersAndPostedKeysAndPostsTheChoiceAfterClosing) {
    CountingApp app;
    FrameWithView w;
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, ID_PLAIN, "&First");
    append_menu(popup, MF_SEPARATOR, 0, nullptr);
    append_menu(popup, MF_STRING, ID_GREYED, "&Second");
    append_menu(popup, MF_STRING, ID_VIEWS, "&Third");

    // A snapshot taken at each timer tick: the highlighted item, how deep the loops are nested,
    // and the idle count so far.
    struct Tick {
        int highlight;
        int modal_depth;
        int32_t idle_passes;
    };
    std::vector<Tick> ticks;
    const uint32_t keys[] = {VK_DOWN, VK_DOWN, VK_RETURN};
    int32_t idle_at_open = -1;
    w.frame.on_message = [&](Uint m, WParam, LParam) {
        // The timer keeps running after the third tick. Ignoring further ticks keeps the index
        // into keys in range and no more keys are posted.
        if (m != WM_TIMER || ticks.size() >= std::size(keys)) return;
        // The snapshot is taken before the next key is posted, so each one shows the effect of the
        // key before it: -1 at first, 0 after one Down, 2 after the second. Enter then picks item
        // 2.
        ticks.push_back({plat::testing::open_menu_highlight(), detail::modal_depth(), app.idle_passes});
        // The push has already raised the size, so the first tick posts keys[0].
        post_message(w.hwnd, WM_KEYDOWN, keys[ticks.size() - 1], 0x01500001);
    };
    bool menu_open_at_command = true;
    bool track_returned_first = false;
    bool track_returned = false;
    w.frame.on_command_seen = [&](uint32_t) {
        // Both facts are recorded when the command arrives, since by the end of the test the popup
        // is closed and tracking is over in any case.
        menu_open_at_command = plat::testing::menu_open();
        track_returned_first = track_returned;
    };

    // Idle runs before the popup opens, so that its stopping shows.
    run_until([&] { return app.idle_passes > 2; });
    const int32_t answer = track_from_loop(popup, w.hwnd, TPM_LEFTALIGN, [&] {
        idle_at_open = app.idle_passes;
        // The timer starts only once the popup is open, so every recorded tick was delivered by
        // the popup's loop.
        set_timer(w.hwnd, 1, 10);
    });
    // Set after the whole tracking call is back. A command dispatched any earlier would have
    // copied false.
    track_returned = true;
    kill_timer(w.hwnd, 1);
    run_until([&] { return !w.frame.commands.empty(); });

    EXPECT_EQ(answer, 1);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].highlight, -1) << "opened without a highlight";
    EXPECT_EQ(ticks[1].highlight, 0);
    EXPECT_EQ(ticks[2].highlight, 2) << "the separator was skipped";
    for (const Tick& t : ticks) {
        EXPECT_EQ(t.modal_depth, 1);
        EXPECT_EQ(t.idle_passes, idle_at_open) << "no idle pass while the popup is open";
    }
    EXPECT_EQ(w.frame.commands, (std::vector<uint32_t>{ID_GREYED}));
    EXPECT_FALSE(menu_open_at_command);
    EXPECT_TRUE(track_returned_first) << "the command is posted once the popup has closed";
    EXPECT_TRUE(wintest::logged({WM_KEYDOWN}).empty()) << "the popup took the posted keys";
    destroy_menu(popup);
}

TEST_F(PopupTest, EndMenuClosesWithoutACommand) {
    FrameWithView w;
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, ID_PLAIN, "&First");
    const int32_t answer = track_from_loop(popup, w.hwnd, 0, [&] {
        // An item is highlighted first, to show that closing the popup does not choose it.
        plat::testing::key_press(VK_DOWN);
        EXPECT_TRUE(end_menu());
        EXPECT_FALSE(plat::testing::menu_open());
    });
    // A command would arrive as a posted message, so the queue is emptied before checking that
    // none came.
    plat::testing::process_pending();
    // Without TPM_RETURNCMD the answer 1 says that the popup ran, not that something was chosen.
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(w.frame.commands.empty());
    EXPECT_FALSE(end_menu()) << "nothing left to close";
    destroy_menu(popup);
}

TEST_F(PopupTest, KeysWrapAndHighlightADisabledItemWithoutChoosingIt) {
    wintest::LogWnd owner;
    const Hwnd h = wintest::make_top(&owner);
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, 1, "&A");
    append_menu(popup, MF_STRING | MF_GRAYED, 2, "&B");
    append_menu(popup, MF_SEPARATOR, 0, nullptr);
    append_menu(popup, MF_STRING, 3, "&C");

    struct Step {
        uint32_t key;
        int highlight;  // after the key; -2: the popup has closed
    };
    // The positions are 0 for A, 1 for the greyed B, 2 for the separator and 3 for C. Enter on B
    // leaves the popup open with the highlight unchanged, while Enter on C closes it and ends the
    // walk.
    const Step steps[] = {
        {VK_UP, 3},      // from nothing, Up goes to the last item
        {VK_DOWN, 0},    // and wraps to the first
        {VK_DOWN, 1},    // a disabled item can be highlighted
        {VK_RETURN, 1},  // but not chosen
        {VK_UP, 0},
        {VK_UP, 3},      // wrapping upwards, past the separator
        {VK_RETURN, -2},
    };
    std::vector<int> seen;
    const int32_t answer = track_from_loop(popup, h, TPM_RETURNCMD, [&] {
        for (const Step& s : steps) {
            plat::testing::key_press(s.key);
            // Once the popup has closed there is no highlight to ask for, so -2 stands for it,
            // apart from the -1 of an open popup without a highlight.
            seen.push_back(plat::testing::menu_open() ? plat::testing::open_menu_highlight() : -2);
        }
    });
    std::vector<int> expected;
    for (const Step& s : steps) expected.push_back(s.highlight);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(answer, 3) << "TPM_RETURNCMD answers the id";
    plat::testing::process_pending();
    EXPECT_TRUE(wintest::logged({WM_COMMAND}).empty()) << "and posts nothing";
    destroy_menu(popup);
}

TEST_F(PopupTest, OnlyOnePopupAtATime) {
    FrameWithView w;
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, ID_PLAIN, "&First");
    int32_t inner = -1;
    track_from_loop(popup, w.hwnd, 0, [&] {
        // The first popup is still open here. The second call answers 0 at once instead of
        // starting another loop, so the next line is reached and can close the first.
        inner = track_popup_menu(popup, 0, 10, 10, w.hwnd);
        end_menu();
    });
    EXPECT_EQ(inner, 0);
    // This is called outside any loop and may return only because the owner is refused before
    // anything opens.
    EXPECT_EQ(track_popup_menu(popup, 0, 10, 10, 0xDEAD), 0) << "a dead owner";
    destroy_menu(popup);
    EXPECT_EQ(track_popup_menu(popup, 0, 10, 10, w.hwnd), 0) << "a dead menu";
}

TEST_F(PopupTest, BarPopupsOpenWithInitMessagesAndRunTheirOwnLoop) {
    FrameWithView w;
    const Hmenu bar = load_menu(2);
    ASSERT_TRUE(set_menu(w.hwnd, bar));
    int depth = -1;
    int highlight = -2;
    bool done = false;
    // The mnemonic opens the popup with its only item highlighted. Down wraps from 0 back to 0,
    // and Enter chooses it.
    plat::testing::when_menu_opens([&] {
        depth = detail::modal_depth();
        highlight = plat::testing::open_menu_highlight();
        plat::testing::key_press(VK_DOWN);
        plat::testing::key_press(VK_RETURN);
    });
    w.frame.on_command_seen = [&](uint32_t) { done = true; };
    // The bar's own mnemonic opens "&Help", the second popup.
    plat::testing::key_press('H', plat::testing::MOD_ALT);
    run_until([&] { return done; });
    // The init message names the popup and its place in the bar, 1 for the second one.
    EXPECT_EQ(popups_initialised(), (std::vector<std::pair<Hmenu, int>>{{get_sub_menu(bar, 1), 1}}));
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(highlight, 0) << "opened from the keyboard: the first item is highlighted";
    // Down wrapped back to the only item.
    EXPECT_EQ(w.frame.commands, (std::vector<uint32_t>{57664}));
}

TEST_F(PopupTest, AnItemGreyedInTheResourceIsEnabledByItsHandler) {
    FrameWithView w;
    const Hmenu bar = load_menu(2);
    set_menu(w.hwnd, bar);
    const Hmenu session = get_sub_menu(bar, 0);
    // Confirms the starting point: until the popup opens, the item is greyed as the resource says.
    ASSERT_EQ(get_menu_state(session, 32821, MF_BYCOMMAND), MF_GRAYED);
    // Starts as the answer for a missing item, so it cannot pass for enabled if the callback does
    // not run.
    uint32_t state = MENU_NO_ITEM;
    bool done = false;
    plat::testing::when_menu_opens([&] {
        state = get_menu_state(session, 32821, MF_BYCOMMAND);
        end_menu();
        done = true;
    });
    plat::testing::key_press('S', plat::testing::MOD_ALT);
    run_until([&] { return done; });
    EXPECT_EQ(state, MF_ENABLED);
}

TEST_F(PopupTest, ABarChangedWhileItsPopupIsOpenShowsTheChangeAfterwards) {
    FrameWithView w;
    const Hmenu bar = load_menu(2);
    set_menu(w.hwnd, bar);
    const Hmenu help = get_sub_menu(bar, 1);
    // As a program translating its bar when a popup opens.
    w.frame.on_message = [&](Uint m, WParam, LParam) {
        // The change comes while the popup is on its way up. Passing the same popup handle
        // matters, since a different one would destroy the popup that is being opened.
        if (m == WM_INITMENUPOPUP) modify_menu(bar, 1, MF_BYPOSITION | MF_POPUP, help, "&Hilfe");
    };
    QString title_while_open;
    bool done = false;
    plat::testing::when_menu_opens([&] {
        // The title is read from the Qt action, as the menu itself already holds the new text at
        // this point.
        title_while_open = detail::menu_bar_widget(w.hwnd)->actions().at(1)->text();
        // No Down is needed first: a popup opened from the keyboard starts with its first item
        // highlighted.
        plat::testing::key_press(VK_RETURN);
    });
    w.frame.on_command_seen = [&](uint32_t) { done = true; };
    plat::testing::key_press('H', plat::testing::MOD_ALT);
    run_until([&] { return done; });
    EXPECT_EQ(title_while_open, QStringLiteral("&Help")) << "the open popup's bar stays as it was";
    // Once the popup has closed, the bar catches up with the menu without another call.
    EXPECT_EQ(detail::menu_bar_widget(w.hwnd)->actions().at(1)->text(), QStringLiteral("&Hilfe"));
    EXPECT_EQ(w.frame.commands, (std::vector<uint32_t>{57664}));
}

TEST_F(PopupTest, DestroyingTheOwnerClosesItsPopup) {
    FrameWithView w;
    const Hmenu popup = create_popup_menu();
    append_menu(popup, MF_STRING, ID_PLAIN, "&First");
    const int32_t answer = track_from_loop(popup, w.hwnd, 0, [&] {
        plat::testing::key_press(VK_DOWN);
        // The window goes away in the middle of its popup's loop, and nothing calls end_menu. The
        // loop has to end by itself, or track_from_loop would not return.
        destroy_window(w.hwnd);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_FALSE(plat::testing::menu_open());
    plat::testing::process_pending();
    // The C++ frame object outlives its window, so its list can still be read. The highlighted
    // item was not sent as a choice.
    EXPECT_TRUE(w.frame.commands.empty());
    destroy_menu(popup);
}

// The other program asks for popup n of the frame's bar: the answer comes at once and the
// popup opens from the loop afterwards.
TEST_F(PopupTest, ABarPopupOpenedOnRequestAnswersAtOnceAndOpensAfterwards) {
    FrameWithView w;
    wintest::LogWnd plain;
    const Hwnd no_bar = wintest::make_top(&plain);
    const Hmenu bar = load_menu(2);
    set_menu(w.hwnd, bar);
    using detail::BarPopupOpening;
    EXPECT_EQ(detail::open_bar_popup_soon(no_bar, 0, 10, 10), BarPopupOpening::no_menu_bar);
    // The bar has two popups, at 0 and 1, so 2 is just past the end and -1 just before the start.
    EXPECT_EQ(detail::open_bar_popup_soon(w.hwnd, 2, 10, 10), BarPopupOpening::no_such_popup);
    EXPECT_EQ(detail::open_bar_popup_soon(w.hwnd, -1, 10, 10), BarPopupOpening::no_such_popup);
    EXPECT_TRUE(popups_initialised().empty());

    int highlight = -2;
    bool done = false;
    // The callback is set before the request, because the popup opens later, from the loop, with
    // no further call from here.
    plat::testing::when_menu_opens([&] {
        highlight = plat::testing::open_menu_highlight();
        // The keys are posted to the frame, and the open popup takes them from the queue. Down
        // moves from no highlight to item 0, and Enter chooses it, which is command 32806.
        post_message(w.hwnd, WM_KEYDOWN, VK_DOWN, 0);
        post_message(w.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    });
    w.frame.on_command_seen = [&](uint32_t) { done = true; };
    EXPECT_EQ(detail::open_bar_popup_soon(w.hwnd, 0, 10, 10), BarPopupOpening::opened);
    EXPECT_FALSE(plat::testing::menu_open()) << "not yet";
    run_until([&] { return done; });
    EXPECT_EQ(popups_initialised(), (std::vector<std::pair<Hmenu, int>>{{get_sub_menu(bar, 0), 0}}));
    // A popup opened on request has no highlight, unlike one opened with an Alt mnemonic, which is
    // why the Down above is needed.
    EXPECT_EQ(highlight, -1);
    EXPECT_EQ(w.frame.commands, (std::vector<uint32_t>{32806}));
}

}  // namespace
