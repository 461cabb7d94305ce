// The check list: the check images and their toggling, disabled rows, the selection and its
// notification, keys, the focus frame, reading by enabled rows, the scroll bar after a
// refill, and the simpler member of the family.
#include "controls/check_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control_host.h"
#include "core/window_helpers.h"
#include "plat/app.h"
#include "row_list_support.h"

namespace {

using hosttest::HostDialog;
using hosttest::pixel;
using hosttest::Received;

constexpr uint32_t ID_LIST = 510;
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
constexpr plat::Colorref kGrey = plat::rgb(128, 128, 128);
// The symbols' colours in the check pictures.
constexpr plat::Colorref kTick = plat::rgb(0, 128, 0);
constexpr plat::Colorref kCross = plat::rgb(192, 0, 0);
const int32_t kColumns[] = {30, 120};

// Whether the colour shows anywhere in the band.
bool shows(plat::Hwnd w, int32_t x0, int32_t y0, int32_t x1, int32_t y1, plat::Colorref color) {
    // One device context serves the whole scan and is released at the single exit. The right and
    // bottom bounds are exclusive, and both loops stop at the first hit.
    const plat::Hdc dc = plat::get_dc(w);
    bool found = false;
    for (int32_t y = y0; y < y1 && !found; ++y)
        for (int32_t x = x0; x < x1 && !found; ++x) found = plat::get_pixel(dc, x, y) == color;
    plat::release_dc(w, dc);
    return found;
}

template <class List>
class CheckListHost : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<HostDialog>(&view);
        // The callback must be in place before create, as it is what builds the list inside the
        // new dialog.
        dialog->on_init = [this](HostDialog& h) {
            // The empty rectangle is just a start; the next call moves the list over dialog item
            // 901.
            list.Create(ID_LIST, h.hwnd(), plat::Rect{});
            place_over_item(h.hwnd(), list.hwnd(), 901);
        };
        ASSERT_TRUE(dialog->create());
        plat::show_window(dialog->hwnd(), plat::SW_SHOW);
        listtest::size_for_rows(list, 3, 300);
        // The focus starts on the dialog, so tests can see the list take it and can compare its
        // look with and without it.
        plat::set_focus(dialog->hwnd());
        plat::testing::process_pending();
    }
    void TearDown() override { plat::destroy_window(dialog->hwnd()); }
    void repaint() {
        plat::invalidate_rect(list.hwnd(), nullptr, true);
        plat::update_window(list.hwnd());
    }
    // This counts from the dialog's creation, so a test that has already selected something
    // compares it with an earlier count.
    size_t notifications() const { return dialog->count(plat::WM_COMMAND); }
    int32_t right() const { return plat::client_rect(list.hwnd()).right; }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    // The order of these members matters: the scope points at the frame and must be destroyed
    // before it, and the dialog, declared last, goes before the list and the view it uses.
    hosttest::FrameScope frame_scope{&frame};
    List list;
    std::unique_ptr<HostDialog> dialog;
};

class CheckListTest : public CheckListHost<CCheckList> {
protected:
    // Rows 0 enabled, 1 and 2 disabled continuation rows, 3 to 5 enabled.
    void fill_mixed() {
        list.SetColumns(2, kColumns);
        const bool enabled[] = {true, false, false, true, true, true};
        for (int i = 0; i < 6; ++i) list.AddRow("k\tRow " + std::to_string(i) + "\tx", enabled[i]);
    }
};

TEST_F(CheckListTest, TheImageShowsTheStateAndAClickOnItTurnsYesThenNoAndYes) {
    list.AddRow("k\tfirst", true);
    list.AddRow("k\tsecond", true);
    repaint();
    const plat::Hwnd w = list.hwnd();
    EXPECT_TRUE(shows(w, 1, 0, 17, 16, kBlack)) << "the undecided question mark";
    EXPECT_EQ(pixel(w, 2, 2), kGrey) << "the picture's frame at (1, 0)";

    struct Click {
        int32_t x;
        uint32_t state;
        plat::Colorref symbol;
    };
    // x 17 is the image area's last column; x 18 is text.
    const Click clicks[] = {{5, CHECK_YES, kTick}, {17, CHECK_NO, kCross}, {0, CHECK_YES, kTick}, {18, CHECK_YES, kTick}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.x);
        plat::testing::click(w, plat::Point{c.x, 8});
        plat::update_window(w);
        EXPECT_EQ(list.GetCheck(0), c.state);
        EXPECT_TRUE(shows(w, 1, 0, 17, 16, c.symbol));
        EXPECT_EQ(list.GetCurSel(), 0);
    }
    EXPECT_EQ(list.GetCheck(1), CHECK_UNDECIDED);
    EXPECT_EQ(plat::get_focus(), w) << "the list took the focus itself";
}

TEST_F(CheckListTest, DisabledRowsShowNoImageAndRefuseTheSelectionButToggleUnseen) {
    fill_mixed();
    list.SelectRow(0, true);
    // Selecting row 0 has already notified the dialog, so the count is taken after it.
    const size_t before = notifications();
    const plat::Hwnd w = list.hwnd();
    // x 5 is in the image area and y 24 in row 1, which is disabled: the selection stays on row 0
    // while the check state still changes.
    plat::testing::click(w, plat::Point{5, 16 + 8});
    plat::update_window(w);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(notifications(), before);
    EXPECT_EQ(list.GetCheck(1), CHECK_YES) << "the hidden state toggled";
    EXPECT_EQ(pixel(w, 2, 16 + 2), plat::get_sys_color(plat::COLOR_WINDOW)) << "no image: the class background";
    // Near the right edge the disabled row has the silver of an unselected row, so just its image
    // area shows the class background.
    EXPECT_EQ(pixel(w, right() - 3, 16 + 8), kSilver);
    // A selection made by code is refused in the same way as a click, without a notification.
    list.SelectRow(2, true);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(notifications(), before);
}

TEST_F(CheckListTest, EveryAcceptedSelectionIsToldAfterBothRowsAreRepainted) {
    fill_mixed();
    list.SelectRow(3, true);
    // Pending paints and messages are handled before the callback is set, so the first selection
    // leaves nothing in seen.
    plat::testing::process_pending();
    std::vector<std::pair<plat::Colorref, plat::Colorref>> seen;  // old row, new row at the time
    // The pixels are read while the notification is being delivered, so they show what was already
    // painted at that moment and not what a later paint adds.
    dialog->on_message = [&](const Received&) {
        seen.emplace_back(pixel(list.hwnd(), right() - 3, 0 * 16 + 8), pixel(list.hwnd(), right() - 3, 16 + 8));
    };
    list.ScrollTo(2);  // rows 2 to 4 show: row 3 at y 16
    // The pixel checks rely on row 3 standing in the second band, so a different top row has to
    // end the test.
    ASSERT_EQ(list.top_row(), 2);
    dialog->received.clear();
    list.SelectRow(3, true);  // selected again: told again
    list.SelectRow(0, true);  // old band at y 16, new one above the view
    ASSERT_EQ(dialog->received.size(), 2u);
    for (const Received& r : dialog->received) {
        EXPECT_EQ(r.message, plat::WM_COMMAND);
        EXPECT_EQ(plat::loword(r.wparam), ID_LIST);
        EXPECT_EQ(plat::hiword(r.wparam), 1);
        EXPECT_EQ(static_cast<plat::Hwnd>(r.lparam), list.hwnd());
    }
    EXPECT_EQ(seen[0].second, kBlack) << "row 3 painted selected in the band where it shows";
    EXPECT_EQ(seen[1].second, kSilver) << "row 3 repainted unselected before the notification";
}

TEST_F(CheckListTest, KeysMoveTheSelectionWithClampingAndNeverTheView) {
    fill_mixed();
    plat::set_focus(list.hwnd());
    struct Key {
        const char* what;
        uint32_t key;
        int32_t sel;
    };
    // The cases form one sequence, each starting from the selection the last one left. A page is
    // three rows: Page Down goes from 0 to 3, and from 4 it would reach 7 but is held at 5. Page
    // Up from 5 aims at 2, which is disabled, so the selection stays at 5.
    const Key keys[] = {
        {"Down with none selected", plat::VK_DOWN, 0},
        {"Down onto a disabled row", plat::VK_DOWN, 0},
        {"Up from the first", plat::VK_UP, 0},
        {"Page Down by three", plat::VK_NEXT, 3},
        {"Right", plat::VK_RIGHT, 4},
        {"Page Down held at the last", plat::VK_NEXT, 5},
        {"Down on the last", plat::VK_DOWN, 5},
        {"Page Up onto a disabled row", plat::VK_PRIOR, 5},
        {"Left", plat::VK_LEFT, 4},
        {"Home", plat::VK_HOME, 0},
        {"Page Up held at the first", plat::VK_PRIOR, 0},
        {"End", plat::VK_END, 5},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.what);
        plat::testing::key_press(k.key);
        EXPECT_EQ(list.GetCurSel(), k.sel);
        // Rows 3 to 5 lie below the three visible ones, so the top row staying at 0 shows that
        // selecting by key doesn't scroll.
        EXPECT_EQ(list.top_row(), 0);
    }
    // Without this answer a dialog takes the arrow keys for itself to move between its controls.
    EXPECT_EQ(plat::send_message(list.hwnd(), plat::WM_GETDLGCODE), static_cast<plat::LResult>(plat::DLGC_WANTARROWS));
}

TEST_F(CheckListTest, TheFocusFrameFollowsTheFocus) {
    fill_mixed();
    list.SelectRow(0, true);
    const plat::Hwnd w = list.hwnd();
    plat::update_window(w);
    // The selected row is black, so the white dots of the frame stand out on it. The frame begins
    // at x 18, where the text area starts.
    EXPECT_EQ(pixel(w, 18, 0), kBlack) << "no frame without the focus";
    plat::set_focus(w);
    plat::update_window(w);
    EXPECT_EQ(pixel(w, 18, 0), kWhite);
    // White and black alternate along the edge: x 18 is white, x 19 black.
    EXPECT_EQ(pixel(w, 19, 0), kBlack) << "dotted";
    EXPECT_EQ(pixel(w, 20, 14), kWhite);
    EXPECT_EQ(pixel(w, right() - 2, 2), kWhite);
    plat::set_focus(dialog->hwnd());
    plat::update_window(w);
    EXPECT_EQ(pixel(w, 18, 0), kBlack);
}

TEST_F(CheckListTest, ChecksReadByEnabledRow) {
    fill_mixed();
    list.SetCheck(3, CHECK_NO, true);
    list.SetCheck(0, CHECK_YES, false);
    list.SetCheck(-1, CHECK_YES, true);  // nothing
    struct Read {
        int32_t n;
        int32_t index;
        uint32_t state;
    };
    // The enabled rows of the mixed list are 0, 3, 4 and 5, so n = 1 is row 3 and n = 3 is row 5.
    // Past the last one, or below zero, the index is -1 and the state 0.
    for (const Read r : {Read{0, 0, CHECK_YES}, Read{1, 3, CHECK_NO}, Read{3, 5, CHECK_UNDECIDED},
                         Read{4, -1, 0}, Read{-1, -1, 0}}) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(list.EnabledRowToIndex(r.n), r.index);
        EXPECT_EQ(list.GetCheckOfEnabledRow(r.n), r.state);
    }
    // Six rows end at index 5; an index past the end reads as 0.
    EXPECT_EQ(list.GetCheck(6), 0u);
}

TEST_F(CheckListTest, AShortFillThenALongerOneLeavesTheBarUsable) {
    list.AddRow("k\ta", true);
    list.AddRow("k\tb", true);
    listtest::VScrollCounter bar(list.hwnd());
    // Two rows fit into the three visible ones, so there is nothing to scroll and the bar must
    // refuse input.
    EXPECT_EQ(list.scroll_range(), 0);
    EXPECT_FALSE(bar.takes_input());
    list.ResetContent();
    for (int i = 0; i < 6; ++i) list.AddRow("k\tr", true);
    // Six rows with three visible give 6 - 3 + 1 = 4. The range has to grow again after the short
    // fill had set it to 0.
    EXPECT_EQ(list.scroll_range(), 4);
    EXPECT_TRUE(bar.takes_input());
    // The accepted input moved the view down by one row.
    EXPECT_EQ(list.top_row(), 1);
    EXPECT_EQ(list.GetCurSel(), -1) << "the bar moves the view only";
}

using SimpleCheckListTest = CheckListHost<CSimpleCheckList>;

TEST_F(SimpleCheckListTest, EveryRowHasItsImageAndTakesTheSelectionTextFromTheLeftWithTabStops) {
    const int32_t stops[] = {150};
    // The stop at 150 puts the second field there, so row 0 has ink from 150 on and none between
    // 100 and 150.
    list.SetTabStops(1, stops);
    list.AddRow("Left\tTabbed");
    list.AddRow("Second");
    repaint();
    const plat::Hwnd w = list.hwnd();
    const plat::Colorref back = kSilver;
    EXPECT_TRUE(shows(w, 1, 16, 17, 32, kBlack)) << "an image on every row";
    EXPECT_TRUE(listtest::ink_in(w, 150, 0, 190, 16, back)) << "the tab stop";
    EXPECT_FALSE(listtest::ink_in(w, 100, 0, 150, 16, back));
    // The click falls on the image of row 1: it selects the row and turns its check from undecided
    // to yes in one go.
    plat::testing::click(w, plat::Point{5, 16 + 8});
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetCheck(1), CHECK_YES);
    // The click is the one selection made in this test. The check is fatal because the first
    // received message is read next.
    ASSERT_EQ(notifications(), 1u);
    EXPECT_EQ(plat::loword(dialog->received[0].wparam), ID_LIST);
}

}  // namespace
