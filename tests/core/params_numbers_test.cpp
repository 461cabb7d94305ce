// Numbers read from a scenario's items for the fields that keep them: what fits loads as the
// plain readers read it, what does not (beyond the field, beyond a float, written with an
// exponent the whole-number reading would cut, a letter where a count belongs) is refused with
// the reader's ITEM report naming its place. The one float-to-integer conversion of the readers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/number_casts.h"
#include "core/params.h"
#include "core/section_index.h"
#include "params_expect_stop.h"

namespace {

// The 16-bit limits are held as int32_t too, so that both field sizes fit the same lo and hi
// columns.
constexpr int32_t kI16Min = std::numeric_limits<int16_t>::min();
constexpr int32_t kI16Max = std::numeric_limits<int16_t>::max();
constexpr int32_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kI32Max = std::numeric_limits<int32_t>::max();

// One text read for a field that holds lo to hi, both ends included. With count set the text must
// begin with a number after any blanks; an empty expected value means a refusal.
struct WholeCase {
    const char* text;
    int32_t lo, hi;
    bool count;
    std::optional<int32_t> expected;
};

// The pairs around each limit fix the range: 32767 fits and 32768 does not. Reading cuts toward
// zero, so 1.9 gives 1 and -1.9 gives -1, and stops at the first letter, so "12abc" gives 12. Text
// without digits reads as 0 for a plain field but is refused for a count, even though 0 lies
// within its range.
TEST(ItemNumbers, WholeNumbersFitTheirFieldOrAreRefused) {
    const WholeCase cases[] = {
        {"7", kI16Min, kI16Max, false, 7},
        {"32767", kI16Min, kI16Max, false, 32767},
        {"-32768", kI16Min, kI16Max, false, -32768},
        {"32768", kI16Min, kI16Max, false, std::nullopt},
        {"99999999", kI16Min, kI16Max, false, std::nullopt},
        {"99999999", kI32Min, kI32Max, false, 99999999},
        {"2147483647", kI32Min, kI32Max, false, kI32Max},
        {"2147483648", kI32Min, kI32Max, false, std::nullopt},
        {"-99999999999", kI32Min, kI32Max, false, std::nullopt},
        // The whole-number reading would make these 1: what the item says is another number.
        {"1e308", kI32Min, kI32Max, false, std::nullopt},
        {"1e3", kI32Min, kI32Max, false, std::nullopt},
        // As the plain reader reads them.
        {"1.9", kI16Min, kI16Max, false, 1},
        {"-1.9", kI16Min, kI16Max, false, -1},
        {"  12", kI16Min, kI16Max, false, 12},
        {"12abc", kI16Min, kI16Max, false, 12},
        {"", kI16Min, kI16Max, false, 0},
        {"x", kI16Min, kI16Max, false, 0},
        {"256", 0, 255, false, std::nullopt},
        {"-1", 0, 255, false, std::nullopt},
        // A count must be written as a number.
        {"3", 0, 255, true, 3},
        {" -3", -5, 5, true, -3},
        {"x", 0, 255, true, std::nullopt},
        {"", 0, 255, true, std::nullopt},
        {"-", 0, 255, true, std::nullopt},
    };
    for (const WholeCase& c : cases)
        EXPECT_EQ(whole_item_in(c.text, c.lo, c.hi, c.count), c.expected)
            << '"' << c.text << "\" in " << c.lo << ".." << c.hi << (c.count ? " as a count" : "");
}

// Too small is not too large: 1e-50 becomes 0 and is accepted, while 1e308, which a double holds,
// is beyond the largest float, about 3.4e38. 1e999999 is beyond a double as well.
TEST(ItemNumbers, FloatsMustBeNumbersAFloatHolds) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"3.5", 3.5f}, {"-0.25", -0.25f}, {"3.4e38", 3.4e38f}, {"1e-50", 0.0f}, {"x", 0.0f},
        {"1e308", std::nullopt}, {"-1e39", std::nullopt}, {"1e999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(float_item_value(text), expected) << text;
}

// The fraction is cut before the range counts, so 32767.9 fits as 32767 and 32768.0 does not. The
// check has to come before the conversion, because converting a NaN, an infinity or a value out of
// range to an integer is undefined in C++.
TEST(ItemNumbers, TheOneConversionOfAFloatIntoAnIntegerField) {
    struct Case {
        double value;
        int32_t lo, hi;
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {2026.7, kI16Min, kI16Max, 2026},
        {-0.5, kI16Min, kI16Max, 0},
        {32767.9, kI16Min, kI16Max, 32767},
        {32768.0, kI16Min, kI16Max, std::nullopt},
        {-32769.0, kI16Min, kI16Max, std::nullopt},
        {3e9, kI32Min, kI32Max, std::nullopt},
        {1e308, kI32Min, kI32Max, std::nullopt},
        {-2147483648.0, kI32Min, kI32Max, kI32Min},
        {std::nan(""), kI32Min, kI32Max, std::nullopt},
        {HUGE_VAL, kI32Min, kI32Max, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(checked_truncate(c.value, c.lo, c.hi), c.expected) << c.value;
}

TEST(ItemNumbers, ReadsThatFitGiveTheirValues) {
    // Items are numbered from 1, and each lies between two '^' marks. Item 4 has no digits and
    // reads as 0 through get_item_long; as a count it would be refused.
    const std::string record = "^7^-32768^2.5^x^99999999^";
    EXPECT_EQ(get_item_as<int16_t>(1, record), 7);
    EXPECT_EQ(get_item_as<int16_t>(2, record), -32768);
    EXPECT_EQ(get_item_float(3, record), 2.5f);
    EXPECT_EQ(get_item_long(4, record), 0);
    EXPECT_EQ(get_item_long(5, record), 99999999);
    EXPECT_EQ(get_item_count(1, record, 0, 255), 7);
    // The 3 is not part of the value: it is the item number a refusal would name.
    EXPECT_EQ(item_float_to_int(2026.5f, 3, kI16Min, kI16Max), 2026);
}

// Each refusal is the reader's ITEM report for the place of the item.
TEST(ItemNumbers, RefusalsNameTheItemsPlace) {
    // '@' closes a record and a '$' line begins the next topic, so topic 2 has two records. Its
    // second one holds the four items that the cases below ask for.
    const std::string body = "^1^@\n$\n^2^@\n^9^99999^1e308^x^@\n";
    std::string section = body, record;
    // Spells out the whole expected text, so that a wrong section, topic, record or item number
    // fails the comparison.
    const auto item_report = [](const char* section_name, int topic, int rec, int item) {
        return "\n Data loading error - unable to load ITEM\n\n Section name : " + std::string(section_name) +
               "\n Topic num : " + std::to_string(topic) + "\n Record num : " + std::to_string(rec) +
               "\n Item num : " + std::to_string(item);
    };
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string text;
    };
    const Case cases[] = {
        {"beyond 16 bits", [&] {
             // The item readers are given only an item number and the record's text. The section,
             // topic and record in the report come from this call, so it must run first in each
             // case.
             get_record("NUMBERS", 2, 2, section, record);
             get_item_as<int16_t>(2, record);
         },
         item_report("NUMBERS", 2, 2, 2)},
        {"beyond 32 bits", [&] {
             get_record("NUMBERS", 2, 2, section, record);
             get_item_long(3, record);
         },
         item_report("NUMBERS", 2, 2, 3)},
        {"beyond a float", [&] {
             get_record("NUMBERS", 2, 2, section, record);
             get_item_float(3, record);
         },
         item_report("NUMBERS", 2, 2, 3)},
        {"letter for a count", [&] {
             // The x would read as 0, which lies within 0 to 9; it is refused only because a count
             // needs digits.
             get_record("NUMBERS", 2, 2, section, record);
             get_item_count(4, record, 0, 9);
         },
         item_report("NUMBERS", 2, 2, 4)},
        {"float beyond its field",
         [&] {
             // Topic 1, record 1 is fetched only to set the place. The value 3e9 is passed in
             // directly and exceeds 2147483647.
             get_record("NUMBERS", 1, 1, section, record);
             item_float_to_int(3e9f, 1, kI32Min, kI32Max);
         },
         item_report("NUMBERS", 1, 1, 1)},
        {"a place given", [&] { refuse_item_at("RJobs", 3, 4, 5); }, item_report("RJobs", 3, 4, 5)},
    };
    for (const Case& c : cases) {
        // expect_stop fails the test if the call returns, and hands back the box and the trapped
        // exit.
        const Stop stop = expect_stop(c.call);
        EXPECT_EQ(stop.box.text, c.text) << c.what;
        EXPECT_EQ(stop.exit.code, 1) << c.what;
    }
}

// A record asked for in a section read earlier is reported under that section, not under the
// one read last.
TEST(ItemNumbers, RecordOfASectionReadEarlierIsReportedUnderIt) {
    ParametersFile file;
    // The record in FIRST has no closing '@', so asking for it must fail, while SECOND is well
    // formed.
    file.set_text("[FIRST]\n^1^\n[SECOND]\n^2^@\n[END OF FILE]\n", false);
    build_section_index(file);
    std::string first, second, record;
    int32_t length = 0;
    read_section(file, "FIRST", first, length, 1);
    read_section(file, "SECOND", second, length, 1);
    // SECOND was read last, so the name given here is what puts FIRST in the report.
    const Stop stop = expect_stop([&] { get_record("FIRST", 1, 1, first, record); });
    EXPECT_EQ(stop.box.text,
              "\n Data loading error - unable to load RECORD\n\n Section name : FIRST\n Topic num : 1\n Record num : 1");
}

TEST(ItemNumbers, AFileWithoutItsClosingSectionIsRefusedNamingIt) {
    ParametersFile closed, open;
    closed.set_text("[TIME]\n^1^@\n[END OF FILE]\n", false);
    open.set_text("[TIME]\n^1^@\n[LAST]\n^2^@\n", false);
    build_section_index(closed);
    build_section_index(open);
    // Called outside expect_stop because it must return.
    require_closing_section(closed);  // nothing to say
    // The report names the section that was looked for, END OF FILE, and not LAST, with which the
    // file ends.
    const Stop stop = expect_stop([&] { require_closing_section(open); });
    EXPECT_EQ(stop.box.text, "\n Data loading error - unable to load SECTION\n\n Section name : END OF FILE");
    EXPECT_EQ(stop.exit.code, 1);
}

}  // namespace
