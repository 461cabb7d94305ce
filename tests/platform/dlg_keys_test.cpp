// The dialog keys through the real keyboard path: Enter, Escape, Tab, arrows within a group,
// mnemonics, and controls that keep keys for themselves.
#include <string>
#include <vector>
#include "dlg_test_util.h"
#include "plat/input.h"

using namespace plat;
using dlgtest::commands_to;
using dlgtest::LogDialog;

namespace {

// For controls that are tab stops. The radios 111 and 112 get plain WS_VISIBLE instead, so Tab
// passes them and only arrows, mnemonics or clicks reach them.
constexpr uint32_t kTab = WS_VISIBLE | WS_TABSTOP;

// The order of the entries is the order Tab follows, and the expectations below depend on it: 101,
// 102, 103, 1, 2, 110, 130, 120, then 101 again. WS_GROUP on 110 opens the radio group and
// WS_GROUP on 130 ends it after 112. Control 120 carries its own WS_GROUP and is last, which makes
// it a group of one. Moving or inserting a control changes the expected ids.
const DialogControl kKeyControls[] = {
    {"STATIC", -1, "&Name:", 5, 5, 30, 8, WS_VISIBLE},
    {"EDIT", 101, "", 40, 5, 60, 12, kTab},
    {"EDIT", 102, "", 40, 20, 60, 30, kTab | ES_MULTILINE | ES_WANTRETURN},
    {"BUTTON", 103, "&Apply", 110, 5, 50, 14, kTab},
    {"BUTTON", 1, "OK", 110, 22, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", 2, "&Continue", 110, 39, 50, 14, kTab},
    {"BUTTON", 110, "&Red", 5, 60, 40, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {"BUTTON", 111, "Gr&een", 5, 72, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"BUTTON", 112, "&Blue", 5, 84, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"TestTabKeeper", 130, "", 60, 75, 40, 20, kTab | WS_GROUP},
    {"BUTTON", 120, "Chec&k", 60, 60, 40, 10, kTab | WS_GROUP | BS_AUTOCHECKBOX},
};
// WS_VISIBLE is added because create() leaves a dialog without it hidden, and these tests set the
// focus directly after create().
const DialogTemplate kKeys = dlgtest::make_template(kKeyControls, dlgtest::kDialogStyle | WS_VISIBLE);

class DialogKeys : public dlgtest::DialogTest {};

// Gives 0 when nothing has the focus. No row expects 0, so a lost focus shows up as a mismatch.
uint32_t focused_id() {
    const Hwnd f = get_focus();
    return f ? get_dlg_ctrl_id(f) : 0;
}

// Searches the whole shared log, so the caller clears it before the key press. It can find only
// windows that log their messages, which is why the table test asks it about control 130 alone.
bool got_key(Hwnd hwnd, Uint message, WParam key) {
    for (const wintest::Logged& l : wintest::logged({message})) {
        if (l.hwnd == hwnd && l.wparam == key) return true;
    }
    return false;
}

// Each row builds a new dialog, focuses one control, presses one key and compares the commands,
// the focus and, for an edit, its text. The new dialog keeps typed text, checked radios and focus
// from carrying over to the next row.
TEST_F(DialogKeys, EachKeyReachesTheDialogOrTheControlThatAsksForIt) {
    using plat::testing::MOD_ALT;
    using plat::testing::MOD_SHIFT;
    // Two rows traced: Tab from 110 passes 111 and 112, which are not tab stops, and lands on 130.
    // Enter on 130 gives {1}, because that window asks for Tab only and the dialog turns Enter
    // into its default button's command.
    const struct {
        const char* name;
        uint32_t focus;
        uint32_t key;
        uint32_t modifiers;
        // The ids in the order they arrive. An empty list is a check too: the key must cause no
        // command.
        std::vector<uint32_t> commands;
        uint32_t focus_after;
        const char* typed;  // what the edit focused at the start shows afterwards; null: not an edit
    } cases[] = {
        {"Enter on a push button sends its id", 103, VK_RETURN, 0, {103}, 103, nullptr},
        {"Enter on an edit sends the default button's", 101, VK_RETURN, 0, {1}, 101, ""},
        {"Enter in a multi-line edit that wants it", 102, VK_RETURN, 0, {}, 102, "\r\n"},
        {"Escape sends 2 though control 2 is not Cancel", 101, VK_ESCAPE, 0, {2}, 101, ""},
        {"Tab walks the tab stops", 101, VK_TAB, 0, {}, 102, ""},
        {"Enter on a window that keeps only Tab", 130, VK_RETURN, 0, {1}, 130, nullptr},
        {"Tab from the last wraps", 120, VK_TAB, 0, {}, 101, nullptr},
        {"Shift+Tab walks back and wraps", 101, VK_TAB, MOD_SHIFT, {}, 120, ""},
        {"Tab skips the radios after the group's first", 110, VK_TAB, 0, {}, 130, nullptr},
        {"a control asking for Tab keeps it", 130, VK_TAB, 0, {}, 130, nullptr},
        {"Down moves within the group and chooses", 110, VK_DOWN, 0, {111}, 111, nullptr},
        {"Up wraps within the group", 110, VK_UP, 0, {112}, 112, nullptr},
        {"an arrow in a group of one stays", 120, VK_DOWN, 0, {}, 120, nullptr},
        {"an edit keeps its arrows", 101, VK_DOWN, 0, {}, 101, ""},
        {"Alt+mnemonic clicks a push button", 101, 'A', MOD_ALT, {103}, 101, ""},
        {"Alt+mnemonic focuses and clicks a radio", 101, 'E', MOD_ALT, {111}, 111, nullptr},
        {"Alt+mnemonic of a static focuses past it", 120, 'N', MOD_ALT, {}, 101, nullptr},
        {"a bare letter outside an edit", 120, 'B', 0, {112}, 112, nullptr},
        {"a bare letter inside an edit is typed", 101, 'B', 0, {}, 101, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wintest::message_log().clear();
        LogDialog dlg(kKeys);
        ASSERT_TRUE(dlg.create());
        // Kept because the key may move the focus, while the text and the key log are checked on
        // the control that had it first.
        const Hwnd focus = get_dlg_item(dlg.hwnd(), c.focus);
        set_focus(focus);
        // Drops what creating the dialog and moving the focus logged, so the command list holds
        // only what the key caused.
        wintest::message_log().clear();
        plat::testing::key_press(c.key, c.modifiers);
        // Compares the whole list, so a command sent twice, such as {111, 111} for one arrow,
        // fails as well.
        EXPECT_EQ(commands_to(dlg.hwnd()), c.commands);
        EXPECT_EQ(focused_id(), c.focus_after);
        if (c.typed) {
            EXPECT_EQ(get_window_text(focus), c.typed);
        }
        // Two rows start on 130: the Tab row must find its WM_KEYDOWN in the window's log, the
        // Enter row must not.
        if (c.focus == 130) {
            EXPECT_EQ(got_key(focus, WM_KEYDOWN, c.key), c.key == VK_TAB) << "what the window keeps";
        }
    }
}

// Controls 102 and 103 stand between 101 and 1 in the tab order. With one disabled and the other
// hidden, Tab goes from 101 straight to 1, and Shift+Tab passes the same two on the way back.
TEST_F(DialogKeys, TabSkipsHiddenAndDisabledControls) {
    LogDialog dlg(kKeys);
    ASSERT_TRUE(dlg.create());
    enable_window(get_dlg_item(dlg.hwnd(), 102), false);
    show_window(get_dlg_item(dlg.hwnd(), 103), SW_HIDE);
    set_focus(get_dlg_item(dlg.hwnd(), 101));
    plat::testing::key_press(VK_TAB);
    EXPECT_EQ(focused_id(), 1u);
    plat::testing::key_press(VK_TAB, plat::testing::MOD_SHIFT);
    EXPECT_EQ(focused_id(), 101u);
}

// Has neither a default button nor a control with id 1 or 2, so an expected command 1 or 2 cannot
// come from a button.
const DialogControl kPlainButtons[] = {
    {"EDIT", 101, "", 5, 5, 60, 12, kTab},
    {"BUTTON", 103, "Apply", 80, 5, 50, 14, kTab},
};
// Control 1 keeps the default style although it is disabled, and the edit is the only control left
// that can take the focus.
const DialogControl kDisabledTwo[] = {
    {"EDIT", 101, "", 5, 5, 60, 12, kTab},
    {"BUTTON", 1, "OK", 80, 5, 50, 14, kTab | WS_DISABLED | BS_DEFPUSHBUTTON},
    {"BUTTON", 2, "Cancel", 80, 25, 50, 14, kTab | WS_DISABLED},
};

TEST_F(DialogKeys, EnterAndEscapeWithoutTheirButtons) {
    const DialogTemplate plain = dlgtest::make_template(kPlainButtons, dlgtest::kDialogStyle | WS_VISIBLE);
    const DialogTemplate disabled = dlgtest::make_template(kDisabledTwo, dlgtest::kDialogStyle | WS_VISIBLE);
    const struct {
        const char* name;
        const DialogTemplate* dialog;
        uint32_t set_default;  // 0: none set
        uint32_t key;
        std::vector<uint32_t> commands;
        LParam control;  // lParam of the command: the control's id, or 0 for none
        int beeps;
    } cases[] = {
        {"no default button: Enter sends 1", &plain, 0, VK_RETURN, {1}, 0, 0},
        {"no control 2: Escape sends 2", &plain, 0, VK_ESCAPE, {2}, 0, 0},
        {"a default set by the dialog", &plain, 103, VK_RETURN, {103}, 103, 0},
        {"a disabled default only beeps", &disabled, 0, VK_RETURN, {}, 0, 1},
        {"a disabled control 2 only beeps", &disabled, 0, VK_ESCAPE, {}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogDialog dlg(*c.dialog);
        ASSERT_TRUE(dlg.create());
        // Runs with 0 too. Enter then falls back to command 1, or to a beep where control 1 exists
        // but is disabled.
        dlg.set_def_id(c.set_default);
        set_focus(get_dlg_item(dlg.hwnd(), 101));
        wintest::message_log().clear();
        // The beep counter runs on across rows, so only its difference is compared.
        const int beeps = plat::testing::beep_count();
        plat::testing::key_press(c.key);
        EXPECT_EQ(commands_to(dlg.hwnd()), c.commands);
        EXPECT_EQ(plat::testing::beep_count() - beeps, c.beeps);
        // Unlike commands_to, this sees commands with a nonzero code as well. Rows that expect no
        // command are settled by the list comparison above.
        for (const wintest::Logged& l : wintest::logged({WM_COMMAND})) {
            const Hwnd expected = c.control ? get_dlg_item(dlg.hwnd(), static_cast<uint32_t>(c.control)) : 0;
            EXPECT_EQ(static_cast<Hwnd>(l.lparam), expected);
            EXPECT_EQ(hiword(l.wparam), 0u) << "as a click";
        }
    }
}

// Control 2 is labelled "&Continue" in this template, yet Escape must still end the dialog with
// IDCANCEL.
TEST_F(DialogKeys, EnterAndEscapeEndAModalDialogThroughItsOwnCommands) {
    for (uint32_t key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        LogDialog dlg(kKeys);
        // do_modal() does not return until the dialog ends, so the key has to be pressed from
        // inside. The posted message is served once the dialog's own loop runs.
        dlg.on_init = [](LogDialog& d) {
            post_message(d.hwnd(), WM_USER + 1);
            return true;
        };
        dlg.on_message = [key](Uint m, WParam, LParam, LResult*) {
            if (m == WM_USER + 1) plat::testing::key_press(key);
            return false;
        };
        EXPECT_EQ(dlg.do_modal(), key == VK_RETURN ? IDOK : IDCANCEL);
    }
}

}  // namespace
