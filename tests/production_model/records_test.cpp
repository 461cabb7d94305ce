// Saved records byte for byte: the order, the work order, the product and the transport
// manager, with the fields older files lack.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "production/production_records.h"
#include "core/state_version.h"
#include "production/transport.h"

namespace {

// Low byte first, negatives in two's complement: -3 gives FD FF. The braces build the string from
// two characters, so zero bytes are kept.
std::string le16(int32_t v) { return std::string{char(v & 0xff), char((v >> 8) & 0xff)}; }
// Splits the value into two halves, low half first: 70000 is 0x11170 and gives 70 11 01 00.
std::string le32(int64_t v) { return le16(static_cast<int32_t>(v & 0xffff)) + le16(static_cast<int32_t>((v >> 16) & 0xffff)); }

// The expected bytes are put together by hand, apart from the writer, so a mistake made alike in
// writing and reading still shows.
TEST(OrderRecordTest, GoldenBytesAndRoundTrip) {
    ProductionOrder o;
    o.created = SimTime{126, 3, 2, 9, 30};
    o.due = 70000;
    o.market = 1;
    o.item = 2;
    o.quantity = 12;
    o.scratch = 0;
    o.type = ORDER_CONTRACT;
    o.assigned = 1;
    o.work_order = reinterpret_cast<RWork_Order*>(0x1234);  // never written
    o.item_class = 2;
    o.priority = -3;
    o.origin = 2;
    o.days = 5;
    ByteWriter out;
    write_order(out, o);
    // The four zero bytes in the middle stand where the work order pointer would be; reading gives
    // a null pointer back, whatever the order held when it was saved.
    const std::string golden = le16(126) + le16(3) + le16(2) + le16(9) + le16(30) + le32(70000) + le16(1) + le16(2) +
                               le16(12) + le16(0) + le16(1) + le16(1) + le32(0) + le16(2) + le16(-3) + le16(2) + le16(5);
    ASSERT_EQ(golden.size(), kOrderRecordBytes);
    EXPECT_EQ(out.bytes(), golden);

    ProductionOrder back;
    ByteReader in(out.bytes());
    ASSERT_TRUE(read_order(in, back));
    EXPECT_EQ(back.created, o.created);
    EXPECT_EQ(back.due, 70000);
    EXPECT_EQ(back.priority, -3);
    EXPECT_EQ(back.work_order, nullptr);

    ProductionOrder untouched;
    // One byte short of the 38 of a full record. The read must fail and leave the target as it
    // was, with due still 0.
    ByteReader short_in(std::string_view(out.bytes()).substr(0, 37));
    EXPECT_FALSE(read_order(short_in, untouched));
    EXPECT_EQ(untouched.due, 0);
}

TEST(WorkOrderRecordTest, GoldenBytesWithOrderIndexes) {
    // A work order refers to its orders by their index in this list, so the same list has to be at
    // hand for writing and reading.
    NamedListOf<ProductionOrder> orders{10, 5, 1, "prd_orders"};
    for (int i = 0; i < 3; ++i) orders.Append(new ProductionOrder);
    RWork_Order wo;
    wo.name = "W17";
    wo.start = 480;
    wo.due = 960;
    wo.item_class = 2;
    wo.item = 1;
    wo.quantity = 9;
    wo.number = 17;
    wo.started = 1;
    wo.lateness = 4;
    // Added as 2, then 0, so the record must keep the order of the requests and not that of the
    // list.
    wo.requests.Append(orders.Get(2));
    wo.requests.Append(orders.Get(0));
    ByteWriter out;
    write_work_order(out, wo, orders);
    // The name fills six bytes padded with zeros; the explicit length keeps the padding, which a
    // plain literal would lose. The last three values are the request count 2 and the indexes 2
    // and 0.
    const std::string golden = std::string("W17\0\0\0", 6) + le32(480) + le32(960) + le16(2) + std::string(1, '\1') +
                               le32(9) + le32(0) + le16(17) + le16(1) + le16(4) + le16(2) + le16(2) + le16(0);
    // 33 fixed bytes, the request count among them, and 2 for each request make 37.
    EXPECT_EQ(out.bytes().size(), 33u + 2 * 2);
    EXPECT_EQ(out.bytes(), golden);

    RWork_Order back;
    ByteReader in(out.bytes());
    ASSERT_TRUE(read_work_order(in, back, orders));
    EXPECT_EQ(back.name, "W17");
    ASSERT_EQ(back.requests.count(), 2);
    // The request must be the very order in the list, not a copy with equal values.
    EXPECT_EQ(back.requests.Get(0), orders.Get(2));

    // An order index outside the list refuses the record.
    std::string bad = golden;
    // This is the low byte of the last index, which turns 0 into 7 with three orders in the list.
    // The first index stays valid, so the empty request list below shows that a refused record
    // leaves no half-filled result.
    bad[bad.size() - 2] = 7;
    RWork_Order refused;
    ByteReader bad_in(bad);
    EXPECT_FALSE(read_work_order(bad_in, refused, orders));
    EXPECT_EQ(refused.requests.count(), 0);
    while (back.requests.count() > 0) back.requests.RemoveAt(0);
    while (wo.requests.count() > 0) wo.requests.RemoveAt(0);
}

// Gives the saved fields distinct values where it can, so that swapped fields show in the bytes.
// The two deviations, 10 and 14, go into both the running mean and the entry list, which are saved
// separately.
RProduct& sample_product(RProduct& p) {
    p.name = "A1";
    p.last_job = 3;
    p.forecast[23] = 9;
    p.in_process = 5;
    p.contract_in_process = 2;
    p.priority = 6;
    p.new_flag = 1;
    p.index = 4;
    p.bought = 0;
    p.lead_times.deviation.mean.add(10);
    p.lead_times.deviation.entries.Append(new int32_t(10));
    p.lead_times.deviation.mean.add(14);
    p.lead_times.deviation.entries.Append(new int32_t(14));
    p.lead_times.block_ends.Append(new int16_t(2));
    return p;
}

TEST(ProductRecordTest, SizeGoldenTailAndRoundTrip) {
    RProduct p;
    sample_product(p);
    ByteWriter out;
    write_product(out, p);
    // Two deviation entries take 4 bytes each and the single block end takes 4 with its padding,
    // so the record is 149 bytes long.
    ASSERT_EQ(out.size(), 137u + 4 * 2 + 4 * 1);
    const std::string& b = out.bytes();
    EXPECT_EQ(b.substr(0, 5), std::string("A1\0", 3) + le16(3));
    // Statistics after the two 4-byte figures at offset 85: mean, entries, block ends padded.
    EXPECT_EQ(b.substr(85, 6 + 2 + 8 + 2 + 4),
              le32(24) + le16(2) + le16(2) + le32(10) + le32(14) + le16(1) + le16(2) + le16(0));
    // The tail holds new flag, index, bought, contract in process and priority, 2 bytes each. The
    // test of older versions cuts its files from this end.
    EXPECT_EQ(b.substr(b.size() - 10), le16(1) + le16(4) + le16(0) + le16(2) + le16(6));

    RProduct back;
    ByteReader in(b);
    ASSERT_TRUE(read_product(in, back, kCurrentStateVersion));
    EXPECT_EQ(in.remaining(), 0u);
    ByteWriter again;
    write_product(again, back);
    // Writing the product read back and comparing the bytes covers the saved fields without naming
    // them one by one.
    EXPECT_EQ(again.bytes(), b);
}

TEST(ProductRecordTest, OlderFilesKeepTheScenarioValuesOfLaterFields) {
    // The last four columns are the values expected after reading. Index and contract keep the
    // scenario's 7 and 8 when the version lacks them, but a missing priority becomes 0 and not the
    // scenario's 3.
    struct Case {
        const char* version;
        size_t cut;  // bytes the version lacks at the end
        int16_t new_flag, index, contract, priority;
    } cases[] = {
        {"QX_1012", 10, 0, 7, 8, 0},
        {"QX_1019", 4, 1, 4, 8, 0},
        {"QX_1020", 2, 1, 4, 2, 0},
        {"QX_1025", 0, 1, 4, 2, 6},
    };
    RProduct p;
    sample_product(p);
    ByteWriter out;
    write_product(out, p);
    for (const Case& c : cases) {
        RProduct scenario;
        scenario.index = 7;
        scenario.contract_in_process = 8;
        scenario.priority = 3;
        // Cutting the tail of a current record makes the older one: 4 bytes fewer drop contract
        // and priority, 10 drop all five tail fields.
        std::string bytes = out.bytes().substr(0, out.size() - c.cut);
        ByteReader in(bytes);
        ASSERT_TRUE(read_product(in, scenario, c.version)) << c.version;
        EXPECT_EQ(scenario.new_flag, c.new_flag) << c.version;
        EXPECT_EQ(scenario.index, c.index) << c.version;
        EXPECT_EQ(scenario.contract_in_process, c.contract) << c.version;
        EXPECT_EQ(scenario.priority, c.priority) << c.version;
    }
    RProduct untouched;
    untouched.in_process = 77;
    // 100 bytes end inside the second deviation entry, which runs from offset 97 to 101. The
    // failed read must not leave the values it had already passed in the product.
    std::string bytes = out.bytes().substr(0, 100);
    ByteReader short_in(bytes);
    EXPECT_FALSE(read_product(short_in, untouched, kCurrentStateVersion));
    EXPECT_EQ(untouched.in_process, 77);
}

TEST(TransportRecordTest, GoldenSizeIndexesAndOlderJobs) {
    ModelFixture f;
    f.build_company();
    f.model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 2);
    RWork_Order* wo = f.model.make_work_order();
    add_request(f.model, *wo, *f.model.orders.Get(0));
    f.model.work_order_list.Append(wo);
    add_into_system(f.model, *wo, WO_CLASS_PRODUCT, 0, 2, 0, 0);
    RTransport_Manager& m = f.model.transport();
    // The second unit carries the third job, so the saved index is 2 and cannot be mistaken for a
    // default of 0.
    m.units.Get(1)->job = m.jobs.Get(2);
    m.units.Get(1)->state = TRANSPORT_CARRYING;
    ByteWriter out;
    write_transport(out, m, f.model.work_order_list);
    ASSERT_EQ(m.jobs.count(), 4);
    // Two counts of 2 bytes, 39 bytes a job (35 in its record and 4 for two work order indexes)
    // and 16 a unit: 192 for four jobs and two units.
    EXPECT_EQ(out.size(), 4u + 39 * 4 + 16 * 2);
    const std::string& b = out.bytes();
    // The first job: pointers as zeros, then its work-order indexes after all job records.
    EXPECT_EQ(b.substr(2 + 13, 8), std::string(8, '\0'));
    EXPECT_EQ(b.substr(2 + 35 * 4, 4), le16(0) + le16(0));
    // The second unit: its job's index in the queue, then quantity and state.
    EXPECT_EQ(b.substr(2 + 39 * 4 + 2 + 16, 6), le16(2) + le16(0) + le16(2));

    RTransport_Manager back(f.model, 0);
    ByteReader in(b);
    ASSERT_TRUE(read_transport(in, back, f.model.work_order_list, kCurrentStateVersion));
    ASSERT_EQ(back.jobs.count(), 4);
    // The unit must point at the job in the new manager's own queue, not at the one it was saved
    // from.
    EXPECT_EQ(back.units.Get(1)->job, back.jobs.Get(2));
    EXPECT_EQ(back.jobs.Get(0)->destination_wo, wo);
    ByteWriter again;
    write_transport(again, back, f.model.work_order_list);
    EXPECT_EQ(again.bytes(), b);

    // A file before positions were saved: 27-byte jobs, positions 0.
    ByteWriter old;
    // Built by hand: one job, cut to its first 27 bytes, its two work order indexes and a unit
    // count of 0. The index -1 means no work order and reads back as null.
    old.put_i16(1);
    old.put_bytes(b.data() + 2, 27);
    old.put_i16(0);
    old.put_i16(-1);
    old.put_i16(0);
    RTransport_Manager older(f.model, 0);
    ByteReader old_in(old.bytes());
    ASSERT_TRUE(read_transport(old_in, older, f.model.work_order_list, "QX_1030"));
    EXPECT_EQ(older.jobs.Get(0)->source_x, 0);
    EXPECT_EQ(older.jobs.Get(0)->destination_wo, nullptr);

    // A work-order index past the list refuses the whole record.
    std::string bad = b;
    // Changes the first job's first index to 9 while the list holds one work order. The job
    // records come earlier in the data, yet none of them may remain in the refused manager.
    bad[2 + 35 * 4] = 9;
    RTransport_Manager refused(f.model, 0);
    ByteReader bad_in(bad);
    EXPECT_FALSE(read_transport(bad_in, refused, f.model.work_order_list, kCurrentStateVersion));
    EXPECT_EQ(refused.jobs.count(), 0);
}

}  // namespace
