#pragma once
// Shared pieces of the window tests: a window that logs its messages and a fixture that
// leaves no window, timer or quit behind.
#include <gtest/gtest.h>
#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <string>
#include <vector>
#include "plat/app.h"
#include "plat/window.h"

namespace wintest {

struct Logged {
    plat::Hwnd hwnd;
    plat::Uint message;
    plat::WParam wparam;
    plat::LParam lparam;
};

// Messages seen by every LogWnd, in order.
inline std::vector<Logged>& message_log() {
    static std::vector<Logged> log;
    return log;
}

// The logged messages of one kind (or of a set of kinds), in order.
inline std::vector<Logged> logged(std::initializer_list<plat::Uint> kinds) {
    std::vector<Logged> out;
    for (const Logged& l : message_log()) {
        for (plat::Uint k : kinds) {
            if (l.message == k) out.push_back(l);
        }
    }
    return out;
}

class LogWnd : public plat::Wnd {
public:
    plat::LResult window_proc(plat::Uint m, plat::WParam w, plat::LParam l) override {
        message_log().push_back({hwnd(), m, w, l});
        return plat::Wnd::window_proc(m, w, l);
    }
};

// The Qt widget behind a window, as Qt's events reach it.
inline QWidget* widget_of(plat::Hwnd h) {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->property("plat_hwnd").toUInt() == h) return w;
    }
    return nullptr;
}

inline const char* test_class() {
    static bool done = false;
    if (!done) {
        plat::WndClass wc;
        wc.class_name = "VoskTestWindow";
        plat::register_class(wc);
        wc.class_name = "VoskTestDblClk";
        wc.style = plat::CS_DBLCLKS;
        plat::register_class(wc);
        done = true;
    }
    return "VoskTestWindow";
}

inline plat::Hwnd make_top(plat::Wnd* object = nullptr, uint32_t style = plat::WS_OVERLAPPEDWINDOW,
                           int w = 200, int h = 150, const char* cls = nullptr) {
    test_class();
    return plat::create_window(0, cls ? cls : test_class(), "top", style, 10, 10, w, h, 0, 0, object);
}

inline plat::Hwnd make_child(plat::Hwnd parent, uint32_t id, plat::Wnd* object = nullptr, int x = 0, int y = 0,
                             int w = 50, int h = 40, uint32_t extra_style = plat::WS_VISIBLE,
                             const char* cls = nullptr) {
    test_class();
    return plat::create_window(0, cls ? cls : test_class(), "child", plat::WS_CHILD | extra_style, x, y, w, h,
                               parent, id, object);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        message_log().clear();
        plat::testing::clear_pending_quit();
    }
    void TearDown() override {
        std::vector<plat::Hwnd> tops;
        plat::enum_top_level_windows([&](plat::Hwnd h) {
            tops.push_back(h);
            return true;
        });
        for (plat::Hwnd h : tops) plat::destroy_window(h);
        plat::testing::process_pending();
        plat::testing::clear_pending_quit();
        message_log().clear();
    }
};

}  // namespace wintest
