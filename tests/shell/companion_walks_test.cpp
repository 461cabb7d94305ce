// The walks the companion hands over: a popup of the menu bar stepped through and its command
// run, a combo box stepped through in an open window, each answered when it ends; and a walk
// that a session's end stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion_fixture.h"
#include "plat/control_styles.h"
#include "plat/controls.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "shell/main_frame.h"
#include "shell/text_dialogs.h"

namespace {

constexpr const char* kTargetTitle = "Walk Target";
constexpr uint32_t kComboId = 1246;

// A window with a drop-down list of five entries, as a dialog of a department would show.
class WalkTarget {
public:
    WalkTarget() {
        plat::WndClass wc;
        wc.class_name = "CompanionWalkTarget";
        plat::register_class(wc);
        m_window = plat::create_window(0, "CompanionWalkTarget", kTargetTitle, plat::WS_OVERLAPPED | plat::WS_VISIBLE,
                                       0, 0, 300, 200, 0, 0, nullptr);
        m_combo = plat::create_window(0, "COMBOBOX", "", plat::WS_CHILD | plat::WS_VISIBLE | plat::CBS_DROPDOWNLIST, 10,
                                      10, 150, 120, m_window, kComboId, nullptr);
        for (const char* entry : {"Lamp A", "Lamp B", "Lamp C", "Lamp D", "Lamp E"})
            plat::send_message(m_combo, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(entry));
    }
    ~WalkTarget() { plat::destroy_window(m_window); }
    int selection() const { return static_cast<int>(plat::send_message(m_combo, plat::CB_GETCURSEL)); }
    bool dropped() const { return plat::send_message(m_combo, plat::CB_GETDROPPEDSTATE) != 0; }

private:
    plat::Hwnd m_window = 0;
    plat::Hwnd m_combo = 0;
};

class CompanionWalks : public CompanionFixture {
protected:
    int help_popup() { return plat::get_menu_item_count(plat::get_menu(frame())) - 1; }
    CMainFrame& main_frame() { return *m_app->frame(); }
};

// Help holds Contents, a separator, About and the story's item: a walk of three counts the
// separator and ends on the story. Two down keys move the open popup; it is closed before the
// command runs.
TEST_F(CompanionWalks, AMenuWalkStepsThePopupThenRunsItsCommand) {
    open_demo_with_companion();
    const plat::Hmenu help = plat::get_sub_menu(plat::get_menu(frame()), help_popup());
    ASSERT_EQ(plat::get_menu_item_count(help), 4);
    ASSERT_EQ(plat::get_menu_item_id(help, 3), CMD_BACKGROUND_STORY);

    std::vector<int> highlights;
    bool menu_open_under_story = true;
    std::string story;
    TickWindow ticks;
    ticks.start([&](int tick) {
        if (plat::testing::menu_open()) {
            const int at = plat::testing::open_menu_highlight();
            if (highlights.empty() || highlights.back() != at) highlights.push_back(at);
        }
        if (CBackgroundDlg* dialog = find_top_level<CBackgroundDlg>()) {
            menu_open_under_story = plat::testing::menu_open();
            story = plat::get_dlg_item_text(dialog->hwnd(), IDC_BACKGROUND_TEXT);
            plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
            return true;
        }
        return tick > 500;
    });
    hand_over(HANDED_WALK_MENU, std::to_string(help_popup()) + ",40,30,3");
    ASSERT_TRUE(serve_until([&] { return !ticks.running(); }, 5000));
    EXPECT_FALSE(menu_open_under_story);
    EXPECT_NE(story.find("Tollmere"), std::string::npos) << story;
    // The highlight moved twice: the third step runs the command.
    ASSERT_FALSE(highlights.empty());
    EXPECT_EQ(highlights.size(), 3u) << ::testing::PrintToString(highlights);
    EXPECT_TRUE(answered(HANDED_WALK_MENU)) << log();
    EXPECT_FALSE(main_frame().walk_running());
}

// A walk that cannot reach a command is answered at once, without a popup or a command.
TEST_F(CompanionWalks, AMenuWalkThatReachesNoCommandIsAnsweredAtOnce) {
    open_demo_with_companion();
    const std::string help = std::to_string(help_popup());
    for (const std::string& text : {std::string("9,0,0,1"), help + ",0,0,0", help + ",0,0,-2", help + ",0,0,5",
                                    help + ",0,0,4", std::string("")}) {
        SCOPED_TRACE(text);
        const size_t answers_before = log().size();
        hand_over(HANDED_WALK_MENU, text);
        EXPECT_FALSE(plat::testing::menu_open());
        EXPECT_FALSE(main_frame().walk_running());
        EXPECT_NE(log().find("1566/3/13 ", answers_before), std::string::npos) << log();
        EXPECT_EQ(find_top_level<CBackgroundDlg>(), nullptr);
    }
}

// Items 0 to n shown one after the other, the list dropped meanwhile, closed at the end; the
// answer follows.
TEST_F(CompanionWalks, AComboWalkStepsTheListAndAnswers) {
    open_demo_with_companion();
    WalkTarget target;
    std::vector<int> shown;
    bool dropped_while_walking = false;
    TickWindow ticks;
    ticks.start([&](int) {
        const int at = target.selection();
        if (shown.empty() || shown.back() != at) shown.push_back(at);
        dropped_while_walking = dropped_while_walking || target.dropped();
        return answered(HANDED_WALK_COMBO);
    });
    hand_over(HANDED_WALK_COMBO, std::string(kTargetTitle) + ",1246,2");
    ASSERT_TRUE(serve_until([&] { return answered(HANDED_WALK_COMBO); }, 5000)) << log();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(dropped_while_walking);
    EXPECT_FALSE(target.dropped());
    EXPECT_EQ(target.selection(), 2);
    EXPECT_FALSE(main_frame().walk_running());
}

TEST_F(CompanionWalks, AComboWalkWithoutItsWindowOrComboIsAnsweredAtOnce) {
    open_demo_with_companion();
    WalkTarget target;
    plat::testing::clear_shown_message_boxes();
    hand_over(HANDED_WALK_COMBO, "No Such Window,1246,2");
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Uanble to find window");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "No Such Window");
    EXPECT_TRUE(answered(HANDED_WALK_COMBO));

    // A control that is no combo box: answered, nothing walked, no box.
    const size_t answers_before = log().size();
    plat::testing::clear_shown_message_boxes();
    hand_over(HANDED_WALK_COMBO, std::string(kTargetTitle) + ",999,2");
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    EXPECT_NE(log().find("1566/3/17 ", answers_before), std::string::npos) << log();
    EXPECT_FALSE(main_frame().walk_running());
    EXPECT_EQ(target.selection(), -1);
}

// The session's end stops the walk's timer and leaves the walk where it stands: nothing is
// answered. The next walk starts afresh.
TEST_F(CompanionWalks, TheSessionsEndStopsAWalk) {
    open_demo_with_companion();
    WalkTarget target;
    hand_over(HANDED_WALK_COMBO, std::string(kTargetTitle) + ",1246,4");
    ASSERT_TRUE(serve_until([&] { return target.selection() >= 1; }, 3000));
    view().EndSession();
    ASSERT_FALSE(view().session_open());
    const int stopped_at = target.selection();
    TickWindow wait;
    wait.start([](int tick) { return tick >= 100; });
    serve_until([&] { return !wait.running(); }, 3000);
    EXPECT_EQ(target.selection(), stopped_at);
    EXPECT_FALSE(answered(HANDED_WALK_COMBO)) << log();
    EXPECT_TRUE(main_frame().walk_running());

    std::vector<int> shown;
    TickWindow ticks;
    ticks.start([&](int) {
        const int at = target.selection();
        if (shown.empty() || shown.back() != at) shown.push_back(at);
        return answered(HANDED_WALK_COMBO);
    });
    hand_over(HANDED_WALK_COMBO, std::string(kTargetTitle) + ",1246,0");
    ASSERT_TRUE(serve_until([&] { return answered(HANDED_WALK_COMBO); }, 3000)) << log();
    EXPECT_EQ(target.selection(), 0) << ::testing::PrintToString(shown);
    EXPECT_FALSE(main_frame().walk_running());
}

// A session's end while a menu walk's popup is open: the walk's timer stops, the popup the
// trainee then closes runs no command, nothing is answered, and the popup's menu bar, replaced
// by the end, is not used after it has gone (the sanitizers watch).
TEST_F(CompanionWalks, TheSessionsEndCutsAMenuWalkShort) {
    open_demo_with_companion();
    bool ended_in_popup = false;
    int end_tick = 0;
    int highlight_at_end = -1;
    std::vector<int> highlights_after;
    TickWindow ticks;
    ticks.start([&](int tick) {
        if (!ended_in_popup) {
            if (!plat::testing::menu_open() || plat::testing::open_menu_highlight() < 1) return tick > 500;
            highlight_at_end = plat::testing::open_menu_highlight();
            view().EndSession();
            ended_in_popup = true;
            end_tick = tick;
            return false;
        }
        if (plat::testing::menu_open()) highlights_after.push_back(plat::testing::open_menu_highlight());
        // Longer than two of the walk's steps.
        if (tick < end_tick + 70) return false;
        // The trainee closes the popup left standing.
        plat::end_menu();
        return true;
    });
    hand_over(HANDED_WALK_MENU, std::to_string(help_popup()) + ",40,30,3");
    ASSERT_TRUE(serve_until([&] { return !ticks.running(); }, 8000));
    ASSERT_TRUE(ended_in_popup);
    EXPECT_FALSE(view().session_open());
    // The popup stood still once its walk had stopped.
    for (const int at : highlights_after) EXPECT_EQ(at, highlight_at_end);
    EXPECT_FALSE(plat::testing::menu_open());
    EXPECT_EQ(find_top_level<CBackgroundDlg>(), nullptr);
    EXPECT_FALSE(answered(HANDED_WALK_MENU)) << log();
    EXPECT_TRUE(main_frame().walk_running());
}

}  // namespace
