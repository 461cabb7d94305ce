// The state file "%s.MRK": each record byte by byte, a round trip that gives back every field,
// the version gates, what the loader keeps from the scenario, and damaged files refused with
// the model untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/bin_file.h"
#include "core/scaling.h"
#include "core/trace.h"
#include "marketing/marketing_state_records.h"
#include "model_fixture.h"
#include "temp_folder.h"

namespace {

using namespace mrk_state;

// Reads a 16-bit value stored low byte first. The bytes go through uint8_t because a plain char
// may be signed and would spread its sign over the high byte: 0x2C 0x01 gives 300, and 0xFE 0xFF
// gives -2.
int16_t i16_at(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
int32_t i32_at(const std::string& b, size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down, so the byte at the lowest offset ends up lowest. The sum is
    // kept unsigned because shifting into the sign bit of a signed value is best avoided.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}
float f32_at(const std::string& b, size_t at) {
    int32_t bits = i32_at(b, at);
    float v = 0;
    // Copies the bits instead of casting the pointer, which would break the aliasing rules. The
    // float thus shares the byte order of i32_at.
    std::memcpy(&v, &bits, 4);
    return v;
}

// Builds a date at a fixed year and time, so that tests differ only in day and month. In the file
// a date takes ten bytes, five 16-bit fields, with the month at offset 2 and the day at offset 4.
SimTime on(int16_t day, int16_t month = 3) { return SimTime{127, month, day, 8, 0}; }

template <class R>
std::string encoded(const StateLayout<R>& layout, const R& r, std::string_view version = kCurrentStateVersion) {
    // Encodes a single record with no file around it, so the offsets in the tests count from the
    // start of the record.
    ByteWriter out;
    layout.encode(r, out, version);
    return out.bytes();
}

TEST(MarketingStateRecords, FixedRecordsHaveTheirWidthsAndOrder) {
    MrkOpenOrder o{on(3), on(4), on(9), 1, 0, 25, 260, 3, 2};
    const std::string order = encoded(open_order_layout(), o);
    // Three dates of 10 bytes and six 16-bit fields make 42. The second date starts at 10, which
    // puts its day at 14, and the family follows the dates at 30.
    ASSERT_EQ(order.size(), 42u);
    EXPECT_EQ(i16_at(order, 14), 4);  // ship_from's day
    EXPECT_EQ(i16_at(order, 30), 1);  // family
    EXPECT_EQ(i16_at(order, 34), 25);
    EXPECT_EQ(i16_at(order, 40), 2);  // days late

    EXPECT_EQ(encoded(lot_layout(), MrkLot{7, on(1)}).size(), 12u);

    MrkContractLine line{1, 0, 60, 70000, 5, 1, 2, 3, {4, 5, 6}};
    const std::string l = encoded(contract_line_layout(), line);
    // The price is the one 32-bit field: three words come before it, so it starts at 6. Four words
    // and the three draws follow it, and the last draw lies at 22.
    ASSERT_EQ(l.size(), 24u);
    EXPECT_EQ(i32_at(l, 6), 70000);
    EXPECT_EQ(i16_at(l, 22), 6);

    MrkLoadedDelivery d;
    d.due_date = on(5);
    d.customer = 2;
    d.line_count = 1;
    // The fifth line is set although line_count is 1, because the record has room for five lines
    // whatever the count. Its units lie at 18 + 4 * 6 + 4 = 46, and the delivery date follows at
    // 48.
    d.lines[4].units = 9;
    d.delivery_date = on(6);
    const std::string delivery = encoded(loaded_delivery_layout(), d);
    ASSERT_EQ(delivery.size(), 58u);
    EXPECT_EQ(i16_at(delivery, 10), 2);
    EXPECT_EQ(i16_at(delivery, 18 + 4 * 6 + 4), 9);
    EXPECT_EQ(i16_at(delivery, 48 + 4), 6);

    MrkCustomer c;
    c.last_month_late_value = 123456;
    c.ratio_history[5] = 0.5f;
    const std::string customer = encoded(customer_layout(), c);
    ASSERT_EQ(customer.size(), 44u);
    EXPECT_EQ(i32_at(customer, 16), 123456);
    EXPECT_FLOAT_EQ(f32_at(customer, 40), 0.5f);

    DepartmentValues v;
    v.smoothing = 0.3f;
    v.month_counter = 8;
    // The last entry of the month's list ends the record. The list starts at 50, so entry 30 lies
    // at 50 + 30 * 10 = 350 and the record ends at 360.
    v.month_days[30] = on(31);
    const std::string values = encoded(department_layout(), v);
    ASSERT_EQ(values.size(), 360u);
    EXPECT_FLOAT_EQ(f32_at(values, 30), 0.3f);
    EXPECT_EQ(i16_at(values, 48), 8);
    EXPECT_EQ(i16_at(values, 350 + 4), 31);
}

// Items 9 to 12 as a table of version gates: each later-added table is missing from older files.
TEST(MarketingStateRecords, TheTablesFollowTheVersionGates) {
    const struct {
        const char* version;
        size_t bytes;
    } cases[] = {
        {"QX_1012", 0},         {"QX_1017", 0},          {"QX_1018", 64},       {"QX_1020", 64 + 4},
        {"QX_1021", 64 + 4},    {"QX_1026", 64 + 160 + 4}, {"QX_1029", 64 + 160 + 4 + 64},
        {kCurrentStateVersion, 292},
    };
    // The versions stand on both sides of the changes, so a gate that opens too early or too late
    // shows up as a wrong size. The full set is 64 + 160 + 4 + 64 = 292 bytes.
    for (const auto& c : cases) EXPECT_EQ(tables_layout().size(c.version), c.bytes) << c.version;
}

TEST(MarketingStateRecords, ANewProductRecordKeepsItsImageAndItsDecision) {
    MrkNewProduct n;
    n.image.code = 200;
    n.image.letter = '3';
    n.image.box_x = 11;
    n.image.price = 245;
    n.image.ref_order_rate = 480;
    n.image.stock = 17;
    n.image.safety_stock = 40;
    n.image.plan[6] = 66;
    n.image.guided_box_y = 77;
    n.launch_date = on(3, 5);
    n.family = 1;
    n.intro_cost = 60000;
    n.launch_pending = 1;
    n.launched = 1;
    n.slot = 2;
    n.annual_sales = 4800;
    n.decided = 1;
    ByteWriter out;
    write_new_product(out, n);
    const std::string& b = out.bytes();
    // The offsets below are those of a packed record. The one-byte letter at 2 puts the next field
    // at 3, so padding added by a compiler's struct layout would shift everything after it.
    ASSERT_EQ(b.size(), kNewProductRecordBytes);
    EXPECT_EQ(i16_at(b, 0), 200);
    EXPECT_EQ(b[2], '3');
    EXPECT_EQ(i16_at(b, 3), 11);
    EXPECT_EQ(i16_at(b, 23), 245);  // price ends the eleven words
    EXPECT_FLOAT_EQ(f32_at(b, 25), 480.0f);
    // Pointers mean nothing in a later session, so their places are kept in the record but filled
    // with zero.
    EXPECT_EQ(i32_at(b, 53), 0);  // the three pointer fields
    EXPECT_EQ(i32_at(b, 613), 0);
    EXPECT_EQ(i32_at(b, 623), 0);
    EXPECT_EQ(i16_at(b, 57), 17);
    EXPECT_EQ(i16_at(b, 209), 40);  // safety stock after mto_red_time, as declared
    EXPECT_EQ(i16_at(b, 653), 66);
    EXPECT_EQ(i16_at(b, 655), 77);
    // The image ends at 657 and the fields of the decision follow it, starting with the launch
    // date, whose month lies two bytes in.
    EXPECT_EQ(i16_at(b, 657 + 2), 5);
    EXPECT_EQ(i16_at(b, 667), 1);
    EXPECT_EQ(i32_at(b, 669), 60000);
    EXPECT_EQ(i16_at(b, 673), 1);
    EXPECT_EQ(i16_at(b, 747), 1);
    EXPECT_EQ(i16_at(b, 877), 2);
    EXPECT_EQ(i32_at(b, 883), 4800);
    EXPECT_EQ(i16_at(b, 887), 1);

    MrkNewProduct back;
    ByteReader in(b);
    ASSERT_TRUE(read_new_product(in, back));
    EXPECT_EQ(back.slot, 2);
    EXPECT_EQ(back.image.plan[6], 66);
    EXPECT_EQ(back.launch_date, on(3, 5));
}

TEST(MarketingStateRecords, AProductRecordGrowsWithLotsSupplyDaysAndItsExportLine) {
    MrkProduct p;
    p.code = 100;
    p.inventory_list.reset(new MrkLotList(5, 1, 1, "inventory_list"));
    p.inventory_list->Append(new MrkLot{30, on(2)});
    p.inventory_list->Append(new MrkLot{12, on(9)});
    p.safety_stock = 41;
    p.mto_red_time = 42;
    p.supply_days = {5, 0, 7};
    p.supply_days_length = 3;
    ByteWriter plain;
    write_product(plain, p);
    const std::string& b = plain.bytes();
    // The fixed part is 633 bytes, each lot adds 12 and each supply day 2, so two lots and three
    // days give 663.
    ASSERT_EQ(b.size(), 633u + 12 * 2 + 2 * 3);
    EXPECT_EQ(i16_at(b, 45), 2);  // the lot count
    EXPECT_EQ(i16_at(b, 47 + 12 + 2 + 4), 9);  // the second lot's day
    // The 24 is the size of the two lots, which push back everything behind them. This record has
    // the safety stock before mto_red_time, the reverse of the new-product image, so the two
    // cannot share one field order.
    EXPECT_EQ(i16_at(b, 24 + 193), 41);  // safety stock first
    EXPECT_EQ(i16_at(b, 24 + 195), 42);
    EXPECT_EQ(i16_at(b, b.size() - 2), 7);

    p.has_export_line = 1;
    p.export_line.emplace();
    ByteWriter unstarted;
    write_product(unstarted, p);
    // An export line without a lot list adds a fixed 248 bytes. Once has_lot_list is set, a
    // two-byte count and 12 bytes for each lot are added as well.
    EXPECT_EQ(unstarted.size(), b.size() + 248);
    p.export_line->has_lot_list = 1;
    p.export_line->lots = {MrkLot{8, on(4)}};
    p.export_line->last_year_units_shipped = 99;
    ByteWriter started;
    write_product(started, p);
    ASSERT_EQ(started.size(), b.size() + 248 + 2 + 12);
    // The line's last field lies before the plans (28 bytes) and the supply days.
    EXPECT_EQ(i16_at(started.bytes(), started.size() - 6 - 2 - 28 - 2), 99);

    MrkProduct back;
    // The export line is put in place before reading, as a scenario that defines one would have
    // done. The loader refuses a file that brings an export line the scenario does not have.
    back.export_line.emplace();
    ByteReader in(started.bytes());
    const char* problem = nullptr;
    ASSERT_TRUE(read_product(in, back, problem));
    // Nothing may be left over: a record that read too few bytes would put every later record of
    // the file out of step.
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(back.inventory_list->count(), 2);
    EXPECT_EQ(back.export_line->lots.size(), 1u);
    EXPECT_EQ(back.export_line->last_year_units_shipped, 99);
    EXPECT_EQ(back.supply_days, (std::vector<int16_t>{5, 0, 7}));
    EXPECT_EQ(back.mto_red_time, 42);
}

TEST(MarketingStateRecords, AContractHoldsItsPreviousEndOnlyFromItsVersion) {
    MrkContract k;
    k.id = 4;
    k.status = 1;
    k.prev_end_date = on(20);
    k.line_count = 2;
    k.delivery_dates = {on(1), on(8), on(15)};
    k.delivery_count = 3;
    k.drawn_count = 2;
    // The record's sizes count the customer and contract indexes the file puts before it.
    for (const auto& [version, bytes] : {std::pair{"QX_1021", 76u}, std::pair{"QX_1022", 86u}}) {
        ByteWriter out;
        write_contract(out, k, version);
        // The later version adds one date of 10 bytes, hence 86 instead of 76. With two lines and
        // three delivery dates that makes 86 + 48 + 30 = 164, of which the writer here produces
        // 160.
        ASSERT_EQ(out.size() + 4, bytes + 24 * 2 + 10 * 3) << version;
        EXPECT_EQ(i16_at(out.bytes(), out.size() - 2), 2);
        MrkContract back;
        ByteReader in(out.bytes());
        const char* problem = nullptr;
        ASSERT_TRUE(read_contract(in, back, version, problem));
        EXPECT_EQ(back.delivery_dates.size(), 3u);
        // The version is turned into a string because comparing two char pointers would compare
        // addresses. For the older version the date keeps its default value.
        EXPECT_EQ(back.prev_end_date, std::string(version) == "QX_1022" ? on(20) : SimTime{});
    }
}

// Two models over one scenario: the one saved and the one resumed.
class MarketingStateFile : public MarketingTest {
protected:
    void SetUp() override {
        // The date is set before either model is built, so both see the same day and differ only
        // in what a test changes.
        clock.date = on(15);
        load();
        resumed = fresh();
    }
    // A further model over the same scenario, clock and fakes but with its own state. It serves as
    // a loading target and as a source of the scenario's own values.
    std::unique_ptr<StandInModel> fresh() {
        auto m = std::make_unique<StandInModel>(clock, shell, production, purchasing, finance);
        m->load_data(*file);
        return m;
    }
    // Gives back the written bytes, so two models can be compared by their files. Failures use
    // EXPECT because ASSERT returns without a value and does not compile in a function that
    // returns one.
    std::string save(const MarketingModel& m, std::string_view version = kCurrentStateVersion) {
        const std::string path = folder.file("S.MRK");
        BinFile f;
        EXPECT_TRUE(f.Create(path));
        m.save_state(f, version);
        EXPECT_TRUE(f.Close());
        return TempFolder::read_path(path);
    }
    // True when the file was taken; what the loader said on standard error in `said`.
    bool load(MarketingModel& m, const std::string& bytes, std::string_view version = kCurrentStateVersion) {
        const std::string path = folder.put("L.MRK", bytes);
        BinFile f;
        EXPECT_TRUE(f.OpenRead(path));
        // Tracing is switched on for the load so that the reason for a refusal reaches standard
        // error, where the capture picks it up.
        const TraceScope traces(true);
        ::testing::internal::CaptureStderr();
        m.load_state(f, version);
        said = ::testing::internal::GetCapturedStderr();
        // load_state gives no result of its own here; a refused file shows as a failed close.
        return f.Close();
    }
    using MarketingTest::load;

    // Every kind of state the file holds, set to values no scenario gives.
    void fill(StandInModel& m) {
        MrkProduct& a1 = m.product(0, 0);
        a1.inventory_list->RemoveAll();
        // Units follow from the day: 1, 8 and 15 give lots of 30, 37 and 44. The stock is then set
        // to their sum of 111 by hand, because appending to the list does not touch it.
        for (int16_t day : {1, 8, 15}) a1.inventory_list->Append(new MrkLot{static_cast<int16_t>(day + 29), on(day)});
        a1.stock = 30 + 37 + 44;
        m.open_orders.Append(new MrkOpenOrder{on(11), on(12), on(13), 0, 1, 12, 340, 3, 2});
        m.open_orders.Append(new MrkOpenOrder{on(15), on(16), on(18), 1, 0, 7, 210, 4, 0});
        a1.price = 271;
        a1.order_rate = 733.5f;
        a1.safety_stock = 41;
        a1.mto_red_time = 42;
        a1.promotion_table[4][3] = 9;
        a1.ordered_units_series[11] = 3.25f;
        a1.supply_days = {0, 25, 0, 30};
        a1.supply_days_length = 4;
        a1.forecast[6] = 14;
        a1.box_x = 999;  // not in the file: the scenario's place comes back
        MrkCustomer& c = m.customers[0];
        c.dissatisfaction = 0.75f;
        c.ratio_history[0] = 0.125f;
        MrkContract& k = c.contracts[1];
        k.status = CONTRACT_ACCEPTED;
        k.id = ++m.contract_id_counter;
        k.prev_end_date = on(2, 2);
        // The next line sets next_to_load to 1, and the loader refuses a value past the delivery
        // dates, so the scenario's contract must have at least one.
        EXPECT_GE(k.delivery_count, 1);
        k.next_to_load = 1;
        k.drawn_count = 1;
        k.lines[0].drawn[0] = 70;
        MrkLoadedDelivery d;
        // The delivery has to name an existing customer and contract, here the contract accepted
        // above, or the loader would refuse the filled file.
        d.due_date = on(17);
        d.customer = 0;
        d.contract = 1;
        d.line_count = 1;
        d.lines[0] = {0, 0, 70};
        d.delivery_date = on(17);
        m.loaded_deliveries.push_back(d);
        m.new_products[0].launch_date = on(10, 5);  // the launch date chosen
        m.new_products[0].launch_pending = 1;
        m.link_mode = MODE_MAKE_TO_ORDER;
        m.sales_total = 1234567;
        m.late_cost = 8910;
        m.month_counter = 5;
        m.month_days[3] = on(4);
        m.month_material_cost[1][0] = 55.5f;
        m.month_lost_units[0][1] = 6;
        m.fixed_demand_carry[0][1] = 0.5f;
        m.planned_contract_days = 9;
        m.today_sales_value[1][0] = 4321;
        m.campaigns[0].active = 1;
        m.campaigns[0].months_left = 2;
        m.campaigns[0].level = 3;
        m.campaigns[0].total_cost = 30000;
        m.campaigns[0].base_rates[0][1] = 600;
        m.daily_sales.view_x_min = 22;
        m.daily_sales.view_x_max = 154;
        m.daily_sales.y_max = 4000;
        m.daily_sales.daily = {1200, 3400, 560};
        m.daily_sales.averages = {1700, 1700};
    }
    // An export line for B1, started, with a warehouse lot, an order and a transport.
    void export_b1(StandInModel& m) {
        // B1 already has an export line from the scenario; this only starts it. Doing the same to
        // a product without one gives a file the loader rejects.
        MrkProduct& b1 = m.product(1, 0);
        b1.has_export_line = 1;
        b1.export_started = 1;
        b1.export_line->has_lot_list = 1;
        b1.export_line->lots = {MrkLot{18, on(8)}};
        b1.export_line->line_state = EXPORT_ACTIVE;
        b1.export_line->opening_date = on(1, 4);
        b1.export_line->annual_orders = 120.5f;
        m.exp_reserve_mode = 2;
        m.exp_open_orders.push_back({on(14), on(15), on(21), 1, 0, 6, 300, 5, 0});
        m.exp_transport_orders.push_back({on(12), on(16), {}, 1, 0, 20, 300, 0, 0});
    }

    TempFolder folder;
    std::unique_ptr<StandInModel> resumed;
    std::string said;
};

TEST_F(MarketingStateFile, TheFileIsItsItemsInOrder) {
    const std::string bytes = save(*model);
    size_t products = 0;
    model->for_each_active_product([&](int16_t, int16_t, const MrkProduct& p) {
        // The size is worked out from the scenario's own lots and supply days, so the test holds
        // when the scenario's quantities change.
        products += 633 + 12 * static_cast<size_t>(p.inventory_list->count()) + 2 * static_cast<size_t>(p.supply_days_length);
    });
    size_t contracts = 0;
    for (int16_t k = 0; k < model->customers[0].contract_count; ++k) {
        const MrkContract& c = model->customers[0].contracts[k];
        // Contracts with status 0 are not written. The 86 bytes include the customer and contract
        // indexes in front of the record.
        if (c.status != 0) contracts += 86 + 24 * static_cast<size_t>(c.line_count) + 10 * static_cast<size_t>(c.delivery_count);
    }
    const size_t campaigns = 2 + 80 * static_cast<size_t>(model->campaign_count);
    const size_t chart = 28;  // no day recorded yet
    EXPECT_EQ(bytes.size(), 2 + 2 * 2 + products + 44 * 1 + 2 + contracts + 2 + 2 + 4 * 889 + 360 + 2 + 64 + 160 + 4 +
                                64 + chart + campaigns);
    // No export line: the export flag 0 and nothing of its orders.
    const size_t flag_at = bytes.size() - campaigns - chart - 292 - 2;
    EXPECT_EQ(i16_at(bytes, flag_at), 0);
}

TEST_F(MarketingStateFile, AResumedSessionGivesBackEveryField) {
    fill(*model);
    export_b1(*model);
    const std::string bytes = save(*model);
    ASSERT_TRUE(load(*resumed, bytes)) << said;
    // Saving again and comparing bytes covers the whole file at once. It cannot show a field that
    // is missing from the file altogether, which is why the values are also checked one by one
    // below.
    EXPECT_EQ(save(*resumed), bytes);
    const MarketingModel& b = *resumed;
    ASSERT_EQ(b.open_orders.count(), 2);
    EXPECT_EQ(b.open_orders.Get(0)->units, 12);
    const MrkProduct& a1 = b.product(0, 0);
    ASSERT_EQ(a1.inventory_list->count(), 3);
    EXPECT_EQ(a1.inventory_list->Get(0)->received, model->product(0, 0).inventory_list->Get(0)->received);
    EXPECT_EQ(a1.stock, 111);
    EXPECT_EQ(a1.price, 271);
    EXPECT_FLOAT_EQ(a1.order_rate, 733.5f);
    EXPECT_EQ(a1.safety_stock, 41);
    EXPECT_EQ(a1.mto_red_time, 42);
    EXPECT_EQ(a1.promotion_table[4][3], 9);
    EXPECT_EQ(a1.supply_days, (std::vector<int16_t>{0, 25, 0, 30}));
    EXPECT_EQ(a1.forecast[6], 14);
    EXPECT_EQ(a1.box_x, fresh()->product(0, 0).box_x);  // the scenario's place, not the one saved
    // The price was changed to 271 and came back so, yet the reference price is still 260: a
    // loaded price does not move it.
    EXPECT_EQ(a1.ref_price, 260);
    const MrkContract& k = b.customers[0].contracts[1];
    EXPECT_EQ(k.status, CONTRACT_ACCEPTED);
    EXPECT_EQ(k.prev_end_date, on(2, 2));
    EXPECT_EQ(k.delivery_dates, model->customers[0].contracts[1].delivery_dates);
    EXPECT_EQ(k.lines[0].drawn[0], 70);
    EXPECT_FLOAT_EQ(b.customers[0].dissatisfaction, 0.75f);
    ASSERT_EQ(b.loaded_deliveries.size(), 1u);
    EXPECT_EQ(b.loaded_deliveries[0].lines[0].units, 70);
    EXPECT_EQ(b.new_products[0].launch_date, on(10, 5));
    EXPECT_EQ(b.new_products[0].launch_pending, 1);
    EXPECT_EQ(b.link_mode, MODE_MAKE_TO_ORDER);
    EXPECT_EQ(b.sales_total, 1234567);
    EXPECT_EQ(b.month_days[3], on(4));
    EXPECT_FLOAT_EQ(b.month_material_cost[1][0], 55.5f);
    EXPECT_EQ(b.month_lost_units[0][1], 6);
    EXPECT_EQ(b.planned_contract_days, 9);
    EXPECT_EQ(b.today_sales_value[1][0], 4321);
    const MrkProduct& b1 = b.product(1, 0);
    ASSERT_TRUE(b1.export_line);
    EXPECT_EQ(b1.export_line->lots.size(), 1u);
    EXPECT_EQ(b1.export_line->line_state, EXPORT_ACTIVE);
    EXPECT_FLOAT_EQ(b1.export_line->annual_orders, 120.5f);
    EXPECT_EQ(b.exp_reserve_mode, 2);
    EXPECT_EQ(b.exp_open_orders.size(), 1u);
    EXPECT_EQ(b.exp_transport_orders.size(), 1u);
    // A campaign running when saved still runs, with its base rates for its end.
    EXPECT_EQ(b.campaigns[0].active, 1);
    EXPECT_EQ(b.campaigns[0].months_left, 2);
    EXPECT_FLOAT_EQ(b.campaigns[0].base_rates[0][1], 600.0f);
    EXPECT_EQ(b.daily_sales, model->daily_sales);
}

// The daily-sales chart's record: in files from its version on, right before the campaigns;
// a bad count refuses the whole file and leaves the model's series as they were.
TEST_F(MarketingStateFile, TheChartsSeriesComeBackAndBadCountsRefuseTheFile) {
    fill(*model);
    const std::string bytes = save(*model);
    const size_t campaigns = 2 + 80 * static_cast<size_t>(model->campaign_count);
    const size_t chart_at = bytes.size() - campaigns - sales_series_bytes(model->daily_sales);
    ASSERT_EQ(sales_series_bytes(model->daily_sales), 28u + 4u * 5u);
    // The day count follows 24 bytes of other fields. Three days of 4 bytes start at 26, so the
    // count of averages lies at 26 + 12 = 38, and the record takes 28 + 4 * 5 = 48 bytes.
    EXPECT_EQ(i16_at(bytes, chart_at + 24), 3);
    EXPECT_EQ(i32_at(bytes, chart_at + 26 + 4), 3400);
    EXPECT_EQ(i16_at(bytes, chart_at + 38), 2);

    // Changes one 16-bit value, low byte first, in a copy of the good file, so each case is
    // damaged in a single place.
    const auto with_i16 = [&](size_t at, int16_t v) {
        std::string b = bytes;
        b[at] = static_cast<char>(v & 0xff);
        b[at + 1] = static_cast<char>((v >> 8) & 0xff);
        return b;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a negative day count", with_i16(chart_at + 24, -2)},
        {"a negative average count", with_i16(chart_at + 38, -1)},
        {"more days than the file holds", with_i16(chart_at + 24, 30000)},
        {"more averages than the file holds", with_i16(chart_at + 38, 30000)},
    };
    // A series found nowhere in the file, so it shows if a refused load has replaced or emptied
    // the chart.
    resumed->daily_sales.daily = {77};
    const std::string before = save(*resumed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(load(*resumed, c.bytes));
        EXPECT_NE(said.find("daily-sales chart"), std::string::npos) << said;
        EXPECT_EQ(save(*resumed), before);
    }
    // Files older than the chart's record hold none: the series stay as they were.
    std::string older = save(*model, "QX_1029");
    EXPECT_EQ(older.size(), bytes.size() - sales_series_bytes(model->daily_sales));
    // This load succeeds and replaces other state, but the chart keeps its 77 until a file with a
    // chart record is read.
    ASSERT_TRUE(load(*resumed, older, "QX_1029")) << said;
    EXPECT_EQ(resumed->daily_sales.daily, (std::vector<int32_t>{77}));
    ASSERT_TRUE(load(*resumed, bytes)) << said;
    EXPECT_EQ(resumed->daily_sales, model->daily_sales);
}

TEST_F(MarketingStateFile, TheSmoothingConstantStaysTheScenarios) {
    const float scenario = resumed->smoothing;
    // The constant is written to the file, as the department record shows, but the loader leaves
    // it out. A different saved value is needed to tell the two apart.
    model->smoothing = scenario + 0.25f;
    ASSERT_TRUE(load(*resumed, save(*model)));
    EXPECT_FLOAT_EQ(resumed->smoothing, scenario);
}

// Older files: the fields they lack keep the scenario's values; a file without the campaign
// block leaves every campaign as the scenario set it.
TEST_F(MarketingStateFile, OlderFilesKeepTheScenarioValuesOfFieldsTheyLack) {
    fill(*model);
    const size_t campaigns = 2 + 80 * static_cast<size_t>(model->campaign_count);
    const struct {
        const char* version;
        bool material, lost, days, today, prev_end;
    } cases[] = {
        {"QX_1012", false, false, false, false, false}, {"QX_1018", true, false, false, false, false},
        {"QX_1021", true, false, true, false, false},   {"QX_1022", true, false, true, false, true},
        {"QX_1026", true, true, true, false, true},      {"QX_1029", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::string bytes = save(*model, c.version);
        // The campaigns are the last block, so shortening the file by exactly their size gives a
        // file that ends cleanly before them.
        bytes.resize(bytes.size() - campaigns);
        auto m = fresh();
        ASSERT_TRUE(load(*m, bytes, c.version)) << said;
        EXPECT_EQ(m->sales_total, 1234567);
        EXPECT_FLOAT_EQ(m->month_material_cost[1][0], c.material ? 55.5f : 0.0f);
        EXPECT_EQ(m->month_lost_units[0][1], c.lost ? 6 : 0);
        // The scenario's own value is expected here, not 0, because the scenario may set the
        // planned days itself.
        EXPECT_EQ(m->planned_contract_days, c.days ? 9 : resumed->planned_contract_days);
        EXPECT_EQ(m->today_sales_value[1][0], c.today ? 4321 : 0);
        EXPECT_EQ(m->customers[0].contracts[1].prev_end_date,
                  c.prev_end ? on(2, 2) : resumed->customers[0].contracts[1].prev_end_date);
        EXPECT_EQ(m->campaigns[0].active, 0);
    }
}

TEST_F(MarketingStateFile, AnAcceptedNewProductComesBackInItsSlot) {
    // The new product of family A accepted into slot 2 and introduced.
    MrkNewProduct& np = model->new_products[0];
    // The slot ties the new product to place 2 of its family. Without it, a product count of 3
    // would be refused as an extra slot that nobody holds.
    np.slot = 2;
    np.decided = 1;
    np.launched = 1;
    MrkProduct& placed = model->families[0].products[2];
    placed.code = 200;
    placed.letter = '3';
    placed.inventory_list.reset(new MrkLotList(5, 1, 1, "inventory_list"));
    placed.price = 250;
    model->families[0].product_count = 3;
    ASSERT_TRUE(load(*resumed, save(*model))) << said;
    ASSERT_EQ(resumed->families[0].product_count, 3);
    const MrkProduct& p = resumed->product(0, 2);
    EXPECT_EQ(p.letter, '3');
    EXPECT_EQ(p.price, 250);
    // The current price comes from the product's record, while the reference price, order rate and
    // qlt are those of the new product it was made from.
    EXPECT_EQ(p.ref_price, 245);
    EXPECT_FLOAT_EQ(p.ref_order_rate, 480.0f);
    EXPECT_EQ(p.ref_qlt, 3);
    // The place on screen is worked out again from the neighbour: to the right of product 1 and on
    // the same row.
    EXPECT_EQ(p.box_x, resumed->product(0, 1).box_x + scale_x(120) + scale_x(30));
    EXPECT_EQ(p.box_y, resumed->product(0, 1).box_y);
    EXPECT_EQ(resumed->new_products[0].slot, 2);
}

// Each damaged file is refused with the field named, and the model stays as the scenario built it.
TEST_F(MarketingStateFile, ADamagedFileIsRefusedAndChangesNothing) {
    // Each case changes one value in a valid, filled model and names the words the loader must
    // report. The price cases lie just outside or far beyond 16 bits: within that range a price
    // times 16-bit units stays below 2^31, as 32767 * 32767 = 1073676289.
    const struct {
        const char* name;
        std::function<void(StandInModel&)> damage;
        const char* said;
    } cases[] = {
        {"an extra slot no new product holds",
         [](StandInModel& m) {
             // The slot gets a lot list so that the model can be saved; the only fault is the
             // count of 3 with no new product in slot 2.
             m.families[0].products[2].inventory_list.reset(new MrkLotList(5, 1, 1, "l"));
             m.families[0].product_count = 3;
         },
         "a family's product count"},
        {"an order of no product", [](StandInModel& m) { m.open_orders.Get(0)->family = 7; }, "an open order's product"},
        {"a date in month 13", [](StandInModel& m) { m.open_orders.Get(0)->due_date.month = 13; },
         "an open order's date"},
        {"a minute of 60", [](StandInModel& m) { m.month_days[0].minute = 60; }, "a day of the month's list"},
        {"a contract line of no family", [](StandInModel& m) { m.customers[0].contracts[1].lines[0].family = 4; },
         "a contract line's product"},
        {"a line price beyond 16 bits, which the billing multiplies by its units",
         [](StandInModel& m) { m.customers[0].contracts[1].lines[0].line_price = 2000000000; },
         "a contract line's price"},
        {"a line price below 16 bits",
         [](StandInModel& m) { m.customers[0].contracts[1].lines[0].line_price = -32769; }, "a contract line's price"},
        {"four blanket draws", [](StandInModel& m) { m.customers[0].contracts[1].drawn_count = 4; },
         "a contract's drawn count"},
        {"a next delivery past the dates",
         [](StandInModel& m) { m.customers[0].contracts[1].next_to_load = m.customers[0].contracts[1].delivery_count + 1; },
         "a contract's next delivery"},
        {"six contract lines", [](StandInModel& m) { m.customers[0].contracts[1].line_count = 6; },
         "a contract's line count"},
        {"a delivery of another customer", [](StandInModel& m) { m.loaded_deliveries[0].customer = 1; },
         "a loaded delivery's contract"},
        {"101 loaded deliveries",
         [](StandInModel& m) { m.loaded_deliveries.resize(101, m.loaded_deliveries[0]); }, "the loaded-delivery count"},
        {"another new-product count", [](StandInModel& m) { m.new_product_count = 2; }, "the new-product count"},
        {"101 export orders",
         [](StandInModel& m) { m.exp_open_orders.resize(101, m.exp_open_orders[0]); }, "the export order count"},
        {"a negative supply-days length", [](StandInModel& m) { m.product(0, 0).supply_days_length = -1; },
         "a negative supply-days length"},
        {"another campaign count", [](StandInModel& m) { m.campaign_count = 2; }, "the campaign count"},
        {"an export line the scenario lacks",
         [](StandInModel& m) { m.product(0, 1).has_export_line = 1; }, "an export line the scenario does not define"},
    };
    const std::string untouched = save(*resumed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = fresh();
        // Many cases change the first order, delivery or export order, so the model must be filled
        // before the damage is done.
        fill(*m);
        export_b1(*m);
        c.damage(*m);
        auto target = fresh();
        const std::string before = save(*target);
        EXPECT_FALSE(load(*target, save(*m)));
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // The target's file must be the same before and after, which rules out a loader that takes
        // over the first records and then stops at the bad one.
        EXPECT_EQ(save(*target), before);
    }
    // Cut anywhere, the file is refused.
    fill(*model);
    const std::string whole = save(*model);
    // The cuts fall inside the first count, among the records and near the end. With a single
    // campaign the last block has 82 bytes, so cutting 81 leaves half of its count, unlike the
    // clean cut that older files may have.
    for (size_t cut : {size_t{1}, size_t{700}, whole.size() / 2, whole.size() - 81, whole.size() - 1}) {
        EXPECT_FALSE(load(*resumed, whole.substr(0, cut))) << cut;
        EXPECT_EQ(save(*resumed), untouched) << cut;
    }
    // A family of five products: its count follows the open orders.
    std::string five = whole;
    // Two open orders put the first family's count at 2 + 42 * 2 = 86. Changing its low byte is
    // enough, as the high byte of 2 is zero.
    const size_t count_at = 2 + 42 * static_cast<size_t>(model->open_orders.count());
    ASSERT_EQ(i16_at(five, count_at), 2);
    five[count_at] = 5;
    EXPECT_FALSE(load(*resumed, five));
    EXPECT_NE(said.find("a family's product count"), std::string::npos) << said;
    EXPECT_EQ(save(*resumed), untouched);
    // Bytes after the last field are refused too.
    EXPECT_FALSE(load(*resumed, whole + std::string(3, '\0')));
    EXPECT_NE(said.find("bytes after the last field"), std::string::npos);
}

}  // namespace
