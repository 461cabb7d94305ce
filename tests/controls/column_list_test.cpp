// The column list: fields at the column positions, row colours, the scroll range and bar,
// scrolling by bar and keys, clicks and the owner's selection.
#include "controls/column_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control_host.h"
#include "core/window_helpers.h"
#include "plat/app.h"
#include "plat/controls.h"
#include "row_list_support.h"

namespace {

using hosttest::HostDialog;
using hosttest::pixel;

constexpr uint32_t ID_LIST = 500;
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kDarkRed = plat::rgb(128, 0, 0);
// The x position of each column. A row's first field is its key and is not drawn, so field 2 goes
// to x 10, field 3 to x 100 and field 4 to x 200.
const int32_t kColumns[] = {10, 100, 200};

// Builds the list the way a dialog does, during its initialisation, and then sizes it to show four
// rows. Rows are 16 pixels high, so row i covers y 16 * i to 16 * i + 15 while the list is
// unscrolled; the tests' click points and pixel reads rely on this.
class ColumnListTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<HostDialog>(&view);
        // Has to be set before create(), which runs it. The list starts with an empty rectangle
        // because place_over_item gives it its position.
        dialog->on_init = [this](HostDialog& h) {
            list.Create(ID_LIST, h.hwnd(), plat::Rect{});
            place_over_item(h.hwnd(), list.hwnd(), 901);
            list.SetColumns(3, kColumns);
        };
        ASSERT_TRUE(dialog->create());
        plat::show_window(dialog->hwnd(), plat::SW_SHOW);
        listtest::size_for_rows(list, 4, 300);
        // Puts the focus on the dialog, so a test can tell whether a click or a scroll moved it to
        // the list.
        plat::set_focus(dialog->hwnd());
        plat::testing::process_pending();
    }
    void TearDown() override { plat::destroy_window(dialog->hwnd()); }
    // Clears the list first, so a test may call it again with another count. Row i becomes "Ki", a
    // tab and "Row i", unflagged.
    void fill(int32_t rows) {
        list.ResetContent();
        for (int32_t i = 0; i < rows; ++i) list.AddRow("K" + std::to_string(i) + "\tRow " + std::to_string(i), 0);
    }
    // Forces a complete paint. Tests that call only update_window rely on the list having marked
    // the changed rows itself.
    void repaint() {
        plat::invalidate_rect(list.hwnd(), nullptr, true);
        plat::update_window(list.hwnd());
    }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    hosttest::FrameScope frame_scope{&frame};
    CColumnList list;
    std::unique_ptr<HostDialog> dialog;
};

TEST_F(ColumnListTest, LaidOverThePlaceholderWithTheClassesLook) {
    plat::Rect placeholder;
    ASSERT_TRUE(item_rect(dialog->hwnd(), 901, placeholder));
    EXPECT_EQ(plat::get_dlg_ctrl_id(list.hwnd()), ID_LIST);
    const intptr_t style = plat::get_window_long(list.hwnd(), plat::GWL_STYLE);
    // The failing bit is printed as a number, since the loop covers five styles with one check.
    for (uint32_t s : {plat::WS_BORDER, plat::WS_VSCROLL, plat::WS_TABSTOP, plat::WS_GROUP, plat::WS_VISIBLE}) {
        EXPECT_NE(style & s, 0) << s;
    }
    EXPECT_NE(plat::get_window_long(list.hwnd(), plat::GWL_EXSTYLE) & plat::WS_EX_CLIENTEDGE, 0);
    // Four is the count the fixture sized the list for.
    EXPECT_EQ(list.GetVisibleRows(), 4);
}

TEST_F(ColumnListTest, FieldsFromTheSecondAtTheColumnPositionsMissingOnesEmpty) {
    // The key is long so that it would show clearly if it were drawn. The two tabs in a row make
    // field 3 empty, which must leave column 1 blank and not pull "CD" to the left.
    list.AddRow("KEYKEYKEYKEYKEY\tAB\t\tCD", 0);
    list.AddRow("K2\tEF", 0);
    repaint();
    const plat::Hwnd w = list.hwnd();
    const plat::Colorref back = plat::get_sys_color(plat::COLOR_WINDOW);
    // The strip of 10 pixels left of the first column, where the key would start if it were
    // treated as a column.
    EXPECT_FALSE(listtest::ink_in(w, 0, 0, 10, 16, back)) << "the key is not shown";
    EXPECT_TRUE(listtest::ink_in(w, 10, 0, 40, 16, back)) << "field 2 in column 0";
    // Runs from behind "AB" to the start of column 2, so it also catches text that has slipped out
    // of its own column.
    EXPECT_FALSE(listtest::ink_in(w, 40, 0, 200, 16, back)) << "field 3 is empty";
    EXPECT_TRUE(listtest::ink_in(w, 200, 0, 240, 16, back)) << "field 4 in column 2";
    EXPECT_TRUE(listtest::ink_in(w, 10, 16, 40, 32, back));
    EXPECT_FALSE(listtest::ink_in(w, 40, 16, plat::client_rect(w).right, 32, back)) << "a short row leaves its later columns empty";
}

// Rows 0 to 3 cover the four combinations of flag and selection as the selection moves from row 2
// to row 3.
TEST_F(ColumnListTest, RowColoursForPlainFlaggedAndSelectedRows) {
    list.AddRow("a\tplain", 0);
    list.AddRow("b\tflagged", 1);
    list.AddRow("c\tselected", 0);
    list.AddRow("d\tselected and flagged", 1);
    list.SetCurSel(2);
    repaint();
    const plat::Hwnd w = list.hwnd();
    // Two pixels from the right edge, past these short texts, so the reads see the row's
    // background and not a letter.
    const int32_t x = plat::client_rect(w).right - 2;
    EXPECT_EQ(pixel(w, x, 8), plat::get_sys_color(plat::COLOR_WINDOW));
    EXPECT_EQ(pixel(w, x, 16 + 8), kDarkRed);
    EXPECT_EQ(pixel(w, x, 32 + 8), kBlack);
    EXPECT_EQ(pixel(w, x, 48 + 8), kDarkRed);
    list.SetCurSel(3);
    // Only update_window is called here, so the check fails unless SetCurSel has marked both the
    // old and the new row for painting.
    plat::update_window(w);
    EXPECT_EQ(pixel(w, x, 32 + 8), plat::get_sys_color(plat::COLOR_WINDOW));
    EXPECT_EQ(pixel(w, x, 48 + 8), kBlack) << "the selection wins over the flag";
}

TEST_F(ColumnListTest, ScrollRangeAndBarWithFewerAsManyAndMoreRowsThanFit) {
    struct Case {
        int32_t rows;
        int16_t range;
        bool bar_takes_input;
    };
    // The range is the number of possible top rows: none when the rows do not fill the list,
    // otherwise rows - 4 + 1. Four rows give 1 and seven rows give 4. The bar takes input from the
    // first full page on, even though four rows leave nowhere to scroll.
    for (const Case c : {Case{3, 0, false}, Case{4, 1, true}, Case{7, 4, true}}) {
        SCOPED_TRACE(c.rows);
        fill(c.rows);
        EXPECT_EQ(list.scroll_range(), c.range);
        int32_t low = -1, high = -1;
        if (c.range > 0) {
            plat::get_scroll_range(list.hwnd(), plat::SB_VERT, &low, &high);
            EXPECT_EQ(low, 0);
            // The bar counts positions from 0, so its highest is one less than the range.
            EXPECT_EQ(high, c.range - 1);
        }
        listtest::VScrollCounter bar(list.hwnd());
        EXPECT_EQ(bar.takes_input(), c.bar_takes_input);
        // The probe of the bar moves the view by one line where it can. With a range of 1 the only
        // top row is 0, so the view stays.
        EXPECT_EQ(list.top_row(), c.range > 1 ? 1 : 0);
    }
}

TEST_F(ColumnListTest, BarAndKeysMoveTheViewNeverTheSelection) {
    fill(10);  // range 7: top rows 0 to 6
    list.SetCurSel(1);
    struct Step {
        const char* what;
        plat::Uint message;
        uint32_t code;
        int16_t top;
    };
    // The steps build on each other, so their order matters. A page is four rows: page down goes
    // from 1 to 5, and the next one would reach 9 but is held at 6, the last top row. For the
    // thumb codes the position travels in the high word, here 2.
    const Step steps[] = {
        {"line down", plat::WM_VSCROLL, plat::SB_LINEDOWN, 1},
        {"page down", plat::WM_VSCROLL, plat::SB_PAGEDOWN, 5},
        {"page down held at the end", plat::WM_VSCROLL, plat::SB_PAGEDOWN, 6},
        {"line up", plat::WM_VSCROLL, plat::SB_LINEUP, 5},
        {"top", plat::WM_VSCROLL, plat::SB_TOP, 0},
        {"bottom", plat::WM_VSCROLL, plat::SB_BOTTOM, 6},
        {"thumb tracking does nothing", plat::WM_VSCROLL, plat::make_wparam(plat::SB_THUMBTRACK, 2), 6},
        {"thumb position", plat::WM_VSCROLL, plat::make_wparam(plat::SB_THUMBPOSITION, 2), 2},
        {"Home", plat::WM_KEYDOWN, plat::VK_HOME, 0},
        {"Down", plat::WM_KEYDOWN, plat::VK_DOWN, 1},
        {"Right", plat::WM_KEYDOWN, plat::VK_RIGHT, 2},
        {"Page Down", plat::WM_KEYDOWN, plat::VK_NEXT, 6},
        {"Up", plat::WM_KEYDOWN, plat::VK_UP, 5},
        {"Left", plat::WM_KEYDOWN, plat::VK_LEFT, 4},
        {"Page Up", plat::WM_KEYDOWN, plat::VK_PRIOR, 0},
        {"End", plat::WM_KEYDOWN, plat::VK_END, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        plat::send_message(list.hwnd(), s.message, s.code, 0);
        EXPECT_EQ(list.top_row(), s.top);
        EXPECT_EQ(list.GetCurSel(), 1);
        // The code may carry a thumb position in its high word, so loword is needed to recognise
        // tracking. Key steps are checked for the top row only.
        if (s.message == plat::WM_VSCROLL && plat::loword(s.code) != plat::SB_THUMBTRACK) {
            EXPECT_EQ(plat::get_scroll_pos(list.hwnd(), plat::SB_VERT), s.top) << "the thumb follows";
        }
    }
    EXPECT_EQ(plat::get_focus(), list.hwnd()) << "the bar gave the list the focus";
    // By this answer the list asks the dialog's keyboard handling to leave it the arrow keys,
    // which the key steps above depend on in real use.
    EXPECT_EQ(plat::send_message(list.hwnd(), plat::WM_GETDLGCODE), static_cast<plat::LResult>(plat::DLGC_WANTARROWS));
}

TEST_F(ColumnListTest, AddingARowWhileScrolledShowsTheListFromItsFirstRow) {
    fill(10);
    // Starts from a scrolled view, so that the return to row 0 after the next AddRow is a real
    // change.
    list.ScrollTo(5);
    repaint();
    EXPECT_EQ(list.top_row(), 5);
    list.SetCurSel(0);
    list.AddRow("K10\tRow 10", 0);
    EXPECT_EQ(list.top_row(), 0);
    // Eleven rows with four visible give 11 - 4 + 1 = 8.
    EXPECT_EQ(list.scroll_range(), 8);
    // No invalidation by the test: AddRow must have marked the list dirty itself, or row 5 would
    // still be on screen at the top.
    plat::update_window(list.hwnd());
    const int32_t x = plat::client_rect(list.hwnd()).right - 2;
    EXPECT_EQ(pixel(list.hwnd(), x, 8), kBlack) << "row 0, selected, is at the top again";
}

TEST_F(ColumnListTest, ClicksSelectWithoutTakingTheFocusBelowTheLastRowClears) {
    // Three rows in a list that shows four leave one empty row at the bottom to click on.
    fill(3);
    const plat::Hwnd w = list.hwnd();
    // y 21 divided by the row height of 16 falls in row 1.
    plat::testing::click(w, plat::Point{50, 16 + 5});
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(plat::get_focus(), dialog->hwnd()) << "no focus taken";
    EXPECT_EQ(pixel(w, 50, 16 + 1), kBlack) << "repainted at once";
    plat::testing::double_click(w, plat::Point{50, 5});
    EXPECT_EQ(list.GetCurSel(), 0) << "the second click of a double click is ignored";
    list.ScrollTo(0);
    // y 53 lies in the fourth row's place, which holds no row, so the click clears the selection.
    plat::testing::click(w, plat::Point{50, 3 * 16 + 5});
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(pixel(w, 50, 1), plat::get_sys_color(plat::COLOR_WINDOW));
    EXPECT_EQ(dialog->count(plat::WM_COMMAND), 0u) << "the list tells its owner nothing";
}

TEST_F(ColumnListTest, OwnerSelectionAnyIndexAndRowTextsInsideTheRowsOnly) {
    fill(3);
    // The index is accepted without comparing it with the three rows. Whoever reads the selection
    // must therefore expect one that no row has, and GetRowText is where that is caught.
    EXPECT_EQ(plat::send_message(list.hwnd(), plat::LB_SETCURSEL, 7), 1);
    EXPECT_EQ(list.GetCurSel(), 7);
    // Filled beforehand to show that a failed call empties the string and does not leave the old
    // text in it.
    std::string text = "stale";
    EXPECT_FALSE(list.GetRowText(list.GetCurSel(), text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(list.GetRowText(-1, text));
    EXPECT_TRUE(list.GetRowText(2, text));
    // The owner gets the whole row back with the key and the tabs, not only the fields that are
    // drawn.
    EXPECT_EQ(text, "K2\tRow 2");
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurSel(), -1);
    // A row beyond the tables' field is cut there.
    list.AddRow(std::string(400, 'x'), 0);
    EXPECT_TRUE(list.GetRowText(3, text));
    EXPECT_EQ(text.size(), CColumnList::ROW_TEXT_MAX);
}

}  // namespace
