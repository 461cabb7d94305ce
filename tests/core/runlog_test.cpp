// Run logs: written record by record by separate objects, checked byte by byte, read back.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/run_log.h"
#include "temp_folder.h"
#include "plat/msgbox.h"

namespace {

using Texts = std::vector<std::string>;

// The result starts at -1, which cannot be mistaken for Load's answers of 0 or 1.
struct Loaded {
    int result = -1;
    std::string scenario;
    std::string date;
    std::vector<Texts> decisions;
    std::vector<Texts> part_sums;
    std::vector<LogSummary> summaries;
};

// The arrays are returned even when Load answers 0, so a test can see what a failed load had
// already appended.
Loaded load(const std::string& path) {
    Loaded l;
    l.result = LogFile(path).Load(l.scenario, l.date, l.decisions, l.part_sums, l.summaries);
    return l;
}

class RunLog : public ::testing::Test {
protected:
    // Scripted boxes are recorded for the tests to inspect. The record is shared by the whole
    // process, so it is emptied before each test.
    void SetUp() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
    }
    const std::vector<plat::testing::ShownMessageBox>& boxes() const {
        return plat::testing::shown_message_boxes();
    }
    // A log file holding exactly this plain text, scrambled from the given start bytes.
    std::string write_plain(const std::string& name, const std::string& plain, uint8_t a = 3, uint8_t b = 250) {
        // Scramble's result already begins with the two start bytes, so it is stored as the whole
        // file.
        return tmp.put(name, LogFile::Scramble(plain, a, b));
    }
    TempFolder tmp;
};

// A new object for each call means nothing can be carried over in memory: every append has to pick
// up the chain from the bytes already on disk.
TEST_F(RunLog, RecordsWrittenBySeparateObjectsReadBack) {
    const std::string path = tmp.file("scen.000");
    EXPECT_EQ(LogFile(path).WriteHeader("scen.vkb", "11/06/24", "12345", 1000, 77), 1);
    EXPECT_EQ(LogFile(path).AddAction("Mrk", "02/01/98", "Price", "AA", "10.00", "12.00"), 1);
    EXPECT_EQ(LogFile(path).AddPolicy("Prc", "03/01/98", "PrcPolicy", "RM1", "MRP", "ROP"), 1);
    EXPECT_EQ(LogFile(path).AddPartSum("01/02/98", "1500", "200", "150", "85"), 1);
    EXPECT_EQ(LogFile(path).AddAction("Prd", "04/02/98", "AddExtraShift", "M1", "0", "1"), 1);
    // The items are passed and read back as one flat list, here a name followed by its value, and
    // are stored after a count of texts, not of pairs.
    EXPECT_EQ(LogFile(path).AddSummary("31/12/98", "9000", "700", "650", "90", {"AA", "95", "AB", "80"}), 1);

    const Loaded l = load(path);
    ASSERT_EQ(l.result, 1);
    EXPECT_EQ(l.scenario, "scen.vkb");
    EXPECT_EQ(l.date, "11/06/24");
    ASSERT_EQ(l.decisions.size(), 3u);   // actions and policies in one array, in file order
    EXPECT_EQ(l.decisions[0], (Texts{"Mrk", "02/01/98", "Price", "AA", "10.00", "12.00"}));
    EXPECT_EQ(l.decisions[1], (Texts{"Prc", "03/01/98", "PrcPolicy", "RM1", "MRP", "ROP"}));
    EXPECT_EQ(l.decisions[2], (Texts{"Prd", "04/02/98", "AddExtraShift", "M1", "0", "1"}));
    ASSERT_EQ(l.part_sums.size(), 1u);
    EXPECT_EQ(l.part_sums[0], (Texts{"01/02/98", "1500", "200", "150", "85"}));
    ASSERT_EQ(l.summaries.size(), 1u);
    EXPECT_EQ(l.summaries[0].fields, (Texts{"31/12/98", "9000", "700", "650", "90"}));
    EXPECT_EQ(l.summaries[0].items, (Texts{"AA", "95", "AB", "80"}));
    EXPECT_TRUE(boxes().empty());
}

// Each stored byte is the plain byte plus the two stored bytes before it plus the bias, kept to 8
// bits. Appending therefore needs only the last two bytes of the file, and the chain must run on
// across record borders without a restart.
TEST_F(RunLog, TheChainHoldsByteByByteFromTheFileAlone) {
    const std::string path = tmp.file("scen.001");
    ASSERT_EQ(LogFile(path).WriteHeader("scen.vkb", "01/02/98", "42", 5, 300), 1);
    ASSERT_EQ(LogFile(path).AddAction("Mrk", "02/01/98", "QLT", "AA", "5", "4"), 1);
    ASSERT_EQ(LogFile(path).AddSummary("03/01/98", "1", "2", "3", "4", {}), 1);
    // A record is a mark with its kind, then one field to a line. A summary also carries its item
    // count, written as 0 even when there are no items.
    const std::string plain = "scen.vkb\n01/02/98\n42\n"
                              "`action\nMrk\n02/01/98\nQLT\nAA\n5\n4\n"
                              "`summary\n03/01/98\n1\n2\n3\n4\n0\n";

    const std::string f = TempFolder::read_path(path);
    ASSERT_EQ(f.size(), plain.size() + 2);
    EXPECT_EQ(static_cast<uint8_t>(f[0]), static_cast<uint8_t>(5 - LOG_CHAIN_BIAS));
    // A start value beyond a byte keeps only its low 8 bits, so 300 counts as 44 before the bias
    // is taken off.
    EXPECT_EQ(static_cast<uint8_t>(f[1]), static_cast<uint8_t>(300 - LOG_CHAIN_BIAS));
    for (size_t i = 0; i < plain.size(); ++i) {
        const uint8_t expected = static_cast<uint8_t>(plain[i]) + static_cast<uint8_t>(f[i]) +
                                 static_cast<uint8_t>(f[i + 1]) + LOG_CHAIN_BIAS;
        // The first text byte sits at position 2, after the two start bytes, so byte i of the text
        // is checked at i + 2.
        ASSERT_EQ(static_cast<uint8_t>(f[i + 2]), expected) << "byte " << i + 2;
    }
    EXPECT_EQ(LogFile::Unscramble(f), plain);
}

// The swapped start bytes have the same sum, so the first text byte is stored alike in both logs.
// The second takes in only one of them, and from there the logs differ.
TEST_F(RunLog, StartBytesMakeEachLogDifferent) {
    const std::string text = "scen.vkb\n01/02/98\n42\n`action\nMrk\n";
    const std::string a = LogFile::Scramble(text, 1, 2);
    const std::string b = LogFile::Scramble(text, 2, 1);
    EXPECT_NE(a, b);
    EXPECT_NE(a.substr(2), b.substr(2));
    EXPECT_EQ(LogFile::Unscramble(a), text);
    EXPECT_EQ(LogFile::Unscramble(b), text);
    EXPECT_NE(a.substr(2, 8), text.substr(0, 8));   // the stored bytes are not the text
}

// A line end closes a field and a backtick opens a record, so either inside a value would split it
// on reading. Each is replaced by one space, which is why "x\n`y" comes back with two, and an
// empty value becomes "---" so that its line still holds something.
TEST_F(RunLog, FieldsAreCleanedSoTheReaderFindsThemAgain) {
    const std::string path = tmp.file("scen.002");
    ASSERT_EQ(LogFile(path).WriteHeader("", "d", "1", 1, 2), 1);
    ASSERT_EQ(LogFile(path).AddAction("Mrk", "", "two\nlines", "a`b", "", "new"), 1);
    ASSERT_EQ(LogFile(path).AddSummary("d", "1", "2", "3", "4", {"", "x\n`y"}), 1);
    const Loaded l = load(path);
    ASSERT_EQ(l.result, 1);
    EXPECT_EQ(l.scenario, "---");
    ASSERT_EQ(l.decisions.size(), 1u);
    EXPECT_EQ(l.decisions[0], (Texts{"Mrk", "---", "two lines", "a b", "---", "new"}));
    EXPECT_EQ(l.summaries[0].items, (Texts{"---", "x  y"}));
}

// A log with records but no summary yet still loads, with a summary of five "---" fields and no
// items.
TEST_F(RunLog, SummaryStandInAndCounts) {
    const std::string path = tmp.file("scen.003");
    ASSERT_EQ(LogFile(path).WriteHeader("s", "d", "1", 1, 2), 1);
    ASSERT_EQ(LogFile(path).AddPartSum("d", "1", "2", "3", "4"), 1);
    Loaded l = load(path);
    ASSERT_EQ(l.result, 1);
    ASSERT_EQ(l.summaries.size(), 1u);
    EXPECT_EQ(l.summaries[0].fields, (Texts{"---", "---", "---", "---", "---"}));
    EXPECT_TRUE(l.summaries[0].items.empty());

    ASSERT_EQ(LogFile(path).AddSummary("d", "1", "2", "3", "4", {}), 1);
    l = load(path);
    ASSERT_EQ(l.result, 1);
    EXPECT_EQ(l.summaries[0].fields, (Texts{"d", "1", "2", "3", "4"}));
    EXPECT_TRUE(l.summaries[0].items.empty());
}

TEST_F(RunLog, ReadingStopsAtTheSummary) {
    // The action after the summary is complete and would load on its own, so its absence shows
    // that nothing is read past the summary.
    const std::string path = write_plain("scen.004", "s\nd\n1\n`summary\nd\n1\n2\n3\n4\n1\nAA\n`action\nMrk\nd\nk\no\nold\nnew\n");
    const Loaded l = load(path);
    ASSERT_EQ(l.result, 1);
    EXPECT_TRUE(l.decisions.empty());
    EXPECT_EQ(l.summaries[0].items, (Texts{"AA"}));
}

// A log with no record after its header answers 0, and so do one with only the two start bytes, an
// empty one and a missing one. None of them counts as corrupt, so no box is shown.
TEST_F(RunLog, HeaderOnlyShortAndMissingLogsFailSilently) {
    const std::string path = tmp.file("scen.005");
    ASSERT_EQ(LogFile(path).WriteHeader("s", "d", "1", 1, 2), 1);
    EXPECT_EQ(load(path).result, 0);
    EXPECT_EQ(load(tmp.put("two.log", "ab")).result, 0);
    EXPECT_EQ(load(tmp.put("zero.log", "")).result, 0);
    EXPECT_EQ(load(tmp.file("missing.log")).result, 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RunLog, CorruptLogsAreRefusedWithTheirBox) {
    const std::string header = "s\nd\n1\n";
    // Six fields make a complete action, so the cases that use them fail for the reason in their
    // name and not for a short record.
    const std::string fields6 = "a\nb\nc\nd\ne\nf\n";
    // Two boxes are told apart. A record whose kind, fields or count are wrong gets the first; a
    // mark with no text behind it, or no header text before the first mark, gets the second. An
    // item count larger than the items present, such as 3 with only x and y, is refused too.
    const struct {
        const char* name;
        std::string plain;
        const char* text;
        const char* caption;
    } cases[] = {
        {"unknown kind", header + "`sale\n" + fields6, "Error - File Corrupted!!!", "ERROR"},
        {"kind in other case", header + "`Action\n" + fields6, "Error - File Corrupted!!!", "ERROR"},
        {"short action", header + "`action\na\nb\nc\n", "Error - File Corrupted!!!", "ERROR"},
        {"short part_sum", header + "`part_sum\na\nb\n", "Error - File Corrupted!!!", "ERROR"},
        {"count not a number", header + "`summary\n1\n2\n3\n4\n5\nmany\nx\n", "Error - File Corrupted!!!", "ERROR"},
        {"negative count", header + "`summary\n1\n2\n3\n4\n5\n-1\n", "Error - File Corrupted!!!", "ERROR"},
        {"count past the fields", header + "`summary\n1\n2\n3\n4\n5\n3\nx\ny\n", "Error - File Corrupted!!!", "ERROR"},
        {"summary without count", header + "`summary\n1\n2\n3\n4\n5\n", "Error - File Corrupted!!!", "ERROR"},
        {"short header", "s\nd\n`action\n" + fields6, "Error - File Corrupted!!!", "ERROR"},
        {"empty record", header + "``action\n" + fields6, "Error in Log File", "File Corrupted!"},
        {"mark at the end", header + "`action\n" + fields6 + "`", "Error in Log File", "File Corrupted!"},
        {"empty header", "`action\n" + fields6, "Error in Log File", "File Corrupted!"},
    };
    for (const auto& c : cases) {
        // The record of boxes grows from case to case, so it is emptied here to let the size check
        // prove exactly one box for each file.
        plat::testing::clear_shown_message_boxes();
        const Loaded l = load(write_plain("bad.log", c.plain));
        EXPECT_EQ(l.result, 0) << c.name;
        ASSERT_EQ(boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes()[0].text, c.text) << c.name;
        EXPECT_EQ(boxes()[0].caption, c.caption) << c.name;
        EXPECT_EQ(boxes()[0].owner, 0u) << c.name;
    }
}

TEST_F(RunLog, RecordLengthLimit) {
    // A record text runs from after its mark up to the next mark.
    const std::string header = "s\nd\n1\n";
    const std::string start = "action\na\nb\nc\nd\ne\n";
    // The last field is padded until the whole text, its final line end included, has the wanted
    // length. The start takes 17 characters, so a length of 1999 needs 1981 of padding.
    const auto record_of = [&](size_t length) { return start + std::string(length - start.size() - 1, 'x') + "\n"; };

    // 1999 characters is the longest record text accepted; one more is refused with a box of its
    // own.
    const Loaded fits = load(write_plain("fits.log", header + "`" + record_of(1999)));
    EXPECT_EQ(fits.result, 1);
    ASSERT_EQ(fits.decisions.size(), 1u);
    EXPECT_EQ(fits.decisions[0][5].size(), 1999 - start.size() - 1);
    EXPECT_TRUE(boxes().empty());

    const Loaded too_long = load(write_plain("long.log", header + "`" + record_of(2000)));
    EXPECT_EQ(too_long.result, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Something is wrong with the log file");
    EXPECT_EQ(boxes()[0].caption, "File Corrupted!");
}

// Load adds records to the caller's arrays as it reads them and does not take them back when a
// later one is bad. A caller must not assume empty arrays after an answer of 0.
TEST_F(RunLog, AFailedLoadKeepsWhatItAppended) {
    const Loaded l = load(write_plain("half.log", "s\nd\n1\n`action\na\nb\nc\nd\ne\nf\n`junk\n"));
    EXPECT_EQ(l.result, 0);
    EXPECT_EQ(l.decisions.size(), 1u);
    EXPECT_TRUE(l.summaries.empty());
}

// An append continues from the last two stored bytes, so a file with fewer has nothing to chain
// from. The one-byte file must come through unchanged.
TEST_F(RunLog, AppendingWithoutAChainFails) {
    const std::string missing = tmp.file("scen.010");
    EXPECT_EQ(LogFile(missing).AddAction("Mrk", "d", "k", "o", "1", "2"), 0);
    EXPECT_TRUE(std::filesystem::exists(missing));   // left behind, empty
    EXPECT_EQ(std::filesystem::file_size(missing), 0u);
    EXPECT_EQ(LogFile(tmp.put("one.log", "x")).AddPartSum("d", "1", "2", "3", "4"), 0);
    ASSERT_EQ(boxes().size(), 2u);
    for (const auto& box : boxes()) {
        EXPECT_EQ(box.text, "ERROR - problems opening log file");
        EXPECT_EQ(box.caption, "Error in file system");
    }
    EXPECT_EQ(TempFolder::read_path(tmp.file("one.log")), "x");
}

TEST_F(RunLog, SaveFailuresAnswerZero) {
    EXPECT_EQ(LogFile(tmp.file("no/folder/scen.000")).WriteHeader("s", "d", "1", 1, 2), 0);
    EXPECT_EQ(LogFile(tmp.file("no/folder/scen.000")).AddAction("a", "b", "c", "d", "e", "f"), 0);
    // /dev/full can be opened but refuses every write for lack of space, which separates a failed
    // write from a failed open.
    EXPECT_EQ(LogFile("/dev/full").WriteHeader("s", "d", "1", 1, 2), 0);
    EXPECT_EQ(LogFile("/dev/full").AddAction("a", "b", "c", "d", "e", "f"), 0);

    // Room for the two start bytes only: the text itself comes short.
    const std::string path = tmp.file("cut.000");
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that WriteHeader can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit two = saved;
    // Only the soft limit is lowered; the hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    two.rlim_cur = 2;
    setrlimit(RLIMIT_FSIZE, &two);
    const int result = LogFile(path).WriteHeader("scenario", "d", "1", 1, 2);
    // The limit and the signal handling apply to the whole process, so both are restored before
    // anything is checked.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);

    // One text for each failing call above, in order. The missing folder gives the same text
    // twice, but on the full device WriteHeader and AddAction report differently.
    const char* expected[] = {
        "ERROR - Couldn't open requested log file", "ERROR - Couldn't open requested log file",
        "ERROR - Couldn't write log file", "ERROR - problems saving log file",
        "ERROR - problems saving log file",
    };
    ASSERT_EQ(boxes().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(boxes()[i].text, expected[i]) << i;
        EXPECT_EQ(boxes()[i].caption, "Error in file system") << i;
    }
}

// The body has to bring its own line ends; only the mark and the kind's line are put before it.
TEST_F(RunLog, FormatRecord) {
    EXPECT_EQ(LogFile::FormatRecord("action", "a\nb\n"), "`action\na\nb\n");
}

}  // namespace
