// The two purchasing sections: what each item becomes, the limits, the package layout, and the
// stops for data the department cannot use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../core/params_expect_stop.h"
#include "core/scaling.h"
#include "purchasing_fixture.h"

namespace {

class ScenarioLoading : public ::testing::Test, public PurchasingFixture {};

// Loads a material with a distinct value in nearly every item, so that two swapped items would be
// noticed. Steel comes second in its family to show that its index, id and default supplier are
// its own and not those of the first material.
TEST_F(ScenarioLoading, MaterialItemsBecomeTheMaterialsFields) {
    MaterialRow steel;
    steel.letter = 'S';
    steel.x = 40;
    steel.y = 90;
    steel.stock = 1300;
    steel.max_level = 1800;
    steel.order_level = 700;
    steel.red_line_level = 300;
    // A zero-based index into the suppliers, so this is "Second", whose own number field is 2.
    steel.supplier = 1;
    steel.history = {"0.1", "0.05", "0", "0", "0.15", "0.2"};
    steel.consumption = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "37.9"};
    MaterialRow tube;
    tube.letter = 'T';
    // Supplier rows begin with name, qlt, lead time and shipping cost, then the price items as
    // family, material, price. Steel is priced twice, at 21 and 99, and the first match wins.
    // "First" prices the tube, without which loading would stop.
    load({{'M', {tube, steel}}},
         {{"First", 5, 4, 400, {{0, 0, 15}}},
          {"Second", 2, 3, 600, {{0, 1, 21}, {0, 1, 99}}, {}, "-40"}});

    ASSERT_EQ(model.family_count, 1);
    EXPECT_EQ(model.families[0].letter, 'M');
    EXPECT_EQ(model.families[0].colour, 4);
    ASSERT_EQ(model.families[0].material_count, 2);
    const Material& m = model.families[0].materials[1];
    EXPECT_EQ(m.letter, 'S');
    EXPECT_EQ(m.id, 100);
    EXPECT_EQ(m.box_x, 40);
    EXPECT_EQ(m.box_y, 90);
    EXPECT_EQ(m.stock, 1300);
    // The loaded stock also seeds the initial stock and both year-start figures, so that year
    // comparisons have a starting point before a year roll has run.
    EXPECT_EQ(m.initial_stock, 1300);
    EXPECT_EQ(m.stock_at_year_start, 1300);
    EXPECT_EQ(m.stock_at_last_year_start, 1300);
    EXPECT_EQ(m.max_level, 1800);
    EXPECT_EQ(m.order_level, 700);
    EXPECT_EQ(m.red_line_level, 300);
    EXPECT_FLOAT_EQ(m.red_line_history[0], 0.1f);
    EXPECT_FLOAT_EQ(m.red_line_history[5], 0.2f);
    EXPECT_FLOAT_EQ(m.monthly_consumption[0], 1.0f);
    EXPECT_FLOAT_EQ(m.monthly_consumption[11], 37.9f);
    EXPECT_EQ(m.consumption_last_month, 37);  // the twelfth month, truncated
    EXPECT_EQ(m.consumption_this_month, 0);
    EXPECT_EQ(m.units_in_wip, 0);
    EXPECT_EQ(m.reserved_units, 0);
    // The default supplier gives lead times and the first of its prices for the material.
    EXPECT_EQ(m.current_supplier, 1);
    EXPECT_EQ(m.actual_lead_time, 3);
    EXPECT_EQ(m.qlt, 2);
    EXPECT_EQ(m.list_price, 21);
    EXPECT_EQ(m.price, 21);
    // The average cost starts from the default supplier's list price, as does the current price.
    EXPECT_FLOAT_EQ(m.average_unit_cost, 21.0f);
    EXPECT_EQ(model.families[0].materials[0].id, 0);

    ASSERT_EQ(model.suppliers.size(), 2u);
    const SupplierInfo& s = model.suppliers[1];
    EXPECT_EQ(s.name, "Second");
    EXPECT_EQ(s.qlt, 2);
    EXPECT_EQ(s.lead_time, 3);
    EXPECT_EQ(s.shipping_cost, 600);
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.constant, 25);  // item 7 is read and replaced
    EXPECT_EQ(model.suppliers[0].constant, 25);
    // Both price items for steel are kept; the repeated one is not merged or dropped.
    EXPECT_EQ(s.price_item_count, 2);
    EXPECT_EQ(s.lead_time_count, 0);
    // Zero stands for no average yet: the first month roll with lead times then takes its own
    // average unchanged instead of halving it with this value.
    EXPECT_EQ(s.average_lead_time, 0.0f);
    EXPECT_EQ(model.policy, POLICY_PURCHASE_TO_STOCK);
    EXPECT_EQ(model.according_to_qlt, 1);
    EXPECT_EQ(model.mrp_period, MRP_PERIOD_WEEKLY);
    EXPECT_EQ(model.colour_mode, 1);
    EXPECT_TRUE(model.orders.empty());
}

TEST_F(ScenarioLoading, BoxesAreScaledAndKeepAGuidedY) {
    // The factors have to be set before loading, because the box positions are scaled as the
    // materials are read.
    set_scale_factors(1.5f, 1.25f);
    MaterialRow row;
    row.x = 101;
    row.y = 331;
    load({{'M', {row}}}, {SupplierRow{}});
    const Material& m = model.families[0].materials[0];
    EXPECT_EQ(m.box_x, scale_x(101));
    EXPECT_EQ(m.box_y, scale_y(331));
    EXPECT_EQ(m.box_y_guided, scale_y_guided(331));
    // Guards the choice of 331: if both scalings gave the same number, the two checks above could
    // not tell the fields apart.
    EXPECT_NE(m.box_y_guided, m.box_y);
}

TEST_F(ScenarioLoading, SupplierNamesKeepTwentyNineCharacters) {
    SupplierRow s;
    s.name = "Abcdefghij Klmnopqrst Uvwxyz 0123";
    load({FamilyRow{}}, {s});
    // The cut falls after the space that follows "Uvwxyz", the 29th character. The trailing space
    // is kept, not trimmed.
    EXPECT_EQ(model.suppliers[0].name, "Abcdefghij Klmnopqrst Uvwxyz ");
}

// Package rows are day, frequency code, minimum total and items. The two packages of the first
// supplier have different item counts, so the position of the second head can be found only from
// the count of the first.
TEST_F(ScenarioLoading, PackagesFollowThePriceItemsAndEachOther) {
    FamilyRow metals{'M', {MaterialRow{'S'}, MaterialRow{'T'}, MaterialRow{'B'}}};
    SupplierRow first;
    first.prices = {{0, 0, 20}, {0, 1, 15}, {0, 2, 25}};
    first.packages = {PackageRow{4, 1, 400, {{0, 0, 18}, {0, 1, 13}, {0, 2, 22}}},
                      PackageRow{0, 2, 1500, {{0, 2, 21}, {0, 0, 17}}}};
    SupplierRow second;
    second.prices = {{0, 2, 29}};
    // This supplier has no price item for material 1, yet its package may offer it: package items
    // need to name a known material, not one in the supplier's price list.
    second.packages = {PackageRow{7, 1, 50, {{0, 1, 11}}}};
    load({metals}, {first, second});

    const SupplierInfo& a = model.suppliers[0];
    ASSERT_EQ(a.package_count, 2);
    const SupplierPackage& weekly = a.packages[0];
    EXPECT_EQ(weekly.id, 1);
    EXPECT_EQ(weekly.day, 4);
    EXPECT_EQ(weekly.frequency, PACKAGE_WEEKLY);  // code 1
    EXPECT_EQ(weekly.minimum_total, 400);
    ASSERT_EQ(weekly.item_count, 3);
    EXPECT_EQ(weekly.items[2].material, 2);
    EXPECT_EQ(weekly.items[2].price, 22);
    EXPECT_EQ(weekly.items[2].quantity, 0);
    // The second head is the record after the first package's last item.
    const SupplierPackage& monthly = a.packages[1];
    EXPECT_EQ(monthly.id, 2);
    EXPECT_EQ(monthly.frequency, PACKAGE_MONTHLY);  // code 2
    EXPECT_EQ(monthly.minimum_total, 1500);
    ASSERT_EQ(monthly.item_count, 2);
    // Items stay in the order of the file. Material 2 was listed first, so its price of 21 comes
    // before the 17 of material 0.
    EXPECT_EQ(monthly.items[0].price, 21);
    EXPECT_EQ(monthly.items[1].price, 17);
    // Ids run on across suppliers.
    ASSERT_EQ(model.suppliers[1].package_count, 1);
    // The first supplier used ids 1 and 2, so numbering continues at 3 and does not start again.
    EXPECT_EQ(model.suppliers[1].packages[0].id, 3);
    EXPECT_EQ(model.suppliers[1].packages[0].day, 7);
    EXPECT_EQ(model.suppliers[1].packages[0].items[0].price, 11);
}

// Rows with n of everything a limit counts.
struct LimitCase {
    // The name expected in the stop message. It stays empty for the row that sits at the limits,
    // since that one loads.
    const char* limit;
    int32_t families, materials, suppliers, prices, packages, package_items;
};

// Turns the counts into rows. Price item j goes to family j / materials % families and material j
// % materials: with 3 families of 4, item 5 is family 1, material 1, and 12 items cover the 12
// materials once each. Beyond that they wrap around, so 13 items for a single material all name
// material 0.
void build_limit_rows(const LimitCase& c, std::vector<FamilyRow>& families, std::vector<SupplierRow>& suppliers) {
    for (int32_t f = 0; f < c.families; ++f) {
        FamilyRow family{static_cast<char>('A' + f), {}};
        for (int32_t m = 0; m < c.materials; ++m) family.materials.push_back(MaterialRow{static_cast<char>('A' + m)});
        families.push_back(family);
    }
    for (int32_t s = 0; s < c.suppliers; ++s) {
        SupplierRow row;
        // A new row comes with a price item of its own, which would make the count one too high.
        row.prices.clear();
        // Price items walk the materials so that every default supplier prices its own.
        for (int32_t j = 0; j < c.prices; ++j) row.prices.push_back({j / c.materials % c.families, j % c.materials, 10});
        PackageRow package;
        package.items.assign(static_cast<size_t>(c.package_items), {0, 0, 9});
        row.packages.assign(static_cast<size_t>(c.packages), package);
        suppliers.push_back(row);
    }
}

// Each row above a limit exceeds just one of them and keeps the other counts small, so the name in
// the message identifies the check that fired. The first two rows price only one material; the
// limit therefore has to stop the load before the check for default prices does.
TEST_F(ScenarioLoading, EachLimitLoadsAtItsValueAndStopsOneAbove) {
    const LimitCase at_limits{"", 3, 4, 12, 12, 2, 12};
    const LimitCase above[] = {
        {"MAX_RM_FAMILYS", 4, 1, 1, 1, 0, 0},
        {"MAX_MATERIALS", 1, 5, 1, 1, 0, 0},
        {"MAX_SUPPLIERS", 1, 1, 13, 1, 0, 0},
        {"MAX_RM_ITEMS", 1, 1, 1, 13, 0, 0},
        {"MAX_PACKAGES_PER_SUPPLIER", 1, 1, 1, 1, 3, 1},
        {"MAX_PACKAGE_ITEMS_PER_PACKAGE", 1, 1, 1, 1, 1, 13},
    };
    {
        std::vector<FamilyRow> families;
        std::vector<SupplierRow> suppliers;
        build_limit_rows(at_limits, families, suppliers);
        load(families, suppliers);
        EXPECT_EQ(model.family_count, 3);
        // Three families of four materials.
        EXPECT_EQ(model.material_count(), 12);
        ASSERT_EQ(model.suppliers.size(), 12u);
        EXPECT_EQ(model.suppliers[11].price_item_count, 12);
        EXPECT_EQ(model.suppliers[11].package_count, 2);
        EXPECT_EQ(model.suppliers[11].packages[1].item_count, 12);
        // Twelve suppliers with two packages each, so the last id is 24.
        EXPECT_EQ(model.suppliers[11].packages[1].id, 24);
    }
    {
        // A count that would wrap to a small one in 16 bits is still over the limit.
        std::string text = materials_text({FamilyRow{}});
        // Replaces the family count at the start of the text together with its separators. 65537 -
        // 65536 = 1, so a count narrowed before the check would look like one valid family.
        text.replace(0, 3, "^65537^");
        Stop stop = expect_stop([&] { model.load_purchasing(text); });
        EXPECT_EQ(stop.box.text, "Index Overflow MAX_RM_FAMILYS - Press ENTER To Terminate");
    }
    for (const LimitCase& c : above) {
        std::vector<FamilyRow> families;
        std::vector<SupplierRow> suppliers;
        build_limit_rows(c, families, suppliers);
        Stop stop = expect_stop([&] { load(families, suppliers); });
        EXPECT_EQ(stop.box.text, std::string("Index Overflow ") + c.limit + " - Press ENTER To Terminate") << c.limit;
        EXPECT_EQ(stop.box.caption, "Application Error") << c.limit;
    }
}

TEST_F(ScenarioLoading, AMaterialItsDefaultSupplierDoesNotPriceEndsTheProgram) {
    FamilyRow family{'E', {MaterialRow{'C'}, MaterialRow{'G'}}};
    SupplierRow only;
    // Material C is priced and G is not; the message names the family letter followed by the
    // material letter, EG.
    only.prices = {{0, 0, 15}};
    Stop stop = expect_stop([&] { load({family}, {only}); });
    EXPECT_EQ(stop.box.text, "No default supplier for: EG");
    EXPECT_EQ(stop.box.caption, "Application Error");
}

TEST_F(ScenarioLoading, AMissingItemStopsWithTheReadersReport) {
    std::string text = materials_text({FamilyRow{}});
    // Searching from the end finds the last record. Removing "^10" leaves "^@", so the record is
    // still closed properly but has 25 items. The default supplier is item 8, followed by 6
    // history and 12 consumption values, which makes the missing one item 26.
    text.erase(text.rfind("^10^@"), 3);  // the last material loses its twelfth consumption
    Stop stop = expect_stop([&] { model.load_purchasing(text); });
    EXPECT_EQ(stop.box.caption, "Data Loading Error");
    EXPECT_NE(stop.box.text.find("unable to load ITEM"), std::string::npos) << stop.box.text;
    EXPECT_NE(stop.box.text.find("Item num : 26"), std::string::npos) << stop.box.text;
    EXPECT_EQ(stop.exit.code, 1);
}

// Each case spoils one value in otherwise usable data and expects the stop to name the exact
// section, topic, record and item. Record 1 of a topic is its head, so materials and price items
// start at record 2.
TEST_F(ScenarioLoading, ValuesTheDepartmentCannotUseAreRefusedNamingTheirPlace) {
    struct Case {
        const char* what;
        std::function<void(std::vector<FamilyRow>&, std::vector<SupplierRow>&)> change;
        const char* section;
        int topic, record, item;
    };
    // Two suppliers are loaded, so the usable indexes are 0 and 1, and 2 is the first one past the
    // table.
    const Case cases[] = {
        {"default supplier past the table", [](auto& f, auto&) { f[0].materials[1].supplier = 2; }, "PURCHASING", 2, 3, 8},
        {"negative default supplier", [](auto& f, auto&) { f[0].materials[0].supplier = -1; }, "PURCHASING", 2, 2, 8},
        {"price item of an unknown family", [](auto&, auto& s) { s[1].prices[1] = {1, 0, 5}; },
         "PURCHASING_SUPPLIERS", 3, 3, 1},
        {"price item of an unknown material", [](auto&, auto& s) { s[0].prices[0] = {0, 2, 5}; },
         "PURCHASING_SUPPLIERS", 2, 2, 2},
        {"package item of an unknown material", [](auto&, auto& s) { s[0].packages[0].items[1] = {0, 4, 5}; },
         "PURCHASING_SUPPLIERS", 2, 5, 2},
        {"frequency code 0", [](auto&, auto& s) { s[0].packages[0].code = 0; }, "PURCHASING_SUPPLIERS", 2, 3, 2},
        {"frequency code 3", [](auto&, auto& s) { s[0].packages[0].code = 3; }, "PURCHASING_SUPPLIERS", 2, 3, 2},
        {"weekly day 0", [](auto&, auto& s) { s[0].packages[0].day = 0; }, "PURCHASING_SUPPLIERS", 2, 3, 1},
        {"weekly day 8", [](auto&, auto& s) { s[0].packages[0].day = 8; }, "PURCHASING_SUPPLIERS", 2, 3, 1},
    };
    for (const Case& c : cases) {
        // Built again for each case, so that one case's bad value does not stay in the rows of the
        // next.
        std::vector<FamilyRow> families = {FamilyRow{'M', {MaterialRow{'S', 10, 0}, MaterialRow{'T', 10, 1}}}};
        SupplierRow first;
        // A single price item puts this supplier's package head at record 3 and the package's
        // items at records 4 and 5. Adding a price here would shift the record numbers expected in
        // the table.
        first.prices = {{0, 0, 20}};
        first.packages = {PackageRow{4, 1, 0, {{0, 0, 18}, {0, 1, 13}}}};
        SupplierRow second;
        second.prices = {{0, 1, 15}, {0, 0, 30}};
        std::vector<SupplierRow> suppliers = {first, second};
        c.change(families, suppliers);
        Stop stop = expect_stop([&] { load(families, suppliers); });
        EXPECT_EQ(stop.box.caption, "Data Loading Error") << c.what;
        // The four parts are searched for as one block, so a right number next to the wrong label
        // does not pass.
        const std::string place = std::string("Section name : ") + c.section + "\n Topic num : " +
                                  std::to_string(c.topic) + "\n Record num : " + std::to_string(c.record) +
                                  "\n Item num : " + std::to_string(c.item);
        EXPECT_NE(stop.box.text.find(place), std::string::npos) << c.what << ":\n" << stop.box.text;
        EXPECT_EQ(stop.exit.code, 1) << c.what;
    }
}

// The range of 1 to 7 applies to weekly packages. For code 2, days 0 and 31 load and are stored as
// given.
TEST_F(ScenarioLoading, MonthlyPackagesAcceptAnyDay) {
    SupplierRow s;
    s.packages = {PackageRow{0, 2, 0, {{0, 0, 5}}}, PackageRow{31, 2, 0, {{0, 0, 5}}}};
    load({FamilyRow{}}, {s});
    EXPECT_EQ(model.suppliers[0].packages[0].day, 0);
    EXPECT_EQ(model.suppliers[0].packages[1].day, 31);
}

}  // namespace
