// Statics and group boxes: transparent to the mouse unless asked, colours from the parent at
// each paint.
#include "ctl_test_util.h"
#include "plat/gdi.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// Adds nothing of its own: the tests read what the inherited `parent` recorded to see which
// clicks, notifications and colour requests got past a control.
class Statics : public ControlTest {};

TEST_F(Statics, AClickGoesThroughUnlessTheStaticAsksForIt) {
    struct Case {
        const char* cls;
        uint32_t style;
        bool reaches_parent;
    };
    const Case cases[] = {
        {"STATIC", SS_LEFT, true},
        {"BUTTON", BS_GROUPBOX, true},
        {"STATIC", SS_LEFT | SS_NOTIFY, false},
    };
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // One parent serves all the cases. Without emptying its records, the click the first case
        // left there would count as the second one's.
        parent.clicks.clear();
        parent.commands.clear();
        const Hwnd label = make(c.cls, c.style, 30, 40, 80, 30, ++id, "Label");
        click(label, Point{5, 7});
        if (c.reaches_parent) {
            // The control sits at (30, 40) in the parent, so a click at its own (5, 7) has to
            // arrive as (30 + 5, 40 + 7) = (35, 47).
            EXPECT_EQ(parent.clicks, std::vector<Point>{(Point{35, 47})}) << "in the parent's coordinates";
            EXPECT_TRUE(parent.commands.empty());
        } else {
            EXPECT_TRUE(parent.clicks.empty());
            EXPECT_EQ(parent.codes_from(label), std::vector<uint16_t>{STN_CLICKED});
        }
        EXPECT_NE(get_focus(), label) << "a static never takes the focus";
        destroy_window(label);
    }
}

TEST_F(Statics, ThePaintAsksTheParentForItsColoursEachTime) {
    // The empty text leaves only background at (30, 10), the middle of the control.
    const Hwnd label = make("STATIC", SS_LEFT, 10, 10, 60, 20, 30, "");
    const Colorref pink = rgb(255, 128, 192);
    const Hbrush brush = create_solid_brush(pink);
    parent.static_brush = brush;
    // make() has already run the message loop, so earlier paints may have asked. Counting starts
    // again here.
    parent.ctlcolor_static_asked = 0;
    invalidate_rect(label, nullptr, true);
    update_window(label);
    EXPECT_EQ(parent.ctlcolor_static_asked, 1);
    const Hdc dc = get_dc(label);
    EXPECT_EQ(get_pixel(dc, 30, 10), pink);
    // With no brush set, the parent still counts the request but passes it on to Wnd::window_proc.
    // The second count shows that the static did not keep the first answer.
    parent.static_brush = 0;
    invalidate_rect(label, nullptr, true);
    update_window(label);
    EXPECT_EQ(parent.ctlcolor_static_asked, 2);
    EXPECT_EQ(get_pixel(dc, 30, 10), get_sys_color(COLOR_BTNFACE)) << "no answer: the button face";
    release_dc(label, dc);
    delete_object(brush);
}

TEST_F(Statics, KindsPaintTheirShapes) {
    struct Case {
        uint32_t style;
        Point at;
        Colorref expected;
    };
    // The points tell an edge from the inside: column 0 is on the grey frame, column 10 within it.
    // The etched line takes two rows, shadow above highlight.
    const Case cases[] = {
        {SS_BLACKRECT, {10, 5}, get_sys_color(COLOR_3DDKSHADOW)},
        {SS_GRAYFRAME, {0, 5}, get_sys_color(COLOR_BTNSHADOW)},
        {SS_GRAYFRAME, {10, 5}, get_sys_color(COLOR_BTNFACE)},
        {SS_ETCHEDHORZ, {10, 0}, get_sys_color(COLOR_BTNSHADOW)},
        {SS_ETCHEDHORZ, {10, 1}, get_sys_color(COLOR_BTNHIGHLIGHT)},
    };
    uint32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const Hwnd shape = make("STATIC", c.style, 10, 10, 40, 12, ++id);
        update_window(shape);
        const Hdc dc = get_dc(shape);
        EXPECT_EQ(get_pixel(dc, c.at.x, c.at.y), c.expected);
        release_dc(shape, dc);
        destroy_window(shape);
    }
}

TEST_F(Statics, TextFollowsTheMnemonicRule) {
    // The same text with and without prefix processing: '&' is drawn only under SS_NOPREFIX.
    const Hwnd marked = make("STATIC", SS_LEFT, 10, 10, 80, 16, 50, "&&");
    const Hwnd literal = make("STATIC", SS_LEFT | SS_NOPREFIX, 10, 40, 80, 16, 51, "&");
    update_window(marked);
    update_window(literal);
    // Counts the black pixels of the whole 80 by 16 control, so two texts can be compared without
    // knowing the font's shapes.
    auto ink = [](Hwnd h) {
        const Hdc dc = get_dc(h);
        int dark = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 80; ++x) dark += get_pixel(dc, x, y) == rgb(0, 0, 0) ? 1 : 0;
        }
        release_dc(h, dc);
        return dark;
    };
    // Without this check two blank controls would pass the comparison below as 0 == 0.
    EXPECT_GT(ink(marked), 0);
    EXPECT_EQ(ink(marked), ink(literal)) << "\"&&\" shows one '&' like a plain \"&\"";
}

}  // namespace
