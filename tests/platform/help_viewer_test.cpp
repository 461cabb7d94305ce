// The help viewer: topics by context id, the contents, links, the notice for an unknown id,
// the way back to earlier topics and to the contents, the box for an unreadable file, where files are looked for, placement, and the program
// running on while the viewer is open.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include "../../platform/src/help_viewer.h"
#include "../../platform/src/modal_loop.h"
#include "plat/app.h"
#include "plat/help.h"
#include "plat/msgbox.h"
#include "plat/profile.h"
#include "plat/text.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;

namespace {

// The tests ask for topics with show_help and then read the viewer's state: topic, notice,
// buttons, position and recorded message boxes. One viewer serves successive calls, so what a call
// does can depend on those before it, and the step tables rely on that by running their rows in
// order. HelpTest closes the viewer after each test so that no topic or history reaches the next
// one.
const std::string kFixture = std::string(VOSK_FIXTURES) + "/help/sample.hlp";

// Replaces state that lies outside the test object, namely the profile folder, the message boxes
// and the application title, and gives each test a fresh temporary profile.
class HelpTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(profile_folder.isValid());
        plat::testing::set_profile_folder(profile_folder.path().toUtf8().constData());
        // Boxes are recorded for shown_message_boxes instead of waiting for someone to answer
        // them.
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        set_app_title("Vosk Trainer");
    }
    void TearDown() override {
        // Closing comes first, while the temporary profile folder is still set. Quitting needs no
        // file name and succeeds even if the test left no viewer open.
        show_help(0, nullptr, HELP_QUIT, 0);
        set_layer_text_translator(nullptr);
        plat::testing::clear_shown_message_boxes();
        plat::testing::set_profile_folder(nullptr);
        set_app_title("");
        WindowTest::TearDown();
    }
    // Deleted with the fixture, after TearDown has stopped using it as the profile folder.
    QTemporaryDir profile_folder;
};

TEST_F(HelpTest, ContextIdsContentsAndLinks) {
    struct Step {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing; kFixture is
        // reachable as a namespace constant.
        bool (*act)();
        int32_t topic;
        const char* notice;
    };
    // Each row starts from the topic the row before it left. Following link 2 works because topic
    // 11 is showing, and it leads to topic 2, from which 99 is no link. Topic 11 does link to 99,
    // so there the same call succeeds but ends on the contents with the notice.
    const Step steps[] = {
        {"the contents named by :contents", [] { return show_help(0, kFixture.c_str(), HELP_CONTENTS, 0); }, 2, ""},
        {"a context id", [] { return show_help(0, kFixture.c_str(), HELP_CONTEXT, 11); }, 11, ""},
        {"a link of the topic shown", [] { return plat::testing::follow_help_link(2); }, 2, ""},
        {"no such link in this topic", [] { return !plat::testing::follow_help_link(99); }, 2, ""},
        {"a link followed from the contents", [] { return plat::testing::follow_help_link(12); }, 12, ""},
        {"an unknown id shows the contents with the notice",
         [] { return show_help(0, kFixture.c_str(), HELP_CONTEXT, 99); }, 2, "No help topic 99."},
        {"the notice goes with the next topic", [] { return plat::testing::follow_help_link(11); }, 11, ""},
        {"a link to a missing topic is an unknown id", [] { return plat::testing::follow_help_link(99); }, 2,
         "No help topic 99."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(s.act());
        EXPECT_TRUE(plat::testing::help_viewer_open());
        EXPECT_EQ(plat::testing::help_topic_shown(), s.topic);
        EXPECT_EQ(plat::testing::help_notice_shown(), s.notice);
    }
    EXPECT_TRUE(plat::testing::save_help_viewer_png("help_viewer.png"));
    // Unknown topics are reported inside the viewer, without a message box.
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

// The viewer's button with this text, or null.
QPushButton* viewer_button(const char* text) {
    detail::HelpViewerWindow* viewer = detail::help_viewer();
    if (!viewer) return nullptr;
    for (QPushButton* button : viewer->findChildren<QPushButton*>()) {
        // The text is compared with its mnemonic mark, so callers pass "&Back" and not "Back".
        // Hidden buttons count as absent.
        if (button->isVisible() && button->text() == QString::fromLatin1(text)) return button;
    }
    return nullptr;
}

bool click_viewer_button(const char* text) {
    QPushButton* button = viewer_button(text);
    // click() on a disabled button silently does nothing, so the state is checked first to let the
    // caller tell a refused click from a real one.
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
}

// A key as the trainee presses it while the viewer has the keyboard.
bool press_in_viewer(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    detail::HelpViewerWindow* viewer = detail::help_viewer();
    if (!viewer) return false;
    // Events sent directly to a widget don't pass through focus handling, so the widget that takes
    // the keyboard on the viewer's behalf has to be found here.
    QWidget* target = viewer->focusProxy() ? viewer->focusProxy() : viewer;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    // True means that the keys were delivered, not that they had an effect; the row for Backspace
    // with nothing behind depends on this.
    return true;
}

TEST_F(HelpTest, BackAndContentsLeadFromATopicToTheOnesBefore) {
    struct Step {
        const char* what;
        bool (*act)();
        int32_t topic;
        bool back_enabled;
    };
    // The history grows and shrinks along the rows. From 11, Contents goes to 2 and the link to
    // 12, leaving 11 and 2 behind; Backspace returns to 2 and Alt+Left to 11, where Back is greyed
    // again. A topic requested by the program also puts the one shown before it on the history.
    const Step steps[] = {
        {"a context id opens the viewer", [] { return show_help(0, kFixture.c_str(), HELP_CONTEXT, 11); }, 11, false},
        {"Back with nothing behind is greyed", [] { return !click_viewer_button("&Back"); }, 11, false},
        {"Contents", [] { return click_viewer_button("&Contents"); }, 2, true},
        {"a link from the contents", [] { return plat::testing::follow_help_link(12); }, 12, true},
        {"Backspace", [] { return press_in_viewer(Qt::Key_Backspace, Qt::NoModifier); }, 2, true},
        {"Alt+Left", [] { return press_in_viewer(Qt::Key_Left, Qt::AltModifier); }, 11, false},
        {"the program asks for another topic", [] { return show_help(0, kFixture.c_str(), HELP_CONTEXT, 12); }, 12,
         true},
        {"the Back button", [] { return click_viewer_button("&Back"); }, 11, false},
        {"Backspace with nothing behind", [] { return press_in_viewer(Qt::Key_Backspace, Qt::NoModifier); }, 11,
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(s.act());
        EXPECT_EQ(plat::testing::help_topic_shown(), s.topic);
        QPushButton* back = viewer_button("&Back");
        // Stops before a null pointer is used, and also shows that the refused click in the second
        // row was due to a greyed button and not a missing one.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->isEnabled(), s.back_enabled);
    }
    EXPECT_TRUE(plat::testing::save_help_viewer_png("help_viewer_buttons.png"));

    // Closed and opened again, or opened on another file, the viewer has nothing behind it.
    ASSERT_TRUE(show_help(0, nullptr, HELP_QUIT, 0));
    ASSERT_TRUE(show_help(0, kFixture.c_str(), HELP_CONTEXT, 12));
    EXPECT_FALSE(viewer_button("&Back")->isEnabled());
    // A second topic from the same file enables Back, so that the check after changing files has a
    // history to see cleared.
    ASSERT_TRUE(show_help(0, kFixture.c_str(), HELP_CONTEXT, 11));
    EXPECT_TRUE(viewer_button("&Back")->isEnabled());
    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    const QString other = here.path() + QStringLiteral("/other.hlp");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#1 Other\nAnother file.\n");
    // Closing flushes the text to disk before the viewer reads the file.
    file.close();
    ASSERT_TRUE(show_help(0, other.toUtf8().constData(), HELP_CONTENTS, 0));
    EXPECT_FALSE(viewer_button("&Back")->isEnabled());
}

TEST_F(HelpTest, TheNoticeGoesThroughTheTranslationHook) {
    // The hook receives the pattern with %d still in it, before the number is filled in, so one
    // translation serves all ids. Other texts pass through unchanged.
    set_layer_text_translator([](const std::string& text) {
        return text == "No help topic %d." ? std::string("Kein Hilfethema %d.") : text;
    });
    // A negative id must come back with its sign in the notice, not as a large unsigned number.
    show_help(0, kFixture.c_str(), HELP_CONTEXT, -5);
    EXPECT_EQ(plat::testing::help_notice_shown(), "Kein Hilfethema -5.");
}

TEST_F(HelpTest, AnUnreadableFileShowsTheBoxAndLeavesTheViewerAsItWas) {
    const Hwnd owner = wintest::make_top();
    // Topic 12 is shown first and the failing call asks for 11, so a viewer that had moved would
    // be noticed.
    ASSERT_TRUE(show_help(0, kFixture.c_str(), HELP_CONTEXT, 12));
    EXPECT_FALSE(show_help(owner, "no_such_file.hlp", HELP_CONTEXT, 11));
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].text, "Cannot open the help file no_such_file.hlp.");
    EXPECT_EQ(boxes[0].caption, "Vosk Trainer");
    EXPECT_EQ(plat::testing::help_topic_shown(), 12);

    // A folder is not a readable file either.
    EXPECT_FALSE(show_help(owner, VOSK_FIXTURES, HELP_CONTENTS, 0));
    EXPECT_EQ(plat::testing::shown_message_boxes().size(), 2u);
}

TEST_F(HelpTest, QuitClosesTheViewerAndUnknownCommandsDoNothing) {
    ASSERT_TRUE(show_help(0, kFixture.c_str(), HELP_CONTENTS, 0));
    // An unrecognised command returns false even with a readable file, and the open viewer stays.
    EXPECT_FALSE(show_help(0, kFixture.c_str(), 0x0105, 0));
    EXPECT_TRUE(plat::testing::help_viewer_open());
    EXPECT_TRUE(show_help(0, nullptr, HELP_QUIT, 0));
    EXPECT_FALSE(plat::testing::help_viewer_open());
    // With no viewer open, the topic reads as -1.
    EXPECT_EQ(plat::testing::help_topic_shown(), -1);
    EXPECT_TRUE(show_help(0, nullptr, HELP_QUIT, 0)) << "quitting a closed viewer is harmless";
}

TEST_F(HelpTest, RelativeNamesTheCurrentFolderFirstThenTheProgramsIgnoringCase) {
    // The program's own help file, copied beside the executable, in other letter case.
    ASSERT_TRUE(show_help(0, "VOSK.HLP", HELP_CONTENTS, 0));
    EXPECT_EQ(plat::testing::help_topic_shown(), 1);

    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    ASSERT_TRUE(QDir(here.path()).mkpath(QStringLiteral("Stories")));
    QFile story(here.path() + QStringLiteral("/Stories/Lamp.hlp"));
    ASSERT_TRUE(story.open(QIODevice::WriteOnly));
    story.write("#7 The lamp maker\r\nOnce upon a time.\r\n");
    story.close();
    // Has the same name as the program's file but holds only topic 40, so the topic shown tells
    // which of the two was opened.
    QFile shadow(here.path() + QStringLiteral("/vosk.hlp"));
    ASSERT_TRUE(shadow.open(QIODevice::WriteOnly));
    shadow.write("#40 Local copy\nThis one wins.\n");
    shadow.close();

    // The current folder belongs to the whole process. Results are kept in locals and checked only
    // after it is restored, which also happens before the temporary folder is deleted.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(here.path()));
    // Differs from the file on disk in the case of both folder and file name, and uses a backslash
    // as separator.
    const bool story_shown = show_help(0, "stories\\LAMP.HLP", HELP_CONTEXT, 7);
    const int32_t story_topic = plat::testing::help_topic_shown();
    const bool local_shown = show_help(0, "vosk.hlp", HELP_CONTENTS, 0);
    const int32_t local_topic = plat::testing::help_topic_shown();
    QDir::setCurrent(previous);

    EXPECT_TRUE(story_shown);
    EXPECT_EQ(story_topic, 7);
    EXPECT_TRUE(local_shown);
    EXPECT_EQ(local_topic, 40) << "the current folder comes before the program's";
}

TEST_F(HelpTest, TheProgramsHelpFileHasTheDepartmentViewsTopics) {
    for (int32_t id : {11, 12, 14, 15, 16, 17}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(show_help(0, "vosk.hlp", HELP_CONTEXT, static_cast<uintptr_t>(id)));
        EXPECT_EQ(plat::testing::help_topic_shown(), id);
        // An unknown id would fall back to the contents with a notice, so an empty notice confirms
        // that the topic itself was found.
        EXPECT_EQ(plat::testing::help_notice_shown(), "");
    }
}

TEST_F(HelpTest, TheSystemProfilePlacesTheViewerWhenItOpens) {
    // The first four numbers are left, top, width and height, while the rectangle read back has
    // right and bottom: 50 + 540 = 590 and 60 + 380 = 440.
    ASSERT_TRUE(write_system_profile_string("Windows Help", "M_WindowPosition", "[50,60,540,380,0]"));
    show_help(0, kFixture.c_str(), HELP_CONTENTS, 0);
    EXPECT_EQ(plat::testing::help_viewer_rect(), (Rect{50, 60, 590, 440}));

    // An open viewer stays where it is; the next opening takes the new place.
    write_system_profile_string("Windows Help", "M_WindowPosition", "[10,20,300,200,0]");
    show_help(0, kFixture.c_str(), HELP_CONTEXT, 11);
    EXPECT_EQ(plat::testing::help_viewer_rect(), (Rect{50, 60, 590, 440}));
    show_help(0, nullptr, HELP_QUIT, 0);
    show_help(0, kFixture.c_str(), HELP_CONTEXT, 11);
    EXPECT_EQ(plat::testing::help_viewer_rect(), (Rect{10, 20, 310, 220}));
}

// Counts idle passes, so a rising count shows that the program's own loop is still turning.
class IdleApp : public App {
public:
    int32_t passes = 0;
    bool on_idle(int32_t) override {
        ++passes;
        return true;
    }
};

TEST_F(HelpTest, TheProgramRunsOnWhileTheViewerIsOpen) {
    IdleApp app;
    wintest::LogWnd w;
    const Hwnd h = wintest::make_top(&w);
    bool shown = false;
    int depth_after = -1;
    int32_t passes_at_show = -1;
    // Deferred so that help is requested from inside the running loop. The lambda holds references
    // to locals, which stay alive because run_until returns only once the lambda has set them.
    defer_to_outer_loop([&] {
        // As a Help button's handler would.
        shown = show_help(h, kFixture.c_str(), HELP_CONTEXT, 11);
        depth_after = detail::modal_depth();
        passes_at_show = app.passes;
    });
    // Waits for passes made after show_help returned: if the count was 10 at that point, the loop
    // ends at 14. Testing shown first keeps the initial -1 from satisfying the condition too
    // early.
    run_until([&] { return shown && app.passes > passes_at_show + 3; });
    EXPECT_EQ(depth_after, 0) << "no loop of its own";
    EXPECT_TRUE(plat::testing::help_viewer_open());
    EXPECT_EQ(plat::testing::help_topic_shown(), 11);
}

}  // namespace
