// How fast a chart takes its days: KtpAddPoint for 21 sets (seven series of three sets, as the
// finance summary graph has) over 1,500 simulated days, with the views fixed (min-max scale 2,
// the programs' setting) and with both views following the data (scale 0: every point rescans
// the sets). How fast it paints: the whole window with those 21 sets in three slots; one set of
// 20,000 evenly spaced points across 400 pixels, drawn one stroke per pixel column (assume X 2)
// or point by point (assume X 1); and the last segment a day at a time (redraw mode 5).
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "graphlib/ktp32.h"
#include "plat/app.h"
#include "plat/gdi.h"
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

// A visible window of the given client size bound to a fresh graph, laid out.
struct BenchGraph {
    plat::Hwnd window = 0;
    KtpGraphHandle graph = 0;
    BenchGraph(int width, int height) {
        plat::WndClass wc;
        wc.class_name = "BenchGraphWindow";
        plat::register_class(wc);
        window = plat::create_window(0, "BenchGraphWindow", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, width, height, 0,
                                     0, nullptr);
        graph = KtpCreateGraph(0, window);
        KtpSetAlignGraphToGrid(graph, 0, 0);
        plat::send_message(window, plat::WM_SIZE, 0, plat::make_lparam(width, height));
    }
    ~BenchGraph() {
        KtpDestroyGraph(graph);
        plat::destroy_window(window);
    }
    void paint() const {
        plat::invalidate_rect(window, nullptr, false);
        plat::update_window(window);
    }
};

void BM_PaintThreeSlots(benchmark::State& state) {
    BenchGraph b(600, 400);
    KtpSetGraphSlots(b.graph, 3, 0);
    KtpSetXMinMaxScale(b.graph, 2, 0);
    KtpSetYMinMaxScale(b.graph, 2, 0);
    KtpSetViewXMax(b.graph, kDays - 1, 0);
    KtpSetViewYMax(b.graph, 1200, 0);
    for (int s = 0; s < kSets; ++s) {
        KtpAddEmptyGraphSet(b.graph, 101 + s);
        KtpSetGraphSetSlot(b.graph, 101 + s, s % 3, 0);
        KtpSetGraphSetPointStyle(b.graph, 101 + s, 0, 0);
        for (int day = 0; day < kDays; ++day) {
            const double x = day;
            const double y = 1000.0 + 10.0 * s + (day * 37 % 101);
            KtpAddPoint(b.graph, 101 + s, &x, &y);
        }
    }
    int64_t paints = 0;
    for (auto _ : state) {
        b.paint();
        ++paints;
    }
    state.counters["paints_per_s"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintThreeSlots)->Unit(benchmark::kMillisecond);

void BM_PaintDenseSet(benchmark::State& state) {
    constexpr int kPoints = 20000;
    BenchGraph b(480, 300);  // the graph 400 pixels wide
    KtpSetAssumeX(b.graph, static_cast<int32_t>(state.range(0)));
    KtpSetXMinMaxScale(b.graph, 2, 0);
    KtpSetYMinMaxScale(b.graph, 2, 0);
    KtpSetViewXMax(b.graph, kPoints - 1, 0);
    KtpSetViewYMax(b.graph, 100, 0);
    KtpAddEmptyGraphSet(b.graph, 1);
    KtpSetGraphSetPointStyle(b.graph, 1, 0, 0);
    for (int i = 0; i < kPoints; ++i) {
        const double x = i;
        const double y = i % 997 == 0 ? 95.0 : 40.0 + (i * 37 % 21);
        KtpAddPoint(b.graph, 1, &x, &y);
    }
    int64_t paints = 0;
    for (auto _ : state) {
        b.paint();
        ++paints;
    }
    state.counters["paints_per_s"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintDenseSet)->Arg(2)->Arg(1)->ArgName("assume_x")->Unit(benchmark::kMillisecond);

void BM_Mode5Segments(benchmark::State& state) {
    BenchGraph b(600, 400);
    KtpSetXMinMaxScale(b.graph, 2, 0);
    KtpSetYMinMaxScale(b.graph, 2, 0);
    KtpSetViewXMax(b.graph, 1e6, 0);
    KtpSetViewYMax(b.graph, 1200, 0);
    KtpAddEmptyGraphSet(b.graph, 1);
    b.paint();
    int64_t day = 0;
    for (auto _ : state) {
        const double x = static_cast<double>(day);
        const double y = day % 2 == 0 ? 300.0 : 900.0;  // each segment a stroke of half the graph
        KtpAddPoint(b.graph, 1, &x, &y);
        KtpRedrawGraph(b.graph, 5, 1);
        ++day;
    }
    state.counters["segments_per_s"] = benchmark::Counter(static_cast<double>(day), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mode5Segments);

// One scroll step (a line right, then back) over three slots of 21 sets of 1,500 points with a
// view of 132 days: the offset moves and the graph's area is painted at once.
void BM_ScrollStep(benchmark::State& state) {
    BenchGraph b(600, 400);
    KtpSetGraphSlots(b.graph, 3, 0);
    KtpSetViewXMin(b.graph, 0, 0);
    KtpSetViewXMax(b.graph, 132, 0);
    KtpSetScrollerUnitChange(b.graph, 1);
    KtpSetScrollerSmallChange(b.graph, 1.0);
    for (int s = 0; s < kSets; ++s) {
        KtpAddEmptyGraphSet(b.graph, 101 + s);
        KtpSetGraphSetSlot(b.graph, 101 + s, s % 3, 0);
        for (int day = 0; day < kDays; ++day) {
            const double x = day, y = 1000.0 + 10.0 * s + (day * 37 % 101);
            KtpAddPoint(b.graph, 101 + s, &x, &y);
        }
    }
    plat::send_message(b.window, plat::WM_HSCROLL, plat::make_wparam(plat::SB_LEFT, 0), 0);
    int64_t steps = 0;
    for (auto _ : state) {
        const int code = steps % 2 == 0 ? plat::SB_LINERIGHT : plat::SB_LINELEFT;
        plat::send_message(b.window, plat::WM_HSCROLL, plat::make_wparam(code, 0), 0);
        ++steps;
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "VoskBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
