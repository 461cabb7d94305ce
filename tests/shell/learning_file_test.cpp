// The learning file: read plain or coded, refused beyond the tables' limits, written back line
// for line (coded again when it was coded) through a temporary file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text_coding.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "shell/learning_file.h"
#include "shell_fixture.h"

namespace {

const char* const kPlain =
    "[FILE_LIST]\n^2^@\n^TOLLMERE.VKB^400000^First year^@\n^TOLL16H.VKB^900000^Two shifts^@\n$\n"
    "[DDP_PROFIT_TABLE]\n^80^2^@\n$\n"
    "^0^Fine\nover two lines^Late^@\n^400000^Great^Great but late^@\n$\n"
    "^0^Fine 2^Late 2^@\n^900000^Great 2^Great but late 2^@\n$\n"
    "[RESULTS]\n^1^@\n^85^410000^1^@\n$\n[END OF FILE]\n";

std::string coded(const std::string& plain) {
    std::string out;
    std::istringstream in(plain);
    for (std::string line; std::getline(in, line);) {
        line += "\n";
        code_line(line);
        out += line;
    }
    return out;
}

class LearningFile : public ShellFixture {
protected:
    std::string read(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::string folder() const { return m_folder.string(); }
    // The file holding `text` is refused with one box saying `box`, and nothing is loaded.
    void expect_refused(const std::string& text, const std::string& box) {
        plat::testing::clear_shown_message_boxes();
        write_file("VOSK.LRN", text);
        LearningTables t;
        EXPECT_EQ(load_learning_file(folder(), t), LearnLoad::refused);
        EXPECT_EQ(t.level_count(), 0);
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, box);
    }
};

TEST_F(LearningFile, ReadsPlainAndCodedFilesAlike) {
    for (const bool is_coded : {false, true}) {
        SCOPED_TRACE(is_coded);
        write_file("VOSK.LRN", is_coded ? coded(kPlain) : std::string(kPlain));
        LearningTables t;
        t.chosen_level = 1;
        ASSERT_EQ(load_learning_file(folder(), t), LearnLoad::loaded);
        EXPECT_EQ(t.coded, is_coded);
        EXPECT_EQ(t.chosen_level, -1);  // the tables start afresh
        ASSERT_EQ(t.level_count(), 2);
        EXPECT_EQ(t.levels[1].file_name, "TOLL16H.VKB");
        EXPECT_EQ(t.levels[1].profit_target, 900000);
        EXPECT_EQ(t.levels[0].display_name, "First year");
        EXPECT_EQ(t.ddp_threshold, 80);
        EXPECT_EQ(t.band_count, 2);
        EXPECT_EQ(t.levels[0].bands[0].sufficient_text, "Fine\nover two lines");
        EXPECT_EQ(t.levels[1].bands[1].bound, 900000);
        EXPECT_EQ(t.levels[1].bands[1].low_text, "Great but late 2");
        EXPECT_EQ(t.result_count, 1);
        EXPECT_EQ(t.results[0].ddp, 85);
        EXPECT_EQ(t.results[0].profit, 410000);
        EXPECT_EQ(t.results[0].passed, 1);
        EXPECT_TRUE(t.level_open(1));

        // Written back exactly, coded as it came.
        ASSERT_TRUE(write_learning_file(t));
        EXPECT_EQ(read("VOSK.LRN"), is_coded ? coded(kPlain) : std::string(kPlain));
    }
}

TEST_F(LearningFile, AMissingFileIsNoErrorAndAMissingSectionEndsTheProgram) {
    LearningTables t;
    EXPECT_EQ(load_learning_file(folder(), t), LearnLoad::missing);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    write_file("VOSK.LRN", "[FILE_LIST]\n^0^@\n$\n[RESULTS]\n^0^@\n$\n[END OF FILE]\n");
    plat::testing::ExitTrap trap;
    EXPECT_THROW(load_learning_file(folder(), t), plat::testing::ProcessExit);
}

TEST_F(LearningFile, LimitsRefuseTheFileOrCutItsTexts) {
    std::string seven_levels = "[FILE_LIST]\n^7^@\n";
    for (int i = 0; i < 7; ++i) seven_levels += "^L.VKB^1^L^@\n";
    const struct {
        const char* what;
        std::string text;
        const char* box;
    } cases[] = {
        {"levels", seven_levels + "$\n[DDP_PROFIT_TABLE]\n^80^0^@\n$\n[RESULTS]\n^0^@\n$\n[END OF FILE]\n",
         "Too many learn levels"},
        {"bands", "[FILE_LIST]\n^0^@\n$\n[DDP_PROFIT_TABLE]\n^80^16^@\n$\n[RESULTS]\n^0^@\n$\n[END OF FILE]\n",
         "Too many learn bands"},
        {"results", "[FILE_LIST]\n^0^@\n$\n[DDP_PROFIT_TABLE]\n^80^0^@\n$\n[RESULTS]\n^7^@\n$\n[END OF FILE]\n",
         "Too many learn results"},
        {"name", "[FILE_LIST]\n^1^@\n^FOURTEEN_CHARS^1^L^@\n$\n[DDP_PROFIT_TABLE]\n^80^0^@\n$\n$\n[RESULTS]\n^0^@\n$\n"
                 "[END OF FILE]\n",
         "Learn file name too long: FOURTEEN_CHARS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(c.text, c.box);
    }
    write_file("VOSK.LRN", "[FILE_LIST]\n^1^@\n^L.VKB^1^" + std::string(60, 'n') + "^@\n$\n[DDP_PROFIT_TABLE]\n^80^1^@\n$\n^0^" +
                               std::string(400, 't') + "^x^@\n$\n[RESULTS]\n^0^@\n$\n[END OF FILE]\n");
    LearningTables t;
    ASSERT_EQ(load_learning_file(folder(), t), LearnLoad::loaded);
    EXPECT_EQ(t.levels[0].display_name.size(), LEARN_DISPLAY_NAME_MAX);
    EXPECT_EQ(t.levels[0].bands[0].sufficient_text.size(), LEARN_TEXT_MAX);
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VOSK_FIXTURES) + "/learning/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Files that read once by chance and are written back into ones their next start cannot read.
// In the first fixture a band record without its '@' runs over its level's '$' (a record's text
// does not stop at one): the first level takes the '$' into its last text while the second
// level's bands still read from their own place; written back, the file holds a '$' more and
// the second level's first band goes missing. In the second a display name holds a '[' that
// only a ']' after the topic's end closes; written back without that ']', the name runs on to
// the next section's ']' and the section goes missing. Each is refused naming its item, as is
// any text holding '$', '[' or ']', and the file stays as it was.
TEST_F(LearningFile, AFileThatCouldNotBeWrittenBackIsRefused) {
    const struct {
        const char* what;
        std::string text;
        const char* item;
    } cases[] = {
        {"band record over its topic's end", fixture("band_runs_past_its_level.lrn"),
         "section DDP_PROFIT_TABLE, topic 2, record 2, item 3"},
        {"display name closed after the topic's end", fixture("name_closed_past_its_topic.lrn"),
         "section FILE_LIST, topic 1, record 3, item 3"},
        {"display name with a topic end",
         "[FILE_LIST]\n^1^@\n^L.VKB^1^One $^@\n$\n[DDP_PROFIT_TABLE]\n^80^0^@\n$\n$\n[RESULTS]\n^0^@\n$\n"
         "[END OF FILE]\n",
         "section FILE_LIST, topic 1, record 2, item 3"},
        {"display name with a section name's end",
         "[FILE_LIST]\n^1^@\n^L.VKB^1^One ]^@\n$\n[DDP_PROFIT_TABLE]\n^80^0^@\n$\n$\n[RESULTS]\n^0^@\n$\n"
         "[END OF FILE]\n",
         "section FILE_LIST, topic 1, record 2, item 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(c.text, std::string("Learn file item holds '$', '[' or ']': ") + c.item);
        EXPECT_EQ(read("VOSK.LRN"), c.text);
    }
}

TEST_F(LearningFile, AFailedWriteKeepsTheFileAndSaysWhy) {
    write_file("VOSK.LRN", kPlain);
    LearningTables t;
    ASSERT_EQ(load_learning_file(folder(), t), LearnLoad::loaded);
    record_learn_result(t, 1, 90, 950000);
    std::filesystem::create_directory(path("VOSK.LRN.tmp"));  // the temporary cannot be made
    plat::testing::clear_shown_message_boxes();
    EXPECT_FALSE(write_learning_file(t));
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Debug");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text.rfind("errno=", 0), 0u);
    EXPECT_EQ(read("VOSK.LRN"), kPlain);
}

TEST_F(LearningFile, TheAuthoredFileOffersThreeLevelsOnTheDemo) {
    LearningTables t;
    ASSERT_EQ(load_learning_file(VOSK_DATA, t), LearnLoad::loaded);
    ASSERT_EQ(t.level_count(), 3);
    for (const LearnLevel& level : t.levels) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VOSK_DATA) / level.file_name)) << level.file_name;
        EXPECT_GE(learn_band_for(level, t.band_count, level.profit_target), 0);
    }
    EXPECT_EQ(t.result_count, 0);
}

}  // namespace
