// The run-history panel: layout, labels, check boxes by the next-y rule and the commands
// passed on to the parent.
#include "controls/run_history_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "control_host.h"
#include "plat/app.h"
#include "plat/controls.h"
#include "plat/geometry.h"

namespace {

using hosttest::HostDialog;

// Builds the panel inside a shown host dialog and checks it from outside, through child
// rectangles, window texts and the messages that reach the dialog. SetUp adds the translation
// before the panel is created, then places the panel and runs the waiting messages, so tests start
// from a settled layout. Commands travel from a child to the panel and from there, by posting, to
// the dialog, which records them; a test must therefore process pending messages before it counts
// them.
class RunHistoryPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        language.add("Daily:", "Taeglich:");
        dialog = std::make_unique<HostDialog>(&view);
        ASSERT_TRUE(dialog->create());
        plat::show_window(dialog->hwnd(), plat::SW_SHOW);
        ASSERT_TRUE(panel.Create(dialog->hwnd()));
        panel.Place();
        plat::testing::process_pending();
    }
    // The panel and its children are child windows of the dialog and go with it.
    void TearDown() override { plat::destroy_window(dialog->hwnd()); }
    // A child's rectangle in the panel's client coordinates.
    plat::Rect placed(plat::Hwnd child) const {
        plat::Rect r = plat::window_rect(child);
        plat::Point origin{0, 0};
        plat::client_to_screen(panel.hwnd(), &origin);
        return plat::Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }

    hosttest::LanguageScope language;
    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    // Declared after `frame`, so the scope is ended before the frame it points to is destroyed.
    hosttest::FrameScope frame_scope{&frame};
    std::unique_ptr<HostDialog> dialog;
    CRunHistoryPanel panel;
};

TEST_F(RunHistoryPanelTest, LaidOutDownTheParentsLeftEdgeWithTranslatedLabels) {
    const plat::Rect outer = plat::window_rect(panel.hwnd());
    EXPECT_EQ(outer.width(), 110);
    EXPECT_EQ(outer.height(), plat::client_rect(dialog->hwnd()).height());
    EXPECT_EQ(plat::get_dlg_ctrl_id(panel.hwnd()), 200u);
    // The client width is used because the list is placed inside the panel; it leaves 2 pixels
    // free on both sides, hence width - 4 below.
    const int32_t width = plat::client_rect(panel.hwnd()).width();
    EXPECT_EQ(placed(panel.title_label()), (plat::Rect{2, 1, 62, 17}));
    EXPECT_EQ(placed(panel.monthly_label()), (plat::Rect{2, 40, 52, 56}));
    EXPECT_EQ(placed(panel.daily_label()), (plat::Rect{2, 224, 52, 240}));
    const plat::Rect list = placed(panel.list());
    EXPECT_EQ(list.left, 2);
    EXPECT_EQ(list.top, 17);
    EXPECT_EQ(list.width(), width - 4);
    EXPECT_EQ(plat::get_window_text(panel.title_label()), "Run History:");
    EXPECT_EQ(plat::get_window_text(panel.monthly_label()), "Monthly:");
    // This is the one label given a translation in SetUp; the other two show that a text without
    // an entry stays as it is.
    EXPECT_EQ(plat::get_window_text(panel.daily_label()), "Taeglich:");
    // The monthly and daily labels share one control id, so they have to be reached through the
    // panel's accessors and not looked up by id.
    EXPECT_EQ(plat::get_dlg_ctrl_id(panel.monthly_label()), CRunHistoryPanel::ID_PERIOD);
    EXPECT_EQ(plat::get_dlg_ctrl_id(panel.daily_label()), CRunHistoryPanel::ID_PERIOD);
    EXPECT_EQ(plat::get_dlg_ctrl_id(panel.list()), CRunHistoryPanel::ID_LIST);
    plat::LogFont lf;
    ASSERT_TRUE(plat::get_object(static_cast<plat::Hfont>(plat::send_message(panel.title_label(), plat::WM_GETFONT)), lf));
    EXPECT_EQ(lf.height, 8) << "a cell 8 units high";
    EXPECT_STREQ(lf.face_name, "Ms Sans Serif");
}

TEST_F(RunHistoryPanelTest, CheckBoxesFollowTheNextYRule) {
    struct Add {
        uint32_t id;
        int32_t space;
        int32_t top;
    };
    // The space is added above a box, and a box moves the next y down by 24. The tops are
    // therefore 60, then 60 + 24 = 84, then 84 + 24 + 10 = 118, which leaves 142 for the next.
    for (const Add a : {Add{301, 0, 60}, Add{302, 0, 84}, Add{303, 10, 118}}) {
        SCOPED_TRACE(a.id);
        const plat::Hwnd box = panel.AddCheckBox(a.id, "Sales", a.space);
        EXPECT_EQ(placed(box), (plat::Rect{10, a.top, 108, a.top + 12}));
        EXPECT_TRUE(plat::is_window_visible(box));
        EXPECT_EQ(plat::get_dlg_ctrl_id(box), a.id);
    }
    EXPECT_EQ(panel.next_y(), 142);
}

TEST_F(RunHistoryPanelTest, ClicksAndTheListsSelectionChangeArePostedToTheParent) {
    const plat::Hwnd box = panel.AddCheckBox(301, "Sales", 0);
    // A second box is there to show that a click on the first brings a command from that one
    // alone.
    panel.AddCheckBox(302, "Cash", 0);
    plat::testing::click(box, plat::Point{5, 6});
    plat::testing::process_pending();
    EXPECT_EQ(plat::send_message(box, plat::BM_GETCHECK), plat::BST_CHECKED);
    ASSERT_EQ(dialog->count(plat::WM_COMMAND), 1u);
    // The list's notices are sent straight to the panel, as a combo box would send them to its
    // parent, so no drop-down has to be opened.
    plat::send_message(panel.hwnd(), plat::WM_COMMAND, plat::make_wparam(CRunHistoryPanel::ID_LIST, plat::CBN_SELCHANGE),
                       static_cast<plat::LParam>(panel.list()));
    plat::send_message(panel.hwnd(), plat::WM_COMMAND, plat::make_wparam(CRunHistoryPanel::ID_LIST, plat::CBN_DROPDOWN),
                       static_cast<plat::LParam>(panel.list()));
    // Both notices have been handled by the panel by now, yet the count is still 1, because what
    // is passed on waits in the queue.
    EXPECT_EQ(dialog->count(plat::WM_COMMAND), 1u) << "posted, not sent";
    plat::testing::process_pending();
    ASSERT_EQ(dialog->count(plat::WM_COMMAND), 2u) << "the drop-down notice is not passed on";
    // The low word carries the control's id and the high word its notice, and both must reach the
    // dialog unchanged.
    EXPECT_EQ(dialog->received[0].wparam, plat::make_wparam(301, plat::BN_CLICKED));
    EXPECT_EQ(static_cast<plat::Hwnd>(dialog->received[0].lparam), box);
    EXPECT_EQ(dialog->received[1].wparam, plat::make_wparam(CRunHistoryPanel::ID_LIST, plat::CBN_SELCHANGE));
}

}  // namespace
