// Command names, the hand-over record on file, tokens and numbers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "companion/command_block.h"
#include "temp_folder.h"

using namespace tutix;

namespace {

// Case is ignored, but the rest of the name must match in full: an inner space, a trailing newline
// or an extra letter gives 0.
TEST(CommandBlock, NamesMatchWithoutRegardToCaseAndUnknownNamesGiveZero) {
    const struct {
        const char* name;
        int16_t code;
    } cases[] = {
        {"OpenFile", 1},          {"openfile", 1},      {"SHOWTEXT", 2},        {"ShowMenu", 3},
        {"ExecMenu", 4},          {"delay", 5},         {"CloseWindow", 6},     {"ConfirmText", 7},
        {"ClickButton", 8},       {"CLickButton", 8},   {"CheckButton", 9},     {"SetEditText", 10},
        {"SelectCombo", 11},      {"SelectList", 12},   {"SimulateExecMenu", 13}, {"ConfirmContinue", 14},
        {"PositionWizard", 15},   {"CloseCurrentWindow", 16}, {"SimulateSelectCombo", 17}, {"DoOnExit", 18},
        {"", 0},                  {"Show Text", 0},     {"ShowText\n", 0},      {"OpenFileX", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(command_code(c.name), c.code) << c.name;
    // The reverse lookup gives the stored spelling, with its capital L, and an empty name for
    // codes outside 1 to 18.
    EXPECT_EQ(command_name(8), "CLickButton");
    EXPECT_TRUE(command_name(0).empty());
    EXPECT_TRUE(command_name(19).empty());
}

// code little-endian, the text, NUL, zeros: 1,044 bytes.
std::string golden(int16_t code, const std::string& text) {
    // Built by hand and not with encode_block, so that a mistake in the encoder cannot hide in the
    // expected bytes.
    std::string bytes(kBlockBytes, '\0');
    // The unsigned cast keeps a negative code's bit pattern: -2 becomes 0xFFFE and is stored as
    // FE, FF.
    bytes[0] = static_cast<char>(static_cast<uint16_t>(code) & 0xFF);
    bytes[1] = static_cast<char>(static_cast<uint16_t>(code) >> 8);
    bytes.replace(2, text.size(), text);
    return bytes;
}

// Codes 0 and -2 are among the cases because the record is written as given, without a check of
// the code.
TEST(CommandBlock, TheFileHoldsExactlyTheRecordForEveryHandedOverCode) {
    TempFolder folder;
    const CommandBlock cases[] = {
        {1, "TOLLMERE.VKB"},
        {13, "2,60,30,3"},
        {16, ""},
        {17, "Order,1001,2"},
        {18, "anything at all"},
        {0, "last block's text"},
        {-2, "negative"},
    };
    for (const CommandBlock& block : cases) {
        SCOPED_TRACE(block.text);
        const std::string path = folder.file("WIZBIN.TMP");
        ASSERT_TRUE(write_block_file(path, block));
        const std::string bytes = folder.read("WIZBIN.TMP");
        EXPECT_EQ(bytes.size(), kBlockBytes);
        EXPECT_EQ(bytes, golden(block.code, block.text));
    }
}

TEST(CommandBlock, TheFileIsReadableByItsOwnerOnlyAndAFailedWriteSaysSo) {
    TempFolder folder;
    // The file exists beforehand with wider permissions. A mode given at creation affects new
    // files only, so this case shows that an existing file is narrowed too.
    const std::string path = folder.put("WIZBIN.TMP", std::string(5000, 'x'));
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(write_block_file(path, CommandBlock{16, ""}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.read("WIZBIN.TMP").size(), kBlockBytes) << "an older, longer file is emptied first";
    EXPECT_FALSE(write_block_file(folder.file("no such folder/WIZBIN.TMP"), CommandBlock{16, ""}));
    // This Linux device can be opened but refuses each write as if the disk were full, so success
    // must depend on the bytes and not on the open.
    EXPECT_FALSE(write_block_file("/dev/full", CommandBlock{16, ""})) << "every byte must arrive";
}

// The last byte that fits is still text and the one after it is the closing NUL.
TEST(CommandBlock, AnOverlongTextIsCutToTheRecord) {
    const CommandBlock block{2, std::string(2000, 'a')};
    const auto bytes = encode_block(block);
    EXPECT_EQ(bytes[2 + kBlockTextLimit - 1], 'a');
    EXPECT_EQ(bytes[2 + kBlockTextLimit], 0);
    EXPECT_EQ(bytes[kBlockBytes - 1], 0);
}

// Token positions count from 1. Leading blanks are kept, an empty field or a position past the end
// gives an empty token, and 120 characters are cut to 83.
TEST(CommandBlock, TokensAndNumbersReadAsTheCLibraryReadsThem) {
    EXPECT_EQ(block_token("Order,1001,  12abc", 1), "Order");
    EXPECT_EQ(block_token("Order,1001,  12abc", 3), "  12abc");
    EXPECT_EQ(block_token("Order,,3", 2), "");
    EXPECT_EQ(block_token("Order", 4), "");
    EXPECT_EQ(block_token(std::string(120, 'x'), 1).size(), 83u);
    const struct {
        const char* token;
        // Reading skips leading blanks, accepts a sign and stops at the first character that is no
        // digit, so "12abc" gives 12. A value too large for 32 bits is held at INT32_MAX and does
        // not wrap.
        int32_t value;
    } numbers[] = {
        {"401", 401}, {"  -1", -1}, {"+7", 7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"99999999999", INT32_MAX},
    };
    for (const auto& n : numbers) EXPECT_EQ(token_number(n.token), n.value) << n.token;
}

}  // namespace
