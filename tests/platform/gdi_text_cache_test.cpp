// The cache of measured and inked runs of text: bounded with the least recently used run
// dropped first, and never a pixel or a width apart from shaping and painting afresh.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "gdi_surface.h"
#include "plat/text_cache.h"

using namespace plat;
using gdi_test::kBlack;
using gdi_test::kBlue;
using gdi_test::kGreen;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Selected;
using gdi_test::Surface;

namespace {

// These values go to create_font as they are: a negative height is the character height, a
// positive one the cell height, and width 0 leaves the width to the font.
struct FontCase {
    const char* face;
    int32_t height;
    int32_t width;
    int32_t weight;
    bool italic;
    bool underline;
    bool strike_out;
};

// The faces and sizes the programs use, and every decoration.
const FontCase kFonts[] = {
    {"MS Sans Serif", -11, 0, FW_NORMAL, false, false, false},
    {"MS Sans Serif", -11, 0, FW_BOLD, false, false, false},
    {"Ms Sans Serif", -8, 0, FW_THIN, false, false, false},
    {"Times New Roman", -17, 0, FW_BOLD, true, false, false},
    {"Ms Serif", 13, 0, FW_NORMAL, false, true, false},
    {"Small Fonts", -9, 0, FW_NORMAL, false, false, true},
    {"Courier", -19, 0, FW_NORMAL, true, true, true},
    {"MS Sans Serif", -13, 9, FW_NORMAL, false, false, false},
};

// Between them these hold blanks at both ends, bytes above 0x7F, tabs, and an ampersand that
// draw_text takes as a prefix but text_out prints.
const char* const kTexts[] = {
    "Cash", "1,234,567", "Firm Orders", "W", "  spaced  ", "\xE9t\xE9 \x80 \x83", "Tab\there\tand there",
    "fjgy|_", "&Run on day", "A long caption that the narrow box must wrap and cut",
};

// Escapement and orientation stay 0, so the text runs level. The caller owns the font.
Hfont make_font(const FontCase& f) {
    return create_font(f.height, f.width, 0, 0, f.weight, f.italic, f.underline, f.strike_out, ANSI_CHARSET, 0, 0, 0,
                       0, f.face);
}

std::vector<uint8_t> bits_of(const Surface& s, int32_t width, int32_t height) {
    // The cast comes first so that the product is computed as size_t. Four bytes a pixel match the
    // surface's 32-bit bitmap.
    std::vector<uint8_t> bits(static_cast<size_t>(width) * height * 4);
    get_bitmap_bits(s.bitmap(), bits.size(), bits.data());
    return bits;
}

// The cache's switch and bound are global and outlast a test. Runs are dropped before each test,
// and the switch and bound are put back after it even when an assertion failed. A capacity of 0
// stands for the usual bound.
class TextCache : public ::testing::Test {
protected:
    void SetUp() override { plat::testing::clear_text_cache(); }
    void TearDown() override {
        plat::testing::set_text_cache_enabled(true);
        plat::testing::set_text_cache_capacity(0);
    }

    // The pixels `draw` leaves on a fresh surface with the cache off, and with it on: first
    // filling it, then finding every run in it.
    void expect_same_pixels(const std::function<void(Hdc)>& draw, const std::string& what) {
        const int32_t w = 220, h = 90;
        auto picture = [&] {
            // The fill differs from the text and background colours the tests set, so a missing or
            // misplaced opaque background shows up as well as the glyphs. A new surface for each
            // picture also gives each one a context in its starting state.
            Surface s(w, h, rgb(250, 240, 200));
            draw(s.dc());
            return bits_of(s, w, h);
        };
        // The reference comes from the path without the cache; the two later pictures are compared
        // with it and not just with each other, so an error that repeats is caught too.
        plat::testing::set_text_cache_enabled(false);
        const std::vector<uint8_t> reference = picture();
        plat::testing::set_text_cache_enabled(true);
        EXPECT_EQ(picture(), reference) << what << " (cache filling)";
        EXPECT_EQ(picture(), reference) << what << " (cache filled)";
    }
};

Size extent(Hdc dc, const char* text) {
    Size size;
    // A failed call is recorded but does not stop the test, and the size is returned all the same.
    EXPECT_TRUE(get_text_extent_point(dc, text, static_cast<int32_t>(std::strlen(text)), size));
    return size;
}

TEST_F(TextCache, KeepsTheMostRecentlyUsedRunsWithinItsBound) {
    plat::testing::set_text_cache_capacity(3);
    Surface s(10, 10);
    Selected font(s.dc(), make_font(kFonts[0]));
    // The counter runs on across tests, so only its growth from here is compared.
    const size_t made = plat::testing::text_cache_runs_made();
    auto measure = [&](const char* text) { extent(s.dc(), text); };
    auto made_since = [&] { return plat::testing::text_cache_runs_made() - made; };

    for (const char* t : {"alpha", "beta", "gamma"}) measure(t);
    EXPECT_EQ(made_since(), 3u);
    EXPECT_EQ(plat::testing::text_cache_entries(), 3u);
    // Finding a run must renew its place in the order. If it did not, alpha would still be the
    // oldest and delta would push it out instead of beta.
    measure("alpha");   // found: now the most recent, beta the least
    EXPECT_EQ(made_since(), 3u);
    measure("delta");   // beta goes
    EXPECT_EQ(made_since(), 4u);
    EXPECT_EQ(plat::testing::text_cache_entries(), 3u);
    // All three are found again, which shows that only beta was dropped. Their order is now gamma,
    // alpha, delta from oldest to newest, so measuring beta below drops gamma.
    measure("gamma");
    measure("alpha");
    measure("delta");
    EXPECT_EQ(made_since(), 4u);
    measure("beta");
    EXPECT_EQ(made_since(), 5u);
    EXPECT_EQ(plat::testing::text_cache_entries(), 3u);

    // A lower bound drops the oldest at once; the usual bound holds thousands.
    plat::testing::set_text_cache_capacity(1);
    EXPECT_EQ(plat::testing::text_cache_entries(), 1u);
    // Beta was the last run used, so it is the one that survives the cut to a single entry and the
    // count stays at 5.
    measure("beta");
    EXPECT_EQ(made_since(), 5u);
    plat::testing::set_text_cache_capacity(0);
    for (int i = 0; i < 3000; ++i) measure(std::to_string(i).c_str());
    // The same order again is the hardest case for dropping the least recently used run: with a
    // bound below 3000, each number would be gone just before its turn came. Exactly 3000 new runs
    // therefore means that none was dropped in between.
    for (int i = 0; i < 3000; ++i) measure(std::to_string(i).c_str());
    EXPECT_EQ(made_since(), 5u + 3000u);
}

TEST_F(TextCache, WidthsAreThoseOfShapingAfresh) {
    const int32_t stops[] = {40, 90};
    for (const FontCase& f : kFonts) {
        // The same font on a plain context and on one that scales its mapping by 3/2.
        for (bool scaled : {false, true}) {
            Surface s(10, 10);
            if (scaled) {
                // The mapping mode comes first, since the fixed modes ignore extents. With 2 units
                // mapped to 3 pixels, 30 device pixels are 20 logical units, so widths have to be
                // converted and rounded the same way with and without the cache.
                set_map_mode(s.dc(), MM_ANISOTROPIC);
                set_window_ext(s.dc(), 2, 2, nullptr);
                set_viewport_ext(s.dc(), 3, 3, nullptr);
            }
            Selected font(s.dc(), make_font(f));
            for (const char* text : kTexts) {
                SCOPED_TRACE(std::string(f.face) + " " + std::to_string(f.height) + (scaled ? " scaled: " : ": ") + text);
                const int32_t n = static_cast<int32_t>(std::strlen(text));
                // Everything goes into one flat list, so the index of a mismatch tells the call: 0
                // and 1 are the extent, 2 and 3 the tabbed widths, 4 to 7 the height and right
                // edge from the two draw_text calls, and 8 onwards the width of character index -
                // 8.
                auto measures = [&] {
                    std::vector<int32_t> out;
                    Size size = extent(s.dc(), text);
                    out.push_back(size.cx);
                    out.push_back(size.cy);
                    out.push_back(get_tabbed_text_extent(s.dc(), text, n, 0, nullptr));
                    out.push_back(get_tabbed_text_extent(s.dc(), text, n, 2, stops));
                    for (uint32_t format : {DT_CALCRECT | DT_SINGLELINE, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS}) {
                        // The rectangle is made anew for each format because draw_text writes its
                        // measured size into it. The width of 70 is what the word-break format
                        // wraps at.
                        Rect r{0, 0, 70, 0};
                        out.push_back(draw_text(s.dc(), text, n, r, format));
                        out.push_back(r.right);
                    }
                    // The zeros give both lists defined values even if the call were to fill in
                    // nothing.
                    int32_t widths[256] = {};
                    get_char_width(s.dc(), 0, 255, widths);
                    out.insert(out.end(), widths, widths + 256);
                    return out;
                };
                plat::testing::set_text_cache_enabled(false);
                const std::vector<int32_t> reference = measures();
                plat::testing::set_text_cache_enabled(true);
                // The first pass with the cache on may have to make its runs; the second can find
                // them. Both must match the uncached numbers.
                EXPECT_EQ(measures(), reference);
                EXPECT_EQ(measures(), reference);
            }
        }
    }
}

TEST_F(TextCache, PixelsAreThoseOfPaintingAfresh) {
    // Each way of putting text down, opaque and transparent, cut by a two-part clip region
    // and by draw_text's rectangle, near the edges where glyphs hang out of the image.
    const struct {
        const char* name;
        std::function<void(Hdc, const char*, int32_t)> draw;
    } ways[] = {
        {"text_out", [](Hdc dc, const char* t, int32_t n) { text_out(dc, 3, 4, t, n); }},
        {"text_out at the edge", [](Hdc dc, const char* t, int32_t n) { text_out(dc, -5, 80, t, n); }},
        {"text_out centred on the baseline",
         [](Hdc dc, const char* t, int32_t n) {
             // The alignment stays set on the context, but each picture has a surface of its own,
             // so it does not reach the other ways.
             set_text_align(dc, TA_CENTER | TA_BASELINE);
             text_out(dc, 110, 40, t, n);
         }},
        {"tabbed",
         [](Hdc dc, const char* t, int32_t n) {
             // The origin passed is 7, so the stops lie at x 37 and 107 on the surface.
             const int32_t stops[] = {30, 100};
             tabbed_text_out(dc, 7, 30, t, n, 2, stops, 7);
         }},
        {"draw_text centred in a cutting box",
         [](Hdc dc, const char* t, int32_t n) {
             // Only 11 pixels high, while a font height of -11 has a 13-pixel cell, so such text
             // is cut above and below as well as at the sides.
             Rect r{20, 20, 75, 31};
             draw_text(dc, t, n, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
         }},
        {"draw_text wrapped, cut with dots",
         [](Hdc dc, const char* t, int32_t n) {
             // Both boxes are drawn in one call: the first wraps within 70 pixels, the second is
             // right-aligned against x 60 and must shorten what does not fit.
             Rect r{100, 5, 170, 85};
             draw_text(dc, t, n, r, DT_WORDBREAK | DT_EXPANDTABS);
             Rect e{0, 60, 60, 90};
             draw_text(dc, t, n, e, DT_END_ELLIPSIS | DT_RIGHT);
         }},
    };
    Hrgn left = create_rect_rgn(0, 0, 60, 90);
    Hrgn band = create_rect_rgn(90, 10, 220, 35);
    // combine_rgn writes into a region that already exists, so an empty one is made first. The
    // result is x 0 to 60 over the full height plus x 90 to 220 between y 10 and 35, and a run
    // that crosses the gap is cut in its middle.
    Hrgn clip = create_rect_rgn(0, 0, 0, 0);
    combine_rgn(clip, left, band, RGN_OR);
    for (const FontCase& f : kFonts) {
        for (const auto& way : ways) {
            // Eight fonts, six ways and three variants make 144 comparisons of three pictures
            // each, so another entry in a table adds noticeably to the running time.
            for (int variant = 0; variant < 3; ++variant) {
                const std::string what = std::string(way.name) + ", " + f.face + " " + std::to_string(f.height) +
                                         (variant == 0 ? ", opaque" : variant == 1 ? ", transparent" : ", clipped xor");
                expect_same_pixels(
                    [&](Hdc dc) {
                        // Each picture makes its own font and deletes it, so finding the runs
                        // again depends on the font's description and not on a font that stays
                        // alive.
                        Selected font(dc, make_font(f));
                        set_text_color(dc, kBlue);
                        set_bk_color(dc, rgb(200, 255, 200));
                        // Variants 1 and 2 are both transparent; the second of them adds the clip
                        // region and the raster operation.
                        if (variant > 0) set_bk_mode(dc, TRANSPARENT);
                        if (variant == 2) {
                            select_clip_rgn(dc, clip);
                            set_rop2(dc, R2_XORPEN);   // text ignores the raster operation
                        }
                        // The ten texts land on top of one another, so an opaque background of the
                        // wrong width also shows in what it covers or leaves of the text before.
                        for (const char* text : kTexts) way.draw(dc, text, static_cast<int32_t>(std::strlen(text)));
                    },
                    what);
            }
        }
    }
    // The clip region serves all the clipped cases, so the regions can go only after the loops.
    delete_object(left);
    delete_object(band);
    delete_object(clip);
}

TEST_F(TextCache, FiguresLaidTogetherAreThoseOfShapingAndPaintingAfresh) {
    // Figures are laid together from their characters' inks and advances where the font
    // allows it; the widths and pixels must be the painter's all the same, in every font.
    const char* const figures[] = {"0",     "  1234",      "02/03/27", " 78%",       "$500,000",
                                   "(12)",  "-3.5",        "+7",       "12:34",      "   ",
                                   "11111", "9,876,543,210.05"};
    for (const FontCase& f : kFonts) {
        for (const char* text : figures) {
            const std::string what = std::string(f.face) + " " + std::to_string(f.height) + ": [" + text + "]";
            SCOPED_TRACE(what);
            const int32_t n = static_cast<int32_t>(std::strlen(text));
            expect_same_pixels(
                [&](Hdc dc) {
                    Selected font(dc, make_font(f));
                    set_bk_color(dc, rgb(200, 255, 200));
                    text_out(dc, 3, 4, text, n);
                    set_bk_mode(dc, TRANSPARENT);
                    // Starting at x -2 cuts the first character at the image's edge, and the
                    // transparent mode shows the glyphs without their cell.
                    text_out(dc, -2, 40, text, n);
                    Rect r{20, 60, 120, 80};
                    // Right alignment turns a wrong width into a shifted text: one pixel too wide
                    // moves every glyph one pixel to the left.
                    draw_text(dc, text, n, r, DT_RIGHT | DT_SINGLELINE);
                },
                what);
            Surface s(10, 10);
            Selected font(s.dc(), make_font(f));
            // The pictures above left this text's run in the cache. Without clearing it, the first
            // measurement with the cache on would find that run instead of laying the figures
            // anew.
            plat::testing::clear_text_cache();
            plat::testing::set_text_cache_enabled(false);
            const Size reference = extent(s.dc(), text);
            plat::testing::set_text_cache_enabled(true);
            EXPECT_EQ(extent(s.dc(), text).cx, reference.cx);
            // The second call can find the run that the first one made, so both routes to a width
            // are compared with the reference.
            EXPECT_EQ(extent(s.dc(), text).cx, reference.cx);
        }
    }
    // The programs' own face lays them together (otherwise the cases above prove nothing).
    Surface s(10, 10);
    Selected font(s.dc(), make_font(kFonts[0]));
    const size_t laid = plat::testing::text_cache_figures_laid();
    // This text is not among the figures above, so it cannot be found ready made and has to be
    // laid, which moves the counter by one.
    extent(s.dc(), "  4711");
    EXPECT_EQ(plat::testing::text_cache_figures_laid(), laid + 1);
    extent(s.dc(), "Cash 4711");   // a letter: shaped as before
    EXPECT_EQ(plat::testing::text_cache_figures_laid(), laid + 1);
}

// With one bit a pixel, cached ink takes another route to the target than on the 32-bit surfaces,
// so the comparison of one uncached and two cached pictures is repeated here.
TEST_F(TextCache, MonochromeTargetsGetTheSamePixels) {
    const int32_t w = 120, h = 30;
    auto picture = [&] {
        Hdc dc = create_compatible_dc(0);
        Hbitmap mono = create_bitmap(w, h, 1, 1, nullptr);
        Hgdiobj previous = select_object(dc, mono);
        Rect all{0, 0, w, h};
        fill_rect(dc, all, static_cast<Hbrush>(get_stock_object(WHITE_BRUSH)));
        Selected font(dc, make_font(kFonts[3]));
        text_out(dc, 2, 3, "Mono 12", 7);
        // One byte a pixel is more than a one-bit image needs. The vector starts as zeros, so
        // whatever get_bitmap_bits leaves untouched is equal in all the pictures.
        std::vector<uint8_t> bits(static_cast<size_t>(w) * h);
        get_bitmap_bits(mono, bits.size(), bits.data());
        select_object(dc, previous);
        delete_object(mono);
        delete_dc(dc);
        return bits;
    };
    plat::testing::set_text_cache_enabled(false);
    const std::vector<uint8_t> reference = picture();
    plat::testing::set_text_cache_enabled(true);
    EXPECT_EQ(picture(), reference);
    EXPECT_EQ(picture(), reference);
}

TEST_F(TextCache, AFontMadeAgainSharesItsRunsAndAnotherDescriptionDoesNot) {
    const int32_t w = 120, h = 30;
    Surface s(w, h);
    auto draw_with = [&](const FontCase& f) {
        // One surface serves all the drawings, so the text before has to be wiped or the pictures
        // would mix.
        s.clear(kWhite);
        Hfont font = make_font(f);
        Hgdiobj previous = select_object(s.dc(), font);
        text_out(s.dc(), 2, 2, "Firm Orders", 11);
        // The font is deselected before its deletion, so it is really gone when the next call
        // makes another one.
        select_object(s.dc(), previous);
        delete_object(font);
        return bits_of(s, w, h);
    };
    const std::vector<uint8_t> regular = draw_with(kFonts[0]);
    const size_t made = plat::testing::text_cache_runs_made();
    // The font here is a new object with the description of the first. Equal pixels alone would
    // not show sharing; the unchanged count below does.
    EXPECT_EQ(draw_with(kFonts[0]), regular);
    EXPECT_EQ(plat::testing::text_cache_runs_made(), made) << "the same description found the deleted font's run";

    // A new font (likely under the handle just freed) with another description.
    const std::vector<uint8_t> bold = draw_with(kFonts[1]);
    // The two weights have to look different, or a run wrongly shared between them would go
    // unnoticed.
    EXPECT_NE(bold, regular);
    // The order is turned round here: the cached pictures were taken first and are now checked
    // against uncached ones.
    plat::testing::set_text_cache_enabled(false);
    EXPECT_EQ(draw_with(kFonts[1]), bold);
    EXPECT_EQ(draw_with(kFonts[0]), regular);
}

TEST_F(TextCache, WhatIsSelectedAfterACachedDrawIsWhatDraws) {
    // Two passes of drawing on one context, each changing font, colours, mode, clip, pen and
    // brush after a text: nothing of the earlier call sticks to the later ones.
    Hrgn clip = create_rect_rgn(10, 0, 150, 60);
    // expect_same_pixels runs this three times, and within each run the second pass meets the
    // state that the first one left, 40 pixels further down.
    auto passes = [&](Hdc dc) {
        for (int pass = 0; pass < 2; ++pass) {
            Hfont first = make_font(kFonts[0]);
            Hgdiobj old_font = select_object(dc, first);
            set_text_color(dc, kRed);
            set_bk_color(dc, kBlue);
            set_bk_mode(dc, OPAQUE);
            select_clip_rgn(dc, clip);
            // The text starts at x 4 but the clip region at x 10, so its first six columns must
            // stay unpainted.
            text_out(dc, 4, 4 + pass * 40, "Firm Orders", 11);

            Hfont second = make_font(kFonts[3]);
            select_object(dc, second);
            set_text_color(dc, kGreen);
            set_bk_mode(dc, TRANSPARENT);
            // A region of 0 lifts the clipping. If the old clip stuck, the rectangle from x 0 and
            // the text from x 4 would lose their left ends.
            select_clip_rgn(dc, 0);
            Hpen pen = create_pen(PS_SOLID, 3, kBlack);
            Hbrush brush = create_hatch_brush(HS_CROSS, kRed);
            Hgdiobj old_pen = select_object(dc, pen);
            Hgdiobj old_brush = select_object(dc, brush);
            rectangle(dc, 0, 20 + pass * 40, 200, 38 + pass * 40);
            // This is the string drawn above, now in another font, colour and mode. A cache keyed
            // on the text alone would bring back the earlier run, and the transparent mode must
            // let the hatching show through.
            text_out(dc, 4, 20 + pass * 40, "Firm Orders", 11);
            Rect r{150, pass * 40, 220, 20 + pass * 40};
            // The length of -1 reads up to the terminator. The ampersand adds an underline below
            // the F, so this call draws more than plain glyphs.
            draw_text(dc, "&Firm", -1, r, DT_SINGLELINE);

            select_object(dc, old_pen);
            select_object(dc, old_brush);
            // Selecting the second font already released the first, so old_font, saved by the
            // first selection, is the one to put back. After that nothing made in this pass is
            // still selected and all of it can be deleted.
            select_object(dc, old_font);
            delete_object(pen);
            delete_object(brush);
            delete_object(first);
            delete_object(second);
        }
    };
    expect_same_pixels(passes, "two passes");
    delete_object(clip);
}

}  // namespace
