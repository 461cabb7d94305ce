// Coded text files: the substitution's rules, the coded-file test and the File Coding tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "core/text_coding.h"
#include "temp_folder.h"
#include "plat/msgbox.h"
#include "plat/random.h"

namespace {

// Checks the byte substitution by itself first, over all 256 values and over random texts, and
// then through files on disk. The file tests build their expected contents with code_line, so when
// the substitution tests fail, look there first. Each file test has its own temporary folder and
// starts with an empty list of shown message boxes, which is why the tests can count them. The
// bytes listed here must code to themselves.
constexpr uint8_t kept_bytes[] = {0x00, '\n', '\r', 0x1A, '[', ']', '^'};

bool is_kept(uint8_t b) {
    for (uint8_t k : kept_bytes) {
        if (k == b) {
            return true;
        }
    }
    return false;
}

TEST(TextCoding, SubstitutionKeepsTheStructuralBytesAndHidesLetters) {
    for (int i = 0; i < 256; ++i) {
        const uint8_t b = static_cast<uint8_t>(i);
        const uint8_t c = code_byte(b);
        // Getting each of the 256 values back also proves that no two bytes share a code.
        EXPECT_EQ(decode_byte(c), b) << i;
        if (is_kept(b)) {
            EXPECT_EQ(c, b) << i;
        } else {
            // Nothing else may become a line end, CR, Ctrl-Z, terminator or section mark.
            EXPECT_FALSE(is_kept(c)) << i << " codes to " << int(c);
        }
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            // Letters have to land at 128 or above because is_coded_file knows a coded file by
            // such bytes in its first line.
            EXPECT_GE(c, 128) << char(b);
        }
    }
}

TEST(TextCoding, DecodeUndoesCodeForEveryText) {
    std::string all;
    // Starts at 1 because a zero byte ends a text.
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::string t = all;
    code_line(t);
    // Without this check, a code_line and decode_line that both did nothing would pass.
    EXPECT_NE(t, all);
    decode_line(t);
    EXPECT_EQ(t, all);

    // The fixed seed gives the same 500 texts on each run, so a failing round can be repeated.
    plat::RandomGenerator gen(20240611);
    for (int round = 0; round < 500; ++round) {
        std::string text(static_cast<size_t>(gen.next() % 300), '\0');
        for (char& c : text) {
            // Yields 1 to 255, so no zero falls inside a text. The length above runs from 0 to 299
            // and takes in the empty text.
            c = static_cast<char>(1 + gen.next() % 255);
        }
        std::string coded = text;
        code_line(coded);
        // A coded line keeps its line breaks where they were.
        for (size_t i = 0; i < text.size(); ++i) {
            ASSERT_EQ(text[i] == '\n', coded[i] == '\n');
        }
        decode_line(coded);
        ASSERT_EQ(coded, text);
    }

    std::string buffer = "Open=Ouvrir\n";
    std::string coded = buffer;
    code_line(coded);
    // The length is passed as a 16-bit value, so one call can cover at most 32767 bytes; this text
    // has 12.
    decode_buffer(coded.data(), static_cast<int16_t>(coded.size()));
    EXPECT_EQ(coded, buffer);
}

class CodedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
    }
    static std::string coded(std::string text) {
        code_line(text);
        return text;
    }
    TempFolder tmp;
};

TEST_F(CodedFiles, IsCodedFileLooksBeforeTheLastCharacterOfTheFirstLine) {
    // The answer is judged from the bytes, not from a mark in the file: a plain text with a tab or
    // a '{' early in its first line counts as coded. In "a{b\n" the '{' is seen, in "ab{" it is
    // the last character and is passed over.
    const struct {
        const char* name;
        std::string bytes;
        bool coded;
    } cases[] = {
        {"plain.txt", "[TIME]\nx^1^\n", false},
        {"punct.txt", "Font=Arial, 12 (z) 'a'!?\nmore\n", false},
        {"brace.txt", "a{b\n", true},                 // '{' lies above 'z'
        {"tab.txt", "a\tb\n", true},
        {"last.txt", "ab{", false},                  // the last character is not looked at
        {"highbyte.txt", "caf\xE9 ok\n", true},
        {"crlf.txt", "Font=Arial\r\nOpen=Ouvrir\r\n", false},   // CR LF is a plain line end
        {"short.txt", "a", false},
        {"empty.txt", "", false},
        {"onlynl.txt", "\n\n", false},
        {"coded.txt", coded("[TIME]\n^1^2^\n"), true},   // letters always code to 128 or above
        {"long.txt", std::string(120, 'a') + "{\n", false}, // the '{' lies past the first 99
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_coded_file(tmp.put(c.name, c.bytes)), c.coded) << c.name;
    }
    // A missing file gives the same answer as a plain one, so callers that must tell them apart
    // have to check for the file themselves.
    EXPECT_FALSE(is_coded_file(tmp.file("missing.txt")));
    EXPECT_TRUE(is_coded_file(tmp.file("BRACE.TXT")));   // found in other letter case
}

TEST_F(CodedFiles, FileCodingBothWays) {
    // The dot in the folder's name is there on purpose: cutting the path at its first dot would
    // put the temporary file at runs.tmp, which is checked for below.
    std::filesystem::create_directory(tmp.file("runs.v2"));
    const std::string original = "[TIME]\r\n^01/01/98^\r\nLine two=Zwei\r\n";
    const std::string plain = "[TIME]\n^01/01/98^\nLine two=Zwei\n";   // as text mode reads it
    const std::string path = tmp.put("runs.v2/demo.VKB", original);

    EXPECT_TRUE(code_file(path, true));
    EXPECT_EQ(TempFolder::read_path(path), coded(plain));
    EXPECT_TRUE(is_coded_file(path));
    // The temporary file sits beside the input, named from the file's own name only.
    EXPECT_EQ(TempFolder::read_path(tmp.file("runs.v2/demo.tmp")), coded(plain));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("runs.tmp")));

    // Coding reads in text mode and drops the CRs, so uncoding gives back the text with bare line
    // feeds and not the original bytes.
    EXPECT_TRUE(uncode_file(path, true));
    EXPECT_EQ(TempFolder::read_path(path), plain);
    EXPECT_FALSE(is_coded_file(path));

    // With false as second argument the result is not announced, so the count below stays at two.
    EXPECT_TRUE(code_file(path, false));

    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);   // the silent run shows nothing
    EXPECT_EQ(boxes[0].text, "File coded succesfully into: " + path);
    EXPECT_EQ(boxes[1].text, "File uncoded succesfully into: " + path);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "File Coding");
        EXPECT_EQ(box.type & plat::MB_TASKMODAL, plat::MB_TASKMODAL);
    }
}

TEST_F(CodedFiles, CodingAFileFoundInOtherLetterCaseRewritesThatFile) {
    const std::string path = tmp.put("Demo.vkb", "abc\n");
    EXPECT_TRUE(code_file(tmp.file("DEMO.VKB"), false));
    EXPECT_EQ(TempFolder::read_path(path), coded("abc\n"));
    // Where the file system ignores letter case, both names reach the same file and exists alone
    // would be true. Only a second, separate file counts as a failure.
    EXPECT_FALSE(std::filesystem::exists(tmp.file("DEMO.VKB")) &&
                 !std::filesystem::equivalent(tmp.file("DEMO.VKB"), path));
}

TEST_F(CodedFiles, FailuresAreReportedAndLeaveTheInputAlone) {
    EXPECT_FALSE(code_file(tmp.file("missing.vkb"), true));
    EXPECT_FALSE(uncode_file(tmp.file("missing.vkb"), true));

    const std::string path = tmp.put("blocked.vkb", "keep\n");
    std::filesystem::create_directory(tmp.file("blocked.tmp"));   // the temporary file cannot be made
    EXPECT_FALSE(code_file(path, true));
    // The output goes to the temporary file first, so when that cannot be made the input still has
    // its old bytes.
    EXPECT_EQ(TempFolder::read_path(path), "keep\n");

    const auto& boxes = plat::testing::shown_message_boxes();
    // One box for each of the three failed calls, in the order of the calls.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Unable to open input file");
    EXPECT_EQ(boxes[1].text, "Unable to open input file");
    EXPECT_EQ(boxes[2].text, "Unable to write output file");
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "File Coding");
        EXPECT_EQ(box.type & plat::MB_TASKMODAL, plat::MB_TASKMODAL);
    }
}

}  // namespace
