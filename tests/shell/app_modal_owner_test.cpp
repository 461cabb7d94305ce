// The program's modal windows through the real application: each is tied to its owner window
// for the window manager (so it stays above it), and a click on the window a modal dialog
// keeps from input, or that window's activation, brings the dialog forward again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_session_fixture.h"
#include "plat/file_dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/other_program.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "shell/general_info_dlg.h"

namespace {

struct Seen {
    plat::Hwnd owner = 0;
    bool forward_after_click = false;
    bool forward_after_activation = false;
};

class AppModalOwner : public AppSessionFixture {
protected:
    void TearDown() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::set_file_dialogs_scripted(true);
        AppSessionFixture::TearDown();
    }

    // Inside the modal window's loop: its owner, then whether it is the active window again
    // after a click on the frame made from another program's window, and after the frame's
    // activation.
    void look_at_modal_window(Seen& seen) {
        seen.owner = plat::testing::owner_hint_of_modal_window();
        const plat::testing::ModalActivation click =
            plat::testing::act_from_another_program([this] { plat::testing::click(frame(), plat::Point{300, 200}); });
        EXPECT_FALSE(click.before) << "the other program's window is the active one at the click";
        seen.forward_after_click = click.after;
        plat::set_active_window(frame());
        plat::testing::process_pending();
        seen.forward_after_activation = plat::testing::modal_window_active();
    }
};

TEST_F(AppModalOwner, ADialogStaysWithTheFrame) {
    open_demo();
    Seen seen;
    bool looking = false;
    TickWindow ticks;
    ticks.start([&](int tick) {
        // The look serves the queue, whose timer would call in here again.
        if (looking) return false;
        CGeneralInfoDlg* dialog = find_top_level<CGeneralInfoDlg>();
        if (!dialog || !plat::is_window_visible(dialog->hwnd())) return tick > 500;
        EXPECT_EQ(plat::testing::owner_hint_of(dialog->hwnd()), frame());
        looking = true;
        look_at_modal_window(seen);
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDCANCEL, 0);
        return true;
    });
    command(CMD_INFORMATION);
    EXPECT_EQ(seen.owner, frame());
    EXPECT_TRUE(seen.forward_after_click);
    EXPECT_TRUE(seen.forward_after_activation);
}

// The layer's own modal windows: a message box and the Save file dialog.
TEST_F(AppModalOwner, TheLayersBoxesStayWithTheFrame) {
    open_demo();
    const struct {
        const char* name;
        std::function<void(plat::Hwnd&)> arm;  // shows the window for real, noting its owner
        uint32_t command;
    } cases[] = {
        {"message box",
         [](plat::Hwnd& owner) {
             plat::testing::set_message_boxes_scripted(false);
             plat::testing::when_message_box_opens([&owner] {
                 owner = plat::testing::owner_hint_of_modal_window();
                 plat::testing::press_message_box_key(plat::VK_RETURN);
             });
         },
         CMD_PAUSE_EVENTS},  // "Pause Events ON"
        {"file dialog",
         [](plat::Hwnd& owner) {
             plat::testing::set_file_dialogs_scripted(false);
             plat::testing::when_file_dialog_opens([&owner] {
                 owner = plat::testing::owner_hint_of_modal_window();
                 plat::testing::press_file_dialog_cancel();
             });
         },
         CMD_SAVE},
    };
    for (const auto& c : cases) {
        plat::Hwnd owner = 0;
        c.arm(owner);
        command(c.command);
        EXPECT_EQ(owner, frame()) << c.name;
    }
}

// A box a dialog opens is tied to the dialog, above the frame.
TEST_F(AppModalOwner, ABoxOverADialogStaysWithTheDialog) {
    open_demo();
    plat::Hwnd dialog_window = 0;
    plat::Hwnd box_owner = 0;
    TickWindow ticks;
    ticks.start([&](int tick) {
        CGeneralInfoDlg* dialog = find_top_level<CGeneralInfoDlg>();
        if (!dialog || !plat::is_window_visible(dialog->hwnd())) return tick > 500;
        dialog_window = dialog->hwnd();
        plat::testing::set_message_boxes_scripted(false);
        plat::testing::when_message_box_opens([&] {
            box_owner = plat::testing::owner_hint_of_modal_window();
            plat::testing::press_message_box_key(plat::VK_RETURN);
        });
        plat::message_box(dialog_window, "Over the dialog", "Test", plat::MB_OK);
        plat::testing::set_message_boxes_scripted(true);
        plat::send_message(dialog_window, plat::WM_COMMAND, plat::IDCANCEL, 0);
        return true;
    });
    command(CMD_INFORMATION);
    ASSERT_NE(dialog_window, 0u);
    EXPECT_EQ(box_owner, dialog_window);
}

}  // namespace
