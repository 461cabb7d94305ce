// The colour list: its clicks told to the parent, shortened texts, full-row selection,
// colours set by message, tab stops and an empty list.
#include "controls/color_list_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control_host.h"
#include "plat/app.h"
#include "row_list_support.h"

namespace {

using hosttest::HostDialog;
using hosttest::pixel;

constexpr uint32_t ID_LIST = 520;
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kBlue = plat::rgb(0, 0, 255);

// Each test starts with a visible host dialog and an empty list with two columns of 100 pixels.
// The columns therefore end at x 200 while the list is 320 wide, which leaves a strip on the right
// for the tests that look beyond the columns.
class ColorListTest : public ::testing::Test {
protected:
    // Failed assertions stop here, so no column is inserted into a list that has no window. The
    // last step serves the messages left by creation before a test sends its own.
    void SetUp() override {
        dialog = std::make_unique<HostDialog>(&view);
        ASSERT_TRUE(dialog->create());
        plat::show_window(dialog->hwnd(), plat::SW_SHOW);
        ASSERT_TRUE(list.Create(plat::WS_VISIBLE, plat::Rect{10, 10, 330, 170}, dialog->hwnd(), ID_LIST));
        list.insert_column(0, "Product", plat::LVCFMT_LEFT, 100);
        list.insert_column(1, "Units", plat::LVCFMT_RIGHT, 100);
        plat::testing::process_pending();
    }
    // The list is a child of the dialog, so its window goes too; the list object itself lives on
    // until the fixture is destroyed.
    void TearDown() override { plat::destroy_window(dialog->hwnd()); }
    // Gives row i the text "Product i" and the units 100 * i, so the second column reads 0, 100
    // and 200.
    void fill() {
        for (int i = 0; i < 3; ++i) {
            list.insert_item(i, ("Product " + std::to_string(i)).c_str());
            list.set_item_text(i, 1, std::to_string(100 * i).c_str());
        }
    }
    // Marks the whole list dirty and paints it before returning, so the pixel reads that follow
    // see the current state.
    void repaint() {
        plat::invalidate_rect(list.hwnd(), nullptr, true);
        plat::update_window(list.hwnd());
    }
    // The middle of row i, 17 below the header.
    static int32_t row_y(int32_t i, int32_t row_height) { return 17 + i * row_height + row_height / 2; }
    // The message reads the wanted part of the row from the rectangle's left field and then
    // overwrites the rectangle, hence LVIR_BOUNDS in first place. It asks about row 0, so the
    // tests call fill() before this.
    int32_t row_height() const {
        plat::Rect r{plat::LVIR_BOUNDS, 0, 0, 0};
        plat::send_message(list.hwnd(), plat::LVM_GETITEMRECT, 0, reinterpret_cast<plat::LParam>(&r));
        return r.height();
    }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    // Declared after the frame it points to, so it is destroyed before that frame.
    hosttest::FrameScope frame_scope{&frame};
    std::unique_ptr<HostDialog> dialog;
    CColorListCtrl list;
};

// Looks only at what the dialog received, so it proves that the message was sent and not merely
// that the list noticed the click.
TEST_F(ColorListTest, ClicksReachTheParentAsOneMessage) {
    fill();
    const plat::Point on_row{40, row_y(1, row_height())};
    plat::testing::click(list.hwnd(), on_row);
    plat::testing::click(list.hwnd(), on_row, plat::testing::MouseButton::right);
    plat::testing::double_click(list.hwnd(), on_row);
    std::vector<plat::WParam> got;
    // The dialog records other messages as well, so the list's own are picked out in the order
    // they came.
    for (const hosttest::Received& r : dialog->received)
        if (r.message == MSG_COLOR_LIST_CLICK) {
            got.push_back(r.wparam);
            EXPECT_EQ(r.lparam, 0);
        }
    // A double click starts with an ordinary click that may send its own message. The count
    // therefore has only a lower bound, and the double click is looked for at the end.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], COLOR_LIST_CLICK);
    EXPECT_EQ(got[1], COLOR_LIST_RIGHT_CLICK);
    EXPECT_EQ(got.back(), COLOR_LIST_DOUBLE_CLICK);
}

TEST_F(ColorListTest, ShortStringsKeepFitCutOrGiveOnlyTheEllipsis) {
    const plat::Hdc dc = plat::get_dc(list.hwnd());
    // Measures in the same device context that is handed to make_short_string, so both work with
    // the same font.
    auto width = [dc](const std::string& t) {
        plat::Size s;
        plat::get_text_extent_point(dc, t.c_str(), static_cast<int32_t>(t.size()), s);
        return s.cx;
    };
    const std::string text = "Blanket contract";
    const int32_t whole = width(text);
    const int32_t dots = width("...");
    // An empty expected text means that the exact cut depends on the font; the loop then checks
    // the properties of the result instead.
    struct Case {
        const char* what;
        int32_t width, margin;
        std::string expected;
    };
    // In the first case text and margin add up to exactly the width, and that still counts as
    // fitting; one pixel less forces a cut. The last two leave no room even for the dots, which
    // are returned all the same.
    const Case cases[] = {
        {"fits exactly", whole + 4, 4, text},
        {"one pixel short", whole + 3, 4, ""},
        {"room for the start", width("Blan") + dots + 12, 12, "Blan..."},
        {"nothing fits", dots - 1, 0, "..."},
        {"the margin alone is too wide", 10, 40, "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string got = make_short_string(dc, text, c.width, c.margin);
        if (!c.expected.empty()) {
            EXPECT_EQ(got, c.expected);
        } else {
            // Must stop the test here, because the size is unsigned and size - 3 would wrap on a
            // shorter result.
            ASSERT_GE(got.size(), 3u);
            EXPECT_EQ(got.substr(got.size() - 3), "...");
            EXPECT_LE(width(got) + c.margin, c.width);
            // Rebuilds the result with one more letter kept. If 13 letters stayed, got has 16
            // characters and 16 - 3 + 1 gives 14; that longer text must no longer fit, so the cut
            // is as late as possible.
            const std::string one_more = text.substr(0, got.size() - 3 + 1) + "...";
            EXPECT_GT(width(one_more) + c.margin, c.width) << "no more could stay";
        }
    }
    plat::release_dc(list.hwnd(), dc);
}

TEST_F(ColorListTest, TheSelectionSpansTheWholeRowToTheClientEdgeWhenAsked) {
    fill();
    EXPECT_TRUE(list.full_row());
    list.set_item_state(1, plat::LVIS_SELECTED, plat::LVIS_SELECTED);
    const plat::Colorref highlight = plat::get_sys_color(plat::COLOR_HIGHLIGHT);
    const int32_t y = row_y(1, row_height());
    // x 195 is near the right end of the second column and x 250 is past both columns. Only the
    // second point may depend on m_fill_client, and row 0 stays unselected as a check.
    for (int32_t fill_client : {0, 1}) {
        SCOPED_TRACE(fill_client);
        list.m_fill_client = fill_client;
        repaint();
        EXPECT_EQ(pixel(list.hwnd(), 195, y), highlight) << "the second column too";
        EXPECT_EQ(pixel(list.hwnd(), 250, y) == highlight, fill_client == 1) << "beyond the columns";
        EXPECT_NE(pixel(list.hwnd(), 195, row_y(0, row_height())), highlight);
    }
    // The result tells whether the setting changed, so asking for the state already held gives
    // false.
    EXPECT_FALSE(list.SetFullRowSel(true)) << "already on";
    EXPECT_TRUE(list.SetFullRowSel(false));
    EXPECT_FALSE(list.full_row());
}

TEST_F(ColorListTest, ColoursSetByMessageAndTabStops) {
    fill();
    // The stop is set 70 pixels into column 0, and the B is looked for from x 72 on.
    list.AddTabStop(0, 70);
    list.set_item_text(0, 0, "A\tB");
    // Both colours go in as ordinary list view messages, so this covers the control's handling of
    // them and not a method of its own.
    plat::send_message(list.hwnd(), plat::LVM_SETTEXTBKCOLOR, 0, static_cast<plat::LParam>(kRed));
    plat::send_message(list.hwnd(), plat::LVM_SETTEXTCOLOR, 0, static_cast<plat::LParam>(kBlue));
    repaint();
    const int32_t h = row_height();
    EXPECT_EQ(pixel(list.hwnd(), 190, row_y(2, h)), kRed) << "row background";
    const int32_t top = 17;
    EXPECT_TRUE(listtest::ink_in(list.hwnd(), 72, top, 90, top + h, kRed)) << "B at the tab stop";
    EXPECT_FALSE(listtest::ink_in(list.hwnd(), 30, top, 70, top + h, kRed)) << "nothing between";
    EXPECT_TRUE(listtest::ink_in(list.hwnd(), 2, top + h, 100, top + 2 * h, kRed)) << "\"Product 1\" drawn";
    // Text covers only some pixels of a row, so the search runs over the area of row 1 and stops
    // at the first blue one.
    bool blue = false;
    for (int32_t x = 2; x < 100 && !blue; ++x)
        for (int32_t y = top + h; y < top + 2 * h && !blue; ++y) blue = pixel(list.hwnd(), x, y) == kBlue;
    EXPECT_TRUE(blue) << "in the text colour";
}

TEST_F(ColorListTest, AnEmptyListShowsItsHeaderAndTheWindowColourBelow) {
    repaint();
    EXPECT_EQ(pixel(list.hwnd(), 50, 40), plat::get_sys_color(plat::COLOR_WINDOW));
    EXPECT_NE(pixel(list.hwnd(), 50, 8), plat::get_sys_color(plat::COLOR_WINDOW)) << "the header";
    fill();
    // Red is set as the list's background, yet the space under the rows must keep the window
    // colour. The point read is 5 pixels below the third row.
    plat::send_message(list.hwnd(), plat::LVM_SETBKCOLOR, 0, static_cast<plat::LParam>(kRed));
    repaint();
    EXPECT_EQ(pixel(list.hwnd(), 50, 17 + 3 * row_height() + 5), plat::get_sys_color(plat::COLOR_WINDOW))
        << "below the last row";
    // The same point in the header differed from the window colour above, so this shows that
    // blanking hides the header as well.
    list.m_blank = 1;
    repaint();
    EXPECT_EQ(pixel(list.hwnd(), 50, 8), plat::get_sys_color(plat::COLOR_WINDOW)) << "blank: background only";
}

}  // namespace
