// Separated fields: the reader of every '#', ',' and '^' list in the program.
#include <gtest/gtest.h>

#include <string>

#include "core/fields.h"

namespace {

TEST(Fields, GetFieldAndPosition) {
    const struct {
        const char* text;
        int n;
        int result;
        const char* out;
        int position;
    } cases[] = {
        {"a#b#c", 1, 1, "a", 0},
        {"a#b#c", 2, 1, "b", 2},
        {"a#b#c", 3, 1, "c", 4},
        {"a#b#c", 4, 0, "", -1},   // too few separators
        {"a##c", 2, 1, "", 2},     // an empty field inside the text is a field
        {"a#", 2, 0, "", -1},      // empty at the very end is none
        {"a#b#c", 0, 0, "", -1},
        {"a#b#c", -3, 0, "", -1},
        {"", 1, 0, "", -1},
        {"#x", 1, 1, "", 0},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(get_field(c.text, c.n, out, '#'), c.result) << c.text << " field " << c.n;
        EXPECT_EQ(out, c.out) << c.text << " field " << c.n;
        EXPECT_EQ(field_position(c.text, c.n, '#'), c.position) << c.text << " field " << c.n;
    }
}

TEST(Fields, CountFields) {
    EXPECT_EQ(count_fields("", '#'), 0);
    EXPECT_EQ(count_fields("a", '#'), 1);
    EXPECT_EQ(count_fields("a#b#", '#'), 3);
    EXPECT_EQ(count_fields("1,2,3", ','), 3);
    EXPECT_EQ(count_fields("1,2,3", '#'), 1);
}

TEST(Fields, ReplaceField) {
    const struct {
        const char* text;
        int n;
        const char* with;
        const char* out;
    } cases[] = {
        {"a#b#c", 2, "x", "a#x#c"},
        {"a#b#c", 1, "x", "x#b#c"},
        {"a#b#c", 3, "xyz", "a#b#xyz"},
        {"a##c", 2, "x", "a#x#c"},
        {"a#b#c", 4, "x", "x"},     // no such field: the whole text is replaced
        {"a#", 2, "x", "x"},
        {"a#b", 2, "", "a#"},
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        replace_field(s, c.n, c.with, '#');
        EXPECT_EQ(s, c.out) << c.text << " field " << c.n;
    }
}

}  // namespace
