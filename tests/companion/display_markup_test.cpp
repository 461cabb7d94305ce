// The panel's styled lines.
#include <gtest/gtest.h>
#include "companion/display_markup.h"

using namespace tutix;

namespace {

// CR and LF are not taken as a pair, so "one\r\ntwo" has an empty line between its words. A break
// ends a line and does not open another: "\n" gives one empty line, and empty text gives none.
TEST(DisplayMarkup, TildeCrAndLfEachEndALine) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\r\ntwo\r\n", {"one", "", "two", ""}},
        {"a~b~~c", {"a", "b", "", "c"}},
        {"no break", {"no break"}},
        {"", {}},
        {"\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_display_lines(c.text), c.lines) << c.text;
    // A line holds at most 203 characters; the test says nothing about where the remaining 97 go.
    EXPECT_EQ(split_display_lines(std::string(300, 'x'))[0].size(), 203u);
}

TEST(DisplayMarkup, OptionsSetSizeWeightSlantAndColour) {
    const auto blue = plat::rgb(0, 0, 255);
    const struct {
        const char* line;
        StyledLine styled;
    } cases[] = {
        {"plain", {"plain", 9, false, false, 0}},
        {"Word#12#B", {"Word", 12, true, false, 0}},
        {"Word#C-9", {"Word", 9, false, false, blue}},
        {"Word#c-9", {"Word", 9, false, false, 0}},
        {"Word#b#i", {"Word", 9, true, true, 0}},
        {"Word#I  #14  ", {"Word", 14, false, true, 0}},
        {"Word#", {"Word", 0, false, false, 0}},
        {"Word#  ", {"Word", 0, false, false, 0}},
        {"Word#C-16", {"Word", 9, false, false, 0}},
        {"Word#C--1", {"Word", 9, false, false, 0}},
        {"Word#C-12", {"Word", 9, false, false, plat::rgb(128, 0, 0)}},
        {"Word#Bold", {"Word", 9, false, false, 0}},
        {"#10", {"", 10, false, false, 0}},
    };
    // Compared field by field, so a failure shows which property differs, with the trace naming
    // the markup line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const StyledLine s = parse_line_markup(c.line);
        EXPECT_EQ(s.text, c.styled.text);
        EXPECT_EQ(s.points, c.styled.points);
        EXPECT_EQ(s.bold, c.styled.bold);
        EXPECT_EQ(s.italic, c.styled.italic);
        EXPECT_EQ(s.color, c.styled.color);
    }
}

TEST(DisplayMarkup, TheCompanionsColourTable) {
    EXPECT_EQ(companion_color(0), plat::rgb(0, 0, 0));
    EXPECT_EQ(companion_color(8), plat::rgb(192, 192, 192));
    EXPECT_EQ(companion_color(13), plat::rgb(128, 0, 128));
    EXPECT_EQ(companion_color(15), plat::rgb(255, 255, 255));
    // Indexes just outside the sixteen entries fall back to black, the same value as entry 0, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(companion_color(-1), plat::rgb(0, 0, 0));
    EXPECT_EQ(companion_color(16), plat::rgb(0, 0, 0));
}

}  // namespace
