// Accelerators: exact modifiers, command enabling against the frame's bar, the bar's
// mnemonics, and translation by the outermost loop only.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../../platform/src/modal_loop.h"
#include "menu_test_util.h"
#include "plat/app.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using namespace menutest;
using plat::testing::MOD_ALT;
using plat::testing::MOD_CONTROL;
using plat::testing::MOD_SHIFT;

namespace {

// Checks which key presses turn into WM_COMMAND and which travel on to the focused window. SetUp
// builds a menu bar and an accelerator table but attaches neither, so each test picks what its
// frame gets. A test then simulates a key press and looks at two results: the commands the frame
// recorded, and the key messages found in the shared log. A key that shows up in neither was
// swallowed.
class AccelTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        bar = create_menu();
        const Hmenu session = create_popup_menu();
        append_menu(session, MF_STRING, 32774, "&Run");
        append_menu(session, MF_STRING, 32786, "S&top");
        append_menu(session, MF_STRING, ID_DISABLED_BY_UPDATE, "Disabled by update");
        append_menu(session, MF_STRING, ID_NOBODY, "Nobody's");
        const Hmenu policies = create_popup_menu();
        append_menu(policies, MF_STRING, ID_PLAIN, "Plain policy");
        const Hmenu help = create_popup_menu();
        append_menu(help, MF_STRING, 57664, "&About");
        append_menu(bar, MF_POPUP, session, "&Session");
        append_menu(bar, MF_POPUP, policies, "&Policies");
        append_menu(bar, MF_POPUP, help, "&Help");

        // Modifiers must match exactly, so an entry with 0 fires only without Shift, Ctrl or Alt.
        // The ids cover the different outcomes: handled and in the bar, absent from the bar,
        // disabled by an update handler, and handled by nobody.
        const Accelerator entries[] = {
            {'R', 0, 32774},
            {'S', 0, 32786},
            {'P', ACCEL_ALT, 32824},  // also the "&Policies" mnemonic
            {'I', ACCEL_CONTROL, 32801},
            {'D', 0, 32784},  // not in the bar
            {'X', 0, ID_DISABLED_BY_UPDATE},
            {'N', 0, ID_NOBODY},
            {VK_F5, ACCEL_SHIFT, 32799},
        };
        table = create_accelerator_table(entries);
    }
    void TearDown() override {
        // The base fixture is torn down first, so the table handle is still valid while that runs.
        WindowTest::TearDown();
        destroy_accelerator_table(table);
    }

    Hmenu bar = 0;
    Haccel table = 0;
};

// Key messages about `vk` that reached `hwnd`.
size_t keys_reaching(Hwnd hwnd, uint32_t vk) {
    size_t n = 0;
    // A key pressed with Alt arrives as WM_SYSKEYDOWN instead of WM_KEYDOWN, so both are needed to
    // notice Alt+P or Alt+H getting through.
    for (const auto& l : wintest::logged({WM_KEYDOWN, WM_SYSKEYDOWN})) {
        if (l.hwnd == hwnd && l.wparam == vk) ++n;
    }
    return n;
}

TEST_F(AccelTest, KeysFireTheirCommandsWithExactModifiersAheadOfTheBar) {
    FrameWithView w;
    ASSERT_TRUE(set_menu(w.hwnd, bar));
    ASSERT_TRUE(set_window_accelerators(w.hwnd, table));
    EXPECT_EQ(get_window_accelerators(w.hwnd), table);

    // One key press with its three visible results. With command 0, key_reaches_view tells a key
    // that was passed on from one that was swallowed or that opened a bar popup.
    struct Case {
        const char* what;
        uint32_t vk;
        uint32_t modifiers;
        uint32_t command;  // low word of the WM_COMMAND sent; 0 for none
        bool key_reaches_view;
        bool bar_popup_opens;
    };
    const Case cases[] = {
        {"plain letter", 'R', 0, 32774, false, false},
        {"Shift+R is not R", 'R', MOD_SHIFT, 0, true, false},
        {"another plain letter", 'S', 0, 32786, false, false},
        {"Alt+P beats the &Policies mnemonic", 'P', MOD_ALT, 32824, false, false},
        {"Alt+H without an accelerator opens &Help", 'H', MOD_ALT, 0, false, true},
        {"Ctrl+I", 'I', MOD_CONTROL, 32801, false, false},
        {"I alone is not Ctrl+I", 'I', 0, 0, true, false},
        {"an id missing from the bar fires", 'D', 0, 32784, false, false},
        {"an item its update handler disables swallows the key", 'X', 0, 0, false, false},
        {"an item nobody handles swallows the key", 'N', 0, 0, false, false},
        {"Shift+F5", VK_F5, MOD_SHIFT, 32799, false, false},
        {"F5 alone", VK_F5, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the recorded commands pile up across key presses, so both are emptied to
        // leave just this case's results.
        wintest::message_log().clear();
        w.frame.commands.clear();
        plat::testing::key_press(c.vk, c.modifiers);
        if (c.command) {
            // The id sits in the low word and 1 in the high word, which marks an accelerator as
            // the source. For R, 32774 is 0x8006, so the frame records 0x18006.
            EXPECT_EQ(w.frame.commands, (std::vector<uint32_t>{make_long(static_cast<uint16_t>(c.command), 1)}))
                << "sent with high word 1";
        } else {
            EXPECT_TRUE(w.frame.commands.empty());
        }
        EXPECT_EQ(keys_reaching(w.view_hwnd, c.vk), c.key_reaches_view ? 1u : 0u);
        EXPECT_EQ(plat::testing::menu_open(), c.bar_popup_opens);
        EXPECT_EQ(!popups_initialised().empty(), c.bar_popup_opens);
        // Alt+H leaves the help popup open. It has to be closed here, or it would take the key of
        // the next case.
        end_menu();
    }
}

TEST_F(AccelTest, OnlyTheOutermostLoopTranslates) {
    FrameWithView w;
    set_menu(w.hwnd, bar);
    set_window_accelerators(w.hwnd, table);
    bool done = false;
    // The nested loop has to start from inside the outermost one, so it is deferred and then runs
    // once run_until below gets going.
    defer_to_outer_loop([&] {
        // A nested loop, as a modal dialog or message box runs.
        post_message(w.hwnd, WM_USER);
        // Posting only queues the message, so the handler can still be installed after it. WM_USER
        // is then dispatched by the nested loop, which puts the key press at the inner level.
        w.frame.on_message = [&](Uint m, WParam, LParam) {
            if (m != WM_USER) return;
            plat::testing::key_press('R');
            done = true;
        };
        // This returns once the handler has pressed the key and set done, and the same flag then
        // ends the outer run_until.
        detail::run_modal_loop([&] { return done; });
    });
    run_until([&] { return done; });
    EXPECT_TRUE(w.frame.commands.empty());
    EXPECT_EQ(keys_reaching(w.view_hwnd, 'R'), 1u) << "the key went on as a plain key";

    w.frame.on_message = nullptr;
    plat::testing::key_press('R');
    // No command had been recorded up to here, so the single one comes from this second press with
    // the same table and the same focus.
    EXPECT_EQ(w.frame.commands.size(), 1u) << "back at the outermost loop";
}

TEST_F(AccelTest, KeysAimedAtAnotherWindowAreNotTheFramesAccelerators) {
    FrameWithView w;
    set_window_accelerators(w.hwnd, table);
    wintest::LogWnd other;
    const Hwnd h = wintest::make_top(&other);
    show_window(h, SW_SHOW);
    // The frame still has its table, but the key now goes to a window outside the frame, and that
    // alone keeps R from firing.
    set_focus(h);
    plat::testing::key_press('R');
    EXPECT_TRUE(w.frame.commands.empty());
    EXPECT_EQ(keys_reaching(h, 'R'), 1u);

    // Taken off, the table translates nothing.
    set_focus(w.view_hwnd);
    // Focus is back in the view, where R would fire with the table set, so the missing command is
    // due to its removal.
    set_window_accelerators(w.hwnd, 0);
    plat::testing::key_press('R');
    EXPECT_TRUE(w.frame.commands.empty());
}

TEST_F(AccelTest, TablesFromResourcesAndFromEntries) {
    const Haccel loaded = load_accelerators(2);
    EXPECT_NE(loaded, 0u);
    EXPECT_EQ(load_accelerators(999), 0u);
    // An empty list gives no table at all: the answer is 0, the same as for a resource id that
    // does not exist.
    EXPECT_EQ(create_accelerator_table({}), 0u);
    const Hwnd h = wintest::make_top();
    const Hwnd child = wintest::make_child(h, 3);
    EXPECT_FALSE(set_window_accelerators(child, loaded)) << "top-level windows only";
    EXPECT_TRUE(destroy_accelerator_table(loaded));
    EXPECT_FALSE(set_window_accelerators(h, loaded)) << "a destroyed table";
    // The handle is dead after the first destroy, so it can neither be set on a window nor
    // destroyed again.
    EXPECT_FALSE(destroy_accelerator_table(loaded));
}

}  // namespace
