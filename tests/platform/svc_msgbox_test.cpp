/*
 * Exercises message boxes in two modes: scripted ones, which take their answer from a queue or
 * their default button, and real Qt ones, which run a modal loop. Most real-mode tests go through
 * one helper that registers an action, opens the box, lets the action feed it input and reports
 * whether that input closed it. The action must be registered before the box is opened, because
 * the opening call returns only once the box has closed. Mode, queue, records, title and
 * translator outlast a test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "plat/msgbox.h"
#include "plat/text.h"
#include "plat/types.h"
#include "plat/winmsg.h"
#include "../../platform/src/modal_loop.h"

using plat::testing::ShownMessageBox;

namespace {

class SvcMessageBox : public ::testing::Test {
protected:
    // Clearing here as well as in TearDown keeps records and queued answers left by tests outside
    // this fixture from shifting the counts and answers below. The title is set because a null
    // caption falls back to it.
    void SetUp() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        plat::set_app_title("Vosk Trainer");
    }
    void TearDown() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        // Replaces the translator one test installs, which would otherwise rename the buttons of
        // later boxes.
        plat::set_layer_text_translator(nullptr);
        plat::set_app_title("");
    }
};

// What a shown box did with some input.
struct Outcome {
    // Stays -1 when the input left the box open, so the answer of the clean-up click is not
    // mistaken for the input's.
    int answer = -1;
    bool answered_by_input = false;  // false: the input left the box open
};

// Shows a real box, feeds it `input` from inside its loop, and closes it by any button when
// the input did not (so a failing case cannot hang the test).
Outcome show_real_box(uint32_t type, const std::function<void()>& input, const char* text = "Proceed?",
                      const char* caption = "Caption") {
    Outcome outcome;
    plat::testing::set_message_boxes_scripted(false);
    // Capturing locals by reference works because message_box below does not return before this
    // action has run and the box is closed.
    plat::testing::when_message_box_opens([&] {
        input();
        // Must be read before the loop below, which closes the box itself.
        outcome.answered_by_input = !plat::testing::message_box_open();
        // Tries each id in turn, as a click on a button the box lacks does nothing. For MB_YESNO
        // the clicks before IDYES miss and IDYES closes the box.
        for (int id = plat::IDOK; id <= plat::IDNO && plat::testing::message_box_open(); ++id) {
            plat::testing::click_message_box_button(id);
        }
    });
    const int answer = plat::message_box(0, text, caption, type);
    // From here on a box opened by the same test is answered by script again and does not wait for
    // input.
    plat::testing::set_message_boxes_scripted(true);
    if (outcome.answered_by_input) outcome.answer = answer;
    return outcome;
}

// The open box's widget (a top-level window that is neither ours nor a test's).
QWidget* open_box_widget() { return QApplication::activeModalWidget(); }

// Texts keep their & marks and come in the order of the box's child widgets, which the caller's
// comparison relies on.
std::vector<std::string> button_texts(QWidget* box) {
    std::vector<std::string> texts;
    for (QPushButton* b : box->findChildren<QPushButton*>()) texts.push_back(b->text().toStdString());
    return texts;
}

}  // namespace

// A queued answer counts only if the box has that button; otherwise the default button decides.
// With IDOK queued for MB_YESNO | MB_DEFBUTTON2, IDOK is not in the set, so the second button,
// IDNO, is the answer.
TEST_F(SvcMessageBox, ScriptedBoxesAnswerQueuedButtonOrTheirDefault) {
    struct Case {
        uint32_t type;
        int queued;  // 0: nothing queued
        int expected;
    };
    const Case cases[] = {
        {plat::MB_OK, 0, plat::IDOK},
        {plat::MB_OKCANCEL, 0, plat::IDOK},
        {plat::MB_OKCANCEL | plat::MB_DEFBUTTON2, 0, plat::IDCANCEL},
        {plat::MB_YESNO | plat::MB_ICONQUESTION, 0, plat::IDYES},
        {plat::MB_YESNO | plat::MB_DEFBUTTON2, 0, plat::IDNO},
        {plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON3, 0, plat::IDCANCEL},
        {plat::MB_ABORTRETRYIGNORE | plat::MB_DEFBUTTON2, 0, plat::IDRETRY},
        {plat::MB_RETRYCANCEL, 0, plat::IDRETRY},
        {plat::MB_OKCANCEL | plat::MB_DEFBUTTON3, 0, plat::IDOK},  // no third button: the first
        {plat::MB_YESNO, plat::IDNO, plat::IDNO},
        {plat::MB_YESNOCANCEL, plat::IDCANCEL, plat::IDCANCEL},
        {plat::MB_ABORTRETRYIGNORE, plat::IDIGNORE, plat::IDIGNORE},
        {plat::MB_OK, plat::IDYES, plat::IDOK},                    // not a button of the box
        {plat::MB_YESNO | plat::MB_DEFBUTTON2, plat::IDOK, plat::IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " queued " << c.queued);
        // Also empties the queue, so no case can inherit an answer from the one before.
        plat::testing::clear_shown_message_boxes();
        if (c.queued) plat::testing::queue_message_box_answer(c.queued);
        EXPECT_EQ(plat::message_box(0, "t", "c", c.type), c.expected);
    }
}

TEST_F(SvcMessageBox, AShownBoxWithNothingScriptedForItGoesToTheUnattendedHandler) {
    std::vector<std::string> unattended;
    // Registering returns the previous handler. It is put back at the end because the fixture does
    // not do so, and this lambda refers to a local that dies with the test.
    const std::function<void()> before = plat::testing::when_unattended_message_box_opens([&] {
        // The box is already recorded when its handler runs, so the last record is the open box,
        // even in real mode.
        unattended.push_back(plat::testing::shown_message_boxes().back().text);
        plat::testing::click_message_box_button(plat::IDNO);
    });
    plat::testing::set_message_boxes_scripted(false);
    EXPECT_EQ(plat::message_box(0, "Nobody here?", "c", plat::MB_YESNO), plat::IDNO);
    // A box with its own action does not reach the handler.
    plat::testing::when_message_box_opens([] { plat::testing::click_message_box_button(plat::IDYES); });
    EXPECT_EQ(plat::message_box(0, "Answered", "c", plat::MB_YESNO), plat::IDYES);
    plat::testing::set_message_boxes_scripted(true);
    plat::testing::when_unattended_message_box_opens(before);
    EXPECT_EQ(unattended, std::vector<std::string>{"Nobody here?"});
}

// The two tests below run in this order in one program: the first leaves the boxes shown for
// real, the second must still meet them scripted.
TEST(MessageBoxesBetweenTests, ATestMayLeaveThemShownForReal) {
    // As a plain TEST this has no fixture to switch scripting back on, so the next test passes
    // only if that happens between the two bodies.
    plat::testing::set_message_boxes_scripted(false);
    SUCCEED();
}

TEST(MessageBoxesBetweenTests, TheNextTestStillFindsThemScripted) {
    EXPECT_TRUE(plat::testing::message_boxes_scripted());
}

TEST_F(SvcMessageBox, QueuedAnswersAreUsedInOrderThenDefaults) {
    plat::testing::queue_message_box_answer(plat::IDNO);
    plat::testing::queue_message_box_answer(plat::IDCANCEL);
    EXPECT_EQ(plat::message_box(0, "1", "c", plat::MB_YESNOCANCEL), plat::IDNO);
    EXPECT_EQ(plat::message_box(0, "2", "c", plat::MB_YESNOCANCEL), plat::IDCANCEL);
    // The queue is empty by now, so the first button answers.
    EXPECT_EQ(plat::message_box(0, "3", "c", plat::MB_YESNOCANCEL), plat::IDYES);

    plat::testing::queue_message_box_answer(plat::IDNO);
    plat::testing::clear_shown_message_boxes();  // empties the queue too
    // Had the queued IDNO survived the clearing, it would be the answer here.
    EXPECT_EQ(plat::message_box(0, "4", "c", plat::MB_YESNO), plat::IDYES);
}

TEST_F(SvcMessageBox, RecordsOwnerTextCaptionAndType) {
    plat::message_box(0x00010002, "Resume last session?", "Open Session", plat::MB_YESNO | plat::MB_ICONQUESTION);
    // The record keeps the caller's Windows-1252 bytes unchanged. Conversion to UTF-8 is checked
    // on a real box's widgets further down.
    plat::message_box(0, "caf\xE9 \x80", nullptr, plat::MB_OK);
    // A null text is recorded as an empty string, unlike a null caption, which takes the title.
    plat::message_box(7, nullptr, "", plat::MB_OKCANCEL | plat::MB_DEFBUTTON2);
    const std::vector<ShownMessageBox>& shown = plat::testing::shown_message_boxes();
    // Stops the test on a wrong count, since the indexing below would read past the end.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].owner, 0x00010002u);
    EXPECT_EQ(shown[0].text, "Resume last session?");
    EXPECT_EQ(shown[0].caption, "Open Session");
    EXPECT_EQ(shown[0].type, plat::MB_YESNO | plat::MB_ICONQUESTION);
    EXPECT_EQ(shown[1].text, "caf\xE9 \x80");
    EXPECT_EQ(shown[1].caption, "Vosk Trainer");  // null caption: the application title
    EXPECT_EQ(shown[2].owner, 7u);
    EXPECT_EQ(shown[2].text, "");
    EXPECT_EQ(shown[2].caption, "");  // an empty caption is a caption
    EXPECT_EQ(shown[2].type, plat::MB_OKCANCEL | plat::MB_DEFBUTTON2);
}

TEST_F(SvcMessageBox, BeepsAreCounted) {
    // The fixture does not reset this count, so the test compares against its value on entry.
    const int before = plat::testing::beep_count();
    plat::message_beep(plat::MB_ICONEXCLAMATION);
    plat::beep(440, 100);
    EXPECT_EQ(plat::testing::beep_count(), before + 2);
}

TEST_F(SvcMessageBox, EnterPressesTheDefaultButton) {
    struct Case {
        uint32_t type;
        int expected;
    };
    const Case cases[] = {
        {plat::MB_OK, plat::IDOK},
        {plat::MB_OKCANCEL | plat::MB_DEFBUTTON2, plat::IDCANCEL},
        {plat::MB_YESNO, plat::IDYES},
        {plat::MB_YESNO | plat::MB_DEFBUTTON2, plat::IDNO},
        {plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON3, plat::IDCANCEL},
        {plat::MB_ABORTRETRYIGNORE | plat::MB_DEFBUTTON2, plat::IDRETRY},
        {plat::MB_RETRYCANCEL | plat::MB_DEFBUTTON3, plat::IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Outcome o = show_real_box(c.type, [] { plat::testing::press_message_box_key(plat::VK_RETURN); });
        // Fails if Enter left the box open and the helper's own click had to close it.
        EXPECT_TRUE(o.answered_by_input);
        EXPECT_EQ(o.answer, c.expected);
    }
}

// Sets with a Cancel button answer IDCANCEL, and a lone OK answers IDOK. Yes/No and
// Abort/Retry/Ignore have no button that means cancel, so both Escape and closing are ignored.
TEST_F(SvcMessageBox, EscapeAndClosingDependOnTheButtonSet) {
    struct Case {
        uint32_t type;
        int expected;  // 0: the box stays open
    };
    const Case cases[] = {
        {plat::MB_OK, plat::IDOK},
        {plat::MB_OKCANCEL, plat::IDCANCEL},
        {plat::MB_YESNOCANCEL, plat::IDCANCEL},
        {plat::MB_RETRYCANCEL, plat::IDCANCEL},
        {plat::MB_YESNO, 0},
        {plat::MB_ABORTRETRYIGNORE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each input gets a box of its own, because the first would already have closed a shared
        // one.
        const Outcome by_escape =
            show_real_box(c.type, [] { plat::testing::press_message_box_key(plat::VK_ESCAPE); });
        const Outcome by_closing = show_real_box(c.type, [] { plat::testing::close_message_box(); });
        for (const Outcome& o : {by_escape, by_closing}) {
            EXPECT_EQ(o.answered_by_input, c.expected != 0);
            // For a box that stayed open the answer is still -1, so there is nothing to compare.
            if (c.expected != 0) {
                EXPECT_EQ(o.answer, c.expected);
            }
        }
    }
}

TEST_F(SvcMessageBox, KeyboardReachesTheFocusedButton) {
    // Tab moves on from the default button; Enter and Space then press the button reached.
    const Outcome by_enter = show_real_box(plat::MB_YESNOCANCEL, [] {
        plat::testing::press_message_box_key(plat::VK_TAB);
        plat::testing::press_message_box_key(plat::VK_RETURN);
    });
    EXPECT_EQ(by_enter.answer, plat::IDNO);
    const Outcome by_space = show_real_box(plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON2, [] {
        plat::testing::press_message_box_key(plat::VK_TAB);
        plat::testing::press_message_box_key(plat::VK_SPACE);
    });
    EXPECT_EQ(by_space.answer, plat::IDCANCEL);
}

TEST_F(SvcMessageBox, ClickingAButtonAnswersIt) {
    const Outcome o = show_real_box(plat::MB_ABORTRETRYIGNORE, [] {
        // A refused click must leave the box open, or the next click would find no button to
        // press.
        EXPECT_FALSE(plat::testing::click_message_box_button(plat::IDOK));  // not in this set
        EXPECT_TRUE(plat::testing::click_message_box_button(plat::IDIGNORE));
    });
    EXPECT_EQ(o.answer, plat::IDIGNORE);
}

TEST_F(SvcMessageBox, ShownBoxIsModalAndShowsItsTextsAsGiven) {
    plat::set_layer_text_translator([](const std::string& s) { return s == "&Yes" ? "&Ja" : s == "&No" ? "&Nein" : s; });
    std::string title;
    std::string label;
    std::vector<std::string> buttons;
    bool application_modal = false;
    int depth = 0;
    show_real_box(plat::MB_YESNO | plat::MB_ICONQUESTION, [&] {
        QWidget* box = open_box_widget();
        // A failed ASSERT returns from this lambda only. The helper then still closes the box, so
        // the test does not hang.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle().toStdString();
        for (QLabel* l : box->findChildren<QLabel*>()) {
            // Labels without text, such as one holding just an icon, are passed over.
            if (!l->text().isEmpty()) label = l->text().toStdString();
        }
        buttons = button_texts(box);
        application_modal = box->windowModality() == Qt::ApplicationModal;
        // Read while the box's loop is running; the value is checked after it has closed.
        depth = plat::detail::modal_depth();
    }, "Price < cost & \x80 5?\r\nSell anyway?", "Caf\xE9");
    EXPECT_EQ(title, "Caf\xC3\xA9");  // UTF-8 of the Windows-1252 caption
    // Byte 0x80 is the euro sign in Windows-1252, hence the three UTF-8 bytes. The \r\n becomes
    // \n, while < and & stay literal.
    EXPECT_EQ(label, "Price < cost & \xE2\x82\xAC 5?\nSell anyway?");
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Ja", "&Nein"}));  // only the layer's own texts translate
    EXPECT_TRUE(application_modal);
    EXPECT_GE(depth, 1);
}

TEST_F(SvcMessageBox, BoxOpenedInsideAnotherBoxReturnsFirst) {
    std::vector<int> answers;
    show_real_box(plat::MB_OKCANCEL, [&] {
        // The outer box's action is already running, so this one serves the inner box and must be
        // set before that box opens.
        plat::testing::when_message_box_opens([] { plat::testing::press_message_box_key(plat::VK_ESCAPE); });
        // Blocks inside the outer box's action until Escape answers the inner box with IDCANCEL.
        answers.push_back(plat::message_box(0, "inner", "c", plat::MB_YESNOCANCEL));
        EXPECT_TRUE(plat::testing::message_box_open());  // the outer one is still up
        plat::testing::press_message_box_key(plat::VK_RETURN);
        // Records 1 if Enter closed the outer box and 0 if it is still open, so the expected list
        // is IDCANCEL, then 1.
        answers.push_back(plat::testing::message_box_open() ? 0 : 1);
    });
    EXPECT_EQ(answers, (std::vector<int>{plat::IDCANCEL, 1}));
}
