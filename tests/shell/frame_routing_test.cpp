// The frame's routing of department items, the session gate, the close rules and the switch
// between departments.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/params.h"
#include "core/section_index.h"
#include "plat/capture.h"
#include "plat/menu.h"
#include "plat/msgmap.h"
#include "shell/command_ids.h"
#include "shell/run_state.h"
#include "shell_harness.h"

namespace {

class FrameRouting : public ShellHarness {
protected:
    // The message is sent, not posted, so the routing has finished and the log can be read as soon
    // as this returns.
    void command(uint32_t id) { plat::send_message(frame(), plat::WM_COMMAND, id, 0); }

    // Puts one update request through the frame's own handlers and reads the answer back, so no
    // menu has to be opened.
    bool enabled(uint32_t id) {
        plat::CommandUpdate update(id);
        update.run_update(*m_frame);
        return update.enabled();
    }
};

// An item's id gives only its place in the menu; the section decides which function stands there.
// Id 302 is the second place of the first row, which holds 1, so the department is called with
// 301.
TEST_F(FrameRouting, DepartmentItemsReachTheCurrentDepartmentThroughItsMenuSection) {
    m_view->OpenSession(*m_frame);
    ParametersFile file;
    // Each row begins with its count, followed by the function numbers in display order: ^2^4^1
    // means two items, number 4 first and number 1 second. The three rows serve the 300, 400 and
    // 500 ids.
    file.set_text("[Purchasing View Menus]\n^2^4^1^@\n^2^5^3^@\n^1^2^@\n[END OF FILE]\n", false);
    build_section_index(file);
    m_view->purchasing()->LoadMenuSection(file);
    m_view->SwitchDepartment(CMD_PURCHASING);
    // Switching has already logged its own calls, which must not be taken for routed commands.
    m_log.clear();

    // Id 303 is one place past the first row's two items, and 300 and 600 lie just outside the
    // numbered places, so none of them may reach a department.
    const struct {
        uint32_t id;
        const char* reaches;  // nullptr: no department is called
    } cases[] = {
        {300, nullptr}, {301, "Purchasing Menu 304"}, {302, "Purchasing Menu 301"}, {303, nullptr},
        {401, "Purchasing Menu 405"}, {402, "Purchasing Menu 403"}, {501, "Purchasing Menu 502"},
        {599, nullptr}, {600, nullptr},
    };
    for (const auto& c : cases) {
        m_log.clear();
        command(c.id);
        if (c.reaches) {
            EXPECT_EQ(m_log, CallLog{c.reaches}) << c.id;
        } else {
            EXPECT_TRUE(m_log.empty()) << c.id;
        }
    }
    // The menus show the section's texts in its order.
    const plat::Hmenu actions = plat::get_sub_menu(plat::get_menu(frame()), 2);
    // Two items, as the second row's count says; the texts below carry the function numbers 5 and
    // 3, while the ids stay 401 and 402.
    ASSERT_EQ(plat::get_menu_item_count(actions), 2);
    EXPECT_EQ(plat::get_menu_string(actions, 401, plat::MF_BYCOMMAND), "Purchasing 5");
    EXPECT_EQ(plat::get_menu_string(actions, 402, plat::MF_BYCOMMAND), "Purchasing 3");
}

// The pairs stand on both sides of each range's end: 301 to 323, 401 to 420 and 501 to 515 can be
// chosen. No department is current here, so enabling goes by the id and not by what a department
// offers.
TEST_F(FrameRouting, OnlyTheChoosableDepartmentItemsAreEnabled) {
    m_view->OpenSession(*m_frame);
    const struct {
        uint32_t id;
        bool enabled;
    } cases[] = {{301, true}, {323, true}, {324, false}, {399, false}, {401, true}, {420, true}, {421, false},
                 {501, true}, {515, true}, {516, false}, {599, false}};
    for (const auto& c : cases) EXPECT_EQ(enabled(c.id), c.enabled) << c.id;
}

// An open session alone leaves no department current. Both ids count as enabled in that state, so
// the command itself has to end quietly without a call.
TEST_F(FrameRouting, NothingReachesADepartmentWithoutACurrentOne) {
    m_view->OpenSession(*m_frame);
    command(301);
    command(401);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(FrameRouting, WithoutASessionOnlyTheStartUpCommandsAct) {
    const struct {
        uint32_t id;
        bool enabled;
    } cases[] = {
        {CMD_OPEN, true},          {CMD_EXIT, true},        {CMD_MARKETING, false}, {CMD_FINANCE, false},
        {CMD_RUN, false},          {CMD_STOP, false},       {301, false},           {515, false},
        {CMD_CHANGE_SEED, false},
    };
    for (const auto& c : cases) EXPECT_EQ(enabled(c.id), c.enabled) << c.id;

    // A sent command does not pass through the menu's greyed state, so the frame has to refuse
    // these by itself.
    command(CMD_MARKETING);
    command(301);
    EXPECT_TRUE(m_log.empty());
    // Zero stands for no department.
    EXPECT_EQ(m_view->current_department_id(), 0);
    command(CMD_OPEN);
    // The log was not cleared since the refused commands, so the exact match also shows that they
    // left nothing behind.
    EXPECT_EQ(m_log, CallLog{"Open"});
}

// The first switch has nobody to deactivate, and it is the one that logs LinkMode. OpenSession
// adds nothing to the log, which is why it can be compared here without a clear.
TEST_F(FrameRouting, SwitchingDepartmentsMovesMenusButtonsAndClock) {
    m_view->OpenSession(*m_frame);
    m_view->SwitchDepartment(CMD_MARKETING);
    EXPECT_EQ(m_log, (CallLog{"Marketing LinkMode", "Marketing Activate", "Clock 1"}));
    EXPECT_TRUE(plat::is_window_visible(m_view->marketing()->hwnd()));

    // The rows depend on their order, each starting from the department the one before left
    // current. Choosing Marketing again does nothing, and Management is not switched to, so
    // Finance is still current after the last row.
    const struct {
        int32_t id;
        CallLog calls;
    } cases[] = {
        {CMD_MARKETING, {}},
        {CMD_PRODUCTION, {"Marketing Deactivate", "Production Activate", "Clock 2", "Production LateItems"}},
        {CMD_PURCHASING, {"Production Deactivate", "Purchasing Activate", "Clock 1"}},
        {CMD_FINANCE, {"Purchasing Deactivate", "Finance Activate", "Clock 1"}},
        {CMD_MANAGEMENT, {}},
    };
    auto button_state = [&](int32_t id) { return m_view->toolbar().FindButton(id)->state(); };
    EXPECT_EQ(button_state(CMD_MARKETING), CImageButton::STATE_DOWN);
    CDepartmentView* before = m_view->current_department();
    int32_t before_id = CMD_MARKETING;
    for (const auto& c : cases) {
        m_log.clear();
        m_view->SwitchDepartment(c.id);
        EXPECT_EQ(m_log, c.calls) << c.id;
        // A row without calls changed no department, so the buttons and the previous department
        // are compared only after a real switch.
        if (!c.calls.empty()) {
            EXPECT_EQ(button_state(before_id), CImageButton::STATE_UP) << c.id;
            EXPECT_EQ(button_state(c.id), CImageButton::STATE_DOWN) << c.id;
            before_id = c.id;
        }
        if (!c.calls.empty()) {
            EXPECT_EQ(m_view->previous_department(), before);
            EXPECT_FALSE(before->active());
            EXPECT_FALSE(plat::is_window_visible(before->hwnd()));
        }
        // Read again after each row; after an ignored one it is the same department, which must
        // still be active and visible.
        before = m_view->current_department();
        EXPECT_TRUE(before->active());
        EXPECT_TRUE(plat::is_window_visible(before->hwnd()));
    }
    EXPECT_EQ(m_view->current_department_id(), CMD_FINANCE);
    // The menus are the current department's, not a mix with the previous one's.
    const plat::Hmenu information = plat::get_sub_menu(plat::get_menu(frame()), 1);
    EXPECT_EQ(plat::get_menu_item_count(information), 0);
}

TEST_F(FrameRouting, PanelStatusLineAndDepartmentViewsFollowTheFrameSize) {
    m_view->OpenSession(*m_frame);
    // window_rect answers in screen coordinates. Only the corner is converted to the view's client
    // area, and the outer size is then added, so borders are included.
    auto place_in_view = [&](plat::Hwnd hwnd) {
        const plat::Rect outer = plat::window_rect(hwnd);
        plat::Point top_left{outer.left, outer.top};
        plat::screen_to_client(m_view->hwnd(), &top_left);
        return plat::Rect{top_left.x, top_left.y, top_left.x + outer.width(), top_left.y + outer.height()};
    };
    ASSERT_NE(m_view->pane_panel(), nullptr);
    ASSERT_NE(m_view->status_line(), nullptr);
    EXPECT_EQ(plat::get_dlg_ctrl_id(m_view->pane_panel()->hwnd()), PANE_PANEL_ID);
    EXPECT_EQ(plat::get_dlg_ctrl_id(m_view->status_line()->hwnd()), STATUS_LINE_ID);
    // The second size is smaller than the first, so the layout is checked both on growing and on
    // shrinking.
    for (plat::Size size : {plat::Size{900, 700}, plat::Size{700, 500}}) {
        plat::move_window(frame(), 0, 0, size.cx, size.cy);
        const plat::Rect client = plat::client_rect(m_view->hwnd());
        // The panel ends one pixel below the client area: with a client height of 600 its bottom
        // is 601.
        EXPECT_EQ(place_in_view(m_view->pane_panel()->hwnd()), (plat::Rect{0, 28, 125, client.height() + 1}));
        EXPECT_EQ(place_in_view(m_view->status_line()->hwnd()).bottom, client.height());
        // Neither department has been switched to yet, so this also shows that views not in use
        // are laid out with the frame.
        for (CDepartmentView* department : {static_cast<CDepartmentView*>(m_view->marketing()),
                                            static_cast<CDepartmentView*>(m_view->finance())}) {
            // The view's place follows the frame; the view fills it, or keeps its layout's
            // size where the place is smaller and scrolls.
            const plat::Hwnd place = department->viewport().hwnd();
            const plat::Rect outer = plat::window_rect(place);
            plat::Point top_left{outer.left, outer.top};
            plat::screen_to_client(m_view->hwnd(), &top_left);
            EXPECT_EQ(top_left, (plat::Point{125, 28}));
            EXPECT_EQ(outer.width(), client.width() - 125);
            // The place starts at 28 and leaves 24 below it: with a client height of 600 it runs
            // from 28 to 576.
            EXPECT_EQ(outer.height(), client.height() - 52);
            const plat::Rect room = plat::client_rect(place);
            const plat::Rect shown = plat::window_rect(department->hwnd());
            // With room for 500 and a layout 640 wide the view stays 640; with room for 800 it
            // takes 800.
            EXPECT_EQ(shown.width(), std::max(room.width(), department->LayoutSize().cx));
            EXPECT_EQ(shown.height(), std::max(room.height(), department->LayoutSize().cy));
        }
    }
    plat::show_window(m_view->pane_panel()->hwnd(), plat::SW_SHOW);
    m_view->SwitchDepartment(CMD_PRODUCTION);
    const std::string png = std::string(::testing::TempDir()) + "main_view_with_departments.png";
    EXPECT_TRUE(plat::save_window_png(frame(), png.c_str()));
}

// A game that is over closes without a question. Otherwise the user is asked first, and a yes in
// the hold state is still refused by a second box.
TEST_F(FrameRouting, CloseRulesByRunStateAndAnswer) {
    const struct {
        const char* name;
        int16_t state;
        int answer;
        std::vector<std::string> boxes;
        CallLog calls;
        bool closes;
    } cases[] = {
        {"over", RUN_OVER, plat::IDNO, {}, {"EndSession", "QuitCompanion"}, true},
        {"pause, no", RUN_PAUSE, plat::IDNO, {"Are you sure you want to exit?"}, {}, false},
        {"run, no", RUN_RUN, plat::IDNO, {"Are you sure you want to exit?"}, {}, false},
        {"hold, no", RUN_HOLD, plat::IDNO, {"Are you sure you want to exit?"}, {}, false},
        {"hold, yes", RUN_HOLD, plat::IDYES, {"Are you sure you want to exit?", "Can't quit in HOLD state !"}, {}, false},
        {"pause, yes", RUN_PAUSE, plat::IDYES, {"Are you sure you want to exit?"}, {"EndSession", "QuitCompanion"}, true},
        {"run, yes", RUN_RUN, plat::IDYES, {"Are you sure you want to exit?"}, {"EndSession", "QuitCompanion"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that closes destroys the frame, so each row builds a new one; the first TearDown
        // ends the fixture's own set-up.
        TearDown();
        SetUp();
        m_view->OpenSession(*m_frame);
        m_view->set_run_state(c.state);
        m_log.clear();
        plat::testing::clear_shown_message_boxes();
        // Answers must be waiting before the close is sent, because the boxes open inside that
        // call. The second one serves the refusal shown in the hold state.
        plat::testing::queue_message_box_answer(c.answer);
        plat::testing::queue_message_box_answer(plat::IDOK);
        plat::send_message(frame(), plat::WM_CLOSE);
        const auto& shown = plat::testing::shown_message_boxes();
        // Stops here on a different count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(shown.size(), c.boxes.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.boxes[i]);
            EXPECT_EQ(shown[i].caption, "VOSKA");
        }
        EXPECT_EQ(m_log, c.calls);
        EXPECT_EQ(plat::is_window(frame()), !c.closes);
        // The view is read only where the frame stayed; a refused close must leave both the run
        // state and the session as they were.
        if (!c.closes) {
            EXPECT_EQ(m_view->run_state(), c.state);
            EXPECT_TRUE(m_view->session_open());
        }
    }
}

// No session is open, yet the exit command still asks. Pending messages are run before the check,
// so a close that was posted rather than sent is also seen.
TEST_F(FrameRouting, ExitAsksThroughTheCloseRules) {
    plat::testing::queue_message_box_answer(plat::IDNO);
    command(CMD_EXIT);
    plat::testing::process_pending();
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_TRUE(plat::is_window(frame()));
}

}  // namespace
