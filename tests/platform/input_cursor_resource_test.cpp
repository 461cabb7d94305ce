// Cursors drawn for the program, loaded by resource id and shown with their own image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "plat/input.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;

namespace {

// Both tests use cursor resource 106: one checks which ids and module names lead to a handle, the
// other that setting this handle gives a visible Qt widget the drawn image.
class CursorResourceTest : public wintest::WindowTest {};

TEST_F(CursorResourceTest, LoadsOnceByIdAndUnknownIdsGiveNone) {
    const Hcursor hand = load_cursor_resource(106);
    ASSERT_NE(hand, 0u);
    EXPECT_EQ(load_cursor_resource(106), hand);
    // Naming the module "test_platform" gives the same handle as naming none, whereas "Ktp32"
    // below has no cursor under this id.
    EXPECT_EQ(load_cursor_resource(106, "test_platform"), hand);
    for (uint32_t idc : {IDC_ARROW, IDC_HAND, IDC_WAIT}) EXPECT_NE(hand, load_cursor(idc));
    EXPECT_EQ(load_cursor_resource(103), 0u) << "a bitmap's id names no cursor";
    EXPECT_EQ(load_cursor_resource(999), 0u);
    EXPECT_EQ(load_cursor_resource(106, "Ktp32"), 0u);
}

TEST_F(CursorResourceTest, TheWindowUnderThePointerShowsTheImageWithItsHotSpot) {
    const Hwnd top = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 120, 80);
    // The pointer is placed over the window before the cursor is set, so there is a window to show
    // it.
    plat::testing::mouse_move(top, Point{10, 10});
    const Hcursor hand = load_cursor_resource(106);
    set_cursor(hand);
    EXPECT_EQ(get_cursor(), hand);

    bool found = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A BitmapCursor shape marks a cursor with its own image, as opposed to Qt's standard
        // shapes.
        if (widget->isVisible() && widget->cursor().shape() == Qt::BitmapCursor) {
            found = true;
            EXPECT_EQ(widget->cursor().hotSpot(), QPoint(1, 2));
        }
    }
    EXPECT_TRUE(found);
    // The current cursor outlasts the window, so a standard one is put back.
    set_cursor(load_cursor(IDC_ARROW));
    destroy_window(top);
}

}  // namespace
