// The production state file: its blocks byte by byte, the round trip of a running floor, and
// the refusals of damaged copies, each naming its block or field and failing its file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/state_version.h"
#include "model_fixture.h"
#include "production/production_state_file.h"
#include "production/transport.h"
#include "temp_folder.h"

namespace {

int32_t i32_at(const std::string& b, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
int16_t i16_at(const std::string& b, size_t at) {
    int16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
void put_i16(std::string& b, size_t at, int16_t v) { std::memcpy(b.data() + at, &v, 2); }

// The fixture's company with two orders in one work order, running for a while.
struct RunningCompany : ModelFixture {
    RunningCompany() {
        build_company();
        purchasing.materials["BA"].units = 1000;
        purchasing.materials["BB"].units = 1000;
    }
    void run() {
        model.add_order(0, 0, 3, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
        model.add_order(0, 0, 2, ORDER_DEMAND, WO_CLASS_PRODUCT, 6);
        model.add_order(-1, 1, 4, ORDER_MANUAL, WO_CLASS_PRODUCT, 7);
        model.create_work_orders(1);
        model.add_order(0, 0, 1, ORDER_DEMAND, WO_CLASS_PRODUCT, 8);  // not yet in a work order
        run_minutes(40);
        model.next_wo_number = 7;
        model.constraint_machine = 1;
        model.contract_factor = 1.25f;
        model.red_line_hours = 3;
        model.extra_shift_days = 2;
    }
};

class StateFileTest : public ::testing::Test {
protected:
    std::string save(const ProductionModel& model) {
        const std::string path = folder.file("state.PRD");
        BinFile file;
        EXPECT_TRUE(file.Create(path));
        save_production_state(model, file);
        EXPECT_TRUE(file.Close());
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads the bytes into the model; the error and whether the file ended failed.
    bool load(ProductionModel& model, const std::string& bytes, std::string& error, bool& failed) {
        const std::string path = folder.put("load.PRD", bytes);
        BinFile file;
        EXPECT_TRUE(file.OpenRead(path));
        const bool ok = read_production_state(model, file, kCurrentStateVersion, error);
        failed = file.Failed();
        return ok;
    }
    // Offsets of the eight markers of a saved file.
    static std::vector<size_t> markers(const std::string& b) {
        std::vector<size_t> at;
        for (size_t i = 0; i + 4 <= b.size(); ++i)
            if (i32_at(b, i) == PRODUCTION_STATE_MARKER) at.push_back(i);
        return at;
    }

    TempFolder folder;
};

TEST_F(StateFileTest, BlocksLieByteByByte) {
    RunningCompany a;
    a.run();
    a.model.set_release_policy(RELEASE_MRP);
    const std::string b = save(a.model);
    const std::vector<size_t> at = markers(b);
    ASSERT_EQ(at.size(), 8u);
    EXPECT_EQ(at[0], 0u);
    EXPECT_EQ(i16_at(b, 4), RELEASE_MRP);
    EXPECT_EQ(i16_at(b, 8), 0);  // nothing sets the halt flag
    // Header: 64 bytes and 38 per order, each order's work-order slot zero.
    const int16_t orders = i16_at(b, 56);
    ASSERT_EQ(orders, a.model.orders.count());
    EXPECT_EQ(at[1], 64u + 38u * static_cast<size_t>(orders));
    for (int16_t i = 0; i < orders; ++i) EXPECT_EQ(i32_at(b, 58 + 38 * static_cast<size_t>(i) + 26), 0) << i;
    EXPECT_EQ(i16_at(b, at[1] - 2), a.model.position_tracking);
    // Block 2: the work orders, then each order's work order by index.
    const int16_t wos = i16_at(b, at[1] + 4);
    ASSERT_EQ(wos, a.model.work_order_list.count());
    for (int16_t i = 0; i < orders; ++i) {
        const int16_t link = i16_at(b, at[2] - 2 * static_cast<size_t>(orders - i));
        EXPECT_EQ(link, a.model.work_order_list.IndexOf(a.model.orders.Get(i)->work_order)) << i;
    }
    EXPECT_EQ(i16_at(b, at[2] - 2), -1);  // the last order is in no work order
    // Block 3: products, each after its pair; none was introduced during the run.
    EXPECT_EQ(i16_at(b, at[2] + 4), 2);
    EXPECT_EQ(i16_at(b, at[2] + 6), -1);
    // Block 4: the job slots, each with its present flag.
    EXPECT_EQ(i16_at(b, at[3] + 4), 2);
    EXPECT_EQ(i16_at(b, at[3] + 6), 1);
    EXPECT_EQ(i16_at(b, at[4] + 4), 2);
    // Block 7: 56 bytes; block 8: 10 bytes and the end of the file.
    EXPECT_EQ(at[7] - at[6], 56u);
    EXPECT_EQ(b.size() - at[7], 10u);
    EXPECT_EQ(i16_at(b, at[6] + 4), 7);
    EXPECT_EQ(i16_at(b, at[6] + 6), 1);
    float factor = 0;
    std::memcpy(&factor, b.data() + at[7] + 4, 4);
    EXPECT_FLOAT_EQ(factor, 1.25f);
    EXPECT_EQ(i16_at(b, at[7] + 8), 3);
}

TEST_F(StateFileTest, ARunningFloorComesBackWhole) {
    RunningCompany a;
    a.run();
    const std::string first = save(a.model);
    RunningCompany b;
    std::string error;
    bool failed = true;
    ASSERT_TRUE(load(b.model, first, error, failed)) << error;
    EXPECT_FALSE(failed);
    rebuild_after_state_load(b.model);
    EXPECT_EQ(save(b.model), first);
    EXPECT_EQ(b.model.orders.count(), a.model.orders.count());
    EXPECT_EQ(b.model.work_order_list.count(), a.model.work_order_list.count());
    EXPECT_EQ(b.model.next_wo_number, 7);
    EXPECT_EQ(b.model.extra_shift_days, 2);
    EXPECT_EQ(b.model.raw_materials, a.model.raw_materials);
    for (int16_t i = 0; i < a.model.orders.count(); ++i) {
        const ProductionOrder* x = a.model.orders.Get(i);
        const ProductionOrder* y = b.model.orders.Get(i);
        EXPECT_EQ(a.model.work_order_list.IndexOf(x->work_order), b.model.work_order_list.IndexOf(y->work_order));
    }
    // The week goes on the same way from both.
    a.run_minutes(60);
    b.run_minutes(60);
    EXPECT_EQ(save(b.model), save(a.model));
}

TEST_F(StateFileTest, DamagedCopiesAreRefusedNamingWhatIsWrong) {
    RunningCompany a;
    a.run();
    // A move held until later, so the transport block names a work order.
    auto* held = new RTransport_Job;
    held->source_wo = held->destination_wo = a.model.work_order_list.Get(0);
    held->quantity = 2;
    held->release = a.clock.minute + 600;
    a.model.transport().add_job(held);
    const std::string good = save(a.model);
    const std::vector<size_t> at = markers(good);
    ASSERT_EQ(at.size(), 8u);
    struct Case {
        std::string what;
        std::string bytes;
        std::string error;  // empty: any
    };
    std::vector<Case> cases;
    const char* const messages[8] = {"bad production file", "bad production 1 data", "bad work orders data",
                                     "bad products data",   "bad jobs data",         "bad machines file",
                                     "bad transport file",  "bad production 2 data"};
    for (size_t k = 0; k < 8; ++k) {
        std::string b = good;
        b[at[k]] ^= 0x55;
        cases.push_back({"marker " + std::to_string(k), b, messages[k]});
        cases.push_back({"cut before marker " + std::to_string(k), good.substr(0, at[k]), ""});
        cases.push_back({"cut inside block " + std::to_string(k), good.substr(0, at[k] + 5), ""});
    }
    cases.push_back({"cut before the end", good.substr(0, good.size() - 1), ""});
    auto with = [&](size_t offset, int16_t v) {
        std::string b = good;
        put_i16(b, offset, v);
        return b;
    };
    cases.push_back({"negative order count", with(56, -1), "bad count of production orders"});
    cases.push_back({"oversized order count", with(56, 30000), "bad count of production orders"});
    cases.push_back({"negative work-order count", with(at[1] + 4, -2), "bad count of work orders"});
    cases.push_back({"release policy 6", with(4, 6), "bad release_policy"});
    cases.push_back({"display frequency 3", with(6, 3), "bad display_frequency"});
    cases.push_back({"route mode 2", with(18, 2), "bad route_mode"});
    cases.push_back({"routing product past the products", with(16, 2), "bad routing_product"});
    cases.push_back({"forecast period 10", with(30, 10), "bad forecast_period"});
    cases.push_back({"a work-order link out of range", with(at[2] - 2, 5), "bad work-order link"});
    cases.push_back({"a link the work order does not name", with(at[2] - 2, 0),
                     "work-order link disagrees with its work order"});
    cases.push_back({"a pair naming no new product", with(at[2] + 6, 0), "product pair names no new product"});
    cases.push_back({"one job too many", with(at[3] + 4, 3), "bad job count"});
    cases.push_back({"an empty job slot", with(at[3] + 6, 0), "job slot flag disagrees with Jobs"});
    cases.push_back({"machine count", with(at[4] + 4, 1), "bad machine count"});
    cases.push_back({"work order number 0", with(at[6] + 4, 0), "bad next_wo_number"});
    cases.push_back({"work order number 1000", with(at[6] + 4, 1000), "bad next_wo_number"});
    cases.push_back({"constraint machine 2", with(at[6] + 6, 2), "bad constraint_machine"});
    {
        // The transport block: its jobs of 35 bytes, each job's two work orders, then the units.
        const int16_t moves = i16_at(good, at[5] + 4);
        ASSERT_GT(moves, 0);
        const size_t work_orders_at = at[5] + 6 + 35 * static_cast<size_t>(moves);
        cases.push_back({"a move's work order out of range", with(work_orders_at, 99), "bad transport record"});
        const size_t units_at = work_orders_at + 4 * static_cast<size_t>(moves);
        if (i16_at(good, units_at) > 0)
            cases.push_back({"a transport unit's move out of range", with(units_at + 2, moves), "bad transport record"});
        cases.push_back({"a negative count of transport units", with(units_at, -1), "bad transport record"});
    }
    {
        std::string b = good;
        const float negative = -1.0f;
        std::memcpy(b.data() + at[7] + 4, &negative, 4);
        cases.push_back({"negative contract factor", b, "bad contract_factor"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunningCompany fresh;
        std::string error;
        bool failed = false;
        EXPECT_FALSE(load(fresh.model, c.bytes, error, failed));
        EXPECT_TRUE(failed);
        EXPECT_FALSE(error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST_F(StateFileTest, TheRebuildZeroesPrioritiesWithThePolicyOffAndTakesTheMaterialCodes) {
    RunningCompany a;
    a.model.product_list.Get(0)->priority = 4;
    a.model.raw_materials.clear();
    a.model.priority_policy = 1;
    rebuild_after_state_load(a.model);
    EXPECT_EQ(a.model.product_list.Get(0)->priority, 4);
    EXPECT_EQ(a.model.raw_materials, a.purchasing.material_codes());
    a.model.priority_policy = 0;
    rebuild_after_state_load(a.model);
    EXPECT_EQ(a.model.product_list.Get(0)->priority, 0);
}

}  // namespace

namespace {

class PlanningRecorder : public CycleHooks {
public:
    void do_MRP() override { log.push_back("MRP"); }
    void release_dbr_no_constraint() override { log.push_back("DBR without constraint"); }
    void do_DBR_constraint() override { log.push_back("DBR"); }
    std::vector<std::string> log;
};

TEST(StateFileRebuild, ThePlanningOfTheReleasePolicyRunsAgain) {
    struct Case {
        int16_t policy;
        std::vector<std::string> log;
    };
    const Case cases[] = {{RELEASE_IMMEDIATE, {}},
                          {RELEASE_MRP, {}},
                          {RELEASE_MRP_SCHEDULE, {"MRP"}},
                          {RELEASE_DBR_NO_CONSTRAINT, {"DBR without constraint"}},
                          {RELEASE_DBR_CONSTRAINT, {"DBR"}},
                          {RELEASE_MANUAL, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        ModelFixture f;
        f.build_company();
        PlanningRecorder hooks;
        f.model.set_hooks(&hooks);
        f.model.set_release_policy(c.policy);
        f.model.constraint_machine = 1;
        rebuild_after_state_load(f.model);
        EXPECT_EQ(hooks.log, c.log);
        f.model.set_hooks(nullptr);
    }
}

}  // namespace

namespace {

class StateFileVersionTest : public StateFileTest {};

TEST_F(StateFileVersionTest, LateFieldsOfOlderFilesKeepTheScenariosValues) {
    RunningCompany a;
    a.run();
    const std::string current = save(a.model);
    struct Case {
        const char* version;
        size_t dropped;  // bytes the older writer did not write, at the end of the file
        float factor;
        int16_t hours;
    };
    // The scenario's values: 1.0 and 0; the file's: 1.25 and 3.
    const Case cases[] = {{"QX_1037", 0, 1.25f, 3}, {"QX_1036", 2, 1.25f, 0}, {"QX_1035", 6, 1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        RunningCompany fresh;
        BinFile file;
        ASSERT_TRUE(file.OpenRead(folder.put("old.PRD", current.substr(0, current.size() - c.dropped))));
        std::string error;
        ASSERT_TRUE(read_production_state(fresh.model, file, c.version, error)) << error;
        EXPECT_FLOAT_EQ(fresh.model.contract_factor, c.factor);
        EXPECT_EQ(fresh.model.red_line_hours, c.hours);
    }
}

TEST_F(StateFileVersionTest, RoutingOptionAndTheHaltFlagAreReadWithoutEffect) {
    RunningCompany a;
    a.run();
    std::string b = save(a.model);
    put_i16(b, 8, 1);   // the halt flag
    put_i16(b, 10, 9);  // routing option
    RunningCompany fresh;
    fresh.model.routing_option = 2;
    std::string error;
    bool failed = false;
    ASSERT_TRUE(load(fresh.model, b, error, failed)) << error;
    EXPECT_EQ(fresh.model.routing_option, 2);
    EXPECT_EQ(i16_at(save(fresh.model), 8), 0);
}

}  // namespace

namespace {

// A file before QX_1023 kept the forecast period in days up to 60 and the horizon in days: the
// header is read converted (the rest of such a file holds older records, so only the header is
// looked at here).
TEST_F(StateFileVersionTest, ForecastFieldsBeforeQx1023AreConverted) {
    RunningCompany a;
    a.run();
    std::string b = save(a.model);
    struct Case {
        const char* version;
        int16_t period, horizon, week;
        int16_t want_period, want_horizon, want_week;
    };
    // The fixture's clock stands on the 2nd: week 1.
    const Case cases[] = {{"QX_1022", 60, 60, 4, 30, 2, 1}, {"QX_1022", 14, 90, 4, 14, 3, 1},
                          {"QX_1023", 14, 2, 4, 14, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        put_i16(b, 30, c.period);
        put_i16(b, 32, c.horizon);
        put_i16(b, 34, c.week);
        RunningCompany fresh;
        BinFile file;
        ASSERT_TRUE(file.OpenRead(folder.put("old.PRD", b)));
        std::string error;
        read_production_state(fresh.model, file, c.version, error);
        EXPECT_EQ(fresh.model.forecast_period, c.want_period);
        EXPECT_EQ(fresh.model.forecast_horizon, c.want_horizon);
        EXPECT_EQ(fresh.model.week_of_month, c.want_week);
    }
}

}  // namespace

namespace {

// The process may write files no longer than `bytes` while it lives: a write past it fails as
// a full disk does (with the signal that would end the process ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(size_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

// The save has no failure path of its own: a write refused anywhere in it fails the file,
// which whoever closes it learns, and what lies on disk is the file up to that point.
TEST_F(StateFileTest, AWriteRefusedAnywhereFailsTheFile) {
    RunningCompany a;
    a.run();
    const std::string good = save(a.model);
    std::vector<size_t> points = {0, good.size() - 1};
    for (size_t at : markers(good)) points.insert(points.end(), {at, at + 5});
    for (size_t limit : points) {
        SCOPED_TRACE(limit);
        const std::string path = folder.file("limited.PRD");
        BinFile file;
        bool failed = false, closed = true;
        {
            FileSizeLimit only(limit);
            ASSERT_TRUE(only.set());
            ASSERT_TRUE(file.Create(path));
            save_production_state(a.model, file);
            failed = file.Failed();
            closed = file.Close();
        }
        EXPECT_TRUE(failed);
        EXPECT_FALSE(closed);
        EXPECT_EQ(TempFolder::read_path(path), good.substr(0, limit));
    }
}

}  // namespace
