// The shared file rules: separators, other-case look-up, text mode, line pieces, locking opens.
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "temp_folder.h"

namespace {

// Pins the file layer by its visible results. The first tests work on strings held in memory: text
// normalising and reading by pieces. The later ones write small files into a TempFolder, then
// read, append, resolve names in other letter case and open with sharing refused. Each test that
// touches the disk declares its own TempFolder and closes what it opened by scope, so no test
// depends on another having run.
TEST(FileIoText, NormalisesAsTheOldTextMode) {
    struct Case {
        std::string raw;
        std::string text;
    };
    // The NUL case passes its lengths, 5 and 4, because a string built from the bare literal would
    // stop after the a. The literal with Ctrl-Z is split before "cd" since c and d would otherwise
    // be read as more digits of the hex escape.
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\rb"},                 // a lone CR is data
        {"a\r\r\nb", "a\r\nb"},           // only the CR right before LF goes
        {"ab\x1A" "cd\r\n", "ab"},        // Ctrl-Z ends the file
        {"x\r\x1A\n", "x\r"},             // the CR whose LF lies past the end stays
        {"\x1A", ""},
        {std::string("a\0b\r\n", 5), std::string("a\0b\n", 4)},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(normalize_text_mode(c.raw), c.text) << c.raw;
}

TEST(FileIoText, LineReadsComeInPiecesOfTheGivenSize) {
    TextLineReader reader;
    reader.open_text("abcdef\nxy\n\nlast");
    std::vector<std::string> pieces;
    std::string line;
    while (reader.read_line(line, 4)) pieces.push_back(line);
    // A piece ends at the LF, which it keeps, or at 4 characters, whichever comes first:
    // "abcdef\n" gives "abcd" and then "ef\n". The last piece has no LF because the text has none.
    EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "ef\n", "xy\n", "\n", "last"}));
    // The read that fails at the end also empties the line, so "last" does not linger in it.
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(reader.at_end());

    reader.open_text("ab");
    // A size of 0 fails without using up any text: the next read still starts at "a".
    EXPECT_FALSE(reader.read_line(line, 0));
    EXPECT_TRUE(reader.read_line(line, 1));
    EXPECT_EQ(line, "a");
}

TEST(FileIoText, TextFileIsNormalisedBinaryFileIsNot) {
    TempFolder dir;
    dir.put("t.txt", "one\r\ntwo\r\n\x1A" "junk");
    std::string text, raw;
    ASSERT_TRUE(read_text_file(dir.file("t.txt"), text));
    EXPECT_EQ(text, "one\ntwo\n");
    // The same file read as binary keeps its CRs, the Ctrl-Z and everything behind it.
    ASSERT_TRUE(read_binary_file(dir.file("t.txt"), raw));
    EXPECT_EQ(raw, "one\r\ntwo\r\n\x1A" "junk");

    TextLineReader reader;
    ASSERT_TRUE(reader.open(dir.file("T.TXT")));  // found in other letter case
    std::string line;
    // The size is well above the line's length, so the line comes whole with its LF.
    ASSERT_TRUE(reader.read_line(line, 329));
    EXPECT_EQ(line, "one\n");
    EXPECT_FALSE(reader.open(dir.file("missing.txt")));
    EXPECT_FALSE(read_text_file(dir.file("missing.txt"), text));
}

TEST(FileIoText, WritesAndAppendsArriveWhole) {
    TempFolder dir;
    std::string path = dir.file("out.lng");
    ASSERT_TRUE(append_to_file(path, "\nfirst"));  // a missing file is created
    ASSERT_TRUE(append_to_file(path, "\nsecond"));
    // The LF in front belongs to each appended text; append adds no separator of its own.
    EXPECT_EQ(dir.read("out.lng"), "\nfirst\nsecond");
    ASSERT_TRUE(write_whole_file(path, "new"));
    EXPECT_EQ(dir.read("out.lng"), "new");
    // Missing folders are not created on the way: the write fails instead.
    EXPECT_FALSE(write_whole_file(dir.file("no/such/folder/x"), "y"));
}

TEST(FileIoPaths, SeparatorsJoinsAndLastComponent) {
    EXPECT_EQ(to_forward_slashes("a\\b/c\\d.e"), "a/b/c/d.e");

    struct Join {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // A slash is added only when the folder is not empty and does not already end in either
    // separator. An empty folder must give "x", since "/x" would point at the root.
    for (const Join& j : {Join{"runs", "demo.VKB", "runs/demo.VKB"}, Join{"runs/", "x", "runs/x"},
                          Join{"runs\\", "x", "runs\\x"}, Join{"", "x", "x"}, Join{"/", "x", "/x"}})
        EXPECT_EQ(join_path(j.folder, j.name), j.joined) << j.folder << " + " << j.name;

    struct Last {
        const char* path;
        size_t start;
    };
    // The result is the index just past the last separator of either kind: the slash at 7 gives 8.
    // For "dir/" it equals the length, so the last component is empty.
    for (const Last& l : {Last{"demo.VKB", 0}, Last{"runs.v2/demo.VKB", 8}, Last{"a\\b.c", 2},
                          Last{"dir/", 4}, Last{"", 0}})
        EXPECT_EQ(last_component_start(l.path), l.start) << l.path;
}

TEST(FileIoPaths, NameMissingAsWrittenIsFoundInOtherCase) {
    TempFolder dir;
    dir.put("Data/Runs.v2/Demo.VKB", "x");
    const std::string base = dir.path();

    // Folders are matched in other letter case as well as the file, and backslashes come back as
    // forward slashes.
    EXPECT_EQ(resolve_read_path(base + "\\DATA\\runs.V2\\demo.vkb"), base + "/Data/Runs.v2/Demo.VKB");
    EXPECT_EQ(resolve_read_path(base + "/Data/Runs.v2/Demo.VKB"), base + "/Data/Runs.v2/Demo.VKB");
    // Nothing matches: the caller's name comes back, so the open fails on it.
    EXPECT_EQ(resolve_read_path(base + "/data/none/demo.vkb"), base + "/Data/none/demo.vkb");
    // Writes keep the new name as given but find the folders.
    EXPECT_EQ(resolve_write_path(base + "/DATA/RUNS.V2/demo.MGR"), base + "/Data/Runs.v2/demo.MGR");
}

TEST(FileIoPaths, ExactNameWinsThenFirstInSortedOrder) {
    TempFolder dir;
    // The three names differ only in letter case, so this test needs a file system that tells them
    // apart.
    dir.put("ab.txt", "lower");
    dir.put("AB.txt", "upper");
    dir.put("Ab.txt", "mixed");
    EXPECT_EQ(resolve_read_path(dir.file("ab.txt")), dir.file("ab.txt"));
    // No name matches "aB.TXT" exactly. In byte order capitals come first, so "AB.txt" precedes
    // "Ab.txt" and "ab.txt"; sorting keeps the choice independent of the order in which the folder
    // is listed.
    EXPECT_EQ(resolve_read_path(dir.file("aB.TXT")), dir.file("AB.txt"));

    std::string text;
    ASSERT_TRUE(read_text_file(dir.file("aB.TXT"), text));
    EXPECT_EQ(text, "upper");
}

TEST(FileIoDenyShare, SecondOpenIsRefusedUntilTheFirstCloses) {
    TempFolder dir;
    std::string path = dir.put("state.MRK", "content");
    {
        FileHandle first = open_deny_share_read(path);
        ASSERT_TRUE(first.is_open());
        // The refusal must hold inside one process too. A classic fcntl record lock belongs to the
        // process and would let this second open through.
        EXPECT_FALSE(open_deny_share_read(path).is_open());
        EXPECT_FALSE(open_deny_share_write(path).is_open());
        std::string bytes;
        // The whole-file calls respect the lock as well. TempFolder's own read does not, which
        // lets the content be checked while the first handle is open.
        EXPECT_FALSE(read_binary_file(path, bytes));
        EXPECT_FALSE(append_to_file(path, "more"));
        // The refused write must not have cut the file someone holds.
        EXPECT_EQ(dir.read("state.MRK"), "content");
    }
    // The handle went out of scope: the lock went with it.
    FileHandle again = open_deny_share_read(path);
    EXPECT_TRUE(again.is_open());
    EXPECT_EQ(again.length(), 7);
}

TEST(FileIoDenyShare, WriteOpenCreatesOrEmptiesAndReadsBack) {
    TempFolder dir;
    std::string path = dir.put("f.bin", "old longer content");
    {
        FileHandle out = open_deny_share_write(path);
        ASSERT_TRUE(out.is_open());
        // The file is emptied by the open itself, before any write, so no tail of the old content
        // can follow "abc".
        EXPECT_EQ(out.length(), 0);
        ASSERT_TRUE(out.write_all("abc", 3));
        EXPECT_TRUE(out.close());
    }
    FileHandle in = open_deny_share_read(path);
    char buf[8] = {};
    // Asking for 8 bytes and getting 3 is no error; the end of the file shows as a count of 0 on
    // the next call.
    EXPECT_EQ(in.read_up_to(buf, sizeof buf), 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
    EXPECT_EQ(in.read_up_to(buf, sizeof buf), 0);

    EXPECT_FALSE(open_deny_share_read(dir.file("missing")).is_open());
    FileHandle created = open_deny_share_write(dir.file("new.bin"));
    EXPECT_TRUE(created.is_open());
}

}  // namespace
