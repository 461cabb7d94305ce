// The finance part of a saved session: the snapshot's bytes, the file's length with its fixed
// lists, a round trip, the fields a load keeps from the scenario, the blocks gated on the
// session's version, and damaged files refused with the model left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <fstream>
#include <iterator>

#include "core/bin_file.h"
#include "finance/pl_statement.h"
#include "finance_fixture.h"
#include "temp_folder.h"

namespace {

// Saves the model to a file in a temporary folder, reads the raw bytes or loads them into a second
// model, and compares. Layout tests pin sizes and offsets, round trips check what comes from the
// file and what the scenario keeps, and version tests save without the later blocks. Refusal tests
// damage a file and expect the receiving model to stay unchanged. The fixture's save and load
// share one path, so a load reads whatever was written there last.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unnamed stream closes at the end of the statement, so the bytes are on disk before the file
// is opened again. Binary mode keeps line-end bytes as they are.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct StateFileTest : ::testing::Test, FinanceFixture {
    StateFileTest() { load(); }

    // Writes over the file at path, leaves it there for load_from and returns its bytes. The
    // version given decides which of the later blocks are written.
    std::string save(const FinanceModel& from, std::string_view version = kCurrentStateVersion) {
        BinFile file;
        EXPECT_TRUE(file.Create(path));
        from.save_state(file, version);
        EXPECT_TRUE(file.Close());
        return read_bytes(path);
    }
    // True when the file was read whole.
    bool load_from(FinanceModel& into, std::string_view version = kCurrentStateVersion) {
        BinFile file;
        EXPECT_TRUE(file.OpenRead(path));
        into.load_state(file, version);
        // load_state's outcome is read here: Close gives false when the load refused the file or
        // ran short.
        return file.Close();
    }
    // Every saved figure given a value of its own.
    void fill(FinanceModel& m) {
        m.cash = 123456;
        m.cash_at_year_start = 11;
        m.interest_earned_total = 12.5f;
        m.receipts_year = 13;
        m.sales_year = 14;
        m.direct_labor_monthly = 15;
        m.fg_last_year_end_material = 16;
        m.in_process[2][3] = 17;
        m.wip_added_value_last_year_end = 18;
        m.displayed_tax = 19;
        m.fg_value_today = 20;
        m.last_tax_paid = 21;
        m.year_start_date = SimTime{127, 1, 4, 8, 0};
        m.eva = 22;
        m.shutdowns[0] = {{127, 2, 3, 8, 0}, 5};
        m.shutdown_count = 1;
        // Only the second place is given a date although the count is 2, so both places count as
        // used.
        m.machine_purchases[1].in_service = SimTime{127, 6, 1, 8, 0};
        m.machine_purchase_count = 2;
        m.displayed_slot.sales = 23;
        m.current_slot.depreciation = 24.5f;
        m.accumulated_slot.finance = 25;
        m.last_year_slot.management = 26;
        m.machine_work_percent = 0.65f;
        m.added_value_flag = 0;
        m.month_start_slot.promotion = 27;
        m.previous_year_slot.marketing = 28;
        m.eva_last_year = 29;
        m.machine_depreciation_total = 30;
        m.building_depreciation_year = 31;
        m.report_letter = 'A';
        // Each call adds two more entries to the list instead of replacing it, so a model filled
        // repeatedly must have the list emptied in between.
        m.pending_payments.Append(new PendingPayment{-500, 9000});
        m.pending_payments.Append(new PendingPayment{700, 9100});
    }

    // Declared before path, which is built from it; members are set up in the order they are
    // declared.
    TempFolder folder;
    std::string path = folder.file("S.FNC");
};

TEST(PlSnapshotRecord, SavesAsSixtyFourLittleEndianBytesWithAFloatDepreciation) {
    PlSnapshot s{};
    s.sales = 0x01020304;
    s.depreciation = 1.5f;  // 0x3FC00000
    s.finance = -2;
    ByteWriter out;
    pl_snapshot_layout().encode(s, out);
    // Sixteen fields of four bytes: sales at 0, depreciation fifth at 16 and finance last at 60.
    std::string expected(64, '\0');
    expected.replace(0, 4, "\x04\x03\x02\x01", 4);
    // The length is given because the text contains zero bytes, at which it would otherwise end.
    expected.replace(16, 4, "\x00\x00\xC0\x3F", 4);
    expected.replace(60, 4, "\xFE\xFF\xFF\xFF", 4);
    EXPECT_EQ(out.bytes(), expected);
}

TEST_F(StateFileTest, TheFileHoldsBothFixedListsWholeAndEightBytesAPendingEntry) {
    // The size with no pending entry; each entry adds 8 bytes, four for the amount and four for
    // the due time.
    EXPECT_EQ(save(model).size(), 1054u);
    model.pending_payments.Append(new PendingPayment{-1, 2});
    model.pending_payments.Append(new PendingPayment{3, 4});
    model.machine_purchases[9].in_service = SimTime{127, 2, 1, 8, 0};  // an unused place is written too
    const std::string bytes = save(model);
    ASSERT_EQ(bytes.size(), 1054u + 16u);
    // A two-byte count comes first, then amount and due time of each entry in list order: -1, 2,
    // 3, 4.
    EXPECT_EQ(bytes.substr(0, 18), std::string("\x02\x00\xFF\xFF\xFF\xFF\x02\x00\x00\x00\x03\x00\x00\x00\x04\x00\x00\x00", 18));
    EXPECT_EQ(bytes.substr(18, 2), std::string("C\0", 2));
    // The machine-purchase list: its count, then ten places of ten bytes; the last place here.
    const size_t list = 18 + 2 + 32 + 116 + 100 + 24 + 32 + 72 + 4 + 8 + 20 + 8 + 122;
    EXPECT_EQ(bytes.substr(list, 2), std::string("\0\0", 2));
    // Nine places of ten bytes lie before the last one. It holds five two-byte numbers, 127, 2, 1,
    // 8 and 0, and is written although the count is 0.
    EXPECT_EQ(bytes.substr(list + 2 + 90, 10), std::string("\x7F\0\x02\0\x01\0\x08\0\0\0", 10));
}

TEST_F(StateFileTest, ARoundTripRestoresEveryFigureButWhatTheScenarioKeeps) {
    fill(model);
    save(model);
    FinanceFixture other;
    // Every item differs from the scenario the saved model was loaded with, so the checks at the
    // end can tell which side a value came from.
    other.load("^1^-2^3^4^0.5^0.25^0.33^0.9^@");
    ASSERT_TRUE(load_from(other.model));
    FinanceModel& back = other.model;
    EXPECT_EQ(back.cash, 123456);
    EXPECT_EQ(back.cash_at_year_start, 11);
    EXPECT_EQ(back.interest_earned_total, 12.5f);
    EXPECT_EQ(back.receipts_year, 13);
    EXPECT_EQ(back.sales_year, 14);
    EXPECT_EQ(back.direct_labor_monthly, 15);
    EXPECT_EQ(back.fg_last_year_end_material, 16);
    EXPECT_EQ(back.in_process[2][3], 17);
    EXPECT_EQ(back.wip_added_value_last_year_end, 18);
    EXPECT_EQ(back.displayed_tax, 19);
    EXPECT_EQ(back.fg_value_today, 20);
    EXPECT_EQ(back.last_tax_paid, 21);
    EXPECT_EQ(back.year_start_date, (SimTime{127, 1, 4, 8, 0}));
    EXPECT_EQ(back.eva, 22);
    EXPECT_EQ(back.shutdown_count, 1);
    EXPECT_EQ(back.shutdowns[0].days, 5);
    EXPECT_EQ(back.machine_purchase_count, 2);
    EXPECT_EQ(back.machine_purchases[1].in_service, (SimTime{127, 6, 1, 8, 0}));
    EXPECT_EQ(back.displayed_slot, model.displayed_slot);
    EXPECT_EQ(back.current_slot, model.current_slot);
    EXPECT_EQ(back.accumulated_slot, model.accumulated_slot);
    EXPECT_EQ(back.last_year_slot, model.last_year_slot);
    EXPECT_EQ(back.month_start_slot, model.month_start_slot);
    EXPECT_EQ(back.previous_year_slot, model.previous_year_slot);
    EXPECT_EQ(back.machine_work_percent, 0.65f);  // from the file
    EXPECT_EQ(back.added_value_flag, 0);
    EXPECT_EQ(back.eva_last_year, 29);
    EXPECT_EQ(back.machine_depreciation_total, 30);
    EXPECT_EQ(back.building_depreciation_year, 31);
    EXPECT_EQ(back.get_report_type(), 'A');
    ASSERT_EQ(back.pending_count(), 2);
    EXPECT_EQ(back.get_pending_payment(1)->amount, 700);
    EXPECT_EQ(back.get_pending_payment(1)->due_time, 9100);
    // Kept from the scenario just loaded: read and dropped, or never stored.
    EXPECT_EQ(back.initial_cash, 1);
    EXPECT_EQ(back.bank_credit_line, -2);
    EXPECT_EQ(back.client_credit_days, 3);
    EXPECT_EQ(back.supplier_credit_days, 4);
    EXPECT_EQ(back.interest_rate_on_cash, 0.5f);
    EXPECT_EQ(back.interest_rate_on_overdraft, 0.25f);
    EXPECT_EQ(back.capital_rate, 0.33f);
    EXPECT_EQ(back.statement_row_height, model.statement_row_height);
}

TEST_F(StateFileTest, ASessionSavedAfterTheMonthsCloseIsNotClosedAgain) {
    clock.at(SimTime{126, 5, 31, 15, 0}, 900);
    clock.month_end_close = true;
    model.OnMinute();
    // Cash once May has been closed; a second close after the load would book the month again.
    const int32_t after_close = model.cash;
    clock.at(SimTime{126, 5, 31, 15, 1}, 901);
    // Saved one minute after the close, so the loaded model has to know that May is done.
    save(model);

    FinanceFixture resumed;
    resumed.load();
    resumed.clock.at(SimTime{126, 5, 31, 15, 1}, 901);
    ASSERT_TRUE(load_from(resumed.model));
    // Raises the close signal again in the same month, which must have no effect.
    resumed.clock.month_end_close = true;  // the 24-hour mode's second close instant
    resumed.model.OnMinute();
    EXPECT_EQ(resumed.model.cash, after_close);
}

TEST_F(StateFileTest, ShutdownsReadFromAFileEndOnTheirDay) {
    model.shutdowns[0] = {{126, 4, 2, 8, 0}, 22};
    // The second entry is the one that ends on day 1, so looking only at the first place would
    // miss it; the other entry ends a day later and must remain.
    model.shutdowns[1] = {{126, 4, 1, 8, 0}, 44};
    model.shutdown_count = 2;
    save(model);
    FinanceFixture other;
    other.load();
    ASSERT_TRUE(load_from(other.model));
    other.production.active_units = 2;  // 44 unit-days a month
    other.clock.at(SimTime{126, 4, 1, 8, 0}, 1);
    other.model.OnNewDay();
    ASSERT_EQ(other.model.shutdown_count, 1);
    EXPECT_EQ(other.model.shutdowns[0].end, (SimTime{126, 4, 2, 8, 0}));
    // 210,000 from the scenario doubled; the production expenses go from 90,000 to 180,000 in the
    // same way.
    EXPECT_EQ(other.model.direct_labor_monthly, 420000);  // x 2
    EXPECT_EQ(other.model.production_expenses_monthly, 180000);
}

TEST_F(StateFileTest, BlocksAddedLaterAreReadOnlyFromFilesThatCarryThem) {
    struct Case {
        const char* version;
        bool previous_year, asset_split;
    };
    // The two blocks came in one after the other, so the middle version has the first and lacks
    // the second.
    const Case cases[] = {{"QX_1012", false, false}, {"QX_1031", false, false}, {"QX_1032", true, false},
                          {"QX_1033", true, true}, {"QX_1037", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        fill(model);
        // Set after fill, to give round numbers for the rebuilding of the asset figures.
        model.depreciation_total = 40000;
        model.displayed_slot.depreciation = 30000.0f;
        save(model, c.version);
        // 1,070 is the 1,054 of an empty list plus two pending entries. The previous-year block
        // takes 68 bytes, a 64-byte snapshot and eva_last_year, and the asset split takes 16, so
        // the oldest form has 986.
        EXPECT_EQ(read_bytes(path).size(), 1070u - (c.previous_year ? 0 : 68) - (c.asset_split ? 0 : 16));

        FinanceFixture other;
        other.load();
        other.clock.years_passed = 1;  // a year has ended: last year's period ends in December
        other.model.last_year_start_date = SimTime{126, 1, 2, 8, 0};
        // Read before the load, because a file without the split must leave this figure as the
        // scenario set it.
        const int32_t scenario_machine_year = other.model.machine_depreciation_year;
        ASSERT_TRUE(load_from(other.model, c.version));
        FinanceModel& back = other.model;
        EXPECT_EQ(back.previous_year_slot.marketing, c.previous_year ? 28 : 0);
        EXPECT_EQ(back.eva_last_year, c.previous_year ? 29 : 0);
        if (c.asset_split) {
            EXPECT_EQ(back.machine_depreciation_total, 30);
            EXPECT_EQ(back.building_depreciation_year, 31);
        } else {
            // Rebuilt from the displayed statement's depreciation of a whole year.
            EXPECT_EQ(back.machine_value, 112500);   // 22,500 / 0.2
            EXPECT_EQ(back.building_value, 187500);  // 7,500 / 0.04
            // The 30,000 of the displayed year splits into 22,500 and 7,500, three to one, and the
            // 40,000 total is divided in the same proportion.
            EXPECT_EQ(back.machine_depreciation_total, 30000);
            EXPECT_EQ(back.building_depreciation_total, 10000);
            EXPECT_EQ(back.machine_depreciation_year, scenario_machine_year);
        }
        // fill appends two entries on each pass; without this the second file would be 16 bytes
        // longer than expected.
        model.pending_payments.RemoveAll();
    }
}

TEST_F(StateFileTest, BeforeTheFirstYearEndOldFilesKeepTheAssetsTheyHold) {
    fill(model);
    model.displayed_slot.depreciation = 30000.0f;
    model.machine_value = 777;
    model.building_value = 888;
    // No year has passed on the receiving side, so there is no whole year's depreciation to
    // rebuild the assets from, and 777 and 888 come through as saved.
    save(model, "QX_1031");
    FinanceFixture other;
    other.load();
    ASSERT_TRUE(load_from(other.model, "QX_1031"));
    EXPECT_EQ(other.model.machine_value, 777);  // as the file holds them
    EXPECT_EQ(other.model.building_value, 888);
    EXPECT_EQ(other.model.machine_depreciation_total, 0);
}

TEST_F(StateFileTest, DamagedFilesAreRefusedAndTheModelStaysAsItWas) {
    fill(model);
    const std::string good = save(model);
    // Offset 436, and 558 for the purchase count after the 122 bytes of the shutdown list. Both
    // hold only for a file with two pending entries, as fill makes it.
    const size_t shutdown_count = 18 + 2 + 32 + 116 + 100 + 24 + 32 + 72 + 4 + 8 + 20 + 8;  // two pending entries
    const size_t purchase_count = shutdown_count + 122;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Returns a copy of the good file with some bytes overwritten in place; the length does not
    // change, so the bad count is the only damage.
    auto with = [&](size_t at, std::string_view b) {
        std::string bytes = good;
        bytes.replace(at, b.size(), b);
        return bytes;
    };
    // The lists have ten places, so 11 is the first count too large. The short file lacks only its
    // last byte, so a load that stored figures as it read them would already have changed the
    // model.
    const Case cases[] = {
        {"negative pending count", with(0, std::string("\xFF\xFF", 2))},
        {"shutdown count 11", with(shutdown_count, std::string("\x0B\x00", 2))},
        {"shutdown count -1", with(shutdown_count, std::string("\xFF\xFF", 2))},
        {"purchase count 11", with(purchase_count, std::string("\x0B\x00", 2))},
        {"purchase count -3", with(purchase_count, std::string("\xFD\xFF", 2))},
        {"short file", good.substr(0, good.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(path, c.bytes);
        FinanceFixture other;
        other.load();
        // An entry of the model's own, which a load that emptied the list before checking the file
        // would lose.
        other.model.pending_payments.Append(new PendingPayment{-9, 99});
        const FinanceFigures before = other.model;
        EXPECT_FALSE(load_from(other.model));
        EXPECT_EQ(other.model.cash, before.cash);
        EXPECT_EQ(other.model.shutdown_count, 0);
        EXPECT_EQ(other.model.machine_purchase_count, 0);
        // The file holds 0 here, so a 1 shows that the scenario's value was kept.
        EXPECT_EQ(other.model.added_value_flag, 1);
        ASSERT_EQ(other.model.pending_count(), 1);
        EXPECT_EQ(other.model.get_pending_payment(0)->amount, -9);
    }
    // The good file reads whole.
    write_bytes(path, good);
    FinanceFixture other;
    other.load();
    EXPECT_TRUE(load_from(other.model));
}

// Floats that are no number, or values the steps cannot use, refuse the file as a count out of
// range does, and the model stays as the scenario made it.
TEST_F(StateFileTest, FiguresTheArithmeticCannotTakeAreRefused) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the two special floats
        // are passed in as arguments.
        void (*damage)(FinanceModel&, float nan, float inf);
    } cases[] = {
        {"machine work percent not a number", [](FinanceModel& m, float n, float) { m.machine_work_percent = n; }},
        {"machine work percent below 0", [](FinanceModel& m, float, float) { m.machine_work_percent = -0.5f; }},
        {"interest earned this month infinite", [](FinanceModel& m, float, float i) { m.interest_earned_month = i; }},
        {"interest charged last year not a number",
         [](FinanceModel& m, float n, float) { m.interest_charge_last_year = n; }},
        {"last year's depreciation infinite", [](FinanceModel& m, float, float i) { m.last_year_slot.depreciation = -i; }},
        {"the month's first depreciation not a number",
         [](FinanceModel& m, float n, float) { m.month_start_slot.depreciation = n; }},
        {"a shutdown of -3 days", [](FinanceModel& m, float, float) { m.shutdowns[0].days = -3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so that one damage does not carry over into the next file.
        FinanceFixture damaged;
        damaged.load();
        // fill leaves one shutdown in use, so the case with -3 days damages a place that counts.
        fill(damaged.model);
        c.damage(damaged.model, nan, inf);
        // Saving accepts the bad values; it is the reading side that has to refuse them.
        save(damaged.model);
        FinanceFixture other;
        other.load();
        const FinanceFigures before = other.model;
        BinFile file;
        ASSERT_TRUE(file.OpenRead(path));
        // The check alone must find the fault; the full load below then has to refuse the same
        // file.
        EXPECT_FALSE(other.model.check_state(file, kCurrentStateVersion));
        // Closed first, because load_from opens the same path itself.
        file.Close();
        EXPECT_FALSE(load_from(other.model));
        EXPECT_EQ(other.model.machine_work_percent, before.machine_work_percent);
        EXPECT_EQ(other.model.cash, before.cash);
        EXPECT_EQ(other.model.shutdown_count, 0);
    }
}

}  // namespace
