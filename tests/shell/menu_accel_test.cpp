// The two menu bars with what an installation takes out of them, their translation, and the
// accelerator keys through the real input path.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "plat/input.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell_harness.h"

namespace {

// Checks the frame's two menu bars and its accelerator keys on a harness with a real frame and
// view. The MenuBars tests load bars through the frame and read the live menu back: its items, its
// translated texts and the view's height during a change. The Accelerators tests put a recording
// procedure in front of the frame's own, press keys through the input layer and compare the
// commands that arrive. Both recording procedures are plain functions, so what they need is kept
// in globals or statics and must be set before messages flow.
std::vector<uint32_t> item_ids(plat::Hmenu popup) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < plat::get_menu_item_count(popup); ++i) ids.push_back(plat::get_menu_item_id(popup, i));
    return ids;
}

class MenuBars : public ShellHarness {
protected:
    // Asks the frame for its menu on each call, since a change of bar can leave an earlier handle
    // out of date.
    plat::Hmenu popup(int position) const { return plat::get_sub_menu(plat::get_menu(frame()), position); }
    // A lookup by command also searches the popups, so an item is found wherever it sits on the
    // bar.
    bool has(uint32_t id) const {
        return plat::get_menu_state(plat::get_menu(frame()), id, plat::MF_BYCOMMAND) != plat::MENU_NO_ITEM;
    }
};

TEST_F(MenuBars, BarTwoHoldsTheStartUpCommands) {
    // The 0 between Open and Exit is the separator, which has no command of its own.
    EXPECT_EQ(item_ids(popup(0)), (std::vector<uint32_t>{CMD_RUN_TUTORIAL, CMD_OPEN, 0, CMD_EXIT}));
    EXPECT_EQ(item_ids(popup(1)), std::vector<uint32_t>{CMD_ABOUT});
    EXPECT_EQ(plat::get_menu_string(plat::get_menu(frame()), 0, plat::MF_BYPOSITION), "&Session");
}

TEST_F(MenuBars, GuidedRunsAndTutorialFollowTheInstallationAcrossBarChanges) {
    const struct {
        const char* name;
        const char* guide_file;  // created in the current folder; nullptr for none
        bool scenario_list;
        bool guided_runs;
        bool tutorial_in_bar_two;
    } cases[] = {
        {"plain", nullptr, false, false, true},
        {"guide file", "guide1.cmd", false, true, true},
        {"guide file in capitals", "GUIDE1.CMD", false, true, true},
        {"scenario list", nullptr, true, false, false},
        {"both", "Guide1.Cmd", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row goes through a full harness cycle by hand; the cycle opened for the last row is
        // closed by the test's own TearDown.
        TearDown();
        SetUp();
        if (c.guide_file) write_file(c.guide_file, "");
        if (c.scenario_list) write_settings("[Config]\nScenarioListMode=1\n");
        // The view reads its settings at creation: make both again over the files.
        plat::destroy_window(frame());
        m_view = std::make_unique<RecordingView>(m_log);
        m_frame = std::make_unique<RecordingFrame>(m_log);
        // The frame gets its view before either window is created, and the view is created second
        // because it needs the frame's handle as parent.
        m_frame->set_view(m_view.get());
        ASSERT_TRUE(m_frame->Create("Harness"));
        ASSERT_TRUE(m_view->Create(m_frame->hwnd()));
        plat::testing::process_pending();  // the start-up message

        for (int32_t bar : {2, 3, 2}) {
            // The first pass checks bar two as start-up left it, loading it only if another bar is
            // up. The later passes go to bar three and back, which shows that the removals are
            // made again on a reload.
            if (bar != 2 || m_frame->menu_bar_id() != 2) m_frame->LoadMenuBar(bar);
            SCOPED_TRACE(bar);
            EXPECT_EQ(has(CMD_GUIDED_RUNS), c.guided_runs);
            // Bar three has the tutorial in each row; only bar two follows the table. With a
            // scenario list it is missing from bar two, present on bar three and missing again on
            // the return.
            EXPECT_EQ(has(CMD_RUN_TUTORIAL), bar == 3 || c.tutorial_in_bar_two);
        }
    }
}

// The heights the main view is given, noted in front of its own procedure.
std::vector<int> g_view_heights;
// The procedure that was replaced, kept in a global because a window procedure cannot carry
// captured state.
plat::WndProc g_view_proc = nullptr;
plat::LResult note_view_height(plat::Hwnd hwnd, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
    // WM_SIZE brings the new client height in the high word of lparam, which is the half
    // get_y_lparam reads.
    if (message == plat::WM_SIZE) g_view_heights.push_back(plat::get_y_lparam(lparam));
    return plat::call_window_proc(g_view_proc, hwnd, message, wparam, lparam);
}

// A frame without a menu bar has a taller client area. If the old bar were taken off and the view
// laid out before the new one is on, a height above with_bar would be noted here.
TEST_F(MenuBars, AChangeOfBarNeverLaysTheViewOutForAFrameWithoutOne) {
    const int with_bar = plat::client_rect(m_view->hwnd()).height();
    g_view_heights.clear();
    g_view_proc = plat::set_window_proc(m_view->hwnd(), note_view_height);
    for (int32_t bar : {3, 2}) m_frame->LoadMenuBar(bar);
    // The view's own procedure goes back before the checks, so that no later message is noted once
    // the test is over.
    plat::set_window_proc(m_view->hwnd(), g_view_proc);
    for (int height : g_view_heights) EXPECT_LE(height, with_bar);
    EXPECT_EQ(plat::client_rect(m_view->hwnd()).height(), with_bar);
}

TEST_F(MenuBars, TranslationTouchesTitlesAndTheFirstAndLastPopupsOnly) {
    write_language(
        "&Session=&Sitzung\n&Information=&Auskunft\n&Help=&Hilfe\n&Open ...=&Oeffnen ...\n"
        "Options...=Optionen...\n&Contents=&Inhalt\nE&xit=&Ende\n");
    // The language is loaded before the bar, and the texts are read from the bar loaded after it.
    // The file also has an entry for "Options...", so finding that text unchanged in a department
    // popup shows that the popup was passed over, not that a translation was lacking.
    load_language_file(0);
    m_frame->LoadMenuBar(3);
    const plat::Hmenu bar = plat::get_menu(frame());
    EXPECT_EQ(plat::get_menu_string(bar, 0, plat::MF_BYPOSITION), "&Sitzung");
    EXPECT_EQ(plat::get_menu_string(bar, 1, plat::MF_BYPOSITION), "&Auskunft");
    EXPECT_EQ(plat::get_menu_string(bar, 4, plat::MF_BYPOSITION), "&Hilfe");
    EXPECT_EQ(plat::get_menu_string(bar, CMD_OPEN, plat::MF_BYCOMMAND), "&Oeffnen ...");
    EXPECT_EQ(plat::get_menu_string(bar, CMD_EXIT, plat::MF_BYCOMMAND), "&Ende");
    EXPECT_EQ(plat::get_menu_string(bar, CMD_HELP_CONTENTS, plat::MF_BYCOMMAND), "&Inhalt");
    // The department popups keep their resource text; the department fills them anyway.
    EXPECT_EQ(plat::get_menu_string(popup(1), 0, plat::MF_BYPOSITION), "Options...");
    // A greyed item stays greyed through the translation.
    EXPECT_NE(plat::get_menu_state(bar, CMD_SAVE, plat::MF_BYCOMMAND) & plat::MF_GRAYED, 0u);
    // Submenus survive: the titles keep their popups.
    EXPECT_EQ(plat::get_menu_item_count(popup(0)), plat::get_menu_item_count(plat::get_sub_menu(bar, 0)));
    EXPECT_GT(plat::get_menu_item_count(popup(4)), 0);
}

// Keys of the accelerator table, as the frame receives them.
class Accelerators : public ShellHarness {
protected:
    // Puts record() in front of the frame's procedure, then makes the frame active and focused so
    // that key presses go to it. The pending messages are drained last, so those of the activation
    // are handled before a test begins.
    void SetUp() override {
        ShellHarness::SetUp();
        s_previous = plat::set_window_proc(frame(), &Accelerators::record);
        s_self = this;
        plat::set_active_window(frame());
        plat::set_focus(frame());
        plat::testing::process_pending();
    }
    void TearDown() override {
        // Cleared first, because record() is still installed while the harness closes the window;
        // with no object set it only passes messages on.
        s_self = nullptr;
        ShellHarness::TearDown();
    }

    // Notes a command and still hands it to the frame, so the command takes effect as usual. Menu
    // items and accelerators send WM_COMMAND with lparam 0, while a control sends its handle
    // there; the test on lparam leaves control notifications out.
    static plat::LResult record(plat::Hwnd hwnd, plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
        if (message == plat::WM_COMMAND && lparam == 0 && s_self) s_self->m_commands.push_back(plat::loword(wparam));
        return plat::call_window_proc(s_previous, hwnd, message, wparam, lparam);
    }

    // Returns only what this key caused: older commands are cleared first, and the queue is
    // emptied before reading so that posted commands count too.
    std::vector<uint32_t> press(uint32_t key, uint32_t modifiers) {
        m_commands.clear();
        plat::testing::key_press(key, modifiers);
        plat::testing::process_pending();
        return m_commands;
    }

    // The test now running, through which the static procedure reaches m_commands; null outside
    // SetUp to TearDown.
    static inline Accelerators* s_self = nullptr;
    static inline plat::WndProc s_previous = nullptr;
    std::vector<uint32_t> m_commands;
};

using plat::testing::MOD_ALT;
using plat::testing::MOD_CONTROL;
using plat::testing::MOD_SHIFT;

// The rows with command 0 are near misses of real keys: R alone gives 32774 but Shift+R nothing,
// and Alt+T gives 32799 but T alone nothing. Comparing whole lists also catches a key that fires
// twice.
TEST_F(Accelerators, EveryKeyGivesItsCommandWithExactModifiers) {
    const struct {
        uint32_t key;
        uint32_t modifiers;
        uint32_t command;  // 0: no command
    } cases[] = {
        {'D', 0, 32784},       {'F', 0, 32780},       {'F', MOD_ALT, 32813},   {'F', MOD_CONTROL, 32830},   {'H', 0, 32785},
        {'I', MOD_CONTROL, 32801}, {'L', MOD_ALT, 32810}, {'M', 0, 32777},     {'M', MOD_ALT, 32790},
        {'P', 0, 32778},       {'P', MOD_ALT, 32824}, {'R', 0, 32774},         {'S', 0, 32786},
        {'T', MOD_ALT, 32799}, {'U', 0, 32779},       {'V', MOD_ALT, 32816},   {'W', MOD_ALT, 32811},
        {'R', MOD_SHIFT, 0},   {'I', 0, 0},           {'D', MOD_CONTROL, 0},   {'F', MOD_ALT | MOD_SHIFT, 0},
        {'T', 0, 0},           {'L', 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> got = press(c.key, c.modifiers);
        if (c.command) {
            EXPECT_EQ(got, std::vector<uint32_t>{c.command}) << char(c.key) << " " << c.modifiers;
        } else {
            EXPECT_TRUE(got.empty()) << char(c.key) << " " << c.modifiers;
        }
    }
}

TEST_F(Accelerators, AltPBeatsThePoliciesMnemonicOfBarThree) {
    m_view->OpenSession(*m_frame);
    EXPECT_EQ(press('P', MOD_ALT), std::vector<uint32_t>{CMD_PAUSE_EVENTS});
    // The command alone would not show that the key was used up; a popup opened by the same key
    // would still be up here.
    EXPECT_FALSE(plat::testing::menu_open());
}

// Alt+P stays the accelerator; each popup of bar three opens by a letter no Alt key takes (the
// layer opens a popup by its letter when no accelerator takes the key), Policies by O.
TEST_F(Accelerators, NoAltKeyTakesTheLetterOfAPopupOfBarThree) {
    m_view->OpenSession(*m_frame);
    const plat::Hmenu bar = plat::get_menu(frame());
    EXPECT_EQ(plat::get_menu_string(bar, 3, plat::MF_BYPOSITION), "P&olicies");
    for (int i = 0; i < plat::get_menu_item_count(bar); ++i) {
        const std::string title = plat::get_menu_string(bar, i, plat::MF_BYPOSITION);
        const size_t amp = title.find('&');
        ASSERT_NE(amp, std::string::npos) << title;
        // Letter keys are numbered by their capitals, so "P&olicies" gives 'o' after the ampersand
        // and is pressed as 'O'. The cast to unsigned char keeps toupper within its defined range.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(title[amp + 1])));
        EXPECT_TRUE(press(static_cast<uint32_t>(letter), MOD_ALT).empty()) << title;
        // With no accelerator the key may have opened the popup, which must be closed before the
        // next letter is pressed.
        plat::end_menu();
    }
}

TEST_F(Accelerators, NoKeyActsInsideAModalBox) {
    // Scripted answers are switched off so that the box opens and runs its own modal loop, in
    // which the callback presses the keys; they are switched on again after it closes.
    plat::testing::set_message_boxes_scripted(false);
    std::vector<uint32_t> inside;
    plat::testing::when_message_box_opens([&] {
        for (uint32_t key : {'R', 'M', 'D'}) plat::testing::key_press(key, 0);
        plat::testing::key_press('P', MOD_ALT);
        plat::testing::process_pending();
        // Copied while the box is still up, so a command that arrives after it closes cannot be
        // mistaken for one given inside. Return then closes the box and lets message_box come
        // back.
        inside = m_commands;
        plat::testing::press_message_box_key(plat::VK_RETURN);
    });
    m_commands.clear();
    plat::message_box(frame(), "Modal", "Test", plat::MB_OK);
    plat::testing::set_message_boxes_scripted(true);
    EXPECT_TRUE(inside.empty());
}

TEST_F(Accelerators, F6PostsChangeSeedToTheFrame) {
    EXPECT_EQ(press(plat::VK_F6, 0), std::vector<uint32_t>{CMD_CHANGE_SEED});
}

}  // namespace
