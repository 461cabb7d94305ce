#pragma once
// A window of the test's own with a procedure that logs what reaches it, and a graph bound
// to it through the library's exports.
#include <functional>
#include <vector>
#include "graphlib/ktp32.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"

namespace graphtest {

inline constexpr const char* kWindowClass = "GraphTestWindow";

class LoggingWindow : public plat::Wnd {
public:
    std::vector<plat::Uint> messages;
    std::function<void()> on_destroy;
    std::function<void(plat::Uint, plat::WParam, plat::LParam)> on_message;
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        messages.push_back(message);
        if (on_message) on_message(message, wparam, lparam);
        if (message == plat::WM_DESTROY && on_destroy) on_destroy();
        return plat::Wnd::window_proc(message, wparam, lparam);
    }
    bool saw(plat::Uint message) const {
        for (plat::Uint m : messages) {
            if (m == message) return true;
        }
        return false;
    }
};

inline void register_window_class() {
    plat::WndClass wc;
    wc.class_name = kWindowClass;
    wc.style = plat::CS_DBLCLKS;
    wc.background = plat::get_stock_object(plat::WHITE_BRUSH);
    wc.cursor = plat::load_cursor(plat::IDC_CROSS);
    plat::register_class(wc);
}

// A pop-up window whose client area is exactly width x height.
inline plat::Hwnd make_window(LoggingWindow* object, bool visible = true, int width = 300, int height = 200) {
    register_window_class();
    return plat::create_window(0, kWindowClass, "", plat::WS_POPUP | (visible ? plat::WS_VISIBLE : 0u), 0, 0, width,
                               height, 0, 0, object);
}

// A graph bound to a fresh window; the window got its size message, so the graph rectangle
// stands. Align to grid is off so that the rectangle is exactly the margins'.
struct BoundGraph {
    LoggingWindow window;
    plat::Hwnd hwnd = 0;
    KtpGraphHandle graph = 0;

    explicit BoundGraph(bool visible = true, int width = 300, int height = 200) {
        hwnd = make_window(&window, visible, width, height);
        graph = KtpCreateGraph(0, hwnd);
        KtpSetAlignGraphToGrid(graph, 0, 0);
        // The scroll bar shows at its first range update; here, before the test begins.
        KtpSetScrollerAppearance(graph, 0, 0);
        plat::send_message(hwnd, plat::WM_SIZE, 0, plat::make_lparam(width, height));
        plat::validate_rect(hwnd, nullptr);
        window.messages.clear();
    }
    ~BoundGraph() {
        KtpDestroyGraph(graph);
        plat::destroy_window(hwnd);
    }
    plat::Rect update_rect() const {
        plat::Rect r;
        if (!plat::get_update_rect(hwnd, &r)) return {};
        return r;
    }
    void validate() { plat::validate_rect(hwnd, nullptr); }
};

}  // namespace graphtest
