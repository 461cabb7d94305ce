// Input of controls goes through their messages first: takeovers and derived classes see it and
// may keep it; modality and disabling hold for controls as for any window.
#include "../../platform/src/modal_loop.h"
#include "ctl_test_util.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// Each test runs with the window active (Qt hands input to the control's widget) and inactive
// (input reaches the window and the layer hands it on).
class ControlInput : public ControlTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (GetParam()) activate();
    }
};

WndProc g_button_previous = nullptr;
int g_swallowed = 0;

LResult swallow_button_down(Hwnd h, Uint m, WParam w, LParam l) {
    if (m == WM_LBUTTONDOWN) {
        ++g_swallowed;
        return 0;
    }
    return call_window_proc(g_button_previous, h, m, w, l);
}

TEST_P(ControlInput, ATakeoverThatKeepsTheButtonDownStopsTheClick) {
    const Hwnd button = make("BUTTON", BS_PUSHBUTTON, 10, 10, 80, 24, 3, "Push");
    g_swallowed = 0;
    g_button_previous = set_window_proc(button, &swallow_button_down);
    click(button, Point{10, 10});
    EXPECT_EQ(g_swallowed, 1);
    EXPECT_TRUE(parent.codes_from(button).empty());
    EXPECT_NE(get_focus(), button) << "the default step that focuses never ran";
    set_window_proc(button, g_button_previous);
    click(button, Point{10, 10});
    EXPECT_EQ(parent.codes_from(button), std::vector<uint16_t>{BN_CLICKED});
}

// An edit that takes Tab for itself and keeps digits out, as a grid's cell editor might.
class CellEdit : public Edit {
public:
    std::vector<uint32_t> keys_after_default;
    std::string text_at_tab;

protected:
    MSGMAP_DECLARE()
    LResult on_get_dlg_code(WParam w, LParam l) { return default_proc(WM_GETDLGCODE, w, l) | DLGC_WANTTAB; }
    LResult on_key_down(WParam w, LParam l) {
        default_proc(WM_KEYDOWN, w, l);
        keys_after_default.push_back(static_cast<uint32_t>(w));
        if (w == VK_TAB) text_at_tab = get_window_text(hwnd());
        return 0;
    }
    LResult on_char(WParam w, LParam l) {
        if (w >= '0' && w <= '9') return 0;
        return default_proc(WM_CHAR, w, l);
    }
};

MSGMAP_BEGIN(CellEdit, Edit)
    MSG_ENTRY(WM_GETDLGCODE, on_get_dlg_code)
    MSG_ENTRY(WM_KEYDOWN, on_key_down)
    MSG_ENTRY(WM_CHAR, on_char)
MSGMAP_END()

TEST_P(ControlInput, ADerivedEditSeesKeysAndCharactersBeforeTheEditDoes) {
    CellEdit cell;
    const Hwnd h = make("EDIT", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 22, 4, "", &cell);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(send_message(h, WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_HASSETSEL),
              LResult(DLGC_WANTTAB | DLGC_HASSETSEL));
    set_focus(h);
    type("a1b2");
    EXPECT_EQ(get_window_text(h), "ab");
    plat::testing::key_press(VK_LEFT);
    plat::testing::key_press(VK_TAB);
    plat::testing::process_pending();
    EXPECT_EQ(cell.keys_after_default, (std::vector<uint32_t>{'A', '1', 'B', '2', VK_LEFT, VK_TAB}));
    EXPECT_EQ(cell.text_at_tab, "ab");
    EXPECT_EQ(get_focus(), h) << "no Tab walk of Qt's own";
}

TEST_P(ControlInput, AClickFocusesAControlOnlyWhileInputMayReachIt) {
    const Hwnd field = make("EDIT", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 22, 5);
    const Hwnd button = make("BUTTON", BS_PUSHBUTTON, 10, 40, 80, 24, 6, "Push");
    {
        // Another window is modal: the program's windows take no input.
        detail::ModalInputScope modal(0);
        click(field, Point{5, 5});
        click(button, Point{5, 5});
        EXPECT_EQ(get_focus(), 0u);
        EXPECT_TRUE(parent.commands.empty());
    }
    enable_window(top, false);
    click(button, Point{5, 5});
    EXPECT_TRUE(parent.commands.empty()) << "a control of a disabled window takes no input";
    enable_window(top, true);
    click(field, Point{5, 5});
    EXPECT_EQ(get_focus(), field);
    EXPECT_EQ(parent.codes_from(field), std::vector<uint16_t>{EN_SETFOCUS});
}

INSTANTIATE_TEST_SUITE_P(ActiveOrNot, ControlInput, ::testing::Bool());

}  // namespace
