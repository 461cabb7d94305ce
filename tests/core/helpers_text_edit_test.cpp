// Display-text edits used for money columns, padded codes and typed values.
#include <gtest/gtest.h>

#include <string>

#include "core/text_edit.h"

namespace {

TEST(TextEdit, PadLeftJustifiesOrCuts) {
    const struct {
        const char* text;
        int width;
        char fill;
        const char* out;
    } cases[] = {
        {"42", 5, '0', "00042"},
        {"123456", 4, '0', "1234"},   // too long: the first width characters stay
        {"abc", 3, '*', "abc"},
        {"", 2, ' ', "  "},
        {"x", 0, ' ', ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad_left(c.text, c.width, c.fill), c.out) << c.text << " to " << c.width;
    }
    // Far past the old 83-character buffer.
    const std::string wide = pad_left("7", 200, '.');
    // 199 fill characters and the one digit.
    EXPECT_EQ(wide.size(), 200u);
    EXPECT_EQ(wide.back(), '7');
}

// Commas are counted from the right end of the integer part, and a sign is not a digit: "-1234"
// gets its comma after the 1, while "100000" gets one comma and none in front.
TEST(TextEdit, ThousandsSeparatorsGroupTheIntegerPartOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"12345.678", "12,345.678"},
        {"-1234", "-1,234"},
        {"-1234567.5", "-1,234,567.5"},
        {"999", "999"},
        {"1000", "1,000"},
        {"100000", "100,000"},
        {" 1 234 ", "1,234"},           // blanks go first
        {"0.12345", "0.12345"},
        {"1234.5678.9", "1,234.5678.9"}, // everything from the first '.' stays
        {"-", "-"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The separators are put in place, so each row works on its own string.
        std::string s = c.in;
        add_thousands_separators(s);
        EXPECT_EQ(s, c.out) << '"' << c.in << '"';
    }
}

TEST(TextEdit, SmallEdits) {
    std::string money = "  12";
    // The dollar goes in front of the first non-blank character; the leading blanks stay and the
    // text grows by one.
    insert_dollar(money);
    EXPECT_EQ(money, "  $12");
    std::string bare = "7";
    insert_dollar(bare);
    EXPECT_EQ(bare, "$7");

    EXPECT_EQ(drop_two_chars("ABCD"), "CD");
    EXPECT_EQ(drop_two_chars("AB"), "");
    // Text shorter than two characters gives an empty result, just as exactly two do.
    EXPECT_EQ(drop_two_chars("A"), "");

    EXPECT_EQ(remove_char("a-b--c-", '-'), "abc");
    EXPECT_EQ(remove_char("abc", 'x'), "abc");

    std::string t = "  a b  ";
    // Only the blanks at the end go; remove_blanks below takes those inside as well.
    trim_right(t);
    EXPECT_EQ(t, "  a b");
    std::string blank = "   ";
    trim_right(blank);
    EXPECT_EQ(blank, "");
    std::string spaced = " a b ";
    remove_blanks(spaced);
    EXPECT_EQ(spaced, "ab");

    std::string line = "ab";
    append_chars(line, 3, '=');
    EXPECT_EQ(line, "ab===");
    // A negative count adds nothing.
    append_chars(line, -1, '=');
    EXPECT_EQ(line, "ab===");

    // The answer is the number 0 or 1, and an empty text counts as blank.
    EXPECT_EQ(has_non_blank("   "), 0);
    EXPECT_EQ(has_non_blank(""), 0);
    EXPECT_EQ(has_non_blank("  x"), 1);
}

}  // namespace
