// The demo company's purchasing sections as the department loads them, and one order of its
// sheet steel from placing to payment.
#include <gtest/gtest.h>

#include <string>

#include "core/params.h"
#include "core/section_index.h"
#include "purchasing_fixture.h"

namespace {

// Loads the demo parameters file, indexes its sections and hands it to the purchasing model before
// each test. Two tests compare the loaded materials and supplier packages with tables of expected
// figures; the third places an order and steps the mornings until the goods arrive and Finance
// gets the payment. Materials are reached by family and place in the family, suppliers by their
// place in the loaded list.
const std::string kDemo = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

class DemoSections : public ::testing::Test, public PurchasingFixture {
protected:
    void SetUp() override {
        // A fatal failure here keeps GoogleTest from running the test body, so no test reads a
        // model that was never loaded.
        ASSERT_TRUE(file.load(kDemo));
        build_section_index(file);
        model.LoadData(file);
    }
    ParametersFile file;
};

TEST_F(DemoSections, MaterialsCarryTheirLevelsAndDefaultSuppliers) {
    EXPECT_EQ(model.material_codes(), (std::vector<std::string>{"MS", "MT", "MB", "EC", "EG", "EK", "U1"}));
    const struct {
        const char* code;
        int16_t stock, max_level, order_level, red_line_level, supplier, price, qlt, lead, last_month;
    } cases[] = {
        {"MS", 1300, 1800, 700, 300, 0, 20, 5, 4, 2026},  {"MT", 2200, 3000, 1200, 500, 0, 15, 5, 4, 3350},
        {"MB", 1200, 1800, 700, 300, 0, 25, 5, 4, 2026},  {"EC", 1400, 1900, 700, 350, 2, 15, 4, 3, 2264},
        {"EG", 1000, 1300, 550, 200, 3, 30, 6, 5, 1323},  {"EK", 1600, 2200, 850, 400, 2, 5, 4, 3, 2834},
        {"U1", 60, 0, 0, 0, 4, 38, 10, 8, 0},
    };
    for (const auto& c : cases) {
        int16_t f = -1, m = -1;
        model.find_material(c.code, f, m);
        const Material* material = model.material_at(f, m);
        ASSERT_NE(material, nullptr) << c.code;
        EXPECT_EQ(material->stock, c.stock) << c.code;
        EXPECT_EQ(material->max_level, c.max_level) << c.code;
        EXPECT_EQ(material->order_level, c.order_level) << c.code;
        EXPECT_EQ(material->red_line_level, c.red_line_level) << c.code;
        EXPECT_EQ(material->current_supplier, c.supplier) << c.code;
        EXPECT_EQ(material->price, c.price) << c.code;
        EXPECT_EQ(material->list_price, c.price) << c.code;
        EXPECT_EQ(material->qlt, c.qlt) << c.code;
        // The lead time in use is shorter than qlt in each row, 4 against 5 for MS.
        EXPECT_EQ(material->actual_lead_time, c.lead) << c.code;
        EXPECT_EQ(material->consumption_last_month, c.last_month) << c.code;
    }
    // Indices follow the code list above: family 1 is E, so (1, 1) is EG, and (0, 1) is MT.
    EXPECT_FLOAT_EQ(model.material_at(1, 1)->red_line_history[4], 0.15f);
    EXPECT_FLOAT_EQ(model.material_at(0, 1)->monthly_consumption[0], 3410.0f);
}

TEST_F(DemoSections, SuppliersCarryTheirPackages) {
    ASSERT_EQ(model.suppliers.size(), 6u);
    EXPECT_EQ(model.suppliers[0].name, "Corrin Steel Stockists");
    EXPECT_EQ(model.suppliers[5].name, "Tansy Packaging");
    const struct {
        size_t supplier;
        int16_t package, id, day, frequency, minimum, items;
    } packages[] = {
        {0, 0, 1, 4, PACKAGE_WEEKLY, 400, 2},
        {0, 1, 2, 0, PACKAGE_MONTHLY, 1500, 3},
        {2, 0, 3, 2, PACKAGE_WEEKLY, 300, 2},
        {3, 0, 4, 0, PACKAGE_MONTHLY, 800, 1},
    };
    for (const auto& p : packages) {
        // The package index counts within one supplier, while the id runs on across suppliers:
        // supplier 2's first package has id 3.
        const SupplierPackage& got = model.suppliers[p.supplier].packages[p.package];
        EXPECT_EQ(got.id, p.id);
        EXPECT_EQ(got.day, p.day) << p.id;
        EXPECT_EQ(got.frequency, p.frequency) << p.id;
        EXPECT_EQ(got.minimum_total, p.minimum) << p.id;
        EXPECT_EQ(got.item_count, p.items) << p.id;
    }
    EXPECT_EQ(model.suppliers[0].packages[1].items[2].price, 22);
    // EC again, at 13 from supplier 4 against 15 from its default supplier 2.
    EXPECT_EQ(model.supplier_price(4, 1, 0), 13);  // the slow, cheap cable sets
}

TEST_F(DemoSections, AnOrderOfSheetSteelIsReceivedAndPaidOnItsDay) {
    finance.credit_days = 10;
    model.place_rm_order(0, 0, 100);  // lead 4 at the base factor: Friday
    const SimTime days[] = {{127, 3, 2, 8, 0}, {127, 3, 3, 8, 0}, {127, 3, 4, 8, 0}, {127, 3, 5, 8, 0}};
    for (const SimTime& day : days) {
        clock.date = day;
        // Moves the clock off minute 0, since a morning at 0 counts as the run's first and
        // receives nothing.
        clock.minute += 480;
        model.OnNewDay(0);
        EXPECT_EQ(finance.posts.size(), day.day == 5 ? 1u : 0u) << day.day;
    }
    EXPECT_TRUE(model.orders.empty());
    EXPECT_EQ(model.material_at(0, 0)->stock, 1400);
    // 100 x (20 + 400/100), deferred by the supplier credit days.
    EXPECT_EQ(finance.posts, (std::vector<std::pair<int32_t, int16_t>>{{-2400, 1}}));
    // The day index goes up by one a morning, so the fourth morning, the 5th, writes at index 3.
    EXPECT_EQ(model.material_at(0, 0)->daily_value(DAILY_RECEIVED_ORDERS, 3), 100);
}

}  // namespace
