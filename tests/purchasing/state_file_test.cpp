// The state file "%s.PRC": the contract and loaded-shipment records byte by byte, the file's
// length, a round trip, the version gates, what the loader drops and keeps, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/bin_file.h"
#include "purchasing/purchasing_record_bytes.h"
#include "purchasing_fixture.h"
#include "temp_folder.h"

namespace {

// Checks the saved purchasing state at two levels: single records written to memory and compared
// at fixed byte offsets, and whole files saved from one company and loaded into another. The
// helper here reads a signed 16-bit value stored low byte first. The file tests share a fixture
// that builds identical companies, fills one with orders, contracts and later-added fields, and
// passes the bytes through real files in a temporary folder. Comparing a fresh save with earlier
// bytes is the main way they show that a load restored everything, or that a refused load changed
// nothing.
int16_t i16_at(const std::string& bytes, size_t offset) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// A stored date is five 16-bit values, 10 bytes, in the order given here. The day is therefore
// found 4 bytes into a date, which is where the "+ 4" offsets below come from.
SimTime date(int16_t day) { return SimTime{127, 3, day, 8, 0}; }

TEST(StateRecords, AContractIsItsHeadItsDatesAndItsFlags) {
    PackageContract c;
    c.supplier = 3;
    c.package = 1;
    c.contract_package.id = 7;
    c.contract_package.items[0].quantity = 120;
    c.contract_package.item_count = 2;
    c.start_date = date(3);
    c.end_date = SimTime{128, 3, 1, 8, 0};
    c.dates = {date(3), date(10)};
    c.end_asked = 1;
    c.closed = 0;
    c.first_loading = 0;
    c.next_shipment = 2;
    ByteWriter out;
    write_contract(out, c);
    const std::string& b = out.bytes();
    // The fixed part is supplier 2, package 2, package copy 108, two dates 20, date count 2 and
    // four trailing values 8, which makes 142. Each shipment date adds 10, so two dates give 162
    // bytes and push the trailing values to offset 154.
    ASSERT_EQ(b.size(), 142u + 10u * 2);
    EXPECT_EQ(i16_at(b, 0), 3);
    EXPECT_EQ(i16_at(b, 2), 1);
    EXPECT_EQ(i16_at(b, 4), 7);     // the package copy: its id first
    // The package copy starts at 4, its items start 10 bytes into it, and the quantity lies 6
    // bytes into an item, so this reads offset 20.
    EXPECT_EQ(i16_at(b, 4 + 10 + 6), 120);  // item 1's quantity
    EXPECT_EQ(i16_at(b, 4 + 106), 2);       // the item count ends the 108 bytes
    EXPECT_EQ(i16_at(b, 112), 127);         // start date
    EXPECT_EQ(i16_at(b, 114), 3);
    EXPECT_EQ(i16_at(b, 122), 128);  // end date
    EXPECT_EQ(i16_at(b, 132), 2);    // date count
    EXPECT_EQ(i16_at(b, 134 + 4), 3);
    EXPECT_EQ(i16_at(b, 144 + 4), 10);
    EXPECT_EQ(i16_at(b, 154), 1);  // end asked
    EXPECT_EQ(i16_at(b, 156), 0);  // closed
    EXPECT_EQ(i16_at(b, 158), 0);  // first loading
    EXPECT_EQ(i16_at(b, 160), 2);  // next shipment

    PackageContract back;
    ByteReader in(b);
    // Reading the same bytes back guards against a writer and a reader that disagree on the
    // layout.
    EXPECT_EQ(read_contract(in, back), ContractRead::kRead);
    EXPECT_EQ(back.dates.size(), 2u);
    EXPECT_EQ(back.next_shipment, 2);
    EXPECT_EQ(back.contract_package.items[0].quantity, 120);

    ByteWriter loaded;
    write_record(loaded, LoadedShipment{date(10), 4});
    // A 10-byte date and then the 16-bit contract index, so the day is at 4 and the index at 10.
    ASSERT_EQ(loaded.size(), 12u);
    EXPECT_EQ(i16_at(loaded.bytes(), 4), 10);
    EXPECT_EQ(i16_at(loaded.bytes(), 10), 4);
}

TEST(StateRecords, ADateCountBeyondTheTableIsRefused) {
    // One count below zero and one above the limit. The count is signed: -1 is stored as FF FF and
    // must not be taken as 65535.
    for (int16_t n : {int16_t{-1}, int16_t{69}}) {
        ByteWriter out;
        write_contract(out, PackageContract{});
        std::string bytes = out.bytes();
        // Overwrites the count of an empty contract, low byte first, so 69 becomes 45 00. No dates
        // follow it, yet the expected result is the bad count and not a record that ends early, so
        // the count has to be checked before the dates are read.
        bytes[132] = static_cast<char>(n & 0xFF);
        bytes[133] = static_cast<char>((n >> 8) & 0xFF);
        PackageContract c;
        ByteReader in(bytes);
        EXPECT_EQ(read_contract(in, c), ContractRead::kBadDateCount) << n;
    }
}

// Two companies over the same scenario: the one saved and the one resumed.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override {
        saved = make();
        resumed = make();
    }
    // Static and free of shared state, so a test can build as many extra companies as it needs.
    // All start from the same scenario and the same clock date, which the comparisons between them
    // rely on.
    static std::unique_ptr<LiveFixture> make() {
        auto f = std::make_unique<LiveFixture>();
        PackageRow weekly{4, 1, 0, {{0, 0, 4}, {0, 1, 6}}};
        PackageRow monthly{15, 2, 0, {{1, 0, 5}}};
        SupplierRow packs{"Packs", 5, 2, 30, {{0, 0, 4}, {0, 1, 6}, {1, 0, 5}}, {weekly, monthly}};
        SupplierRow other{"Other", 3, 3, 10, {{0, 1, 3}}};
        f->load({{'M', {MaterialRow{'A', 40, 0}, MaterialRow{'B', 300, 1}}}, {'E', {MaterialRow{'C', 500, 0}}}},
                {packs, other});
        f->clock.date = date(1);
        return f;
    }
    // Three open orders, two contracts (53 and 12 dates), two loaded shipments, an MRP list and
    // every later-added field set.
    void fill(PurchasingModel& m) {
        m.place_rm_order(0, 0, 100);
        m.place_rm_order(0, 1, 30);
        m.place_rm_order(1, 0, 70);
        m.add_package_contract(0, 0, {100, 50});
        m.add_package_contract(0, 1, {25});
        m.load_contract_shipments();
        m.policy = POLICY_MRP;
        auto* r = new MRPRequirement{1, 0, 35, date(4), date(9)};
        m.requirements.Append(r);
        // The values from here on differ from what the scenario starts with wherever the tests
        // check them: according_to_qlt starts at 1 and the MRP period at weekly, for example. A
        // field that the loader skips then shows up as the scenario's value.
        m.days_before_qlt = 2;
        m.according_to_qlt = 0;
        m.safety_stock[0][1] = 15;
        m.mrp_red_flag[1][0] = 1;
        m.red_line_time[0][0] = 4;
        m.unsupplied_this_month[0][0] = 11;
        m.unsupplied_last_year[1][0] = 12;
        m.issued_since_build[0][0] = 13;
        m.mrp_period = MRP_PERIOD_MONTHLY;
        m.minimum_to_order = 14;
        m.unsupplied_today[0][1] = 15;
        m.day_index = 3;
        m.day_list[2] = date(3);
        m.shipping_cost_total = 5000;
        m.colour_mode = 0;
        m.suppliers[0].lead_time_count = 2;
        m.suppliers[0].average_lead_time = 2.5f;
        m.material_at(0, 1)->days_in_red = 4;
    }
    std::string save(PurchasingModel& m) {
        const std::string path = folder.file("S.PRC");
        BinFile file;
        EXPECT_TRUE(file.Create(path));
        // Writing does not validate. The damage test saves out-of-range values through here and
        // still expects the file to close successfully, so the checks belong to loading.
        m.save_state(file, kCurrentStateVersion);
        EXPECT_TRUE(file.Close());
        return TempFolder::read_path(path);
    }
    // True when the file was taken.
    bool load(PurchasingModel& m, const std::string& bytes, std::string_view version = kCurrentStateVersion) {
        const std::string path = folder.put("L.PRC", bytes);
        BinFile file;
        EXPECT_TRUE(file.OpenRead(path));
        m.load_state(file, version);
        // load_state's refusal is picked up from the file: Close returns false after a rejected
        // load, so it must be called after load_state and its result used.
        return file.Close();
    }

    TempFolder folder;
    std::unique_ptr<LiveFixture> saved;
    std::unique_ptr<LiveFixture> resumed;
};

TEST_F(StateFile, TheFileHoldsEveryBlock) {
    PurchasingModel& m = saved->model;
    // An unfilled company already stores its three materials at 443 bytes each and two suppliers
    // at 438 each, on top of 710 fixed bytes: 2915 in all.
    EXPECT_EQ(save(m).size(), 710u + 443 * 3 + 438 * 2);
    fill(m);
    ASSERT_EQ(m.contracts[0].dates.size(), 53u);
    ASSERT_EQ(m.contracts[1].dates.size(), 12u);
    const size_t contracts = 142 * 2 + 10 * (53 + 12);
    const size_t loaded = m.loaded_shipments.size();
    ASSERT_EQ(loaded, 2u);
    // Each list adds its own records: three orders of 40 bytes, 934 bytes of contracts, two loaded
    // shipments of 12 and one requirement of 26. The total is 2915 + 120 + 934 + 24 + 26 = 4019.
    EXPECT_EQ(save(m).size(), 710u + 443 * 3 + 40 * 3 + 438 * 2 + contracts + 12 * loaded + 26 * 1);
}

TEST_F(StateFile, AResumedSessionGoesOnAsTheSavedOneWould) {
    fill(saved->model);
    const std::string bytes = save(saved->model);
    ASSERT_TRUE(load(resumed->model, bytes));
    // Saving the resumed company again must give the same bytes, which covers every stored field
    // at once. The checks after it help to locate a difference.
    EXPECT_EQ(save(resumed->model), bytes);
    PurchasingModel& a = saved->model;
    PurchasingModel& b = resumed->model;
    ASSERT_EQ(b.orders.size(), 3u);
    // compare_dates gives 1 for equal dates, not 0 as strcmp would.
    EXPECT_EQ(compare_dates(b.orders[2].arrival_date, a.orders[2].arrival_date), 1);
    ASSERT_EQ(b.contracts.size(), 2u);
    EXPECT_EQ(b.contracts[1].dates.size(), 12u);
    EXPECT_EQ(b.contracts[0].next_shipment, a.contracts[0].next_shipment);
    EXPECT_EQ(b.loaded_shipments.size(), 2u);
    EXPECT_EQ(b.requirements.count(), 1);
    EXPECT_EQ(b.requirements.Get(0)->quantity, 35);
    EXPECT_EQ(b.minimum_to_order, 14);
    EXPECT_EQ(b.state_version(), kCurrentStateVersion);
    // Three weeks of mornings: the same receipts on the same days.
    for (LiveFixture* f : {saved.get(), resumed.get()}) {
        // Postings made before this point exist only in the saved company, so both lists start
        // empty.
        f->finance.posts.clear();
        for (int day = 0; day < 15; ++day) {
            f->clock.date = f->clock.add_working_days(f->clock.date, 1);
            f->clock.minute += 480;
            f->model.OnNewDay(0);
        }
    }
    // Two empty lists would also compare equal, so there must be postings for the next check to
    // mean anything.
    EXPECT_FALSE(saved->finance.posts.empty());
    EXPECT_EQ(saved->finance.posts, resumed->finance.posts);
    // The final saves also catch differences that never reached finance.
    EXPECT_EQ(save(saved->model), save(resumed->model));
}

// Files of older ids end earlier: each later-added block is a tail the older file lacks.
TEST_F(StateFile, OlderSessionsKeepTheScenarioValuesOfFieldsTheyLack) {
    fill(saved->model);
    const std::string bytes = save(saved->model);
    const size_t full = bytes.size();
    // This block is 298 bytes, and its 26 is the single requirement that fill() adds, so the
    // figure changes if fill() adds more. With the later tails of 26, 2 and 48 bytes the oldest
    // files lack 374 bytes: 3645 remain of 4019.
    const size_t block9 = 2 + 2 + 26 + 2 + 2 + 24 * 3 + 48 * 4;
    const struct {
        // The ids sit on both sides of the gates: 1017 and 1018 for the MRP block, 1026 and 1027
        // for the minimum order, 1027 and 1028 for today's unsupplied units.
        const char* version;
        size_t length;
        bool mrp, issued, minimum, today;
    } cases[] = {
        {"QX_1012", full - 48 - 2 - 26 - block9, false, false, false, false},
        {"QX_1017", full - 48 - 2 - 26 - block9, false, false, false, false},
        {"QX_1018", full - 48 - 2 - 26, true, false, false, false},
        {"QX_1021", full - 48 - 2, true, true, false, false},
        {"QX_1026", full - 48 - 2, true, true, false, false},
        {"QX_1027", full - 48, true, true, true, false},
        {"QX_1028", full, true, true, true, true},
        {kCurrentStateVersion, full, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // A new company for each case, because loading leaves absent fields as they are and a
        // reused one would keep values from the case before.
        auto f = make();
        PurchasingModel& m = f->model;
        // The file is cut exactly where its version ends, so a gate that opened too early would
        // run past the end and fail the load.
        ASSERT_TRUE(load(m, bytes.substr(0, c.length), c.version));
        EXPECT_EQ(m.orders.size(), 3u);  // the first blocks are always read
        EXPECT_EQ(m.day_index, 3);
        EXPECT_EQ(m.policy, c.mrp ? POLICY_MRP : POLICY_PURCHASE_TO_STOCK);
        EXPECT_EQ(m.requirements.count(), c.mrp ? 1 : 0);
        EXPECT_EQ(m.according_to_qlt, c.mrp ? 0 : 1);
        EXPECT_EQ(m.safety_stock[0][1], c.mrp ? 15 : 0);
        EXPECT_EQ(m.unsupplied_last_year[1][0], c.mrp ? 12 : 0);
        EXPECT_EQ(m.issued_since_build[0][0], c.issued ? 13 : 0);
        EXPECT_EQ(m.mrp_period, c.issued ? MRP_PERIOD_MONTHLY : MRP_PERIOD_WEEKLY);
        EXPECT_EQ(m.minimum_to_order, c.minimum ? 14 : 0);
        EXPECT_EQ(m.unsupplied_today[0][1], c.today ? 15 : 0);
        EXPECT_EQ(m.is_base_state_version(), !c.mrp);
    }
}

TEST_F(StateFile, TheLoaderDropsBoxPlacesAndPriceItemsAndLeavesTheRest) {
    PurchasingModel& a = saved->model;
    PurchasingModel& b = resumed->model;
    a.material_at(0, 0)->box_x = 999;
    a.material_at(0, 0)->box_y = 888;
    a.suppliers[0].price_items[0].price = 77;
    a.material_at(0, 0)->stock = 5000;
    a.material_at(0, 0)->red_line_status = RED_LINE_RED;  // as saved, though the stock is high
    // This and the next value are set in the receiving company, not the saved one. They are not
    // carried by the file, and loading must leave them standing rather than reset them.
    b.unsupplied_history[5][0][0] = 41;
    b.material_at(0, 0)->box_y_guided = 321;
    ASSERT_TRUE(load(b, save(a)));
    EXPECT_EQ(b.material_at(0, 0)->box_x, 40);
    EXPECT_EQ(b.material_at(0, 0)->box_y, 90);
    EXPECT_EQ(b.material_at(0, 0)->box_y_guided, 321);
    EXPECT_EQ(b.suppliers[0].price_items[0].price, 4);
    EXPECT_EQ(b.material_at(0, 0)->stock, 5000);
    EXPECT_EQ(b.material_at(0, 0)->red_line_status, RED_LINE_RED);
    EXPECT_EQ(b.unsupplied_history[5][0][0], 41);
}

TEST_F(StateFile, DamagedFilesAreRefusedAndChangeNothing) {
    using Damage = std::function<void(PurchasingModel&)>;
    // Each entry spoils one value of an otherwise good company. Many lie just past a limit: index
    // 2 with two suppliers or contracts, 51 lead times for a history of fifty, day 32. Others are
    // in range but inconsistent, such as supplier 1, which exists but has no price for the ordered
    // material.
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"a material's letter", [](PurchasingModel& m) { m.material_at(0, 1)->letter = 'X'; }},
        {"a material's id", [](PurchasingModel& m) { m.material_at(1, 0)->id = 1100; }},
        {"the supplier count", [](PurchasingModel& m) { m.suppliers.push_back(m.suppliers[1]); }},
        {"a price-item count", [](PurchasingModel& m) { m.suppliers[1].price_item_count = 2; }},
        {"a date count", [](PurchasingModel& m) { m.contracts[0].dates.resize(69, date(3)); }},
        {"a next shipment", [](PurchasingModel& m) { m.contracts[1].next_shipment = 13; }},
        {"a lead-time count", [](PurchasingModel& m) { m.suppliers[0].lead_time_count = 51; }},
        {"a package count", [](PurchasingModel& m) { m.suppliers[0].package_count = 3; }},
        {"a package item count", [](PurchasingModel& m) { m.suppliers[0].packages[0].item_count = 13; }},
        {"an order's material", [](PurchasingModel& m) { m.orders[0].material = 3; }},
        {"an order's supplier", [](PurchasingModel& m) { m.orders[0].supplier = 2; }},
        {"an order's supplier not pricing it", [](PurchasingModel& m) { m.orders[0].supplier = 1; }},
        {"a current supplier", [](PurchasingModel& m) { m.material_at(0, 0)->current_supplier = 1; }},
        {"a package item's material", [](PurchasingModel& m) { m.contracts[0].contract_package.items[0].family = 2; }},
        {"a requirement's material",
         [](PurchasingModel& m) { m.requirements.Append(new MRPRequirement{2, 0, 1, date(1), date(1)}); }},
        {"a contract's supplier", [](PurchasingModel& m) { m.contracts[0].supplier = 2; }},
        {"a contract's package", [](PurchasingModel& m) { m.contracts[0].package = 2; }},
        {"a loaded shipment's contract", [](PurchasingModel& m) { m.loaded_shipments[0].contract = 2; }},
        {"a day index above 31", [](PurchasingModel& m) { m.day_index = 32; }},
        {"a day index below 0", [](PurchasingModel& m) { m.day_index = -1; }},
        {"a negative stock", [](PurchasingModel& m) { m.material_at(0, 1)->stock = -1; }},
        {"negative reserved units", [](PurchasingModel& m) { m.material_at(0, 1)->reserved_units = -1; }},
        {"negative units on the floor", [](PurchasingModel& m) { m.material_at(0, 1)->units_in_wip = -1; }},
        {"an order's negative quantity", [](PurchasingModel& m) { m.orders[0].quantity = -1; }},
    };
    // The receiving company is filled first, so a load that cleared or partly replaced its lists
    // before refusing would change the saved bytes.
    fill(resumed->model);
    const std::string before = save(resumed->model);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = make();
        fill(source->model);
        c.damage(source->model);
        EXPECT_FALSE(load(resumed->model, save(source->model)));
        EXPECT_EQ(save(resumed->model), before);
    }
    // A negative count and a file cut short.
    auto source = make();
    fill(source->model);
    std::string bytes = save(source->model);
    std::string negative = bytes;
    // The material records come first, so offset 443 x 3 = 1329 is the first value after them. FF
    // FF makes it -1.
    negative[443 * 3] = '\xFF';
    negative[443 * 3 + 1] = '\xFF';
    EXPECT_FALSE(load(resumed->model, negative));
    // Half the length ends among the records, so the reader runs out of data.
    EXPECT_FALSE(load(resumed->model, bytes.substr(0, bytes.size() / 2)));
    EXPECT_EQ(save(resumed->model), before);
    // The undamaged file is taken.
    EXPECT_TRUE(load(resumed->model, bytes));
}

}  // namespace
