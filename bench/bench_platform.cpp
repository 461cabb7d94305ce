// How fast the layer serves the simulation: idle passes while a window keeps repainting, and
// small drawing calls through a window's context outside a paint.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "plat/app.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "plat/winmsg.h"

namespace {

// Each idle pass is an empty simulation step that asks for more idle time and, like the
// clock pane after each simulated minute, invalidates a window, so a paint comes between passes.
class CountingApp : public plat::App {
public:
    bool on_idle(int32_t) override {
        ++passes;
        if (window) plat::invalidate_rect(window, nullptr, false);
        return true;
    }
    int64_t passes = 0;
    plat::Hwnd window = 0;
};

class RepaintingWnd : public plat::Wnd {
public:
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        if (message == plat::WM_PAINT) {
            plat::PaintStruct ps{};
            plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
            plat::Rect r{0, 0, 40, 20};
            plat::fill_rect(dc, r, plat::get_sys_color_brush(plat::COLOR_BTNFACE));
            plat::end_paint(hwnd(), &ps);
            ++paints;
            return 0;
        }
        return plat::Wnd::window_proc(message, wparam, lparam);
    }
    int64_t paints = 0;
};

plat::Hwnd make_window(plat::Wnd* object) {
    plat::WndClass wc;
    wc.class_name = "BenchWindow";
    plat::register_class(wc);
    return plat::create_window(0, "BenchWindow", "Bench", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE,
                               0, 0, 320, 200, 0, 0, object);
}

void BM_IdlePassesWhileRepainting(benchmark::State& state) {
    CountingApp app;
    RepaintingWnd wnd;
    plat::Hwnd hwnd = make_window(&wnd);
    app.window = hwnd;
    for (auto _ : state) {
        int64_t target = app.passes + 1000;
        plat::run_until([&] { return app.passes >= target; });
    }
    state.SetItemsProcessed(app.passes);
    state.counters["paints"] = benchmark::Counter(static_cast<double>(wnd.paints), benchmark::Counter::kIsRate);
    plat::destroy_window(hwnd);
}
BENCHMARK(BM_IdlePassesWhileRepainting)->Unit(benchmark::kMillisecond);

void BM_FillRectAndTextOutOutsidePaint(benchmark::State& state) {
    plat::Wnd wnd;
    plat::Hwnd hwnd = make_window(&wnd);
    plat::Hdc dc = plat::get_dc(hwnd);
    plat::Hbrush brush = plat::create_solid_brush(plat::rgb(0, 128, 128));
    int32_t i = 0;
    for (auto _ : state) {
        plat::Rect r{i % 200, 10, i % 200 + 60, 30};
        plat::fill_rect(dc, r, brush);
        plat::text_out(dc, i % 200, 40, "Profit 1,234", 12);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    plat::delete_object(brush);
    plat::release_dc(hwnd, dc);
    plat::destroy_window(hwnd);
}
BENCHMARK(BM_FillRectAndTextOutOutsidePaint);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::init_platform(argc, argv, "VoskBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
