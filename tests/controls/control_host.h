#pragma once
// A dialog that hosts the program's own controls in tests: it forwards its paint, left
// clicks and key-downs to the hooks a test sets, and records the messages its controls send
// it. Also a language table scope and pixel reading.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "controls/sim_dialog.h"
#include "core/language.h"
#include "dialog_host_doubles.h"
#include "plat/control_styles.h"
#include "plat/gdi.h"
#include "plat/input.h"

namespace hosttest {

// One message a control sent to its host.
struct Received {
    plat::Uint message;
    plat::WParam wparam;
    plat::LParam lparam;
};

inline const plat::DialogControl kHostControls[] = {
    {"STATIC", 901, "", 10, 10, 100, 40, plat::SS_LEFT},  // a hidden placeholder
    {"BUTTON", 1, "OK", 430, 240, 40, 14, plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_DEFPUSHBUTTON},
};
inline const plat::DialogTemplate kHostTemplate{9901, 480, 260, "Host",
                                                plat::WS_POPUP | plat::WS_CAPTION | plat::DS_MODALFRAME, 8,
                                                "MS Sans Serif", kHostControls};

class HostDialog : public CSimDialog {
public:
    explicit HostDialog(ViewLink* view, const plat::DialogTemplate& t = kHostTemplate) : CSimDialog(t, view, 0) {}

    std::function<void(HostDialog&)> on_init;
    std::function<void(plat::Hdc)> on_paint;
    std::function<void(int32_t, int32_t)> on_click;
    std::function<void(uint32_t)> on_key;
    // Messages recorded from the controls: WM_COMMAND and the private ones.
    std::vector<Received> received;
    std::vector<plat::Uint> recorded = {plat::WM_COMMAND, 1206, 0x6D1};
    // Runs as each recorded message arrives.
    std::function<void(const Received&)> on_message;

    bool on_init_dialog() override {
        const bool result = CSimDialog::on_init_dialog();
        if (on_init) on_init(*this);
        return result;
    }
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        for (plat::Uint m : recorded)
            if (m == message && !(message == plat::WM_COMMAND && lparam == 0)) {
                received.push_back({message, wparam, lparam});
                if (on_message) on_message(received.back());
            }
        switch (message) {
        case plat::WM_PAINT:
            if (on_paint) {
                plat::PaintStruct ps;
                const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
                on_paint(dc);
                plat::end_paint(hwnd(), &ps);
                return 0;
            }
            break;
        case plat::WM_LBUTTONDOWN:
            if (on_click) on_click(plat::get_x_lparam(lparam), plat::get_y_lparam(lparam));
            break;
        case plat::WM_KEYDOWN:
            if (on_key) on_key(static_cast<uint32_t>(wparam));
            break;
        default:
            break;
        }
        return CSimDialog::window_proc(message, wparam, lparam);
    }
    size_t count(plat::Uint message) const {
        size_t n = 0;
        for (const Received& r : received) n += r.message == message;
        return n;
    }
};

// Translations added for one test and dropped afterwards.
class LanguageScope {
public:
    LanguageScope() { reset_language_table(); }
    ~LanguageScope() { reset_language_table(); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
    void add(const char* source, const char* translation) {
        LanguageEntry* entry = add_language_entry(static_cast<uint8_t>(source[0]));
        ASSERT_NE(entry, nullptr);
        std::strncpy(entry->source, source, LANGUAGE_TEXT_MAX);
        std::strncpy(entry->translation, translation, LANGUAGE_TEXT_MAX);
    }
};

// A pixel of the window's own image (children not included).
inline plat::Colorref pixel(plat::Hwnd window, int32_t x, int32_t y) {
    const plat::Hdc dc = plat::get_dc(window);
    const plat::Colorref c = plat::get_pixel(dc, x, y);
    plat::release_dc(window, dc);
    return c;
}

}  // namespace hosttest
