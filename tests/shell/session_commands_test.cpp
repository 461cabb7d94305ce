// The session commands of the menus, keys and toolbar: switches with their boxes, Run Year,
// the department check boxes, the Red Warnings window, the menu-table lookup, the machine work
// percent's dates, Show FG and the background story's file rules.
#include <gtest/gtest.h>

#include <string>

#include "core/calendar.h"
#include "department/department_view.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/help.h"
#include "plat/msgbox.h"
#include "shell/background_story.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/vosk_view.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

// Sends menu commands through the frame and checks what they leave behind: run state and target,
// current department, windows, check boxes and message boxes. Tests with a session wire one up
// from the demo scenario, while those without one use a bare frame and view. The list of shown
// boxes is shared and keeps growing, so a test clears it just before the command whose boxes it
// counts. The rules for dates and story files are called directly, without a window.
class SessionCommands : public ShellFixture {
protected:
    // The command goes to the view's parent, the frame, and so takes the path of a real menu
    // choice. Sending, unlike posting, returns after the command is handled, so the caller can
    // check the result at once.
    static void command(CVoskView& view, uint32_t id) {
        plat::send_message(plat::get_parent(view.hwnd()), plat::WM_COMMAND, id, 0);
    }
    // Texts in the order shown since the last clear, so comparing the whole list also catches a
    // box too many.
    static std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes()) texts.push_back(box.text);
        return texts;
    }
};

// The frame and view without a session.
struct NoSession {
    // The frame's window must exist before the view is created, because the view takes it as its
    // parent. The view becomes the active one last, when it has a window of its own.
    NoSession() {
        frame.set_view(&view);
        frame.Create("No session");
        view.Create(frame.hwnd());
        frame.set_active_view(&view);
    }
    // Runs before the members are destroyed, so frame and view are both still alive while their
    // windows close.
    ~NoSession() { plat::destroy_window(frame.hwnd()); }
    CMainFrame frame;
    QuietVoskView view;
};

TEST_F(SessionCommands, SwitchesShowTheirBoxesWithOrWithoutASession) {
    NoSession app;
    // Each command is sent twice. The switches answer ON and then OFF, while version and help show
    // the same box both times.
    const struct {
        uint32_t id;
        const char* first;
        const char* second;
    } cases[] = {
        {CMD_LOGGING, "Logging ON", "Logging OFF"},
        {CMD_SHOW_ID, "Show ID - ON", "Show ID - OFF"},
        {CMD_PAUSE_EVENTS, "Pause Events ON", "Pause Events OFF"},
        {CMD_WRITE_LANG, "Writing Langs ON", "Writing Langs OFF"},
        {CMD_VERSION, "9.00.07", "9.00.07"},
        {CMD_HELP_INDEX, "Not implemented yet", "Not implemented yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        plat::testing::clear_shown_message_boxes();
        command(app.view, c.id);
        // Checked between the two sends, the only moment at which the switch is on.
        if (c.id == CMD_SHOW_ID) { EXPECT_TRUE(app.view.show_ids()); }
        command(app.view, c.id);
        EXPECT_EQ(box_texts(), (std::vector<std::string>{c.first, c.second}));
    }
    // Logging without a session starts no log.
    EXPECT_TRUE(app.view.run_log().current_log_name().empty());
    // Commands that need a session do nothing without one.
    plat::testing::clear_shown_message_boxes();
    for (uint32_t id : {CMD_SHOW_FG, CMD_MACHINE_WORK_PERCENT, CMD_RUN_YEAR, CMD_INFORMATION, CMD_OPEN_RED_LINE,
                        CMD_CHANGE_SEED, CMD_VIEW_TOTAL_LOAD}) {
        command(app.view, id);
    }
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(SessionCommands, WriteLangCollectsNewTextsOnlyWhileOn) {
    NoSession app;
    command(app.view, CMD_WRITE_LANG);
    // Called for its side effect: a text without a translation is written to the language file
    // while the switch is on.
    translate_text("A text nobody translated");
    command(app.view, CMD_WRITE_LANG);
    translate_text("Another text");
    // Opened after both texts have been tried, so the file shows what each of them left.
    std::ifstream in(path("vosk.lng"));
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("A text nobody translated"), std::string::npos);
    EXPECT_EQ(file.find("Another text"), std::string::npos);
}

TEST_F(SessionCommands, RunYearAimsAYearAheadAndIsRefusedInHoldAndOver) {
    WiredSession s("TOLLMERE.VKB");
    const SimTime today = s.clock.CurrentTime();
    command(s.view, CMD_RUN_YEAR);
    EXPECT_EQ(s.run.RunState(), RUN_RUN);
    // The target is the same month and day one year on, at 8:00 whatever the present hour is.
    const SimTime target = s.run.RunTarget();
    EXPECT_EQ(target.year, today.year + 1);
    EXPECT_EQ(target.month, today.month);
    EXPECT_EQ(target.day, today.day);
    EXPECT_EQ(target.hour, 8);
    EXPECT_EQ(target.minute, 0);
    // The target is first set back to today, so a refused command that still moved it would be
    // noticed. The state must stay as it was and the box must name the reason.
    for (const auto& [state, text] : {std::pair<int16_t, const char*>{RUN_HOLD, "Can not run in HOLD State"},
                                      {RUN_OVER, "Simulation over"}}) {
        s.run.SetRunState(state);
        s.run.SetRunTarget(today);
        plat::testing::clear_shown_message_boxes();
        command(s.view, CMD_RUN_YEAR);
        EXPECT_EQ(s.run.RunState(), state);
        EXPECT_EQ(s.run.RunTarget(), today);
        EXPECT_EQ(box_texts(), std::vector<std::string>{text});
    }
}

// The run commands through the frame in each run state: what each leaves and which box it
// shows; the department switches work in every state.
TEST_F(SessionCommands, RunCommandsInPauseRunHoldAndOver) {
    WiredSession s("TOLLMERE.VKB");
    // Each row gives the command, the state it is sent in, the state it must leave and the box it
    // shows, with nullptr for none.
    const struct {
        uint32_t id;
        int16_t state;
        int16_t after;
        const char* box;
    } cases[] = {
        {CMD_STOP, RUN_PAUSE, RUN_PAUSE, nullptr},
        {CMD_STOP, RUN_RUN, RUN_PAUSE, nullptr},
        {CMD_STOP, RUN_HOLD, RUN_HOLD, "Can not stop in HOLD State"},
        {CMD_CONTINUE, RUN_PAUSE, RUN_RUN, nullptr},
        {CMD_CONTINUE, RUN_HOLD, RUN_HOLD, "Can not run in HOLD State"},
        {CMD_CONTINUE, RUN_OVER, RUN_OVER, "Simulation over"},
        {CMD_RESTORE_HOLD, RUN_PAUSE, RUN_PAUSE, nullptr},
        {CMD_RESTORE_HOLD, RUN_RUN, RUN_RUN, nullptr},
        {CMD_RESTORE_HOLD, RUN_OVER, RUN_OVER, nullptr},
        {CMD_RUN_YEAR, RUN_RUN, RUN_RUN, nullptr},
    };
    SimTime later = s.clock.CurrentTime();
    ++later.year;
    // State, target and boxes are set afresh for each row, so no row depends on what an earlier
    // one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " in " + std::to_string(c.state));
        s.run.SetRunState(c.state);
        // Continue goes on to a target still ahead.
        s.run.SetRunTarget(later);
        plat::testing::clear_shown_message_boxes();
        command(s.view, c.id);
        EXPECT_EQ(s.run.RunState(), c.after);
        // A null box expects an empty list rather than skipping the check, so an unexpected box
        // fails the row.
        EXPECT_EQ(box_texts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
    for (const int16_t state : {RUN_PAUSE, RUN_RUN, RUN_HOLD, RUN_OVER}) {
        SCOPED_TRACE(state);
        s.run.SetRunState(state);
        // The demo session starts in Marketing, so with Purchasing first and Marketing last each
        // command in the loop brings a real change of department, in the first round and in those
        // that follow.
        for (const uint32_t department : {CMD_PURCHASING, CMD_FINANCE, CMD_MARKETING}) {
            command(s.view, department);
            EXPECT_EQ(s.view.current_department_id(), static_cast<int32_t>(department));
        }
        EXPECT_EQ(s.run.RunState(), state);
    }
}

TEST_F(SessionCommands, RedWarningsWindowIsMadeHiddenAtStartAndFollowsItsCommands) {
    WiredSession s("TOLLMERE.VKB");
    // Good only until the window is destroyed further down. From there on the view has to be asked
    // again, and it answers null until a new window is made.
    CRedWarningsDlg* window = s.view.red_warnings();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(plat::is_window_visible(window->hwnd()));
    command(s.view, CMD_OPEN_RED_LINE);
    EXPECT_TRUE(plat::is_window_visible(window->hwnd()));
    s.view.AddRedWarningLine("W12");
    EXPECT_EQ(plat::send_dlg_item_message(window->hwnd(), IDC_RED_WARNINGS_LIST, plat::LB_GETCOUNT), 1);
    s.view.ClearRedWarnings();
    EXPECT_EQ(plat::send_dlg_item_message(window->hwnd(), IDC_RED_WARNINGS_LIST, plat::LB_GETCOUNT), 0);
    // Closing only hides the window: its handle can still be queried, unlike after
    // ShowRedWarnings(0).
    command(s.view, CMD_CLOSE_RED_LINE);
    EXPECT_FALSE(plat::is_window_visible(window->hwnd()));
    // 0 destroys the window: the commands and lines then do nothing.
    s.view.ShowRedWarnings(0);
    EXPECT_EQ(s.view.red_warnings(), nullptr);
    command(s.view, CMD_OPEN_RED_LINE);
    s.view.AddRedWarningLine("W12");
    EXPECT_EQ(s.view.red_warnings(), nullptr);
    // 1 makes a new window after the old one was destroyed, and this one is visible at once,
    // unlike the one made at session start.
    s.view.ShowRedWarnings(1);
    ASSERT_NE(s.view.red_warnings(), nullptr);
    EXPECT_TRUE(plat::is_window_visible(s.view.red_warnings()->hwnd()));
}

TEST_F(SessionCommands, CheckBoxCommandsActAsAClickOnTheBox) {
    WiredSession s("TOLLMERE.VKB");
    const struct {
        uint32_t id;
        // The functions capture the session by reference and read the box anew on each call, so
        // the same one serves before and after a command.
        std::function<bool()> checked;
    } cases[] = {
        {CMD_VIEW_GRAPH, [&] { return s.view.marketing()->view_graph_checked(); }},
        {CMD_VIEW_TOTAL_LOAD, [&] { return s.view.production()->total_load_checked(); }},
        {CMD_SUMMARY_GRAPHS, [&] { return s.view.finance()->summary_graphs_checked(); }},
        {CMD_PROFIT_GRAPH, [&] { return s.view.finance()->profit_graph_wanted(); }},
    };
    // Each box must go from clear to checked and back, which shows that the command toggles it and
    // does not just set it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(c.checked());
        command(s.view, c.id);
        EXPECT_TRUE(c.checked());
        command(s.view, c.id);
        EXPECT_FALSE(c.checked());
    }
}

TEST_F(SessionCommands, HasMenuItemLooksInTheTableAndRebuildsTheCurrentTexts) {
    WiredSession s("TOLLMERE.VKB");
    ASSERT_EQ(s.view.current_department_id(), CMD_MARKETING);
    // A copy, not a reference, as the lookups below may rewrite the table it is compared with.
    const MenuTextTable before = s.view.menu_tables()[static_cast<size_t>(DepartmentMenu::policies)];
    // Department, menu number and text must all fit: "&Promotion" is found in Marketing's menu 3
    // but not in its menu 4, and Marketing's text is not found under Production.
    EXPECT_TRUE(s.view.HasMenuItem(CMD_MARKETING, 4, "&Product parameters"));
    EXPECT_FALSE(s.view.HasMenuItem(CMD_MARKETING, 4, "&Promotion"));
    EXPECT_TRUE(s.view.HasMenuItem(CMD_MARKETING, 3, "&Promotion"));
    EXPECT_FALSE(s.view.HasMenuItem(CMD_PRODUCTION, 4, "&Product parameters"));
    // Asking about Production must not leave its texts behind, so after the lookups the current
    // department's table has to be what it was.
    const MenuTextTable& after = s.view.menu_tables()[static_cast<size_t>(DepartmentMenu::policies)];
    EXPECT_EQ(after.count, before.count);
    EXPECT_EQ(after.texts, before.texts);
}

TEST_F(SessionCommands, MachineWorkPercentActsOnlyInTheFirstDaysOfJanuary) {
    // January 2024: Monday the 1st; 2027: Friday the 1st, Saturday the 2nd; 2029: Monday the
    // 1st, Tuesday the 2nd; 2035: Monday the 1st... and 2024's 2nd is a Tuesday.
    const struct {
        int16_t year, month, day;
        bool acts;
    } cases[] = {
        {124, 1, 1, true},  {124, 1, 2, false}, {124, 1, 3, false}, {130, 1, 1, true},  {130, 1, 2, false},
        {129, 1, 2, true},  {129, 1, 3, false}, {128, 1, 2, false}, {128, 1, 3, false}, {135, 1, 2, false},
        {124, 1, 4, false}, {124, 2, 1, false},
    };
    for (const auto& c : cases) {
        // Years count from 1900 and months from 1, so {124, 1, 1} is 1 January 2024.
        const SimTime date{c.year, c.month, c.day, 8, 0};
        SCOPED_TRACE(std::to_string(1900 + c.year) + "-" + std::to_string(c.day) + " weekday " +
                     std::to_string(day_of_week(date)));
        const int16_t weekday = day_of_week(date);
        // The 1st passes on any weekday, the 2nd and 3rd only on the weekday number given. The
        // month is tested apart, so 1 February 2024 fits this rule and is still refused.
        const bool rule = c.day == 1 || (c.day == 2 && weekday == 2) || (c.day == 3 && weekday == 3);
        EXPECT_EQ(machine_work_percent_day(date), rule && c.month == 1);
    }
}

TEST_F(SessionCommands, ShowFgListsEveryProductWhateverTheirNumber) {
    WiredSession s("TOLLMERE.VKB");
    const std::string text = s.view.ShowFgText();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the heading.
    EXPECT_EQ(text.rfind("       Inv    RmCost    AddValue\n", 0), 0u);
    int products = 0;
    // Counted from the model itself, so the expected length follows the scenario's products and no
    // number is written here.
    s.view.marketing()->model()->for_each_active_product([&](int16_t, int16_t, const MrkProduct&) { ++products; });
    // One line per active product and three others, the heading among them.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), products + 3);
    EXPECT_NE(text.find("FG Inv with no add value: "), std::string::npos);
    plat::testing::clear_shown_message_boxes();
    command(s.view, CMD_SHOW_FG);
    // Must hold before the first box is read below.
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, text);
}

TEST_F(SessionCommands, BackgroundStoryTextKeepsWholeLinesWithinTheLimit) {
    // Whatever the line end in the file, the shown text has CR LF. A last line without an end gets
    // one, and a line of 700 characters is neither cut nor split.
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"two lines", "First line\nSecond line\n", "First line\r\nSecond line\r\n"},
        {"unterminated last line", "First\nlast", "First\r\nlast\r\n"},
        {"long line", std::string(700, 'x') + "\n", std::string(700, 'x') + "\r\n"},
        {"CR LF lines", "One\r\nTwo\r\n", "One\r\nTwo\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("story.txt", c.bytes);
        std::string text;
        ASSERT_TRUE(read_story_text(path("story.txt"), text));
        EXPECT_EQ(text, c.shown);
    }
    // Lines of 100 bytes in the file become 101 in the shown text, since each LF turns into CR LF.
    std::string big;
    while (big.size() < STORY_TEXT_MAX + 500) big += std::string(99, 'y') + "\n";
    write_file("big.txt", big);
    std::string text;
    ASSERT_TRUE(read_story_text(path("big.txt"), text));
    EXPECT_LE(text.size(), STORY_TEXT_MAX);
    EXPECT_EQ(text.size() % 101, 0u);  // whole lines only
    // Together with the upper limit this shows that the text is filled as far as whole lines go:
    // with 101 characters or more to spare, another line would have fitted.
    EXPECT_GT(text.size(), STORY_TEXT_MAX - 101);
    EXPECT_FALSE(read_story_text(path("missing.txt"), text));
}

TEST_F(SessionCommands, BackgroundStoryNameIsAPlainFileBesideTheScenarioOrHere) {
    std::filesystem::create_directories(m_folder / "scen");
    write_file("scen/beside.txt", "x\n");
    write_file("here.txt", "x\n");
    const std::string scenario = path("scen/DEMO.VKB");
    // The folder of the scenario is tried for a bare name, and the result then carries that
    // folder's path. "here.txt" is not there, so it is found in the current folder and comes back
    // bare.
    EXPECT_EQ(find_story_file("beside.txt", scenario), path("scen/beside.txt"));
    // The file is found whatever the case of its name, but the path returned keeps the spelling
    // that was asked for.
    EXPECT_EQ(find_story_file("BESIDE.TXT", scenario), path("scen/BESIDE.TXT"));
    EXPECT_EQ(find_story_file("here.txt", scenario), "here.txt");
    // A name with a folder in it is refused even though this file exists, and '\' counts as a
    // separator just as '/' does.
    EXPECT_EQ(find_story_file("scen/beside.txt", scenario), "");
    EXPECT_EQ(find_story_file("..\\here.txt", scenario), "");
    EXPECT_EQ(find_story_file("missing.txt", scenario), "");
    // Only the extension decides, in upper, lower or mixed case. The file itself need not exist.
    EXPECT_TRUE(story_is_help_file("STORY.HLP"));
    EXPECT_TRUE(story_is_help_file("story.Hlp"));
    EXPECT_FALSE(story_is_help_file("story.txt"));
}

}  // namespace
