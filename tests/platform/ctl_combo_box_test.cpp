// Combo boxes: the field's text, choices by the user against CB_SETCURSEL, order, heights.
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include "ctl_test_util.h"
#include "plat/gdi.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// Tells the user's choices in a combo box from the program's: keys and typing must notify the
// parent, messages that set text or selection must not. combo() fills each box with red, green and
// blue, at 0 to 2 unless sorted, and parent.commands keeps the notifications in order. Each test
// runs twice, with and without activate(), so its outcome may not hang on activation. Two tests
// also reach the QComboBox behind the window, through find_record.
class ComboBoxes : public ControlTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        if (GetParam()) activate();
    }
    // The height of 150 includes the dropped list, so the closed box comes out much lower.
    Hwnd combo(uint32_t style, uint32_t id = 90) {
        const Hwnd h = make("COMBOBOX", style, 10, 10, 120, 150, id);
        for (const char* t : {"red", "green", "blue"}) send_message(h, CB_ADDSTRING, 0, reinterpret_cast<LParam>(t));
        return h;
    }
    // Returns with the key already handled, so callers can check text and notifications at once.
    static void key(uint32_t vk, uint32_t modifiers = 0) {
        plat::testing::key_press(vk, modifiers);
        plat::testing::process_pending();
    }
    // Measured from the screen's device context, so the expected heights follow the font in use
    // instead of a fixed number.
    static int cell_height() {
        const Hdc dc = get_dc(0);
        TextMetric tm;
        get_text_metrics(dc, tm);
        release_dc(0, dc);
        return tm.height;
    }
};

TEST_P(ComboBoxes, TheHeightAskedForIncludesTheDroppedList) {
    const Hwnd h = combo(CBS_DROPDOWNLIST);
    // With a 16-pixel cell, for example, the closed box is 24 high whatever height was asked for.
    const int closed = cell_height() + 8;
    EXPECT_EQ(window_rect(h).height(), closed);
    // The widget itself must be that low too, not just the rectangle the layer reports.
    EXPECT_EQ(detail::find_record(h)->widget->height(), closed);
    // Asking for 300 instead of 150 can only concern the list; the closed height stays.
    move_window(h, 10, 10, 120, 300);
    EXPECT_EQ(window_rect(h).height(), closed);
    EXPECT_EQ(send_message(h, CB_GETITEMHEIGHT), cell_height());
    EXPECT_GE(static_cast<QComboBox*>(detail::find_record(h)->widget.data())->maxVisibleItems(), 10);
}

TEST_P(ComboBoxes, SetCurSelIsSilentAndClearsOutOfRange) {
    const Hwnd h = combo(CBS_DROPDOWN);
    EXPECT_EQ(send_message(h, CB_GETCURSEL), CB_ERR) << "nothing chosen at first";
    EXPECT_EQ(get_window_text(h), "");
    struct Case {
        WParam index;
        LResult answer;
        const char* text;
    };
    // Each clearing index follows a valid one, so there is a choice to lose. An index of -1
    // answers CB_ERR although clearing is just what it asks for, and 3, one past the last entry,
    // does the same.
    const Case cases[] = {{1, 1, "green"}, {static_cast<WParam>(-1), CB_ERR, ""}, {2, 2, "blue"}, {3, CB_ERR, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(send_message(h, CB_SETCURSEL, c.index), c.answer);
        EXPECT_EQ(send_message(h, CB_GETCURSEL), c.answer);
        EXPECT_EQ(get_window_text(h), c.text);
    }
    // Covers all the selections above, including those that cleared the field.
    EXPECT_TRUE(parent.commands.empty());
}

TEST_P(ComboBoxes, TheFieldHoldsWhatWasTypedOrTheChosenEntry) {
    const Hwnd h = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    set_focus(h);
    type("teal");
    EXPECT_EQ(get_window_text(h), "teal");
    // "teal" matches no entry, so nothing is chosen yet and the arrow lands on the first one.
    key(VK_DOWN);  // the closed box's arrow chooses the next entry
    EXPECT_EQ(get_window_text(h), "red");
    EXPECT_EQ(send_message(h, CB_GETCURSEL), 0);
    std::vector<uint16_t> expected{CBN_SETFOCUS};
    // One pair of codes for each letter of "teal". With the focus code before and the selection
    // code after, ten are expected; the arrow's change of the text adds no edit codes.
    for (int i = 0; i < 4; ++i) {
        expected.push_back(CBN_EDITUPDATE);
        expected.push_back(CBN_EDITCHANGE);
    }
    expected.push_back(CBN_SELCHANGE);
    EXPECT_EQ(parent.codes_from(h), expected);
    ASSERT_FALSE(parent.commands.empty());
    // The selection is recorded as the notification arrives, so a parent that asks from its
    // handler already gets the new index.
    EXPECT_EQ(parent.commands.back().selection_then, 0) << "chosen before the parent hears";
    // The program's text does not notify.
    parent.commands.clear();
    send_message(h, WM_SETTEXT, 0, reinterpret_cast<LParam>("set"));
    EXPECT_EQ(get_window_text(h), "set");
    EXPECT_TRUE(parent.commands.empty());
}

TEST_P(ComboBoxes, ADropDownListShowsTheChosenEntry) {
    const Hwnd h = combo(CBS_DROPDOWNLIST);
    set_focus(h);
    EXPECT_EQ(get_window_text(h), "");
    // From no choice, "g" goes to green at 1, and the arrow below moves on to blue at 2.
    plat::testing::type_text("g");
    plat::testing::process_pending();
    EXPECT_EQ(get_window_text(h), "green") << "a letter chooses the next entry starting with it";
    key(VK_DOWN);
    EXPECT_EQ(get_window_text(h), "blue");
    EXPECT_EQ(parent.codes_from(h), (std::vector<uint16_t>{CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELCHANGE}));
    // This style has no field to type in, so setting a text is refused, not matched against the
    // entries.
    EXPECT_EQ(send_message(h, WM_SETTEXT, 0, reinterpret_cast<LParam>("x")), CB_ERR);
}

TEST_P(ComboBoxes, AChoiceFromTheDroppedListNotifiesAfterItClosesTheList) {
    const Hwnd h = combo(CBS_DROPDOWNLIST);
    send_message(h, CB_SHOWDROPDOWN, 1);
    EXPECT_EQ(send_message(h, CB_GETDROPPEDSTATE), 1);
    auto* qt = static_cast<QComboBox*>(detail::find_record(h)->widget.data());
    QAbstractItemView* view = qt->view();
    // This only moves the list's highlight to blue; the Enter sent below makes it the choice.
    view->setCurrentIndex(qt->model()->index(2, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the list's view, so it does not depend on which window has the keyboard.
    QApplication::sendEvent(view, &enter);
    plat::testing::process_pending();
    EXPECT_EQ(send_message(h, CB_GETDROPPEDSTATE), 0);
    EXPECT_EQ(get_window_text(h), "blue");
    const std::vector<uint16_t> codes = parent.codes_from(h);
    ASSERT_GE(codes.size(), 3u);
    // Only the opening has a fixed place; the other two codes are looked for anywhere after it, in
    // either order.
    EXPECT_EQ(codes.front(), CBN_DROPDOWN);
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_CLOSEUP), codes.end());
}

TEST_P(ComboBoxes, SortedEntriesAndSearches) {
    const Hwnd h = combo(CBS_DROPDOWNLIST | CBS_SORT);
    ComboBox* box = static_cast<ComboBox*>(Wnd::from_handle(h));
    std::vector<std::string> entries;
    for (int i = 0; i < box->get_count(); ++i) entries.push_back(box->get_lb_text(i));
    EXPECT_EQ(entries, (std::vector<std::string>{"blue", "green", "red"}));
    // A start of -1 searches from the first entry. Case does not matter, but the whole text has to
    // match.
    EXPECT_EQ(send_message(h, CB_FINDSTRINGEXACT, static_cast<WParam>(-1), reinterpret_cast<LParam>("GREEN")), 1);
    // Here the start of an entry is enough: "r" finds red at 2 and also chooses it.
    EXPECT_EQ(send_message(h, CB_SELECTSTRING, static_cast<WParam>(-1), reinterpret_cast<LParam>("r")), 2);
    EXPECT_EQ(get_window_text(h), "red");
    // The answer is the number of entries left, which here happens to equal the index deleted.
    EXPECT_EQ(send_message(h, CB_DELETESTRING, 2), 2);
    EXPECT_EQ(send_message(h, CB_GETCURSEL), CB_ERR) << "the chosen entry is gone";
    EXPECT_EQ(send_message(h, CB_GETLBTEXTLEN, 5), CB_ERR);
    EXPECT_TRUE(parent.commands.empty());
}

TEST_P(ComboBoxes, TheFieldsLimitHoldsForTyping) {
    const Hwnd h = combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    send_message(h, CB_LIMITTEXT, 2);
    set_focus(h);
    type("abc");
    // The third letter is turned away, and the two before it stay.
    EXPECT_EQ(get_window_text(h), "ab");
    // An end of -1 means the end of the text, so the answer below packs 0 and 2 for "ab".
    send_message(h, CB_SETEDITSEL, 0, make_lparam(0, -1));
    EXPECT_EQ(send_message(h, CB_GETEDITSEL), LResult(make_long(0, 2)));
}

INSTANTIATE_TEST_SUITE_P(ActiveOrNot, ComboBoxes, ::testing::Bool());

}  // namespace
