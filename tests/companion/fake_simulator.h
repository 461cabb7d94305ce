/*
 * Gives companion tests real windows to talk to in place of the simulator. FakeSimulator creates
 * the frame and the dialog and destroys both when it goes. Commands that reach the frame are kept
 * in `received`, and those that reach the dialog in its own `commands`, so a test acts first and
 * then compares the lists. The frame and the companion share the hand-over file, whose path the
 * frame must know before commands arrive.
 */
#pragma once
// A small stand-in for the simulator inside the test program: a frame that records what it is
// posted or sent (and the hand-over file as it stands when TUTOR_EXECUTE arrives), with a menu
// bar, and a modeless dialog "Order" whose controls the scripts drive.
#include <filesystem>
#include <string>
#include <vector>
#include "companion/tutix_ids.h"
#include "plat/control_styles.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/menu.h"
#include "plat/window.h"
#include "temp_folder.h"

namespace companiontest {

// Equality covers all four fields, so an expected value must also carry the exact file bytes, or
// an empty string for a plain WM_COMMAND.
struct Received {
    plat::Uint message;
    plat::WParam wparam;
    plat::LParam lparam;
    std::string hand_over;  // the hand-over file's bytes when TUTOR_EXECUTE or TUTOR_FINISHED came
    friend bool operator==(const Received&, const Received&) = default;
};

class FakeSimFrame : public plat::Wnd {
public:
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        // Recorded messages are answered with 0 and go no further; everything else gets the
        // default handling.
        if (message == tutix::WM_TUTOR_COMMAND || message == plat::WM_COMMAND) {
            // The file is read while the message is being handled, because a later hand-over may
            // overwrite it before the test looks.
            received.push_back({message, wparam, lparam,
                                message == tutix::WM_TUTOR_COMMAND ? hand_over_file() : ""});
            return 0;
        }
        return plat::Wnd::window_proc(message, wparam, lparam);
    }
    std::string hand_over_file() const {
        // A missing file, or a directory standing at that path, gives an empty string instead of a
        // read error.
        return std::filesystem::is_regular_file(hand_over_path) ? TempFolder::read_path(hand_over_path) : "";
    }
    std::string hand_over_path;
    std::vector<Received> received;
};

inline constexpr const char* kSimFrameTitle = "Fake Simulator";
inline constexpr const char* kOrderTitle = "Order";
// Scripts address controls by these numbers: "Order,1001,2" names the dialog's title and then the
// product combo.
enum : uint32_t { kQuantityEdit = 1003, kRushCheck = 1010, kProductCombo = 1001, kMachineList = 1020, kOkButton = 1 };

inline constexpr uint32_t kShown = plat::WS_CHILD | plat::WS_VISIBLE;
inline const plat::DialogControl kOrderControls[] = {
    {"COMBOBOX", kProductCombo, "", 5, 5, 80, 60, kShown | plat::WS_TABSTOP | plat::CBS_DROPDOWNLIST},
    {"EDIT", kQuantityEdit, "", 90, 5, 40, 12, kShown | plat::WS_TABSTOP | plat::WS_BORDER | plat::ES_AUTOHSCROLL},
    {"BUTTON", kRushCheck, "&Rush", 5, 25, 60, 12, kShown | plat::WS_TABSTOP | plat::BS_AUTOCHECKBOX},
    {"LISTBOX", kMachineList, "", 5, 40, 80, 40, kShown | plat::WS_TABSTOP | plat::WS_BORDER | plat::LBS_NOTIFY},
    {"BUTTON", kOkButton, "OK", 90, 60, 40, 14, kShown | plat::WS_TABSTOP | plat::BS_DEFPUSHBUTTON},
};
inline const plat::DialogTemplate kOrderTemplate{990, 140, 90, kOrderTitle,
                                                 plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU, 8,
                                                 "MS Sans Serif", kOrderControls};

// Records each WM_COMMAND before deciding what to do with it, so the command it swallows is on the
// list too.
class OrderDialog : public plat::Dialog {
public:
    OrderDialog() : plat::Dialog(kOrderTemplate) {}
    bool on_init_dialog() override {
        // Neither list has a sorting style, so the positions follow this order: Alpha 0, Beta 1,
        // Gamma 2.
        for (const char* item : {"Alpha", "Beta", "Gamma"}) {
            plat::send_message(plat::get_dlg_item(hwnd(), kProductCombo), plat::CB_ADDSTRING, 0,
                               reinterpret_cast<plat::LParam>(item));
            plat::send_message(plat::get_dlg_item(hwnd(), kMachineList), plat::LB_ADDSTRING, 0,
                               reinterpret_cast<plat::LParam>(item));
        }
        return plat::Dialog::on_init_dialog();
    }
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        if (message == plat::WM_COMMAND) commands.push_back(wparam);
        // Id 2 is the standard Cancel command; passing it on would let the base class close the
        // dialog.
        if (message == plat::WM_COMMAND && plat::loword(wparam) == 2) return 0;  // stays for the test to look at
        return plat::Dialog::window_proc(message, wparam, lparam);
    }
    // Whole wparams: the control id in the low word and the notification code in the high word.
    std::vector<plat::WParam> commands;
};

class FakeSimulator {
public:
    explicit FakeSimulator(const TempFolder& folder) {
        plat::WndClass wc;
        wc.class_name = "FakeSimFrame";
        plat::register_class(wc);
        // Set before the window exists, so no command can be recorded with the path still empty.
        frame.hand_over_path = folder.file("WIZBIN.TMP");
        // Passing &frame ties the window to the member object, which is why frame.hwnd() can be
        // used just below.
        plat::create_window(0, "FakeSimFrame", kSimFrameTitle, plat::WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, &frame);
        const plat::Hmenu bar = plat::create_menu();
        const plat::Hmenu session = plat::create_popup_menu();
        plat::append_menu(session, plat::MF_STRING, 32771, "&Open ...");
        plat::append_menu(bar, plat::MF_POPUP, session, "&Session");
        plat::set_menu(frame.hwnd(), bar);
        order.create();
    }
    ~FakeSimulator() {
        // The windows go while both member objects still live, since members are destroyed only
        // after this body.
        plat::destroy_window(order.hwnd());
        plat::destroy_window(frame.hwnd());
    }
    // The window is tied to this object's own frame member, and a copy would destroy the same
    // windows a second time.
    FakeSimulator(const FakeSimulator&) = delete;
    FakeSimulator& operator=(const FakeSimulator&) = delete;

    plat::Hwnd control(uint32_t id) const { return plat::get_dlg_item(order.hwnd(), id); }

    FakeSimFrame frame;
    OrderDialog order;
};

}  // namespace companiontest
