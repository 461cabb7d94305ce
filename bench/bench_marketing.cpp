// A simulated year of marketing days on the demo company: its marketing sections loaded from
// the demo scenario, then 260 working days of day steps with the month and year steps, the
// neighbours stood in for by the recording doubles of the tests and a Production that delivers
// each order when it falls due. Every contract offered is accepted and renewed (the stand-in
// boxes answer Yes), so its deliveries are drawn, loaded and shipped through the year. Prints
// days stepped, contracts accepted, wall time, days per second and a checksum of the year's
// figures; the same seed prints the same checksum.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/section_index.h"
#include "marketing/marketing_model.h"
#include "marketing_fakes.h"
#include "plat/app.h"
#include "plat/msgbox.h"
#include "plat/random.h"

namespace {

constexpr int working_days = 260;
constexpr uint32_t demo_seed = 27183;
const std::string demo_path = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

// Production as the bench needs it: every order arrives in stock on its due day.
class DeliveringProduction : public FakeProduction {
public:
    void add_order(int16_t family, int16_t product, int16_t quantity, int16_t type, int16_t item_class,
                   int16_t days_to_due) override {
        if (quantity > 0) pending.push_back({family, product, quantity, type, item_class, days_to_due});
    }
    int32_t get_quantity_in_process(int16_t family, int16_t product) const override {
        int32_t units = 0;
        for (const ProductionCall& c : pending)
            if (c.family == family && c.product == product) units += c.quantity;
        return units;
    }
    void deliver_due(MarketingModel& model) {
        std::vector<ProductionCall> waiting;
        for (ProductionCall c : pending) {
            if (--c.days > 0) {
                waiting.push_back(c);
                continue;
            }
            model.move_finished_units(c.family, c.product, c.quantity, 0);
        }
        pending.swap(waiting);
    }
    std::vector<ProductionCall> pending;
};

struct YearResult {
    int days = 0;
    int contracts = 0;
    uint32_t checksum = 2166136261u;
};

uint32_t fnv(uint32_t hash, int32_t value) {
    for (int i = 0; i < 4; ++i) hash = (hash ^ static_cast<uint8_t>(value >> (8 * i))) * 16777619u;
    return hash;
}

// Runs the demo year; `after` sees the model a year old before it goes.
YearResult run_year(uint32_t seed, const std::function<void(MarketingModel&)>& after = {}) {
    FakeClock clock;
    FakeShell shell;
    DeliveringProduction production;
    FakePurchasing purchasing;
    FakeFinance finance;
    finance.credit_days = 20;
    ParametersFile file;
    file.load(demo_path);
    build_section_index(file);
    MarketingModel model(clock, shell, production, purchasing, finance);
    model.load_data(file);
    plat::srand(seed);
    YearResult result;
    for (int day = 0; day < working_days; ++day) {
        if (clock.new_year) model.OnNewYear();
        if (clock.new_month) model.OnNewMonth();
        model.OnNewDay(0);
        production.deliver_due(model);
        ++result.days;
        clock.next_day();
    }
    for (int16_t f = 0; f < model.family_count; ++f) {
        for (int16_t p = 0; p < model.families[f].product_count; ++p) {
            const MrkProduct& pr = model.product(f, p);
            result.checksum = fnv(result.checksum, pr.stock);
            result.checksum = fnv(result.checksum, pr.sales_value);
            result.checksum = fnv(result.checksum, pr.units_shipped);
        }
    }
    result.checksum = fnv(result.checksum, model.sales_total);
    for (int16_t c = 0; c < model.customer_count; ++c)
        for (int16_t k = 0; k < model.customers[c].contract_count; ++k)
            if (model.customers[c].contracts[k].id != 0) ++result.contracts;
    if (after) after(model);
    return result;
}

// One save of the model's state file and one load of it into the same model, as a session
// saved and resumed does.
bool state_round_trip(MarketingModel& model, const std::string& path) {
    BinFile out;
    if (!out.Create(path)) return false;
    model.save_state(out, kCurrentStateVersion);
    if (!out.Close()) return false;
    BinFile in;
    if (!in.OpenRead(path)) return false;
    model.load_state(in, kCurrentStateVersion);
    return in.Close();
}

const std::string state_path() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/bench_marketing_state.MRK";
}

// Save plus load of the marketing state of the demo session a year old.
void BM_MarketingStateRoundTrip(benchmark::State& state) {
    run_year(demo_seed, [&](MarketingModel& model) {
        const std::string path = state_path();
        bool ok = true;
        for (auto _ : state) ok = state_round_trip(model, path) && ok;
        if (!ok) state.SkipWithError("the state file was refused");
        std::remove(path.c_str());
    });
    state.counters["round trips/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MarketingStateRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_MarketingYear(benchmark::State& state) {
    YearResult last;
    for (auto _ : state) {
        last = run_year(demo_seed);
        benchmark::DoNotOptimize(last.checksum);
    }
    state.counters["days/s"] = benchmark::Counter(static_cast<double>(last.days) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["checksum"] = static_cast<double>(last.checksum);
}
BENCHMARK(BM_MarketingYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "BenchMarketing");
    // A box in the middle of a run would wait for a reader who is not there.
    plat::testing::set_message_boxes_scripted(true);
    auto begin = std::chrono::steady_clock::now();
    YearResult year = run_year(demo_seed);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("marketing year: %d days stepped, %d contracts accepted, %.3f s wall, %.0f days/s, checksum %08x\n",
                year.days, year.contracts, seconds, year.days / seconds, year.checksum);
    run_year(demo_seed, [](MarketingModel& model) {
        const std::string path = state_path();
        constexpr int trips = 200;
        auto start = std::chrono::steady_clock::now();
        int taken = 0;
        for (int i = 0; i < trips; ++i) taken += state_round_trip(model, path) ? 1 : 0;
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("marketing state of a year-old session: %d of %d round trips taken, %.0f round trips/s\n", taken,
                    trips, trips / s);
        std::remove(path.c_str());
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
