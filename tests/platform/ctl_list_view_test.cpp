// List views in report view: geometry under the 17-pixel header, what clicks, keys and state
// changes tell the parent, owner-drawn rows and a derived class that paints after the default.
#include "ctl_test_util.h"
#include "plat/gdi.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// Records each list view notification with its item (and sub-item, for column clicks).
class ListParent : public ctltest::Parent {
public:
    // A notification is refused only when both its code and its item match. The default -2 differs
    // from -1, which a click that meets no row carries.
    uint32_t veto_code = 0;
    int veto_item = -2;
    std::vector<std::pair<uint32_t, int32_t>> heard;  // code, item
    // Filled only for codes that carry an item, so its indexes do not line up with those of heard.
    std::vector<int32_t> sub_items;
    std::vector<Point> click_points;

    // Records first and decides afterwards, so a refused LVN_ITEMCHANGING still shows up in heard.
    // Returning 1 is the refusal; everything else goes on to the base parent.
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_NOTIFY) {
            const auto* h = reinterpret_cast<const NmHdr*>(l);
            // NmListView and NmItemActivate start alike.
            const auto* lv = reinterpret_cast<const NmListView*>(l);
            // Only these codes are read as carrying an item. Others, such as NM_SETFOCUS, come
            // with a bare header, where reading lv->item would run past the struct, so they are
            // stored with -1.
            const bool with_item = h->code == LVN_ITEMCHANGING || h->code == LVN_ITEMCHANGED || h->code == LVN_COLUMNCLICK ||
                                   h->code == NM_CLICK || h->code == NM_DBLCLK || h->code == NM_RCLICK;
            heard.emplace_back(h->code, with_item ? lv->item : -1);
            if (with_item) sub_items.push_back(lv->sub_item);
            if (h->code == NM_CLICK || h->code == NM_RCLICK || h->code == NM_DBLCLK) click_points.push_back(lv->action);
            if (h->code == veto_code && lv->item == veto_item) return 1;
        }
        return Parent::window_proc(m, w, l);
    }

    // Order and repeats are kept. Tests pass LVN_ITEMCHANGING as except when only the completed
    // changes matter to them.
    std::vector<uint32_t> codes(uint32_t except = 0) const {
        std::vector<uint32_t> out;
        for (const auto& [code, item] : heard) {
            if (code != except) out.push_back(code);
        }
        return out;
    }
};

class ListViews : public ControlTest {
protected:
    // The base fixture is set up first. The lists then live in a frame of their own, whose window
    // object is owner, so that their notifications reach the recorder.
    void SetUp() override {
        ControlTest::SetUp();
        frame = wintest::make_top(&owner, WS_OVERLAPPEDWINDOW, 400, 300);
        show_window(frame, SW_SHOW);
    }

    // Builds a list with columns of 80 and 60 pixels and the rows "item 0" to "item 2" with
    // quantities 0, 10 and 20. A style passed in replaces the default, so LVS_SINGLESEL has to be
    // repeated by a caller who still wants it.
    Hwnd report(uint32_t style = LVS_SINGLESEL, int height = 120, Wnd* object = nullptr) {
        const Hwnd h = create_window(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 10, 10, 200,
                                     height, frame, 40, object);
        ListView* list = static_cast<ListView*>(Wnd::from_handle(h));
        list->insert_column(0, "Name", LVCFMT_LEFT, 80);
        list->insert_column(1, "Qty", LVCFMT_RIGHT, 60);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "item " + std::to_string(i);
            list->insert_item(i, name.c_str());
            list->set_item_text(i, 1, std::to_string(i * 10).c_str());
        }
        // Whatever creation and filling left in the queue is delivered before the records are
        // emptied. In the other order a late notification would count as part of the test.
        plat::testing::process_pending();
        owner.heard.clear();
        owner.sub_items.clear();
        return h;
    }

    static Rect rect_of(Hwnd h, int item, int part = LVIR_BOUNDS) {
        Rect r;
        // The rectangle is input and output at once: left names the part wanted going in, and the
        // message overwrites it with the answer.
        r.left = part;
        send_message(h, LVM_GETITEMRECT, static_cast<WParam>(item), reinterpret_cast<LParam>(&r));
        return r;
    }

    // Measures row 0, so the list must hold at least one row.
    static int row_height(Hwnd h) { return rect_of(h, 0).height(); }

    ListParent owner;
    Hwnd frame = 0;
};

TEST_F(ListViews, RowsLieUnderTheHeaderColumnByColumn) {
    const Hwnd h = report();
    const int row = row_height(h);
    EXPECT_GE(row, 13);
    // The right edge is the sum of the column widths, 80 + 60 = 140, and not the control's width
    // of 200. With a row height of 14, row 2 would run from 17 + 28 = 45 to 59.
    EXPECT_EQ(rect_of(h, 0), (Rect{0, 17, 140, 17 + row}));
    EXPECT_EQ(rect_of(h, 2), (Rect{0, 17 + 2 * row, 140, 17 + 3 * row}));
    EXPECT_EQ(rect_of(h, 1, LVIR_LABEL), (Rect{0, 17 + row, 80, 17 + 2 * row}));
    Rect sub;
    // This message reads the sub-item from top and the part from left, while the row travels in
    // wParam. Sub-item 1 therefore spans x 80 to 140.
    sub.top = 1;
    sub.left = LVIR_BOUNDS;
    EXPECT_EQ(send_message(h, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LParam>(&sub)), 1);
    EXPECT_EQ(sub, (Rect{80, 17 + row, 140, 17 + 2 * row}));
    // Only whole rows count: at a height of 14, 103 / 14 gives 7 and the remaining 5 pixels are
    // ignored.
    EXPECT_EQ(send_message(h, LVM_GETCOUNTPERPAGE), (120 - 17) / row);

    LvHitTestInfo hit;
    // x = 90 is past the first column's 80 pixels and y is two pixels into row 1, so both the row
    // and the sub-item come back as 1.
    hit.pt = Point{90, 17 + row + 2};
    EXPECT_EQ(send_message(h, LVM_HITTEST, 0, reinterpret_cast<LParam>(&hit)), 1);
    EXPECT_EQ(hit.sub_item, 1);
    // Where a sixth row would begin, although the list has three: no item is returned and the
    // flags tell why.
    hit.pt = Point{10, 17 + 5 * row};
    EXPECT_EQ(send_message(h, LVM_HITTEST, 0, reinterpret_cast<LParam>(&hit)), -1);
    EXPECT_EQ(hit.flags, LVHT_BELOW);

    ListView* list = static_cast<ListView*>(Wnd::from_handle(h));
    EXPECT_EQ(list->get_item_text(2, 0), "item 2");
    EXPECT_EQ(list->get_item_text(2, 1), "20");
    // A column that does not exist reads as empty text.
    EXPECT_EQ(list->get_item_text(2, 7), "");
    LvColumn column;
    char heading[8];
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.text = heading;
    // The size limits how much is copied into heading; "Qty" with its terminator takes 4 of the 8
    // bytes.
    column.text_max = sizeof heading;
    EXPECT_EQ(send_message(h, LVM_GETCOLUMN, 1, reinterpret_cast<LParam>(&column)), 1);
    EXPECT_STREQ(heading, "Qty");
    EXPECT_EQ(column.cx, 60);
    EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
}

// The steps share one list, and each starts from the selection the step before it left. Reordering
// them changes the expected items.
TEST_F(ListViews, ClicksSelectThenNotify) {
    const Hwnd h = report();
    const int row = row_height(h);
    // The middle of a row, inside the first column. With a height of 14, row 1 gives y = 17 + 14 +
    // 7 = 38.
    auto at_row = [&](int r) { return Point{20, 17 + r * row + row / 2}; };

    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<uint32_t> codes;  // LVN_ITEMCHANGING left out
        std::vector<int32_t> items;
    };
    // Moving from one row to another brings two changes for the row left behind and one for the
    // new row, then the click code. The first click has no old row, so a single change follows the
    // focus notification. The click below the rows changes row 0 once, and its NM_CLICK carries
    // -1.
    const std::vector<Step> steps = {
        {"click", [&] { click(h, at_row(1)); }, {NM_SETFOCUS, LVN_ITEMCHANGED, NM_CLICK}, {-1, 1, 1}},
        {"right click", [&] {
             plat::testing::click(h, at_row(2), plat::testing::MouseButton::right);
             plat::testing::process_pending();
         },
         {LVN_ITEMCHANGED, LVN_ITEMCHANGED, LVN_ITEMCHANGED, NM_RCLICK}, {1, 1, 2, 2}},
        {"double click", [&] {
             plat::testing::double_click(h, at_row(0));
             plat::testing::process_pending();
         },
         {LVN_ITEMCHANGED, LVN_ITEMCHANGED, LVN_ITEMCHANGED, NM_CLICK, NM_DBLCLK}, {2, 2, 0, 0, 0}},
        {"click below the rows", [&] { click(h, Point{20, 100}); }, {LVN_ITEMCHANGED, NM_CLICK}, {0, -1}},
        {"click on the second heading", [&] { click(h, Point{100, 5}); }, {LVN_COLUMNCLICK}, {-1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Only the records are emptied between steps; the selection in the list stays.
        owner.heard.clear();
        owner.sub_items.clear();
        s.act();
        std::vector<int32_t> items;
        for (const auto& [code, item] : owner.heard) {
            if (code != LVN_ITEMCHANGING) items.push_back(item);
        }
        EXPECT_EQ(owner.codes(LVN_ITEMCHANGING), s.codes);
        EXPECT_EQ(items, s.items);
    }
    // The records were emptied before the last step, so this holds the heading click alone. Its
    // item is -1 and the column number arrives as the sub-item.
    EXPECT_EQ(owner.sub_items, std::vector<int32_t>{1}) << "the column clicked";
    // The click below the rows took the selection away, and the click on the heading brought none
    // back.
    EXPECT_EQ(send_message(h, LVM_GETNEXTITEM, static_cast<WParam>(-1), LVNI_SELECTED), -1);
}

TEST_F(ListViews, StateChangesByTheProgramNotifyAndMayBeRefused) {
    const Hwnd h = report();
    ListView* list = static_cast<ListView*>(Wnd::from_handle(h));
    EXPECT_TRUE(list->set_item_state(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
    EXPECT_EQ(list->get_next_item(-1, LVNI_SELECTED), 1);
    // A single-selection list gives up the old selection first.
    owner.heard.clear();
    list->set_item_state(2, LVIS_SELECTED, LVIS_SELECTED);
    // Each of the two rows sends a changing and a changed notification. Row 1's pair sits at
    // indexes 0 and 1 and row 2's at 2 and 3, hence the indexes checked next.
    EXPECT_EQ(owner.heard.size(), 4u);
    EXPECT_EQ(owner.heard[1], (std::pair<uint32_t, int32_t>{LVN_ITEMCHANGED, 1}));
    EXPECT_EQ(owner.heard[3], (std::pair<uint32_t, int32_t>{LVN_ITEMCHANGED, 2}));
    EXPECT_EQ(send_message(h, LVM_GETSELECTEDCOUNT), 1);
    // The parent refuses: nothing changes, nothing more is said.
    owner.veto_code = LVN_ITEMCHANGING;
    owner.veto_item = 0;
    owner.heard.clear();
    // LVIS_CUT is a state apart from selection, so row 2 stays selected for the last check.
    EXPECT_FALSE(list->set_item_state(0, LVIS_CUT, LVIS_CUT));
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{LVN_ITEMCHANGING}));
    EXPECT_EQ(send_message(h, LVM_GETITEMSTATE, 0, LVIS_CUT), 0);
    // The same state again changes nothing and says nothing.
    owner.heard.clear();
    // The refusal is still set, but for row 0 only, so the silence here comes from the unchanged
    // state.
    list->set_item_state(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(ListViews, KeysMoveTheFocusedSelectedItem) {
    const Hwnd h = report();
    // key_press names no window, so the list must have the focus before any key is sent.
    set_focus(h);
    ListView* list = static_cast<ListView*>(Wnd::from_handle(h));
    list->set_item_state(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Drops the focus and first selection notifications, so that the key itself has to come first
    // in the record.
    owner.heard.clear();
    plat::testing::key_press(VK_DOWN);
    plat::testing::key_press(VK_END);
    plat::testing::process_pending();
    EXPECT_EQ(owner.codes(LVN_ITEMCHANGING).front(), LVN_KEYDOWN);
    // Down goes from row 0 to 1 and End to the last row, 2, with selection and focus arriving
    // there together.
    EXPECT_EQ(list->get_next_item(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list->get_next_item(-1, LVNI_FOCUSED), 2);
}

// Keeps a copy of every draw request and paints each row in one flat colour, black if selected and
// grey if not, so that single pixels can tell who painted. Returning 1 marks the request as
// handled.
class OwnerDrawParent : public ListParent {
public:
    std::vector<DrawItemStruct> drawn;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_DRAWITEM) {
            const auto* di = reinterpret_cast<const DrawItemStruct*>(l);
            drawn.push_back(*di);
            fill_rect(di->hdc, di->rc_item, get_stock_object(di->item_state & ODS_SELECTED ? BLACK_BRUSH : GRAY_BRUSH));
            return 1;
        }
        return ListParent::window_proc(m, w, l);
    }
};

// Paints after the default painting, below the rows, as a list that shows its own background.
class PaintsBelowRows : public ListView {
protected:
    MSGMAP_DECLARE()
    LResult on_paint(WParam w, LParam l) {
        // The default painting must come first, as anything drawn before it could be painted over.
        default_proc(WM_PAINT, w, l);
        const int count = get_item_count();
        Rect last;
        last.left = LVIR_BOUNDS;
        // The fill starts at the last row's bottom edge, so the list needs at least one row. With
        // two rows of 14 that edge is 17 + 28 = 45.
        send_message(hwnd(), LVM_GETITEMRECT, static_cast<WParam>(count - 1), reinterpret_cast<LParam>(&last));
        const Hdc dc = get_dc(hwnd());
        const Hbrush pink = create_solid_brush(rgb(255, 0, 255));
        fill_rect(dc, Rect{0, last.bottom, client_rect(hwnd()).right, client_rect(hwnd()).bottom}, pink);
        // The brush was passed to fill_rect and never selected into the DC, so it can be deleted
        // before the DC is released.
        delete_object(pink);
        release_dc(hwnd(), dc);
        return 0;
    }
};

MSGMAP_BEGIN(PaintsBelowRows, ListView)
    MSG_ENTRY(WM_PAINT, on_paint)
MSGMAP_END()

TEST(ListViewOwnerDraw, RowsComeToTheParentAndADerivedPaintFollowsTheDefault) {
    OwnerDrawParent owner;
    const Hwnd frame = wintest::make_top(&owner, WS_OVERLAPPEDWINDOW, 400, 300);
    show_window(frame, SW_SHOW);
    PaintsBelowRows list;
    const Hwnd h = create_window(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED |
                                 LVS_SHOWSELALWAYS, 10, 10, 200, 120, frame, 41, &list);
    list.insert_column(0, "Name", LVCFMT_LEFT, 120);
    list.insert_item(0, "a");
    list.insert_item(1, "b");
    list.set_item_state(1, LVIS_SELECTED, LVIS_SELECTED);
    // Forgets earlier draw requests, so that the two counted below come from update_window, which
    // paints at once without waiting for the queue.
    owner.drawn.clear();
    update_window(h);
    ASSERT_EQ(owner.drawn.size(), 2u);
    const int row = owner.drawn[0].rc_item.height();
    for (uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DrawItemStruct& d = owner.drawn[i];
        EXPECT_EQ(d.ctl_type, ODT_LISTVIEW);
        EXPECT_EQ(d.ctl_id, 41u);
        EXPECT_EQ(d.item_id, i);
        EXPECT_EQ(d.hwnd_item, h);
        // The width is that of the only column, 120. With rows of 14, row 1 lies from 31 to 45.
        EXPECT_EQ(d.rc_item, (Rect{0, 17 + static_cast<int32_t>(i) * row, 120, 17 + static_cast<int32_t>(i + 1) * row}));
        // Other state bits are masked out, as only the selection is being tested.
        EXPECT_EQ(d.item_state & ODS_SELECTED, i == 1 ? ODS_SELECTED : 0u);
    }
    const Hdc dc = get_dc(h);
    EXPECT_EQ(get_pixel(dc, 50, 17 + row / 2), get_sys_color(COLOR_BTNSHADOW)) << "the parent's grey row";
    EXPECT_EQ(get_pixel(dc, 50, 17 + row + row / 2), rgb(0, 0, 0)) << "the selected row";
    // One row height below the last row's bottom edge, which is in the area the derived class
    // fills.
    EXPECT_EQ(get_pixel(dc, 50, 17 + 3 * row), rgb(255, 0, 255)) << "the derived class's paint, after the default";
    EXPECT_EQ(get_pixel(dc, 50, 5), get_sys_color(COLOR_BTNFACE)) << "the header";
    release_dc(h, dc);
    // The windows go while owner and list are still in scope, so messages sent during destruction
    // still find their objects.
    destroy_window(frame);
    plat::testing::process_pending();
}

TEST_F(ListViews, ManyRowsBringTheBarAndEnsureVisibleScrolls) {
    // Room for the header, four rows of 14 and 3 spare pixels, far fewer than the 20 rows to come.
    const Hwnd h = report(LVS_SINGLESEL, 17 + 4 * 14 + 3);
    ListView* list = static_cast<ListView*>(Wnd::from_handle(h));
    for (int i = 3; i < 20; ++i) list->insert_item(i, "more");
    EXPECT_TRUE(get_window_long(h, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(send_message(h, LVM_GETTOPINDEX), 0);
    // The final 0 asks for the whole row, not merely a part of it.
    send_message(h, LVM_ENSUREVISIBLE, 15, 0);
    const LResult top = send_message(h, LVM_GETTOPINDEX);
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 15);
    // Row 15 must lie within the page. With four rows to a page, a top index from 12 to 15 passes.
    EXPECT_GT(top + send_message(h, LVM_GETCOUNTPERPAGE), 15);
    // The bar counts in rows, so its position equals the top index.
    EXPECT_EQ(get_scroll_pos(h, SB_VERT), top);
    // Emptying a scrolled list must also bring the top back to 0 and take the bar away.
    list->delete_all_items();
    EXPECT_EQ(send_message(h, LVM_GETTOPINDEX), 0);
    EXPECT_FALSE(get_window_long(h, GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
