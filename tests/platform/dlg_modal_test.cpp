// Modal and modeless running: what flows and what stops while a modal dialog is open,
// dialogs opened from dialogs, a quit, and WM_CLOSE becoming command 2.
#include <string>
#include <vector>
#include "dlg_test_util.h"
#include "plat/app.h"
#include "plat/clock.h"
#include "plat/input.h"

using namespace plat;
using dlgtest::commands_to;
using dlgtest::LogDialog;
using wintest::logged;
using wintest::LogWnd;

namespace {

const DialogControl kButtons[] = {
    {"TestEdit", 101, "", 5, 5, 60, 12, WS_VISIBLE | WS_TABSTOP},
    {"TestButton", 1, "OK", 80, 5, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"TestButton", 2, "&Close", 80, 25, 50, 14, WS_VISIBLE | WS_TABSTOP},
};
// Without WS_VISIBLE a modeless create() leaves this one hidden, which one test checks; the second
// template shows at once.
const DialogTemplate kModal = dlgtest::make_template(kButtons);
const DialogTemplate kModeless = dlgtest::make_template(kButtons, dlgtest::kDialogStyle | WS_VISIBLE);

// Holds the tick count at 50000, so timers fall due only when a test advances it. The clock is
// released again after the base class has torn down, or later tests would run with a stopped one.
class DialogModal : public dlgtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        plat::testing::set_tick_count(50000);
    }
    void TearDown() override {
        DialogTest::TearDown();
        plat::testing::clear_fixed_tick_count();
    }
};

// Counts idle passes and hands each to an optional step; without a step it answers false. The
// count goes up before the step runs, so a dialog opened inside a step finds its own pass already
// counted.
class StepApp : public App {
public:
    std::function<bool(int32_t)> step;
    int calls = 0;
    bool on_idle(int32_t count) override {
        ++calls;
        return step ? step(count) : false;
    }
};

// A logging window that lets a test act on its messages.
class HookWnd : public LogWnd {
public:
    std::function<void(Uint)> hook;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        // The base handles the message first, so the hook can already find it in the log, and the
        // hook cannot change the answer.
        const LResult r = LogWnd::window_proc(m, w, l);
        if (hook) hook(m);
        return r;
    }
};

// Looks through everything logged since the log was last emptied, so false means the message never
// reached this window in that time.
bool got(Hwnd hwnd, Uint message) {
    for (const wintest::Logged& l : logged({message})) {
        if (l.hwnd == hwnd) return true;
    }
    return false;
}

// The idle step opens the dialog inside run_until. on_init then queues a post to the main window,
// a timer on the other window and a message to the dialog itself, whose handler tries the mouse
// and the keyboard on the windows outside. The timer's hook ends the dialog with 6, so the test
// finishes only if posts and timers still flow.
TEST_F(DialogModal, TheMainWindowTakesNoInputAndIdleStopsWhileTimersAndPostsFlow) {
    LogWnd main;
    // Placed so that the dialog, centred on the main window, covers neither point clicked.
    const Hwnd main_hwnd = wintest::make_top(&main, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 400);
    HookWnd other;
    const Hwnd other_hwnd = wintest::make_top(&other, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 80);
    // If something covered the clicked point, this window would get no WM_LBUTTONDOWN even without
    // a modal dialog, and the last check would prove nothing.
    move_window(other_hwnd, 700, 500, 120, 80);
    StepApp app;
    app.set_main_window(main_hwnd);

    LogDialog dlg(kModal);
    // Starts at the value the test rejects, so an on_init that never runs makes it fail.
    bool main_enabled_inside = true;
    int idle_calls_at_open = -1;
    dlg.on_init = [&](LogDialog& d) {
        idle_calls_at_open = app.calls;
        main_enabled_inside = is_window_enabled(main_hwnd);
        post_message(main_hwnd, WM_USER + 5);
        set_timer(other_hwnd, 9, 20);
        // Moves the fixed clock from 50000 to 50020, which makes the 20 ms timer due.
        plat::testing::advance_tick_count(20);
        post_message(d.hwnd(), WM_USER + 1);
        return true;
    };
    dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
        if (m != WM_USER + 1) return false;
        plat::testing::click(main_hwnd, Point{20, 20});
        plat::testing::click(other_hwnd, Point{20, 20});
        // Tries to hand the keyboard to the disabled main window before the key press, then gives
        // the focus back to the control that had it.
        const Hwnd focus = set_focus(main_hwnd);
        plat::testing::key_press('X');
        set_focus(focus);
        return true;
    };
    int result = 0;
    int idle_calls_after = -1;
    app.step = [&](int32_t) {
        // Idle passes can follow after the dialog has ended; without this test each of them would
        // open it again.
        if (result != 0) return false;
        result = dlg.do_modal();  // a dialog opened inside a step
        idle_calls_after = app.calls;
        return false;
    };
    // The timer ends the dialog once the post to the main window has been served too.
    other.hook = [&](Uint m) {
        // The timer repeats until it is killed, so the handle is tested for a tick that comes when
        // the dialog has no window.
        if (m == WM_TIMER && got(main_hwnd, WM_USER + 5) && dlg.hwnd()) dlg.end_dialog(6);
    };
    run_until([&] { return result != 0; });
    kill_timer(other_hwnd, 9);

    EXPECT_EQ(result, 6);
    EXPECT_FALSE(main_enabled_inside) << "the owner reports disabled";
    EXPECT_TRUE(is_window_enabled(main_hwnd)) << "and is enabled again afterwards";
    // Both counts include the pass that opened the dialog, so they are equal only if no further
    // pass ran meanwhile.
    EXPECT_EQ(idle_calls_after, idle_calls_at_open) << "no idle pass while the dialog ran";
    EXPECT_TRUE(got(main_hwnd, WM_USER + 5)) << "a post to the disabled main window is served";
    EXPECT_TRUE(got(other_hwnd, WM_TIMER)) << "another window's timer fires";
    EXPECT_FALSE(got(main_hwnd, WM_LBUTTONDOWN)) << "no mouse input reaches the main window";
    EXPECT_FALSE(got(main_hwnd, WM_KEYDOWN));
    EXPECT_FALSE(got(other_hwnd, WM_LBUTTONDOWN)) << "nor any other window of the program";
}

TEST_F(DialogModal, TheFocusComesBackToWhereItWasWhenTheDialogEnds) {
    const Hwnd main_hwnd = wintest::make_top(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const Hwnd child = wintest::make_child(main_hwnd, 5);
    set_focus(child);
    LogDialog dlg(kModal, main_hwnd);
    Hwnd focus_inside = 0;
    // The focus goes to a control only after on_init has answered true, so it is read later, from
    // a posted message.
    dlg.on_init = [&](LogDialog& d) {
        post_message(d.hwnd(), WM_USER + 1);
        return true;
    };
    dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
        if (m != WM_USER + 1) return false;
        focus_inside = get_focus();
        EXPECT_EQ(get_parent(focus_inside), dlg.hwnd()) << "a control of the dialog has it";
        dlg.end_dialog(1);
        return true;
    };
    EXPECT_EQ(dlg.do_modal(), 1);
    EXPECT_EQ(get_focus(), child);
}

// The inner dialog runs inside the outer one's message handler. Its do_modal() must return 7
// before the outer dialog can end itself with 8.
TEST_F(DialogModal, DialogsStackEachDisablingTheOneBelowUntilItEnds) {
    LogDialog outer(kModal);
    bool outer_enabled_inside_inner = true;
    bool outer_clicked_inside_inner = false;
    int inner_result = 0;
    outer.on_init = [](LogDialog& d) {
        post_message(d.hwnd(), WM_USER + 1);
        return true;
    };
    outer.on_message = [&](Uint m, WParam, LParam, LResult*) {
        // Stands before the filter below, so a click that got through to the outer dialog would be
        // noticed.
        if (m == WM_LBUTTONDOWN) outer_clicked_inside_inner = true;
        if (m != WM_USER + 1) return false;
        LogDialog inner(kModal, outer.hwnd());
        inner.on_init = [&](LogDialog& d) {
            outer_enabled_inside_inner = is_window_enabled(outer.hwnd());
            // The two dialogs are moved apart so that the click at (5, 5) is stopped by the
            // disabled state and not by the inner dialog lying on top.
            move_window(outer.hwnd(), 0, 0, 500, 400);
            move_window(d.hwnd(), 600, 500, 100, 80);
            post_message(d.hwnd(), WM_USER + 2);
            return true;
        };
        inner.on_message = [&](Uint im, WParam, LParam, LResult*) {
            if (im != WM_USER + 2) return false;
            plat::testing::click(outer.hwnd(), Point{5, 5});
            inner.end_dialog(7);
            return true;
        };
        inner_result = inner.do_modal();
        // Checked between the two endings: the outer dialog must be usable again as soon as the
        // inner one is gone.
        EXPECT_TRUE(is_window_enabled(outer.hwnd()));
        outer.end_dialog(8);
        return true;
    };
    EXPECT_EQ(outer.do_modal(), 8);
    EXPECT_EQ(inner_result, 7);
    EXPECT_FALSE(outer_enabled_inside_inner);
    EXPECT_FALSE(outer_clicked_inside_inner);
}

// The dialog is opened from a message handler so that a loop is already running around it. The
// quit must end do_modal() with -1 and then still be there to end run_until.
TEST_F(DialogModal, AQuitEndsTheDialogWithMinusOneAndStaysForTheLoopsOutside) {
    HookWnd opener;
    const Hwnd opener_hwnd = wintest::make_top(&opener);
    LogDialog dlg(kModal);
    dlg.on_init = [](LogDialog&) {
        post_quit_message(3);
        return true;
    };
    int result = 0;
    opener.hook = [&](Uint m) {
        if (m == WM_USER) result = dlg.do_modal();
    };
    post_message(opener_hwnd, WM_USER);
    // The condition is never true, so only the quit can end this loop.
    EXPECT_FALSE(run_until([] { return false; })) << "the quit reaches the loop outside the dialog";
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dlg.hwnd(), 0u);
}

TEST_F(DialogModal, AModelessDialogShowsAsItsTemplateSaysAndEndDialogOnlyHidesIt) {
    LogDialog shown(kModeless);
    ASSERT_TRUE(shown.create());
    EXPECT_TRUE(is_window_visible(shown.hwnd()));
    LogDialog hidden(kModal);
    ASSERT_TRUE(hidden.create());
    EXPECT_FALSE(is_window_visible(hidden.hwnd()));
    EXPECT_FALSE(hidden.create()) << "one window per object";

    // Takes the same path as a click on control 2. The base class ends the dialog, which for a
    // modeless one means hiding it while the window lives on.
    send_message(shown.hwnd(), WM_COMMAND, make_wparam(IDCANCEL, 0), 0);
    EXPECT_TRUE(is_window(shown.hwnd()));
    EXPECT_FALSE(is_window_visible(shown.hwnd()));
    EXPECT_TRUE(end_dialog(hidden.hwnd(), 4));
    EXPECT_TRUE(is_window(hidden.hwnd()));
    EXPECT_FALSE(end_dialog(wintest::make_top(), 4)) << "not a dialog";
}

const DialogControl kNoCancel[] = {
    {"TestButton", 1, "OK", 80, 5, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
const DialogControl kDisabledCancel[] = {
    {"TestButton", 1, "OK", 80, 5, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"TestButton", 2, "&Yes", 80, 25, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_DISABLED},
};

// Each row sends WM_CLOSE and checks whether it turns into command 2. A disabled control 2 stops
// it before any command is sent: the dialog beeps and stays open.
TEST_F(DialogModal, WmCloseBecomesCommandTwoThroughTheDialogsOwnHandling) {
    const DialogTemplate no_cancel = dlgtest::make_template(kNoCancel, dlgtest::kDialogStyle | WS_VISIBLE);
    const DialogTemplate disabled_cancel = dlgtest::make_template(kDisabledCancel, dlgtest::kDialogStyle | WS_VISIBLE);
    const struct {
        const char* name;
        const DialogTemplate* dialog;
        bool refuses;
        std::vector<uint32_t> commands;
        bool closes;
        int beeps;
    } cases[] = {
        {"control 2 is \"&Close\"", &kModeless, false, {2}, true, 0},
        {"no control 2", &no_cancel, false, {2}, true, 0},
        {"a handler that refuses", &kModeless, true, {2}, false, 0},
        {"control 2 disabled", &disabled_cancel, false, {}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wintest::message_log().clear();
        LogDialog dlg(*c.dialog);
        // Returning true keeps command 2 from the base class, so the dialog stays visible. The
        // command is still in the log, because LogDialog records a message before it calls this.
        dlg.on_message = [&](Uint m, WParam w, LParam, LResult*) {
            return c.refuses && m == WM_COMMAND && loword(w) == IDCANCEL;
        };
        ASSERT_TRUE(dlg.create());
        const int beeps = plat::testing::beep_count();
        // Sent and not posted, so everything it causes is done on return and no loop is needed.
        send_message(dlg.hwnd(), WM_CLOSE);
        EXPECT_EQ(commands_to(dlg.hwnd()), c.commands);
        // Closing shows only as hiding here, which is why the templates in the table all start
        // visible.
        EXPECT_EQ(!is_window_visible(dlg.hwnd()), c.closes);
        EXPECT_TRUE(is_window(dlg.hwnd())) << "nothing destroys a dialog on its own";
        EXPECT_EQ(plat::testing::beep_count() - beeps, c.beeps);
    }
}

TEST_F(DialogModal, WmCloseToAModalDialogEndsItWithTwo) {
    LogDialog dlg(kModal);
    // Posted so that WM_CLOSE arrives while the modal loop runs, after initialisation has
    // finished.
    dlg.on_init = [](LogDialog& d) {
        post_message(d.hwnd(), WM_CLOSE);
        return true;
    };
    EXPECT_EQ(dlg.do_modal(), IDCANCEL);
}

}  // namespace
