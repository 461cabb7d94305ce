// Fixed-point texts and number parsing must not depend on the C library's rounding or on the
// user's locale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "helpers_comma_locale.h"

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(NumberText, FormatFixedRoundsExactHalvesAwayFromZero) {
    const FixedCase cases[] = {
        {0.25, 1, "0.3"},          // an exact binary half: glibc's printf says "0.2"
        {-0.25, 1, "-0.3"},
        {0.125, 2, "0.13"},        // exact half at the second place
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1.005, 2, "1.00"},        // the double lies just below 1.005: no half, rounds down
        {0.15, 1, "0.1"},          // 0.1499999... in binary
        {0.35, 1, "0.3"},          // 0.34999... in binary
        {0.45, 1, "0.5"},          // 0.4500000000000000111 in binary
        {9.995, 2, "9.99"},        // 9.99499999... in binary
        {9.9999, 2, "10.00"},      // carry through every digit
        {999.5, 0, "1000"},
        {-0.5, 2, "-0.50"},
        {3.14159, 0, "3"},
        {0.0, 2, "0.00"},
        {-0.001, 2, "-0.00"},
        {123456789.0, 1, "123456789.0"},
        {1e21, 0, "1000000000000000000000"},
        {0.1, 20, "0.10000000000000000555"},  // the exact binary tail shows
        {5e-324, 3, "0.000"},
        {7.0, -2, "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_fixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    }
}

TEST(NumberText, FormatFixedWritesFloatsPromotedExactly) {
    // A float shown with "%0.2f" is the float's exact value: 0.125f is an exact half.
    EXPECT_EQ(format_fixed(0.125f, 2), "0.13");
    EXPECT_EQ(format_fixed(2.675f, 2), "2.67");  // the float lies at 2.67499995...
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(NumberText, ParseDoubleReadsTheLeadingDecimalNumberOnly) {
    const ParseCase cases[] = {
        {"12.5", 12.5},
        {"  \t-3.25xyz", -3.25},
        {"+7", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.5e3", 1500.0},
        {"25E-1", 2.5},
        {"2e", 2.0},          // an exponent without digits is not part of the number
        {"2e+", 2.0},
        {"1.2.3", 1.2},
        {"", 0.0},
        {"-", 0.0},
        {"abc", 0.0},
        {"0x1A", 0.0},        // decimal only
        {"inf", 0.0},
        {"nan", 0.0},
        {"1,5", 1.0},         // the comma is never a decimal point
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0},
        {"0.000e999", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_double(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, ParseInt32ReadsLeadingDigitsAndHoldsAtTheLimits) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},         {" -17abc", -17},       {"+5", 5},
        {"", 0},            {"x12", 0},             {"12.9", 12},
        {"2147483647", 2147483647},                 {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},                 {"-99999999999", INT32_MIN},
        {"0012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_int32(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, CommaDecimalLocaleChangesNothing) {
    // A user locale with a decimal comma must not leak into our texts or our parsing.
    CommaDecimalLocale comma;
    ASSERT_TRUE(comma.has_comma()) << "no comma-decimal locale could be made";
    EXPECT_EQ(format_fixed(1234.5, 2), "1234.50");
    EXPECT_EQ(format_fixed(0.25, 1), "0.3");
    EXPECT_EQ(parse_double("1234.5"), 1234.5);
    EXPECT_EQ(parse_double("1234,5"), 1234.0);
}

}  // namespace
