// Tree views: insertion and navigation, selection by call and by the user (both notify),
// expanding once remembered, deletion, rows shown, keys.
#include "ctl_test_util.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// One notification as the parent saw it. Codes that bring no tree view block leave the action and
// both items 0.
struct TreeNote {
    uint32_t code;
    uint32_t action;
    Htreeitem old_item;
    Htreeitem new_item;
};

// Keeps every WM_NOTIFY in order of arrival with the tree's own fields, which the base class does
// not record. Messages then go on to the base, except a vetoed notification, which is answered
// here.
class TreeParent : public ctltest::Parent {
public:
    std::vector<TreeNote> notes;
    // The notification code to refuse by answering 1. At 0 it matches none of the codes these
    // tests meet.
    uint32_t veto = 0;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_NOTIFY) {
            const auto* h = reinterpret_cast<const NmHdr*>(l);
            // Only these codes are read as NmTreeView. Others, such as NM_CLICK or TVN_KEYDOWN,
            // come with a different block, and reading tree fields from it would give garbage.
            const bool tree_block = h->code == TVN_SELCHANGING || h->code == TVN_SELCHANGED || h->code == TVN_ITEMEXPANDING ||
                                    h->code == TVN_ITEMEXPANDED || h->code == TVN_DELETEITEM;
            if (tree_block) {
                const auto* tv = reinterpret_cast<const NmTreeView*>(l);
                notes.push_back({h->code, tv->action, tv->item_old.item, tv->item_new.item});
            } else {
                notes.push_back({h->code, 0, 0, 0});
            }
            // The note is already stored, so a refused notification still shows up in `notes`.
            if (h->code == veto) return 1;
        }
        return Parent::window_proc(m, w, l);
    }
    std::vector<uint32_t> codes() const {
        std::vector<uint32_t> out;
        for (const TreeNote& n : notes) out.push_back(n.code);
        return out;
    }
};

// Trees live in a second top window, `frame`, whose object is `owner`; the inherited `parent`
// hears nothing from them. Call tree() before any other helper, because it sets the `view` they
// all use.
class TreeViews : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        frame = wintest::make_top(&owner, WS_OVERLAPPEDWINDOW, 400, 300);
        show_window(frame, SW_SHOW);
    }

    // Without an object, the cast relies on the window class attaching a TreeView of its own. An
    // object passed in must itself be a TreeView.
    Hwnd tree(Wnd* object = nullptr) {
        const Hwnd h = create_window(0, "SysTreeView32", "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES |
                                     TVS_LINESATROOT, 10, 10, 200, 200, frame, 13, object);
        view = static_cast<TreeView*>(Wnd::from_handle(h));
        return h;
    }

    // `after` is TVI_FIRST, TVI_LAST, TVI_SORT or the handle of a sibling. The answer is the new
    // item's handle, or 0 if the parent or sibling does not exist.
    Htreeitem add(const char* text, Htreeitem parent = TVI_ROOT, Htreeitem after = TVI_LAST) {
        return view->insert_item(text, 0, 0, parent, after);
    }

    // Walks the siblings in order until get_next_item answers 0. A parent of 0 stands for the top
    // level, whose first item is asked for with TVGN_ROOT.
    std::vector<std::string> children_of(Htreeitem parent) {
        std::vector<std::string> out;
        for (Htreeitem c = view->get_next_item(parent, parent ? TVGN_CHILD : TVGN_ROOT); c; c = view->get_next_item(c, TVGN_NEXT)) {
            out.push_back(view->get_item_text(c));
        }
        return out;
    }

    // Asks for all state bits and leaves it to the caller to mask the ones of interest. The
    // message's answer is not checked, so the item has to exist.
    uint32_t state_of(Htreeitem item) {
        TvItem it;
        it.mask = TVIF_STATE | TVIF_HANDLE;
        it.item = item;
        it.state_mask = 0xFFFFFFFFu;
        send_message(view->hwnd(), TVM_GETITEM, 0, reinterpret_cast<LParam>(&it));
        return it.state;
    }

    bool item_rect(Htreeitem item, bool text_only, Rect* out) { return view->get_item_rect(item, out, text_only); }

    TreeParent owner;
    Hwnd frame = 0;
    TreeView* view = nullptr;
};

TEST_F(TreeViews, ItemsGoWhereAskedAndHandlesNeverComeBack) {
    tree();
    const Htreeitem b = add("b");
    add("a", TVI_ROOT, TVI_FIRST);
    add("c");
    // The list grows from b to a, b, then a, b, c, and B2 goes in right behind b.
    add("B2", TVI_ROOT, b);
    EXPECT_EQ(children_of(0), (std::vector<std::string>{"a", "b", "B2", "c"}));
    const Htreeitem sorted = add("x");
    for (const char* t : {"pear", "Apple", "fig"}) add(t, sorted, TVI_SORT);
    EXPECT_EQ(children_of(sorted), (std::vector<std::string>{"Apple", "fig", "pear"}));
    // Four items from the first part, "x" and its three children make 8.
    EXPECT_EQ(send_message(view->hwnd(), TVM_GETCOUNT), 8);
    EXPECT_EQ(view->get_next_item(view->get_next_item(sorted, TVGN_CHILD), TVGN_PARENT), sorted);
    // The two failed insertions must add nothing: the later count of 4 would show it if they did.
    EXPECT_EQ(add("orphan", 999999), 0u) << "no such parent";
    EXPECT_EQ(add("lost", TVI_ROOT, 999999), 0u) << "no such sibling";
    EXPECT_TRUE(view->delete_item(sorted));
    // Deleting "x" takes its three children along, 8 - 4 = 4.
    EXPECT_EQ(send_message(view->hwnd(), TVM_GETCOUNT), 4);
    EXPECT_EQ(view->get_item_text(sorted), "") << "a deleted item's handle names nothing";
    EXPECT_FALSE(view->select_item(sorted));
    // If handles were used again, one kept from a deleted item would silently name another.
    EXPECT_NE(add("new"), sorted);
}

TEST_F(TreeViews, ASelectionByCallNotifiesAlsoWhenSelectingNone) {
    tree();
    const Htreeitem a = add("a");
    const Htreeitem b = add("b");
    owner.notes.clear();
    EXPECT_TRUE(view->select_item(a));
    EXPECT_TRUE(view->select_item(b));
    EXPECT_TRUE(view->select_item(b));  // the same again: no change, nothing said
    EXPECT_TRUE(view->select_item(0));
    // Each real change gives a pair, changing before changed, with 0 standing for no item. Four
    // calls give six notes because the repeated selection of b gives none.
    const std::vector<TreeNote> expected = {
        {TVN_SELCHANGING, TVC_UNKNOWN, 0, a}, {TVN_SELCHANGED, TVC_UNKNOWN, 0, a},
        {TVN_SELCHANGING, TVC_UNKNOWN, a, b}, {TVN_SELCHANGED, TVC_UNKNOWN, a, b},
        {TVN_SELCHANGING, TVC_UNKNOWN, b, 0}, {TVN_SELCHANGED, TVC_UNKNOWN, b, 0},
    };
    ASSERT_EQ(owner.notes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(owner.notes[i].code, expected[i].code);
        EXPECT_EQ(owner.notes[i].action, expected[i].action);
        EXPECT_EQ(owner.notes[i].old_item, expected[i].old_item);
        EXPECT_EQ(owner.notes[i].new_item, expected[i].new_item);
    }
    EXPECT_EQ(view->get_selected_item(), 0u);
    // Refusing the first half of the pair must stop the change: the call answers false, and
    // neither the selection nor the item's state bit moves.
    owner.veto = TVN_SELCHANGING;
    EXPECT_FALSE(view->select_item(a));
    EXPECT_EQ(view->get_selected_item(), 0u);
    EXPECT_EQ(state_of(a) & TVIS_SELECTED, 0u);
}

TEST_F(TreeViews, AnItemRemembersItWasExpandedOnce) {
    const Hwnd h = tree();
    const Htreeitem parent = add("parent");
    const Htreeitem child = add("child", parent);
    const Htreeitem leaf = add("leaf");
    EXPECT_FALSE(view->expand(leaf, TVE_EXPAND)) << "nothing to expand";
    owner.notes.clear();
    EXPECT_TRUE(view->expand(parent, TVE_EXPAND));
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(owner.notes[0].action, TVE_EXPAND);
    EXPECT_EQ(owner.notes[0].new_item, parent);
    EXPECT_EQ(state_of(parent) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    owner.notes.clear();
    // The toggle finds the item collapsed and expands it again, which is the state the click below
    // starts from.
    view->expand(parent, TVE_COLLAPSE);
    view->expand(parent, TVE_TOGGLE);
    EXPECT_TRUE(owner.notes.empty()) << "once expanded, the program's expanding says nothing";
    EXPECT_EQ(state_of(parent) & TVIS_EXPANDED, TVIS_EXPANDED);

    // The user's click on the button always notifies.
    Rect row;
    ASSERT_TRUE(item_rect(parent, false, &row));
    // The click has to land on the button and not on the text: x is 19 / 2 = 9 in whole numbers, y
    // the middle of the item's row.
    const int32_t button_x = 19 / 2;
    click(h, Point{button_x, row.top + row.height() / 2});
    // The tree gets the focus from this click, so NM_SETFOCUS comes first and the expanding note
    // is at index 1.
    EXPECT_EQ(owner.codes(), (std::vector<uint32_t>{NM_SETFOCUS, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, NM_CLICK}));
    EXPECT_EQ(owner.notes[1].action, TVE_COLLAPSE);
    EXPECT_EQ(state_of(parent) & TVIS_EXPANDED, 0u);
    Rect hidden;
    EXPECT_FALSE(item_rect(child, false, &hidden)) << "a collapsed parent hides its child";
    // A refused expanding changes nothing.
    owner.veto = TVN_ITEMEXPANDING;
    // The row measured earlier still holds, since collapsing the parent hides the rows below it
    // and leaves its own in place.
    click(h, Point{button_x, row.top + row.height() / 2});
    EXPECT_EQ(state_of(parent) & TVIS_EXPANDED, 0u);
}

// Clears the selection after every click, so that choosing the same item again notifies again.
class ChoosingTree : public TreeView {
public:
    std::vector<Htreeitem> chosen;

protected:
    MSGMAP_DECLARE()
    void on_click(NmHdr*, LResult*) { select_item(0); }
    // The clearing in on_click raises this notification too, with no new item. Without the test
    // each click would also add a 0 to `chosen`.
    void on_selected(NmHdr* h, LResult*) {
        const auto* tv = reinterpret_cast<const NmTreeView*>(h);
        if (tv->item_new.item) chosen.push_back(tv->item_new.item);
    }
};

// The notifications go to the parent window. The reflecting entries let the tree handle its own
// when they are handed back to it.
MSGMAP_BEGIN(ChoosingTree, TreeView)
    REFLECT_NOTIFY_ENTRY(NM_CLICK, on_click)
    REFLECT_NOTIFY_ENTRY(TVN_SELCHANGED, on_selected)
MSGMAP_END()

TEST_F(TreeViews, AClickSelectsBeforeTheClickIsReported) {
    ChoosingTree choosing;
    const Hwnd h = tree(&choosing);
    const Htreeitem a = add("apple");
    add("banana");
    Rect text;
    ASSERT_TRUE(item_rect(a, true, &text));
    const Point on_a{text.left + 3, text.top + 3};
    // Each click selects a, which is recorded, and then reports the click, whose handler clears
    // the selection. The second click therefore finds nothing selected and is recorded again.
    click(h, on_a);
    click(h, on_a);
    EXPECT_EQ(choosing.chosen, (std::vector<Htreeitem>{a, a}));
    // This proves the order: were the click reported before the selection, a would still be
    // selected now.
    EXPECT_EQ(view->get_selected_item(), 0u);
    // A click beside the text selects nothing.
    choosing.chosen.clear();
    // x = 190 is near the right edge of the 200 wide tree, on the same row but far past the short
    // text.
    click(h, Point{190, text.top + 3});
    EXPECT_TRUE(choosing.chosen.empty());
}

TEST_F(TreeViews, DeletingTellsAboutEveryItemChildrenFirst) {
    tree();
    const Htreeitem top = add("top");
    const Htreeitem mid = add("mid", top);
    const Htreeitem low = add("low", mid);
    const Htreeitem other = add("other");
    // The selected item is among those deleted, yet the loop below accepts nothing but
    // TVN_DELETEITEM, so losing the selection this way must not be notified.
    view->select_item(low);
    owner.notes.clear();
    EXPECT_TRUE(view->delete_item(top));
    std::vector<Htreeitem> gone;
    for (const TreeNote& n : owner.notes) {
        EXPECT_EQ(n.code, TVN_DELETEITEM);
        gone.push_back(n.old_item);
    }
    EXPECT_EQ(gone, (std::vector<Htreeitem>{low, mid, top}));
    EXPECT_EQ(view->get_selected_item(), 0u);
    // TVI_ROOT in place of an item empties the whole tree, here the remaining "other".
    EXPECT_TRUE(send_message(view->hwnd(), TVM_DELETEITEM, 0, static_cast<LParam>(TVI_ROOT)));
    EXPECT_EQ(send_message(view->hwnd(), TVM_GETCOUNT), 0);
    EXPECT_EQ(view->get_item_text(other), "");
}

TEST_F(TreeViews, SelectingAHiddenItemExpandsItsAncestors) {
    tree();
    const Htreeitem top = add("top");
    const Htreeitem mid = add("mid", top);
    const Htreeitem low = add("low", mid);
    // "top" is collapsed and is the only item at its level, so no shown item follows it.
    EXPECT_EQ(view->get_next_item(top, TVGN_NEXTVISIBLE), 0u);
    view->select_item(low);
    EXPECT_EQ(state_of(top) & TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ(state_of(mid) & TVIS_EXPANDED, TVIS_EXPANDED);
    EXPECT_EQ(view->get_next_item(top, TVGN_NEXTVISIBLE), mid);
    EXPECT_EQ(view->get_next_item(mid, TVGN_NEXTVISIBLE), low);
    // Collapsing an ancestor moves the selection to it.
    view->expand(top, TVE_COLLAPSE);
    // "low" was selected and is hidden by the collapse.
    EXPECT_EQ(view->get_selected_item(), top);
}

TEST_F(TreeViews, KeysWalkTheShownItems) {
    const Hwnd h = tree();
    const Htreeitem top = add("top");
    const Htreeitem kid = add("kid", top);
    const Htreeitem next = add("next");
    // key_press names no window, so the keys reach the tree only through the focus. Taking it
    // before the notes are cleared also keeps NM_SETFOCUS out of them.
    set_focus(h);
    view->select_item(top);
    owner.notes.clear();
    struct Step {
        uint32_t vk;
        Htreeitem selected;
        bool top_expanded;
    };
    // Down skips the hidden "kid" and reaches "next". The first Right only expands "top", the
    // second steps into it; likewise the first Left goes back to the parent and the second
    // collapses it.
    for (const Step& s : {Step{VK_DOWN, next, false}, Step{VK_UP, top, false}, Step{VK_RIGHT, top, true},
                          Step{VK_RIGHT, kid, true}, Step{VK_LEFT, top, true}, Step{VK_LEFT, top, false}}) {
        SCOPED_TRACE(s.vk);
        plat::testing::key_press(s.vk);
        plat::testing::process_pending();
        EXPECT_EQ(view->get_selected_item(), s.selected);
        EXPECT_EQ((state_of(top) & TVIS_EXPANDED) != 0, s.top_expanded);
    }
    EXPECT_EQ(owner.notes.front().code, TVN_KEYDOWN);
    // The first key gives the key note, then the changing and changed pair, which puts the changed
    // one at index 2.
    EXPECT_EQ(owner.notes[2].code, TVN_SELCHANGED);
    EXPECT_EQ(owner.notes[2].action, TVC_BYKEYBOARD);
}

}  // namespace
