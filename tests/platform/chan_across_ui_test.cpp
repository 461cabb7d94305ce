// What the peer does to this program's dialogs, controls, menu bar and activation goes
// through the same handling as the program's own calls.
#include <string>
#include "chan_test_util.h"
#include "plat/controls.h"
#include "plat/menu.h"

namespace {

using namespace chantest;
using namespace chanpeer;
using plat::Hwnd;

// Drives controls, a dialog and menus across the channel and checks both the results and the
// notifications they cause. The peer's dialog passes a copy of its WM_COMMAND messages to the
// recorder, and the fixture builds the text that log should hold. The other tests let the peer
// open a popup on this program's menu bar, and check activation between two local windows.
class AcrossDialogTest : public AcrossTest {
protected:
    Hwnd item(uint32_t id) { return plat::get_dlg_item(dialog, id); }
    // The dialog's commands the recorder has logged, as "273/wParam " entries.
    static std::string commands(std::initializer_list<std::pair<uint32_t, uint16_t>> id_and_code) {
        std::string log;
        for (const auto& [id, code] : id_and_code) {
            // The id goes in the low half of the wParam and the notification code in the high
            // half, so IDCANCEL with code 0 gives "273/2 ".
            log += std::to_string(plat::WM_COMMAND) + "/" + std::to_string(plat::make_wparam(static_cast<int>(id), code)) + " ";
        }
        return log;
    }
};

TEST_F(AcrossDialogTest, ControlMessagesBehaveAsSentLocally) {
    const struct {
        const char* name;
        uint32_t id;
        plat::Uint message;
        plat::WParam wparam;
        plat::LResult result;
        std::string notified;
    } cases[] = {
        // A click with its notification; the number that comes with it means nothing.
        {"check box click", kCheckId, plat::BM_CLICK, 5, 0, commands({{kCheckId, plat::BN_CLICKED}})},
        {"hidden button click", kHiddenButtonId, plat::BM_CLICK, 0, 0, commands({{kHiddenButtonId, plat::BN_CLICKED}})},
        {"disabled button click", kDisabledButtonId, plat::BM_CLICK, 0, 0, ""},
        {"combo box selection", kComboId, plat::CB_SETCURSEL, 2, 2, ""},
        {"combo box selection out of range", kComboId, plat::CB_SETCURSEL, 7, -1, ""},
        {"list box selection", kListId, plat::LB_SETCURSEL, 1, 1, ""},
        {"list box selection cleared", kListId, plat::LB_SETCURSEL, static_cast<plat::WParam>(-1), -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied first, so that the log holds this case's commands alone. They are sent on inside
        // the control's handling, so they are there once the send returns and need no waiting.
        plat::send_message(recorder, kRecorderClear);
        EXPECT_EQ(plat::send_message(item(c.id), c.message, c.wparam, 0), c.result);
        EXPECT_EQ(recorded(), c.notified);
    }
    // What the table leaves behind: a single click checked the box, index 7 failed and also
    // dropped the combo box's earlier choice of 2, and -1 cleared the list box.
    EXPECT_EQ(plat::send_message(item(kCheckId), plat::BM_GETCHECK), plat::BST_CHECKED);
    EXPECT_EQ(plat::send_message(item(kComboId), plat::CB_GETCURSEL), -1);
    EXPECT_EQ(plat::send_message(item(kListId), plat::LB_GETCURSEL), -1);

    // Setting an edit's text notifies as a local WM_SETTEXT does.
    EXPECT_TRUE(plat::set_window_text(item(kEditId), "250"));
    // The log was not emptied again; the table's last case left nothing in it.
    EXPECT_EQ(recorded(), commands({{kEditId, plat::EN_CHANGE}}));
    EXPECT_EQ(plat::get_window_text(item(kEditId)), "250");
}

TEST_F(AcrossDialogTest, CloseToTheDialogBecomesCommandTwoWhateverButtonTwoSays) {
    EXPECT_EQ(plat::get_window_text(item(plat::IDCANCEL)), "&Continue");
    plat::send_message(dialog, plat::WM_CLOSE);
    // A search that may only match at position 0 asks whether the log begins with this entry; what
    // follows it is ignored.
    EXPECT_EQ(recorded().rfind(commands({{plat::IDCANCEL, 0}}), 0), 0u);
    EXPECT_TRUE(is_peers(plat::find_window(nullptr, kDialogTitle)));  // a modeless dialog only hides
}

TEST_F(AcrossTest, APopupOfThisProgramsBarOpensOnThePeersRequestAfterItsAnswer) {
    const Hwnd with_bar = wintest::make_top(nullptr, plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE);
    const Hwnd without_bar = wintest::make_top();
    const plat::Hmenu bar = plat::create_menu();
    const plat::Hmenu file = plat::create_popup_menu();
    plat::append_menu(file, plat::MF_STRING, 101, "&Open");
    plat::append_menu(bar, plat::MF_POPUP, file, "&File");
    plat::set_menu(with_bar, bar);
    const struct {
        Hwnd frame;
        int32_t index;
        plat::PopupOpen result;
    } cases[] = {
        {with_bar, 1, plat::PopupOpen::no_such_popup},
        {without_bar, 0, plat::PopupOpen::no_menu_bar},
        {with_bar, 0, plat::PopupOpen::opened},
    };
    bool opened = false;
    // Closes the popup as soon as it opens, so that its menu does not stay up and hold the test.
    plat::testing::when_menu_opens([&] {
        opened = true;
        plat::end_menu();
    });
    // The case that opens comes last, so the flag, still false after the loop, also shows that the
    // two refused requests opened nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(static_cast<plat::PopupOpen>(plat::send_message(frame, kOpenPopup, c.frame, c.index)), c.result);
    }
    // The peer had its answer before the popup opened here.
    EXPECT_FALSE(opened);
    EXPECT_TRUE(eventually([&] { return opened; }));
}

TEST_F(PeerTest, ActivationRaisesTheWindowAndAnswersTheOneThatWasActive) {
    wintest::LogWnd first_log, second_log;
    const plat::Hwnd first = wintest::make_top(&first_log, plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE);
    const plat::Hwnd second = wintest::make_top(&second_log, plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE);
    plat::set_active_window(first);
    // The next call can only name the first window if that one has really become active, so its
    // WM_ACTIVATE is awaited.
    ASSERT_TRUE(eventually([&] {
        for (const auto& l : wintest::logged({plat::WM_ACTIVATE})) {
            if (l.hwnd == first && l.wparam == plat::WA_ACTIVE) return true;
        }
        return false;
    }));
    EXPECT_EQ(plat::set_active_window(second), first);
    // A zero handle answers 0 and not the window that is active.
    EXPECT_EQ(plat::set_active_window(0), 0u);
}

}  // namespace
