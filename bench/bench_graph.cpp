// How fast a chart takes its days: KtpAddPoint for 21 sets (seven series of three sets, as the
// finance summary graph has) over 1,500 simulated days, with the views fixed (min-max scale 2,
// the programs' setting) and with both views following the data (scale 0: every point rescans
// the sets).
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "graphlib/ktp32.h"
#include "plat/app.h"
#include "plat/window.h"

namespace {

constexpr int kSets = 21;
constexpr int kDays = 1500;

void BM_AddPoint(benchmark::State& state) {
    const int32_t min_max_scale = static_cast<int32_t>(state.range(0));
    plat::WndClass wc;
    wc.class_name = "BenchGraphWindow";
    plat::register_class(wc);
    const plat::Hwnd window =
        plat::create_window(0, "BenchGraphWindow", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 600, 400, 0, 0, nullptr);
    int64_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const KtpGraphHandle graph = KtpCreateGraph(0, window);
        plat::send_message(window, plat::WM_SIZE, 0, plat::make_lparam(600, 400));
        KtpSetGraphSlots(graph, 3, 0);
        KtpSetXMinMaxScale(graph, min_max_scale, 0);
        KtpSetYMinMaxScale(graph, min_max_scale, 0);
        for (int s = 0; s < kSets; ++s) {
            KtpAddEmptyGraphSet(graph, 101 + s);
            KtpSetGraphSetSlot(graph, 101 + s, s % 3, 0);
        }
        state.ResumeTiming();
        for (int day = 0; day < kDays; ++day) {
            const double x = day;
            for (int s = 0; s < kSets; ++s) {
                const double y = 1000.0 + 10.0 * s + (day * 37 % 101);
                KtpAddPoint(graph, 101 + s, &x, &y);
            }
        }
        points += static_cast<int64_t>(kSets) * kDays;
        state.PauseTiming();
        KtpDestroyGraph(graph);
        state.ResumeTiming();
    }
    state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    plat::destroy_window(window);
}
BENCHMARK(BM_AddPoint)->Arg(2)->Arg(0)->ArgName("min_max_scale")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "VoskBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
