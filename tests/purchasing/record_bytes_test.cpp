// The department's records as the state file will hold them: their sizes, where key fields
// lie, and a round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "purchasing/purchasing_record_bytes.h"

namespace {

// Low byte first: B0 04 gives 176 + 4 * 256 = 1200. The uint8_t casts stop a byte of 128 or more
// from being sign-extended and spoiling the high half.
int16_t i16_at(const std::string& bytes, size_t offset) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// Copied with memcpy because fields can lie at odd offsets such as 41, where a direct float read
// would be misaligned.
float f32_at(const std::string& bytes, size_t offset) {
    float v = 0.0f;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

TEST(RecordBytes, RecordsKeepTheirSizes) {
    EXPECT_EQ(record_bytes<Material>(), 443u);
    EXPECT_EQ(record_bytes<SupplierInfo>(), 438u);
    EXPECT_EQ(record_bytes<PurchaseOrder>(), 40u);
    EXPECT_EQ(record_bytes<MRPRequirement>(), 26u);
}

TEST(RecordBytes, MaterialFieldsLieInTheirPlaces) {
    Material m;
    m.letter = 'S';
    m.id = 1200;
    m.stock = 1300;
    m.days_in_red = 4;
    m.red_fraction_this_month = 0.25f;
    m.monthly_consumption[11] = 2026.0f;
    m.current_supplier = 3;
    m.average_unit_cost = 20.5f;
    m.daily_value(DAILY_STOCK_AT_8, 0) = 77;
    m.daily_value(DAILY_RECEIVED_CONTRACTS, 30) = -9;
    m.box_y_guided = 555;  // not part of the record
    ByteWriter out;
    write_record(out, m);
    const std::string& b = out.bytes();
    ASSERT_EQ(b.size(), 443u);
    EXPECT_EQ(b[0], 'S');
    // The one-byte letter is followed directly by id, so the record has no padding.
    EXPECT_EQ(i16_at(b, 1), 1200);
    EXPECT_EQ(i16_at(b, 25), 1300);
    EXPECT_EQ(i16_at(b, 39), 4);
    EXPECT_FLOAT_EQ(f32_at(b, 41), 0.25f);
    // Element 11 of a float array starting at 73 lies 11 * 4 = 44 bytes in.
    EXPECT_FLOAT_EQ(f32_at(b, 73 + 44), 2026.0f);
    EXPECT_EQ(i16_at(b, 121), 3);
    EXPECT_FLOAT_EQ(f32_at(b, 123), 20.5f);
    EXPECT_EQ(i16_at(b, 133), 77);
    // The last daily value: 441 + 2 = 443, the end of the record.
    EXPECT_EQ(i16_at(b, 441), -9);

    Material back;
    ByteReader in(b);
    ASSERT_TRUE(read_record(in, back));
    // Writing the copy again compares every stored byte, including fields not checked one by one
    // above.
    ByteWriter again;
    write_record(again, back);
    EXPECT_EQ(again.bytes(), b);
    EXPECT_EQ(back.box_y_guided, 0);
}

TEST(RecordBytes, SupplierAndOrderFieldsLieInTheirPlaces) {
    SupplierInfo s;
    s.name = "Corrin Steel Stockists";
    s.shipping_cost = 400;
    s.price_items[11] = {2, 0, 38};
    s.packages[1].id = 2;
    s.packages[1].items[11].quantity = 6;
    s.lead_time_history[49] = 8;
    s.average_lead_time = 5.5f;
    ByteWriter out;
    write_record(out, s);
    const std::string& b = out.bytes();
    ASSERT_EQ(b.size(), 438u);
    // Building the string from a bare pointer stops at the first zero byte, so this also needs the
    // name to be terminated.
    EXPECT_EQ(std::string(b.data()), "Corrin Steel Stockists");
    EXPECT_EQ(i16_at(b, 34), 400);
    // Price items take 6 bytes: 11 * 6 = 66 reaches the last, and 4 more its third value.
    EXPECT_EQ(i16_at(b, 38 + 66 + 4), 38);
    EXPECT_EQ(i16_at(b, 112 + 108), 2);
    // Packages take 108 bytes. Within the second, 10 bytes precede the items, 11 * 8 = 88 reaches
    // the last item, and quantity is 6 further.
    EXPECT_EQ(i16_at(b, 112 + 108 + 10 + 88 + 6), 6);
    // The test sets no 25 itself; the value is there without its help.
    EXPECT_EQ(i16_at(b, 330), 25);
    EXPECT_EQ(i16_at(b, 332 + 98), 8);
    EXPECT_FLOAT_EQ(f32_at(b, 434), 5.5f);

    PurchaseOrder o;
    o.quantity = 60;
    o.arrival_date = {127, 3, 10, 14, 0};
    o.surcharge = -1;
    ByteWriter order;
    write_record(order, o);
    EXPECT_EQ(i16_at(order.bytes(), 4), 60);
    // The date starts at 18 and the hour is its fourth two-byte value, 6 bytes in.
    EXPECT_EQ(i16_at(order.bytes(), 18 + 6), 14);
    EXPECT_EQ(i16_at(order.bytes(), 38), -1);
    PurchaseOrder back;
    ByteReader in(order.bytes());
    ASSERT_TRUE(read_record(in, back));
    EXPECT_EQ(back.arrival_date, o.arrival_date);
    // One byte short of the 40 needed, so the read must report failure.
    ByteReader short_in(std::string_view(order.bytes()).substr(0, 39));
    EXPECT_FALSE(read_record(short_in, back));
}

}  // namespace
