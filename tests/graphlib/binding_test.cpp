// A graph bound to the caller's window: which messages reach the window's own procedure, in
// which order, and what binding and unbinding leave behind.
#include <gtest/gtest.h>
#include <cstring>
#include "graph_window.h"
#include "plat/input.h"

namespace {

using graphtest::BoundGraph;
using graphtest::LoggingWindow;

// Sends messages to windows with and without a bound graph and reads from the window's log which
// ones its own procedure received. While a graph is bound the library answers WM_PAINT itself and
// passes the other tested messages on, and destroying the graph hands painting back to the window.
// Further tests cover the order of size handling, the class background and cursor, and the area
// each redraw mode invalidates. The log has to be cleared before the message under test, or
// earlier traffic would satisfy the check.
TEST(GraphBinding, PaintStaysWithTheLibraryEverythingElseReachesTheWindowAfterIt) {
    BoundGraph b;
    char text[KTP_VALUE_TEXT_SIZE] = "";
    const plat::Uint passed[] = {plat::WM_SIZE, plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP,
                                 plat::WM_RBUTTONDOWN, plat::WM_TIMER, KTP_GM_XVALUETEXT, KTP_GM_YVALUETEXT,
                                 KTP_GM_BOOKMARKDBLCLK};
    for (plat::Uint m : passed) {
        b.window.messages.clear();
        // The two value text messages carry a text pointer in lParam, so they get a real buffer;
        // the others get a packed pair of numbers.
        const plat::LParam lparam = m == KTP_GM_XVALUETEXT || m == KTP_GM_YVALUETEXT
                                        ? reinterpret_cast<plat::LParam>(text)
                                        : plat::make_lparam(300, 200);
        plat::send_message(b.hwnd, m, 0, lparam);
        EXPECT_TRUE(b.window.saw(m)) << m;
    }
    b.window.messages.clear();
    plat::invalidate_rect(b.hwnd, nullptr, false);
    // Painting is tried by a direct send and then through update_window, and neither may reach the
    // window's procedure.
    EXPECT_EQ(plat::send_message(b.hwnd, plat::WM_PAINT), 1);
    plat::update_window(b.hwnd);
    EXPECT_FALSE(b.window.saw(plat::WM_PAINT));
}

// The window's own size handler already reads the slot rectangles of the new size.
class SizeReader : public LoggingWindow {
public:
    // Zero until the graph exists, so a size message sent while the window is being created asks
    // for no slot.
    KtpGraphHandle graph = 0;
    plat::Rect slot_seen;
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        // Read before the base class logs the message: the rectangle is already right here only if
        // the library has handled the new size first.
        if (message == plat::WM_SIZE && graph) KtpGetSlotRect(graph, 1, &slot_seen);
        return LoggingWindow::window_proc(message, wparam, lparam);
    }
};

TEST(GraphBinding, TheWindowsSizeHandlerSeesTheLibrarysNewRectangles) {
    SizeReader window;
    const plat::Hwnd hwnd = graphtest::make_window(&window, true, 300, 200);
    window.graph = KtpCreateGraph(0, hwnd);
    // Grid alignment is turned off so that the rectangle follows from the window size alone.
    KtpSetAlignGraphToGrid(window.graph, 0, 0);
    KtpSetGraphSlots(window.graph, 2, 0);
    plat::move_window(hwnd, 0, 0, 400, 312);
    // Graph rectangle (60, 40, 380, 232): height 192, slots of (192 - 12) / 2 = 90.
    EXPECT_EQ(window.slot_seen, (plat::Rect{60, 142, 380, 232}));
    KtpDestroyGraph(window.graph);
    plat::destroy_window(hwnd);
}

TEST(GraphBinding, AnUnboundWindowGetsTheLayersDefaultAnswer) {
    LoggingWindow window;
    const plat::Hwnd hwnd = graphtest::make_window(&window);
    const plat::Uint messages[] = {plat::WM_SIZE, plat::WM_NCHITTEST, plat::WM_SETCURSOR, plat::WM_ERASEBKGND};
    for (plat::Uint m : messages) {
        // With no graph bound to the window, the export must answer exactly as the platform
        // layer's default procedure does.
        EXPECT_EQ(KtpDefWndProc(hwnd, m, 0, 0), plat::def_window_proc(hwnd, m, 0, 0)) << m;
    }
    EXPECT_FALSE(window.saw(plat::WM_NCHITTEST));  // nothing was passed on
    plat::destroy_window(hwnd);
}

TEST(GraphBinding, DestroyingFromTheWindowsOwnDestroyHandlerIsClean) {
    LoggingWindow window;
    const plat::Hwnd hwnd = graphtest::make_window(&window);
    KtpGraphHandle graph = KtpCreateGraph(0, hwnd);
    ASSERT_NE(graph, 0u);
    KtpAddEmptyGraphSet(graph, 7);
    // The graph is destroyed while the window's WM_DESTROY is still being handled, so the library
    // must not need the graph once the window's procedure returns.
    window.on_destroy = [&] { KtpDestroyGraph(graph); };
    plat::destroy_window(hwnd);
    EXPECT_TRUE(window.saw(plat::WM_DESTROY));
    // The handle is dead by now, and a query on it answers 0 instead of finding set 7.
    EXPECT_EQ(KtpIsGraphSetExist(graph, 7), 0);
}

TEST(GraphBinding, AfterDestroyEveryMessageReachesTheWindowAgain) {
    LoggingWindow window;
    const plat::Hwnd hwnd = graphtest::make_window(&window);
    const KtpGraphHandle graph = KtpCreateGraph(0, hwnd);
    KtpDestroyGraph(graph);
    // Clearing drops what was logged while the graph was bound, so the WM_PAINT found below
    // arrived after its destruction.
    window.messages.clear();
    plat::invalidate_rect(hwnd, nullptr, false);
    plat::send_message(hwnd, plat::WM_PAINT);
    EXPECT_TRUE(window.saw(plat::WM_PAINT));
    plat::destroy_window(hwnd);
}

TEST(GraphBinding, ASecondGraphOnTheSameWindowIsRefusedAndTheFirstStaysInCharge) {
    BoundGraph b;
    // The refusal is a zero handle, and the first graph goes on painting the window.
    EXPECT_EQ(KtpCreateGraph(0, b.hwnd), 0u);
    b.window.messages.clear();
    plat::invalidate_rect(b.hwnd, nullptr, false);
    plat::send_message(b.hwnd, plat::WM_PAINT);
    EXPECT_FALSE(b.window.saw(plat::WM_PAINT));
    KtpDestroyGraph(b.graph);
    // Zeroed so that b does not keep the handle of a graph that is already destroyed.
    b.graph = 0;
    plat::send_message(b.hwnd, plat::WM_PAINT);
    EXPECT_TRUE(b.window.saw(plat::WM_PAINT));
}

TEST(GraphBinding, OnlyTheBoundWindowLosesItsBackgroundAndCursor) {
    LoggingWindow other_window;
    const plat::Hwnd other = graphtest::make_window(&other_window);
    // Read before b is bound. In Win32 class values belong to the whole window class, so a change
    // meant for one window could show up in this one.
    const uintptr_t background = plat::get_class_long(other, plat::GCL_HBRBACKGROUND);
    const uintptr_t cursor = plat::get_class_long(other, plat::GCL_HCURSOR);
    // If these were zero already, finding them unchanged later would prove little.
    ASSERT_NE(background, 0u);
    ASSERT_NE(cursor, 0u);
    BoundGraph b;
    EXPECT_EQ(plat::get_class_long(b.hwnd, plat::GCL_HBRBACKGROUND), plat::get_stock_object(plat::NULL_BRUSH));
    EXPECT_EQ(plat::get_class_long(b.hwnd, plat::GCL_HCURSOR), 0u);
    EXPECT_EQ(plat::get_class_long(other, plat::GCL_HBRBACKGROUND), background);
    EXPECT_EQ(plat::get_class_long(other, plat::GCL_HCURSOR), cursor);
    plat::destroy_window(other);
}

TEST(GraphBinding, AMouseMoveSetsTheArrowCursor) {
    BoundGraph b;
    // The wait cursor is set first, so the arrow found afterwards must come from the mouse move.
    plat::set_cursor(plat::load_cursor(plat::IDC_WAIT));
    plat::send_message(b.hwnd, plat::WM_MOUSEMOVE, 0, plat::make_lparam(100, 100));
    EXPECT_EQ(plat::get_cursor(), plat::load_cursor(plat::IDC_ARROW));
}

TEST(GraphBinding, TheTestProcedureWritesTestAtTheTop) {
    LoggingWindow window;
    const plat::Hwnd hwnd = graphtest::make_window(&window, true, 80, 40);
    plat::set_window_proc(hwnd, &TestWndProc);
    const plat::Hdc dc = plat::get_dc(hwnd);
    plat::Rect all{0, 0, 80, 40};
    // A white ground makes every pixel of another colour count as text; invalidating without erase
    // then asks for no background over it.
    plat::fill_rect(dc, all, plat::get_stock_object(plat::WHITE_BRUSH));
    plat::release_dc(hwnd, dc);
    plat::invalidate_rect(hwnd, nullptr, false);
    plat::update_window(hwnd);
    // Dark pixels of the text start at row 3 and lie in the left part.
    const plat::Hdc read = plat::get_dc(hwnd);
    int dark_rows_above_3 = 0;
    int dark = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (plat::get_pixel(read, x, y) != plat::rgb(255, 255, 255)) {
                ++dark;
                // Counted apart from the total, so the test can demand that text exists and that
                // none of it lies in rows 0 to 2.
                if (y < 3) ++dark_rows_above_3;
            }
        }
    }
    plat::release_dc(hwnd, read);
    EXPECT_GT(dark, 0);
    EXPECT_EQ(dark_rows_above_3, 0);
    plat::destroy_window(hwnd);
}

TEST(GraphRedraw, ModesInvalidateTheirAreaWithoutErasing) {
    BoundGraph b;
    KtpAddEmptyGraphSet(b.graph, 1);
    // Mode 1 invalidates the whole window and mode 2 the graph rectangle. Modes 0, 6 and -1 leave
    // nothing to repaint, nor do modes 3 and 5 when the set id is unknown.
    const struct {
        int32_t mode;
        int32_t set_id;
        plat::Rect expected;
    } cases[] = {
        {1, 0, {0, 0, 300, 200}}, {2, 0, {60, 40, 280, 120}}, {0, 1, {}}, {6, 1, {}},
        {3, 99, {}},              {5, 99, {}},                {-1, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case starts with an empty update rectangle, so areas from earlier modes do not add
        // up.
        b.validate();
        KtpRedrawGraph(b.graph, c.mode, c.set_id);
        EXPECT_EQ(b.update_rect(), c.expected);
    }
    b.validate();
    b.window.messages.clear();
    KtpRedrawGraph(b.graph, 1, 0);
    plat::update_window(b.hwnd);
    // The repaint after mode 1 must not ask for the background to be erased first.
    EXPECT_FALSE(b.window.saw(plat::WM_ERASEBKGND));
}

}  // namespace
