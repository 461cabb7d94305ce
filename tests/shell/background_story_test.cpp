// The scenario's background story through the application as it ships: shown by itself as the
// session starts, its Help item, a help-file story in the placed viewer, and a session that
// ends while the story is up.
#include <gtest/gtest.h>

#include <string>

#include "app_session_fixture.h"
#include "plat/file_dialog.h"
#include "plat/help.h"
#include "plat/menu.h"
#include "plat/profile.h"
#include "shell/command_ids.h"
#include "shell/text_dialogs.h"

namespace {

class BackgroundStory : public AppSessionFixture {
protected:
    std::unique_ptr<CVoskApp> make_app() override { return std::make_unique<CVoskApp>(); }

    // The demo naming `story` as its background story, in the program's folder; its name.
    std::string demo_with_story(const std::string& story) {
        std::string demo = read_demo();
        const std::string record = "^300628^0^TOLLSTORY.TXT^27183^@";
        const size_t at = demo.find(record);
        if (at == std::string::npos) return {};
        demo.replace(at, record.size(), "^300628^0^" + story + "^27183^@");
        return place_own_scenario(demo);
    }

    // Answers the Background window when it shows: its text is kept, then `then` runs and OK
    // closes it (unless `then` has closed it).
    void answer_story(std::function<void()> then = {}) {
        m_story_ticks.start([this, then](int tick) {
            CBackgroundDlg* dialog = find_top_level<CBackgroundDlg>();
            if (!dialog) return tick > 2000;
            ++m_stories_shown;
            m_story = plat::get_dlg_item_text(dialog->hwnd(), IDC_BACKGROUND_TEXT);
            const plat::Hwnd window = dialog->hwnd();
            if (then) then();
            if (plat::is_window(window)) plat::send_message(window, plat::WM_COMMAND, plat::IDOK, 0);
            return true;
        });
    }

    plat::Hmenu help_popup() {
        const plat::Hmenu bar = plat::get_menu(frame());
        return plat::get_sub_menu(bar, plat::get_menu_item_count(bar) - 1);
    }

    TickWindow m_story_ticks;
    int m_stories_shown = 0;
    std::string m_story;
};

TEST_F(BackgroundStory, TheStoryShowsByItselfAsTheSessionStarts) {
    start_app();
    answer_story();
    open_from_about(kDemo);
    EXPECT_EQ(m_stories_shown, 1);
    EXPECT_EQ(m_story.rfind("Tollmere Lighting was founded", 0), 0u) << m_story;
    ASSERT_GE(m_story.size(), 2u);
    EXPECT_EQ(m_story.substr(m_story.size() - 2), "\r\n");
    const plat::Hmenu help = help_popup();
    const int items = plat::get_menu_item_count(help);
    EXPECT_EQ(plat::get_menu_item_id(help, items - 1), CMD_BACKGROUND_STORY);
    EXPECT_EQ(plat::get_menu_string(help, CMD_BACKGROUND_STORY, plat::MF_BYCOMMAND), "&Background story");

    // The Help item shows it again.
    answer_story();
    command(CMD_BACKGROUND_STORY);
    EXPECT_EQ(m_stories_shown, 2);
}

// The session's end with the story up closes it first; the session ends once the start's
// loops have unwound.
TEST_F(BackgroundStory, ASessionEndWhileTheStoryIsUpClosesIt) {
    start_app();
    bool open_inside = false;
    answer_story([&] {
        open_inside = view().session_open();
        view().EndSession();
    });
    plat::testing::queue_file_dialog_answer(kDemo);
    m_inside.post([] {
        if (CAboutDlg* about = find_top_level<CAboutDlg>()) plat::send_message(about->hwnd(), plat::WM_COMMAND, plat::IDOK, 0);
    });
    plat::testing::process_pending();
    EXPECT_TRUE(open_inside);
    EXPECT_EQ(m_stories_shown, 1);
    EXPECT_EQ(find_top_level<CBackgroundDlg>(), nullptr);
    EXPECT_FALSE(view().session_open());
}

// A story in a help file opens in the help viewer, placed 50 pixels inside the desktop.
TEST_F(BackgroundStory, AHelpFileStoryOpensThePlacedViewer) {
    const std::string scenario = demo_with_story("VOSK.HLP");
    ASSERT_FALSE(scenario.empty());
    start_app();
    open_from_about(scenario);
    EXPECT_EQ(find_top_level<CBackgroundDlg>(), nullptr);
    EXPECT_TRUE(plat::testing::help_viewer_open());
    EXPECT_EQ(plat::get_system_profile_string("Windows Help", "M_WindowPosition", ""),
              "[50,50," + std::to_string(kDesktopWidth - 100) + "," + std::to_string(kDesktopHeight - 100) + ",0]");
    const plat::Rect placed = plat::testing::help_viewer_rect();
    EXPECT_EQ(placed.left, 50);
    EXPECT_EQ(placed.top, 50);
    plat::show_help(0, "", plat::HELP_QUIT, 0);
}

// A story that cannot be found, or whose name has a folder part, is reported; the session goes
// on.
TEST_F(BackgroundStory, AStoryThatCannotBeOpenedIsReported) {
    for (const std::string name : {"MISSING.TXT", "data/TOLLSTORY.TXT"}) {
        SCOPED_TRACE(name);
        const std::string scenario = demo_with_story(name);
        start_app();
        plat::testing::clear_shown_message_boxes();
        open_from_about(scenario);
        EXPECT_EQ(find_top_level<CBackgroundDlg>(), nullptr);
        bool reported = false;
        for (const auto& box : plat::testing::shown_message_boxes())
            reported = reported || (box.text == "Unable to open file: " + name && box.caption == "Background story");
        EXPECT_TRUE(reported);
        EXPECT_TRUE(view().session_open());
        plat::destroy_window(frame());
        m_app.reset();
    }
}

}  // namespace
