// Set Machine Work Percent: the values it shows and the numbers it takes.
#include <gtest/gtest.h>

#include "finance/set_machine_work_percent_dlg.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "scoped_message_box_scripting.h"

namespace {

// Opens the dialog once per typed text, presses OK through on_ok and checks either the number
// taken or the message box shown. The fixture's scripting member covers the whole test, and the
// boxes are read back from a recorded list.
class MachineWorkPercent : public ::testing::Test {
protected:
    ScopedMessageBoxScripting m_scripted_boxes;
};

TEST_F(MachineWorkPercent, ShowsBothValuesAndTakesOnlyANumberAboveZero) {
    // value counts only for texts that are taken and box only for refused ones. Blanks around a
    // number and exponents are accepted, while a decimal comma makes the text no number.
    const struct {
        const char* typed;
        bool taken;
        double value;
        const char* box;
    } cases[] = {
        {"72.5", true, 72.5, nullptr},
        {" 0.01 ", true, 0.01, nullptr},
        {"1e2", true, 100.0, nullptr},
        {"0", false, 0, "Enter a number above 0."},
        {"-5", false, 0, "Enter a number above 0."},
        {"abc", false, 0, "Enter a number."},
        {"", false, 0, "Enter a number."},
        {"7,5", false, 0, "Enter a number."},
    };
    bool pictured = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The recorded list outlives a case, so an earlier refusal would be counted again without
        // this.
        plat::testing::clear_shown_message_boxes();
        CSetMachineWorkPercentDlg dialog(nullptr, 0);
        dialog.m_current_value = 65.125f;
        dialog.m_proposed_value = 70.0f;
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        // 65.125 is exact as a float and lies halfway, so this pins the rounding upward.
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_MACHINE_WORK_CURRENT), "65.13");
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_MACHINE_WORK_NEW), "70.00");
        // The picture is saved for the first case only.
        if (!pictured) {
            pictured = true;
            plat::show_window(d, plat::SW_SHOW);
            plat::update_window(d);
            EXPECT_TRUE(plat::save_window_png(d, (::testing::TempDir() + "machine_work_percent.png").c_str()));
        }
        plat::set_dlg_item_text(d, IDC_MACHINE_WORK_NEW, c.typed);
        dialog.on_ok();
        const auto& boxes = plat::testing::shown_message_boxes();
        if (c.taken) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_DOUBLE_EQ(dialog.m_new_value, c.value);
        } else {
            // Stops here on an empty list, before boxes[0] is read.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
        }
        plat::destroy_window(d);
    }
}

}  // namespace
