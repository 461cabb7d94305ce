// The saved-state codec: version ids compared as texts, one field table writing and reading a
// record, fields of later versions read only from files that hold them.
#include <gtest/gtest.h>

#include <array>

#include "core/state_codec.h"
#include "hex_bytes.h"
#include "temp_folder.h"

namespace {

// Pins the codec down three ways: version ids against each other, encoded bytes against a fixed
// hex text, and encode followed by decode. Most tests share the table from order_layout and the
// record from sample_order, so a change to either moves the expected sizes and bytes. The encoded
// bytes carry no version of their own, so decode has to be given the id that encode was given. The
// last test nests one layout in another and goes through a file.
TEST(StateVersion, IdsCompareAsTextsAndEarlyIdsReadAsTheOldest) {
    struct Case {
        std::string file;
        const char* introduced;
        bool present;
    };
    // The file's id is lowered to its effective one before the comparison: QX_1017 counts as
    // QX_1012, so it lacks what came in with QX_1013 although 1017 is the larger number. The
    // nine-byte id is seven characters, a zero and a stray byte, and must equal plain QX_1022.
    const Case cases[] = {
        {"QX_1037", "QX_1037", true},
        {"QX_1037", "QX_1030", true},
        {"QX_1021", "QX_1020", true},
        {"QX_1021", "QX_1022", false},
        {"QX_1018", "QX_1018", true},
        {"QX_1017", "QX_1013", false},  // 1012 to 1017 all read as 1012
        {"QX_1015", "QX_1012", true},
        {"QX_1012", "QX_1018", false},
        {std::string("QX_1022\0\xCC", 9), "QX_1022", true},  // the text ends at its zero
        {"QX_1037", "QX_1100", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(state_version_at_least(c.file, c.introduced), c.present) << c.file << " vs " << c.introduced;

    EXPECT_EQ(effective_state_version("QX_1016"), "QX_1012");
    EXPECT_EQ(effective_state_version("QX_1018"), "QX_1018");
    // QX_1011 lies below the folded range and stays itself. Were it raised to QX_1012 as well, it
    // could no longer be told apart as unreadable.
    EXPECT_EQ(effective_state_version("QX_1011"), "QX_1011");
    EXPECT_TRUE(is_readable_state_version("QX_1012"));
    EXPECT_FALSE(is_readable_state_version("QX_1011"));
}

// A small record as a department would keep it, with fields added by two later versions.
struct Order {
    int16_t units = 0;
    int32_t price = 0;
    std::string code = "??";
    float rate = -1.0f;             // since QX_1026
    SimTime due{99, 12, 31, 8, 0};  // since QX_1030
    int16_t flags[2] = {0, 0};
};

// The order of the calls is the order of the bytes. At QX_1037 the record takes 2 + 4 + 4 + 4 + 4
// + 10 + 4 = 32 bytes, with no padding after units; without rate and due it takes 18.
StateLayout<Order> order_layout() {
    StateLayout<Order> layout;
    layout.field(&Order::units)
        .field(&Order::price)
        .text(&Order::code, 4)
        .unused(4)  // the old layout's pointer value
        .field(&Order::rate, "QX_1026")
        .field(&Order::due, "QX_1030")
        .field(&Order::flags);
    return layout;
}

// Each value differs from the default in Order, so a field that decode skips by mistake shows up
// as its default.
Order sample_order() {
    Order o;
    o.units = 300;
    o.price = -2;
    o.code = "AB";
    o.rate = 0.5f;
    o.due = SimTime{103, 3, 5, 8, 30};
    o.flags[0] = 1;
    o.flags[1] = -1;
    return o;
}

TEST(StateCodec, GoldenBytesInTwoVersions) {
    // Low byte first: 300 is 0x012C and gives 2C 01, and -2 gives FE FF FF FF. The code "AB" is
    // filled with zeros to its four bytes, and the four unused bytes are written as zeros too.
    const std::string common = "2C 01 FE FF FF FF 41 42 00 00 00 00 00 00";
    const std::string flags = "01 00 FF FF";
    struct Case {
        const char* version;
        size_t size;
        std::string bytes;
    };
    // The float 0.5 is 0x3F000000, hence 00 00 00 3F, and the time is five 16-bit values, from 103
    // (67 00) to 30 (1E 00). At QX_1021 both are left out without a gap, so flags moves up to
    // offset 14.
    const Case cases[] = {
        {"QX_1037", 32, common + " 00 00 00 3F 67 00 03 00 05 00 08 00 1E 00 " + flags},
        {"QX_1021", 18, common + " " + flags},
    };
    const StateLayout<Order> layout = order_layout();
    for (const Case& c : cases) {
        ByteWriter out;
        layout.encode(sample_order(), out, c.version);
        EXPECT_EQ(layout.size(c.version), c.size) << c.version;
        EXPECT_EQ(hex(out.bytes()), c.bytes) << c.version;
    }
}

TEST(StateCodec, ARunOfSharedFieldsKeepsItsPlaceAndItsVersions) {
    StateLayout<Order> run;
    run.field(&Order::rate, "QX_1026").field(&Order::due, "QX_1030");
    StateLayout<Order> layout;
    layout.field(&Order::units).field(&Order::price).text(&Order::code, 4).unused(4).fields_of(run).field(&Order::flags);
    const StateLayout<Order> whole = order_layout();
    // QX_1027 lies between the two fields of the run: rate is in the file, due is not. A run that
    // was taken or left as one block would fail here.
    for (const char* version : {"QX_1037", "QX_1027", "QX_1021"}) {
        ByteWriter from_run, from_whole;
        layout.encode(sample_order(), from_run, version);
        whole.encode(sample_order(), from_whole, version);
        EXPECT_EQ(layout.size(version), whole.size(version)) << version;
        EXPECT_EQ(hex(from_run.bytes()), hex(from_whole.bytes())) << version;
        Order back;
        ByteReader in(from_run.bytes());
        ASSERT_TRUE(layout.decode(back, in, version)) << version;
        EXPECT_EQ(back.rate, state_version_at_least(version, "QX_1026") ? 0.5f : -1.0f) << version;
    }
}

TEST(StateCodec, FieldsOfLaterVersionsKeepTheirValuesWhenAbsent) {
    const StateLayout<Order> layout = order_layout();
    for (const char* version : {"QX_1037", "QX_1027", "QX_1016"}) {
        SCOPED_TRACE(version);
        ByteWriter out;
        layout.encode(sample_order(), out, version);
        Order back;  // the record's defaults stand for what the scenario gave
        ByteReader in(out.bytes());
        ASSERT_TRUE(layout.decode(back, in, version));
        // Decode must use up just what encode wrote. Records follow each other in a state file, so
        // a difference of one byte would shift the ones behind it.
        EXPECT_EQ(in.remaining(), 0u);
        EXPECT_EQ(back.units, 300);
        EXPECT_EQ(back.price, -2);
        EXPECT_EQ(back.code, "AB");
        EXPECT_EQ(back.flags[1], -1);
        const bool has_rate = state_version_at_least(version, "QX_1026");
        const bool has_due = state_version_at_least(version, "QX_1030");
        EXPECT_EQ(back.rate, has_rate ? 0.5f : -1.0f);
        EXPECT_EQ(back.due, has_due ? (SimTime{103, 3, 5, 8, 30}) : (SimTime{99, 12, 31, 8, 0}));
    }
}

TEST(StateCodec, ShortBytesFailTheRecord) {
    const StateLayout<Order> layout = order_layout();
    ByteWriter out;
    layout.encode(sample_order(), out);
    // The cuts leave nothing, half of units, three of the four unused bytes (10 to 13), and all
    // but the final byte of flags. Bytes that are merely skipped must therefore be there as well.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{13}, out.size() - 1}) {
        Order back;
        ByteReader in(std::string_view(out.bytes()).substr(0, cut));
        EXPECT_FALSE(layout.decode(back, in, kCurrentStateVersion)) << "cut at " << cut;
    }
}

struct Clock {
    SimTime now;
    std::array<int16_t, 3> counters{};
};
struct Session {
    int32_t minutes = 0;
    Clock clock;
    double weight = 0;  // since QX_1020
};

TEST(StateCodec, NestedRecordsFollowTheFileVersionAndGoThroughAStateFile) {
    StateLayout<Clock> clock_layout;
    clock_layout.field(&Clock::now).field(&Clock::counters);
    StateLayout<Session> layout;
    layout.field(&Session::minutes).record(&Session::clock, clock_layout).field(&Session::weight, "QX_1020");

    Session s;
    s.minutes = 1920;
    s.clock.now = SimTime{90, 1, 2, 8, 0};
    s.clock.counters = {1, 2, 3};
    s.weight = 0.25;
    // Four bytes of minutes, 10 + 6 for the time and three counters of the nested clock, and 8 for
    // weight. At QX_1019 weight drops out and 20 remain.
    EXPECT_EQ(layout.size(), 4u + 16u + 8u);
    EXPECT_EQ(layout.size("QX_1019"), 20u);

    TempFolder dir;
    const std::string path = dir.file("s.MGR");
    BinFile out;
    ASSERT_TRUE(out.Create(path));
    ASSERT_TRUE(write_state(out, layout, s));
    // This shorter record follows the full one directly, so the first read below must take exactly
    // 28 bytes for the second to start in the right place.
    ASSERT_TRUE(write_state(out, layout, s, "QX_1019"));
    ASSERT_TRUE(out.Close());

    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    Session now, old;
    // Neither the default 0 nor the 0.25 that was saved, so a 7 after reading proves that the
    // absent field was left alone.
    old.weight = 7;
    ASSERT_TRUE(read_state(in, layout, now, kCurrentStateVersion));
    ASSERT_TRUE(read_state(in, layout, old, "QX_1019"));
    EXPECT_EQ(now.clock.now, s.clock.now);
    EXPECT_EQ(now.clock.counters, s.clock.counters);
    EXPECT_EQ(now.weight, 0.25);
    EXPECT_EQ(old.minutes, 1920);
    EXPECT_EQ(old.weight, 7);
    Session past_end;
    // Both records are used up, so a third read finds no bytes. Close then returns false too, and
    // the failure is not lost on a caller that looks only there.
    EXPECT_FALSE(read_state(in, layout, past_end, "QX_1019"));
    EXPECT_FALSE(in.Close());
}

}  // namespace
