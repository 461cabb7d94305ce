// State files: golden bytes of the typed fields and the list form, locking, and every check
// that makes a short or corrupt file fail instead of loading half old.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "core/bin_file.h"
#include "core/file_faults.h"
#include "core/state_codec.h"
#include "hex_bytes.h"
#include "temp_folder.h"

namespace {

// A 12-byte record whose destruction is counted, so the list paths show what they deleted.
struct Rec {
    // Static, so the count outlives the records. SetUp sets it back to 0 for each test.
    static int destroyed;
    int32_t id = 0;
    float value = 0;
    int16_t a = 0;
    int16_t b = 0;
    ~Rec() { ++destroyed; }
};
int Rec::destroyed = 0;

// The order of the field calls is the order of the bytes in the file: 4 + 4 + 2 + 2 = 12 per
// record.
StateLayout<Rec> rec_layout() {
    StateLayout<Rec> layout;
    layout.field(&Rec::id).field(&Rec::value).field(&Rec::a).field(&Rec::b);
    return layout;
}

using RecList = NamedListOf<Rec>;

// The record is on the heap because the lists that receive it are created with 1 as their third
// argument and delete their elements.
Rec* make_rec(int32_t id, float value, int16_t a, int16_t b) {
    Rec* r = new Rec;
    r->id = id;
    r->value = value;
    r->a = a;
    r->b = b;
    return r;
}

class BinFileTest : public ::testing::Test {
protected:
    void SetUp() override { Rec::destroyed = 0; }
    TempFolder dir;
};

// Numbers are stored low byte first. Text fills its fixed width: "AB" in 4 bytes is padded with
// zeros, while "TOOLONG" in 3 becomes "TOO" with no terminator. A date is five 16-bit values, so
// 103 appears as 67 00.
TEST_F(BinFileTest, TypedFieldsHaveTheirGoldenBytesAndReadBack) {
    const std::string path = dir.file("fields.bin");
    {
        BinFile out;
        ASSERT_TRUE(out.Create(path));
        EXPECT_TRUE(out.WriteI16(-2));
        EXPECT_TRUE(out.WriteU16(0xBEEF));
        EXPECT_TRUE(out.WriteI32(0x01020304));
        EXPECT_TRUE(out.WriteF32(1.5f));
        EXPECT_TRUE(out.WriteF64(-2.0));
        EXPECT_TRUE(out.WriteText("AB", 4));
        EXPECT_TRUE(out.WriteText("TOOLONG", 3));
        EXPECT_TRUE(out.WriteDate(SimTime{103, 7, 1, 8, 5}));
        EXPECT_TRUE(out.Close());
    }
    EXPECT_EQ(hex(dir.read("fields.bin")),
              "FE FF EF BE 04 03 02 01 00 00 C0 3F 00 00 00 00 00 00 00 C0 41 42 00 00 54 4F 4F "
              "67 00 07 00 01 00 08 00 05 00");

    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    // The sum of the fields: 2 + 2 + 4 + 4 + 8 + 4 + 3 + 10 = 37.
    EXPECT_EQ(in.Length(), 37);
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    float f32 = 0;
    double f64 = 0;
    std::string text, cut;
    SimTime date;
    EXPECT_TRUE(in.ReadI16(i16));
    EXPECT_TRUE(in.ReadU16(u16));
    EXPECT_TRUE(in.ReadI32(i32));
    EXPECT_TRUE(in.ReadF32(f32));
    EXPECT_TRUE(in.ReadF64(f64));
    EXPECT_TRUE(in.ReadText(text, 4));
    // The field is full and has no zero at its end, so the read must stop at the given width.
    EXPECT_TRUE(in.ReadText(cut, 3));
    EXPECT_TRUE(in.ReadDate(date));
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(i32, 0x01020304);
    EXPECT_EQ(f32, 1.5f);
    EXPECT_EQ(f64, -2.0);
    EXPECT_EQ(text, "AB");
    EXPECT_EQ(cut, "TOO");
    EXPECT_EQ(date, (SimTime{103, 7, 1, 8, 5}));
    EXPECT_TRUE(in.Close());
}

TEST_F(BinFileTest, ListFormRoundTripsRecordsInOrder) {
    const std::string path = dir.file("list.bin");
    {
        RecList list(4, 4, 1, "Recs");
        list.Append(make_rec(1, 0.5f, 2, 3));
        list.Append(make_rec(-1, -1.0f, -2, -3));
        // The extreme values of the integer fields show that sign and width survive the round
        // trip.
        list.Append(make_rec(0x7FFFFFFF, 100.25f, 0x7FFF, -0x8000));
        BinFile out;
        ASSERT_TRUE(out.Create(path));
        ASSERT_TRUE(out.WriteList(list, rec_layout()));
        ASSERT_TRUE(out.Close());
    }
    const std::string bytes = dir.read("list.bin");
    // A 16-bit count and then three records of 12 bytes, with no padding between them.
    ASSERT_EQ(bytes.size(), 2u + 36u);
    // The count 3, then the first record: id 1, 0.5 as 00 00 00 3F, then 2 and 3.
    EXPECT_EQ(hex(bytes.substr(0, 14)), "03 00 01 00 00 00 00 00 00 3F 02 00 03 00");

    RecList back(2, 2, 1, "Recs");
    back.Append(make_rec(9, 9, 9, 9));  // what the list held before is deleted
    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    ASSERT_TRUE(in.ReadList(back, rec_layout(), 10, kCurrentStateVersion));
    EXPECT_TRUE(in.Close());
    EXPECT_EQ(Rec::destroyed, 4);  // the three written, then the old one
    ASSERT_EQ(back.count(), 3);
    EXPECT_EQ(back.Get(0)->id, 1);
    EXPECT_EQ(back.Get(1)->b, -3);
    EXPECT_EQ(back.Get(2)->value, 100.25f);
    EXPECT_EQ(back.Get(2)->b, -0x8000);
}

// An empty list is just its count, 0. Reading it replaces the contents instead of adding to them,
// so both old records are deleted, as the counter shows.
TEST_F(BinFileTest, EmptyListIsTwoZeroBytesAndEmptiesTheListRead) {
    const std::string path = dir.file("empty.bin");
    {
        RecList none(1, 1, 1);
        BinFile out;
        ASSERT_TRUE(out.Create(path));
        ASSERT_TRUE(out.WriteList(none, rec_layout()));
        ASSERT_TRUE(out.Close());
    }
    EXPECT_EQ(dir.read("empty.bin"), std::string(2, '\0'));
    RecList list(2, 2, 1);
    list.Append(make_rec(1, 1, 1, 1));
    list.Append(make_rec(2, 2, 2, 2));
    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    EXPECT_TRUE(in.ReadList(list, rec_layout(), 5, kCurrentStateVersion));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(Rec::destroyed, 2);
}

// Each file below is corrupt or cut short: the read fails, the file stays failed, Close says so.
TEST_F(BinFileTest, ShortOrCorruptListsFail) {
    struct Case {
        const char* what;
        std::string bytes;
        int16_t max;
        // Whole records read before the failure stay in the list, so a caller must check the
        // result and not the count.
        int16_t count_after;
    };
    const std::string rec(12, '\x01');
    // The lengths are given explicitly because the strings contain zero bytes. A count of 0x0B is
    // 11, one above the maximum of 10. 0x7FFF equals its maximum of 32767 and passes that check,
    // so the read fails at the first record instead.
    const Case cases[] = {
        {"count cut short", std::string("\x03", 1), 10, 0},
        {"count negative", std::string("\xFF\xFF", 2), 10, 0},
        {"count above the maximum", std::string("\x0B\x00", 2), 10, 0},
        {"fewer records than the count", std::string("\x03\x00", 2) + rec, 10, 1},
        {"last record cut short", std::string("\x02\x00", 2) + rec + rec.substr(0, 11), 10, 1},
        {"huge count, nothing behind it", std::string("\xFF\x7F", 2), 32767, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.put("bad.bin", c.bytes);
        RecList list(2, 2, 1);
        BinFile in;
        ASSERT_TRUE(in.OpenRead(path));
        EXPECT_FALSE(in.ReadList(list, rec_layout(), c.max, kCurrentStateVersion));
        EXPECT_EQ(list.count(), c.count_after);
        int16_t more = 0;
        EXPECT_FALSE(in.ReadI16(more));  // failed for good
        EXPECT_FALSE(in.Close());
    }
}

// Three bytes hold one 16-bit value and half of another. The first read gives 1, the second fails,
// and Close reports it as well.
TEST_F(BinFileTest, ReadPastTheEndFailsAndLaterReadsToo) {
    const std::string path = dir.put("short.bin", std::string("\x01\x00\x02", 3));
    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    int16_t first = 0;
    int16_t second = 0;
    EXPECT_TRUE(in.ReadI16(first));
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(in.ReadI16(second));
    EXPECT_TRUE(in.Failed());
    EXPECT_FALSE(in.Close());
    // A new open starts afresh.
    ASSERT_TRUE(in.OpenRead(path));
    EXPECT_TRUE(in.ReadI16(first));
    EXPECT_TRUE(in.Close());
}

// The third list argument is 0 here, so the list does not delete its elements. That is needed
// because kept lives on the stack.
TEST_F(BinFileTest, NullElementRefusesTheListBeforeWritingIt) {
    RecList list(2, 2, 0);
    Rec kept;
    list.Append(&kept);
    list.Append(nullptr);
    BinFile out;
    ASSERT_TRUE(out.Create(dir.file("null.bin")));
    EXPECT_FALSE(out.WriteList(list, rec_layout()));
    EXPECT_FALSE(out.Close());
    // The null comes second, yet neither the count nor the first record was written, so the
    // elements are checked before any output.
    EXPECT_EQ(dir.read("null.bin"), "");
}

TEST_F(BinFileTest, CreateCutsAnExistingFile) {
    const std::string path = dir.put("old.MRK", std::string(100, 'x'));
    BinFile out;
    ASSERT_TRUE(out.Create(path));
    // The length is 0 before anything is written: the 100 old bytes are cut off, not merely
    // overwritten from the start.
    EXPECT_EQ(out.Length(), 0);
    ASSERT_TRUE(out.WriteI16(7));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(dir.read("old.MRK"), std::string("\x07\x00", 2));
}

TEST_F(BinFileTest, SecondOpenIsRefusedInThisProcessAndAnother) {
    const std::string path = dir.put("held.PRC", "abcd");
    BinFile first;
    ASSERT_TRUE(first.OpenRead(path));
    BinFile second;
    EXPECT_FALSE(second.OpenRead(path));
    EXPECT_FALSE(second.Create(path));
    // The refused Create must not have cut the file, so the lock has to be won before the contents
    // are touched.
    EXPECT_EQ(dir.read("held.PRC"), "abcd");

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BinFile other;
        // _exit ends the child without running the test framework's exit code or the parent's
        // copied destructors. Status 0 means that the open was refused.
        _exit(other.OpenRead(path) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process opened a held file";

    EXPECT_TRUE(first.Close());
    // Once the holder closes, an object whose earlier opens failed can still open the file.
    EXPECT_TRUE(second.OpenRead(path));
}

// The destructor releases the lock without a call to Close. Otherwise the second open would be
// refused, as in the test above.
TEST_F(BinFileTest, DestroyedWhileOpenLetsGoOfTheFile) {
    const std::string path = dir.put("s.FNC", "x");
    {
        BinFile forgotten;
        ASSERT_TRUE(forgotten.OpenRead(path));
    }
    BinFile again;
    EXPECT_TRUE(again.OpenRead(path));
}

TEST_F(BinFileTest, ShortWriteIsReported) {
    // A file size limit makes the disk refuse the bytes past it, as a full disk would.
    const std::string path = dir.file("full.bin");
    // The limit applies to the whole process and, with the hard limit lowered too, cannot in
    // general be raised again. A child takes it so that the test program keeps its own limits.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. When it is ignored, the write past the limit
        // returns to the caller as short or failed.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        BinFile out;
        if (!out.Create(path)) _exit(2);
        bool first = out.Write("0123456789ABCDEF", 16);
        bool later = out.WriteI16(1);
        bool closed = out.Close();
        // Status 0 needs the cut write, the write after it and Close all to report failure. 1
        // means that one of them claimed success, and 2 that the file could not be created.
        _exit(!first && !later && !closed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a cut write looked whole";
}

// The layer's own limit stands for a disk that fills up where the system's limit cannot be
// had: the bytes up to it arrive, the rest are refused and the file reports it.
TEST_F(BinFileTest, AWriteLimitOfTheFileLayerCutsTheFileAsAFullDiskDoes) {
    const std::string path = dir.file("full.bin");
    BinFile out;
    ASSERT_TRUE(out.Create(path));
    // Set after Create, so the limit of 10 cuts the 16 byte write that follows.
    core_testing::limit_written_bytes(10);
    const bool first = out.Write("0123456789ABCDEF", 16);
    const bool later = out.WriteI16(1);
    // The limit is lifted before any check. The results were kept in variables, so a failed check
    // cannot leave the limit in force for later tests.
    core_testing::clear_file_faults();
    EXPECT_FALSE(first);
    EXPECT_FALSE(later);
    // Close still fails although the limit is gone: the file remembers the failed write.
    EXPECT_FALSE(out.Close());
    EXPECT_EQ(TempFolder::read_path(path), "0123456789");
}

// The first cause is kept until the file is closed, and a new open starts with none. Fail without
// a text supplies a general reason of its own.
TEST_F(BinFileTest, AFailedFileTellsWhyUntilItIsClosed) {
    const std::string path = dir.put("short.bin", std::string("\x01\x00\x02", 3));
    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    int32_t value = 0;
    EXPECT_EQ(in.FailureCause(), "");
    // Four bytes are asked of a file that has three, so the file itself records the cause before
    // Fail is called.
    EXPECT_FALSE(in.ReadI32(value));
    // A loader's own reason after a short read does not hide it.
    in.Fail("the count");
    EXPECT_EQ(in.FailureCause(), "it ends too early");
    in.Close();
    ASSERT_TRUE(in.OpenRead(path));
    EXPECT_EQ(in.FailureCause(), "");
    in.Fail("the count");
    EXPECT_EQ(in.FailureCause(), "the count");
    in.Close();
    ASSERT_TRUE(in.OpenRead(path));
    in.Fail();
    EXPECT_EQ(in.FailureCause(), "a value out of range");
    in.Close();
}

}  // namespace
