// The one-pass section index over a scenario's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/params.h"
#include "core/section_index.h"

namespace {

struct Entry {
    std::string name;
    int32_t offset;
    int32_t length;
};

// The entries belong to the index of a local file, so they are copied out before that file goes
// away.
std::vector<Entry> index_of(const std::string& text) {
    ParametersFile file;
    file.set_text(text, false);
    build_section_index(file);
    std::vector<Entry> out;
    for (int16_t i = 0; i < file.index().count(); ++i) {
        const FileIndexEntry* e = file.index().Get(i);
        out.push_back({e->name, e->offset, e->length});
    }
    return out;
}

struct IndexCase {
    const char* title;
    std::string text;
    std::vector<Entry> expected;
};

TEST(SectionIndex, EntriesOffsetsAndLengths) {
    // An offset is that of the first caret after the header, and a length runs to the next entry's
    // offset, so it covers the next header too: in the first case A starts at 4, BB at 14, and A's
    // length is 10. The last entry has length 0. An end marker with no caret after it is placed at
    // its closing bracket, 33 in that case.
    const IndexCase cases[] = {
        {"two sections and the end without a caret",
         "[A]\n^1^@\n[BB]\n^2^3^@\n[END OF FILE]\n",
         {{"A", 4, 10}, {"BB", 14, 19}, {"END OF FILE", 33, 0}}},
        {"end of file with a caret after it",
         "[A]\n^1^@\n[END OF FILE]\n^@\n",
         {{"A", 4, 19}, {"END OF FILE", 23, 0}}},
        {"header without a closing bracket is not indexed",
         "[A]\n^1^@\n[BROKEN\n",
         {{"A", 4, 0}}},
        {"header with no caret after it is skipped, the end still found",
         "[A]\n^1^@\n[LOST]\n[END OF FILE]\n",
         {{"A", 4, 24}, {"END OF FILE", 28, 0}}},
        {"text before the first header is ignored",
         "comment\n[A]\n^x^@\n",
         {{"A", 12, 0}}},
        {"empty text", "", {}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.title);
        const std::vector<Entry> got = index_of(c.text);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.expected[i].name);
            EXPECT_EQ(got[i].offset, c.expected[i].offset);
            EXPECT_EQ(got[i].length, c.expected[i].length);
        }
    }
}

TEST(SectionIndex, SectionsLongerThanAnyChunkAreReadWhole) {
    std::string body;
    while (body.size() < 120000) body += "^1234567^@\n";
    const std::string text = "[BIG]\n" + body + "[SMALL]\n^7^@\n[END OF FILE]\n";
    ParametersFile file;
    file.set_text(text, false);
    ASSERT_EQ(build_section_index(file), 3);
    std::string section;
    int32_t length = 0;
    ASSERT_EQ(read_section(file, "BIG", section, length, 1), 1);
    // By the index, a section's length reaches past its own rows and over the next header, so only
    // the front is compared with the 120010 characters of the body.
    EXPECT_EQ(section.substr(0, body.size()), body);
    ASSERT_EQ(read_section(file, "SMALL", section, length, 1), 1);
    std::string record;
    get_record(1, 1, section, record);
    EXPECT_EQ(get_item_long(1, record), 7);
}

TEST(SectionIndex, RebuildingReplacesTheOldIndex) {
    ParametersFile file;
    file.set_text("[A]\n^1^@\n[END OF FILE]\n", false);
    build_section_index(file);
    // The same two entries are counted again; an index that was added to would give 4.
    EXPECT_EQ(build_section_index(file), 2);
}

}  // namespace
