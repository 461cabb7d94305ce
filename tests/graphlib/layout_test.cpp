// Margins from what must fit, the graph narrowed to even grid intervals, the bands and title
// rectangles, the turned Y title and the titles painted only where the paint rectangle reaches.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "canvas.h"
#include "core/fonts.h"
#include "graph_window.h"
#include "graphlib/auto_layout.h"
#include "graphlib/axis_positions.h"
#include "graphlib/graph_table.h"
#include "graphlib/scales.h"
#include "graphlib/title_bands.h"
#include "graphlib/titles.h"
#include "graphlib/value_labels.h"
#include "loose_graph.h"

namespace {

using graphtest::BoundGraph;
using graphtest::Canvas;
using graphtest::kWhite;
using graphtest::LooseGraph;
using ktp::Graph;

// Lets a test set things through the exports and check the result in the graph's own fields. The
// lookup is dereferenced unchecked, so the BoundGraph must still be alive.
Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

TEST(AutoLayout, TitlesAloneAtTheDefaultPositionsTakeTheirPointSizes) {
    BoundGraph b;
    Graph& m = model(b);
    ASSERT_EQ(font_height_to_points(m.main_title.font), 8);  // 11 pixels at 96 per inch: 8.25
    KtpSetAutoGraphLocation(b.graph, 1, 0);
    // The Y title's 8 points plus 30, and likewise the main title for the top. The font's 11
    // pixels do not enter the sum.
    EXPECT_EQ(m.margins.left, 8 + 30);
    EXPECT_EQ(m.margins.top, 8 + 30);
    EXPECT_EQ(m.margins.right, 20);
    EXPECT_EQ(m.margins.bottom, 20 + 10 + 8 + 10);  // the scroller's 18 counts as 20

    // A 14-point Y title is 19 pixels high and takes 14.
    const plat::Hfont font = create_font("Times New Roman", 14, false, false, false, false);
    // No layout call follows, so the setter itself has to move the left margin, from 38 to 44.
    KtpSetYTitleFont(b.graph, font, 0);
    plat::delete_object(font);
    EXPECT_EQ(m.margins.left, 14 + 30);

    KtpSetMainTitleVisible(b.graph, 0, 0);
    KtpSetXTitleVisible(b.graph, 0, 0);
    KtpSetYTitleVisible(b.graph, 0, 0);
    // Scroller fields are written straight into the model here, which triggers nothing, so
    // auto_layout is called by hand after each change.
    m.scroller.pos = 1;
    ktp::auto_layout(m, 0);
    EXPECT_EQ((plat::Rect{m.margins.left, m.margins.top, m.margins.right, m.margins.bottom}),
              (plat::Rect{20, 20, 20, 18 + 30}));
    m.scroller.visible = 0;
    ktp::auto_layout(m, 0);
    EXPECT_EQ(m.margins.bottom, 20);
}

TEST(AutoLayout, ValuesAndTicksAtTheEdgesTakeTheirRoom) {
    // Position 0 puts values and ticks at the left and bottom, 1 at the right and top, 2 on both
    // sides.
    const struct {
        int32_t pos;
        bool left, top, right, bottom;
    } cases[] = {{0, true, false, false, true}, {1, false, true, true, false}, {2, true, true, true, true}};
    for (const auto& c : cases) {
        BoundGraph b;
        Graph& m = model(b);
        for (auto setter : {KtpSetXValPos, KtpSetYValPos, KtpSetXTickPos, KtpSetYTickPos}) setter(b.graph, c.pos, 0);
        KtpSetAutoGraphLocation(b.graph, 1, 0);
        // The room for one side is the text, a gap of 2 and the ticks. It is measured on the graph
        // itself, so the expectations do not depend on the font's metrics.
        const int32_t yw = ktp::y_value_text_width(m) + 2 + ktp::y_tick_extent(m);
        const int32_t xh = ktp::x_value_text_height(m) + 2 + ktp::x_tick_extent(m);
        // 38, 38, 20 and 48 are the margins of the titles and scroller alone, as in the test
        // above; a side with values adds its room to them.
        EXPECT_EQ(m.margins.left, 38 + (c.left ? yw : 0)) << c.pos;
        EXPECT_EQ(m.margins.top, 38 + (c.top ? xh : 0)) << c.pos;
        EXPECT_EQ(m.margins.right, c.right ? yw + 20 : 20) << c.pos;
        EXPECT_EQ(m.margins.bottom, 48 + (c.bottom ? xh : 0)) << c.pos;
    }
}

// Ticks every 1 over 0 .. 10: eleven grid lines.
void eleven_grid_lines(KtpGraphHandle g) {
    KtpSetXTickScale(g, 1, 0);
    KtpSetXTickEach(g, 1, 0);
    KtpSetXGridLineScale(g, 1, 0);
}

plat::Rect graph_rect(KtpGraphHandle g) {
    plat::Rect r;
    KtpGetGraphDisplayRect(g, &r);
    return r;
}

TEST(AlignToGrid, NarrowsToTheFirstWidthWithEqualIntervals) {
    BoundGraph b;
    eleven_grid_lines(b.graph);
    KtpSetAlignGraphToGrid(b.graph, 1, 0);
    // 60 .. 280 gives steps of 21.9; 60 .. 271 is the first width with steps of 21 exactly.
    EXPECT_EQ(graph_rect(b.graph), (plat::Rect{60, 40, 271, 120}));
    // Only the rectangle is narrowed. It now ends 29 short of the window's 300, yet the stored
    // margin keeps its 20.
    EXPECT_EQ(model(b).margins.right, 20);
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(ktp::x_grid_pixel(model(b), i) - ktp::x_grid_pixel(model(b), i - 1), 21);
    }
}

TEST(AlignToGrid, KeepsTheFullWidthWithFewLinesTheGridHiddenOrTheScrollerOff) {
    // Each case breaks one condition for narrowing. A tick every 2 over 0 .. 10 leaves lines at 0,
    // 2, 4, 6, 8 and 10, which is too few.
    const struct {
        const char* what;
        void (*change)(BoundGraph&);
    } cases[] = {
        {"six lines", [](BoundGraph& b) { KtpSetXTickEach(b.graph, 2, 0); }},
        {"grid hidden", [](BoundGraph& b) { KtpSetXGridLineVisible(b.graph, 0, 0); }},
        {"scroller off", [](BoundGraph& b) { model(b).scroller.visible = 0; }},
    };
    for (const auto& c : cases) {
        BoundGraph b;
        eleven_grid_lines(b.graph);
        // The change comes before alignment is switched on, so it is already in force then. The
        // scroller case writes the model directly and has no setter of its own to pass the change
        // on.
        c.change(b);
        KtpSetAlignGraphToGrid(b.graph, 1, 0);
        EXPECT_EQ(graph_rect(b.graph), (plat::Rect{60, 40, 280, 120})) << c.what;
    }
}

TEST(TitleBands, AxisBandAndTitleRectangles) {
    LooseGraph l;  // graph 60..280 x 40..120, ticks and values at the axis on row 119
    const Graph& g = l.g;
    const int32_t h = ktp::x_value_text_height(g);
    const int32_t w = ktp::y_value_text_width(g);
    EXPECT_EQ(ktp::x_value_row(g), 135);
    EXPECT_EQ(ktp::x_axis_band(g), (plat::Rect{61, 119, 279, 135 + h}));
    // The scroll band ends at 133, where the ticks end, 13 below the graph; the value row at 135
    // is 2 further down.
    EXPECT_EQ(ktp::x_scroll_band(g), (plat::Rect{60, 40, 280, 133}));
    EXPECT_EQ(ktp::main_title_rect(g), (plat::Rect{60, 1, 280, 40}));
    // The title starts 10 below the end of the values, 135 + h, and is as high as its 8 points.
    EXPECT_EQ(ktp::x_title_rect(g), (plat::Rect{60, 145 + h, 280, 145 + h + 8}));
    // Left of the Y values, which end 2 left of the ticks at 47.
    EXPECT_EQ(ktp::y_title_rect(g), (plat::Rect{35 - w - 8, 40, 35 - w, 120}));

    LooseGraph both;
    both.g.x.tick_pos = 2;
    // With ticks on both sides the band also reaches above the graph's top edge at 40, by a text
    // height as well as the ticks, though the value position is unchanged.
    EXPECT_EQ(ktp::x_axis_band(both.g).top, 40 - h - 13 - 1);
    LooseGraph bare;
    bare.g.x.tick_visible = 0;
    bare.g.x.val_visible = 0;
    // With neither ticks nor values both bands shrink to no height at the graph's bottom edge, but
    // keep their left and right.
    EXPECT_EQ(ktp::x_axis_band(bare.g), (plat::Rect{61, 120, 279, 120}));
    EXPECT_EQ(ktp::x_scroll_band(bare.g), (plat::Rect{60, 120, 280, 120}));
}

// The pixels of a text written upright in black on white.
Canvas* upright(const char* text, plat::Colorref color) {
    // The caller owns the canvas; the tests put it in a unique_ptr.
    auto* c = new Canvas;
    const plat::Hfont font = create_font("Arial", 12, true, false, false, false);
    const plat::Hgdiobj old = plat::select_object(c->dc(), font);
    plat::set_bk_mode(c->dc(), plat::TRANSPARENT);
    plat::set_text_color(c->dc(), color);
    plat::text_out(c->dc(), 0, 0, text, static_cast<int32_t>(std::strlen(text)));
    // The old font goes back first, because a GDI font should not be deleted while it is selected
    // into a device context.
    plat::select_object(c->dc(), old);
    plat::delete_object(font);
    return c;
}

ktp::Sprite* turned(const char* text, plat::Colorref color, int direction) {
    const plat::Hdc screen = plat::get_dc(0);
    const plat::Hfont font = create_font("Arial", 12, true, false, false, false);
    const plat::Hgdiobj old = plat::select_object(screen, font);
    // Font and colour reach rotated_text_bitmap only through the device context, so both are set
    // before the call. The caller owns the sprite that comes back.
    plat::set_text_color(screen, color);
    ktp::Sprite* s = ktp::rotated_text_bitmap(screen, text, direction);
    plat::select_object(screen, old);
    plat::delete_object(font);
    plat::release_dc(0, screen);
    return s;
}

TEST(YTitle, TurnedToReadFromBottomToTopAndPureRedKeyedOnGreen) {
    for (const plat::Colorref color : {plat::rgb(0, 0, 0), plat::rgb(255, 0, 0)}) {
        std::unique_ptr<Canvas> flat(upright("Ab", color));
        ktp::SpritePtr sprite(turned("Ab", color, 0));
        ASSERT_TRUE(sprite);
        int32_t w = 0;
        int32_t h = 0;
        split_extent(ktp::sprite_size(sprite.get()), h, w);  // turned: h wide, w high
        Canvas out;
        ktp::draw_sprite(sprite.get(), out.dc(), 0, 0);
        int32_t inked = 0;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const plat::Colorref a = plat::get_pixel(flat->dc(), x, y);
                // Counting the inked pixels keeps two blank canvases from passing as equal.
                inked += a == color;
                // Upright (x, y) lands at (y, w - 1 - x). With w = 20, column 0 goes to row 19, so
                // the first letter is at the bottom.
                ASSERT_EQ(plat::get_pixel(out.dc(), y, w - x - 1), a) << x << "," << y;
            }
        }
        EXPECT_GT(inked, 20);
        EXPECT_EQ(sprite->has_mask, true);
    }
    // Direction 1 reads from top to bottom: the first letter's pixels at the top.
    ktp::SpritePtr down(turned("Ab", 0, 1));
    std::unique_ptr<Canvas> flat(upright("Ab", 0));
    Canvas out;
    ktp::draw_sprite(down.get(), out.dc(), 0, 0);
    int32_t w = 0;
    int32_t h = 0;
    split_extent(ktp::sprite_size(down.get()), h, w);
    for (int32_t y = 0; y < h; ++y) {
        // Here upright (x, y) lands at (h - 1 - y, x), so column 0 becomes row 0 and the text's
        // top edge faces right.
        for (int32_t x = 0; x < w; ++x) ASSERT_EQ(plat::get_pixel(out.dc(), h - y - 1, x), plat::get_pixel(flat->dc(), x, y));
    }
}

TEST(YTitle, SetWhileHiddenStaysUnbuiltUntilSetAgain) {
    BoundGraph b;
    Graph& m = model(b);
    KtpSetYTitle(b.graph, "Units", 0);
    ASSERT_TRUE(m.y_title_bitmap);
    KtpSetYTitleVisible(b.graph, 0, 0);
    KtpSetYTitle(b.graph, "Dollars", 0);
    // Setting the text while hidden also drops the bitmap of the old text, so "Units" cannot be
    // shown later by mistake.
    EXPECT_FALSE(m.y_title_bitmap);
    KtpSetYTitleVisible(b.graph, 1, 0);
    EXPECT_FALSE(m.y_title_bitmap);  // showing it builds nothing
    // Setting this item's colour rebuilds the bitmap, now that the title is visible again.
    KtpSetItemColor(b.graph, 6, 0xFF, 0);
    EXPECT_TRUE(m.y_title_bitmap);
}

TEST(Titles, DrawnOnlyWhereThePaintRectangleReachesThem) {
    LooseGraph l;
    Graph& g = l.g;
    g.main_title.text = "Main";
    g.x_title.text = "Across";
    g.y_title.text = "Up";
    // The texts were written straight into the fields, so the turned bitmap has to be built by
    // hand before painting.
    ktp::rebuild_y_title_bitmap(g);
    ASSERT_TRUE(g.y_title_bitmap);
    const plat::Rect band = ktp::x_axis_band(g);
    // The paint rectangle's edges decide, not overlap with the title. A left edge of 60 draws the
    // Y title, which lies further left, and 61 does not. One row past the axis band draws the X
    // title, though it starts 10 below the band.
    const struct {
        const char* what;
        plat::Rect paint;
        bool main, x, y;
    } cases[] = {
        {"everything", {0, 0, 400, 200}, true, true, true},
        {"inside the graph", {61, 41, 280, 120}, false, false, false},
        {"from the graph's left edge", {60, 41, 280, band.bottom}, false, false, true},
        {"the top band", {61, 39, 280, 41}, true, false, false},
        {"below the band", {61, 41, 280, band.bottom + 1}, false, true, false},
    };
    for (const auto& c : cases) {
        // A fresh canvas for each case, so ink left by an earlier one cannot count.
        Canvas canvas;
        ktp::paint_titles(g, canvas.dc(), c.paint);
        EXPECT_EQ(!canvas.ink(ktp::main_title_rect(g)).is_empty(), c.main) << c.what;
        EXPECT_EQ(!canvas.ink(ktp::x_title_rect(g)).is_empty(), c.x) << c.what;
        EXPECT_EQ(!canvas.ink(ktp::y_title_rect(g)).is_empty(), c.y) << c.what;
    }
    g.y_title.visible = 0;
    // Rebuilding while the title is hidden removes the existing bitmap instead of keeping it.
    ktp::rebuild_y_title_bitmap(g);
    EXPECT_FALSE(g.y_title_bitmap);
}

}  // namespace
