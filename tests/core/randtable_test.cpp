// Random outcome tables: the file loader's limits and refusals, the store's one checked entry,
// and draws pinned to the exact random number the platform's generator gives.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/random_tables.h"
#include "temp_folder.h"
#include "params_expect_stop.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/random.h"

namespace {

// The demo file is found from the fixtures folder, two levels up and then into data, so moving
// either folder breaks the load in DemoTablesLoadAndDraw.
const std::string kDemoTables = std::string(VOSK_FIXTURES) + "/../../data/qxtables.tbl";

// The seed after which the generator's next number is r: state' = s x 214013 + 2531011 with
// (state' >> 16) & 0x7FFF = r, solved for s through the multiplier's inverse mod 2^32.
uint32_t seed_giving(int r) {
    // 1 is already the inverse of the odd multiplier in the lowest bit. Five doublings give at
    // least 2, 4, 8, 16 and 32 correct bits, so five rounds are enough. The arithmetic must stay
    // unsigned, as it relies on wrapping at 32 bits.
    uint32_t inverse = 1;
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;  // Newton's step doubles the bits
    // The generator drops the low 16 bits of its state, so any value there would give the same r.
    // Zero is simply one choice among the many seeds that fit.
    const uint32_t wanted_state = static_cast<uint32_t>(r) << 16;
    return (wanted_state - 2531011u) * inverse;
}

// The store of tables outlives a single test, so each one has to leave it empty for the next.
class RandTableTest : public ::testing::Test {
protected:
    void TearDown() override { clear_random_tables(); }
    // The file name is fixed, so a second call replaces the bytes that an earlier path led to.
    std::string file(const std::string& bytes) { return dir.put("qxtables.tbl", bytes); }
    TempFolder dir;
};

// The pinned draws below mean nothing unless the computed seeds are right. 0 and 32767 are the
// ends of the generator's 15-bit range.
TEST_F(RandTableTest, SeedHelperReallyGivesTheNumber) {
    for (int r : {0, 1, 16383, 32767}) {
        plat::srand(seed_giving(r));
        EXPECT_EQ(plat::rand(), r);
    }
}

// A number belongs to the first threshold that is greater than it: 16383 is below 16384 and gives
// 1, while 16384 itself moves on and gives 2. 32767 is below no threshold, and there the two draw
// functions differ: one answers -2, the other the last outcome, 2.
TEST_F(RandTableTest, BucketsByThresholdAndOneNumberPerDraw) {
    const int16_t thresholds[] = {16384, 32767};
    const int16_t outcomes[] = {1, 2};
    ASSERT_EQ(store_random_table("HALVES", thresholds, outcomes), 1);
    struct Case {
        int r;
        double table;
        double outcome;
    };
    const Case cases[] = {{0, 1, 1}, {16383, 1, 1}, {16384, 2, 2}, {32766, 2, 2}, {32767, -2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        const uint32_t seed = seed_giving(c.r);
        // A second generator with the same seed is moved on by one number. What it gives next is
        // what plat::rand must give after a draw that used exactly one number; a draw taking none
        // or two would shift the sequence.
        plat::RandomGenerator twin(seed);
        twin.next();
        const int following = twin.next();

        plat::srand(seed);
        EXPECT_EQ(draw_random_table("HALVES"), c.table);
        EXPECT_EQ(plat::rand(), following);
        // Seeding again gives the second function the same number as the first. The lower case
        // name also shows that lookup ignores case.
        plat::srand(seed);
        EXPECT_EQ(draw_random_outcome("halves"), c.outcome);
        EXPECT_EQ(plat::rand(), following);
    }
}

// Thresholds need not rise. Whatever is below 10000 is also below 20000 and is caught by the first
// bucket, so outcome 2 cannot be drawn: 15000 gives 1, and 20000 passes both and gives 3.
TEST_F(RandTableTest, AThresholdBelowItsPredecessorMakesAnEmptyBucket) {
    const int16_t thresholds[] = {20000, 10000, 32767};
    const int16_t outcomes[] = {1, 2, 3};
    ASSERT_EQ(store_random_table("ODD", thresholds, outcomes), 1);
    for (int r : {0, 15000, 19999}) {
        plat::srand(seed_giving(r));
        EXPECT_EQ(draw_random_table("ODD"), 1) << r;
    }
    for (int r : {20000, 32766}) {
        plat::srand(seed_giving(r));
        EXPECT_EQ(draw_random_table("ODD"), 3) << r;
    }
}

TEST_F(RandTableTest, DemoTablesLoadAndDraw) {
    ASSERT_EQ(load_random_tables_file(kDemoTables), 1);
    // Five is also the most the store holds, so the demo file fills it.
    EXPECT_EQ(random_table_count(), 5);
    const RandTable* units = find_random_table("open_order_units");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->count, 5);
    EXPECT_EQ(units->thresholds[4], 32767);
    EXPECT_EQ(units->outcomes[3], 15);
    for (const char* name : {"JOBSHOP_FACTORS", "SUPPLIER_PLT", "SPARE_DRAW", "FILE_ONLY"})
        EXPECT_NE(find_random_table(name), nullptr) << name;

    // These outcomes come from the demo file's own rows, so editing its thresholds or outcomes
    // means working out the numbers here again.
    plat::srand(seed_giving(26213));
    EXPECT_EQ(draw_random_table("OPEN_ORDER_UNITS"), 11);
    plat::srand(seed_giving(8192));
    EXPECT_EQ(draw_random_table("Jobshop_Factors"), 100);
    plat::srand(seed_giving(29491));
    EXPECT_EQ(draw_random_outcome("SUPPLIER_PLT"), 18);
}

TEST_F(RandTableTest, LoaderAcceptsAndRefuses) {
    // Builds a list such as "1000,2000,3000;" for three values. Even the 21st value, 21000, fits
    // 16 bits, so a refusal of 21 values is due to their count alone.
    auto list = [](int n, const char* sep) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += std::to_string(i * 1000) + (i == n ? ";" : sep);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        int16_t result;
        int16_t tables;
    };
    const std::string name80(80, 'N');
    // Two results are easy to misread: a file without any table loads successfully with a count of
    // 0, and a refusal keeps the tables stored before it, so the last case answers 0 with one
    // table left.
    const Case cases[] = {
        {"twenty values", "[T]\n" + list(20, ",") + "\n" + list(20, " ") + "\n", 1, 1},
        {"a 21st threshold", "[T]\n" + list(21, ",") + "\n" + list(21, ",") + "\n", 0, 0},
        {"values on several lines", "junk\n[A]\n 1000,\n 32767;\n\t5,\n 7;\n[B]\n32767;9;", 1, 2},
        {"fewer outcomes", "[T]\n100,32767;\n1;\n", 0, 0},
        {"more outcomes", "[T]\n32767;\n1,2;\n", 0, 0},
        {"name line without ']'", "[T\n32767;\n1;\n", 0, 0},
        {"']' only on a later line", "[T\n]32767;\n1;\n", 0, 0},
        {"an 80-character name", "[" + name80 + "]\n32767;\n1;\n", 1, 1},
        {"an 81-character name", "[" + name80 + "N]\n32767;\n1;\n", 0, 0},
        {"list never ended", "[T]\n100,32767;\n1,2", 0, 0},
        {"no number where one belongs", "[T]\n100,x;\n1,2;\n", 0, 0},
        {"an empty list", "[T]\n;\n;\n", 0, 0},
        {"no table at all", "nothing here\n", 1, 0},
        {"CR LF lines", "[T]\r\n100,\r\n32767;\r\n1,2;\r\n", 1, 1},
        {"a refusal after a good table", "[A]\n32767;\n1;\n[B]\n32767;\n1,2;\n", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing clears the store between cases, so the counts also show that each load starts by
        // dropping the previous tables.
        EXPECT_EQ(load_random_tables_file(file(c.bytes)), c.result);
        EXPECT_EQ(random_table_count(), c.tables);
    }
    // The last case left one table behind; the count of 0 shows that even a missing file empties
    // the store.
    EXPECT_EQ(load_random_tables_file(dir.file("missing.tbl")), 0);
    EXPECT_EQ(random_table_count(), 0);
}

// A value is kept in 16 bits: one beyond them is refused rather than wrapped to another.
TEST_F(RandTableTest, ValuesBeyondSixteenBitsAreRefused) {
    EXPECT_EQ(load_random_tables_file(file("[T]\n32767;\n-32768;\n")), 1);
    ASSERT_NE(find_random_table("T"), nullptr);
    EXPECT_EQ(find_random_table("T")->outcomes[0], -32768);
    // Wrapped to 16 bits, 32768 would turn into -32768 and -32769 into 32767, both believable
    // values.
    for (const char* bytes : {"[T]\n32768;\n1;\n", "[T]\n32767;\n-32769;\n", "[T]\n32767;\n99999999;\n"}) {
        EXPECT_EQ(load_random_tables_file(file(bytes)), 0) << bytes;
        EXPECT_EQ(random_table_count(), 0) << bytes;
    }
}

TEST_F(RandTableTest, FoundInOtherCaseInTheCurrentFolder) {
    dir.put("QXTABLES.TBL", "[T]\n32767;\n4;\n");
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    // The result is kept and checked after the folder is put back, because the current folder
    // belongs to the whole process.
    const int16_t loaded = load_random_tables_file();
    std::filesystem::current_path(before);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(random_table_count(), 1);
}

TEST_F(RandTableTest, StoreTakesOnlyWholeTables) {
    const int16_t one[] = {32767};
    const int16_t two[] = {100, 32767};
    // 21 values is one more than a table can hold. Both lists have the same length, so only the
    // limit can refuse them.
    const int16_t many[21] = {};
    EXPECT_EQ(store_random_table("EMPTY", {}, {}), 0);
    EXPECT_EQ(store_random_table("SHORT", two, one), 0);
    EXPECT_EQ(store_random_table("LONG", many, many), 0);
    EXPECT_EQ(store_random_table(std::string(81, 'x'), one, one), 0);
    EXPECT_EQ(random_table_count(), 0);
    EXPECT_EQ(store_random_table("OK", two, two), 1);
    EXPECT_EQ(random_table_count(), 1);
}

TEST_F(RandTableTest, SixthTableStopsBeforeItIsStored) {
    std::string five;
    for (int i = 1; i <= 5; ++i) five += "[T" + std::to_string(i) + "]\n32767;\n" + std::to_string(i) + ";\n";
    ASSERT_EQ(load_random_tables_file(file(five)), 1);
    EXPECT_EQ(random_table_count(), 5);

    // This load drops the five tables from the first one and stores five again before the sixth
    // stops it, so the count below comes from the second file.
    const std::string path = file(five + "[T6]\n32767;\n6;\n");
    Stop stop = expect_stop([&] { load_random_tables_file(path); });
    EXPECT_EQ(stop.box.text, "Index Overflow MAX_TABLES - Press ENTER To Terminate");
    EXPECT_EQ(stop.box.caption, "Application Error");
    EXPECT_EQ(stop.exit.code, 1);
    EXPECT_EQ(random_table_count(), 5);
    EXPECT_EQ(find_random_table("T6"), nullptr);
}

TEST_F(RandTableTest, DrawingAnUnknownNameStopsAtOnceWithoutDrawing) {
    ASSERT_EQ(load_random_tables_file(file("no tables\n")), 1);
    // The store is empty here and both generators start from 7. If neither failed draw takes a
    // number, the first number of each still agrees at the end.
    plat::srand(7);
    plat::RandomGenerator twin(7);
    for (auto draw : {draw_random_table, draw_random_outcome}) {
        Stop stop = expect_stop([&] { draw("SUPPLIER_PLT"); });
        EXPECT_EQ(stop.box.text, "Rand table not found SUPPLIER_PLT");
        EXPECT_EQ(stop.box.caption, "Application Error");
        EXPECT_TRUE(stop.exit.immediate);
        EXPECT_EQ(stop.exit.code, 1);
    }
    EXPECT_EQ(plat::rand(), twin.next());
}

}  // namespace
