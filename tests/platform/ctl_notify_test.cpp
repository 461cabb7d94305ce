// What each control tells its parent: a user's action notifies after the state has changed; a
// change made by a call or message notifies only where the old controls did.
#include <functional>
#include "ctl_test_util.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// One row of the table. The codes must match exactly and in order, so an empty list demands
// silence.
struct NotifyCase {
    const char* name;
    const char* cls;
    uint32_t style;
    std::function<void(Hwnd)> prepare;  // before listening (may be empty)
    std::function<void(Hwnd)> act;
    std::vector<uint16_t> codes;  // WM_COMMAND codes from the control, in order
    int check_then;               // BM_GETCHECK when the first one arrived (-1: not asked)
};

// Half the client size in client coordinates: (60, 12) if the client area is the full 120 x 24.
void click_middle(Hwnd hwnd) {
    const Rect r = client_rect(hwnd);
    plat::testing::click(hwnd, Point{r.width() / 2, r.height() / 2});
    plat::testing::process_pending();
}

void set_text(Hwnd hwnd, const char* text) { send_message(hwnd, WM_SETTEXT, 0, reinterpret_cast<LParam>(text)); }

// Adding strings selects none of them, so a later Down key has a selection change to report.
void fill_list(Hwnd h) {
    for (const char* t : {"one", "two", "three"}) send_message(h, LB_ADDSTRING, 0, reinterpret_cast<LParam>(t));
}

void fill_combo(Hwnd h) {
    for (const char* t : {"one", "two", "three"}) send_message(h, CB_ADDSTRING, 0, reinterpret_cast<LParam>(t));
}

// The focus is set first because key_press names no window. That is why a focus code comes before
// the selection code in the cases that use this.
void press(Hwnd h, uint32_t vk) {
    set_focus(h);
    plat::testing::key_press(vk);
    plat::testing::process_pending();
}

class NotifyTable : public ControlTest {};

TEST_F(NotifyTable, UserActionsNotifyAfterTheChangeAndCallsMostlyDoNot) {
    // Neighbouring cases differ in one point to show where the rule turns. WM_SETTEXT makes a
    // single-line edit report EN_CHANGE but not a multi-line one, while typing makes both report
    // it.
    const std::vector<NotifyCase> cases = {
        {"check box click", "BUTTON", BS_AUTOCHECKBOX, {}, click_middle, {BN_CLICKED}, BST_CHECKED},
        {"radio click", "BUTTON", BS_AUTORADIOBUTTON, {}, click_middle, {BN_CLICKED}, BST_CHECKED},
        {"push button click", "BUTTON", BS_PUSHBUTTON, {}, click_middle, {BN_CLICKED}, -1},
        {"BM_SETCHECK", "BUTTON", BS_AUTOCHECKBOX, {}, [](Hwnd h) { send_message(h, BM_SETCHECK, BST_CHECKED); }, {}, -1},
        {"BM_CLICK on a check box", "BUTTON", BS_AUTOCHECKBOX, {}, [](Hwnd h) { send_message(h, BM_CLICK); },
         {BN_CLICKED}, BST_CHECKED},
        // The number some callers pass as wParam sets no state.
        {"BM_CLICK ignores wParam", "BUTTON", BS_AUTOCHECKBOX, {}, [](Hwnd h) { send_message(h, BM_CLICK, BST_UNCHECKED); },
         {BN_CLICKED}, BST_CHECKED},
        {"BM_CLICK on a hidden button", "BUTTON", BS_PUSHBUTTON, {},
         [](Hwnd h) {
             // Hiding does not stop BM_CLICK from notifying; disabling, in the next case, does.
             show_window(h, SW_HIDE);
             send_message(h, BM_CLICK);
         },
         {BN_CLICKED}, -1},
        {"BM_CLICK on a disabled button", "BUTTON", BS_PUSHBUTTON, {},
         [](Hwnd h) {
             enable_window(h, false);
             send_message(h, BM_CLICK);
         },
         {}, -1},
        {"click on a disabled button", "BUTTON", BS_PUSHBUTTON, {},
         [](Hwnd h) {
             enable_window(h, false);
             click_middle(h);
         },
         {}, -1},
        {"WM_SETTEXT on a single-line edit", "EDIT", WS_BORDER | ES_AUTOHSCROLL, {}, [](Hwnd h) { set_text(h, "abc"); },
         {EN_CHANGE}, -1},
        {"WM_SETTEXT on a multi-line edit", "EDIT", WS_BORDER | ES_MULTILINE, {}, [](Hwnd h) { set_text(h, "abc"); }, {}, -1},
        {"typing into an edit", "EDIT", WS_BORDER | ES_AUTOHSCROLL, {},
         [](Hwnd h) {
             // Taking the focus reports EN_SETFOCUS, then each of the two characters brings its
             // own EN_CHANGE.
             set_focus(h);
             plat::testing::type_text("ab");
             plat::testing::process_pending();
         },
         {EN_SETFOCUS, EN_CHANGE, EN_CHANGE}, -1},
        {"typing into a multi-line edit", "EDIT", WS_BORDER | ES_MULTILINE, {},
         [](Hwnd h) {
             set_focus(h);
             plat::testing::type_text("a");
             plat::testing::process_pending();
         },
         {EN_SETFOCUS, EN_CHANGE}, -1},
        {"EM_REPLACESEL", "EDIT", WS_BORDER | ES_AUTOHSCROLL, {},
         [](Hwnd h) { send_message(h, EM_REPLACESEL, 0, reinterpret_cast<LParam>("x")); }, {}, -1},
        {"LB_SETCURSEL", "LISTBOX", LBS_NOTIFY, fill_list, [](Hwnd h) { send_message(h, LB_SETCURSEL, 1); }, {}, -1},
        {"list box key", "LISTBOX", LBS_NOTIFY, fill_list, [](Hwnd h) { press(h, VK_DOWN); },
         {LBN_SETFOCUS, LBN_SELCHANGE}, -1},
        {"CB_SETCURSEL", "COMBOBOX", CBS_DROPDOWNLIST, fill_combo, [](Hwnd h) { send_message(h, CB_SETCURSEL, 1); }, {},
         -1},
        {"arrow key on a closed combo box", "COMBOBOX", CBS_DROPDOWNLIST, fill_combo, [](Hwnd h) { press(h, VK_DOWN); },
         {CBN_SETFOCUS, CBN_SELCHANGE}, -1},
        {"scroll position set", "SCROLLBAR", SBS_HORZ, [](Hwnd h) { send_message(h, SBM_SETRANGE, 0, 9); },
         [](Hwnd h) { set_scroll_pos(h, SB_CTL, 4); }, {}, -1},
    };
    uint32_t id = 100;
    for (const NotifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is raised before use, so the first control gets 101 and no two cases share one.
        const Hwnd control = make(c.cls, c.style, 10, 10, 120, 24, ++id);
        ASSERT_NE(control, 0u);
        if (c.prepare) c.prepare(control);
        // Creation and prepare may have notified already. Emptying the record here leaves only
        // what act causes.
        parent.commands.clear();
        c.act(control);
        EXPECT_EQ(parent.codes_from(control), c.codes);
        // The parent noted the check state as the first command arrived. Finding BST_CHECKED there
        // proves that the box changed before it notified; reading it after act could not show the
        // order. The test for empty keeps front() valid if no command came.
        if (c.check_then >= 0 && !parent.commands.empty()) {
            EXPECT_EQ(parent.commands.front().check_then, c.check_then);
        }
        // The next control takes the same place, so this one is destroyed and its leftover
        // messages are run first.
        destroy_window(control);
        plat::testing::process_pending();
    }
}

TEST_F(NotifyTable, ATreeSelectionMadeByACallNotifiesToo) {
    TreeView* tree = nullptr;
    const Hwnd h = make("SysTreeView32", TVS_HASBUTTONS, 10, 10, 120, 80, 130);
    tree = static_cast<TreeView*>(Wnd::from_handle(h));
    const Htreeitem item = tree->insert_item("item", 0, 0);
    // Emptied after the insertion, so that the two notifications counted below belong to
    // select_item.
    parent.notifies.clear();
    tree->select_item(item);
    // An assertion that stops the test, because the lines after it index both entries.
    ASSERT_EQ(parent.notifies.size(), 2u);
    EXPECT_EQ(parent.notifies[0].code, TVN_SELCHANGING);
    EXPECT_EQ(parent.notifies[1].code, TVN_SELCHANGED);
    EXPECT_EQ(parent.notifies[1].id, 130u);
}

}  // namespace
