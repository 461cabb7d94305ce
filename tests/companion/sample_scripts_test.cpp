// The sample scripts in data/: they read without a box, use every command between them and
// end with DoOnExit.
#include <gtest/gtest.h>
#include <set>
#include "companion/script_file.h"
#include "core/file_io.h"

using namespace tutix;

namespace {

// EXPECT is used because ASSERT needs a function that returns nothing. After a failed read the
// script is still handed back, so callers must check its blocks themselves.
Script read_sample(const char* name) {
    Script script;
    EXPECT_EQ(read_script_file(std::string(VOSK_DATA) + "/" + name, script), ScriptLoad::loaded) << name;
    return script;
}

TEST(SampleScripts, BothReadCleanlyEndWithDoOnExitAndTogetherUseEveryCommand) {
    // Filled across both files, since neither has to use every command alone.
    std::set<int> codes;
    for (const char* name : {"TUTIX.CMD", "guide1.cmd"}) {
        SCOPED_TRACE(name);
        const Script script = read_sample(name);
        EXPECT_TRUE(script.unknown_names.empty());
        EXPECT_TRUE(script.exit_is_do_on_exit);
        ASSERT_FALSE(script.blocks.empty());
        EXPECT_EQ(script.blocks.front(), (CommandBlock{CMD_OPEN_FILE, "TOLLMERE.VKB"}));
        for (const CommandBlock& block : script.blocks) {
            codes.insert(block.code);
            EXPECT_NE(block.code, CMD_DO_ON_EXIT) << "only as the last block";
        }
        // DoOnExit has been taken out of the blocks, so its code, 18, can come only from here.
        codes.insert(script.exit_block.code);
        std::string text;
        // The file is read a second time as plain text because parsing drops the comments.
        ASSERT_TRUE(read_text_file(std::string(VOSK_DATA) + "/" + name, text));
        EXPECT_NE(text.find("; How Tutix32 reads this file"), std::string::npos) << "the comment block at the top";
        // Compared with the first bracket of any kind, so the explanation must start above every
        // header.
        EXPECT_LT(text.find("; How Tutix32 reads this file"), text.find('['));
    }
    std::set<int> all;
    // Equal sets also mean that no block has code 0, the code of an unknown name.
    for (int code = 1; code <= 18; ++code) all.insert(code);
    EXPECT_EQ(codes, all);
}

TEST(SampleScripts, TheGuidedRunDrivesTheOrderAndReleaseDialogsByTheirTitles) {
    const Script script = read_sample("guide1.cmd");
    // Finds a block anywhere in the list by its code and its whole text; one different digit or
    // blank is no match.
    auto has = [&](int16_t code, const std::string& text) {
        for (const CommandBlock& block : script.blocks) {
            if (block.code == code && block.text == text) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(CMD_SIMULATE_EXEC_MENU, "2,120,40,5")) << "Production's Actions, fifth item: the Order dialog";
    // The items are the dialog's title, the control's id and the entry counted from 0, so this
    // picks the third entry.
    EXPECT_TRUE(has(CMD_SELECT_LIST, "Order,1088,2"));
    EXPECT_TRUE(has(CMD_SET_EDIT_TEXT, "Order,1130,120"));
    EXPECT_TRUE(has(CMD_CLICK_BUTTON, "Order,1128"));
    EXPECT_TRUE(has(CMD_CLOSE_WINDOW, "Order"));
    EXPECT_TRUE(has(CMD_CHECK_BUTTON, "Raw Material Release,1271,1"));
    // Control 1 is the dialog's OK button.
    EXPECT_TRUE(has(CMD_CLICK_BUTTON, "Raw Material Release,1"));
    // The weekday list shows only under weekly planning: the radio first, then the list.
    EXPECT_TRUE(has(CMD_CHECK_BUTTON, "Work Order Planning,1147,1"));
    EXPECT_TRUE(has(CMD_SELECT_COMBO, "Work Order Planning,1150,0"));
    EXPECT_TRUE(has(CMD_SIMULATE_SELECT_COMBO, "Work Order Planning,1150,2"));
    EXPECT_TRUE(has(CMD_CLICK_BUTTON, "Work Order Planning,1"));
}

}  // namespace
