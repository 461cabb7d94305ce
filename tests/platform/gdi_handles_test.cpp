// Handles of drawing objects and contexts over many slots: a deleted or stale handle is refused
// everywhere, a handle of the wrong kind is refused, and an object made in a slot another
// kind of object left keeps nothing of it.
#include <gtest/gtest.h>
#include <vector>
#include "gdi_surface.h"

using namespace plat;
using gdi_test::kBlue;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Surface;

namespace {

Colorref shade(int i) { return rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), 7); }

TEST(GdiHandles, DeletedHandlesAreRefusedAcrossManySlots) {
    // More pens than one block of slots holds, so lookups cross blocks.
    std::vector<Hpen> pens;
    for (int i = 0; i < 300; ++i) pens.push_back(create_pen(PS_SOLID, 1, shade(i)));
    for (int i = 0; i < 300; i += 2) ASSERT_TRUE(delete_object(pens[i]));

    Surface s(2, 2);
    for (int i = 0; i < 300; ++i) {
        LogPen pen;
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            EXPECT_FALSE(get_object(pens[i], pen));
            EXPECT_EQ(get_object_type(pens[i]), 0u);
            EXPECT_EQ(select_object(s.dc(), pens[i]), 0u);
            EXPECT_FALSE(delete_object(pens[i]));
        } else {
            ASSERT_TRUE(get_object(pens[i], pen));
            EXPECT_EQ(pen.color, shade(i));
        }
    }

    // The freed slots come back under new handles; the old ones still reach nothing.
    std::vector<Hbrush> brushes;
    for (int i = 0; i < 150; ++i) brushes.push_back(create_solid_brush(shade(i)));
    for (int i = 0; i < 300; i += 2) {
        LogBrush brush;
        LogPen pen;
        EXPECT_FALSE(get_object(pens[i], brush));
        EXPECT_FALSE(get_object(pens[i], pen));
    }
    for (int i = 0; i < 150; ++i) {
        LogBrush brush;
        ASSERT_TRUE(get_object(brushes[i], brush));
        EXPECT_EQ(brush.color, shade(i));
        for (Hpen old : {pens[0], pens[298]}) EXPECT_NE(brushes[i], old);
    }
    for (Hbrush b : brushes) delete_object(b);
    for (int i = 1; i < 300; i += 2) delete_object(pens[i]);
}

TEST(GdiHandles, WrongKindIsRefused) {
    Surface s(2, 2);
    Hpen pen = create_pen(PS_DASH, 1, kRed);
    Hbrush brush = create_hatch_brush(HS_CROSS, kBlue);
    LogPen as_pen;
    LogBrush as_brush;
    LogFont as_font;
    BitmapInfo as_bitmap;
    EXPECT_FALSE(get_object(pen, as_brush));
    EXPECT_FALSE(get_object(pen, as_font));
    EXPECT_FALSE(get_object(pen, as_bitmap));
    EXPECT_FALSE(get_object(brush, as_pen));
    EXPECT_EQ(select_palette(s.dc(), pen, false), 0u);
    // A pen selected goes into the pen's place, whatever the caller meant.
    const Hgdiobj brush_before = get_current_object(s.dc(), OBJ_BRUSH);
    const Hgdiobj pen_before = select_object(s.dc(), pen);
    EXPECT_EQ(get_current_object(s.dc(), OBJ_BRUSH), brush_before);
    EXPECT_EQ(get_current_object(s.dc(), OBJ_PEN), pen);
    select_object(s.dc(), pen_before);
    delete_object(pen);
    delete_object(brush);
}

TEST(GdiHandles, ASlotKeepsNothingOfItsLastObject) {
    // Each kind of object in turn, then a pen and a brush in the slot it left.
    struct Case {
        const char* name;
        Hgdiobj (*make)();
    };
    const Case cases[] = {
        {"bitmap", [] { return static_cast<Hgdiobj>(create_bitmap(17, 3, 1, 32, nullptr)); }},
        {"font", [] { return static_cast<Hgdiobj>(create_font(-20, 0, 0, 0, FW_BOLD, 1, 1, 0, 0, 0, 0, 0, 0, "Arial")); }},
        {"hatch brush", [] { return static_cast<Hgdiobj>(create_hatch_brush(HS_DIAGCROSS, kRed)); }},
        {"pattern brush",
         [] {
             Hbitmap tile = create_bitmap(8, 8, 1, 32, nullptr);
             Hbrush b = create_pattern_brush(tile);
             delete_object(tile);
             return static_cast<Hgdiobj>(b);
         }},
        {"region", [] { return static_cast<Hgdiobj>(create_rect_rgn(0, 0, 5, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Hgdiobj old = c.make();
        ASSERT_NE(old, 0u);
        ASSERT_TRUE(delete_object(old));

        const Hbrush brush = create_solid_brush(kBlue);
        EXPECT_EQ(brush & 0xFFFF, old & 0xFFFF);   // the same slot
        EXPECT_NE(brush, old);
        EXPECT_EQ(get_object_type(brush), static_cast<uint32_t>(OBJ_BRUSH));
        LogFont font;
        BitmapInfo bitmap;
        EXPECT_FALSE(get_object(brush, font));
        EXPECT_FALSE(get_object(brush, bitmap));
        Surface s(4, 4);
        fill_rect(s.dc(), Rect{0, 0, 4, 4}, brush);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) ASSERT_EQ(s.at(x, y), kBlue) << x << "," << y;
        delete_object(brush);

        const Hpen pen = create_pen(PS_SOLID, 1, kRed);
        EXPECT_EQ(get_object_type(pen), static_cast<uint32_t>(OBJ_PEN));
        EXPECT_FALSE(get_object(pen, bitmap));
        delete_object(pen);
    }
}

TEST(GdiHandles, StaleContextHandleReachesNoNewerContext) {
    Hdc first = create_compatible_dc(0);
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(delete_dc(first));
    Hdc second = create_compatible_dc(0);
    ASSERT_EQ(second & 0xFFFF, first & 0xFFFF);   // the slot came back
    EXPECT_NE(second, first);
    set_bk_color(second, kWhite);
    EXPECT_EQ(set_bk_color(first, kRed), CLR_INVALID);
    EXPECT_EQ(get_bk_color(second), kWhite);
    EXPECT_FALSE(delete_dc(first));
    EXPECT_EQ(select_object(first, get_stock_object(BLACK_PEN)), 0u);
    delete_dc(second);
}

}  // namespace
