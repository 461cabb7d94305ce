// The companion's own resources: the menus and keys of its frame and the pictures of the tree.
#include <gtest/gtest.h>
#include "companion/tutix_ids.h"
#include "controls/resource_bitmap.h"
#include "plat/gdi.h"
#include "plat/menu.h"

using namespace tutix;

namespace {

// Both menus hold one popup with the same two commands, so either can send the key commands that
// the frame answers.
TEST(CompanionResources, MenusTwoAndThreeHoldExitAndContinue) {
    for (const int32_t id : {IDR_MAINFRAME, IDR_SCRIPT_MENU}) {
        const plat::Hmenu bar = plat::load_menu(id);
        ASSERT_NE(bar, 0u) << id;
        ASSERT_EQ(plat::get_menu_item_count(bar), 1);
        EXPECT_EQ(plat::get_menu_string(bar, 0, plat::MF_BYPOSITION), "Actions");
        const plat::Hmenu actions = plat::get_sub_menu(bar, 0);
        // Looked up by command, so the order of the items is free, but the text must match whole,
        // with its mnemonic.
        EXPECT_EQ(plat::get_menu_string(actions, ID_EXIT_KEY, plat::MF_BYCOMMAND), "&Exit");
        EXPECT_EQ(plat::get_menu_string(actions, ID_CONTINUE_KEY, plat::MF_BYCOMMAND), "&Continue");
        // The bar belongs to no window, so the test must destroy it; its popup goes with it.
        plat::destroy_menu(bar);
    }
    EXPECT_NE(plat::load_accelerators(IDR_MAINFRAME), 0u);
}

TEST(CompanionResources, TheSixTreePicturesAre16By16WithMagentaAroundThem) {
    // Relies on the six picture ids being consecutive.
    for (int32_t id = IDB_DEPARTMENT_1; id <= IDB_POLICIES_GROUP; ++id) {
        SCOPED_TRACE(id);
        const plat::Hbitmap picture = load_resource_bitmap(id);
        ASSERT_NE(picture, 0u);
        plat::BitmapInfo info;
        ASSERT_TRUE(plat::get_object(picture, info));
        EXPECT_EQ(info.width, 16);
        EXPECT_EQ(info.height, 16);
        const plat::Hdc dc = plat::create_compatible_dc(0);
        // Pixels can be read only through a device context that holds the bitmap. The old object
        // goes back first, as a selected bitmap must not be deleted.
        const plat::Hgdiobj old = plat::select_object(dc, picture);
        EXPECT_EQ(plat::get_pixel(dc, 0, 0), plat::rgb(255, 0, 255));
        plat::select_object(dc, old);
        plat::delete_dc(dc);
        plat::delete_object(picture);
    }
    const plat::Hbitmap icon = load_resource_bitmap(IDR_MAINFRAME);
    ASSERT_NE(icon, 0u);
    plat::delete_object(icon);
}

}  // namespace
