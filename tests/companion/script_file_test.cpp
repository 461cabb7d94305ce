// Reading scripts into blocks: lines, headers, texts, coding and the exit block.
#include <gtest/gtest.h>
#include "companion/script_file.h"
#include "core/heap.h"
#include "core/text_coding.h"
#include "temp_folder.h"

using namespace tutix;

namespace {

// For uncoded text, keeping only the blocks. A last block other than DoOnExit is among them, as
// the exit block is then just a copy.
std::vector<CommandBlock> blocks_of(const std::string& text) { return parse_script(text, false).blocks; }

// The codes follow from the names: ExecMenu is 4, ShowText 2, ConfirmText 7, SetEditText 10. Lines
// such as 40 and 1 join to 401, so a value may be split over lines. A header without its bracket
// takes in the line break, matches no name and gets code 0, whose lines join bare. Only spaces are
// trimmed, so a tab before the last space stays.
TEST(ScriptFile, LinesReadAsCommentsBlanksHeadersAndTexts) {
    const struct {
        const char* what;
        const char* script;
        std::vector<CommandBlock> blocks;
    } cases[] = {
        {"comments, blanks and lines before the first header",
         "text before\n; a comment\n\n   \n[ExecMenu]\n; between\n\n40\n1\n",
         {{4, "401"}}},
        {"header names in any case; text after ']' is lost",
         "[eXeCmEnU] 999\n401\n[SHOWTEXT]\nHello\n",
         {{4, "401"}, {2, "Hello\r\n"}}},
        {"a header without ']' takes its line break into the name",
         "[ShowText\nHello\n",
         {{0, "Hello"}}},
        {"ShowText and ConfirmText lines end CR LF; other lines join without a separator",
         "[ShowText]\none\ntwo\n[ConfirmText]\nthree\n[SetEditText]\nOrder,\n1003,\n25\n",
         {{2, "one\r\ntwo\r\n"}, {7, "three\r\n"}, {10, "Order,1003,25"}}},
        {"trailing blanks go, spaces only",
         "[ExecMenu]\n401   \n[SetEditText]\nA,1,\t \n",
         {{4, "401"}, {10, "A,1,\t"}}},
        {"a block without text lines",
         "[CloseCurrentWindow]\n[ConfirmContinue]\n",
         {{16, ""}, {14, ""}}},
        {"a comment needs ';' in the first column",
         "[ShowText]\n ; not a comment\n",
         {{2, " ; not a comment\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(blocks_of(c.script), c.blocks);
    }
}

// An unknown block keeps its place and text with code 0, so later blocks keep their numbers and
// the player can stop there. The unclosed last header is collected with its line break.
TEST(ScriptFile, UnknownNamesAreCollectedAndGiveCodeZero) {
    const Script script = parse_script("[ShowText]\nA\n[Jump]\nB\n[Delay\n", false);
    ASSERT_EQ(script.blocks.size(), 3u);
    EXPECT_EQ(script.blocks[1], (CommandBlock{0, "B"}));
    EXPECT_EQ(script.unknown_names, (std::vector<std::string>{"Jump", "Delay\n"}));
}

// 950 characters arrive as 400, 400 and 150. ShowText ends every piece with CR LF, so a long line
// is shown as three; the other commands join the pieces and get the line back unbroken.
TEST(ScriptFile, LongLinesArriveInPiecesOfFourHundred) {
    const std::string long_line(950, 'x');
    const Script shown = parse_script("[ShowText]\n" + long_line + "\n", false);
    ASSERT_EQ(shown.blocks.size(), 1u);
    EXPECT_EQ(shown.blocks[0].text,
              std::string(400, 'x') + "\r\n" + std::string(400, 'x') + "\r\n" + std::string(150, 'x') + "\r\n");
    const Script joined = parse_script("[SetEditText]\n" + long_line + "\n", false);
    EXPECT_EQ(joined.blocks[0].text, std::string(950, 'x'));
}

TEST(ScriptFile, TheLastLineReadsTheSameWithOrWithoutItsBreakAndCoded) {
    // The text has no break after 401; the loop below codes it both without and with one.
    const std::string plain = "; tour\n[ShowText]\nWelcome#12#B\n[ExecMenu]\n401";
    const auto expected = std::vector<CommandBlock>{{2, "Welcome#12#B\r\n"}, {4, "401"}};
    EXPECT_EQ(blocks_of(plain), expected);
    EXPECT_EQ(blocks_of(plain + "\n"), expected);
    for (const std::string& text : {plain, plain + "\n"}) {
        std::string coded = text;
        // Codes the whole text in place, line breaks included, so the parser must decode before it
        // can split lines.
        code_line(coded);
        ASSERT_TRUE(is_coded_text(coded));
        EXPECT_EQ(parse_script(coded, true).blocks, expected);
    }
}

TEST(ScriptFile, ACodedScriptFileIsRecognisedAndRead) {
    TempFolder folder;
    std::string coded = "[ShowText]\nHello\n[ExecMenu]\n401\n";
    code_line(coded);
    const std::string path = folder.put("guide9.cmd", coded);
    Script script;
    // The caller does not say that the file is coded; read_script_file() finds out by itself,
    // unlike parse_script(), which is told.
    ASSERT_EQ(read_script_file(path, script), ScriptLoad::loaded);
    EXPECT_EQ(script.blocks, (std::vector<CommandBlock>{{2, "Hello\r\n"}, {4, "401"}}));
    EXPECT_EQ(script.exit_block, (CommandBlock{4, "401"}));
    // The same Script is passed again on purpose: a failed read must empty it, or the blocks of
    // the earlier script would still play.
    EXPECT_EQ(read_script_file(folder.file("missing.cmd"), script), ScriptLoad::missing);
    EXPECT_TRUE(script.blocks.empty());
}

// Only a DoOnExit in last place is taken out of the list and sets the flag. Any other last block
// serves as exit block too but stays in the list, so one ExecMenu leaves one block and an exit
// block equal to it.
TEST(ScriptFile, TheExitBlock) {
    const struct {
        const char* what;
        const char* script;
        size_t blocks_left;
        CommandBlock exit_block;
        bool do_on_exit;
    } cases[] = {
        {"DoOnExit last leaves the list", "[ShowText]\nA\n[DoOnExit]\nbye\n", 1, {18, "bye"}, true},
        {"DoOnExit elsewhere stays to stop the player", "[DoOnExit]\nx\n[ShowText]\nA\n", 2, {2, "A\r\n"}, false},
        {"any other last block is copied", "[ExecMenu]\n401\n", 1, {4, "401"}, false},
        {"an empty script leaves it all zero", "; nothing\n\n", 0, {0, ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Script script = parse_script(c.script, false);
        EXPECT_EQ(script.blocks.size(), c.blocks_left);
        EXPECT_EQ(script.exit_block, c.exit_block);
        EXPECT_EQ(script.exit_is_do_on_exit, c.do_on_exit);
    }
}

TEST(ScriptFile, TextsBeyondTheirLimitsAreCutNeverOverrun) {
    std::string lines;
    // Each line grows to 62 characters with its CR LF, 1860 in all, more than a block may hold.
    for (int i = 0; i < 30; ++i) lines += std::string(60, 'a' + i % 26) + "\n";
    const Script script = parse_script("[ShowText]\n" + lines + "[" + std::string(300, 'N') + "]\n", false);
    ASSERT_EQ(script.blocks.size(), 2u);
    EXPECT_EQ(script.blocks[0].text.size(), kBlockTextLimit);
    ASSERT_EQ(script.unknown_names.size(), 1u);
    // The name of 300 characters is cut to 203 but still counts as one unknown name with a block
    // of its own.
    EXPECT_EQ(script.unknown_names[0].size(), 203u);
}

TEST(ScriptFile, ABlockThatCannotBeHadStopsTheRead) {
    // Just the next allocation fails, which is the one for the first block. The failure is cleared
    // before the checks so that nothing left over reaches later tests.
    core_testing::fail_next_allocations(1);
    const Script script = parse_script("[ShowText]\nA\n", false);
    core_testing::clear_allocation_failures();
    EXPECT_TRUE(script.out_of_memory);
    EXPECT_TRUE(script.blocks.empty());
}

}  // namespace

// Values the player would turn into a window far off the desktop or a font it cannot make:
// the whole script is refused, naming the file, the block and the item.
TEST(ScriptFile, ValuesThePlayerCannotUseRefuseTheScript) {
    // Blocks and items are counted from 1 in the refusal. In the first file the fault is in block
    // 3, yet the two blocks before it are dropped too, so a script is played whole or not at all.
    const struct {
        const char* fixture;
        const char* refusal;
    } cases[] = {
        {"wizard_off_screen.cmd", "block 3 (PositionWizard): item 1 (x) is 2147483647, not -1 or 0 to 1000"},
        {"text_too_large.cmd", "block 1 (ConfirmText): a line's size is 99999999 points, more than 72"},
    };
    for (const auto& c : cases) {
        const std::string path = std::string(VOSK_FIXTURES) + "/companion/" + c.fixture;
        Script script;
        EXPECT_EQ(read_script_file(path, script), ScriptLoad::refused) << c.fixture;
        EXPECT_TRUE(script.blocks.empty()) << c.fixture;
        EXPECT_EQ(script.refusal, "'" + path + "', " + c.refusal);
    }
    // At the limits the script is read.
    const Script edges = parse_script("[PositionWizard]\n-1,99999\n[PositionWizard]\n1000,0\n[ShowText]\nA#72\n", false);
    EXPECT_TRUE(edges.refusal.empty()) << edges.refusal;
    EXPECT_EQ(edges.blocks.size(), 3u);
}
