// Buy Machine Unit and Add Extra Shift: what they offer, what they refuse and what they book.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/calendar.h"
#include "dialog_fixture.h"
#include "plat/help.h"
#include "production/dialogs/add_extra_shift_dlg.h"
#include "production/dialogs/buy_machine_unit_dlg.h"
#include "production/dialogs/dialog_lists.h"

namespace {

// Runs two production dialogs against a small company and checks what they show, refuse and
// change. A test creates a dialog, fills in its controls, calls its OK handler and then looks at
// the message boxes, the focus, the dialog's dates or the model and finance log. The extra shift
// tests use a second model with its own clock and finance, so that the date order, the current
// date and the monthly amounts are under the test's control.
class MoneyFinance : public TestFinance {
public:
    int32_t monthly_production_expenses() const override { return production; }
    int32_t monthly_direct_labor() const override { return labour; }
    // Chosen with labour to give a round cost: (20000 + 24000) x 1.5 / 22 is exactly 3000.
    int32_t production = 20000;
    int32_t labour = 24000;
};

class CapacityDialogs : public prodtest::DialogTest {
protected:
    // The company must exist before M2 is added and the three machines are priced. Price and
    // delivery time rise with the index, so M1 costs 200000 and takes 2 months, and a mix-up of
    // machines shows in the amounts.
    void SetUp() override {
        DialogTest::SetUp();
        build_company();
        add_machine("M2", 0);
        for (int16_t i = 0; i < 3; ++i) {
            RMachine& m = *model.machines().Get(i);
            m.unit_price = 100000 * (i + 1);
            m.delivery_months = static_cast<uint16_t>(i + 1);
        }
    }
};

TEST_F(CapacityDialogs, BuyMachineUnitOffersOnlyMachinesWithRoomCountingUnitsOnOrder) {
    RMachine& m0 = *model.machines().Get(0);
    m0.max_units = 1;  // full with its one unit
    RMachine& m2 = *model.machines().Get(2);
    m2.max_units = 2;
    ASSERT_TRUE(model.buy_machine_unit(2));  // the unit on order fills M2 too
    // The limit of 9 is not what counts here. Four slots less the one unit M1 already has leave
    // the 3 units that the row offers.
    model.machines().Get(1)->max_units = 9;  // a job keeps only four unit slots
    // Buying the unit for M2 has already booked money, which would otherwise stand in front of the
    // dialog's own booking.
    finance.log.clear();

    CBuyMachineUnitDlg dialog(&view, 0, model);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    ASSERT_EQ(list_count(d, IDC_BUY_UNIT_LIST), 1);
    EXPECT_EQ(list_line(d, IDC_BUY_UNIT_LIST, 0), "\tM1\t3 units\t200000\t2 months");
    // Row 0 stands for machine 1 because M0 is left out. The dialog has to go through this list,
    // as using the row number as the index would pick M0.
    EXPECT_EQ(dialog.row_machines(), std::vector<int16_t>{1});
    show_and_save(d, "buy_machine_unit");

    // Nothing is selected yet, so OK must complain, leave the window open and book nothing.
    dialog.on_ok();
    EXPECT_EQ(boxes(), std::vector<std::string>{"No option selected in list"});
    EXPECT_TRUE(plat::is_window(d));
    EXPECT_TRUE(finance.log.empty());

    list_select(d, IDC_BUY_UNIT_LIST, 0);
    dialog.on_ok();
    EXPECT_EQ(boxes(), std::vector<std::string>{"New unit bought successfully to machine: M1"});
    EXPECT_EQ(finance.log, std::vector<std::string>{"-200000 in 2"});
    EXPECT_EQ(model.machines().Get(1)->units.count(), 2);
    // One record is expected although two units were bought: the purchase made directly on the
    // model above leaves none, so this one comes from the dialog.
    EXPECT_EQ(log.records, std::vector<std::string>{"2|BuyMachineUnit|M1|-----|-----"});
    plat::destroy_window(d);
}

TEST_F(CapacityDialogs, BuyMachineUnitHelpOpensTheContents) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The help file is named without a directory, so the data directory has to be the current one
    // before the button is pressed.
    std::filesystem::current_path(VOSK_DATA);
    CBuyMachineUnitDlg dialog(&view, 0, model);
    ASSERT_TRUE(dialog.create());
    // Sends what a click on the button sends, so the dialog's message map is tested along with the
    // handler.
    plat::send_message(dialog.hwnd(), plat::WM_COMMAND, plat::make_wparam(ID_DIALOG_HELP, plat::BN_CLICKED), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(plat::testing::help_viewer_open());
    EXPECT_EQ(plat::testing::help_topic_shown(), 1);
    // Closes the viewer, which would otherwise still be open when another test asks about it.
    plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
    plat::destroy_window(dialog.hwnd());
    std::filesystem::current_path(before);
}

TEST(ExtraShiftCost, IsADayOfExpensesAndLabourAtTimeAndAHalf) {
    // The sum of both amounts times 1.5 is spread over 22 days: 44000 x 1.5 / 22 = 3000. For the
    // next pair, 300000 x 1.5 / 22 is about 20454.5 and rounds up to 20455.
    EXPECT_EQ(extra_shift_cost_text(20000, 24000), "$3000");
    // The demo's production expenses and direct labour.
    EXPECT_EQ(extra_shift_cost_text(90000, 210000), "$20455");
    EXPECT_EQ(extra_shift_cost_text(0, 0), "$0");
    // 11 x 1.5 / 22 = 0.75 rounds away from zero.
    EXPECT_EQ(extra_shift_cost_text(5, 6), "$1");
}

class OrderedClock : public TestClock {
public:
    int16_t date_order() const override { return order; }
    // In these tests 0 reads a date as day, month, year and 1 as month, day, year: "05/03/27"
    // under 0 and "03/05/27" under 1 both mean 5 March.
    int16_t order = 0;
};

class ExtraShiftDialog : public CapacityDialogs {
protected:
    OrderedClock ordered;
    MoneyFinance money;
    // Members are built in the order of declaration, so the clock and the finance object that this
    // model is given must stand above it.
    ProductionModel priced{ordered, marketing, purchasing, money};
};

TEST_F(ExtraShiftDialog, ShowsTheDatesInTheClocksOrderAndRefusesWhatIsNoPeriod) {
    struct Case {
        const char* from;
        const char* to;
        int16_t order;
        const char* box;        // null: accepted
        uint32_t focus_box;     // where the focus goes after a refusal
        SimTime from_date;
        SimTime to_date;
    };
    // The rows take a normal period, a period of one day in the other date order, a bad date in
    // either box, and two good dates the wrong way round. Years count from 1900, so 127 is 2027.
    const Case cases[] = {
        {"03/03/27", "05/03/27", 0, nullptr, 0, {127, 3, 3, 8, 0}, {127, 3, 5, 8, 0}},
        {"03/05/27", "03/05/27", 1, nullptr, 0, {127, 3, 5, 8, 0}, {127, 3, 5, 8, 0}},
        {"32/03/27", "05/03/27", 0, "Invalid From date: 32/03/27", IDC_EXTRA_SHIFT_FROM, {}, {}},
        {"03/03/27", "soon", 0, "Invalid To date: soon", IDC_EXTRA_SHIFT_TO, {}, {}},
        {"06/03/27", "05/03/27", 0, "'To' date must be bigger or equal than 'From' date", 0, {}, {}},
    };
    bool pictured = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        CAddExtraShiftDlg dialog(&view, 0, priced);
        dialog.m_from = {127, 3, 1, 8, 0};
        dialog.m_to = {127, 3, 8, 8, 0};
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_EXTRA_SHIFT_FROM), "01/03/27");
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_EXTRA_SHIFT_TO), "08/03/27");
        EXPECT_EQ(plat::get_dlg_item_text(d, IDC_EXTRA_SHIFT_COST), "$3000");
        if (!pictured) {
            pictured = true;
            show_and_save(d, "add_extra_shift");
        }
        plat::set_dlg_item_text(d, IDC_EXTRA_SHIFT_FROM, c.from);
        plat::set_dlg_item_text(d, IDC_EXTRA_SHIFT_TO, c.to);
        // The order changes just for OK. It goes back to 0 because the next dialog's opening texts
        // are checked day first.
        ordered.order = c.order;
        dialog.on_ok();
        ordered.order = 0;
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(compare_dates(dialog.m_from, c.from_date), 1);
            EXPECT_EQ(compare_dates(dialog.m_to, c.to_date), 1);
        } else {
            EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
            // A refusal must leave the start date as it was, even in the rows where the From text
            // was a good date. The result 1 means that the two dates are equal.
            EXPECT_EQ(compare_dates(dialog.m_from, SimTime{127, 3, 1, 8, 0}), 1);
            if (c.focus_box != 0) {
                EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(d, c.focus_box));
            }
        }
        plat::destroy_window(d);
    }
}

// On 4 March at 10:00: a new start on a day gone by is refused; today, or the start of the
// shift already under way, is taken.
TEST_F(ExtraShiftDialog, RefusesANewStartBeforeToday) {
    ordered.date = {127, 3, 4, 10, 0};
    // December 2026 has a higher day and month than today but an earlier year, so it catches a
    // comparison that does not put the year first. The last row is also in the past, but it equals
    // the dialog's original start and so is not a new one.
    const struct {
        const char* from;
        bool taken;
    } cases[] = {{"03/03/27", false}, {"15/12/26", false}, {"04/03/27", true}, {"01/03/27", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        plat::testing::clear_shown_message_boxes();
        CAddExtraShiftDlg dialog(&view, 0, priced);
        dialog.m_from = {127, 3, 1, 8, 0};
        dialog.m_to = {127, 3, 8, 8, 0};
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        // The To box keeps 8 March, so the period stays in order and the start date is the only
        // possible reason for a refusal.
        plat::set_dlg_item_text(d, IDC_EXTRA_SHIFT_FROM, c.from);
        dialog.on_ok();
        if (c.taken) {
            EXPECT_TRUE(boxes().empty());
        } else {
            EXPECT_EQ(boxes(), std::vector<std::string>{"The extra shift can not start before today."});
            EXPECT_EQ(compare_dates(dialog.m_from, SimTime{127, 3, 1, 8, 0}), 1);
            EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(d, IDC_EXTRA_SHIFT_FROM));
        }
        plat::destroy_window(d);
    }
}

}  // namespace
