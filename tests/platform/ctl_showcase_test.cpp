// One window with every kind of standard control, saved as ctl_showcase.png in the working
// folder so that a person can look at it, and checked at a few telling pixels.
#include <vector>
#include "ctl_test_util.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"

namespace {

using namespace plat;

// The background of the pictures and the mask colour given to the image list must be this same
// value, or the background would show up as solid magenta.
const Colorref kKey = rgb(255, 0, 255);

// Two 16 x 16 pictures on the key colour: a green square and a blue diamond.
Hbitmap make_pictures() {
    // Four bytes a pixel in the order blue, green, red and an unused zero. 32 x 16 pixels make
    // 2048 bytes, and rows of 32-bit pixels need no padding.
    std::vector<uint8_t> bits;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int lx = x % 16;
            Colorref c = kKey;
            // Covers 3 to 12 both ways, a square of 10 pixels with a border of key colour around
            // it.
            if (x < 16 && lx >= 3 && lx < 13 && y >= 3 && y < 13) c = rgb(0, 150, 0);
            // Keeps the pixels whose horizontal and vertical distances from (8, 8) add up to less
            // than 7. On row 8 that is x from 2 to 14, 13 pixels, narrowing to one pixel on rows 2
            // and 14.
            if (x >= 16 && std::abs(lx - 8) + std::abs(y - 8) < 7) c = rgb(0, 0, 200);
            bits.insert(bits.end(), {static_cast<uint8_t>(get_b_value(c)), static_cast<uint8_t>(get_g_value(c)),
                                     static_cast<uint8_t>(get_r_value(c)), 0});
        }
    }
    // The caller owns the bitmap and has to delete it.
    return create_bitmap(32, 16, 1, 32, bits.data());
}

class Showcase : public ctltest::ControlTest {};

TEST_F(Showcase, EveryControlKindInOneWindow) {
    set_window_long(top, GWL_STYLE, get_window_long(top, GWL_STYLE));
    move_window(top, 10, 10, 560, 400);
    const Hbrush face = get_sys_color_brush(COLOR_BTNFACE);
    set_class_long(top, GCL_HBRBACKGROUND, face);
    // A new class brush repaints nothing by itself, so the whole window is invalidated with its
    // background to be erased.
    invalidate_rect(top, nullptr, true);

    make("STATIC", SS_LEFT, 10, 12, 60, 14, 1, "&Name:");
    make("EDIT", WS_BORDER | ES_AUTOHSCROLL, 70, 10, 150, 20, 2, "Vosk Widgets Ltd");
    make("EDIT", WS_BORDER | ES_MULTILINE | WS_VSCROLL, 70, 36, 150, 50, 3, "First line\r\nSecond line");
    make("BUTTON", BS_DEFPUSHBUTTON, 470, 10, 75, 23, IDOK, "OK");
    make("BUTTON", BS_PUSHBUTTON, 470, 38, 75, 23, IDCANCEL, "Cancel");
    const Hwnd check = make("BUTTON", BS_AUTOCHECKBOX, 10, 95, 120, 16, 4, "&Run tutorial");
    send_message(check, BM_SETCHECK, BST_CHECKED);
    make("BUTTON", BS_GROUPBOX, 240, 5, 210, 80, 5, "Shipping");
    // WS_GROUP begins a group here and the next radio button, created without it, joins the same
    // group. Checking one of them by a click clears the other.
    const Hwnd yes = make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 252, 25, 90, 16, 6, "&Weekly");
    make("BUTTON", BS_AUTORADIOBUTTON, 252, 45, 90, 16, 7, "&Monthly");
    send_message(yes, BM_SETCHECK, BST_CHECKED);
    make("STATIC", SS_ETCHEDHORZ, 10, 118, 540, 2, 8);

    const Hwnd list = make("LISTBOX", WS_BORDER | WS_VSCROLL | LBS_USETABSTOPS | LBS_NOTIFY, 10, 128, 210, 90, 9);
    // List box tab stops are in dialog units, not pixels, and take effect because of
    // LBS_USETABSTOPS.
    const int32_t stops[] = {40, 80};
    send_message(list, LB_SETTABSTOPS, 2, reinterpret_cast<LParam>(stops));
    for (const char* row : {"AA\t120\tred", "AB\t45\tgreen", "BA\t7\tblue", "BB\t300\tgrey", "CA\t12\tnavy",
                            "CB\t0\tsilver", "DA\t5\twhite"}) {
        send_message(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(row));
    }
    // Chooses the second row, "AB", whose highlight is checked at the end.
    send_message(list, LB_SETCURSEL, 1);

    // For a combo box with a drop-down list the height of 150 includes the opened list; the closed
    // control is much lower.
    const Hwnd drop = make("COMBOBOX", CBS_DROPDOWNLIST, 240, 128, 120, 150, 10);
    const Hwnd typed = make("COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL, 370, 128, 120, 150, 11);
    for (Hwnd c : {drop, typed}) {
        for (const char* t : {"Daily", "Weekly", "Monthly"}) send_message(c, CB_ADDSTRING, 0, reinterpret_cast<LParam>(t));
        send_message(c, CB_SETCURSEL, 1);
    }
    const Hwnd bar = make("SCROLLBAR", SBS_HORZ, 240, 165, 250, 16, 12);
    send_message(bar, SBM_SETRANGE, 0, 10);
    send_message(bar, SBM_SETPOS, 3, 1);

    const Himagelist pictures = image_list_create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2);
    const Hbitmap strip = make_pictures();
    // The 32-pixel strip is cut into two images of 16: index 0 is the square and index 1 the
    // diamond. Pixels of the key colour become transparent.
    image_list_add_masked(pictures, strip, kKey);

    // LVS_SHOWSELALWAYS keeps the selected row marked after the focus has gone to the tree, which
    // the button face pixel below relies on.
    const Hwnd view = make("SysListView32", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 10, 228, 260, 120, 13);
    ListView* lv = static_cast<ListView*>(Wnd::from_handle(view));
    lv->set_image_list(pictures, LVSIL_SMALL);
    lv->insert_column(0, "Material", LVCFMT_LEFT, 110);
    lv->insert_column(1, "Quantity", LVCFMT_RIGHT, 70);
    lv->insert_column(2, "Vendor", LVCFMT_LEFT, 75);
    const char* rows[][3] = {{"Steel sheet", "1200", "North"}, {"Copper wire with a long name", "45", "East"},
                             {"Bolts", "9000", "South"}};
    for (int i = 0; i < 3; ++i) {
        // The picture alternates with i % 2, so the rows show square, diamond, square.
        lv->insert_item(i, rows[i][0], i % 2);
        lv->set_item_text(i, 1, rows[i][1]);
        lv->set_item_text(i, 2, rows[i][2]);
    }
    lv->set_item_state(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    const Hwnd tree = make("SysTreeView32", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER, 280, 190, 265, 158, 14);
    TreeView* tv = static_cast<TreeView*>(Wnd::from_handle(tree));
    tv->set_image_list(pictures, TVSIL_NORMAL);
    for (const char* department : {"Marketing", "Production"}) {
        const Htreeitem d = tv->insert_item(department, 0, 0);
        const Htreeitem actions = tv->insert_item("Actions", 1, 1, d);
        tv->insert_item("Advertising", 1, 1, actions);
        tv->insert_item("Price change", 1, 1, actions);
        tv->insert_item("Policies", 1, 1, d);
        // Expanded only after the children are in, since an item without children has nothing to
        // open.
        tv->expand(d, TVE_EXPAND);
        tv->expand(actions, TVE_EXPAND);
    }
    // The tree takes the focus so that its selection is drawn in the highlight colour.
    set_focus(tree);
    // Reads from the inside out: the first root, then its first child, which is the item selected.
    tv->select_item(tv->get_next_item(tv->get_next_item(0, TVGN_ROOT), TVGN_CHILD));

    const Hwnd tip = create_window(0, "tooltips_class32", nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, top, 0, nullptr);
    ToolInfo ti;
    // With TTF_IDISHWND the id below is a window handle, here the list box's. TTF_TRACK and
    // TTF_ABSOLUTE leave showing and placing the tip to the program, so no mouse movement is
    // needed.
    ti.flags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = top;
    ti.id = list;
    ti.text = const_cast<char*>("Materials on hand");
    send_message(tip, TTM_ADDTOOL, 0, reinterpret_cast<LParam>(&ti));
    Point below{60, 200};
    // The tracking position is in screen coordinates, so the client point has to be converted
    // before it is packed into one parameter.
    client_to_screen(top, &below);
    send_message(tip, TTM_TRACKPOSITION, 0, make_lparam(below.x, below.y));
    send_message(tip, TTM_TRACKACTIVATE, 1, reinterpret_cast<LParam>(&ti));
    // Lets the windows finish painting before they are saved and their pixels read.
    plat::testing::process_pending();

    ASSERT_TRUE(save_window_png(top, "ctl_showcase.png"));
    ASSERT_TRUE(save_window_png(tip, "ctl_showcase_tip.png"));

    // The list box's chosen row and the focused tree's selected item are in the highlight
    // colour, the unfocused list view's selected label in the button face; the tooltip is
    // yellow.
    auto pixel = [](Hwnd h, int x, int y) {
        const Hdc dc = get_dc(h);
        const Colorref c = get_pixel(dc, x, y);
        release_dc(h, dc);
        return c;
    };
    Rect row;
    send_message(list, LB_GETITEMRECT, 1, reinterpret_cast<LParam>(&row));
    // Three pixels in from the right edge and one below the top, to meet the row's background and
    // not its text.
    EXPECT_EQ(pixel(list, row.right - 3, row.top + 1), get_sys_color(COLOR_HIGHLIGHT));
    // x = 105 is near the end of the 110-pixel first column and y is two pixels below the header,
    // in row 0.
    EXPECT_EQ(pixel(view, 105, 17 + 2), get_sys_color(COLOR_BTNFACE)) << "the first row's label, shown selected";
    Rect text;
    // The last argument asks for the rectangle of the text alone, the part whose background shows
    // the selection.
    ASSERT_TRUE(tv->get_item_rect(tv->get_selected_item(), &text, true));
    EXPECT_EQ(pixel(tree, text.right - 2, text.top + 2), get_sys_color(COLOR_HIGHLIGHT));
    EXPECT_EQ(pixel(tip, 2, 2), get_sys_color(COLOR_INFOBK));
    // Both objects were created by this test: image_list_add_masked copies the pixels into the
    // list, so the strip remains to be deleted separately.
    image_list_destroy(pictures);
    delete_object(strip);
}

}  // namespace
