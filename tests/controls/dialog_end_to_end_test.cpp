// A dialog from a template with every kind of control the base looks after, opened with the
// translator's aid off and on, checked and rendered to a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/sim_dialog.h"
#include "dialog_host_doubles.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dialog.h"

namespace {

// The template number the dialog is built from. A template under this number must be registered
// before the dialog is created, which the test asserts first.
constexpr int32_t ORDER_DIALOG = 9100;

class OrderDialog : public CSimDialog {
public:
    explicit OrderDialog(ViewLink* view) : CSimDialog(ORDER_DIALOG, view, 0) {}
    // The base fills in first and the order data goes on top of it. Two carriers and two orders
    // are added here, so with the aid off both lists count exactly 2.
    bool on_init_dialog() override {
        CSimDialog::on_init_dialog();
        for (const char* carrier : {"Road", "Rail"}) {
            plat::send_dlg_item_message(hwnd(), 1004, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(carrier));
        }
        for (const char* order : {"Order 1041", "Order 1042"}) {
            plat::send_dlg_item_message(hwnd(), 1005, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(order));
        }
        return true;
    }
};

TEST(DialogEndToEnd, OrderDialogWithTheTranslatorsAidOffAndOn) {
    ASSERT_NE(plat::find_dialog_template(ORDER_DIALOG), nullptr);
    struct Case {
        const char* name;
        bool show_ids;
        const char* edit;
        const char* check;
        int32_t combo_items;
        int32_t list_items;
    };
    // With the aid on, each text becomes the control's own number and both lists hold one item
    // more than the two added above, hence 3.
    const Case cases[] = {
        {"aid_off", false, "Tollmere", "Rush order", 2, 2},
        {"aid_on", true, "ID=1001", "ID=1003", 3, 3},
    };
    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    // Declared after the frame, so it is destroyed first and the link is cleared while the frame
    // still exists.
    hosttest::FrameScope frame_scope(&frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One view serves both cases, so the flag has to be set before the dialog is built and its
        // controls are filled.
        view.ids = c.show_ids;
        OrderDialog dialog(&view);
        ASSERT_TRUE(dialog.create());
        plat::show_window(dialog.hwnd(), plat::SW_SHOW);
        plat::testing::process_pending();
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(plat::get_dlg_item_text(d, 1001), c.edit);
        EXPECT_EQ(plat::get_dlg_item_text(d, 1003), c.check);
        EXPECT_EQ(plat::get_dlg_item_text(d, 1002), c.show_ids ? "ID=1002" : "Delivery");
        EXPECT_EQ(plat::get_dlg_item_text(d, 3), c.show_ids ? "ID=3" : "Help");
        EXPECT_EQ(plat::send_dlg_item_message(d, 1004, plat::CB_GETCOUNT), c.combo_items);
        EXPECT_EQ(plat::send_dlg_item_message(d, 1005, plat::LB_GETCOUNT), c.list_items);
        if (c.show_ids) {
            // Index 2 is the third and last combo item, the one beyond Road and Rail.
            EXPECT_EQ(plat::send_dlg_item_message(d, 1004, plat::CB_GETCURSEL), 2);
        }
        // The case name is part of the file name, so the second picture does not overwrite the
        // first.
        const std::string png = (std::filesystem::temp_directory_path() / ("order_dialog_" + std::string(c.name) + ".png")).string();
        plat::update_window(d);
        EXPECT_TRUE(plat::save_window_png(d, png.c_str()));
        plat::destroy_window(d);
    }
    // Both dialogs are destroyed by now, so none may still be listed with the frame.
    EXPECT_TRUE(frame.registry.empty());
}

}  // namespace
