// The program's button pictures and the hand cursor are built in at their buttons' sizes.
#include <gtest/gtest.h>

#include "controls/resource_bitmap.h"
#include "plat/gdi.h"
#include "plat/resource.h"

namespace {

// Loads built-in bitmaps and a cursor by number and compares what comes back with the sizes and
// hotspot that the controls count on.
TEST(Pictures, EveryButtonPictureLoadsAtItsButtonsSize) {
    struct Case {
        int32_t id;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {106, 52, 22}, {112, 45, 22}, {131, 45, 22}, {108, 85, 22}, {117, 85, 22}, {118, 85, 22},
        {109, 85, 22}, {119, 85, 22}, {120, 85, 22}, {110, 85, 22}, {121, 85, 22}, {122, 85, 22},
        {111, 85, 22}, {114, 85, 22}, {115, 85, 22}, {153, 87, 22}, {189, 70, 20}, {232, 65, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const plat::Hbitmap b = load_resource_bitmap(c.id);
        ASSERT_NE(b, 0u);
        plat::BitmapInfo info;
        ASSERT_TRUE(plat::get_object(b, info));
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        // The loaded bitmap belongs to the caller, so it is deleted before the next one is loaded.
        plat::delete_object(b);
    }
    // A number without a picture gives 0, which callers can test for.
    EXPECT_EQ(load_resource_bitmap(4242), 0u);
}

TEST(Pictures, TheHandCursorIsItsOwnResource) {
    // 106 is also the number of a button picture above; cursors and bitmaps are looked up
    // separately, so the two do not collide.
    const plat::CursorResource* hand = plat::find_cursor_resource(106);
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(hand->bytes.size(), 14u);
    EXPECT_EQ(hand->hotspot_y, 0);
}

}  // namespace
