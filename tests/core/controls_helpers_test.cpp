// show_control_ids, listbox_item_height, create_tooltip and limit_edit_text on
// real controls.
#include <gtest/gtest.h>

#include <string>

#include "core/control_helpers.h"
#include "plat/controls.h"
#include "plat/window.h"

namespace {

// Gives each test its own pop-up dialog to put controls in. SetUp registers the class again every
// time without looking at the result; the check on the window handle is what counts, and the test
// body is skipped if it fails.
class ControlHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        plat::WndClass wc;
        wc.class_name = "CoreControlHelpersTest";
        plat::register_class(wc);
        dialog =
            plat::create_window(0, "CoreControlHelpersTest", "Dialog", plat::WS_POPUP, 0, 0, 300, 200, 0, 0, nullptr);
        ASSERT_NE(dialog, 0u);
    }
    // Only the dialog is destroyed, so controls a test leaves behind rely on going with their
    // parent.
    void TearDown() override { plat::destroy_window(dialog); }
    // Adds WS_CHILD itself, so callers pass only the styles special to the control. The check is
    // an EXPECT because ASSERT needs a function that returns void; after a failure the caller gets
    // handle 0.
    plat::Hwnd control(plat::Hwnd parent, const char* cls, const char* text, uint32_t style, uint32_t id) {
        const plat::Hwnd h =
            plat::create_window(0, cls, text, plat::WS_CHILD | style, 0, 0, 80, 60, parent, id, nullptr);
        EXPECT_NE(h, 0u) << cls;
        return h;
    }
    plat::Hwnd dialog = 0;
};

TEST_F(ControlHelpers, ShowControlIdsWritesTheIdIntoEachKindOfControl) {
    struct Case {
        const char* cls;
        uint32_t style;
        uint32_t id;
    };
    // The class names vary in case on purpose of the check: matching must ignore it. The last id,
    // 0x12345, keeps 0x2345, which is 9029.
    const Case texts[] = {
        {"EDIT", plat::WS_BORDER, 101},
        {"Button", plat::BS_PUSHBUTTON, 102},
        {"button", plat::BS_AUTOCHECKBOX, 103},
        {"BUTTON", plat::BS_GROUPBOX, 0x12345},  // only the low 16 bits are shown
    };
    plat::Hwnd made[std::size(texts)] = {};
    for (size_t i = 0; i < std::size(texts); ++i) {
        made[i] = control(dialog, texts[i].cls, "Old", texts[i].style, texts[i].id);
    }
    const plat::Hwnd combo = control(dialog, "COMBOBOX", "", plat::CBS_DROPDOWNLIST, 201);
    const plat::Hwnd list = control(dialog, "ListBox", "", plat::WS_BORDER, 202);
    // An item that is already there and selected proves that the new one takes over the selection.
    plat::send_message(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>("Zeta"));
    plat::send_message(list, plat::LB_SETCURSEL, 0);
    const plat::Hwnd label = control(dialog, "STATIC", "Label", 0, 301);
    plat::WndClass wc;
    wc.class_name = "CoreControlHelpersPane";
    plat::register_class(wc);
    const plat::Hwnd pane = control(dialog, "CoreControlHelpersPane", "Pane", 0, 302);
    // Sits one level below the pane, so the walk has to reach grandchildren even though the pane
    // itself keeps its text.
    const plat::Hwnd nested = control(pane, "EDIT", "Deep", 0, 401);

    show_control_ids(dialog);

    const char* const expected[] = {"ID=101", "ID=102", "ID=103", "ID=9029"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(plat::get_window_text(made[i]), expected[i]) << texts[i].cls << " " << texts[i].id;
    }
    // CB_GETLBTEXT and LB_GETTEXT are given no buffer size, so this must have room for the longest
    // item and its end mark.
    char item[32] = {};
    EXPECT_EQ(plat::send_message(combo, plat::CB_GETCOUNT), 1);
    ASSERT_EQ(plat::send_message(combo, plat::CB_GETCURSEL), 0);
    plat::send_message(combo, plat::CB_GETLBTEXT, 0, reinterpret_cast<plat::LParam>(item));
    EXPECT_STREQ(item, "ID=201");
    ASSERT_EQ(plat::send_message(list, plat::LB_GETCOUNT), 2);
    // The new item is selected wherever it lands among the ones already there.
    const plat::LResult selected = plat::send_message(list, plat::LB_GETCURSEL);
    // With no selection the answer is negative, and the cast below would turn it into a huge
    // index.
    ASSERT_GE(selected, 0);
    plat::send_message(list, plat::LB_GETTEXT, static_cast<plat::WParam>(selected),
                       reinterpret_cast<plat::LParam>(item));
    EXPECT_STREQ(item, "ID=202");
    EXPECT_EQ(plat::get_window_text(label), "Label");
    EXPECT_EQ(plat::get_window_text(pane), "Pane");
    EXPECT_EQ(plat::get_window_text(nested), "ID=401");
    EXPECT_EQ(plat::get_window_text(dialog), "Dialog");
}

TEST_F(ControlHelpers, ListboxItemHeightIsTheDefaultFontsRow) {
    EXPECT_EQ(listbox_item_height(), 13);
    // The probe list box is gone again.
    plat::enum_top_level_windows([](plat::Hwnd top) {
        // Returning true keeps the enumeration going, so every top-level window is looked at.
        EXPECT_FALSE(is_control_class(top, "LISTBOX"));
        return true;
    });
}

TEST_F(ControlHelpers, CreateTooltipCoversTheWholeWindowWithOneTool) {
    const plat::Hwnd button = control(dialog, "BUTTON", "Go", plat::BS_PUSHBUTTON, 7);
    std::string text = "Starts the run";
    const plat::Hwnd tip = create_tooltip(0, button, text.c_str());
    // A 0 is accepted only if a plain attempt to create the class fails as well. If the probe
    // succeeds, the fault lies with create_tooltip and the ASSERT fails; otherwise the test is
    // skipped.
    if (tip == 0) {
        // Answering 0 is right when the class cannot be made; the layer may not
        // have it yet.
        const plat::Hwnd probe =
            plat::create_window(0, "tooltips_class32", "", plat::WS_POPUP, 0, 0, 0, 0, button, 0, nullptr);
        ASSERT_EQ(probe, 0u) << "a tooltip could be made, so create_tooltip must not fail";
        GTEST_SKIP() << "the layer has no tooltips yet";
    }
    EXPECT_TRUE(is_control_class(tip, "TOOLTIPS_CLASS32"));
    // A pop-up's owner is the top-level window of the window it was made for.
    EXPECT_EQ(plat::get_window(tip, plat::GW_OWNER), dialog);
    EXPECT_NE(static_cast<uint32_t>(plat::get_window_long(tip, plat::GWL_STYLE)) & plat::TTS_ALWAYSTIP, 0u);
    EXPECT_EQ(plat::send_message(tip, plat::TTM_GETTOOLCOUNT), 1);

    char shown[80] = {};
    plat::ToolInfo tool;
    // A tool is found by its window and id together. Both are the button, because with
    // TTF_IDISHWND the id is itself a window handle.
    tool.hwnd = button;
    tool.id = button;
    tool.text = shown;
    plat::send_message(tip, plat::TTM_GETTEXT, 0, reinterpret_cast<plat::LParam>(&tool));
    EXPECT_STREQ(shown, "Starts the run");
    // A fresh struct, so the flags checked below come from this reply and not from the earlier
    // call.
    plat::ToolInfo info;
    info.hwnd = button;
    info.id = button;
    ASSERT_NE(plat::send_message(tip, plat::TTM_GETTOOLINFO, 0, reinterpret_cast<plat::LParam>(&info)), 0);
    // Masking first lets other flags be set while still demanding both of these. TTF_SUBCLASS lets
    // the tooltip watch the button's mouse messages itself, with no relaying by the dialog.
    EXPECT_EQ(info.flags & (plat::TTF_IDISHWND | plat::TTF_SUBCLASS), plat::TTF_IDISHWND | plat::TTF_SUBCLASS);
    plat::destroy_window(tip);
}

TEST_F(ControlHelpers, LimitEditTextStopsTyping) {
    struct Case {
        int32_t limit;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {3, "abcdef", "abc"},
        {1, "xy", "x"},
        {10, "short", "short"},
    };
    for (const Case& c : cases) {
        const plat::Hwnd edit = control(dialog, "EDIT", "", plat::WS_BORDER, 50);
        limit_edit_text(edit, c.limit);
        // The text goes in as single WM_CHAR messages because the limit is on typing. With limit
        // 3, "abcdef" keeps its first three characters and the rest are refused.
        for (const char* p = c.typed; *p != '\0'; ++p) {
            // Going through unsigned char keeps a character above 127 from being widened as a
            // negative number.
            plat::send_message(edit, plat::WM_CHAR, static_cast<plat::WParam>(static_cast<unsigned char>(*p)));
        }
        EXPECT_EQ(plat::get_window_text(edit), c.kept) << c.limit;
        plat::destroy_window(edit);
    }
}

}  // namespace
