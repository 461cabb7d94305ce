// The production view's state file on the demo company: a floor with a product introduced
// during the run comes back whole into a view freshly loaded from the scenario, and a damaged
// copy leaves the view's model exactly as it was, its file failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/params.h"
#include "core/section_index.h"
#include "core/state_version.h"
#include "core/trace.h"
#include "demo_scenario.h"
#include "plat/random.h"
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
        if (code != "D3" || !holds_d3) return DemoMarketing::find_product(code, family, product);
        family = d_family();
        product = 2;
        return family >= 0;
    }
    std::string product_code(int16_t f, int16_t p) const override {
        if (holds_d3 && f == d_family() && p == 2) return "D3";
        return DemoMarketing::product_code(f, p);
    }

    // False: as before Marketing's own file is read, D3 not yet in its family.
    bool holds_d3 = true;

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
        if (x) { EXPECT_EQ(x->name, y->name); }
    }
    // Going on from here needs Purchasing's and Marketing's states too: the application's
    // save and resume test runs the week on.
}

// Checked ahead of Marketing's file, a product introduced during the run is known by its name
// in its family; once Marketing holds its products, the load finds it at its place.
TEST_F(ProductionStateViewTest, TheCheckAheadOfMarketingKnowsAnIntroducedProductByItsName) {
    DemoView a;
    int16_t family = -1, product = -1;
    ASSERT_TRUE(a.marketing.find_product("D3", family, product));
    a.model().introduce_new_product(family, product);
    const std::string saved = save(a.view);
    const size_t name = saved.find(std::string("D3\0", 3));
    ASSERT_NE(name, std::string::npos);
    ASSERT_EQ(static_cast<int16_t>(static_cast<unsigned char>(saved[name - 4]) | (saved[name - 3] << 8)), family);
    std::string other_family = saved;
    other_family[name - 4] = static_cast<char>(family == 0 ? 1 : 0);
    other_family[name - 3] = 0;

    const struct {
        const char* what;
        const std::string& bytes;
        bool holds_d3;
        bool checked, loaded;
    } cases[] = {{"Marketing without D3 yet", saved, false, true, false},
                 {"Marketing with D3", saved, true, true, true},
                 {"the pair in another family", other_family, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DemoView b;
        b.marketing.holds_d3 = c.holds_d3;
        const std::string before = save(b.view);
        {
            BinFile file;
            ASSERT_TRUE(file.OpenRead(folder.put("check.PRD", c.bytes)));
            EXPECT_EQ(b.view.check_state(file, kCurrentStateVersion), c.checked);
            EXPECT_EQ(file.Close(), c.checked);
        }
        EXPECT_EQ(save(b.view), before);
        EXPECT_EQ(load(b.view, c.bytes), c.loaded);
        if (c.loaded) EXPECT_EQ(save(b.view), saved);
        else EXPECT_EQ(save(b.view), before);
    }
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

namespace {

// The run's own state at a minute: what the round trip below needs present.
struct FloorAt {
    bool busy = false, broken = false;
};
FloorAt floor_at(ProductionModel& m) {
    FloorAt at;
    for (int16_t i = 0; i < m.machine_list.count(); ++i) {
        const RMachine& machine = *m.machine_list.Get(i);
        for (int16_t u = 0; u < machine.units.count(); ++u) {
            const int16_t state = machine.units.Get(u)->state;
            at.busy = at.busy || state == UNIT_SETUP || state == UNIT_PRODUCTION;
            at.broken = at.broken || state == UNIT_BREAK;
        }
    }
    return at;
}

// What a load rebuilds rather than reads, and the values of the rebuild's inputs.
std::string rebuilt_fields(ProductionModel& m) {
    std::ostringstream out;
    for (const std::string& code : m.raw_materials) out << code << ' ';
    for (int32_t minutes : m.job_minutes) out << minutes << ' ';
    for (int16_t j = 0; j < m.job_list.count(); ++j)
        if (const RJob* job = m.job_list.Get(j)) out << job->name << ' ' << job->minutes_per_unit << ' ';
    for (int16_t p = 0; p < m.product_list.count(); ++p)
        out << m.product_list.Get(p)->name << ' ' << m.product_list.Get(p)->priority << ' ';
    return out.str();
}

// Days of the demo with D3 introduced, run past two whole days until the floor holds open orders, running work
// orders, busy and broken units and queued transports at once; saved, loaded into a view
// freshly loaded from the scenario, saved again: the same bytes, and what the load rebuilds
// equal to what the run had.
TEST_F(ProductionStateViewTest, ARunOfDaysComesBackFieldByField) {
    plat::srand(1025);
    DemoView a;
    int16_t family = -1, product = -1;
    ASSERT_TRUE(a.marketing.find_product("D3", family, product));
    a.model().introduce_new_product(family, product);
    const int16_t d3 = static_cast<int16_t>(a.model().product_list.count() - 1);
    bool found = false;
    for (int16_t day = 0; day < 5 && !found; ++day) {
        a.demo.clock.date = SimTime{127, 3, static_cast<int16_t>(1 + day), 8, 0};
        for (int16_t p = 0; p < d3; ++p) {
            int16_t m = -1, q = -1;
            a.model().get_market_product(p, m, q);
            if (m >= 0) a.model().add_order(m, q, static_cast<int16_t>(6 + 3 * day + p), ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
        }
        a.model().on_new_day();
        for (int32_t minute = 0; minute < 480 && !found; ++minute) {
            a.demo.clock.minute = day * 480 + minute;
            a.demo.clock.date.hour = static_cast<int16_t>(8 + minute / 60);
            a.demo.clock.date.minute = static_cast<int16_t>(minute % 60);
            a.model().on_minute();
            const FloorAt at = floor_at(a.model());
            // Two whole days first, so the file carries what days leave behind.
            found = day >= 2 && at.busy && at.broken && a.model().transport().jobs.count() > 0 &&
                    a.model().work_order_list.count() > 0 && a.model().orders.count() > 0;
        }
    }
    ASSERT_TRUE(found) << "the run never held every kind of state at once";
    const std::string saved = save(a.view);

    DemoView b;
    ASSERT_TRUE(load(b.view, saved));
    EXPECT_EQ(save(b.view), saved);
    EXPECT_EQ(rebuilt_fields(b.model()), rebuilt_fields(a.model()));
    ASSERT_EQ(b.model().product_list.count(), a.model().product_list.count());
    EXPECT_EQ(b.model().product_list.Get(d3)->name, "D3");
    for (int16_t j = 0; j < a.model().job_list.count(); ++j) {
        const RJob* x = a.model().job_list.Get(j);
        const RJob* y = b.model().job_list.Get(j);
        ASSERT_EQ(x == nullptr, y == nullptr) << j;
        if (x) { EXPECT_EQ(y->product_index, x->product_index) << x->name; }
    }
    EXPECT_EQ(floor_at(b.model()).broken, true);
}

// Every block of the demo's file damaged in turn, through the view: its marker, a cut where the
// block starts and one inside it, and a value of each kind that does not fit. The load fails
// its file, says why on standard error, and leaves the running model exactly as it was.
TEST_F(ProductionStateViewTest, EveryDamagedBlockLeavesTheRunningModelAsItWas) {
    DemoView a;
    int16_t family = -1, product = -1;
    ASSERT_TRUE(a.marketing.find_product("D3", family, product));
    a.model().introduce_new_product(family, product);
    a.model().add_order(0, 0, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    a.model().add_order(0, 1, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 6);
    a.model().create_work_orders(1);
    a.run(90);
    const std::string good = save(a.view);
    std::vector<size_t> at;
    for (size_t i = 0; i + 4 <= good.size(); ++i) {
        int32_t v = 0;
        std::memcpy(&v, good.data() + i, 4);
        if (v == PRODUCTION_STATE_MARKER) at.push_back(i);
    }
    ASSERT_EQ(at.size(), 8u);
    const char* const messages[8] = {"bad production file", "bad production 1 data", "bad work orders data",
                                     "bad products data",   "bad jobs data",         "bad machines file",
                                     "bad transport file",  "bad production 2 data"};
    struct Case {
        std::string what, bytes, message;
    };
    std::vector<Case> cases;
    for (size_t k = 0; k < 8; ++k) {
        std::string flipped = good;
        flipped[at[k] + 1] ^= 0x10;
        cases.push_back({"marker " + std::to_string(k), flipped, messages[k]});
        cases.push_back({"cut at block " + std::to_string(k), good.substr(0, at[k]), ""});
        cases.push_back({"cut inside block " + std::to_string(k), good.substr(0, at[k] + 6), ""});
    }
    // Values that do not fit, one of each kind.
    auto with = [&](size_t offset, int16_t v) {
        std::string b = good;
        std::memcpy(b.data() + offset, &v, 2);
        return b;
    };
    cases.push_back({"negative order count", with(56, -1), "bad count of production orders"});
    cases.push_back({"release policy 6", with(4, 6), "bad release_policy"});
    cases.push_back({"route mode 2", with(18, 2), "bad route_mode"});
    cases.push_back({"forecast period 10", with(30, 10), "bad forecast_period"});
    cases.push_back({"a work-order link out of range", with(at[2] - 2, 99), "bad work-order link"});
    cases.push_back({"a pair naming no new product", with(at[2] + 6, 0), "product pair names no new product"});
    cases.push_back({"one job slot too many", with(at[3] + 4, 99), "bad job count"});
    cases.push_back({"a machine too few", with(at[4] + 4, 1), "bad machine count"});
    cases.push_back({"work order number 1000", with(at[6] + 4, 1000), "bad next_wo_number"});
    cases.push_back({"constraint machine 99", with(at[6] + 6, 99), "bad constraint_machine"});
    {
        std::string b = good;
        const float negative = -2.0f;
        std::memcpy(b.data() + at[7] + 4, &negative, 4);
        cases.push_back({"negative contract factor", b, "bad contract_factor"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoView b;
        b.model().add_order(0, 1, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 3);
        b.model().create_work_orders(1);
        b.run(10);
        const std::string before = save(b.view);
        const TraceScope traces(true);
        ::testing::internal::CaptureStderr();
        const bool whole = load(b.view, c.bytes);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(whole);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_FALSE(said.empty());
        EXPECT_EQ(save(b.view), before);
    }
}

// Bytes as text, sixteen to a line after their offset, so a change shows where it lies.
std::vector<std::string> hex_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size(); at += 16) {
        char text[16 * 3 + 16] = {};
        int used = std::snprintf(text, sizeof text, "%06zx ", at);
        for (size_t i = at; i < bytes.size() && i < at + 16; ++i)
            used += std::snprintf(text + used, sizeof text - static_cast<size_t>(used), " %02x",
                                  static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
        lines.emplace_back(text);
    }
    return lines;
}

// The demo's whole production file, byte for byte, against the dump kept beside the tests. A
// deliberate change of the file's layout or of the demo updates the dump: run this test once
// with VOSK_REGENERATE_GOLDEN=1 in the environment, which writes the dump instead of comparing,
// and review the difference before committing it.
TEST_F(ProductionStateViewTest, TheDemosFileIsTheKeptDump) {
    const std::string dump_path = std::string(VOSK_FIXTURES) + "/production/demo_state_prd.hex";
    DemoView demo;
    // A fixed floor: two orders for A1, one for the second product, the work orders made and
    // two hours run with the random stream seeded.
    plat::srand(25);
    demo.model().add_order(0, 0, 4, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
    demo.model().add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 6);
    demo.model().add_order(0, 1, 3, ORDER_MANUAL, WO_CLASS_PRODUCT, 7);
    demo.model().create_work_orders(1);
    demo.model().add_order(0, 1, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 8);
    demo.run(120);
    ASSERT_GT(demo.model().work_order_list.count(), 0);
    std::vector<std::string> lines = hex_lines(save(demo.view));

    if (std::getenv("VOSK_REGENERATE_GOLDEN")) {
        std::ofstream out(dump_path, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        ASSERT_TRUE(out.good()) << dump_path;
        GTEST_SKIP() << "dump written to " << dump_path;
    }
    std::ifstream in(dump_path);
    ASSERT_TRUE(in.good()) << dump_path << " is missing: see the comment above to write it";
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);) kept.push_back(line);
    for (size_t i = 0; i < lines.size() && i < kept.size(); ++i)
        ASSERT_EQ(lines[i], kept[i]) << "first difference at line " << i + 1;
    EXPECT_EQ(lines.size(), kept.size());
}

}  // namespace
