// Numeric helpers behind axis scales, value texts and typed-number checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/number_helpers.h"
#include "helpers_comma_locale.h"

namespace {

// Runs each helper over a table of inputs and expected results, and names the failing input in the
// message. Number texts are checked in both directions, by formatting and by parsing, and typed
// input by its result code. The last test repeats a few of these under a locale with a decimal
// comma, because the texts must keep their point whatever the locale is.
TEST(NumberHelpers, Magnitude) {
    // From 1 up this is the number of digits before the point, so 50 gives 2. Below 1 it is the
    // place of the first nonzero decimal, negated, so 0.05 gives -2. The sign is ignored, and
    // zero, infinity and NaN give 1.
    const struct {
        double x;
        int m;
    } cases[] = {
        {0.0, 1}, {5.0, 1}, {1.0, 1}, {9.99, 1}, {10.0, 2}, {50.0, 2}, {99.9, 2}, {1000.0, 4},
        {0.5, -1}, {0.1, -1}, {0.999, -1}, {0.05, -2}, {0.0999, -2}, {-50.0, 2}, {-0.05, -2},
        {std::numeric_limits<double>::infinity(), 1}, {std::nan(""), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(magnitude(c.x), c.m) << c.x;
    }
}

TEST(NumberHelpers, NiceStep) {
    // The result is one digit times a power of ten, and not simply the nearest one: over 100, a
    // step of 10.5 gives 10 but 11 gives 20. The range matters too: 0.5 gives 0.1 over 1 and 1
    // over 5.
    const struct {
        double step;
        double range;
        double r;
    } cases[] = {
        {20, 100, 30}, {10, 100, 10}, {25, 301, 100}, {0.5, 1, 0.1}, {0.5, 5, 1},
        {25, 100, 30}, {10.5, 100, 10}, {11, 100, 20}, {2, 10, 3}, {1.5, 10, 1},
        {0.05, 0.1, 0.01}, {0, 100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(nice_step(c.step, c.range), c.r) << c.step << ", " << c.range;
    }
}

TEST(NumberHelpers, PowersAndShifts) {
    EXPECT_EQ(power_of_ten(0), 1);
    EXPECT_EQ(power_of_ten(-4), 1);
    EXPECT_EQ(power_of_ten(3), 1000);
    EXPECT_EQ(power_of_ten(9), 1000000000);
    EXPECT_EQ(power_of_ten_i16(int16_t{4}), 10000);
    // A positive count moves the point to the left: 1234 / 100 = 12.34. A negative one multiplies.
    EXPECT_DOUBLE_EQ(shift_decimal(1234.0, 2), 12.34);
    EXPECT_DOUBLE_EQ(shift_decimal(1.5, -3), 1500.0);
    EXPECT_EQ(shift_decimal(7.0, 0), 7.0);
}

TEST(NumberHelpers, RoundFloatTruncatesNegatives) {
    // The results are those of adding a half and cutting towards zero: 2.5 becomes 3.0 and gives
    // 3, while -2.7 becomes -2.2 and gives -2, not -3.
    const struct {
        float x;
        int32_t r;
    } cases[] = {{2.5f, 3}, {2.49f, 2}, {-2.7f, -2}, {-2.5f, -2}, {0.0f, 0}, {7.0f, 7}, {0.5f, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(round_float(c.x), c.r) << c.x;
    }
}

TEST(NumberHelpers, MinMaxFloat) {
    const float v[] = {3.0f, -1.5f, 8.25f, 0.0f};
    EXPECT_EQ(min_float(v, 4), -1.5f);
    EXPECT_EQ(max_float(v, 4), 8.25f);
    EXPECT_EQ(min_float(v, 1), 3.0f);
    // With a count of 0 the result is 0, whatever the array holds.
    EXPECT_EQ(max_float(v, 0), 0.0f);
}

TEST(NumberHelpers, FormatNumber) {
    // Plain digits end at 99999. Beyond that the mantissa starts with "0.", as in 0.123456e+6, but
    // an exact power such as 100000 is written 1e+5.
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {123456, "0.123456e+6"}, {12.5, "12.5"}, {0.000001, "0.1e-5"}, {-3, "-3"},
        {0, "0"}, {100000, "1e+5"}, {99999, "99999"}, {0.5, "0.5"}, {-0.05, "-0.5e-1"},
        {0.00001, "0.1e-4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_number(c.x), c.text) << c.x;
    }
}

TEST(NumberHelpers, ParseNumberScalesByItsExponent) {
    // Exponents far outside the range of a double must end in HUGE_VAL or 0. Text that is no
    // number also gives 0, so only validate_number_text can tell "abc" from "0".
    const struct {
        const char* text;
        double x;
    } cases[] = {
        {"1.5e3", 1500}, {"25E-1", 2.5}, {"12", 12}, {"-4e2", -400}, {"0.123456e+6", 123456},
        {"abc", 0}, {"1e999999999", HUGE_VAL}, {"1e-999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(parse_number(c.text), c.x) << c.text;
    }
}

TEST(NumberHelpers, ValidateNumberText) {
    // Code 0 accepts the text, 1 is a malformed number, 2 a value out of bounds and 3 an empty
    // text. A maximum of -1 sets no upper limit, which is why 5 passes with both bounds at -1.
    const struct {
        const char* text;
        double minimum;
        double maximum;
        int code;
    } cases[] = {
        {"", -1.0, -1.0, 3},
        {"12a", -1.0, -1.0, 1},
        {"5", 10.0, -1.0, 2},
        {"5", -1.0, -1.0, 0},
        {"50", -1.0, 20.0, 2},
        {"-3.5", -10.0, 10.0, 0},
        {"+7", -1.0, -1.0, 0},
        {"-", -1.0, -1.0, 1},       // a sign alone is no number
        {"+", -1.0, -1.0, 1},
        {"1.2.3", -1.0, -1.0, 1},   // at most one point
        {".5", -1.0, -1.0, 1},      // the first character must be a sign or a digit
        {"5.", -1.0, -1.0, 0},
        {" 5", -1.0, -1.0, 1},
        {"1-2", -1.0, -1.0, 1},
        {"10", 10.0, 10.0, 0},      // bounds included
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validate_number_text(c.text, c.minimum, c.maximum), c.code) << '"' << c.text << '"';
    }
}

TEST(NumberHelpers, IntegralAndAbs) {
    EXPECT_TRUE(is_integral(3.0));
    // Too large for a 32-bit integer, so the check cannot go through one.
    EXPECT_TRUE(is_integral(-1e15));
    EXPECT_FALSE(is_integral(2.5));
    EXPECT_EQ(abs_double(-2.25), 2.25);
}

TEST(NumberHelpers, SameUnderCommaDecimalLocale) {
    CommaDecimalLocale comma;
    // If the locale did not take effect, the checks below would pass without proving anything.
    ASSERT_TRUE(comma.has_comma());
    EXPECT_EQ(format_number(12.5), "12.5");
    EXPECT_EQ(parse_number("1.5e3"), 1500.0);
    EXPECT_EQ(validate_number_text("2.5", 1.0, 3.0), 0);
}

}  // namespace
