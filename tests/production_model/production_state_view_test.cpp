// The production view's state file on the demo company: a floor with a product introduced
// during the run comes back whole into a view freshly loaded from the scenario, and a damaged
// copy leaves the view's model exactly as it was, its file failed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/bin_file.h"
#include "core/params.h"
#include "core/section_index.h"
#include "core/state_version.h"
#include "demo_scenario.h"
#include "production/production_state_file.h"
#include "production/production_view.h"
#include "production/transport.h"
#include "temp_folder.h"

namespace {

// Marketing as it will be once it introduces "D3", the demo's product for later: the next
// product of the D family.
class MarketingWithD3 : public DemoMarketing {
public:
    using DemoMarketing::DemoMarketing;
    bool find_product(const std::string& code, int16_t& family, int16_t& product) const override {
        if (code != "D3") return DemoMarketing::find_product(code, family, product);
        family = d_family();
        product = 2;
        return family >= 0;
    }
    std::string product_code(int16_t f, int16_t p) const override {
        if (f == d_family() && p == 2) return "D3";
        return DemoMarketing::product_code(f, p);
    }

private:
    int16_t d_family() const {
        int16_t f = -1, p = -1;
        DemoMarketing::find_product("D1", f, p);
        return f;
    }
};

// A production view over the demo company, loaded from the scenario as a session start does.
struct DemoView {
    DemoView() {
        EXPECT_TRUE(demo.load("TOLLMERE.VKB"));
        ParametersFile file;
        EXPECT_TRUE(file.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
        build_section_index(file);
        marketing.model.load_data(file);
        view.connect_model(demo.clock, marketing, demo.purchasing, demo.finance);
        view.LoadScenario(file);
        view.OnDataLoaded();
    }
    ProductionModel& model() { return *view.model(); }
    void run(int32_t minutes) {
        for (int32_t i = 0; i < minutes; ++i) {
            demo.clock.minute += 1;
            model().transport().on_minute();
            for (int16_t m = 0; m < model().machine_list.count(); ++m) model().machine_list.Get(m)->on_minute();
        }
    }

    DemoCompany demo;
    MarketingWithD3 marketing{demo.neighbours, demo.production_link};
    CProductionView view;
};

class ProductionStateViewTest : public ::testing::Test {
protected:
    std::string save(CProductionView& view) {
        const std::string path = folder.file("save.PRD");
        BinFile file;
        EXPECT_TRUE(file.Create(path));
        view.save_state(file, kCurrentStateVersion);
        EXPECT_TRUE(file.Close());
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Loads the bytes; whether the file closed whole.
    bool load(CProductionView& view, const std::string& bytes) {
        BinFile file;
        EXPECT_TRUE(file.OpenRead(folder.put("load.PRD", bytes)));
        view.load_state(file, kCurrentStateVersion);
        return file.Close();
    }

    TempFolder folder;
};

TEST_F(ProductionStateViewTest, ARunWithAnIntroducedProductComesBackWhole) {
    DemoView a;
    int16_t family = -1, product = -1;
    ASSERT_TRUE(a.marketing.find_product("D3", family, product));
    a.model().introduce_new_product(family, product);
    const int16_t d3 = static_cast<int16_t>(a.model().product_list.count() - 1);
    ASSERT_EQ(a.model().product_list.Get(d3)->name, "D3");
    for (int16_t p = 0; p < a.model().product_list.count(); ++p) {
        int16_t m = -1, q = -1;
        a.model().get_market_product(p, m, q);
        if (m >= 0 && p != d3) a.model().add_order(m, q, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    }
    a.model().create_work_orders(1);
    a.run(300);
    ASSERT_GT(a.model().work_order_list.count(), 0);
    const std::string saved = save(a.view);

    DemoView b;
    ASSERT_TRUE(load(b.view, saved));
    EXPECT_EQ(save(b.view), saved);
    ASSERT_EQ(b.model().product_list.count(), a.model().product_list.count());
    EXPECT_EQ(b.model().product_list.Get(d3)->name, "D3");
    for (int16_t j = 0; j < a.model().job_list.count(); ++j) {
        const RJob* x = a.model().job_list.Get(j);
        const RJob* y = b.model().job_list.Get(j);
        ASSERT_EQ(x == nullptr, y == nullptr) << j;
        if (x) EXPECT_EQ(x->name, y->name);
    }
    // Going on from here needs Purchasing's and Marketing's states too: the application's
    // save and resume test runs the week on.
}

TEST_F(ProductionStateViewTest, ADamagedFileLeavesTheModelAsItWas) {
    DemoView a;
    a.model().add_order(0, 0, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    a.model().create_work_orders(1);
    a.run(60);
    const std::string good = save(a.view);
    for (size_t cut : {size_t{0}, size_t{70}, good.size() / 2, good.size() - 3}) {
        SCOPED_TRACE(cut);
        DemoView b;
        b.model().add_order(0, 1, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
        b.run(10);
        const std::string before = save(b.view);
        EXPECT_FALSE(load(b.view, good.substr(0, cut)));
        EXPECT_EQ(save(b.view), before);
    }
}

}  // namespace
