// Point files: the VEC layout both ways, raw binary and text vectors, the loaders' errors, and
// a set left as it was by any failed load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "graph_window.h"
#include "graphlib/errors.h"
#include "graphlib/graph_table.h"
#include "graphlib/point_files.h"
#include "temp_folder.h"

namespace {

using graphtest::BoundGraph;

const std::string kDir = std::string(VOSK_FIXTURES) + "/graphlib/";
std::string fixture(const char* name) { return kDir + name; }

ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }
// Returns a reference into the live model, not a copy. A test can hold it over several loads and
// see each new count and vector through it.
const ktp::GraphSet& set_of(const BoundGraph& b, int id) { return *ktp::find_graph_set(model(b), id); }

// Binary mode keeps line ends as they are, so files compare byte for byte. A file that cannot be
// opened gives an empty string, so two unreadable files would compare equal.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The Ktp loaders return an error as ktp::error_code(number), while read_vec_file and
// write_vec_file return the bare number. The cast matches the loaders' int32_t; KtpGetLastError
// gives the same value unsigned.
int32_t code(int number) { return static_cast<int32_t>(ktp::error_code(number)); }

// GoogleTest builds a fresh fixture for each test, so each one starts with set 1 holding the
// points (0, 10) and (1, 11).
struct PointFiles : ::testing::Test {
    BoundGraph b;
    void SetUp() override {
        KtpSetRunMode(b.graph, 0);  // errors are stored, not shown
        KtpAddEmptyGraphSet(b.graph, 1);
        // A set with two points, to see it kept after failures.
        for (int i = 0; i < 2; ++i) {
            const double x = i, y = 10 + i;
            KtpAddPoint(b.graph, 1, &x, &y);
        }
    }
    // Looks for the marks left by SetUp. A failed ASSERT leaves this helper but not the calling
    // test, which goes on with its next step.
    void expect_set_untouched() {
        const ktp::GraphSet& s = set_of(b, 1);
        ASSERT_EQ(s.point_count, 2);
        EXPECT_EQ(s.y->get(1), 11);
    }
};

// Success is 1 here and from KtpLoadBINFile, but 0 from KtpLoadTextVector and KtpLoadBinVector.
// The kinds of X and Y are independent: 0 and 2 in the same file.
TEST_F(PointFiles, AVecFileLoadsItsPointsKeepingItsNarrowerKind) {
    EXPECT_EQ(KtpLoadVECFile(b.graph, 1, fixture("three.vec").c_str()), 1);
    const ktp::GraphSet& s = set_of(b, 1);
    ASSERT_EQ(s.point_count, 3);
    EXPECT_EQ(s.x->kind(), 0);
    EXPECT_EQ(s.y->kind(), 2);
    EXPECT_EQ(s.x->get(2), 3);
    EXPECT_EQ(s.y->get(0), 1.5);
    EXPECT_EQ(s.y->get(2), 4.25);
}

TEST_F(PointFiles, TheWriterGivesTheGoldenBytesAndReadsBack) {
    TempFolder folder;
    const std::string path = folder.path() + "/out.vec";
    ktp::LoadedVectors loaded;
    ASSERT_EQ(ktp::read_vec_file(fixture("three.vec").c_str(), loaded), 0);
    ASSERT_EQ(ktp::write_vec_file(path.c_str(), 3, loaded.x.get(), loaded.y.get()), 0);
    // Compared before the failing writes below, because the next one uses the same path.
    EXPECT_EQ(file_bytes(path), file_bytes(fixture("three.vec")));
    EXPECT_EQ(ktp::write_vec_file(path.c_str(), 4, loaded.x.get(), loaded.y.get()), 3);  // too short
    EXPECT_EQ(ktp::write_vec_file((folder.path() + "/no/such/dir/x.vec").c_str(), 3, loaded.x.get(),
                                  loaded.y.get()),
              1);
}

// The set is checked after each failure and not once at the end, so a load that changes the set
// before it finds its error shows up at the file that caused it.
TEST_F(PointFiles, EachVecErrorHasItsNumberAndLeavesTheSetAsItWas) {
    struct Case {
        const char* file;
        int error;
    };
    const Case cases[] = {{"missing.vec", 9},     {"bad_magic.vec", 10},  {"zero_count.vec", 13},
                          {"lying_count.vec", 11}, {"five_lf.txt", 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(KtpLoadVECFile(b.graph, 1, fixture(c.file).c_str()), code(c.error)) << c.file;
        EXPECT_EQ(KtpGetLastError(b.graph), static_cast<uint32_t>(code(c.error)));
        expect_set_untouched();
    }
    EXPECT_EQ(KtpLoadVECFile(b.graph, 99, fixture("three.vec").c_str()), code(5));
    // The graph's X and Y types limit what may be loaded: under X type 0, a file with a double X
    // gives 14. X goes back to 2 before Y is narrowed, so that the last load fails on Y, with 15.
    KtpSetXType(b.graph, 0, 0);
    EXPECT_EQ(KtpLoadVECFile(b.graph, 1, fixture("double_x.vec").c_str()), code(14));
    expect_set_untouched();
    KtpSetXType(b.graph, 2, 0);
    KtpSetYType(b.graph, 1, 0);
    EXPECT_EQ(KtpLoadVECFile(b.graph, 1, fixture("three.vec").c_str()), code(15));
    expect_set_untouched();
}

// The offset counts bytes, so 8 skips a header in front of the doubles (type 4), and a count of -1
// reads to the end. X is filled with the index: element 99 is 99.
TEST_F(PointFiles, RawBinaryFilesReadEachTypeFromAnOffset) {
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, fixture("hundred.bin").c_str(), 8, 4, -1, 0), 1);
    const ktp::GraphSet& s = set_of(b, 1);
    ASSERT_EQ(s.point_count, 100);
    EXPECT_EQ(s.x->kind(), 0);
    EXPECT_EQ(s.x->get(99), 99);
    EXPECT_EQ(s.y->get(99), 49.5);
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, fixture("hundred.bin").c_str(), 8, 4, 10, 0), 1);
    EXPECT_EQ(s.point_count, 10);

    TempFolder folder;
    const std::string path = folder.path() + "/types.bin";
    {
        // The stream lives in an inner block so that it is flushed and closed before the loader
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        const unsigned char bytes[] = {0xFF, 0x01, 0x80, 0x00, 0x00, 0xC0, 0x3F};  // and a last 0
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        out.put(0);
    }
    struct Case {
        int type, offset;
        int32_t count;
        double first;
        int kind;
    };
    const Case cases[] = {{0, 0, 2, 255, 0}, {1, 1, 1, -32767, 0}, {2, 0, 1, 8389119, 1},
                          {3, 3, 1, 1.5, 2}, {5, 0, 1, 0, 2}};
    for (const Case& c : cases) {
        ASSERT_EQ(KtpLoadBINFile(b.graph, 1, path.c_str(), c.offset, c.type, c.count, 0), 1) << c.type;
        EXPECT_EQ(s.y->kind(), c.kind) << c.type;
        EXPECT_EQ(s.point_count, c.count) << c.type;
        if (c.type != 5) { EXPECT_EQ(s.y->get(0), c.first) << c.type; }
    }
    KtpSetYType(b.graph, 0, 0);
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, fixture("hundred.bin").c_str(), 8, 4, -1, 0), code(15));
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, path.c_str(), 0, 6, -1, 0), code(16));
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, path.c_str(), -1, 0, -1, 0), code(16));
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, path.c_str(), 0, 0, -2, 0), code(16));
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, path.c_str(), 100, 0, -1, 0), code(11));
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, "nowhere.bin", 0, 0, -1, 0), code(9));
    EXPECT_EQ(s.point_count, 1);  // the last good load stays
}

TEST_F(PointFiles, ARawBinaryCountTheFileCannotHoldReadsWhatIsThere) {
    // A billion elements asked for: only the file's hundred come, nothing sized by the request.
    EXPECT_EQ(KtpLoadBINFile(b.graph, 1, fixture("hundred.bin").c_str(), 8, 4, 1000000000, 0), 1);
    // The same 100 that a count of -1 gives: too large a count is cut down, not refused.
    EXPECT_EQ(set_of(b, 1).point_count, 100);
}

// X holds the index, so its kind follows the count. 40000 elements exceed 32767, the largest
// signed 16-bit value, and give kind 1; a count of exactly 32767 from the same file still gives
// kind 0.
TEST_F(PointFiles, XKindFollowsTheElementCount) {
    TempFolder folder;
    const std::string path = folder.path() + "/big.bin";
    std::ofstream(path, std::ios::binary) << std::string(40000, '\1');
    ktp::LoadedVectors loaded;
    ASSERT_EQ(ktp::read_bin_file(path.c_str(), 0, 0, -1, loaded), 0);
    EXPECT_EQ(loaded.x->kind(), 1);
    ASSERT_EQ(ktp::read_bin_file(path.c_str(), 0, 0, 32767, loaded), 0);
    EXPECT_EQ(loaded.x->kind(), 0);
}

TEST_F(PointFiles, TextVectorsFromAFirstLineWithAnyLineEnds) {
    for (const char* file : {"five_crlf.txt", "five_lf.txt"}) {
        EXPECT_EQ(KtpLoadTextVector(b.graph, 1, 1, fixture(file).c_str(), 0, 0, 2, 3), 0) << file;
        const ktp::GraphSet& s = set_of(b, 1);
        ASSERT_EQ(s.point_count, 3) << file;
        EXPECT_EQ(s.y->get(0), 12);
        EXPECT_EQ(s.y->get(1), -13);
        EXPECT_EQ(s.y->get(2), 14);
        EXPECT_EQ(s.x->get(2), 2);
    }
    EXPECT_EQ(KtpLoadTextVector(b.graph, 1, 1, fixture("five_lf.txt").c_str(), 0, 0, 0, -1), 0);
    EXPECT_EQ(set_of(b, 1).point_count, 5);
    // X alone: the set keeps no Y vector.
    EXPECT_EQ(KtpLoadTextVector(b.graph, 1, 0, fixture("five_lf.txt").c_str(), 0, 0, 0, -1), 0);
    EXPECT_EQ(set_of(b, 1).y, nullptr);
    EXPECT_EQ(set_of(b, 1).x->get(1), 11.5);
}

TEST_F(PointFiles, ALineOverNineHundredNinetyNineCharactersCountsAsTwo) {
    std::vector<double> values;
    ASSERT_TRUE(ktp::read_text_vector_values(fixture("long_line.txt").c_str(), 0, -1, values));
    EXPECT_EQ(values, (std::vector<double>{7, 8, 9}));
}

// A count of -1 means the rest of the file, but 0 is refused with 16, as are a which of 2, a flag
// of 2 and a first line of -1. Set 7 does not exist, which gives 5.
TEST_F(PointFiles, VectorLoadersReportRefusalsAndLeaveTheSet) {
    struct Case {
        int32_t which, flag, first, count;
        const char* file;
        int error;
    };
    const Case cases[] = {{2, 0, 0, -1, "five_lf.txt", 16}, {1, 2, 0, -1, "five_lf.txt", 16},
                          {1, 0, -1, -1, "five_lf.txt", 16}, {1, 0, 0, 0, "five_lf.txt", 16},
                          {1, 0, 0, -1, "missing.txt", 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(KtpLoadTextVector(b.graph, 1, c.which, fixture(c.file).c_str(), c.flag, 0, c.first, c.count),
                  code(c.error));
        expect_set_untouched();
    }
    EXPECT_EQ(KtpLoadTextVector(b.graph, 7, 1, fixture("five_lf.txt").c_str(), 0, 0, 0, -1), code(5));
    EXPECT_EQ(KtpLoadBinVector(b.graph, 1, 1, fixture("hundred.bin").c_str(), 0, 4, -1), code(16));
    EXPECT_EQ(KtpLoadBinVector(b.graph, 1, 1, fixture("missing.bin").c_str(), 0, 0, -1), code(9));
    EXPECT_EQ(KtpLoadBinVector(b.graph, 1, 1, fixture("hundred.bin").c_str(), 5000, 0, -1), code(11));
    expect_set_untouched();
}

TEST_F(PointFiles, BinaryVectorsReadElementsFromAnElementOffset) {
    // Type 2 (32-bit ints) from element 2 of the header-and-doubles file: 2 elements.
    EXPECT_EQ(KtpLoadBinVector(b.graph, 1, 1, fixture("hundred.bin").c_str(), 200, 2, 2), 0);
    // The offset of 200 counts elements of four bytes, so reading starts at byte 800;
    // KtpLoadBINFile would take the same number as bytes.
    const ktp::GraphSet& s = set_of(b, 1);
    ASSERT_EQ(s.point_count, 2);
    EXPECT_EQ(s.x->get(1), 1);
}

TEST_F(PointFiles, DataSourcesConnectNothing) {
    // An existing set without a connection gives 3, a missing set 5.
    EXPECT_EQ(KtpLoadGraphSetData(b.graph, 1, "q", 0), code(3));
    EXPECT_EQ(KtpLoadGraphSetData(b.graph, 2, "q", 0), code(5));
    EXPECT_EQ(KtpSetGraphSetData(b.graph, 1, 0), code(3));
    EXPECT_EQ(KtpConnectGraphSet(b.graph, 1, 2, 3), 1);
    EXPECT_EQ(KtpDriverConnectGraphSet(b.graph, 1), 1);
    EXPECT_EQ(KtpDisconnectGraphSet(b.graph, 1, 2), 0);
    EXPECT_EQ(KtpSetGraphSetConnectParam(b.graph, 1, 2, 3), 1);
    EXPECT_EQ(KtpGetGraphSetConnectParam(b.graph, 1, 2, 3), 1);
    // A set that were connected would reach the missing driver: error 17, never success.
    ktp::find_graph_set(model(b), 1)->connection = 5;
    EXPECT_EQ(KtpLoadGraphSetData(b.graph, 1, "q", 0), code(17));
    ktp::find_graph_set(model(b), 1)->connection = 0;
}

// The text is the number of sets, then for each its id, name, nine numbers, short text and long
// text. Names are cut to 15 characters, which is why the name comes back without its last word.
TEST(SetDescriptions, GoToTextAndBackUpToTwenty) {
    std::vector<ktp::SetDescription> list(2);
    list[0].id = 4;
    list[0].name = "A very long set name";
    list[0].numbers = {1, 2, 3, 4, 5, 6, 7, 80000, 9};
    list[0].short_text = "short";
    list[1].id = 5;
    list[1].long_text = "query";
    const std::string text = ktp::set_descriptions_to_text(list);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // two commas after "short" enclose the first set's empty long text.
    EXPECT_EQ(text.rfind("2,4,A very long set,1,2,3,4,5,6,7,80000,9,short,,5,", 0), 0u) << text;
    std::vector<ktp::SetDescription> back;
    ASSERT_TRUE(ktp::set_descriptions_from_text(text, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, "A very long set");
    EXPECT_EQ(back[0].numbers[7], 80000);
    EXPECT_EQ(back[1].long_text, "query");
    // Empty text is a valid list of no sets and clears what back held. The writer gives the same
    // empty text for more than twenty sets, so reading that back succeeds with none.
    EXPECT_TRUE(ktp::set_descriptions_from_text("", back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(ktp::set_descriptions_from_text("21", back));
    EXPECT_FALSE(ktp::set_descriptions_from_text("1,4,name", back));
    EXPECT_EQ(ktp::set_descriptions_to_text(std::vector<ktp::SetDescription>(21)), "");
}

}  // namespace
