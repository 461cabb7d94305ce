// The toolbar: layout from x 10, the commands passed on to the parent, painting.
#include <gtest/gtest.h>

#include "chrome_test_fixture.h"
#include "controls/button_bar.h"
#include "plat/app.h"
#include "plat/input.h"

using namespace chrometest;

namespace {

// Each test starts with a fresh bar with id 101, created on the base fixture's top window and
// sized 400 x 28. Base set-up comes first because the bar needs that window.
class ButtonBarTest : public ChromeTest {
protected:
    void SetUp() override {
        ChromeTest::SetUp();
        bar = std::make_unique<CButtonBar>();
        // A failure here ends SetUp before the handle is used, and gtest then skips the test body.
        ASSERT_TRUE(bar->Create(top, 101));
        plat::move_window(bar->hwnd(), 0, 0, 400, 28);
    }
    void TearDown() override {
        // The bar goes before the base fixture takes down what it was created on.
        bar.reset();
        ChromeTest::TearDown();
    }
    // A button's place in the bar.
    plat::Rect place(const CImageButton* b) const {
        // Both rectangles share one coordinate system, so subtracting the bar's corner gives
        // places that don't depend on where the bar stands.
        plat::Rect r = plat::window_rect(b->hwnd());
        const plat::Rect origin = plat::window_rect(bar->hwnd());
        return plat::Rect{r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top};
    }
    std::unique_ptr<CButtonBar> bar;
};

TEST_F(ButtonBarTest, ButtonsAreLaidOutFromXTenWithTheirWidthsAndGaps) {
    EXPECT_EQ(plat::get_dlg_ctrl_id(bar->hwnd()), 101u);
    struct Case {
        int32_t width;
        int32_t gap;
        int32_t command;
        int32_t expected_x;
    };
    // Each x is the last x plus its width and gap: 10 + 52 + 15 = 77, 77 + 45 + 0 = 122, 122 + 45
    // + 15 = 182. The last button leaves next_x at 182 + 85 + 0 = 267.
    const Case cases[] = {{52, 15, 32771, 10}, {45, 0, 32774, 77}, {45, 15, 32786, 122}, {85, 0, 32777, 182}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // AddButton takes no size, so the size must be set before each call.
        bar->SetButtonSize(c.width, 22);
        CImageButton* b = bar->AddButton("Text", "Tip", c.command, 0, 0, 0, c.gap, 21);
        ASSERT_NE(b, nullptr);
        const plat::Rect r = place(b);
        EXPECT_EQ(r.left, c.expected_x);
        EXPECT_EQ(r.top, 3);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, 22);
        EXPECT_EQ(plat::get_dlg_ctrl_id(b->hwnd()), static_cast<uint32_t>(c.command));
    }
    EXPECT_EQ(bar->next_x(), 267);
    EXPECT_EQ(bar->FindButton(32786), bar->FindButton(32786));
    EXPECT_EQ(place(bar->FindButton(32786)).left, 122);
    EXPECT_EQ(bar->FindButton(1), nullptr);

    CImageButton* placed = bar->AddButtonAt(306, 80, 5, 65, 20, "Warning", "Open List");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(place(placed).left, 80);
    EXPECT_EQ(bar->next_x(), 267) << "a placed button leaves the row alone";
}

TEST_F(ButtonBarTest, BarButtonsHaveTheThinBevelWithoutOutlineAndPlacedOnesTheDefaults) {
    bar->SetButtonSize(52, 22);
    CImageButton* row = bar->AddButton("", "Tip", 32771, 0, 0, 0, 15, 21);
    CImageButton* placed = bar->AddButtonAt(102, 200, 3, 70, 20, "", "Tip");
    // Both buttons must have painted before their pixels are read.
    plat::testing::process_pending();
    EXPECT_EQ(pixel(row->hwnd(), 20, 0), white);
    EXPECT_EQ(pixel(row->hwnd(), 20, 1), silver) << "one white line only";
    EXPECT_EQ(pixel(placed->hwnd(), 20, 0), black) << "the outline";
    EXPECT_EQ(pixel(placed->hwnd(), 20, 2), white);
}

TEST_F(ButtonBarTest, ACommandIsPassedOnToTheParentAndItsAnswerReturned) {
    // 77 can only come back through the bar if it returns the parent's answer and not one of its
    // own.
    parent.answer = 77;
    EXPECT_EQ(plat::send_message(bar->hwnd(), WM_BUTTON_COMMAND, 5, 9), 77);
    auto commands = take_commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wparam, 5u);
    EXPECT_EQ(commands[0].lparam, 9);

    bar->SetButtonSize(52, 22);
    CImageButton* b = bar->AddButton("Open", "Tip", 32771, 106, 0, 0, 15, 21);
    plat::testing::click(b->hwnd(), plat::Point{5, 5});
    // The first call emptied the list, so this holds the click's command alone.
    commands = take_commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wparam, 32771u);
}

TEST_F(ButtonBarTest, TheBarPaintsLightGreyWithARaisedEdge) {
    EXPECT_EQ(plat::get_class_long(bar->hwnd(), plat::GCL_HBRBACKGROUND), 0u) << "nothing erased before painting";
    plat::invalidate_rect(bar->hwnd(), nullptr, true);
    plat::update_window(bar->hwnd());
    const plat::Hwnd h = bar->hwnd();
    // Row 0 and column 0 are the lit edges; row 27 of 28 and column 399 of 400 are the shaded
    // ones.
    EXPECT_EQ(pixel(h, 200, 0), white);
    EXPECT_EQ(pixel(h, 0, 14), white);
    EXPECT_EQ(pixel(h, 200, 27), grey);
    EXPECT_EQ(pixel(h, 399, 14), grey);
    EXPECT_EQ(pixel(h, 200, 14), silver);
}

}  // namespace
