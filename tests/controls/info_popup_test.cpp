// The information pop-up: its size from the lines with bold labels, its place at the point or
// against the screen's right edge, and the owner it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "controls/info_popup.h"
#include "gfx_window_fixture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"

namespace {

// The width of a text in the pop-up's face, 14 pixels high, at a weight.
int32_t text_width(const std::string& text, int32_t weight) {
    plat::LogFont lf;
    lf.height = 14;
    lf.weight = weight;
    std::strcpy(lf.face_name, "Helvetica");
    const plat::Hfont font = plat::create_font_indirect(lf);
    // The text is measured in the screen's device context with the font selected into it, and what
    // was selected before is kept in `old` to be put back.
    const plat::Hdc dc = plat::get_dc(0);
    const plat::Hgdiobj old = plat::select_object(dc, font);
    plat::Size size;
    plat::get_text_extent_point(dc, text.data(), static_cast<int32_t>(text.size()), size);
    // The earlier object goes back in before the font is deleted, because GDI does not free an
    // object still selected into a device context.
    plat::select_object(dc, old);
    plat::release_dc(0, dc);
    plat::delete_object(font);
    return size.cx;
}

// Gives each test a created but unshown pop-up on a desktop of fixed size, with two windows that
// can serve as owners, so a replaced owner can be told from a kept one.
class InfoPopup : public ::testing::Test {
protected:
    void SetUp() override {
        // The right-edge cases count from a screen width of 1024, so the size is fixed here rather
        // than taken from the machine.
        plat::testing::set_desktop_size(1024, 768);
        owner = gfxtest::make_window(200, 100);
        other_owner = gfxtest::make_window(50, 50);
        ASSERT_TRUE(popup.CreatePopup(owner));
    }
    void TearDown() override {
        plat::destroy_window(popup.hwnd());
        plat::destroy_window(owner);
        plat::destroy_window(other_owner);
        plat::testing::clear_desktop_size();
    }

    CInfoPopup popup;
    plat::Hwnd owner = 0;
    plat::Hwnd other_owner = 0;
};

// Two kinds of owner are told apart: the window's owner is set at creation and read through
// GW_OWNER, while owner() stays 0 until ShowAt names a window.
TEST_F(InfoPopup, CreatedHiddenAndOwned) {
    EXPECT_FALSE(plat::is_window_visible(popup.hwnd()));
    EXPECT_EQ(plat::get_window(popup.hwnd(), plat::GW_OWNER), owner);
    EXPECT_EQ(popup.owner(), 0u);
}

TEST_F(InfoPopup, SizedByTheWidestLineWithBoldLabels) {
    const std::string text = "Machine:M12\nQueue:4 orders\nState:Running\n";
    popup.ShowAt(plat::Point{100, 300}, text, owner);
    int32_t widest = 0;
    // A line is split after its colon and the parts measured apart, the label bold and the rest
    // normal; their sum is the line's width. The newline stays in the rest, so whatever it
    // measures counts too.
    for (const auto& [label, rest] : {std::pair{"Machine:", "M12\n"}, std::pair{"Queue:", "4 orders\n"},
                                      std::pair{"State:", "Running\n"}}) {
        widest = std::max(widest, text_width(label, plat::FW_BOLD) + text_width(rest, plat::FW_NORMAL));
    }
    const plat::Rect r = plat::window_rect(popup.hwnd());
    // The extra 4 pixels are a margin of 2 on both sides, and the same holds for the height: three
    // lines of 14 plus 4 make 46.
    EXPECT_EQ(r.width(), widest + 4);
    EXPECT_EQ(r.height(), 3 * 14 + 4);
    EXPECT_EQ(popup.line_height(), 14);
    // Bold labels are wider than the same labels in the normal weight would make the pop-up.
    EXPECT_GT(text_width("Machine:", plat::FW_BOLD), text_width("Machine:", plat::FW_NORMAL));
}

// Lines are not simply counted by their newlines: "A:1\nB:2" has one newline but needs two lines,
// so 2 * 14 + 4 = 32 pixels.
TEST_F(InfoPopup, AnUnterminatedLastLineStillCounts) {
    struct Case {
        const char* text;
        int32_t height;
        int32_t line_height;
    };
    const Case cases[] = {{"A:1\nB:2", 2 * 14 + 4, 14}, {"A:1", 14 + 4, 14}, {"", 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same pop-up is shown again without being hidden, so its size and line height must be
        // worked out anew from the new text.
        popup.ShowAt(plat::Point{100, 300}, c.text, owner);
        EXPECT_EQ(plat::window_rect(popup.hwnd()).height(), c.height);
        EXPECT_EQ(popup.line_height(), c.line_height);
    }
}

// The given point is the pop-up's bottom-left corner, and the left edge is the smaller of the
// point's x and 1024 - width. With a width of 80, x = 1000 would end at 1080, so the left edge
// moves to 944.
TEST_F(InfoPopup, BottomLeftAtThePointUnlessThatPassesTheRightEdge) {
    const std::string text = "Product:AA\nStock:120\n";
    // This first showing is there to learn the size, which depends on the font; its place is not
    // checked.
    popup.ShowAt(plat::Point{0, 0}, text, owner);
    const int32_t width = plat::window_rect(popup.hwnd()).width();
    const int32_t height = plat::window_rect(popup.hwnd()).height();
    struct Case {
        const char* what;
        plat::Point at;
        int32_t left;
    };
    const Case cases[] = {
        {"well inside", {300, 400}, 300},
        {"right edge exactly on the screen's", {1024 - width, 400}, 1024 - width},
        {"one pixel over", {1024 - width + 1, 400}, 1024 - width},
        {"near the edge", {1000, 400}, 1024 - width},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popup.ShowAt(c.at, text, owner);
        const plat::Rect r = plat::window_rect(popup.hwnd());
        EXPECT_EQ(r.left, c.left);
        // The two lines make the pop-up 32 high, so a point at y = 400 puts its top at 368; moving
        // it left must not change this.
        EXPECT_EQ(r.top, c.at.y - height);
        EXPECT_EQ(r.width(), width);
    }
}

TEST_F(InfoPopup, TheOwnerIsClearedOnHideAndReplacedOnShow) {
    popup.ShowAt(plat::Point{300, 400}, "Machine:M1\n", owner);
    EXPECT_TRUE(plat::is_window_visible(popup.hwnd()));
    EXPECT_EQ(popup.owner(), owner);

    popup.HidePopup();
    EXPECT_FALSE(plat::is_window_visible(popup.hwnd()));
    EXPECT_EQ(popup.owner(), 0u);

    // Showing again after a hide must take both the new owner and the new text, with nothing kept
    // from the first showing.
    popup.ShowAt(plat::Point{300, 400}, "Machine:M2\n", other_owner);
    EXPECT_EQ(popup.owner(), other_owner);
    EXPECT_EQ(popup.text(), "Machine:M2\n");
}

TEST_F(InfoPopup, PaintsABlackFrameAroundWhiteWithBlackText) {
    popup.ShowAt(plat::Point{300, 400}, "Machine:M1\nQueue:3\n", owner);
    // Painting is forced now, so the pixels read below come from a finished picture.
    plat::update_window(popup.hwnd());
    const plat::Rect r = plat::client_rect(popup.hwnd());
    const plat::Hdc dc = plat::get_dc(popup.hwnd());
    EXPECT_EQ(plat::get_pixel(dc, 0, 0), gfxtest::black);
    // The right and bottom of a rectangle lie one past its last pixel, hence the - 1; one pixel
    // further in, the frame must already have given way to white.
    EXPECT_EQ(plat::get_pixel(dc, r.right - 1, r.bottom - 1), gfxtest::black);
    EXPECT_EQ(plat::get_pixel(dc, 1, r.bottom - 2), gfxtest::white);
    // Ink on both lines, nothing outside the margin.
    bool ink[2] = {false, false};
    for (int32_t line = 0; line < 2; ++line)
        for (int32_t y = 2 + 14 * line; y < 2 + 14 * (line + 1); ++y)
            for (int32_t x = 2; x < r.right - 2; ++x)
                if (plat::get_pixel(dc, x, y) == gfxtest::black) ink[line] = true;
    plat::release_dc(popup.hwnd(), dc);
    EXPECT_TRUE(ink[0]);
    EXPECT_TRUE(ink[1]);
}

}  // namespace
