/*
 * Checks the conversions between Windows-1252 bytes, Unicode code points, UTF-8 and QString, and
 * the hook that translates the layer's own texts. A fixed table pins single characters in both
 * directions, and the round trips then run all 256 byte values through the string functions.
 * Characters that the code page lacks become one question mark each. The translator applies to the
 * whole process, so the test that installs one also removes it.
 */
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "plat/text.h"
#include "../../platform/src/qt_text.h"

namespace {

struct Mapping {
    uint8_t byte;
    char16_t unicode;
};

// Every byte of the 0x80-0x9F block, with the rest of the table spot-checked at its edges.
constexpr Mapping kTable[] = {
    {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F},
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
    {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
    {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
    {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
    {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
    {0x9E, 0x017E}, {0x9F, 0x0178},
    {0xA0, 0x00A0}, {0xAF, 0x00AF}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
};

}  // namespace

TEST(SvcText, TableBothWays) {
    for (const Mapping& m : kTable) {
        SCOPED_TRACE(static_cast<int>(m.byte));
        EXPECT_EQ(plat::cp1252_to_unicode(m.byte), m.unicode);
        // The five bytes without a printable character, such as 0x81, map to the control character
        // of the same number, which keeps the table reversible.
        EXPECT_EQ(plat::unicode_to_cp1252(m.unicode), m.byte);
    }
}

TEST(SvcText, EveryByteSurvivesARoundTrip) {
    std::string all;
    // Zero is included, because std::string and QString carry their length and the text does not
    // end at its first byte.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString shown = plat::to_qstring(all);
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(plat::from_qstring(shown), all);
    EXPECT_EQ(plat::utf8_to_cp1252(plat::cp1252_to_utf8(all)), all);
}

TEST(SvcText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    struct Case {
        char32_t code_point;
        uint8_t expected;
    };
    for (const Case c : {Case{0x0080, '?'},    // a C1 control the code page puts elsewhere
                         Case{0x009F, '?'}, Case{0x0100, '?'}, Case{0x20AD, '?'},
                         Case{0x4E2D, '?'},    // CJK
                         Case{0x1F600, '?'}}) {  // beyond 16 bits
        SCOPED_TRACE(static_cast<uint32_t>(c.code_point));
        EXPECT_EQ(plat::unicode_to_cp1252(c.code_point), c.expected);
    }
    // One '?' per character, also for a character stored as a surrogate pair.
    EXPECT_EQ(plat::from_qstring(QString::fromUtf8("a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80" "c")), "a?b?c");
}

TEST(SvcText, Utf8Conversions) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    // Each pair is checked in both directions, so only characters the code page has can stand
    // here. Literals such as "\x80" "5" are split because a hex escape takes all the hex digits
    // that follow it, and "\x805" would be one oversized character.
    for (const Case c : {Case{"", ""}, Case{"plain", "plain"}, Case{"caf\xC3\xA9", "caf\xE9"},
                         Case{"\xE2\x82\xAC" "5", "\x80" "5"}, Case{"\xC2\xAF", "\xAF"},
                         Case{"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"}}) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(plat::utf8_to_cp1252(c.utf8), c.cp1252);
        EXPECT_EQ(plat::cp1252_to_utf8(c.cp1252), c.utf8);
    }
    // A broken sequence gives '?' and does not swallow what follows.
    EXPECT_EQ(plat::utf8_to_cp1252("a\xC3" "b"), "a?b");
    // Embedded zero bytes are text like any other.
    EXPECT_EQ(plat::cp1252_to_utf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(SvcText, LayerTextTranslatorHook) {
    EXPECT_EQ(plat::translate_layer_text("Cancel"), "Cancel");
    plat::set_layer_text_translator([](const std::string& s) { return s == "Cancel" ? "Abbrechen" : s; });
    EXPECT_EQ(plat::translate_layer_text("Cancel"), "Abbrechen");
    EXPECT_EQ(plat::translate_layer_text("OK"), "OK");
    // Null brings back the untranslated text; left in place, the lambda would go on translating
    // for tests that run later in this process.
    plat::set_layer_text_translator(nullptr);
    EXPECT_EQ(plat::translate_layer_text("Cancel"), "Cancel");
}
