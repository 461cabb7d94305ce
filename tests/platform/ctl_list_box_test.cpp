// List boxes: order, selection by program and by user, tab stops, item height, owner drawing,
// scrolling and searching.
#include <QImage>
#include "ctl_test_util.h"
#include "plat/dialog_units.h"
#include "plat/gdi.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

class ListBoxes : public ControlTest {
protected:
    // A test that makes a second list passes another id to keep the two apart.
    Hwnd list(uint32_t style, int height = 100, uint32_t id = 60) {
        return make("LISTBOX", WS_BORDER | style, 10, 10, 150, height, id);
    }
    static LResult add(Hwnd h, const char* text) { return send_message(h, LB_ADDSTRING, 0, reinterpret_cast<LParam>(text)); }
    // Reads the rows from the ListBox object instead of through messages. The cast is unchecked,
    // so h must be a list box.
    static std::vector<std::string> items(Hwnd h) {
        ListBox* box = static_cast<ListBox*>(Wnd::from_handle(h));
        std::vector<std::string> out;
        for (int i = 0; i < box->get_count(); ++i) out.push_back(box->get_text(i));
        return out;
    }
    // A point 5 pixels into the row at half its height. It is asked of the list each time, so it
    // follows the font's row height.
    static Point row_point(Hwnd h, int row) {
        Rect r;
        send_message(h, LB_GETITEMRECT, static_cast<WParam>(row), reinterpret_cast<LParam>(&r));
        return Point{r.left + 5, r.top + r.height() / 2};
    }
};

TEST_F(ListBoxes, SortedListsInsertByCaseFoldedByteOrder) {
    const Hwnd sorted = list(LBS_SORT);
    struct Add {
        const char* text;
        LResult index;
    };
    // Equal texts go in after those already there: "apple" lands at 1 behind "Apple", and "APPLE"
    // at 3 behind both and "_x". The underscore (5f) comes before a (61) but after A (41), so
    // folding must be to lower case. The byte e9 sorts last, so bytes compare as unsigned. Its
    // literal is split because the c would otherwise be read as part of the hex escape.
    const Add adds[] = {{"banana", 0}, {"Apple", 0}, {"apple", 1}, {"cherry", 3}, {"_x", 0}, {"\xe9" "clair", 5}, {"APPLE", 3}};
    for (const Add& a : adds) EXPECT_EQ(add(sorted, a.text), a.index) << a.text;
    EXPECT_EQ(items(sorted),
              (std::vector<std::string>{"_x", "Apple", "apple", "APPLE", "banana", "cherry", "\xe9" "clair"}));

    const Hwnd plain = list(0, 100, 61);
    add(plain, "b");
    add(plain, "a");
    EXPECT_EQ(send_message(plain, LB_INSERTSTRING, 1, reinterpret_cast<LParam>("mid")), 1);
    // Index -1 appends, whereas 9, beyond the end, is refused and adds nothing.
    EXPECT_EQ(send_message(plain, LB_INSERTSTRING, static_cast<WParam>(-1), reinterpret_cast<LParam>("end")), 3);
    EXPECT_EQ(send_message(plain, LB_INSERTSTRING, 9, reinterpret_cast<LParam>("far")), LB_ERR);
    EXPECT_EQ(items(plain), (std::vector<std::string>{"b", "mid", "a", "end"}));
    // The answer is the number of rows left, 4 - 1 = 3.
    EXPECT_EQ(send_message(plain, LB_DELETESTRING, 0), 3);
    EXPECT_EQ(send_message(plain, LB_GETTEXTLEN, 7), LB_ERR);
    // The buffer is null, so the index has to be rejected before any text is written.
    EXPECT_EQ(send_message(plain, LB_GETTEXT, 7, reinterpret_cast<LParam>(nullptr)), LB_ERR);
}

TEST_F(ListBoxes, SetCurSelOutOfRangeClearsAndNothingIsNotified) {
    const Hwnd h = list(LBS_NOTIFY);
    for (const char* t : {"a", "b", "c"}) add(h, t);
    struct Case {
        WParam index;
        LResult answer;
        LResult selection;
    };
    // Both clearing cases follow a valid selection, so there is something to clear. Index -1
    // answers LB_ERR although it did what was asked, the same answer as for the out-of-range 3.
    const Case cases[] = {{1, 1, 1}, {static_cast<WParam>(-1), LB_ERR, LB_ERR}, {2, 2, 2}, {3, LB_ERR, LB_ERR}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.index));
        EXPECT_EQ(send_message(h, LB_SETCURSEL, c.index), c.answer);
        EXPECT_EQ(send_message(h, LB_GETCURSEL), c.selection);
    }
    // The list has LBS_NOTIFY, so the silence comes from the program making the change, not from
    // the style.
    EXPECT_TRUE(parent.commands.empty());
}

TEST_F(ListBoxes, ClicksAndKeysThatChangeTheSelectionNotifyAfterwards) {
    const Hwnd h = list(LBS_NOTIFY);
    for (const char* t : {"alpha", "beta", "gamma"}) add(h, t);
    click(h, row_point(h, 1));
    EXPECT_EQ(get_focus(), h);
    click(h, row_point(h, 1));  // no change, no notification
    click(h, Point{5, 90});     // below the last row
    plat::testing::key_press(VK_DOWN);
    plat::testing::key_press(VK_DOWN);  // already the last
    plat::testing::type_text("a");
    plat::testing::process_pending();
    std::vector<uint16_t> codes;
    std::vector<int> selections;
    for (const ctltest::Command& c : parent.commands) {
        codes.push_back(c.code);
        // Recorded while the parent handled the command, so it shows what the list answered at
        // that moment, not at the end.
        selections.push_back(c.selection_then);
    }
    // Only three inputs change the selection: the first click (none to 1), the first Down (1 to 2)
    // and the typed a, which jumps to "alpha" (2 to 0).
    EXPECT_EQ(codes, (std::vector<uint16_t>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(selections, (std::vector<int>{-1, 1, 2, 0})) << "the selection has changed when the parent hears";

    const Hwnd quiet = list(0, 100, 62);
    add(quiet, "x");
    parent.commands.clear();
    click(quiet, row_point(quiet, 0));
    EXPECT_EQ(send_message(quiet, LB_GETCURSEL), 0);
    EXPECT_EQ(parent.codes_from(quiet), (std::vector<uint16_t>{LBN_SETFOCUS})) << "LBN_SELCHANGE needs LBS_NOTIFY";
}

// The leftmost dark column of a row of the list, or -1.
int ink_left(Hwnd h, const Rect& row) {
    const Hdc dc = get_dc(h);
    int found = -1;
    // The break below leaves only the inner loop; the test on found ends this one.
    for (int x = row.left; x < row.right && found < 0; ++x) {
        for (int y = row.top; y < row.bottom; ++y) {
            if (get_pixel(dc, x, y) == rgb(0, 0, 0)) {
                found = x;
                break;
            }
        }
    }
    release_dc(h, dc);
    return found;
}

TEST_F(ListBoxes, TabStopsInDialogUnitsLandWhereTheFontPutsThem) {
    const Hwnd h = list(LBS_USETABSTOPS, 100);
    const Hdc screen = get_dc(0);
    Size letters;
    // Dialog units rest on the font's average letter width, taken over these 52 letters, so the
    // expected stops follow whichever font is installed.
    get_text_extent_point(screen, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, letters);
    TextMetric tm;
    get_text_metrics(screen, tm);
    release_dc(0, screen);
    const DialogBaseUnits units{dialog_base_width(letters.cx), tm.height};

    add(h, "X");          // where an X starts with no tab before it (its bearing included)
    add(h, "\tX");        // default stops: every 32 dialog units
    add(h, "\t\tX");
    update_window(h);
    Rect rows[3];
    for (int i = 0; i < 3; ++i) send_message(h, LB_GETITEMRECT, static_cast<WParam>(i), reinterpret_cast<LParam>(&rows[i]));
    // Every expected position is measured from here, which cancels the X's own bearing and any
    // margin of the row.
    const int plain = ink_left(h, rows[0]);
    // Without ink the result would be -1, and the sums below would be off by a meaningless start.
    ASSERT_GE(plain, 0);
    EXPECT_EQ(ink_left(h, rows[1]), plain + dialog_x_to_pixels(32, units));
    EXPECT_EQ(ink_left(h, rows[2]), plain + dialog_x_to_pixels(64, units));

    // Uneven on purpose of the check: the second tab must land at 45, not at 10 + 45, so stops are
    // positions from the left and not distances between tabs.
    const int32_t stops[] = {10, 45};
    EXPECT_EQ(send_message(h, LB_SETTABSTOPS, 2, reinterpret_cast<LParam>(stops)), 1);
    update_window(h);
    EXPECT_EQ(ink_left(h, rows[1]), plain + dialog_x_to_pixels(10, units));
    EXPECT_EQ(ink_left(h, rows[2]), plain + dialog_x_to_pixels(45, units));
}

TEST_F(ListBoxes, RowsAreAsHighAsTheFontsCell) {
    const Hwnd h = list(0);
    const Hdc screen = get_dc(0);
    TextMetric tm;
    get_text_metrics(screen, tm);
    release_dc(0, screen);
    EXPECT_EQ(send_message(h, LB_GETITEMHEIGHT), tm.height);
    EXPECT_LE(tm.height, 16) << "the default font at 8 points";
    // A bigger font makes bigger rows.
    const Hfont big = create_font(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    send_message(h, WM_SETFONT, big, 0);
    EXPECT_GT(send_message(h, LB_GETITEMHEIGHT), tm.height);
    // The list goes before the font it still uses.
    destroy_window(h);
    delete_object(big);
}

// Copies of what a WM_DRAWITEM carried, since the structure behind lParam can be relied on only
// while the message is handled.
struct Drawn {
    uint32_t item;
    uint32_t state;
    Rect rect;
    Hwnd from;
};

// Answers the two owner-draw messages itself, with rows 20 high and filled black, and passes
// everything else on to the base parent.
class OwnerParent : public ctltest::Parent {
public:
    int measured = 0;
    std::vector<Drawn> drawn;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_MEASUREITEM) {
            ++measured;
            auto* mi = reinterpret_cast<MeasureItemStruct*>(l);
            EXPECT_EQ(mi->ctl_type, ODT_LISTBOX);
            EXPECT_EQ(mi->ctl_id, w);
            mi->item_height = 20;
            return 1;
        }
        if (m == WM_DRAWITEM) {
            const auto* di = reinterpret_cast<const DrawItemStruct*>(l);
            drawn.push_back(Drawn{di->item_id, di->item_state, di->rc_item, di->hwnd_item});
            fill_rect(di->hdc, di->rc_item, get_stock_object(BLACK_BRUSH));
            return 1;
        }
        return Parent::window_proc(m, w, l);
    }
};

TEST_F(ListBoxes, OwnerDrawnRowsAreMeasuredOnceAndDrawnByTheParent) {
    OwnerParent owner;
    const Hwnd frame = wintest::make_top(&owner, WS_OVERLAPPEDWINDOW, 300, 200);
    show_window(frame, SW_SHOW);
    // Created directly under frame so that the owner-draw messages reach owner. It has no border,
    // so rows start at 0 and are the full 100 wide.
    const Hwnd h = create_window(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 5, 5,
                                 100, 100, frame, 77, nullptr);
    for (const char* t : {"one", "two", "three"}) add(h, t);
    EXPECT_EQ(owner.measured, 1);
    EXPECT_EQ(send_message(h, LB_GETITEMHEIGHT), 20);
    send_message(h, LB_SETCURSEL, 1);
    set_focus(h);
    // Drops what was drawn while the list was filled, so that exactly one full repaint of three
    // rows is counted.
    owner.drawn.clear();
    update_window(h);
    ASSERT_EQ(owner.drawn.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(owner.drawn[i].item, i);
        EXPECT_EQ(owner.drawn[i].from, h);
        EXPECT_EQ(owner.drawn[i].rect, (Rect{0, static_cast<int32_t>(i) * 20, 100, static_cast<int32_t>(i) * 20 + 20}));
        EXPECT_EQ(owner.drawn[i].state, i == 1 ? (ODS_SELECTED | ODS_FOCUS) : 0u);
    }
    const Hdc dc = get_dc(h);
    // Rows are 20 high: y 30 lies in row 1, y 50 in row 2, and y 80 below the end of the last row
    // at 60.
    EXPECT_EQ(get_pixel(dc, 50, 30), rgb(0, 0, 0)) << "the parent drew into the list's paint";
    EXPECT_EQ(get_pixel(dc, 50, 50), rgb(0, 0, 0));
    EXPECT_EQ(get_pixel(dc, 50, 80), get_sys_color(COLOR_WINDOW)) << "below the rows";
    release_dc(h, dc);
    EXPECT_EQ(owner.measured, 1);
}

TEST_F(ListBoxes, TheBarComesWithMoreRowsThanFitAndScrollsByRows) {
    // 13 * 5 + 2 = 67, a pixel of border above and below. The numbers that follow hold only while
    // the default font's cell is 13 high.
    const Hwnd h = list(WS_VSCROLL, 13 * 5 + 2);  // five rows of the default font inside the border
    for (int i = 0; i < 4; ++i) add(h, "row");
    // The list was created with WS_VSCROLL, yet the style bit reads as off until the rows
    // overflow; it tells whether the bar is there now.
    EXPECT_FALSE(get_window_long(h, GWL_STYLE) & WS_VSCROLL) << "all rows fit";
    for (int i = 0; i < 16; ++i) add(h, "row");
    EXPECT_TRUE(get_window_long(h, GWL_STYLE) & WS_VSCROLL);
    send_message(h, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(send_message(h, LB_GETTOPINDEX), 1);
    EXPECT_EQ(get_scroll_pos(h, SB_VERT), 1);
    send_message(h, WM_VSCROLL, SB_BOTTOM);
    const LResult bottom = send_message(h, LB_GETTOPINDEX);
    // With 20 rows and 5 visible, the last top row is 15, so the bottom page stays full.
    EXPECT_EQ(bottom, 20 - 5);
    // Row 2 is above the visible rows 15 to 19, so the list scrolls up just far enough to make it
    // the top one.
    send_message(h, LB_SETCURSEL, 2);
    EXPECT_EQ(send_message(h, LB_GETTOPINDEX), 2) << "the selection is brought into view";
    send_message(h, LB_RESETCONTENT);
    EXPECT_EQ(send_message(h, LB_GETTOPINDEX), 0);
    EXPECT_FALSE(get_window_long(h, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxes, SearchesIgnoreCaseAndWrapAfterTheStart) {
    const Hwnd h = list(0);
    for (const char* t : {"Alpha", "beta", "alphabet", "Gamma"}) add(h, t);
    struct Case {
        Uint message;
        WParam start;
        const char* text;
        LResult found;
    };
    // The search begins after the start row and looks at that row last. From 0, "AL" passes
    // "Alpha" and finds 2; from 2 it wraps round to 0; the exact "alpha" from 0 comes back to 0
    // itself. A start of -1 begins at the first row. "alp" is only a prefix, so the exact search
    // fails.
    const Case cases[] = {
        {LB_FINDSTRING, static_cast<WParam>(-1), "al", 0}, {LB_FINDSTRING, 0, "AL", 2},
        {LB_FINDSTRING, 2, "al", 0},                       {LB_FINDSTRING, static_cast<WParam>(-1), "z", LB_ERR},
        {LB_FINDSTRINGEXACT, static_cast<WParam>(-1), "ALPHA", 0}, {LB_FINDSTRINGEXACT, 0, "alpha", 0},
        {LB_FINDSTRINGEXACT, static_cast<WParam>(-1), "alp", LB_ERR}, {LB_SELECTSTRING, static_cast<WParam>(-1), "g", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(send_message(h, c.message, c.start, reinterpret_cast<LParam>(c.text)), c.found);
    }
    // The find messages leave the selection alone; only the last case sets it.
    EXPECT_EQ(send_message(h, LB_GETCURSEL), 3) << "LB_SELECTSTRING selects what it found";
}

}  // namespace
