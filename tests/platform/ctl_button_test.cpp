// Buttons: the layer's own radio groups (none checked is a state), automatic styles, keys and
// the default-button style.
#include <QImage>
#include <cstdio>
#include <string>
#include "ctl_test_util.h"
#include "plat/capture.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// Clicks and types at buttons, then checks the state BM_GETCHECK reports and the BN_ codes their
// parent collected. The base fixture's make() creates the buttons in order, and that order counts:
// a radio group runs from one WS_GROUP button up to the next. After key presses, drags and focus
// changes process_pending() lets the events through before anything is checked. The last test goes
// by pixels instead, comparing pictures of a button with and without the focus.
class Buttons : public ControlTest {
protected:
    // Callers step y by 20, which keeps these 16-pixel-high buttons from overlapping.
    Hwnd radio(uint32_t id, int y, uint32_t extra = 0, uint32_t type = BS_AUTORADIOBUTTON) {
        return make("BUTTON", type | extra, 10, y, 100, 16, id, "radio");
    }
    static int check(Hwnd h) { return static_cast<int>(send_message(h, BM_GETCHECK)); }
    // Halfway down a 16-pixel button and near its left end; the point also lies inside the 80 by
    // 24 push buttons.
    static void click_on(Hwnd h) { click(h, Point{5, 8}); }
};

TEST_F(Buttons, ARadioClickUnchecksTheOthersOfItsGroupOnly) {
    // Group A is a1, a2, a3 and manual; the next WS_GROUP, on b1, starts group B.
    const Hwnd a1 = radio(1, 10, WS_GROUP);
    const Hwnd a2 = radio(2, 30);
    const Hwnd a3 = radio(3, 50);
    const Hwnd manual = radio(4, 70, 0, BS_RADIOBUTTON);  // in group A, not automatic
    const Hwnd b1 = radio(5, 90, WS_GROUP);
    const Hwnd b2 = radio(6, 110);
    for (Hwnd h : {a1, a2, a3, manual, b1, b2}) EXPECT_EQ(check(h), BST_UNCHECKED) << "a group starts with none checked";

    // Both are checked beforehand so that the clicks on a2 and a3 have something they must leave
    // alone.
    send_message(b2, BM_SETCHECK, BST_CHECKED);
    send_message(manual, BM_SETCHECK, BST_CHECKED);
    click_on(a2);
    EXPECT_EQ(check(a2), BST_CHECKED);
    click_on(a3);
    EXPECT_EQ(check(a2), BST_UNCHECKED);
    EXPECT_EQ(check(a3), BST_CHECKED);
    EXPECT_EQ(check(a1), BST_UNCHECKED);
    EXPECT_EQ(check(manual), BST_CHECKED) << "a plain radio button is the program's to uncheck";
    EXPECT_EQ(check(b2), BST_CHECKED) << "the next group is untouched";

    // BM_SETCHECK changes that button only.
    send_message(a1, BM_SETCHECK, BST_CHECKED);
    // Now a1 and a3 are checked together: a click keeps a group exclusive, the message does not.
    EXPECT_EQ(check(a3), BST_CHECKED);

    // A plain radio button does not check itself either.
    send_message(manual, BM_SETCHECK, BST_UNCHECKED);
    click_on(manual);
    EXPECT_EQ(check(manual), BST_UNCHECKED);
    // One code for the one click; the two BM_SETCHECK messages sent to it gave none.
    EXPECT_EQ(parent.codes_from(manual), std::vector<uint16_t>{BN_CLICKED});
}

TEST_F(Buttons, AutomaticStylesStepTheirStatePlainOnesNotify) {
    struct Case {
        uint32_t type;
        std::vector<int> states;  // after each of three clicks
    };
    // Three clicks take the three-state box once round its cycle, back to unchecked. The plain
    // styles stay unchecked but must still notify each time, as the check after the clicks shows.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
        {BS_3STATE, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Hwnd box = make("BUTTON", c.type, 10, 10, 100, 16, ++id, "box");
        for (int expected : c.states) {
            click_on(box);
            EXPECT_EQ(check(box), expected);
        }
        EXPECT_EQ(parent.codes_from(box), (std::vector<uint16_t>{BN_CLICKED, BN_CLICKED, BN_CLICKED}));
        // The next box takes the same place, so this one must be gone before it is clicked.
        destroy_window(box);
    }
}

TEST_F(Buttons, SpaceOnTheFocusedCheckBoxClicksIt) {
    const Hwnd box = make("BUTTON", BS_AUTOCHECKBOX, 10, 10, 100, 16, 7, "box");
    set_focus(box);
    // The key goes to whichever window has the focus, so set_focus has to come first.
    plat::testing::key_press(VK_SPACE);
    plat::testing::process_pending();
    EXPECT_EQ(check(box), BST_CHECKED);
    EXPECT_EQ(parent.codes_from(box), std::vector<uint16_t>{BN_CLICKED});
    // Enter is the dialog's key, not the button's.
    plat::testing::key_press(VK_RETURN);
    plat::testing::process_pending();
    // A second click would have unchecked the box, so a box still checked shows that Enter did
    // nothing.
    EXPECT_EQ(check(box), BST_CHECKED);
}

TEST_F(Buttons, AClickFocusesTheButtonAndAPressReleasedOutsideDoesNotClick) {
    const Hwnd button = make("BUTTON", BS_PUSHBUTTON, 10, 10, 80, 24, 8, "Push");
    click_on(button);
    EXPECT_EQ(get_focus(), button);
    // Pressed inside the 80 by 24 button and released well beyond it.
    plat::testing::drag(button, Point{5, 5}, Point{200, 150});
    plat::testing::process_pending();
    // This one code belongs to the plain click above; the drag added none.
    EXPECT_EQ(parent.codes_from(button), std::vector<uint16_t>{BN_CLICKED});
    EXPECT_EQ(get_capture(), 0u) << "the button lets the mouse go with the release";
}

TEST_F(Buttons, TheDefaultStyleComesAndGoesWithBmSetStyle) {
    const Hwnd button = make("BUTTON", BS_PUSHBUTTON, 10, 10, 80, 24, 9, "Push");
    // The dialog code tells a dialog whether a button may become its default one, so it has to
    // follow the style.
    EXPECT_EQ(send_message(button, WM_GETDLGCODE), LResult(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
    send_message(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
    // The style also holds the window's own bits, so only the button type is compared.
    EXPECT_EQ(get_window_long(button, GWL_STYLE) & BS_TYPEMASK, LResult(BS_DEFPUSHBUTTON));
    EXPECT_EQ(send_message(button, WM_GETDLGCODE), LResult(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    const Hwnd radio_button = radio(10, 40);
    // A radio button reports neither of the two default-button codes, so a dialog does not take it
    // for a candidate.
    EXPECT_EQ(send_message(radio_button, WM_GETDLGCODE), LResult(DLGC_BUTTON | DLGC_RADIOBUTTON));
}

}  // namespace

namespace {

// The button's pixels as the user sees them now.
QImage picture_of(plat::Hwnd button) {
    // The handle in the name keeps pictures of different buttons apart; the file is removed once
    // it has been read.
    const std::string png = "ctl_button_focus_" + std::to_string(button) + ".png";
    EXPECT_TRUE(plat::save_window_png(button, png.c_str()));
    // In this format each pixel reads as opaque, as qRgb values are, so colours can be compared
    // directly.
    QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    std::remove(png.c_str());
    return image;
}

// The pixels that are black in `focused` and were not in `plain`.
std::vector<QPoint> blackened(const QImage& plain, const QImage& focused) {
    // Both pictures must have the same size, since one pair of coordinates reads both. Pixels
    // black in both, such as caption text, are left out, so what remains is what the focus added.
    std::vector<QPoint> points;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == qRgb(0, 0, 0) && plain.pixel(x, y) != qRgb(0, 0, 0)) points.emplace_back(x, y);
        }
    }
    return points;
}

}  // namespace

// Each kind of button that takes the focus shows a mark, and loses it with the focus; a push
// button's lies inside its edge.
TEST_F(Buttons, TheFocusedButtonIsMarked) {
    const struct {
        const char* name;
        uint32_t type;
    } cases[] = {{"push button", BS_PUSHBUTTON}, {"check box", BS_AUTOCHECKBOX}, {"radio button", BS_AUTORADIOBUTTON}};
    // Somewhere else for the focus to go, placed below the button under test so that it does not
    // cover it.
    const Hwnd other = make("BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 10, 200, 80, 30, 9, "Other");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Hwnd button = make("BUTTON", c.type | WS_TABSTOP, 10, 10, 120, 30, 1, "Caption");
        set_focus(other);
        plat::testing::process_pending();
        // Taken while the other button has the focus; both later pictures are compared with this
        // one.
        const QImage plain = picture_of(button);
        set_focus(button);
        plat::testing::process_pending();
        const std::vector<QPoint> mark = blackened(plain, picture_of(button));
        // A floor, not an exact count, as the three kinds of button need not draw the same mark.
        EXPECT_GE(mark.size(), 20u);
        if (c.type == BS_PUSHBUTTON) {
            for (const QPoint& p : mark) {
                const bool on_edge_inset = p.x() == 4 || p.y() == 4 || p.x() == 120 - 5 || p.y() == 30 - 5;
                EXPECT_TRUE(on_edge_inset) << p.x() << "," << p.y();
            }
        }
        set_focus(other);
        plat::testing::process_pending();
        // The mark has to go with the focus, not stay until some later repaint.
        EXPECT_TRUE(blackened(plain, picture_of(button)).empty());
        destroy_window(button);
    }
}
