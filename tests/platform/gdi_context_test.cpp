// Object handles, context state, saving and restoring, clipping, mapping and capabilities.
#include <gtest/gtest.h>
#include "gdi_surface.h"
#include "plat/geometry.h"

using namespace plat;
using gdi_test::kBlack;
using gdi_test::kBlue;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Selected;
using gdi_test::Surface;

namespace {

// Checks the rules that hold between handles, the objects behind them and the contexts they are
// selected into, then the context state that steers drawing: colours, saved levels, clip, mapping
// and palette. Most tests build a small surface, change one piece of state, and read the effect
// back through a getter or from the pixels. Objects are shared between tests only through the
// stock and system ones, so a test deletes what it creates, normally after selecting the previous
// object back. Clip regions are held in device units while drawing coordinates pass through the
// mapping, and several tests depend on that difference.
TEST(GdiObjects, StaleHandleIsRefusedAfterItsSlotIsReused) {
    Hpen first = create_pen(PS_SOLID, 1, kRed);
    ASSERT_TRUE(delete_object(first));
    Hpen second = create_pen(PS_DASH, 1, kBlue);
    // The low 16 bits of a handle are its slot. With equal slots, the refusals below can only come
    // from the remaining bits, which must differ between the two handles. Nothing may be created
    // between the deletion and the second pen, or the slot could go elsewhere.
    EXPECT_EQ(first & 0xFFFF, second & 0xFFFF);   // the slot came back
    LogPen pen;
    EXPECT_FALSE(get_object(first, pen));
    EXPECT_FALSE(delete_object(first));
    // The refused deletion through the stale handle must have left the new pen in the same slot
    // untouched.
    ASSERT_TRUE(get_object(second, pen));
    EXPECT_EQ(pen.style, PS_DASH);
    EXPECT_EQ(pen.color, kBlue);
    delete_object(second);
}

TEST(GdiObjects, DescriptionsAndTypes) {
    Hbrush hatch = create_hatch_brush(HS_DIAGCROSS, kRed);
    LogBrush brush;
    ASSERT_TRUE(get_object(hatch, brush));
    EXPECT_EQ(brush.style, BS_HATCHED);
    EXPECT_EQ(brush.hatch, static_cast<uint32_t>(HS_DIAGCROSS));
    EXPECT_EQ(get_object_type(hatch), OBJ_BRUSH);
    LogPen pen;
    EXPECT_FALSE(get_object(hatch, pen));   // not a pen
    delete_object(hatch);

    Hbitmap bitmap = create_bitmap(17, 3, 1, 1, nullptr);
    BitmapInfo info;
    ASSERT_TRUE(get_object(bitmap, info));
    EXPECT_EQ(info.width, 17);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.bits_pixel, 1);
    // 17 one-bit pixels need 3 bytes, and padding the row to 16-bit units makes that 4.
    EXPECT_EQ(info.width_bytes, 4);
    delete_object(bitmap);
    // An unknown hatch or pen style gives handle 0 instead of falling back to some default.
    EXPECT_EQ(create_hatch_brush(9, kRed), 0u);
    EXPECT_EQ(create_pen(42, 1, kRed), 0u);
}

TEST(GdiObjects, StockObjectsSurviveDeletion) {
    Hgdiobj black = get_stock_object(BLACK_PEN);
    // Deleting a stock object reports success but does nothing, so callers may delete without
    // knowing where a handle came from.
    EXPECT_TRUE(delete_object(black));
    LogPen pen;
    ASSERT_TRUE(get_object(black, pen));
    EXPECT_EQ(pen.color, kBlack);
    EXPECT_EQ(get_stock_object(BLACK_PEN), black);
    EXPECT_EQ(get_stock_object(9), 0u);   // no such stock object
}

TEST(GdiObjects, SelectAnswersThePreviousObjectOfItsKind) {
    Surface s(2, 2);
    Hpen a = create_pen(PS_SOLID, 1, kRed), b = create_pen(PS_SOLID, 1, kBlue);
    Hbrush brush = create_solid_brush(kRed);
    EXPECT_EQ(select_object(s.dc(), a), get_stock_object(BLACK_PEN));
    EXPECT_EQ(select_object(s.dc(), brush), get_stock_object(WHITE_BRUSH));
    // Pens and brushes occupy separate places in the context, so this answers pen a although a
    // brush was selected in between.
    EXPECT_EQ(select_object(s.dc(), b), a);
    EXPECT_EQ(get_current_object(s.dc(), OBJ_PEN), b);
    // Both stock objects go back in before the deletions below, so no created object is still
    // selected when it is deleted.
    EXPECT_EQ(select_object(s.dc(), get_stock_object(BLACK_PEN)), b);
    EXPECT_EQ(select_object(s.dc(), get_stock_object(WHITE_BRUSH)), brush);
    EXPECT_EQ(select_object(s.dc(), 0), 0u);
    for (Hgdiobj o : {a, b, brush}) delete_object(o);
}

// Deletion of a selected pen succeeds at once but takes effect only when the context lets go of
// it. The inner scope ends the context, and after that the handle is dead.
TEST(GdiObjects, DeletingASelectedPenWaitsForItsContext) {
    Hpen red = create_pen(PS_SOLID, 1, kRed);
    {
        Surface s(4, 4);
        select_object(s.dc(), red);
        EXPECT_TRUE(delete_object(red));
        move_to(s.dc(), 0, 0, nullptr);
        line_to(s.dc(), 4, 0);
        EXPECT_EQ(s.at(1, 0), kRed);   // the pen still draws
    }   // the context (and its selection) goes with the surface
    LogPen pen;
    EXPECT_FALSE(get_object(red, pen));
}

TEST(GdiObjects, ABitmapLivesInOneMemoryContextAtATime) {
    Hbitmap bitmap = create_bitmap(4, 4, 1, 32, nullptr);
    Hdc one = create_compatible_dc(0), two = create_compatible_dc(0);
    Hgdiobj original = select_object(one, bitmap);
    EXPECT_NE(original, 0u);
    // The bitmap is still selected into the first context, so the second is refused with 0.
    // Putting the original back into the first one releases it.
    EXPECT_EQ(select_object(two, bitmap), 0u);
    select_object(one, original);
    EXPECT_NE(select_object(two, bitmap), 0u);
    // Deleting a context also ends its hold on the selected bitmap, which can therefore be deleted
    // afterwards.
    delete_dc(one);
    delete_dc(two);
    EXPECT_TRUE(delete_object(bitmap));
}

TEST(GdiObjects, CompatibleBitmapTakesTheFormatOfWhatTheContextDrawsOn) {
    Hdc screen = get_dc(0);
    Hdc fresh = create_compatible_dc(screen);
    Surface colour(2, 2);
    // A new memory context is monochrome until a bitmap is selected into it, even when it was made
    // from the 32-bit screen. A bitmap made compatible with it is therefore 1 bit deep, while the
    // surface's context, with its colour bitmap selected, gives 32.
    const struct { Hdc dc; uint16_t bits; } cases[] = {{screen, 32}, {fresh, 1}, {colour.dc(), 32}};
    for (const auto& c : cases) {
        Hbitmap b = create_compatible_bitmap(c.dc, 8, 8);
        BitmapInfo info;
        ASSERT_TRUE(get_object(b, info));
        EXPECT_EQ(info.bits_pixel, c.bits);
        delete_object(b);
    }
    EXPECT_EQ(get_device_caps(fresh, BITSPIXEL), 1);
    EXPECT_EQ(get_device_caps(screen, BITSPIXEL), 32);
    delete_dc(fresh);
    release_dc(0, screen);
}

TEST(GdiObjects, BitmapBitsRoundTrip) {
    const uint8_t mono_rows[] = {0xA5, 0x80, 0x3C, 0x00};   // 9 wide: rows padded to 16 bits
    Hbitmap mono = create_bitmap(9, 2, 1, 1, mono_rows);
    uint8_t back[4] = {};
    EXPECT_EQ(get_bitmap_bits(mono, sizeof back, back), 4);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 4), std::vector<uint8_t>(mono_rows, mono_rows + 4));
    // Only whole rows are copied: a 3-byte buffer holds one 2-byte row, and the third byte is not
    // used for half of the next.
    EXPECT_EQ(get_bitmap_bits(mono, 3, back), 2);   // never beyond the buffer
    delete_object(mono);

    // Bytes lie in memory as blue, green, red and one unused, so 1, 2, 3, 0 reads back as rgb(3,
    // 2, 1).
    const uint8_t colour_row[] = {1, 2, 3, 0, 40, 50, 60, 0};
    Hbitmap colour = create_bitmap(2, 1, 1, 32, colour_row);
    Hdc dc = create_compatible_dc(0);
    Hgdiobj old = select_object(dc, colour);
    EXPECT_EQ(get_pixel(dc, 0, 0), rgb(3, 2, 1));
    EXPECT_EQ(get_pixel(dc, 1, 0), rgb(60, 50, 40));
    select_object(dc, old);
    delete_dc(dc);
    delete_object(colour);
}

TEST(GdiContexts, FreshStateAndSaveRestore) {
    Surface s(20, 20);
    const Hdc dc = s.dc();
    EXPECT_EQ(get_text_color(dc), kBlack);
    EXPECT_EQ(get_bk_color(dc), kWhite);
    EXPECT_EQ(get_bk_mode(dc), OPAQUE);
    EXPECT_EQ(get_rop2(dc), R2_COPYPEN);
    EXPECT_EQ(get_text_align(dc), TA_LEFT | TA_TOP);
    EXPECT_EQ(get_map_mode(dc), MM_TEXT);
    EXPECT_EQ(get_current_object(dc, OBJ_PEN), get_stock_object(BLACK_PEN));
    EXPECT_EQ(get_current_object(dc, OBJ_BRUSH), get_stock_object(WHITE_BRUSH));
    Rect clip;
    EXPECT_EQ(get_clip_box(dc, clip), SIMPLEREGION);
    EXPECT_EQ(clip, (Rect{0, 0, 20, 20}));

    // save_dc answers the new level, counted from 1. The changes that follow belong to level 1's
    // restore, and those made after the second save to level 2's.
    int depth = save_dc(dc);
    EXPECT_EQ(depth, 1);
    Hpen red = create_pen(PS_SOLID, 1, kRed);
    select_object(dc, red);
    set_text_color(dc, kRed);
    set_bk_mode(dc, TRANSPARENT);
    set_rop2(dc, R2_XORPEN);
    intersect_clip_rect(dc, 2, 2, 5, 5);
    EXPECT_EQ(save_dc(dc), 2);
    set_map_mode(dc, MM_ANISOTROPIC);
    set_viewport_org(dc, 3, 3, nullptr);

    // A negative argument counts back from the newest save, so only the mapping changes are
    // undone; the red text colour was set before that save and stays.
    ASSERT_TRUE(restore_dc(dc, -1));
    EXPECT_EQ(get_map_mode(dc), MM_TEXT);
    EXPECT_EQ(get_text_color(dc), kRed);
    // A positive argument names a level and drops it along with any above it. That brings back the
    // state from before the first save, including the selected pen and the clip.
    ASSERT_TRUE(restore_dc(dc, depth));
    EXPECT_EQ(get_text_color(dc), kBlack);
    EXPECT_EQ(get_bk_mode(dc), OPAQUE);
    EXPECT_EQ(get_rop2(dc), R2_COPYPEN);
    EXPECT_EQ(get_current_object(dc, OBJ_PEN), get_stock_object(BLACK_PEN));
    get_clip_box(dc, clip);
    EXPECT_EQ(clip, (Rect{0, 0, 20, 20}));
    EXPECT_FALSE(restore_dc(dc, 1));   // nothing saved any more
    // The restore took the red pen out of the context, so this deletion takes effect at once.
    EXPECT_TRUE(delete_object(red));
    LogPen pen;
    EXPECT_FALSE(get_object(red, pen));
}

// A deleted context handle must be harmless in every call tried here: each answers its own failure
// value, CLR_INVALID for colours, false for drawing and 0 for handles and capabilities.
TEST(GdiContexts, DeadContextDoesNothing) {
    Hdc dc = create_compatible_dc(0);
    ASSERT_TRUE(delete_dc(dc));
    EXPECT_FALSE(delete_dc(dc));
    EXPECT_EQ(get_pixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(set_text_color(dc, kRed), CLR_INVALID);
    EXPECT_FALSE(line_to(dc, 3, 3));
    EXPECT_EQ(select_object(dc, get_stock_object(BLACK_PEN)), 0u);
    EXPECT_EQ(get_device_caps(dc, LOGPIXELSX), 0);
}

TEST(GdiContexts, DeviceSizeIsTheDesktopAtNinetySixDpi) {
    plat::testing::set_desktop_size(1024, 768);
    Surface s(2, 2);
    // Sizes in millimetres are pixels / 96 * 25.4 with the fraction dropped: 1024 gives 270.9, so
    // 270, and 768 gives 203.2, so 203.
    const struct { int index; int value; } cases[] = {
        {HORZRES, 1024}, {VERTRES, 768}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96},
        {HORZSIZE, 270}, {VERTSIZE, 203}, {PLANES, 1}, {BITSPIXEL, 32}, {TECHNOLOGY, DT_RASDISPLAY},
    };
    for (const auto& c : cases) EXPECT_EQ(get_device_caps(s.dc(), c.index), c.value) << c.index;
    // The desktop size outlives this test unless cleared. The checks above are EXPECTs, which do
    // not leave the function, so this line is reached even when one fails.
    plat::testing::clear_desktop_size();
}

// The screen context can measure text but has no pixels behind it: reading one gives CLR_INVALID,
// while drawing still reports success.
TEST(GdiContexts, ScreenContextMeasuresAndDrawsNothing) {
    Hdc screen = get_dc(0);
    ASSERT_NE(screen, 0u);
    EXPECT_EQ(get_device_caps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(get_device_caps(screen, LOGPIXELSY), 96);
    Size extent;
    EXPECT_TRUE(get_text_extent_point(screen, "Wide", 4, extent));
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(get_pixel(screen, 0, 0), CLR_INVALID);
    EXPECT_TRUE(text_out(screen, 0, 0, "x", 1));
    release_dc(0, screen);
}

TEST(GdiClip, ClipRectanglesLimitDrawing) {
    Surface s(12, 12);
    Hbrush red = create_solid_brush(kRed);
    intersect_clip_rect(s.dc(), 2, 2, 10, 10);
    exclude_clip_rect(s.dc(), 4, 4, 8, 8);
    fill_rect(s.dc(), Rect{0, 0, 12, 12}, red);
    // The clip is an 8 x 8 square with a 4 x 4 hole, so 48 pixels turn red. The hole makes the
    // region complex but leaves its bounding box unchanged.
    EXPECT_EQ(s.count(kRed), 8 * 8 - 4 * 4);
    EXPECT_EQ(get_pixel(s.dc(), 5, 5), CLR_INVALID);
    Rect box;
    EXPECT_EQ(get_clip_box(s.dc(), box), COMPLEXREGION);
    EXPECT_EQ(box, (Rect{2, 2, 10, 10}));
    EXPECT_FALSE(pt_visible(s.dc(), 5, 5));
    EXPECT_TRUE(pt_visible(s.dc(), 3, 5));
    delete_object(red);
}

TEST(GdiClip, SelectedRegionIsCopiedAndInDeviceUnits) {
    Surface s(12, 12);
    Hrgn a = create_rect_rgn(0, 0, 3, 3), b = create_rect_rgn(6, 6, 9, 9);
    EXPECT_EQ(combine_rgn(a, a, b, RGN_OR), COMPLEXREGION);
    // The window origin moves logical coordinates, not the region.
    set_window_org(s.dc(), 5, 5, nullptr);
    EXPECT_EQ(select_clip_rgn(s.dc(), a), COMPLEXREGION);
    delete_object(a);   // the context keeps its own copy
    Hbrush red = create_solid_brush(kRed);
    // The fill covers the whole surface in device units, so the clip alone decides the result: two
    // 3 x 3 squares, 18 pixels. Had the region moved with the window origin, (7, 7) would have
    // stayed white.
    fill_rect(s.dc(), Rect{0, 0, 20, 20}, red);   // device -5 .. 15
    set_window_org(s.dc(), 0, 0, nullptr);
    select_clip_rgn(s.dc(), 0);
    EXPECT_EQ(s.count(kRed), 18);
    EXPECT_EQ(s.at(7, 7), kRed);
    EXPECT_EQ(s.at(4, 4), kWhite);
    delete_object(b);
    delete_object(red);
}

TEST(GdiClip, RegionArithmetic) {
    Hrgn a = create_rect_rgn(0, 0, 10, 10), b = create_rect_rgn(5, 5, 15, 15), r = create_rect_rgn(0, 0, 0, 0);
    // Some outside points lie within the bounding box, such as (12, 2) for RGN_OR, so testing the
    // box alone would not pass. (10, 10) is outside the copy because right and bottom edges are
    // exclusive.
    const struct { int mode; int kind; Rect box; Point inside, outside; } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(combine_rgn(r, a, b, c.mode), c.kind);
        Rect box;
        get_rgn_box(r, box);
        EXPECT_EQ(box, c.box);
        EXPECT_TRUE(pt_in_region(r, c.inside.x, c.inside.y));
        EXPECT_FALSE(pt_in_region(r, c.outside.x, c.outside.y));
    }
    for (Hrgn h : {a, b, r}) delete_object(h);
}

// Device is (logical - window origin) * viewport extent / window extent + viewport origin.
// Flipped: 30 * -100 / 100 + 100 = 70. Rounding: 5 / 3 goes to 2 and -5 / 3 to -2. Isotropic: the
// 400 x 200 viewport shrinks to 200 x 200 to keep the aspect. Lometric: 254 tenths of a millimetre
// are one inch, 96 pixels, and y points up.
TEST(GdiMapping, LogicalToDevice) {
    const struct {
        const char* name;
        int mode;
        Size window_ext, viewport_ext;
        Point window_org, viewport_org;
        Point logical, device;
    } cases[] = {
        {"text", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {7, -3}, {7, -3}},
        {"text with origins", MM_TEXT, {1, 1}, {1, 1}, {10, 20}, {3, 4}, {10, 20}, {3, 4}},
        {"anisotropic", MM_ANISOTROPIC, {100, 50}, {200, 200}, {0, 0}, {0, 0}, {10, 10}, {20, 40}},
        {"anisotropic flipped", MM_ANISOTROPIC, {100, 100}, {100, -100}, {0, 0}, {0, 100}, {30, 30}, {30, 70}},
        {"anisotropic rounding", MM_ANISOTROPIC, {3, 3}, {1, 1}, {0, 0}, {0, 0}, {5, -5}, {2, -2}},
        {"isotropic keeps aspect", MM_ISOTROPIC, {100, 100}, {400, 200}, {0, 0}, {0, 0}, {10, 10}, {20, 20}},
        {"lometric", MM_LOMETRIC, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {254, -254}, {96, 96}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(2, 2);
        set_map_mode(s.dc(), c.mode);
        // An extent of 0 in the table means the mode's own is kept. The mode is set first because
        // extents can change only in the scalable modes, and the window extent precedes the
        // viewport's because isotropic fits the viewport to it.
        if (c.window_ext.cx) set_window_ext(s.dc(), c.window_ext.cx, c.window_ext.cy, nullptr);
        if (c.viewport_ext.cx) set_viewport_ext(s.dc(), c.viewport_ext.cx, c.viewport_ext.cy, nullptr);
        set_window_org(s.dc(), c.window_org.x, c.window_org.y, nullptr);
        set_viewport_org(s.dc(), c.viewport_org.x, c.viewport_org.y, nullptr);
        Point p = c.logical;
        lp_to_dp(s.dc(), &p, 1);
        EXPECT_EQ(p, c.device);
        dp_to_lp(s.dc(), &p, 1);
        if (c.mode != MM_ANISOTROPIC || c.window_ext.cx != 3) {
            EXPECT_EQ(p, c.logical);   // the rounding case cannot come back exactly
        }
    }
}

// In MM_TEXT the call reports success yet the extent stays 1 x 1. In a scalable mode a zero extent
// is refused, since the mapping divides by it.
TEST(GdiMapping, ExtentsAreFixedOutsideTheScalableModes) {
    Surface s(2, 2);
    EXPECT_TRUE(set_window_ext(s.dc(), 10, 10, nullptr));
    Size ext;
    get_window_ext(s.dc(), ext);
    EXPECT_EQ(ext, (Size{1, 1}));
    EXPECT_EQ(set_map_mode(s.dc(), MM_ANISOTROPIC), MM_TEXT);
    EXPECT_FALSE(set_window_ext(s.dc(), 0, 10, nullptr));
}

TEST(GdiSystem, FixedColoursAndBrushes) {
    const struct { int index; Colorref colour; } cases[] = {
        {COLOR_WINDOW, rgb(255, 255, 255)},      {COLOR_WINDOWTEXT, rgb(0, 0, 0)},
        {COLOR_HIGHLIGHT, rgb(0, 0, 128)},       {COLOR_HIGHLIGHTTEXT, rgb(255, 255, 255)},
        {COLOR_BTNFACE, rgb(192, 192, 192)},     {COLOR_BTNSHADOW, rgb(128, 128, 128)},
        {COLOR_WINDOWFRAME, rgb(0, 0, 0)},       {COLOR_BTNHIGHLIGHT, rgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get_sys_color(c.index), c.colour) << c.index;
        Hbrush b = get_sys_color_brush(c.index);
        LogBrush lb;
        ASSERT_TRUE(get_object(b, lb));
        EXPECT_EQ(lb.color, c.colour);
        // System brushes ignore deletion as stock objects do, so the handle still answers
        // afterwards.
        delete_object(b);
        EXPECT_TRUE(get_object(b, lb));
    }
}

TEST(GdiSystem, PalettesChangeNoColour) {
    const PaletteEntry entries[] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
    Hpalette palette = create_palette(entries, 2);
    uint16_t count = 0;
    ASSERT_TRUE(get_object(palette, count));
    EXPECT_EQ(count, 2);
    Surface s(2, 2);
    Hpalette previous = select_palette(s.dc(), palette, false);
    EXPECT_EQ(previous, get_stock_object(DEFAULT_PALETTE));
    realize_palette(s.dc());
    // A plain rgb value is stored as given although the palette lacks it. Only palette_index goes
    // through the selected palette, where entry 1 is blue.
    set_pixel(s.dc(), 0, 0, rgb(1, 2, 3));
    EXPECT_EQ(s.at(0, 0), rgb(1, 2, 3));
    set_pixel(s.dc(), 1, 0, palette_index(1));
    EXPECT_EQ(s.at(1, 0), kBlue);
    EXPECT_EQ(get_nearest_palette_index(palette, rgb(200, 10, 10)), 0u);
    select_palette(s.dc(), previous, false);
    delete_object(palette);
}

}  // namespace
