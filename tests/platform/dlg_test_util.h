#pragma once
// Shared pieces of the dialog tests: small stand-in controls that answer the dialog side's
// questions the way the standard controls do (dialog codes, check states, clicks, selection),
// a dialog that logs its messages, and templates built in code.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "../../platform/src/window_class.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "window_test_util.h"
#include "scoped_message_box_scripting.h"

namespace dlgtest {

using namespace plat;

inline uint32_t style_of(Hwnd h) { return static_cast<uint32_t>(get_window_long(h, GWL_STYLE)); }

class StandInButton : public wintest::LogWnd {
public:
    // 0 or 1 after clicks; BM_SETCHECK stores whatever value it is given.
    int check = 0;

    LResult default_proc(Uint m, WParam w, LParam l) override {
        // Read anew for each message, so a button whose style has been changed, for instance to
        // become the default, answers with its present type.
        const uint32_t type = style_of(hwnd()) & BS_TYPEMASK;
        switch (m) {
        case WM_GETDLGCODE:
            switch (type) {
            case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
            case BS_GROUPBOX: return DLGC_STATIC;
            default: return DLGC_BUTTON;
            }
        case BM_GETCHECK: return check;
        case BM_SETCHECK: check = static_cast<int>(w); return 0;
        // The check state changes before the parent is told, so a command handler already reads
        // the new one. A disabled button does nothing at all. The handle is taken beforehand and
        // used for both the id and the lParam. Code 0 marks the command as a click, which is what
        // commands_to counts.
        case BM_CLICK: {
            if (!is_window_enabled(hwnd())) return 0;
            if (type == BS_AUTOCHECKBOX) check = check ? 0 : 1;
            if (type == BS_AUTORADIOBUTTON) check_only_this_radio();
            const Hwnd self = hwnd();
            send_message(get_parent(self), WM_COMMAND, make_wparam(static_cast<int>(get_dlg_ctrl_id(self)), 0),
                         static_cast<LParam>(self));
            return 0;
        }
        default: return LogWnd::default_proc(m, w, l);
        }
    }

private:
    // Walks back to the control that opens the group, or to the first sibling, then forward to the
    // next WS_GROUP. For A (group), B, C, D (group), a click on C goes back to A, sets A and B to
    // 0 and C to 1, and stops at D.
    void check_only_this_radio() {
        Hwnd first = hwnd();
        while (!(style_of(first) & WS_GROUP) && get_window(first, GW_HWNDPREV)) first = get_window(first, GW_HWNDPREV);
        for (Hwnd c = first; c; c = get_window(c, GW_HWNDNEXT)) {
            // The first control usually has WS_GROUP itself, so without the exception the loop
            // would end before it did anything.
            if (c != first && (style_of(c) & WS_GROUP)) break;
            if (auto* b = dynamic_cast<StandInButton*>(Wnd::from_handle(c))) b->check = c == hwnd() ? 1 : 0;
        }
    }
};

class StandInEdit : public wintest::LogWnd {
public:
    // -2 means that no EM_SETSEL has come yet; 0 and -1 would not do, since they are used in real
    // selections.
    LParam selection_start = -2;
    LParam selection_end = -2;
    WParam limit = 0;

    LResult default_proc(Uint m, WParam w, LParam l) override {
        switch (m) {
        case WM_GETDLGCODE: {
            const uint32_t style = style_of(hwnd());
            // The answer depends on the key passed in wParam: only Enter, and only with both
            // styles set, is kept from the dialog. For Tab the same edit does not ask for all
            // keys.
            const bool keeps_enter = (style & ES_MULTILINE) && (style & ES_WANTRETURN) && w == VK_RETURN;
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (keeps_enter ? uint32_t{DLGC_WANTALLKEYS} : 0u);
        }
        case EM_SETSEL:
            // Goes through 32 bits so that 0xFFFFFFFF is stored as -1 and not as a large positive
            // number.
            selection_start = static_cast<LParam>(static_cast<int32_t>(w));
            selection_end = l;
            return 0;
        case EM_LIMITTEXT: limit = w; return 0;
        default: return LogWnd::default_proc(m, w, l);
        }
    }
};

class StandInStatic : public wintest::LogWnd {
public:
    LResult default_proc(Uint m, WParam w, LParam l) override {
        return m == WM_GETDLGCODE ? LResult{DLGC_STATIC} : LogWnd::default_proc(m, w, l);
    }
};

// A window of the program's own that keeps Tab for itself.
class TabKeeper : public wintest::LogWnd {
public:
    LResult default_proc(Uint m, WParam w, LParam l) override {
        return m == WM_GETDLGCODE ? LResult{DLGC_WANTTAB} : LogWnd::default_proc(m, w, l);
    }
};

// Does nothing if the name is already registered, because the fixture calls this before every test
// in the same process.
template <typename T>
void register_stand_in(const char* name) {
    if (detail::find_window_class(name)) return;
    detail::WindowClassInfo info;
    info.name = name;
    info.make_object = [] { return new T; };
    detail::register_builtin_class(std::move(info));
}

inline void register_stand_ins() {
    register_stand_in<StandInButton>("TestButton");
    register_stand_in<StandInEdit>("TestEdit");
    register_stand_in<StandInStatic>("TestStatic");
    register_stand_in<TabKeeper>("TestTabKeeper");
}

// Gives null when the object behind the control is not a T, for example when a template uses a
// standard class, so test the result before using it.
template <typename T>
T* object_of(Hwnd dialog, uint32_t id) {
    return dynamic_cast<T*>(Wnd::from_handle(get_dlg_item(dialog, id)));
}

inline constexpr uint32_t kChildVisible = WS_VISIBLE;
// Leaves out WS_VISIBLE; tests of modeless dialogs add it when they need the window shown.
inline constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The controls come in as a view and not as a copy, so pass an array that lives at least as long
// as the template.
inline DialogTemplate make_template(std::span<const DialogControl> controls, uint32_t style = kDialogStyle,
                                    int16_t cx = 200, int16_t cy = 120) {
    return DialogTemplate{900, cx, cy, "Test dialog", style, 8, "MS Sans Serif", controls};
}

// A dialog that logs every message it gets and lets a test hook into a few of them.
class LogDialog : public Dialog {
public:
    using Dialog::Dialog;
    std::function<bool(LogDialog&)> on_init;  // answers WM_INITDIALOG; default: the base's
    std::function<bool(Uint, WParam, LParam, LResult*)> on_message;  // true: taken

    LResult window_proc(Uint m, WParam w, LParam l) override {
        // Logged before the hook runs, so a message the hook takes is still found afterwards.
        wintest::message_log().push_back({hwnd(), m, w, l});
        // A hook that takes a message without setting a result answers 0.
        LResult result = 0;
        if (on_message && on_message(m, w, l, &result)) return result;
        return Dialog::window_proc(m, w, l);
    }
    bool on_init_dialog() override { return on_init ? on_init(*this) : Dialog::on_init_dialog(); }
};

class DialogTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        register_stand_ins();
    }
    void TearDown() override {
        WindowTest::TearDown();
    }
};

// Commands and clicks the dialog received (code 0; the edits' notifications left out), in
// order, as their ids.
inline std::vector<uint32_t> commands_to(Hwnd dialog) {
    std::vector<uint32_t> ids;
    for (const wintest::Logged& l : wintest::message_log()) {
        // Keeps order and repeats, so two clicks on control 103 give {103, 103}.
        if (l.hwnd == dialog && l.message == WM_COMMAND && hiword(l.wparam) == 0) ids.push_back(loword(l.wparam));
    }
    return ids;
}

}  // namespace dlgtest
