// The help file format: topics, paragraphs, list items and links, from a fixture with mixed
// line ends and Windows-1252 bytes; and the program's own help file.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "../../platform/src/help_file.h"

namespace {

using namespace plat::detail;

// Checks how a help text becomes topics, their blocks, and the plain and linked spans inside a
// block. The fixture tests load one sample file and compare its blocks, flattened to pairs of text
// and target, with written-out lists. Others parse short texts in place to see which topic becomes
// the contents, and the last one walks through the program's real help file.
struct Span {
    std::string text;
    int32_t target;  // 0: plain text
};

// Reduces a span to what the tests compare. As 0 marks plain text, a link to topic 0 could not be
// told from it, so expected links need another number.
std::vector<Span> spans_of(const HelpBlock& block) {
    std::vector<Span> spans;
    for (const HelpSpan& s : block.spans) {
        spans.push_back({s.text, s.is_link ? s.target : 0});
    }
    return spans;
}

void expect_block(const HelpBlock& block, HelpBlockKind kind, const std::vector<Span>& expected) {
    EXPECT_EQ(block.kind, kind);
    const std::vector<Span> actual = spans_of(block);
    // Stops this helper before the loop would index past the shorter list. The calling test goes
    // on with its next block.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].target, expected[i].target);
    }
}

class HelpFixture : public ::testing::Test {
protected:
    // The fixture folder is a string literal set by the build, joined to the file name at compile
    // time. If loading fails, the test body does not run.
    void SetUp() override { ASSERT_TRUE(HelpFile::load(VOSK_FIXTURES "/help/sample.hlp", help)); }
    HelpFile help;
};

TEST_F(HelpFixture, TopicsInFileOrderWithTheNamedContents) {
    // The parser keeps topics as they come: it neither sorts them nor merges the repeated id 11,
    // and it accepts an empty title.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {1, "Index"}, {2, "Contents"}, {11, "Marketing View"}, {12, ""}, {11, "Second topic with the same id"}};
    ASSERT_EQ(help.topics().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(help.topics()[i].id, expected[i].first);
        EXPECT_EQ(help.topics()[i].title, expected[i].second);
    }
    ASSERT_NE(help.contents(), nullptr);
    // Not the first topic, which is 1, so the choice must come from the directive in the file.
    EXPECT_EQ(help.contents()->id, 2);
    ASSERT_NE(help.find(11), nullptr);
    EXPECT_EQ(help.find(11)->title, "Marketing View");  // the first of a repeated id
    EXPECT_EQ(help.find(13), nullptr);
}

TEST_F(HelpFixture, ParagraphsAreJoinedAndListItemsContinue) {
    const HelpTopic* contents = help.find(2);
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(contents->blocks.size(), 5u);
    expect_block(contents->blocks[0], HelpBlockKind::paragraph, {{"Welcome to the simulator's help.", 0}});
    // A link inside running text splits it: the linked words are one span and the rest, from the
    // colon on, is another. The list marker is not part of the text.
    expect_block(contents->blocks[1], HelpBlockKind::list_item, {{"Marketing view", 11}, {": boxes per product", 0}});
    expect_block(contents->blocks[2], HelpBlockKind::list_item, {{"Production view", 12}});
    // Windows-1252 bytes stay as they are; malformed braces are text.
    expect_block(contents->blocks[3], HelpBlockKind::paragraph,
                 {{"Caf\xE9 costs 5 \x80 {not a link} {x|nor this} {5|broken", 0}});
    expect_block(contents->blocks[4], HelpBlockKind::paragraph, {{"#x is no topic line", 0}});

    // The first topic has its text like the others, although the directive makes topic 2 the
    // contents.
    const HelpTopic* first = help.find(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->blocks.size(), 1u);
    expect_block(first->blocks[0], HelpBlockKind::paragraph, {{"The first topic, yet not the contents.", 0}});
}

TEST_F(HelpFixture, LoneCarriageReturnsEndLinesAndLinksMayNameMissingTopics) {
    const HelpTopic* marketing = help.find(11);
    ASSERT_NE(marketing, nullptr);
    ASSERT_EQ(marketing->blocks.size(), 2u);
    // The blanks around links stay in the plain spans, as in "See " and " or ". Target 99 has no
    // topic in this file; the link is kept all the same, so whoever follows it must expect find()
    // to return null.
    expect_block(marketing->blocks[0], HelpBlockKind::paragraph,
                 {{"See ", 0}, {"the contents", 2}, {" or ", 0}, {"a missing topic", 99}, {".", 0}});
    expect_block(marketing->blocks[1], HelpBlockKind::list_item, {{"item", 0}});
    // A topic line with no text behind it still makes a topic, only without blocks.
    EXPECT_TRUE(help.find(12)->blocks.empty());
}

TEST(HelpFile, ContentsFallsBackToTheFirstTopic) {
    const struct {
        const char* name;
        const char* text;
        int32_t contents;  // 0: no contents at all
    } cases[] = {
        {"no directive", "#5 A\n#6 B\n", 5},
        {"directive naming a missing topic", ":contents 9\n#5 A\n#6 B\n", 5},
        {"directive after the topics", "#5 A\n#6 B\n:contents 6\n", 6},
        {"malformed directive is text", "#5 A\n:contents six\n#6 B\n", 5},
        {"empty file", "", 0},
        {"text but no topic", "just words\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directive counts wherever it stands: after the topics, ":contents 6" still wins over
        // the first topic, 5. One that names the missing topic 9 is dropped in favour of 5. With
        // no topic line at all there is nothing to fall back on, and the result is null.
        const HelpFile help = HelpFile::parse(c.text);
        if (c.contents == 0) {
            EXPECT_EQ(help.contents(), nullptr);
        } else {
            ASSERT_NE(help.contents(), nullptr);
            EXPECT_EQ(help.contents()->id, c.contents);
        }
    }
}

TEST(HelpFile, UnreadableFilesAreReported) {
    HelpFile help;
    EXPECT_FALSE(HelpFile::load(VOSK_FIXTURES "/help/missing.hlp", help));
    // A folder can often be opened like a file on Linux and fails only on reading, so load() has
    // to check more than the opening.
    EXPECT_FALSE(HelpFile::load(VOSK_FIXTURES "/help", help));
}

// The program's own help file: the contents first, the department views' context ids present,
// and every link leading somewhere.
TEST(HelpFile, TheProgramsHelpFileHasTheViewTopicsAndNoDeadLinks) {
    HelpFile help;
    ASSERT_TRUE(HelpFile::load(VOSK_FIXTURES "/../../data/vosk.hlp", help));
    ASSERT_NE(help.contents(), nullptr);
    // Compares addresses: the contents must be the first element itself, not just a topic with the
    // same id. The list cannot be empty here, as contents() was not null.
    EXPECT_EQ(help.contents(), &help.topics().front());
    std::set<int32_t> ids;
    for (const HelpTopic& topic : help.topics()) {
        // insert() reports false for an id already seen. find() returns the first of a repeated
        // id, so a second topic with it could not be reached by a link.
        EXPECT_TRUE(ids.insert(topic.id).second) << "topic " << topic.id << " twice";
        EXPECT_FALSE(topic.title.empty()) << topic.id;
        EXPECT_FALSE(topic.blocks.empty()) << topic.id;
    }
    for (int32_t id : {11, 12, 14, 15, 16, 17}) {
        EXPECT_NE(help.find(id), nullptr) << id;
    }
    for (const HelpTopic& topic : help.topics()) {
        for (const HelpBlock& block : topic.blocks) {
            for (const HelpSpan& span : block.spans) {
                if (span.is_link) {
                    // The parser lets links to missing topics through, so a dead one is found only
                    // by looking up every target as done here.
                    EXPECT_NE(help.find(span.target), nullptr) << "topic " << topic.id << " links to " << span.target;
                }
                // Braces in the text mean a link was mistyped.
                EXPECT_EQ(span.text.find_first_of("{}|"), std::string::npos) << "topic " << topic.id;
            }
        }
    }
}

}  // namespace
