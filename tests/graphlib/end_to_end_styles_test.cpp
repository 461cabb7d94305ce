// Graphs in every border, line and point style and three slots with Y views of their own,
// painted and saved for looking at; the frame stays clear of whatever the graph draws.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "paint_probe.h"

namespace {

using graphtest::BoundGraph;
using graphtest::pixel_of;

// Draws graphs in a range of styles on a bound window, saves a picture of each and tests the
// window's outermost pixels by colour. The tests share three helpers: titled gives a graph its
// titles and positions, add_wave fills a set with points, and expect_frame_clear reads the pixels
// after painting. The order in each test is configure, add points, paint, save, then check the
// frame. The pictures are there to be looked at; the failures come from the frame check and, in
// the slot test, from the value texts.
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kGrey = plat::rgb(128, 128, 128);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);

// A wave of 41 points over 0 .. 10.
void add_wave(KtpGraphHandle g, int32_t id, double shift, plat::Colorref color) {
    KtpAddEmptyGraphSet(g, id);
    KtpSetGraphSetColor(g, id, color, 0);
    for (int i = 0; i <= 40; ++i) {
        // Dividing by 4.0 rather than 4 keeps the quarter steps: i = 1 gives 0.25 and i = 40 gives
        // 10.
        const double x = i / 4.0;
        const double y = 5 + shift + 3 * std::sin(x);
        KtpAddPoint(g, id, &x, &y);
    }
}

void titled(KtpGraphHandle g, const std::string& title) {
    KtpSetMainTitle(g, title.c_str(), 0);
    KtpSetXTitle(g, "Time (Work days)", 0);
    KtpSetYTitle(g, "Units", 0);
    KtpSetAutoGraphLocation(g, 1, 0);
    KtpSetXValPos(g, 0, 0);
    KtpSetYValPos(g, 0, 0);
    KtpSetXTickPos(g, 0, 0);
    KtpSetYTickPos(g, 0, 0);
}

// The raised frame along the client edge: white top and left, grey bottom and right, silver
// corners where they meet.
void expect_frame_clear(plat::Hwnd hwnd, int w, int h, const std::string& what) {
    // Both loops leave out the corners, where two edge colours meet. An ASSERT leaves only this
    // helper, so the caller's loop goes on to its next style.
    for (int x = 1; x < w - 1; ++x) {
        ASSERT_EQ(pixel_of(hwnd, x, 0), kWhite) << what << " top " << x;
        ASSERT_EQ(pixel_of(hwnd, x, h - 1), kGrey) << what << " bottom " << x;
    }
    for (int y = 1; y < h - 1; ++y) {
        ASSERT_EQ(pixel_of(hwnd, 0, y), kWhite) << what << " left " << y;
        ASSERT_EQ(pixel_of(hwnd, w - 1, y), kGrey) << what << " right " << y;
    }
    EXPECT_EQ(pixel_of(hwnd, w - 1, 0), kSilver) << what;
}

TEST(EndToEndStyles, EveryGraphBorderStyle) {
    for (int style = 0; style <= 4; ++style) {
        BoundGraph b(true, 320, 240);
        titled(b.graph, "Border style " + std::to_string(style));
        KtpSetGraphBorderStyle(b.graph, style, 0);
        // Style 1 gets a width of 2, the other four styles 5.
        KtpSetGraphBorderWidth(b.graph, style == 1 ? 2 : 5, 0);
        KtpSetItemColor(b.graph, 3, plat::rgb(0, 0, 160), 0);
        add_wave(b.graph, 1, 0, plat::rgb(200, 0, 0));
        graphtest::paint_now(b.hwnd);
        ASSERT_TRUE(graphtest::save_picture(b.hwnd, "graph_border_style_" + std::to_string(style)));
        expect_frame_clear(b.hwnd, 320, 240, "border " + std::to_string(style));
    }
}

TEST(EndToEndStyles, EveryLineAndPointStyle) {
    // Indexed by style, so there must be a colour for each of 0 to 5; a longer style loop needs
    // more entries here.
    const plat::Colorref colors[] = {plat::rgb(200, 0, 0), plat::rgb(0, 128, 0), plat::rgb(0, 0, 255),
                                     plat::rgb(128, 0, 128), plat::rgb(0, 128, 128), plat::rgb(160, 80, 0)};
    for (const bool points : {false, true}) {
        for (int style = 0; style <= 5; ++style) {
            BoundGraph b(true, 320, 240);
            const std::string name = std::string(points ? "point" : "line") + "_style_" + std::to_string(style);
            titled(b.graph, name);
            // White squares on a dark graph: the symbol is keyed on black then.
            const bool white_squares = points && style == 2;
            KtpSetItemColor(b.graph, 2, white_squares ? plat::rgb(64, 64, 64) : plat::rgb(255, 255, 224), 0);
            add_wave(b.graph, 1, 0, white_squares ? kWhite : colors[style]);
            // Only one of the two styles varies in a round: the other is held at 0.
            if (points) {
                KtpSetGraphSetLineStyle(b.graph, 1, 0, 0);
                KtpSetGraphSetPointStyle(b.graph, 1, style, 0);
                KtpSetGraphSetPointSize(b.graph, 1, 7, 0);
            } else {
                KtpSetGraphSetLineStyle(b.graph, 1, style, 0);
                KtpSetGraphSetPointStyle(b.graph, 1, 0, 0);
            }
            graphtest::paint_now(b.hwnd);
            ASSERT_TRUE(graphtest::save_picture(b.hwnd, "graph_" + name));
            expect_frame_clear(b.hwnd, 320, 240, name);
        }
    }
}

TEST(EndToEndStyles, ThreeSlotsWithTheirOwnYViews) {
    BoundGraph b(true, 420, 360);
    const KtpGraphHandle g = b.graph;
    titled(g, "Three slots");
    // titled has just switched automatic location on; it goes off again before the fixed margins
    // are given.
    KtpSetAutoGraphLocation(g, 0, 0);
    KtpSetGraphDisplaySpace(g, 70, 40, 30, 70, 0);
    KtpSetGraphSlots(g, 3, 0);
    KtpSetGraphSlotSpace(g, 20, 0);
    const double tops[] = {10, 1000, 0.5};
    for (int s = 0; s < 3; ++s) {
        KtpSetSlotViewYMin(g, s, 0, 0);
        KtpSetSlotViewYMax(g, s, tops[s], 0);
        KtpSetSlotYTickEach(g, s, tops[s] / 2, 0);
        KtpAddEmptyGraphSet(g, s + 1);
        KtpSetGraphSetSlot(g, s + 1, s, 0);
        KtpSetGraphSetColor(g, s + 1, plat::rgb(s == 0 ? 200 : 0, s == 1 ? 128 : 0, s == 2 ? 255 : 0), 0);
        for (int i = 0; i <= 20; ++i) {
            const double x = i / 2.0;
            // The sine term stays within 0.4, so y lies between 10% and 90% of the slot's top
            // value: 100 to 900 in slot 1.
            const double y = tops[s] * (0.5 + 0.4 * std::sin(x + s));
            KtpAddPoint(g, s + 1, &x, &y);
        }
    }
    KtpSetYValFormat(g, "1,0,0", 0);
    graphtest::paint_now(b.hwnd);
    ASSERT_TRUE(graphtest::save_picture(b.hwnd, "graph_three_slots"));
    expect_frame_clear(b.hwnd, 420, 360, "three slots");
    // Each slot carries its own top value at its top row.
    plat::Rect r;
    for (int s = 0; s < 3; ++s) {
        KtpGetSlotRect(g, s, &r);
        char text[KTP_VALUE_TEXT_SIZE] = {};
        plat::send_message(b.hwnd, KTP_GM_YVALUETEXT, static_cast<plat::WParam>(r.top), reinterpret_cast<plat::LParam>(text));
        // 10, 1000 and 0.5 are exact as doubles, so comparing with equality works. An empty text
        // would make stod throw and fail the test.
        EXPECT_EQ(std::stod(text), tops[s]) << s;
    }
}

}  // namespace
