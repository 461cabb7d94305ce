// The sample template with every control kind, built into this test program: each control
// lands on its pixel rectangle for the measured dialog font, and the filled dialog is saved as
// a picture to be looked at.
#include <QDir>
#include <string>
#include "dlg_test_util.h"
#include "plat/capture.h"
#include "plat/common_controls.h"
#include "plat/geometry.h"

using namespace plat;

namespace {

class DialogSample : public dlgtest::DialogTest {};

// Puts something into every control, as a program's initialisation would.
void fill_every_control(Dialog& d, ListView& list_view, TreeView& tree_view) {
    const Hwnd h = d.hwnd();
    set_dlg_item_text(h, 1001, "Widget A");
    set_dlg_item_text(h, 1002, "line one\r\nline two");
    check_dlg_button(h, 1003, BST_CHECKED);
    check_radio_button(h, 1005, 1006, 1005);
    const int32_t stops[] = {40};
    send_dlg_item_message(h, 1007, LB_SETTABSTOPS, 1, reinterpret_cast<LParam>(stops));
    for (const char* row : {"Gamma\t3", "Alpha\t12", "Beta\t7"}) {
        send_dlg_item_message(h, 1007, LB_ADDSTRING, 0, reinterpret_cast<LParam>(row));
    }
    send_dlg_item_message(h, 1007, LB_SETCURSEL, 1);
    for (const char* entry : {"Monthly", "Weekly"}) {
        send_dlg_item_message(h, 1008, CB_ADDSTRING, 0, reinterpret_cast<LParam>(entry));
        send_dlg_item_message(h, 1009, CB_ADDSTRING, 0, reinterpret_cast<LParam>(entry));
    }
    send_dlg_item_message(h, 1008, CB_SETCURSEL, 1);
    set_dlg_item_text(h, 1009, "typed");
    set_scroll_range(get_dlg_item(h, 1010), SB_CTL, 0, 10);
    set_scroll_pos(get_dlg_item(h, 1010), SB_CTL, 3);
    set_scroll_range(get_dlg_item(h, 1011), SB_CTL, 0, 10);
    set_scroll_pos(get_dlg_item(h, 1011), SB_CTL, 7);

    EXPECT_TRUE(d.subclass_dlg_item(1012, list_view));
    list_view.insert_column(0, "Item", LVCFMT_LEFT, 90);
    list_view.insert_column(1, "Qty", LVCFMT_RIGHT, 60);
    list_view.insert_item(0, "Bolts");
    list_view.set_item_text(0, 1, "120");
    EXPECT_TRUE(d.subclass_dlg_item(1013, tree_view));
    const Htreeitem root = tree_view.insert_item("Plant", 0, 0);
    tree_view.insert_item("Mill", 0, 0, root);
    tree_view.insert_item("Lathe", 0, 0, root);
    tree_view.expand(root, TVE_EXPAND);
}

TEST_F(DialogSample, EveryControlKindLandsOnItsPixelRectangle) {
    const DialogTemplate* sample = find_dialog_template(300);
    ASSERT_NE(sample, nullptr);
    dlgtest::LogDialog dlg(300);
    ListView list_view;
    TreeView tree_view;
    DialogBaseUnits units{0, 0};
    std::vector<Rect> placed;
    Rect client;
    bool saved = false;
    dlg.on_init = [&](dlgtest::LogDialog& d) {
        units = d.base_units();
        client = client_rect(d.hwnd());
        Point origin{0, 0};
        client_to_screen(d.hwnd(), &origin);
        for (const DialogControl& c : sample->controls) {
            const Rect r = window_rect(get_dlg_item(d.hwnd(), static_cast<uint32_t>(c.id)));
            placed.push_back(Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y});
        }
        fill_every_control(d, list_view, tree_view);
        post_message(d.hwnd(), WM_USER + 1);
        return true;
    };
    // Saved once the dialog shows, from inside its own loop.
    dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
        if (m != WM_USER + 1) return false;
        // The answer of initialisation put the focus on the first tab stop, its text selected.
        EXPECT_EQ(get_focus(), get_dlg_item(dlg.hwnd(), 1001));
        uint32_t start = 99;
        uint32_t end = 99;
        send_dlg_item_message(dlg.hwnd(), 1001, EM_GETSEL, reinterpret_cast<WParam>(&start), reinterpret_cast<LParam>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 8u);
        const QString png = QDir::tempPath() + QStringLiteral("/vosk_every_control.png");
        saved = save_window_png(dlg.hwnd(), png.toLocal8Bit().constData());
        dlg.end_dialog(IDOK);
        return true;
    };
    ASSERT_EQ(dlg.do_modal(), IDOK);
    EXPECT_TRUE(saved);

    // Pinned for the fonts installed here.
    ASSERT_EQ(units.width, 6);
    ASSERT_EQ(units.height, 13);
    EXPECT_EQ(client, (Rect{0, 0, 360, 293}));
    ASSERT_EQ(placed.size(), sample->controls.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(sample->controls[i].class_name + std::string(" ") + std::to_string(sample->controls[i].id));
        const Rect expected = control_rect_in_pixels(sample->controls[i], units);
        if (std::string(sample->controls[i].class_name) == "COMBOBOX") {
            // The template's height includes the dropped list; the window is the closed field.
            EXPECT_EQ((Rect{placed[i].left, placed[i].top, placed[i].right, 0}), (Rect{expected.left, expected.top, expected.right, 0}));
            EXPECT_LT(placed[i].bottom, expected.bottom);
            continue;
        }
        EXPECT_EQ(placed[i], expected);
    }
}

}  // namespace
