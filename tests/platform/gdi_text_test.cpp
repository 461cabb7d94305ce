// Fonts (heights, weights, faces, descriptions, deferred deletion) and text placement.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "gdi_surface.h"

using namespace plat;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Selected;
using gdi_test::Surface;

namespace {

// Width, angles and decorations stay 0, so fonts from here differ only in height, weight and face.
Hfont make_font(int32_t height, int32_t weight, const char* face) {
    return create_font(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

TextMetric metrics_of(Hfont font) {
    // Metrics need a context but no drawing, so a tiny bitmap is enough.
    Surface s(4, 4);
    Selected selected(s.dc(), font);
    TextMetric tm;
    EXPECT_TRUE(get_text_metrics(s.dc(), tm));
    return tm;
}

// The pixels a text leaves on a fresh surface, for comparing how fonts render.
std::vector<uint8_t> rendering(Hfont font, const char* text) {
    // The size is the same for every call, so two results can be compared as whole vectors. Text
    // beyond 120 pixels is cut off and takes no part in the comparison.
    Surface s(120, 30);
    Selected selected(s.dc(), font);
    text_out(s.dc(), 2, 2, text, static_cast<int32_t>(std::strlen(text)));
    // Four bytes for each pixel of the 32-bit surface, 14,400 in all.
    std::vector<uint8_t> bits(120 * 30 * 4);
    get_bitmap_bits(s.bitmap(), bits.size(), bits.data());
    return bits;
}

TEST(GdiFonts, PointsBecomeNegativeHeightsRoundedHalfAwayFromZero) {
    // The values follow 96 pixels to 72 points: 8 points are 10.67 pixels and become -11, 7 points
    // are 9.33 and become -9. The minus sign asks for the character height and not the cell
    // height.
    const struct { double points; int32_t height; } cases[] = {
        {6, -8}, {7, -9}, {7.5, -10}, {8, -11}, {9, -12}, {10, -13}, {12, -16}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(font_height_from_points(c.points), c.height) << c.points;
}

TEST(GdiFonts, HeightSignSelectsCharacterOrCellHeight) {
    // Negative: the character (em) height; positive: the whole cell; 0: a 12-pixel character.
    const struct { int32_t requested; int32_t char_height; int32_t cell; } cases[] = {
        {-8, 8, 10},  {-11, 11, 13}, {-13, 13, 15}, {-16, 16, 19}, {0, 12, 14},
        {10, 8, 10},  {13, 11, 13},  {16, 14, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        Hfont f = make_font(c.requested, FW_NORMAL, "MS Sans Serif");
        TextMetric tm = metrics_of(f);
        EXPECT_EQ(tm.height, tm.ascent + tm.descent);
        // Internal leading is the part of the cell above the character height, so taking it off
        // the cell leaves the character height: 13 - 2 = 11.
        EXPECT_EQ(tm.height - tm.internal_leading, c.char_height);
        EXPECT_EQ(tm.height, c.cell);
        delete_object(f);
    }
}

TEST(GdiFonts, ContextsStartWithTheSansFaceAtEightPoints) {
    Surface s(4, 4);
    TextMetric fresh;
    // No font was selected, so this reads what a new context starts with.
    get_text_metrics(s.dc(), fresh);
    Hfont eight = make_font(font_height_from_points(8), FW_NORMAL, "MS Sans Serif");
    TextMetric expected = metrics_of(eight);
    // Eight points become a height of -11, which has a 13-pixel cell. The fixed number catches a
    // change that would move both sides of the next comparison together.
    EXPECT_EQ(fresh.height, 13);
    EXPECT_EQ(fresh.height, expected.height);
    EXPECT_EQ(fresh.ave_char_width, expected.ave_char_width);
    EXPECT_EQ(rendering(get_stock_object(SYSTEM_FONT), "Default"), rendering(eight, "Default"));
    delete_object(eight);
}

TEST(GdiFonts, ThinWeightRendersRegularAndBoldStartsAtSixHundred) {
    const char* text = "Weighty text 123";
    Surface s(4, 4);
    // The total width tells the weights apart because the bold face has wider advances. Each call
    // makes its own font and Selected deletes it, so the context is back to its old font for the
    // next one.
    auto width_at = [&](int32_t weight) {
        Selected f(s.dc(), make_font(-11, weight, "Arial"));
        Size size;
        get_text_extent_point(s.dc(), text, static_cast<int32_t>(std::strlen(text)), size);
        return size.cx;
    };
    EXPECT_EQ(width_at(FW_THIN), width_at(FW_NORMAL));
    // 599 lies just below the limit and FW_SEMIBOLD is exactly 600, so these two lines pin the
    // step from both sides.
    EXPECT_EQ(width_at(599), width_at(FW_NORMAL));
    EXPECT_EQ(width_at(FW_SEMIBOLD), width_at(FW_BOLD));
    EXPECT_GT(width_at(FW_BOLD), width_at(FW_NORMAL));

    Hfont thin = make_font(-11, FW_THIN, "Arial"), regular = make_font(-11, FW_NORMAL, "Arial");
    EXPECT_EQ(rendering(thin, text), rendering(regular, text));
    EXPECT_EQ(metrics_of(thin).weight, FW_NORMAL);
    delete_object(thin);
    delete_object(regular);
}

TEST(GdiFonts, FacesAreSubstitutedIgnoringCase) {
    const char* text = "Substitute Rg";
    Hfont sans = make_font(-13, FW_NORMAL, "MS Sans Serif");
    Hfont serif = make_font(-13, FW_NORMAL, "MS Serif");
    Hfont small = make_font(-13, FW_NORMAL, "Small Fonts");
    const auto sans_pixels = rendering(sans, text);
    const auto serif_pixels = rendering(serif, text);
    const auto small_pixels = rendering(small, text);
    // The three references must differ from one another first; otherwise a match with one of them
    // would not tell which face was chosen.
    EXPECT_NE(sans_pixels, serif_pixels);
    EXPECT_NE(sans_pixels, small_pixels);
    EXPECT_NE(serif_pixels, small_pixels);

    // Each name points to the picture it has to match. Unknown and empty names fall back to the
    // sans face, and names in another case find the same face.
    const struct { const char* face; const std::vector<uint8_t>* same_as; } cases[] = {
        {"Arial", &sans_pixels},          {"Helvetica", &sans_pixels},
        {"ms sans serif", &sans_pixels},  {"No Such Face Anywhere", &sans_pixels},
        {"", &sans_pixels},               {"Times New Roman", &serif_pixels},
        {"TIMES NEW ROMAN", &serif_pixels}, {"ms serif", &serif_pixels},
        {"small fonts", &small_pixels},
    };
    for (const auto& c : cases) {
        Hfont f = make_font(-13, FW_NORMAL, c.face);
        // Comparing inside EXPECT_TRUE keeps a failure down to the face's name, where EXPECT_EQ
        // would print from two lists of 14,400 bytes.
        EXPECT_TRUE(rendering(f, text) == *c.same_as) << c.face;
        delete_object(f);
    }
    delete_object(sans);
    delete_object(serif);
    delete_object(small);
}

TEST(GdiFonts, DescriptionComesBackAsRequested) {
    Hfont f = create_font(-17, 3, 900, 450, FW_THIN, 1, 1, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0,
                          PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Some Unknown Face");
    LogFont lf;
    ASSERT_TRUE(get_object(f, lf));
    EXPECT_EQ(lf.height, -17);
    EXPECT_EQ(lf.width, 3);
    EXPECT_EQ(lf.escapement, 900);
    EXPECT_EQ(lf.orientation, 450);
    // The description holds what was asked for, not what is used to draw: the weight stays FW_THIN
    // although thin text renders as regular, and the unknown face keeps its name although another
    // face stands in for it.
    EXPECT_EQ(lf.weight, FW_THIN);
    EXPECT_EQ(lf.italic, 1);
    EXPECT_EQ(lf.underline, 1);
    EXPECT_EQ(lf.strike_out, 0);
    EXPECT_EQ(lf.out_precision, OUT_TT_PRECIS);
    EXPECT_EQ(lf.pitch_and_family, VARIABLE_PITCH | FF_SWISS);
    EXPECT_STREQ(lf.face_name, "Some Unknown Face");

    // A copy made from the description renders the same once the original is gone.
    Hfont copy = create_font_indirect(lf);
    // The original goes before the copy is read, so the copy must hold its own description, face
    // name included.
    delete_object(f);
    LogFont again;
    ASSERT_TRUE(get_object(copy, again));
    EXPECT_STREQ(again.face_name, "Some Unknown Face");
    delete_object(copy);

    Surface s(4, 4);
    Selected sel(s.dc(), create_font(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helvetica"));
    char face[LF_FACESIZE];
    // The name asked for comes back, not that of the face which replaces Helvetica when drawing.
    get_text_face(s.dc(), sizeof face, face);
    EXPECT_STREQ(face, "Helvetica");
}

TEST(GdiFonts, DeletingASelectedFontWaitsUntilItIsDeselected) {
    Surface s(4, 4);
    Hfont big = make_font(-30, FW_BOLD, "Arial");
    Hgdiobj previous = select_object(s.dc(), big);
    TextMetric before;
    get_text_metrics(s.dc(), before);
    // The call succeeds at once although the context still uses the font; the object itself is
    // freed only when it is deselected.
    EXPECT_TRUE(delete_object(big));
    LogFont lf;
    EXPECT_TRUE(get_object(big, lf));   // still alive while selected
    TextMetric during;
    get_text_metrics(s.dc(), during);
    // Measuring after the deletion shows that the context still works with the big font and has
    // not slipped back to its default.
    EXPECT_EQ(during.height, before.height);
    // Selecting the earlier font returns the old handle and at the same moment ends the font's
    // life.
    EXPECT_EQ(select_object(s.dc(), previous), big);
    EXPECT_FALSE(get_object(big, lf));
    // The dead handle is refused with 0, as no object stands behind it any more.
    EXPECT_EQ(select_object(s.dc(), big), 0u);
}

TEST(GdiText, TextOutPutsTheCellTopLeftAtThePointAndFillsItWhenOpaque) {
    Surface s(80, 50);
    set_bk_color(s.dc(), kRed);
    ASSERT_TRUE(text_out(s.dc(), 10, 20, "Hg", 2));
    Size extent;
    get_text_extent_point(s.dc(), "Hg", 2, extent);
    // The opaque red background covers the whole cell, so everything that is not white is the cell
    // itself, and its box can be compared with the measured extent.
    EXPECT_EQ(s.ink_box(), (Rect{10, 20, 10 + extent.cx, 20 + extent.cy})) << s.picture();
    EXPECT_GT(s.count(kBlack), 0);
    // Every pixel of the cell is either pure red or pure black. A smoothed glyph edge would add
    // mixed colours and make the sum too small.
    EXPECT_EQ(s.count(kRed) + s.count(kBlack), extent.cx * extent.cy);   // no blended pixels
}

TEST(GdiText, TransparentModeLeavesTheBackgroundAndStays) {
    Surface s(80, 50);
    set_bk_color(s.dc(), kRed);
    set_bk_mode(s.dc(), TRANSPARENT);
    text_out(s.dc(), 2, 2, "First", 5);
    // Drawing a second time shows that the mode outlives the first call.
    text_out(s.dc(), 2, 20, "Second", 6);
    EXPECT_EQ(get_bk_mode(s.dc()), TRANSPARENT);
    EXPECT_EQ(s.count(kRed), 0);
    Rect ink = s.ink_box();
    // The second text starts at y 20, so ink below that row proves that it was painted too.
    EXPECT_GT(ink.bottom, 20);
    // All 4000 pixels are black or white, so no trace of the background colour was blended into
    // the glyph edges.
    EXPECT_EQ(s.count(kBlack) + s.count(kWhite), 80 * 50);
}

TEST(GdiText, ExtentIsSumOfAdvancesByCellHeight) {
    Surface s(4, 4);
    Size whole, left, right;
    get_text_extent_point(s.dc(), "Left|Right", 10, whole);
    get_text_extent_point(s.dc(), "Left|", 5, left);
    get_text_extent_point(s.dc(), "Right", 5, right);
    // The string is split at a character boundary and both parts add up to the whole, so no
    // spacing is adjusted between neighbouring characters here.
    EXPECT_EQ(whole.cx, left.cx + right.cx);
    TextMetric tm;
    get_text_metrics(s.dc(), tm);
    EXPECT_EQ(whole.cy, tm.ascent + tm.descent);
    Size empty;
    get_text_extent_point(s.dc(), "", 0, empty);
    // An empty text has no width but keeps the full cell height, so a line without text still
    // takes up its space.
    EXPECT_EQ(empty, (Size{0, tm.height}));
}

struct Extent {
    int32_t cx, cy;
};

// Expected positions are computed from the extent in the context's current font, so the tests
// below do not depend on fixed text widths.
Extent extent_of(Hdc dc, const char* text) {
    Size size;
    get_text_extent_point(dc, text, static_cast<int32_t>(std::strlen(text)), size);
    return {size.cx, size.cy};
}

TEST(GdiDrawText, PlacesTheCellByTheAlignmentFlags) {
    const Rect box{10, 10, 110, 50};
    const struct { const char* name; uint32_t flags; bool centre_x, right, centre_y, bottom; } cases[] = {
        {"top left", DT_SINGLELINE, false, false, false, false},
        {"centred", DT_SINGLELINE | DT_CENTER | DT_VCENTER, true, false, true, false},
        {"right bottom", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, false, true, false, true},
        {"vertical centre needs a single line", DT_CENTER | DT_VCENTER, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(120, 60);
        set_bk_color(s.dc(), kRed);
        // draw_text takes the rectangle by reference, so it gets a copy and the expectations can
        // still be computed from box.
        Rect r = box;
        int height = draw_text(s.dc(), "Middle", -1, r, c.flags);
        Extent e = extent_of(s.dc(), "Middle");
        // Halves are rounded down. The box is 40 high and the default cell 13, so the centred top
        // is 10 + (40 - 13) / 2 = 23; at the bottom it is 50 - 13 = 37.
        int32_t left = c.centre_x ? box.left + (box.width() - e.cx) / 2 : c.right ? box.right - e.cx : box.left;
        int32_t top = c.centre_y ? box.top + (box.height() - e.cy) / 2 : c.bottom ? box.bottom - e.cy : box.top;
        EXPECT_EQ(s.ink_box(), (Rect{left, top, left + e.cx, top + e.cy})) << s.picture();
        // The result counts from the top of the box to the bottom of the text: 23 - 10 + 13 = 26
        // when centred, 40 at the bottom, and just the cell's 13 at the top.
        EXPECT_EQ(height, (c.centre_y || c.bottom) ? top - box.top + e.cy : e.cy);
    }
}

TEST(GdiDrawText, CalcRectMeasuresWithoutDrawing) {
    Surface s(120, 60);
    Extent e = extent_of(s.dc(), "Measure me");
    Rect r{5, 6, 500, 500};
    EXPECT_EQ(draw_text(s.dc(), "Measure me", -1, r, DT_SINGLELINE | DT_CALCRECT), e.cy);
    // The left and top corner stays, and right and bottom shrink from 500 to the text's own size.
    EXPECT_EQ(r, (Rect{5, 6, 5 + e.cx, 6 + e.cy}));
    EXPECT_EQ(s.ink_box(), Rect{});

    Rect lines{0, 0, 500, 500};
    // A lone line feed and a carriage return with line feed each count as one break, which gives
    // three lines.
    EXPECT_EQ(draw_text(s.dc(), "one\ntwo longer\r\nthree", -1, lines, DT_CALCRECT), 3 * e.cy);
    // The widest line sets the width, not the last one.
    EXPECT_EQ(lines.right, extent_of(s.dc(), "two longer").cx);
    Rect single{0, 0, 500, 500};
    // With DT_SINGLELINE the line feed no longer starts a line, so the height is that of one.
    EXPECT_EQ(draw_text(s.dc(), "one\ntwo", -1, single, DT_CALCRECT | DT_SINGLELINE), e.cy);
}

TEST(GdiDrawText, WordBreakWrapsAtBlanksWithinTheWidth) {
    Surface s(120, 60);
    Extent word = extent_of(s.dc(), "three");
    // The width has room for the longest word and two pixels more, but not for two words, so each
    // word gets its own line.
    Rect r{0, 0, word.cx + 2, 500};
    int height = draw_text(s.dc(), "one two three", -1, r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 3 * word.cy);
    EXPECT_LE(r.right, word.cx + 2);
    // A word wider than the rectangle keeps a line of its own.
    Rect narrow{0, 0, 3, 500};
    // Neither word fits into 3 pixels. Each keeps a whole line, so the height is two lines and no
    // word is split.
    EXPECT_EQ(draw_text(s.dc(), "unbreakable word", -1, narrow, DT_WORDBREAK | DT_CALCRECT), 2 * word.cy);
}

TEST(GdiDrawText, AmpersandUnderlinesTheNextCharacterUnlessNoPrefix) {
    Surface s(120, 40);
    Extent plain = extent_of(s.dc(), "File");
    Rect r{0, 0, 120, 40};
    draw_text(s.dc(), "&File", -1, r, DT_SINGLELINE);
    TextMetric tm;
    get_text_metrics(s.dc(), tm);
    Extent f = extent_of(s.dc(), "F");
    // The text starts at y 0, so a row counted from the top of the cell is also the row on the
    // surface.
    int32_t underline_row = tm.ascent + 1;
    // The underline spans the full advance of the F, from its first column to its last, without a
    // gap.
    for (int32_t x = 0; x < f.cx; ++x) EXPECT_EQ(s.at(x, underline_row), kBlack) << x << "\n" << s.picture();
    // Just past the F the row is white again, so only the marked character is underlined.
    EXPECT_EQ(s.at(f.cx + 1, underline_row), kWhite);
    EXPECT_EQ(s.ink_box().right, plain.cx);

    // A doubled ampersand shows one, a trailing one vanishes, and DT_NOPREFIX keeps it as ordinary
    // text.
    const struct { const char* text; uint32_t flags; const char* shown; } cases[] = {
        {"&File", DT_NOPREFIX, "&File"}, {"Save && quit", 0, "Save & quit"}, {"End&", 0, "End"},
    };
    for (const auto& c : cases) {
        Rect m{0, 0, 500, 50};
        draw_text(s.dc(), c.text, -1, m, c.flags | DT_SINGLELINE | DT_CALCRECT);
        // The rectangle starts at x 0, so its right edge is the measured width, and comparing it
        // with the shown string's width tells which characters were counted.
        EXPECT_EQ(m.right, extent_of(s.dc(), c.shown).cx) << c.text;
    }
}

TEST(GdiDrawText, TextIsCutAtTheRectangleUnlessNoClip) {
    for (bool no_clip : {false, true}) {
        Surface s(120, 30);
        Rect r{0, 0, 20, 30};
        draw_text(s.dc(), "A long line of text", -1, r, DT_SINGLELINE | (no_clip ? DT_NOCLIP : 0u));
        // One comparison covers both rounds: ink must pass x 20 with DT_NOCLIP and must not
        // without it.
        EXPECT_EQ(s.ink_box().right > 20, no_clip) << s.picture();
    }
}

TEST(GdiTabbedText, StopsArePixelsFromTheOrigin) {
    Surface tabbed(200, 20), expected(200, 20);
    const int32_t stops[] = {40, 90};
    // The stops 40 and 90 count from the origin 5, so B and C start at x 45 and 95, where the
    // plain calls below put them.
    int32_t answer = tabbed_text_out(tabbed.dc(), 5, 2, "A\tB\tC", 5, 2, stops, 5);
    text_out(expected.dc(), 5, 2, "A", 1);
    text_out(expected.dc(), 45, 2, "B", 1);
    text_out(expected.dc(), 95, 2, "C", 1);
    std::vector<uint8_t> a(200 * 20 * 4), b(200 * 20 * 4);
    get_bitmap_bits(tabbed.bitmap(), a.size(), a.data());
    get_bitmap_bits(expected.bitmap(), b.size(), b.data());
    EXPECT_EQ(a, b) << tabbed.picture() << expected.picture();
    Extent c = extent_of(tabbed.dc(), "C");
    // The low word is the width from the starting point and not a position on the surface: C
    // begins 90 pixels after the start and adds its own width.
    EXPECT_EQ(loword(static_cast<uint32_t>(answer)), 90 + c.cx);
    EXPECT_EQ(hiword(static_cast<uint32_t>(answer)), c.cy);

    // One stop repeats; none means every eight average character widths.
    const int32_t every[] = {30};
    // With a single stop of 30, the first tab goes to 30 and the second to 60.
    EXPECT_EQ(loword(static_cast<uint32_t>(get_tabbed_text_extent(tabbed.dc(), "\t\t", 2, 1, every))), 60);
    TextMetric tm;
    get_text_metrics(tabbed.dc(), tm);
    EXPECT_EQ(loword(static_cast<uint32_t>(get_tabbed_text_extent(tabbed.dc(), "\t", 1, 0, nullptr))), 8 * tm.ave_char_width);
}

TEST(GdiText, EscapementTurnsTextCounterClockwise) {
    Surface s(60, 60);
    // Angles are in tenths of a degree, so 900 is a quarter turn.
    Selected f(s.dc(), create_font(-13, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    // An opaque background would paint the turned cell as well; this way the box measures the
    // glyphs alone.
    set_bk_mode(s.dc(), TRANSPARENT);
    text_out(s.dc(), 20, 50, "Upward", 6);
    Rect ink = s.ink_box();
    // A quarter turn to the left: the text runs up from its point, the cell's height reaching
    // to the right of it.
    EXPECT_GT(ink.height(), ink.width()) << s.picture();
    // The text rises from y 50; the limit of 51 leaves one pixel of play, because the box's bottom
    // edge lies one past the last inked row.
    EXPECT_LE(ink.bottom, 51);
    EXPECT_GE(ink.left, 20);
}

TEST(GdiText, AlignmentPicksTheReferencePointOfTheCell) {
    // A new context has the same default font as the surfaces in the loop, so measurements taken
    // here hold for all of them.
    Surface probe(4, 4);
    Extent e = extent_of(probe.dc(), "Align");
    TextMetric tm;
    get_text_metrics(probe.dc(), tm);
    // The point is (40, 30) in every case, and only the part of the cell lying on it changes. A
    // 13-pixel cell aligned at its bottom starts at y 17, and an odd width is halved downwards
    // when centred.
    const struct { uint32_t align; int32_t left, top; } cases[] = {
        {TA_LEFT | TA_TOP, 40, 30},
        {TA_RIGHT | TA_TOP, 40 - e.cx, 30},
        {TA_CENTER | TA_TOP, 40 - e.cx / 2, 30},
        {TA_LEFT | TA_BOTTOM, 40, 30 - e.cy},
        {TA_LEFT | TA_BASELINE, 40, 30 - tm.ascent},
    };
    for (const auto& c : cases) {
        Surface s(100, 60);
        set_bk_color(s.dc(), kRed);
        set_text_align(s.dc(), c.align);
        text_out(s.dc(), 40, 30, "Align", 5);
        EXPECT_EQ(s.ink_box(), (Rect{c.left, c.top, c.left + e.cx, c.top + e.cy})) << c.align;
    }
}

TEST(GdiText, UpdatingTheCurrentPositionChainsTexts) {
    Surface s(100, 30), expected(100, 30);
    set_text_align(s.dc(), TA_UPDATECP);
    move_to(s.dc(), 3, 4, nullptr);
    // Under TA_UPDATECP the coordinates passed here are ignored: the text starts at the current
    // position and moves it on by its width.
    text_out(s.dc(), 0, 0, "One", 3);
    text_out(s.dc(), 0, 0, "Two", 3);
    // One call with both words must give the same picture, which holds only if the second text
    // began exactly where the first one ended.
    text_out(expected.dc(), 3, 4, "OneTwo", 6);
    Point position;
    get_current_position(s.dc(), position);
    // Only x advances; y stays on the line that move_to set.
    EXPECT_EQ(position, (Point{3 + extent_of(s.dc(), "OneTwo").cx, 4}));
    EXPECT_EQ(s.picture(), expected.picture());
}

}  // namespace
