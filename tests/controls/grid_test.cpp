// The grid of cells over a dialog: geometry, ids, drop-down cells, painting, in-place editing
// by real clicks and keys, number reading and two grids in one dialog.
#include "controls/grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control_host.h"
#include "plat/app.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "scoped_message_box_scripting.h"

namespace {

using hosttest::HostDialog;

// The paint test tells lines from bevels by colour alone: grey for the grid lines, white for the
// raised top edges.
constexpr plat::Colorref kGrey = plat::rgb(128, 128, 128);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);

// Holds one host dialog at a time. The dialog is declared last and so destroyed first, while the
// view and the frame it works with still exist.
class GridTest : public ::testing::Test {
protected:
    // Keeps the boxes that the code under test shows, so that a test can read their text, caption
    // and owner.
    ScopedMessageBoxScripting m_scripted_boxes;
    void TearDown() override {
        // Both tests are needed: a test may have opened no dialog, or may have destroyed its own
        // and reset the pointer.
        if (dialog && dialog->hwnd()) plat::destroy_window(dialog->hwnd());
    }
    // A host dialog whose grids are made by `setup` in its initialisation.
    HostDialog& open(const std::function<void(HostDialog&)>& setup) {
        // The initialisation runs inside create(), so on_init has to be set before it. The checks
        // here are EXPECT because ASSERT cannot be used in a function that returns a value.
        dialog = std::make_unique<HostDialog>(&view);
        dialog->on_init = setup;
        EXPECT_TRUE(dialog->create());
        plat::show_window(dialog->hwnd(), plat::SW_SHOW);
        // Handles the messages that showing the window has queued, so that a test starts with the
        // dialog settled.
        plat::testing::process_pending();
        return *dialog;
    }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    hosttest::FrameScope frame_scope{&frame};
    std::unique_ptr<HostDialog> dialog;
};

// Three columns of 100 and two rows of 30, with 2 pixels spare to the right and 1 below.
void make_three_by_two(CGrid& grid, plat::Hwnd parent) {
    grid.AddColumn("Units", 0);
    grid.AddColumn("Price", plat::SS_RIGHT);
    grid.AddColumn("Level", 0);
    grid.AddRow("AA");
    grid.AddRow("AB");
    // The last four numbers are edges, not sizes. Row titles take 50 pixels at the left and column
    // titles 20 at the top, which leaves 302 / 3 = 100 per column with 2 over, and 61 / 2 = 30 per
    // row with 1 over.
    grid.Create(7, parent, 10, 10, 10 + 50 + 300 + 2, 10 + 20 + 60 + 1, 1);
}

TEST_F(GridTest, CellsDivideTheRectangleAndLeaveTheRemainderEmpty) {
    CGrid grid;
    HostDialog& d = open([&](HostDialog& h) { make_three_by_two(grid, h.hwnd()); });
    EXPECT_EQ(grid.cell_width(), 100);
    EXPECT_EQ(grid.cell_height(), 30);
    EXPECT_EQ(grid.grid_id(), 7);
    EXPECT_EQ(grid.create_flag(), 1);

    const plat::Hwnd cell = grid.GetCellWnd(1, 2);
    ASSERT_NE(cell, 0u);
    // A cell's id is the grid's base + 100 * row + column, so cell (1, 2) is base + 102.
    EXPECT_EQ(plat::get_dlg_ctrl_id(cell), static_cast<uint32_t>(grid.id_base() + 102));
    EXPECT_EQ(plat::get_parent(cell), d.hwnd());
    EXPECT_EQ(plat::get_window_text(cell), "???");
    // Left alignment is the zero value of the type bits, so the column added with 0 has none of
    // them set, while "Price" keeps SS_RIGHT.
    EXPECT_EQ(plat::get_window_long(cell, plat::GWL_STYLE) & plat::SS_TYPEMASK, 0);
    EXPECT_EQ(plat::get_window_long(grid.GetCellWnd(0, 1), plat::GWL_STYLE) & plat::SS_TYPEMASK,
              static_cast<intptr_t>(plat::SS_RIGHT));
    // Inset 5 left and right, 4 at the top and 1 at the bottom.
    const plat::Rect expected{10 + 50 + 200 + 5, 10 + 20 + 30 + 4, 10 + 50 + 300 - 5, 10 + 20 + 60 - 1};
    // With the numbers put in, the cell is (265, 64, 355, 89).
    EXPECT_EQ(grid.cell_rect(1, 2), expected);
    EXPECT_EQ(grid.GetCellWnd(2, 0), 0u) << "no third row";
    EXPECT_EQ(grid.GetCellWnd(0, 3), 0u) << "no fourth column";

    struct Hit {
        int32_t x, y;
        bool hit;
        int32_t row, col;
    };
    // The rectangle includes its left and top edges and excludes the right and bottom ones: x =
    // 354 is a hit and x = 355 is not. The inset border around a cell does not count as a hit
    // either.
    const Hit hits[] = {
        {expected.left, expected.top, true, 1, 2},           {expected.right - 1, expected.bottom - 1, true, 1, 2},
        {expected.right, expected.top, false, 0, 0},         {expected.left, expected.bottom, false, 0, 0},
        {expected.left - 1, expected.top, false, 0, 0},      {10 + 50 + 5, 10 + 20 + 4, true, 0, 0},
        {10 + 50 + 300 + 1, 10 + 20 + 10, false, 0, 0},  // the remainder at the right
        {10 + 20, 10 + 20 + 10, false, 0, 0},             // the row titles
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
        int32_t row = -1, col = -1;
        EXPECT_EQ(grid.HitTest(h.x, h.y, row, col), h.hit);
        // Row and column are compared only after a hit; what a miss leaves in them is not checked.
        if (h.hit) {
            EXPECT_EQ(row, h.row);
            EXPECT_EQ(col, h.col);
        }
    }
}

TEST_F(GridTest, WithoutRowsOrColumnsTheDefaultCellSizeStays) {
    CGrid no_rows;
    CGrid no_cols;
    // Each grid lacks one direction, so that direction cannot be divided and keeps its default: 16
    // high without rows, 100 wide without columns. The other is divided as usual: (250 - 50) / 1 =
    // 200 wide and (200 - 20) / 1 = 180 high.
    open([&](HostDialog& h) {
        no_rows.AddColumn("A", 0);
        no_rows.Create(1, h.hwnd(), 0, 0, 250, 200, 0);
        no_cols.AddRow("R");
        no_cols.Create(2, h.hwnd(), 0, 0, 250, 200, 0);
    });
    EXPECT_EQ(no_rows.cell_height(), 16);
    EXPECT_EQ(no_rows.cell_width(), 200);
    EXPECT_EQ(no_cols.cell_width(), 100);
    EXPECT_EQ(no_cols.cell_height(), 180);
}

TEST_F(GridTest, ColumnTitlesTranslatedRowTitlesAsGivenAndTheSeventeenthRefused) {
    hosttest::LanguageScope language;
    language.add("Units", "Stueck");
    language.add("AA", "XX");
    CGrid grid;
    // The seventeenth call finds the 16 places taken: it shows a box, adds nothing and leaves the
    // count at 16. Only the first title has a translation, and the row title "AA" stays as given
    // although the language has an entry for it too.
    for (int i = 0; i < 17; ++i) grid.AddColumn(i == 0 ? "Units" : "C", 0);
    for (int i = 0; i < 17; ++i) grid.AddRow(i == 0 ? "AA" : "R");
    EXPECT_EQ(grid.col_count(), 16);
    EXPECT_EQ(grid.row_count(), 16);
    EXPECT_EQ(grid.col_header(0), "Stueck");
    EXPECT_EQ(grid.row_header(0), "AA");
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Too many columns");
    EXPECT_EQ(boxes[0].caption, "CGrid");
    // The box has no owner; the grid has not been created in a dialog at this point.
    EXPECT_EQ(boxes[0].owner, 0u);
    EXPECT_EQ(boxes[1].text, "Too many rows");
    EXPECT_EQ(boxes[1].caption, "CGrid");
}

TEST_F(GridTest, IdBasesFollowTheGridsAlive) {
    // The expected bases are counted from the grids that already exist, so the test does not
    // depend on what ran before it.
    const int16_t alive = CGrid::live_grids();
    auto first = std::make_unique<CGrid>();
    CGrid second;
    EXPECT_EQ(first->id_base(), 1000 * (alive + 1));
    EXPECT_EQ(second.id_base(), 1000 * (alive + 2));
    // The base follows the number of grids alive at construction and is no running number: with
    // the first one gone, the third counts the second and itself, which gives 1000 * 2 again.
    first.reset();
    CGrid third;
    EXPECT_EQ(third.id_base(), 1000 * (alive + 2)) << "one gone, one still alive";
    // The literal id below holds only when no other grid was alive: the second grid's base is then
    // 2000, and cell (1, 2) is 2000 + 100 + 2 = 2102.
    if (alive == 0) {
        HostDialog& d = open([&](HostDialog& h) {
            second.AddColumn("A", 0);
            second.AddColumn("B", 0);
            second.AddColumn("C", 0);
            second.AddRow("1");
            second.AddRow("2");
            second.Create(1, h.hwnd(), 0, 0, 350, 100, 0);
        });
        EXPECT_EQ(plat::get_dlg_ctrl_id(second.GetCellWnd(1, 2)), 2102u);
        (void)d;
    }
}

TEST_F(GridTest, DropDownCellsHoldTheColumnsOptionsAndOpenNoEditor) {
    CGrid grid;
    HostDialog& d = open([&](HostDialog& h) {
        // The kind and the options are set before Create, which makes the cells as drop-downs and
        // fills them.
        grid.m_cell_kind = 1;
        grid.m_options[0] = {"Low", "Mid", "High", "", ""};
        // Only the first three of the five places count, so the two empty strings do not become
        // entries.
        grid.m_option_count[0] = 3;
        grid.AddColumn("Level", 0);
        grid.AddColumn("Empty", 0);
        grid.AddRow("AA");
        grid.Create(3, h.hwnd(), 10, 10, 260, 60, 1);
        h.on_click = [&](int32_t x, int32_t y) { grid.OnLButtonDown(x, y); };
    });
    const plat::Hwnd combo = grid.GetCellWnd(0, 0);
    EXPECT_EQ(plat::get_class_name(combo), "COMBOBOX");
    EXPECT_EQ(plat::send_message(combo, plat::CB_GETCOUNT), 3);
    EXPECT_EQ(plat::get_window_text(combo), "");
    const int32_t cell_height = grid.cell_height();
    // A drop-down's rectangle also covers its opened list, 24 pixels for each option: a cell
    // height of 30 plus 3 * 24 ends at 132. The second column has no options and keeps the plain
    // height. Neither rectangle has the inset of a text cell.
    EXPECT_EQ(grid.cell_rect(0, 0), (plat::Rect{60, 30, 160, 30 + cell_height + 3 * 24}));
    EXPECT_EQ(grid.cell_rect(0, 1), (plat::Rect{160, 30, 260, 30 + cell_height}));

    EXPECT_EQ(grid.GetComboSel(0, 0), -1);
    grid.SetComboSel(0, 0, 2);
    EXPECT_EQ(grid.GetComboSel(0, 0), 2);
    // -1 works both ways: it clears the selection here and is the answer when nothing is selected
    // or the cell does not exist.
    grid.SetComboSel(0, 0, -1);
    EXPECT_EQ(grid.GetComboSel(0, 0), -1);
    EXPECT_EQ(grid.GetComboSel(5, 5), -1) << "no such cell";

    // The point (100, 35) lies inside cell (0, 0), so the missing editor comes from the kind of
    // cell and not from a missed click.
    plat::send_message(d.hwnd(), plat::WM_LBUTTONDOWN, 0, plat::make_lparam(100, 35));
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(grid.edit_row(), -1);
}

TEST_F(GridTest, PaintDrawsLinesHeadersAndTheCornerTitleOnlyWhenAsked) {
    struct Case {
        const char* what;
        int32_t show_headers;
        const char* title;
    };
    // A title appears only together with the headers here, so the three cases are headers alone,
    // headers with a corner title, and neither.
    const Case cases[] = {{"headers", 1, ""}, {"headers and title", 1, "Item"}, {"no headers", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGrid grid;
        HostDialog& d = open([&](HostDialog& h) {
            grid.m_show_headers = c.show_headers;
            grid.m_title = c.title;
            make_three_by_two(grid, h.hwnd());
            h.on_paint = [&](plat::Hdc dc) { grid.Paint(dc); };
        });
        plat::invalidate_rect(d.hwnd(), nullptr, true);
        // Forces the painting to happen now; otherwise the pixels below could be read before
        // anything was drawn.
        plat::update_window(d.hwnd());
        const bool headers = c.show_headers != 0;
        const bool corner = c.title[0] != '\0';
        const plat::Hwnd w = d.hwnd();
        // The point (5, 5) is outside the grid, which starts at (10, 10), and shows the bare
        // background. It must not be grey, or the line checks would prove nothing.
        const plat::Colorref back = hosttest::pixel(w, 5, 5);
        EXPECT_NE(back, kGrey);
        // L = 10, T = 10, HW = 50, HH = 20, CW = 100, CH = 30.
        EXPECT_EQ(hosttest::pixel(w, 10, 12) == kGrey, corner) << "left border above the header row";
        EXPECT_EQ(hosttest::pixel(w, 10, 40), kGrey) << "left border beside the rows";
        EXPECT_EQ(hosttest::pixel(w, 60, 12) == kGrey, headers) << "column line in the header row";
        EXPECT_EQ(hosttest::pixel(w, 360, 12) == kGrey, headers) << "last column line, inside R";
        EXPECT_EQ(hosttest::pixel(w, 360, 50), kGrey);
        EXPECT_EQ(hosttest::pixel(w, 200, 10) == kGrey, headers) << "top border";
        EXPECT_EQ(hosttest::pixel(w, 30, 10) == kGrey, headers && corner) << "top border over the corner";
        EXPECT_EQ(hosttest::pixel(w, 200, 30), kGrey) << "first row line";
        // The right edge R is 362, so x = 361 is the last pixel before it. Row lines run on
        // through the 2-pixel remainder, while the area between them stays empty.
        EXPECT_EQ(hosttest::pixel(w, 361, 30), kGrey) << "row lines run to R";
        EXPECT_NE(hosttest::pixel(w, 361, 50), kGrey) << "the remainder stays empty";
        EXPECT_NE(hosttest::pixel(w, 368, 50), kGrey) << "nothing beyond R";
        // Raised bevels: white top edges one pixel inside.
        EXPECT_EQ(hosttest::pixel(w, 90, 11) == kWhite, headers) << "column title";
        EXPECT_EQ(hosttest::pixel(w, 30, 11) == kWhite, headers && corner) << "corner title";
        EXPECT_EQ(hosttest::pixel(w, 30, 31), kWhite) << "row titles always";
        // The grid is local to the loop body and the dialog's handlers hold a reference to it, so
        // the window has to go before the next round. Resetting the pointer also tells TearDown
        // that nothing is left to destroy.
        plat::destroy_window(w);
        dialog.reset();
    }
}

// Wide cells so that a long text fits the editor.
void make_wide_two_by_two(CGrid& grid, HostDialog& h) {
    grid.AddColumn("A", 0);
    grid.AddColumn("B", 0);
    grid.AddRow("1");
    grid.AddRow("2");
    // The grid starts at (0, 0), so the cells are 200 by 24: column 0 covers x from 50 to 250 and
    // row 0 y from 20 to 44.
    grid.Create(9, h.hwnd(), 0, 0, 50 + 2 * 200, 20 + 2 * 24, 1);
    // The handlers capture the grid by reference, so it has to outlive the clicks and painting of
    // the dialog.
    h.on_click = [&grid](int32_t x, int32_t y) { grid.OnLButtonDown(x, y); };
    h.on_paint = [&grid](plat::Hdc dc) { grid.Paint(dc); };
}

TEST_F(GridTest, AClickOpensTheEditorOverTheHiddenCellAndTabCommitsAndMovesOn) {
    CGrid grid;
    HostDialog& d = open([&](HostDialog& h) { make_wide_two_by_two(grid, h); });
    grid.SetCellText(0, 0, "12");
    grid.SetCellText(0, 1, "7");

    // The point (100, 30) falls into cell (0, 0). The click travels through the dialog to
    // OnLButtonDown, as a user's would.
    plat::testing::click(d.hwnd(), plat::Point{100, 30});
    CGridEdit* editor = grid.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid.edit_row(), 0);
    EXPECT_EQ(grid.edit_col(), 0);
    // While open, the editor has the grid's base id, the same as cell (0, 0).
    EXPECT_EQ(plat::get_dlg_ctrl_id(editor->hwnd()), static_cast<uint32_t>(grid.id_base()));
    EXPECT_EQ(plat::get_parent(editor->hwnd()), d.hwnd());
    EXPECT_FALSE(plat::is_window_visible(grid.GetCellWnd(0, 0)));
    EXPECT_EQ(plat::get_window_text(editor->hwnd()), "12");
    EXPECT_EQ(plat::get_focus(), editor->hwnd());
    const intptr_t style = plat::get_window_long(editor->hwnd(), plat::GWL_STYLE);
    // Without ES_AUTOHSCROLL the text cannot grow past the width of the editor, which is why the
    // grids for typing have wide cells.
    EXPECT_EQ(style & plat::ES_AUTOHSCROLL, 0);
    EXPECT_NE(plat::get_window_long(editor->hwnd(), plat::GWL_EXSTYLE) & plat::WS_EX_CLIENTEDGE, 0);
    // Over the unadjusted cell: 20 in from each side, 2 down from the top.
    plat::Rect placed = plat::window_rect(editor->hwnd());
    // The window rectangle is in screen coordinates, so the dialog's client origin is subtracted.
    // The editor then lies at (70, 22, 230, 44).
    plat::Point origin{0, 0};
    plat::client_to_screen(d.hwnd(), &origin);
    EXPECT_EQ(placed.left - origin.x, 50 + 20);
    EXPECT_EQ(placed.top - origin.y, 20 + 2);
    EXPECT_EQ(placed.right - origin.x, 50 + 200 - 20);
    EXPECT_EQ(placed.bottom - origin.y, 20 + 24);

    plat::testing::type_text("34");  // replaces the selected text
    // Tab stores the text in the cell, shows the cell again and opens the editor on the next cell
    // of the row.
    plat::testing::key_press(plat::VK_TAB);
    plat::testing::process_pending();
    EXPECT_EQ(grid.GetCellText(0, 0), "34");
    EXPECT_TRUE(plat::is_window_visible(grid.GetCellWnd(0, 0)));
    // The editor is asked for again, since the pointer taken before the Tab belongs to the
    // previous cell.
    ASSERT_NE(grid.editor(), nullptr);
    EXPECT_EQ(grid.edit_col(), 1);
    EXPECT_EQ(plat::get_window_text(grid.editor()->hwnd()), "7");

    plat::testing::key_press(plat::VK_TAB);  // to the next row
    EXPECT_EQ(grid.edit_row(), 1);
    EXPECT_EQ(grid.edit_col(), 0);
    // Leaves cell (1, 0) without typing, which moves the editor to the last cell, (1, 1).
    plat::testing::key_press(plat::VK_TAB);
    plat::testing::type_text("-5");
    plat::testing::key_press(plat::VK_TAB);  // the last cell: committed, no editor left
    plat::testing::process_pending();
    EXPECT_EQ(grid.editor(), nullptr);
    EXPECT_EQ(grid.edit_row(), -1);
    EXPECT_EQ(grid.GetCellText(1, 1), "-5");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_TRUE(plat::is_window_visible(grid.GetCellWnd(r, c)));
    // The editor shared this id while it was open; now the lookup must give the cell.
    EXPECT_EQ(plat::get_dlg_item(d.hwnd(), static_cast<uint32_t>(grid.id_base())), grid.GetCellWnd(0, 0))
        << "only the cell keeps the base id";
}

TEST_F(GridTest, BeginEditWhileEditingCommitsAndTypingStopsAt39) {
    CGrid grid;
    open([&](HostDialog& h) { make_wide_two_by_two(grid, h); });
    grid.BeginEdit(1, 0);
    plat::testing::type_text("88");
    // Opening a second cell first ends the edit in progress, so "88" is stored in (1, 0) without
    // an explicit EndEdit.
    grid.BeginEdit(0, 1);
    EXPECT_EQ(grid.GetCellText(1, 0), "88");
    EXPECT_EQ(grid.edit_row(), 0);
    EXPECT_EQ(grid.edit_col(), 1);
    grid.EndEdit();
    grid.EndEdit();  // nothing open: nothing happens
    EXPECT_EQ(grid.editor(), nullptr);

    // One column wide enough for every character typed.
    CGrid wide;
    wide.AddColumn("Name", 0);
    wide.AddRow("1");
    // The column is 700 - 50 = 650 pixels wide, so it is the limit of 39 characters that stops the
    // typing and not the width of the editor.
    wide.Create(2, dialog->hwnd(), 0, 100, 700, 140, 1);
    wide.BeginEdit(0, 0);
    plat::testing::type_text(std::string(45, '1'));
    EXPECT_EQ(plat::get_window_text(wide.editor()->hwnd()), std::string(39, '1'));
    wide.EndEdit();
    EXPECT_EQ(wide.GetCellText(0, 0), std::string(39, '1'));
}

TEST_F(GridTest, CellNumbersReadAndWritten) {
    CGrid grid;
    open([&](HostDialog& h) { make_three_by_two(grid, h.hwnd()); });
    struct Read {
        const char* text;
        bool fits;
        int16_t value;
    };
    // Leading blanks and a sign are accepted, reading stops at the first character that is no
    // digit, and text without a number counts as 0 and as fitting. Only a number outside 16 bits
    // gives false, and the value is then held at the nearer limit: 40000 reads as 32767.
    const Read reads[] = {
        {"  123", true, 123},        {"-45", true, -45},         {"+7", true, 7},
        {"12abc", true, 12},         {"abc", true, 0},           {"", true, 0},
        {"???", true, 0},            {"32767", true, 32767},     {"-32768", true, -32768},
        {"40000", false, 32767},     {"-40000", false, -32768},  {"99999999999", false, 32767},
        {"-99999999999", false, -32768},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.text);
        grid.SetCellText(0, 0, r.text);
        // Starts at 99, a value no case expects, so a result that was never written is noticed.
        int16_t value = 99;
        EXPECT_EQ(grid.GetCellInt(0, 0, value), r.fits);
        EXPECT_EQ(value, r.value);
    }
    struct Write {
        int32_t value;
        const char* text;
    };
    // Writing keeps the low 16 bits, unlike reading, which stops at the limits: 40000 - 65536 =
    // -25536 and 70000 - 65536 = 4464.
    for (const Write w : {Write{-1, "-1"}, Write{40000, "-25536"}, Write{70000, "4464"}, Write{0, "0"}}) {
        grid.SetCellInt(1, 2, w.value);
        EXPECT_EQ(grid.GetCellText(1, 2), w.text);
    }

    grid.EnableAll(false);
    EXPECT_FALSE(plat::is_window_enabled(grid.GetCellWnd(0, 0)));
    EXPECT_FALSE(plat::is_window_enabled(grid.GetCellWnd(1, 2)));
    grid.EnableAll(true);
    EXPECT_TRUE(plat::is_window_enabled(grid.GetCellWnd(1, 2)));
}

TEST_F(GridTest, TwoGridsInOneDialogEachKeepTheirOwnCells) {
    CGrid first;
    CGrid second;
    open([&](HostDialog& h) {
        for (const char* c : {"A", "B", "C", "D"}) {
            first.AddColumn(c, 0);
            second.AddColumn(c, 0);
        }
        // Twelve rows are needed for the ids to meet: from row 10 on, 100 * row reaches 1000, the
        // distance between the two bases.
        for (int r = 0; r < 12; ++r) first.AddRow("R");
        second.AddRow("S");
        first.Create(1, h.hwnd(), 0, 0, 450, 20 + 12 * 20, 1);
        second.Create(2, h.hwnd(), 0, 270, 450, 310, 1);
    });
    ASSERT_EQ(second.id_base(), first.id_base() + 1000);
    // Row 10 of the first grid numbers its cells like row 0 of the second.
    EXPECT_EQ(plat::get_dlg_ctrl_id(first.GetCellWnd(10, 3)), plat::get_dlg_ctrl_id(second.GetCellWnd(0, 3)));
    EXPECT_NE(first.GetCellWnd(10, 3), second.GetCellWnd(0, 3));

    // Both cells have the same id in the same dialog, so each grid must reach its own by window
    // handle; a lookup by id could return the other grid's cell.
    first.SetCellInt(10, 3, 111);
    second.SetCellInt(0, 3, 222);
    int16_t a = 0, b = 0;
    EXPECT_TRUE(first.GetCellInt(10, 3, a));
    EXPECT_TRUE(second.GetCellInt(0, 3, b));
    EXPECT_EQ(a, 111);
    EXPECT_EQ(b, 222);

    // The second grid's editor has the id of the first grid's cell (10, 0).
    first.SetCellText(10, 0, "first");
    // The editor's id is the second grid's base, which is the first grid's base + 100 * 10 + 0.
    // Committing has to change the second grid's cell and leave the first grid's text alone.
    second.BeginEdit(0, 0);
    plat::testing::type_text("typed");
    second.EndEdit();
    EXPECT_EQ(second.GetCellText(0, 0), "typed");
    EXPECT_EQ(first.GetCellText(10, 0), "first");
}

}  // namespace
