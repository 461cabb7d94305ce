// How fast the graph window takes a simulated year: seven series of daily values in three
// slots (the finance summary graph's shape), AddPoint for each and ScrollX once a day, every
// drawing landing in the window's image, with a month beginning every 21 days.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

#include "controls/graph_clock.h"
#include "controls/graph_wnd.h"
#include "plat/app.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr int kSeries = 7;
constexpr int kYear = 260;

class EveryThreeWeeks : public GraphClock {
public:
    int day = 0;
    // Day 0 counts as a month start too, so the 260 days hold 13 of them: 0, 21, 42 and on to 252.
    bool is_new_month() const override { return day % 21 == 0; }
    int16_t working_days_in_month(int16_t) const override { return 21; }
};

class YearGraph : public CGraphWnd {
public:
    void configure() {
        KtpSetGraphSlots(m_graph, 3, 0);
        KtpSetXMinMaxScale(m_graph, 2, 0);
        KtpSetYMinMaxScale(m_graph, 2, 0);
        m_view_x_min = 0;
        m_view_x_max = 132;
        KtpSetViewXMin(m_graph, 0, 0);
        KtpSetViewXMax(m_graph, 132, 0);
        // Series 0 to 2 pass their own index as the third argument; the other four pass -1.
        for (int i = 0; i < kSeries; ++i) AddSeries(i, 101 + i, i < 3 ? i : -1, plat::rgb(0, 0, 255), "s", 0, 1000, 0, 0, 1, 0);
        m_series_count = kSeries;
    }
};

void BM_SimulatedYear(benchmark::State& state) {
    plat::WndClass wc;
    wc.class_name = "BenchGraphParent";
    plat::register_class(wc);
    const plat::Hwnd parent =
        plat::create_window(0, "BenchGraphParent", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 720, 460, 0, 0, nullptr);
    EveryThreeWeeks clock;
    // The clock lives on this function's stack, so line order matters at the end: the pointer is
    // cleared before the function returns.
    set_graph_clock(&clock);
    int64_t days = 0;
    for (auto _ : state) {
        // Building the window and its first paint stay out of the measured time.
        state.PauseTiming();
        auto graph = std::make_unique<YearGraph>();
        graph->Create(parent, 1000, {0, 0, 720, 460}, plat::WS_VISIBLE);
        graph->configure();
        plat::update_window(graph->hwnd());
        state.ResumeTiming();
        for (int day = 0; day < kYear; ++day) {
            clock.day = day;
            // 37 and 101 share no factor, so the remainder visits 0 to 100 before repeating, a
            // jagged but repeatable curve. Day 3 of series 0 gives 111 % 101 = 10, hence 1000 + 10
            // * 3 = 1030.
            for (int s = 0; s < kSeries; ++s) graph->AddPoint(s, 1000.0 * (s + 1) + (day * 37 % 101) * (s + 3));
            graph->ScrollX(day);
            plat::update_window(graph->hwnd());
        }
        days += kYear;
        state.PauseTiming();
        // Destroyed with the clock paused, and before the parent window goes.
        graph.reset();
        state.ResumeTiming();
    }
    state.counters["days_per_s"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
    set_graph_clock(nullptr);
    plat::destroy_window(parent);
}
BENCHMARK(BM_SimulatedYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment; Qt reads the variable at
    // start-up, so this precedes init_platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "VoskBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
