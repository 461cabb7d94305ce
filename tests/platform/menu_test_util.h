#pragma once
// A frame for the menu tests: a few command handlers, update handlers, an active view, and a
// log of the messages menus send it.
#include <functional>
#include <string>
#include <vector>
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "window_test_util.h"

namespace menutest {

enum : uint32_t {
    ID_PLAIN = 101,          // a command handler
    ID_GREYED = 102,         // a command handler, greyed where it is added
    ID_NOBODY = 103,         // no handler anywhere
    ID_DISABLED_BY_UPDATE = 104,  // an update handler disables it (and a command handler exists)
    ID_CHECKED_BY_UPDATE = 105,   // an update handler checks and renames it, nothing else
    ID_VIEWS = 106,          // the active view handles it
};

class MenuView : public plat::Wnd {
    MSGMAP_DECLARE()
    void on_views() {}

public:
    plat::LResult window_proc(plat::Uint m, plat::WParam w, plat::LParam l) override {
        wintest::message_log().push_back({hwnd(), m, w, l});
        return plat::Wnd::window_proc(m, w, l);
    }
};

class MenuFrame : public plat::FrameWnd {
    MSGMAP_DECLARE()

public:
    std::vector<uint32_t> commands;  // wParam of each WM_COMMAND, in order
    std::function<void(uint32_t)> on_command_seen;
    std::function<void(plat::Uint, plat::WParam, plat::LParam)> on_message;

    plat::LResult window_proc(plat::Uint m, plat::WParam w, plat::LParam l) override {
        wintest::message_log().push_back({hwnd(), m, w, l});
        if (on_message) on_message(m, w, l);
        if (m == plat::WM_COMMAND) {
            commands.push_back(static_cast<uint32_t>(w));
            if (on_command_seen) on_command_seen(static_cast<uint32_t>(w));
        }
        return plat::FrameWnd::window_proc(m, w, l);
    }

private:
    void on_plain() {}
    void on_disabled_by_update_command() {}
    void on_update_disable(plat::CommandUpdate* u) { u->enable(false); }
    void on_update_check(plat::CommandUpdate* u) {
        u->set_check(1);
        u->set_text("Re&named");
    }
};

// The frame with its view, shown and holding the focus, as a program's main window is.
struct FrameWithView {
    MenuFrame frame;
    MenuView view;
    plat::Hwnd hwnd = 0;
    plat::Hwnd view_hwnd = 0;

    FrameWithView() {
        hwnd = wintest::make_top(&frame, plat::WS_OVERLAPPEDWINDOW, 320, 240);
        view_hwnd = wintest::make_child(hwnd, 1, &view, 0, 0, 300, 180);
        frame.set_active_view(&view);
        plat::show_window(hwnd, plat::SW_SHOW);
        plat::set_focus(view_hwnd);
        // The desktop activates a shown window from its own events: wait for that, bounded by
        // a timer in case it never comes.
        bool gave_up = false;
        frame.on_message = [&](plat::Uint m, plat::WParam, plat::LParam) {
            if (m == plat::WM_TIMER) gave_up = true;
        };
        plat::set_timer(hwnd, 99, 500);
        plat::run_until([&] { return gave_up || !wintest::logged({plat::WM_ACTIVATE}).empty(); });
        plat::kill_timer(hwnd, 99);
        frame.on_message = nullptr;
    }
};

// The WM_INITMENUPOPUP messages seen so far: (menu, position) pairs.
inline std::vector<std::pair<plat::Hmenu, int>> popups_initialised() {
    std::vector<std::pair<plat::Hmenu, int>> out;
    for (const wintest::Logged& l : wintest::logged({plat::WM_INITMENUPOPUP})) {
        out.emplace_back(static_cast<plat::Hmenu>(l.wparam), plat::loword(static_cast<uintptr_t>(l.lparam)));
    }
    return out;
}

}  // namespace menutest
