// The parameters reader: the search rules for sections, topics, records and items, the three
// reports that stop the program, the writers, and the same answers from a coded and a CR LF
// copy of the same scenario.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/file_io.h"
#include "core/params.h"
#include "core/text_coding.h"
#include "temp_folder.h"
#include "params_expect_stop.h"
#include "plat/msgbox.h"
#include "plat/process.h"

namespace {

const std::string kFixture = std::string(VOSK_FIXTURES) + "/core/params/small.vkb";

// The index the shell would build: each section's body from its first '^' to the next body.
void index_by_hand(ParametersFile& file, const std::string& plain) {
    // Names must be taken in file order, because each length is the distance from one entry to the
    // next.
    std::vector<FileIndexEntry> entries;
    for (const char* name : {"TIME", "RANDS", "Lower"}) {
        size_t header = plain.find(std::string("[") + name + "]");
        // The body starts at the first '^' after the header line, and the length is filled in once
        // the next offset is known.
        entries.push_back({name, static_cast<int32_t>(plain.find('^', header)), 0});
    }
    // The closing section has no '^', so the ']' of its header stands as the end mark for the
    // section before it.
    entries.push_back({"END OF FILE", static_cast<int32_t>(plain.find(']', plain.find("[END OF FILE"))), 0});
    // A length runs up to the next body and so takes in the next header, which is why the TIME
    // text expected below ends with "[RANDS]". The closing entry keeps its 0.
    for (size_t i = 0; i + 1 < entries.size(); ++i) entries[i].length = entries[i + 1].offset - entries[i].offset;
    // The index stores pointers, so each entry is copied to the heap; the local vector ends with
    // this function.
    for (const FileIndexEntry& e : entries) file.index().Append(new FileIndexEntry(e));
}

std::string read_plain() {
    std::string plain;
    EXPECT_TRUE(read_text_file(kFixture, plain));
    return plain;
}

// The answers every copy of the fixture must give alike.
std::vector<std::string> read_everything(const ParametersFile& file) {
    std::vector<std::string> seen;
    std::string section, record, item;
    int32_t length = 0;
    EXPECT_EQ(read_section(file, "TIME", section, length, 1), 1);
    EXPECT_EQ(length, static_cast<int32_t>(section.size()));
    seen.push_back(section);
    // The result is the number of items in the record: "^010195^311295^0^" has three.
    EXPECT_EQ(get_record(1, 1, section, record), 3);
    seen.push_back(get_item(2, record, item));
    seen.push_back(std::to_string(get_item_long(3, record)));
    // TIME has a single record in topic 1. Records are counted by their '@', so the search goes on
    // past the '$' line, and the text returned begins with the line break and '$' it crossed.
    EXPECT_EQ(get_record(1, 2, section, record), 1);  // spills over into topic 2
    seen.push_back(record);
    EXPECT_EQ(read_section(file, "RANDS", section, length, 1), 1);
    EXPECT_EQ(get_record(1, 2, section, record), 1);
    seen.push_back(record);
    EXPECT_EQ(get_record(2, 1, section, record), 3);
    seen.push_back(get_item(3, record, item));
    // Reaches the same record as topic 2, record 1 above, only with the crossed "$" line in front
    // of it.
    EXPECT_EQ(get_record(1, 3, section, record), 3);  // one past topic 1: topic 2's first
    seen.push_back(record);
    EXPECT_EQ(read_section(file, "Lower", section, length, 1), 1);
    EXPECT_EQ(get_record(1, 2, section, record), 3);
    seen.push_back(std::to_string(get_item_double(2, record)));
    return seen;
}

TEST(Params, SearchRulesOnThePlainFile) {
    ParametersFile file;
    ASSERT_TRUE(file.load(kFixture));
    EXPECT_FALSE(file.coded());
    // read_section finds sections through the index, so it has to be filled before the first read.
    index_by_hand(file, file.text());
    const std::vector<std::string> seen = read_everything(file);
    const std::vector<std::string> expected = {
        "^010195^311295^0^@\n$\n^1^@\n[RANDS]\n",
        "311295",
        "0",
        "\n$\n^1^",
        "\n^3^",
        "6",
        "\n$\n^4^5^6^",
        "35.000000",
    };
    EXPECT_EQ(seen, expected);
}

TEST(Params, CodedAndCrLfCopiesReadTheSame) {
    const std::string plain = read_plain();
    TempFolder dir;
    std::string crlf;
    for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The 0x1A is the old DOS end-of-file character, added to show that loading drops it.
    const std::string crlf_path = dir.put("crlf.vkb", crlf + "\x1A");
    const std::string coded_path = dir.put("coded.VKB", plain);
    plat::testing::set_message_boxes_scripted(true);
    ASSERT_TRUE(code_file(coded_path, false));
    // Coding rewrites the file in place. Without this check a coding that did nothing would leave
    // two plain files to compare.
    ASSERT_NE(dir.read("coded.VKB"), plain);

    // Built from text in memory, so the expected answers do not depend on load().
    ParametersFile reference;
    reference.set_text(plain, false);
    index_by_hand(reference, plain);
    const std::vector<std::string> expected = read_everything(reference);

    for (const std::string& path : {crlf_path, coded_path}) {
        SCOPED_TRACE(path);
        ParametersFile file;
        ASSERT_TRUE(file.load(path));
        EXPECT_EQ(file.coded(), path == coded_path);
        // Equal size means that the carriage returns and the 0x1A are gone and that decoding adds
        // nothing, so offsets worked out on the plain text fit both.
        EXPECT_EQ(file.text().size(), plain.size());
        index_by_hand(file, plain);  // the index finds the same offsets in either copy
        EXPECT_EQ(read_everything(file), expected);
    }
}

TEST(Params, SectionsAreFoundOnlyByTheirExactNameAndNeverTheClosingOne) {
    ParametersFile file;
    ASSERT_TRUE(file.load(kFixture));
    index_by_hand(file, file.text());
    for (const char* name : {"LOWER", "time", "END OF FILE", "Missing"}) {
        // Marker values: with a last argument of 0 a missing section gives 0 and leaves both
        // outputs as they were. With 1 the program stops, as MissingPiecesStopWithTheirReport
        // shows.
        std::string section = "kept";
        int32_t length = -7;
        EXPECT_EQ(read_section(file, name, section, length, 0), 0) << name;
        EXPECT_EQ(section, "kept");
        EXPECT_EQ(length, -7);
    }
}

TEST(Params, LongSectionsAndItemsAreReadWhole) {
    const std::string long_item(200, '7');
    // 1 + 200 + 3 + 40000 + 1 = 40205 characters, more than a 16-bit length could hold.
    const std::string body = "^" + long_item + "^@\n" + std::string(40000, ' ') + "\n";
    ParametersFile file;
    file.set_text("[BIG]\n" + body + "[END OF FILE]\n", false);
    // The header "[BIG]" and its line break take 6 characters, so the body starts at 6.
    file.index().Append(new FileIndexEntry{"BIG", 6, static_cast<int32_t>(body.size())});
    // The ']' of "[END OF FILE]" is 12 characters after its '[', the same end mark index_by_hand
    // uses.
    file.index().Append(new FileIndexEntry{"END OF FILE", static_cast<int32_t>(6 + body.size() + 12), 0});
    std::string section, record, item;
    int32_t length = 0;
    ASSERT_EQ(read_section(file, "BIG", section, length, 1), 1);
    EXPECT_EQ(length, static_cast<int32_t>(body.size()));
    EXPECT_EQ(get_record(1, 1, section, record), 1);
    EXPECT_EQ(get_item(1, record, item), long_item);
}

TEST(Params, ItemsAndCounts) {
    // Filled beforehand to show that an empty item clears the string instead of leaving the old
    // text.
    std::string item = "stale";
    EXPECT_EQ(get_item(1, "^^x^", item), "");
    EXPECT_EQ(get_item(2, "^^x^", item), "x");
    EXPECT_EQ(get_item_char(1, "^^x^"), '\0');
    EXPECT_EQ(get_item_char(2, "^^x^"), 'x');
    EXPECT_EQ(get_item_long(1, "^-12^3.5e1^  7^"), -12);
    EXPECT_EQ(get_item_long(3, "^-12^3.5e1^  7^"), 7);
    EXPECT_EQ(get_item_double(2, "^-12^3.5e1^  7^"), 35.0);

    struct Count {
        const char* text;
        int16_t items;
        int16_t records;
    };
    // In these rows the item count is the number of '^' less one, and 0 when there is none: six
    // marks give 5. It runs across record ends. Records are counted by '@' alone.
    for (const Count& c : {Count{"", 0, 0}, Count{"abc", 0, 0}, Count{"^a^", 1, 0}, Count{"^1^2^3^@\n^4^@", 5, 2},
                           Count{"@@", 0, 2}}) {
        EXPECT_EQ(count_items(c.text), c.items) << c.text;
        EXPECT_EQ(count_records(c.text), c.records) << c.text;
    }
}

// Each row stops the program with exit code 1 after one box naming what was asked for last.
TEST(Params, MissingPiecesStopWithTheirReport) {
    ParametersFile file;
    ASSERT_TRUE(file.load(kFixture));
    index_by_hand(file, file.text());
    std::string section, record, item;
    int32_t length = 0;
    const std::string head = "\n Data loading error - unable to load ";

    struct Case {
        const char* what;
        std::function<void()> call;
        std::string text;
    };
    // The order of the rows matters. Those that pass a record text directly read no section, so
    // their reports show the RANDS left by an earlier row, and the last row shows topic 2, record
    // 1 from the row before it.
    const std::vector<Case> cases = {
        {"required section", [&] { read_section(file, "MARKET_RAND_TABLES", section, length, 1); },
         head + "SECTION\n\n Section name : MARKET_RAND_TABLES"},
        {"record past the topic",
         [&] {
             read_section(file, "RANDS", section, length, 1);
             // Counting from topic 1, RANDS gives its two records and then topic 2's one; the
             // fourth runs out.
             get_record(1, 4, section, record);
         },
         head + "RECORD\n\n Section name : RANDS\n Topic num : 1\n Record num : 4"},
        {"topic past the section",
         [&] {
             read_section(file, "RANDS", section, length, 1);
             get_record(3, 1, section, record);
         },
         head + "RECORD\n\n Section name : RANDS\n Topic num : 3\n Record num : 1"},
        {"record after a '@' that a '$' follows",
         [&] { get_record(1, 2, "^1^@$^2^@", record); },
         head + "RECORD\n\n Section name : RANDS\n Topic num : 1\n Record num : 2"},
        {"record with no closing '@'",
         [&] { get_record(1, 1, "^1^2^", record); },
         head + "RECORD\n\n Section name : RANDS\n Topic num : 1\n Record num : 1"},
        {"item past the record",
         [&] {
             read_section(file, "RANDS", section, length, 1);
             get_record(2, 1, section, record);
             // This record has the three items 4, 5 and 6.
             get_item(4, record, item);
         },
         head + "ITEM\n\n Section name : RANDS\n Topic num : 2\n Record num : 1\n Item num : 4"},
        {"item without its closing '^'",
         [] { get_item_long(2, "^1^2"); },
         head + "ITEM\n\n Section name : RANDS\n Topic num : 2\n Record num : 1\n Item num : 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stop stop = expect_stop(c.call);
        EXPECT_EQ(stop.box.text, c.text);
        EXPECT_EQ(stop.box.caption, "Data Loading Error");
        EXPECT_EQ(stop.box.owner, 0u);
        EXPECT_EQ(stop.box.type, static_cast<uint32_t>(plat::MB_OK | plat::MB_ICONERROR));
        EXPECT_EQ(stop.exit.code, 1);
    }
}

TEST(Params, WritersBuildRecordsAndPutThemBack) {
    std::string record;
    const int16_t shorts[] = {3, -1};
    format_short_items(shorts, record);
    end_record(record);
    EXPECT_EQ(record, "^3^-1^@");

    // 0.25 is an exact half in binary and becomes 0.3. The float nearest to -1.05 lies slightly
    // closer to zero, so it is no tie and becomes -1.0.
    const float floats[] = {0.25f, 2.0f, -1.05f, 1234.56f};
    // Replaces the earlier record instead of adding to it. Without end_record the text has no
    // closing '^' or '@'.
    format_float_items(floats, record);
    EXPECT_EQ(record, "^0.3^2.0^-1.0^1234.6");  // exact halves away from zero, whatever the locale

    std::string buffer = "[FILE_LIST]";
    // The line break goes before the added line and none follows it.
    append_line(buffer, "^1^@");
    EXPECT_EQ(buffer, "[FILE_LIST]\n^1^@");

    std::string text = read_plain();
    struct Case {
        const char* header;
        int16_t topic;
        int16_t record;
        bool done;
        const char* replaced_from;  // the text around the change
    };
    const Case cases[] = {
        {"[RANDS]", 2, 1, true, "$\n^9^@\n[Lower]"},
        {"[RANDS]", 1, 2, true, "^1^2^@\n^9^@\n$"},
        {"[TIME]", 1, 1, true, "[TIME]\n^9^@\n$"},
        {"[NONE]", 1, 1, false, nullptr},
        {"RANDS", 1, 1, false, nullptr},  // only a whole line counts as the header
        {"[Lower]", 3, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + std::to_string(c.topic) + "/" + std::to_string(c.record));
        // Each row edits its own string, so no change carries over to the next row.
        std::string copy = text;
        EXPECT_EQ(replace_record(copy, c.header, c.topic, c.record, "^9^@"), c.done);
        if (c.done) {
            // Searches for the neighbouring text too, so a change made in the wrong record fails.
            EXPECT_NE(copy.find(c.replaced_from), std::string::npos) << copy;
            // The same number of records shows that the old one was replaced, not kept beside the
            // new one.
            EXPECT_EQ(count_records(copy), count_records(text));
        } else {
            // When the header, or the topic under it, is not found, the text must stay exactly as
            // it was.
            EXPECT_EQ(copy, text);
        }
    }
}

}  // namespace
