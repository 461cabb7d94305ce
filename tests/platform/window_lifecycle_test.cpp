// Handles, creation and destruction order.
#include <gtest/gtest.h>
#include <memory>
#include "plat/app.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using wintest::LogWnd;
using wintest::logged;
using wintest::message_log;

namespace {

class HandleTest : public wintest::WindowTest {};

TEST_F(HandleTest, StaleHandleIsRefusedAfterItsSlotIsReused) {
    const Hwnd first = wintest::make_top();
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(destroy_window(first));
    const Hwnd second = wintest::make_top();
    ASSERT_NE(second, 0u);
    // The lowest free slot is taken again, under a new reuse count.
    EXPECT_EQ(loword(second), loword(first));
    EXPECT_NE(second, first);
    // Both handles share the low word, so a lookup by slot alone would reach the second window
    // here; the high word has to match as well.
    EXPECT_FALSE(is_window(first));
    EXPECT_EQ(send_message(first, WM_GETTEXTLENGTH), 0);
    EXPECT_FALSE(set_window_text(first, "x"));
    EXPECT_TRUE(is_window(second));
}

TEST_F(HandleTest, SixteenBitFormNamesTheLiveWindowInItsSlot) {
    const Hwnd h = wintest::make_top();
    ASSERT_NE(hiword(h), 0);
    // With a high word of zero there is no reuse count to compare, so the short form means
    // whichever window holds the slot now. The assertion above makes sure that it really differs
    // from the full handle.
    const Hwnd short_form = loword(h);
    EXPECT_TRUE(is_window(short_form));
    set_window_text(short_form, "via short handle");
    EXPECT_EQ(get_window_text(h), "via short handle");
    destroy_window(h);
    EXPECT_FALSE(is_window(short_form));
}

TEST_F(HandleTest, HandlesOutsideTheProgramsRangeAreNotWindows) {
    for (Hwnd h : {Hwnd{0}, Hwnd{0x8001}, Hwnd{0xFFFE}, Hwnd{0x00018001}, Hwnd{0xFFFFFFFF}}) {
        EXPECT_FALSE(is_window(h)) << std::hex << h;
    }
}

TEST_F(HandleTest, GetDlgItemAnswersTheFirstCreatedOfRepeatedIds) {
    const Hwnd top = wintest::make_top();
    const Hwnd a = wintest::make_child(top, 7);
    const Hwnd b = wintest::make_child(top, 7);
    const Hwnd c = wintest::make_child(top, 8);
    const Hwnd grandchild = wintest::make_child(c, 9);
    EXPECT_EQ(get_dlg_item(top, 7), a);
    EXPECT_EQ(get_dlg_item(top, 8), c);
    EXPECT_EQ(get_dlg_item(top, 9), 0u) << "only direct children";
    EXPECT_EQ(get_dlg_item(c, 9), grandchild);
    // With the first holder of ID 7 gone, the lookup has to pass on to the next one created.
    destroy_window(a);
    EXPECT_EQ(get_dlg_item(top, 7), b);
}

TEST_F(HandleTest, EnumerationIsDepthFirstInCreationOrder) {
    const Hwnd top = wintest::make_top();
    const Hwnd a = wintest::make_child(top, 1);
    const Hwnd b = wintest::make_child(top, 2);
    const Hwnd a1 = wintest::make_child(a, 3);
    const Hwnd a2 = wintest::make_child(a, 4);
    const Hwnd b1 = wintest::make_child(b, 5);
    std::vector<Hwnd> seen;
    enum_child_windows(top, [&](Hwnd h) {
        seen.push_back(h);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<Hwnd>{a, a1, a2, b, b1}));
    seen.clear();
    enum_child_windows(top, [&](Hwnd h) {
        seen.push_back(h);
        // Returning false ends the whole walk and not just the current branch: a1 is still
        // reported, but neither its sibling a2 nor b follows.
        return h != a1;
    });
    EXPECT_EQ(seen, (std::vector<Hwnd>{a, a1}));
}

TEST_F(HandleTest, RelationsAndClassNames) {
    WndClass wc;
    wc.class_name = "MixedCaseClass";
    EXPECT_TRUE(register_class(wc));
    EXPECT_TRUE(register_class(wc)) << "an existing name succeeds";
    wc.class_name = "button";
    EXPECT_FALSE(register_class(wc)) << "standard control names are the layer's";
    const Hwnd top = create_window(0, "mixedcaseCLASS", "t", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, nullptr);
    ASSERT_NE(top, 0u);
    EXPECT_EQ(get_class_name(top), "MixedCaseClass");
    // Six bytes hold five characters and the terminator, and the returned length leaves the
    // terminator out.
    char small[6];
    EXPECT_EQ(get_class_name(top, small, sizeof small), 5);
    EXPECT_STREQ(small, "Mixed");
    const Hwnd child = wintest::make_child(top, 3);
    // The owner passed here is a child, and the layer goes up from it to its top-level window.
    // That is why destroying top also ends the pop-up.
    const Hwnd popup = create_window(0, wintest::test_class(), "p", WS_POPUP, 0, 0, 10, 10, child, 0, nullptr);
    EXPECT_EQ(get_parent(child), top);
    EXPECT_EQ(get_parent(popup), top) << "a pop-up's owner is the top-level window";
    EXPECT_EQ(get_window(top, GW_CHILD), child);
    EXPECT_EQ(get_dlg_ctrl_id(child), 3u);
    EXPECT_EQ(create_window(0, "NoSuchClass", "", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, nullptr), 0u);
    WndClass taken;
    taken.class_name = "Button";
    EXPECT_FALSE(register_class(taken)) << "the standard control classes are the layer's";
    destroy_window(top);
    EXPECT_FALSE(is_window(popup)) << "owned windows end with their owner";
}

TEST_F(HandleTest, WindowLongsAndTexts) {
    const Hwnd top = wintest::make_top();
    const Hwnd child = wintest::make_child(top, 11);
    EXPECT_EQ(get_window_long(child, GWL_ID), 11);
    // The call returns the value it replaced, 11 here and 0 for user data that was not set before.
    // The new ID counts for get_dlg_item at once.
    EXPECT_EQ(set_window_long(child, GWL_ID, 12), 11);
    EXPECT_EQ(get_dlg_item(top, 12), child);
    EXPECT_EQ(set_window_long(child, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(get_window_long(child, GWL_USERDATA), 1234);
    EXPECT_TRUE(get_window_long(child, GWL_STYLE) & WS_CHILD);
    // Every byte survives, the high half of the code page included.
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    set_window_text(top, all.c_str());
    EXPECT_EQ(get_window_text(top), all);
    EXPECT_EQ(get_window_text_length(top), 255);
    // The x filling makes the terminator visible: four bytes take three characters and a zero. For
    // a handle that names no window the buffer still becomes an empty string.
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(get_window_text(top, buf, 4), 3);
    EXPECT_EQ(buf[3], '\0');
    EXPECT_EQ(get_window_text(0xDEAD, buf, 4), 0);
    EXPECT_EQ(buf[0], '\0');
}

// --- creation and destruction order -------------------------------------------------------

class CreateFails : public LogWnd {
public:
    explicit CreateFails(LResult answer) : m_answer(answer) {}
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_CREATE) {
            // Returning from here bypasses LogWnd's handler, so the message is logged by hand;
            // without this entry WM_CREATE would be absent from the order the test compares.
            message_log().push_back({hwnd(), m, w, l});
            return m_answer;
        }
        return LogWnd::window_proc(m, w, l);
    }

private:
    LResult m_answer;
};

class CreationTest : public wintest::WindowTest {};

TEST_F(CreationTest, CreateSizeMoveArriveBeforeCreationReturns) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
    ASSERT_NE(h, 0u);
    std::vector<Uint> order;
    for (const auto& l : message_log()) order.push_back(l.message);
    // The indexes below need three entries, so a shorter log ends the test here instead of being
    // read past its end.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], WM_CREATE);
    EXPECT_EQ(order[1], WM_SIZE);
    EXPECT_EQ(order[2], WM_MOVE);
    const auto sizes = logged({WM_SIZE});
    // Client size of a captioned, sizable window: the frame and caption come off.
    EXPECT_EQ(get_x_lparam(sizes[0].lparam), 300 - 8);
    EXPECT_EQ(get_y_lparam(sizes[0].lparam), 200 - 8 - 19);
    EXPECT_TRUE(logged({WM_PAINT}).empty()) << "no paint before creation returns";
    // Painting waits for the pending work to be processed, and the new window then gets a single
    // WM_PAINT.
    plat::testing::process_pending();
    EXPECT_EQ(logged({WM_PAINT}).size(), 1u);
}

TEST_F(CreationTest, CreateAnsweringMinusOneFailsAndDestroyFollows) {
    // A refused creation still runs the destruction messages, so a handler can release what it set
    // up before it refused. The caller gets 0, and the object's own handle is cleared.
    CreateFails w(-1);
    EXPECT_EQ(wintest::make_top(&w), 0u);
    std::vector<Uint> order;
    for (const auto& l : message_log()) order.push_back(l.message);
    EXPECT_EQ(order, (std::vector<Uint>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(w.hwnd(), 0u);
}

TEST_F(CreationTest, ShowsOnlyWithVisibleStyleOrShowWindow) {
    const Hwnd hidden = wintest::make_top();
    EXPECT_FALSE(is_window_visible(hidden));
    const Hwnd child = wintest::make_child(hidden, 1);
    EXPECT_FALSE(is_window_visible(child)) << "visible means the ancestors are shown too";
    // The answer tells whether the window was visible before the call, not whether the call
    // succeeded: false on this first show, true on the later hide.
    EXPECT_FALSE(show_window(hidden, SW_SHOW));
    EXPECT_TRUE(is_window_visible(child));
    EXPECT_TRUE(show_window(hidden, SW_HIDE));
    EXPECT_FALSE(is_window_visible(hidden));
}

TEST_F(CreationTest, ParentGetsDestroyBeforeItsChildren) {
    LogWnd top_w, a_w, b_w, a1_w;
    const Hwnd top = wintest::make_top(&top_w);
    const Hwnd a = wintest::make_child(top, 1, &a_w);
    const Hwnd b = wintest::make_child(top, 2, &b_w);
    const Hwnd a1 = wintest::make_child(a, 3, &a1_w);
    message_log().clear();
    ASSERT_TRUE(destroy_window(top));
    std::vector<Hwnd> destroy_order, ncdestroy_order;
    for (const auto& l : logged({WM_DESTROY})) destroy_order.push_back(l.hwnd);
    for (const auto& l : logged({WM_NCDESTROY})) ncdestroy_order.push_back(l.hwnd);
    // WM_DESTROY goes from the parent down, so a window is told before its children are.
    // WM_NCDESTROY goes from the bottom up, so a1 comes before a, and top is last, after
    // everything below it has finished.
    EXPECT_EQ(destroy_order, (std::vector<Hwnd>{top, a, a1, b}));
    EXPECT_EQ(ncdestroy_order, (std::vector<Hwnd>{a1, a, b, top}));
    for (Hwnd h : {top, a, b, a1}) EXPECT_FALSE(is_window(h));
    EXPECT_EQ(top_w.hwnd(), 0u);
    EXPECT_EQ(a1_w.hwnd(), 0u);
}

// Owns itself: deleted in its after-destroy step, and tells the test when.
class SelfDeleting : public LogWnd {
public:
    explicit SelfDeleting(std::vector<std::string>* events) : m_events(events) {}
    ~SelfDeleting() override { m_events->push_back("deleted"); }
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_USER) {
            // This ends the window but not the object: the delete in post_nc_destroy has to wait
            // until this handler returns, or m_value below would be read from freed memory.
            destroy_window(hwnd());
            // Still inside this object's handler: its members must still be there.
            m_events->push_back("handler continues, value " + std::to_string(m_value));
            return 5;
        }
        return LogWnd::window_proc(m, w, l);
    }
    void post_nc_destroy() override {
        m_events->push_back("post_nc_destroy");
        // Objects of this class must come from new and have no other owner, and nothing may touch
        // a member after this line.
        delete this;
    }

private:
    std::vector<std::string>* m_events;
    int m_value = 42;
};

TEST_F(CreationTest, WindowDestroyedInsideItsOwnHandlerIsDeletedAfterTheHandlerReturns) {
    std::vector<std::string> events;
    auto* w = new SelfDeleting(&events);
    const Hwnd h = wintest::make_top(w);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(send_message(h, WM_USER), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"handler continues, value 42", "post_nc_destroy", "deleted"}));
    EXPECT_FALSE(is_window(h));
}

TEST_F(CreationTest, NestedSendsKeepTheObjectUntilTheOutermostHandlerReturns) {
    std::vector<std::string> events;
    auto* w = new SelfDeleting(&events);
    const Hwnd h = wintest::make_top(w);
    // The outer handler (a takeover here) is still running when the inner one destroys.
    static Hwnd s_target;
    // A lambda converts to a plain function pointer only without captures, so the one below
    // reaches the test's data through statics.
    static std::vector<std::string>* s_events;
    s_target = h;
    s_events = &events;
    static WndProc s_prev;
    s_prev = set_window_proc(h, [](Hwnd hw, Uint m, WParam wp, LParam lp) -> LResult {
        if (m == WM_USER + 1) {
            // Two handlers are nested now, this one and the object's WM_USER handler, which
            // destroys the window. The return of the inner one must not yet delete the object; the
            // line logged next has to come first.
            send_message(s_target, WM_USER);
            s_events->push_back("outer handler ends");
            return 0;
        }
        // The other messages go on to the previous procedure, which is how the inner WM_USER
        // reaches the SelfDeleting object.
        return call_window_proc(s_prev, hw, m, wp, lp);
    });
    send_message(h, WM_USER + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"handler continues, value 42", "outer handler ends",
                                                "post_nc_destroy", "deleted"}));
}

TEST_F(CreationTest, PostsToADeadWindowAreDroppedAndItsTimersStop) {
    LogWnd survivor_w;
    const Hwnd survivor = wintest::make_top(&survivor_w);
    auto doomed_w = std::make_unique<LogWnd>();
    const Hwnd doomed = wintest::make_top(doomed_w.get());
    // The post is accepted because the window still lives; destroying it has to remove the message
    // from the queue again.
    EXPECT_TRUE(post_message(doomed, WM_USER + 5, 1, 2));
    EXPECT_EQ(set_timer(doomed, 1, 10), 1u);
    EXPECT_EQ(set_timer(survivor, 1, 10), 1u);
    destroy_window(doomed);
    EXPECT_FALSE(post_message(doomed, WM_USER + 6));
    EXPECT_EQ(set_timer(doomed, 2, 10), 0u);
    // This drops the messages of the destruction itself, so the loop below sees only what came
    // later. The object doomed_w is still alive, so a late post or timer message to it could be
    // logged.
    message_log().clear();
    run_until([&] { return !logged({WM_TIMER}).empty(); });
    for (const auto& l : message_log()) EXPECT_NE(l.hwnd, doomed);
    EXPECT_EQ(logged({WM_TIMER})[0].hwnd, survivor);
}

TEST_F(CreationTest, DeletingTheObjectDestroysItsWindow) {
    auto w = std::make_unique<LogWnd>();
    const Hwnd h = wintest::make_top(w.get());
    const Hwnd child = wintest::make_child(h, 1);
    // Deleting the object has to end its window and the children with it, or the handle would go
    // on leading to a freed object.
    w.reset();
    EXPECT_FALSE(is_window(h));
    EXPECT_FALSE(is_window(child));
}

}  // namespace
