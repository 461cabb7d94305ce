#pragma once
// Shared pieces of the control tests: a parent window that records the notifications it gets
// (with the control's state at that moment) and a fixture that makes controls in it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>
#include "plat/controls.h"
#include "plat/input.h"
#include "../../platform/src/window_registry.h"
#include "window_test_util.h"

namespace ctltest {

// A WM_COMMAND notification, or a WM_HSCROLL / WM_VSCROLL (code and position) from a control
// or, with `from` 0, from the window's own bar.
struct Command {
    plat::Uint message;
    uint32_t id;
    uint16_t code;
    plat::Hwnd from;
    int check_then;          // BM_GETCHECK of the control when the notification arrived
    std::string text_then;   // its window text then
    int selection_then;      // LB_GETCURSEL / CB_GETCURSEL then (per control kind), else -2
    int32_t pos;             // a scroll message's position
};

struct Notify {
    uint32_t id;
    uint32_t code;
    int32_t item;            // the item of a list view or tree view block, -1 otherwise
};

// The state a selection notification should already show.
inline int selection_of(plat::Hwnd control) {
    const std::string cls = plat::get_class_name(control);
    if (cls == "LISTBOX") return static_cast<int>(plat::send_message(control, plat::LB_GETCURSEL));
    if (cls == "COMBOBOX") return static_cast<int>(plat::send_message(control, plat::CB_GETCURSEL));
    return -2;
}

class Parent : public plat::Wnd {
public:
    std::vector<Command> commands;
    std::vector<Notify> notifies;
    std::vector<plat::Point> clicks;  // WM_LBUTTONDOWN positions
    int ctlcolor_static_asked = 0;
    plat::Hbrush static_brush = 0;

    plat::LResult window_proc(plat::Uint m, plat::WParam w, plat::LParam l) override {
        using namespace plat;
        switch (m) {
        case WM_COMMAND:
            if (l) {
                const Hwnd from = static_cast<Hwnd>(l);
                commands.push_back({m, loword(w), hiword(w), from, static_cast<int>(send_message(from, BM_GETCHECK)),
                                    get_window_text(from), selection_of(from), 0});
            }
            break;
        case WM_HSCROLL:
        case WM_VSCROLL:
            commands.push_back({m, 0, loword(w), static_cast<Hwnd>(l), 0, std::string(), -2, hiword(w)});
            break;
        case WM_NOTIFY: notifies.push_back(notify_of(l)); break;
        case WM_LBUTTONDOWN: clicks.push_back(Point{get_x_lparam(l), get_y_lparam(l)}); break;
        case WM_CTLCOLORSTATIC:
            ++ctlcolor_static_asked;
            if (static_brush) return static_cast<LResult>(static_brush);
            break;
        default: break;
        }
        return Wnd::window_proc(m, w, l);
    }

    // What the parent heard from the control (0: from its own bars), in order.
    std::vector<uint16_t> codes_from(plat::Hwnd control) const {
        std::vector<uint16_t> out;
        for (const Command& c : commands) {
            if (c.from == control) out.push_back(c.code);
        }
        return out;
    }

    virtual Notify notify_of(plat::LParam l) {
        const auto* h = reinterpret_cast<const plat::NmHdr*>(l);
        return Notify{static_cast<uint32_t>(h->id_from), h->code, -1};
    }
};

class ControlTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top = wintest::make_top(&parent, plat::WS_OVERLAPPEDWINDOW, 400, 300);
        plat::show_window(top, plat::SW_SHOW);
        plat::testing::process_pending();
    }

    plat::Hwnd make(const char* cls, uint32_t style, int x, int y, int w, int h, uint32_t id, const char* text = "",
                    plat::Wnd* object = nullptr) {
        const plat::Hwnd hwnd = plat::create_window(0, cls, text, plat::WS_CHILD | plat::WS_VISIBLE | style, x, y, w, h,
                                                    top, id, object);
        plat::testing::process_pending();
        return hwnd;
    }

    // Makes the top window the active one, as the user's windows are: Qt then hands keys to
    // the focused control's widget itself (without, they reach the window and the layer
    // passes them on).
    void activate() {
        plat::detail::find_record(top)->widget->activateWindow();
        QApplication::processEvents();
    }

    // Types into the control that has the focus and lets the loop serve what the keys queued.
    static void type(const char* utf8) {
        plat::testing::type_text(utf8);
        plat::testing::process_pending();
    }

    static void click(plat::Hwnd hwnd, plat::Point at) {
        plat::testing::click(hwnd, at);
        plat::testing::process_pending();
    }

    Parent parent;
    plat::Hwnd top = 0;
};

}  // namespace ctltest
