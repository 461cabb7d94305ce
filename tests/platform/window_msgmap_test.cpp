// Message maps, reflection, command routing and enabling, and window takeover.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "plat/app.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;

namespace {

// Sends messages to windows built on the plat message maps and compares the order in which
// handlers ran with an expected list. The handlers append strings to one shared list, which the
// fixture empties before a test and the tests empty again between steps. The first windows check
// which map entry wins and how the base and the default are reached. A view, a frame and an
// application then check where commands go and how they are enabled, and a control and its parent
// check reflection. The last tests replace the window procedure and forward through the saved
// previous one, so the saved pointer must be set before the next message arrives.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

class MapTest : public wintest::WindowTest {
protected:
    // The base fixture empties the message log and any pending quit first. Clearing the handler
    // list as well keeps strings from an earlier test out of the exact list comparisons.
    void SetUp() override {
        WindowTest::SetUp();
        calls().clear();
    }
};

class BaseWnd : public Wnd {
    MSGMAP_DECLARE()
public:
    LResult on_user(WParam, LParam) {
        calls().push_back("base user");
        return 1;
    }
    // Hands the wparam back, so one call shows both that the argument arrived and that the result
    // returned: 9 sent gives 9.
    LResult on_user2(WParam w, LParam) {
        calls().push_back("base user2");
        return static_cast<LResult>(w);
    }
};

MSGMAP_BEGIN(BaseWnd, Wnd)
MSG_ENTRY(WM_USER, on_user)
MSG_ENTRY(WM_USER + 2, on_user2)
MSGMAP_END()

class DerivedWnd : public BaseWnd {
    MSGMAP_DECLARE()
public:
    // The derived entry hides the base entry for the same message, so the base handler runs
    // through this explicit call. Its 1 plus 10 gives the 11 in the table.
    LResult on_user(WParam w, LParam l) {
        calls().push_back("derived user");
        return BaseWnd::on_user(w, l) + 10;
    }
    // The argument of push_back is built first, so default_proc logs "default" before this
    // handler's own string, which carries the 77. The handler returns nothing, and the sender is
    // expected to get 0 rather than that 77.
    void on_user4() { calls().push_back("derived user4 " + std::to_string(default_proc(WM_USER + 4, 0, 0))); }
    // Stands in for the default handling of two messages. WM_USER + 3 has no entry in either map
    // and falls through to here, while WM_USER + 4 has an entry and gets here by the call in
    // on_user4.
    LResult default_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_USER + 3 || m == WM_USER + 4) {
            calls().push_back("default");
            return 77;
        }
        return Wnd::default_proc(m, w, l);
    }
};

MSGMAP_BEGIN(DerivedWnd, BaseWnd)
MSG_ENTRY(WM_USER, on_user)
MSG_ENTRY(WM_USER + 4, on_user4)
MSGMAP_END()

TEST_F(MapTest, MostDerivedEntryFirstWithBaseAndDefaultReachedExplicitly) {
    struct Case {
        Uint message;
        LResult result;
        std::vector<std::string> calls;
    };
    // The rows cover an override that calls its base, an entry found in the base map alone, a
    // message with no entry, and a handler that asks for the default itself.
    const Case cases[] = {
        {WM_USER, 11, {"derived user", "base user"}},
        {WM_USER + 2, 9, {"base user2"}},
        {WM_USER + 3, 77, {"default"}},
        {WM_USER + 4, 0, {"default", "derived user4 77"}},
    };
    DerivedWnd w;
    const Hwnd h = wintest::make_top(&w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        calls().clear();
        EXPECT_EQ(send_message(h, c.message, 9, 0), c.result);
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(MapTest, DefWindowProcAnswersZeroForMessagesItDoesNotKnow) {
    const Hwnd h = wintest::make_top();
    // The window has no Wnd object, so send_message has no map to consult. The arguments 1 and 2
    // are not zero, so a default that echoed one of them would fail the check.
    for (Uint m : std::vector<Uint>{WM_NULL, WM_USER, WM_USER + 100, WM_APP + 1, WM_COMMAND, WM_TIMER, 0xBFFFu}) {
        EXPECT_EQ(def_window_proc(h, m, 1, 2), 0) << m;
        EXPECT_EQ(send_message(h, m, 1, 2), 0) << m;
    }
}

// --- command routing --------------------------------------------------------------------

class ViewWnd : public Wnd {
    MSGMAP_DECLARE()
public:
    void on_view_only() { calls().push_back("view"); }
    void on_shared() { calls().push_back("view shared"); }
    // Sets the enabled state itself, which has to outweigh the command handler that the
    // application has for the same id 110.
    void on_update_disable(CommandUpdate* u) { u->enable(false); }
    // Changes the check mark and text but leaves the enabled state alone, so enable_set() must
    // stay false although the application handles command 111.
    void on_update_check(CommandUpdate* u) {
        u->set_check(1);
        u->set_text("Renamed");
    }
};

// Id 101 is also in the frame's map, which makes the order of the route visible. Ids 110 and 111
// have update entries here but their command handlers in the application, so the two kinds of
// entry are looked up in different objects.
MSGMAP_BEGIN(ViewWnd, Wnd)
COMMAND_ENTRY(100, on_view_only)
COMMAND_ENTRY(101, on_shared)
UPDATE_ENTRY(110, on_update_disable)
UPDATE_ENTRY(111, on_update_check)
MSGMAP_END()

class MainFrame : public FrameWnd {
    MSGMAP_DECLARE()
public:
    // Must not run while the view is active, because the view's entry for 101 comes earlier on the
    // route.
    void on_shared() { calls().push_back("frame shared"); }
    void on_frame() { calls().push_back("frame"); }
    void on_range(uint32_t id) { calls().push_back("frame range " + std::to_string(id)); }
    void on_button_clicked() { calls().push_back("frame control"); }
};

// The control entry uses code 0 and id 100, the same pair as a menu command 100 for the view. The
// two differ in the lparam, which holds a control's handle or zero.
MSGMAP_BEGIN(MainFrame, FrameWnd)
COMMAND_ENTRY(101, on_shared)
COMMAND_ENTRY(102, on_frame)
COMMAND_RANGE_ENTRY(301, 323, on_range)
CONTROL_ENTRY(0, 100, on_button_clicked)
MSGMAP_END()

class RoutedApp : public App {
    MSGMAP_DECLARE()
public:
    void on_app() { calls().push_back("app"); }
    void on_frame_too() { calls().push_back("app 102"); }
};

// Id 102 repeats one of the frame's, so "app 102" in the list would mean that the application was
// asked too early. Id 103 is found nowhere else on the route.
MSGMAP_BEGIN(RoutedApp, App)
COMMAND_ENTRY(103, on_app)
COMMAND_ENTRY(102, on_frame_too)
COMMAND_ENTRY(110, on_app)
COMMAND_ENTRY(111, on_app)
MSGMAP_END()

TEST_F(MapTest, MenuCommandsRouteThroughViewFrameAndApplication) {
    // The application is not passed to the frame or the view, so constructing it is all that puts
    // it on the route. Declared first, it is destroyed after both of them.
    RoutedApp app;
    MainFrame frame;
    const Hwnd hf = wintest::make_top(&frame);
    ViewWnd view;
    const Hwnd hv = wintest::make_child(hf, 1, &view);
    frame.set_active_view(&view);
    ASSERT_NE(hv, 0u);
    struct Case {
        uint32_t id;
        int code;  // 0 menu, 1 accelerator
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {100, 0, {"view"}},
        {101, 0, {"view shared"}},
        {102, 1, {"frame"}},
        {103, 0, {"app"}},
        {305, 0, {"frame range 305"}},
        {999, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        calls().clear();
        // The id goes in the low word of the wparam and the code in the high word. The zero lparam
        // says that no control sent it, and the accelerator row, with code 1, must route just like
        // a menu choice.
        send_message(hf, WM_COMMAND, make_wparam(static_cast<int>(c.id), c.code), 0);
        EXPECT_EQ(calls(), c.calls);
    }
    // A control's notification stays with the frame.
    calls().clear();
    // Same wparam as the first row, but the lparam now names a window. That alone turns it from a
    // command for the view into a notification for the frame's control entry.
    send_message(hf, WM_COMMAND, make_wparam(100, 0), static_cast<LParam>(hv));
    EXPECT_EQ(calls(), (std::vector<std::string>{"frame control"}));
}

TEST_F(MapTest, CommandEnablingAsksTheRoute) {
    RoutedApp app;
    MainFrame frame;
    wintest::make_top(&frame);
    ViewWnd view;
    // The view has no window in this test; being the active view is enough to place it on the
    // route.
    frame.set_active_view(&view);
    struct Case {
        uint32_t id;
        bool enabled;
    };
    const Case cases[] = {
        {100, true},   // a handler in the view
        {103, true},   // a handler in the application
        {305, true},   // a handler for a range
        {110, false},  // the update handler says no, although a handler exists
        {999, false},  // nobody handles it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CommandUpdate u(c.id);
        u.run_update(frame);
        // Where no update handler exists, run_update is expected to settle the state itself from
        // whether a command handler is found. That is why the state counts as set even for 999,
        // which ends up disabled.
        EXPECT_TRUE(u.enable_set());
        EXPECT_EQ(u.enabled(), c.enabled);
    }
    CommandUpdate u(111);
    u.run_update(frame);
    EXPECT_FALSE(u.enable_set()) << "an update handler that does not enable leaves the item as it is";
    EXPECT_TRUE(u.check_set());
    EXPECT_EQ(u.check(), 1);
    EXPECT_EQ(u.text(), "Renamed");
}

// --- reflection -------------------------------------------------------------------------

class ClaimingControl : public Wnd {
    MSGMAP_DECLARE()
public:
    void on_code5() { calls().push_back("control claims code 5"); }
    // The answer to a notification travels through the result pointer, so the 123 stored here is
    // what the parent's sender receives.
    void on_notify7(NmHdr* nm, LResult* result) {
        calls().push_back("control claims notify 7 from " + std::to_string(nm->id_from));
        *result = 123;
    }
    LResult on_ctlcolor(WParam, LParam) { return 0x4242; }
};

// Reflected entries name a code but no id, since they concern this control's own notifications.
// Codes 5 and 7 also have entries in the parent, while 6 and 8 are the parent's alone.
MSGMAP_BEGIN(ClaimingControl, Wnd)
REFLECT_CONTROL_ENTRY(5, on_code5)
REFLECT_NOTIFY_ENTRY(7, on_notify7)
REFLECT_MSG_ENTRY(WM_CTLCOLORSTATIC, on_ctlcolor)
MSGMAP_END()

class ParentWnd : public Wnd {
    MSGMAP_DECLARE()
public:
    // Listed to show precedence: this string must not appear, because the control claims code 5
    // first.
    void on_code5() { calls().push_back("parent code 5"); }
    void on_code6() { calls().push_back("parent code 6"); }
    void on_notify7(NmHdr*, LResult*) { calls().push_back("parent notify 7"); }
    void on_notify8(NmHdr*, LResult* result) {
        calls().push_back("parent notify 8");
        *result = 8;
    }
};

MSGMAP_BEGIN(ParentWnd, Wnd)
CONTROL_ENTRY(5, 40, on_code5)
CONTROL_ENTRY(6, 40, on_code6)
NOTIFY_ENTRY(7, 40, on_notify7)
NOTIFY_ENTRY(8, 40, on_notify8)
MSGMAP_END()

TEST_F(MapTest, ControlsClaimTheirNotificationsBeforeTheirParent) {
    ParentWnd parent;
    const Hwnd hp = wintest::make_top(&parent);
    ClaimingControl control;
    const Hwnd hc = wintest::make_child(hp, 40, &control);
    // The control's handle in the lparam identifies which child to offer the notification to
    // before the parent's own entries are tried.
    send_message(hp, WM_COMMAND, make_wparam(40, 5), static_cast<LParam>(hc));
    send_message(hp, WM_COMMAND, make_wparam(40, 6), static_cast<LParam>(hc));
    // The header holds the sender's handle, its id and the code. It can live on the stack because
    // send_message returns after the handlers have run.
    NmHdr nm7{hc, 40, 7};
    NmHdr nm8{hc, 40, 8};
    EXPECT_EQ(send_message(hp, WM_NOTIFY, 40, reinterpret_cast<LParam>(&nm7)), 123);
    EXPECT_EQ(send_message(hp, WM_NOTIFY, 40, reinterpret_cast<LParam>(&nm8)), 8);
    // The parent has no entry for this message, so the value can come from the control alone. That
    // handler logs nothing, which leaves four strings in the list below for five messages.
    EXPECT_EQ(send_message(hp, WM_CTLCOLORSTATIC, 0, static_cast<LParam>(hc)), 0x4242);
    EXPECT_EQ(calls(), (std::vector<std::string>{"control claims code 5", "parent code 6",
                                                 "control claims notify 7 from 40", "parent notify 8"}));
}

// --- takeover ---------------------------------------------------------------------------

class PaintCounting : public Wnd {
    MSGMAP_DECLARE()
public:
    int paints = 0;
    // Draws nothing but still goes through begin_paint and end_paint, which take the update
    // region. Without them the window would stay invalid and be asked to paint again.
    LResult on_paint(WParam, LParam) {
        ++paints;
        PaintStruct ps;
        begin_paint(hwnd(), &ps);
        end_paint(hwnd(), &ps);
        return 0;
    }
    LResult on_user(WParam, LParam) {
        calls().push_back("map");
        return 5;
    }
};

MSGMAP_BEGIN(PaintCounting, Wnd)
MSG_ENTRY(WM_PAINT, on_paint)
MSG_ENTRY(WM_USER, on_user)
MSGMAP_END()

WndProc g_first_prev = nullptr;
// A window procedure is a plain function with no object, so the procedure to forward to has to be
// kept in a global.
WndProc g_second_prev = nullptr;
// Makes the second procedure take itself out while it is handling a WM_USER.
bool g_second_removes_itself = false;
int g_takeover_paints = 0;

LResult first_takeover(Hwnd h, Uint m, WParam w, LParam l) {
    if (m == WM_USER) calls().push_back("first");
    if (m == WM_PAINT) {
        // Keeps the paint to itself, as a library that draws the whole window would.
        ++g_takeover_paints;
        PaintStruct ps;
        begin_paint(h, &ps);
        end_paint(h, &ps);
        return 0;
    }
    return call_window_proc(g_first_prev, h, m, w, l);
}

// The message in hand still goes to g_second_prev after the removal, so it finishes the whole
// chain; the shorter chain shows from the next message on.
LResult second_takeover(Hwnd h, Uint m, WParam w, LParam l) {
    if (m == WM_USER) {
        calls().push_back("second");
        if (g_second_removes_itself) set_window_proc(h, g_second_prev);
    }
    return call_window_proc(g_second_prev, h, m, w, l);
}

TEST_F(MapTest, TakeoverChainRunsLatestFirstAndKeepsPaintToItself) {
    PaintCounting w;
    const Hwnd h = wintest::make_top(&w, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Lets the paints caused by creating and showing the window happen now, so that paints_before
    // is a steady baseline.
    plat::testing::process_pending();
    const int paints_before = w.paints;
    // set_window_proc returns the procedure it replaces. The second call therefore returns
    // first_takeover, which links the chain as second, first, map.
    g_first_prev = set_window_proc(h, &first_takeover);
    g_second_prev = set_window_proc(h, &second_takeover);
    EXPECT_EQ(g_second_prev, &first_takeover);
    g_second_removes_itself = false;
    EXPECT_EQ(send_message(h, WM_USER), 5);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second", "first", "map"}));

    g_takeover_paints = 0;
    invalidate_rect(h, nullptr, true);
    plat::testing::process_pending();
    EXPECT_EQ(g_takeover_paints, 1);
    EXPECT_EQ(w.paints, paints_before) << "the map never saw the paint";

    // Putting the previous procedure back from inside the chain.
    calls().clear();
    g_second_removes_itself = true;
    EXPECT_EQ(send_message(h, WM_USER), 5);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second", "first", "map"}));
    EXPECT_EQ(get_window_proc(h), &first_takeover);
    calls().clear();
    send_message(h, WM_USER);
    EXPECT_EQ(calls(), (std::vector<std::string>{"first", "map"}));
    // With the second procedure gone, the first is the current one and can be taken out by
    // restoring what it replaced, which leaves the map alone.
    EXPECT_EQ(set_window_proc(h, g_first_prev), &first_takeover);
    calls().clear();
    send_message(h, WM_USER);
    EXPECT_EQ(calls(), (std::vector<std::string>{"map"}));
}

TEST_F(MapTest, TakeoverSeesEveryEventAsAMessage) {
    const Hwnd h = wintest::make_top(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    plat::testing::process_pending();
    // A lambda converts to a plain procedure pointer only if it captures nothing, so the list and
    // the previous procedure are static. Both are set afresh outside their declarations, so a
    // repeated run does not start with old contents.
    static std::vector<Uint> seen;
    seen.clear();
    static WndProc prev;
    prev = set_window_proc(h, [](Hwnd hw, Uint m, WParam w, LParam l) -> LResult {
        seen.push_back(m);
        return call_window_proc(prev, hw, m, w, l);
    });
    set_timer(h, 1, 10);
    invalidate_rect(h, nullptr, false);
    // The window starts at 10, 10 with 200 x 150, so this call changes both position and size and
    // calls for WM_MOVE as well as WM_SIZE.
    move_window(h, 20, 20, 300, 300);
    plat::testing::process_pending();
    kill_timer(h, 1);
    for (Uint m : std::vector<Uint>{WM_PAINT, WM_SIZE, WM_MOVE}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << m;
    }
}

}  // namespace
