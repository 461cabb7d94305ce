// Set Unit Manually: the units in service and the waiting rows, a refused load that changes
// nothing, and the decision logged.
#include <gtest/gtest.h>

#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/set_unit_manually_dlg.h"
#include "waiting_work_fixture.h"

namespace {

// Each case opens the dialog on machine M1 with the five waiting work orders, chooses a row or
// keeps the default one, and calls on_ok() directly. It then compares the message boxes, the
// loaded counts and the decision log. Cases that need a unit with work to give back call
// busy_on_w1() before creating the dialog. The fixture is built anew for each test, so changes to
// remaining or active_units stay within one case.
class SetUnit : public prodtest::WaitingWorkTest {
protected:
    // The unit works on W1 (waiting row 0), two units loaded.
    void busy_on_w1() {
        RUnit& unit = *m1().units.Get(0);
        RJob& j2 = *model.jobs().Get(1);
        unit.job = &j2;
        unit.slot = 0;
        unit.state = UNIT_PRODUCTION;
        unit.quantity = 2;
        // Must equal unit.quantity, and slot_records[0] must match unit.slot, so that giving the
        // work back brings the count from 2 to 0.
        entry(0)->record->loaded = 2;
        j2.slot_records[0] = entry(0)->record;
    }
};

TEST_F(SetUnit, ListsUnitsInServiceAndTheWaitingRows) {
    CSetUnitManuallyDlg d(&view, 0, model, 1);
    ASSERT_TRUE(d.create());
    EXPECT_EQ(list_count(d.hwnd(), IDC_SET_UNIT_UNITS), 1);
    EXPECT_EQ(list_line(d.hwnd(), IDC_SET_UNIT_UNITS, 0), " Unit 1");
    EXPECT_EQ(list_line(d.hwnd(), IDC_SET_UNIT_WAITING, 1), "\tW2\tJ2\tA1\t10\t9\t  0");
    EXPECT_EQ(list_selection(d.hwnd(), IDC_SET_UNIT_WAITING), 0);
    show_and_save(d.hwnd(), "set_unit_manually");
    plat::destroy_window(d.hwnd());
}

TEST_F(SetUnit, AFullyLoadedEntryIsRefusedAndTheUnitKeepsItsWork) {
    busy_on_w1();
    // W2 has 9 remaining and now 9 loaded, so nothing is left for the unit. The refusal has to
    // come before W1's 2 units are given back.
    entry(1)->record->loaded = entry(1)->record->remaining;
    CSetUnitManuallyDlg d(&view, 0, model, 1);
    ASSERT_TRUE(d.create());
    list_select(d.hwnd(), IDC_SET_UNIT_WAITING, 1);
    d.on_ok();
    EXPECT_EQ(boxes(), std::vector<std::string>{"Can't set this job"});
    const RUnit& unit = *m1().units.Get(0);
    EXPECT_EQ(unit.state, UNIT_PRODUCTION);
    EXPECT_EQ(unit.quantity, 2);
    EXPECT_EQ(entry(0)->record->loaded, 2);
    EXPECT_TRUE(log.records.empty());
    plat::destroy_window(d.hwnd());
}

TEST_F(SetUnit, TheUnitsOwnWorkComesFreeForTheSameEntry) {
    busy_on_w1();
    // With 2 remaining and 2 loaded, W1 has 0 free until the unit's own 2 are counted as returned;
    // row 0 is already selected.
    entry(0)->record->remaining = 2;  // all of W1 is on the unit
    CSetUnitManuallyDlg d(&view, 0, model, 1);
    ASSERT_TRUE(d.create());
    d.on_ok();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(log.records, std::vector<std::string>{"2|UnitManualy|M1, Unit 1|-----|W1"});
    plat::destroy_window(d.hwnd());
}

TEST_F(SetUnit, AnotherEntryTakesTheUnitAndIsLogged) {
    busy_on_w1();
    CSetUnitManuallyDlg d(&view, 0, model, 1);
    ASSERT_TRUE(d.create());
    list_select(d.hwnd(), IDC_SET_UNIT_WAITING, 2);
    d.on_ok();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(entry(0)->record->loaded, 0);  // W1's units went back
    EXPECT_EQ(log.records, std::vector<std::string>{"2|UnitManualy|M1, Unit 1|-----|W3"});
    plat::destroy_window(d.hwnd());
}

TEST_F(SetUnit, AMachineWithNoUnitInServiceRefusesOk) {
    m1().active_units = 0;
    CSetUnitManuallyDlg d(&view, 0, model, 1);
    ASSERT_TRUE(d.create());
    d.on_ok();
    EXPECT_EQ(boxes(), std::vector<std::string>{"No option selected in list"});
    EXPECT_TRUE(log.records.empty());
    plat::destroy_window(d.hwnd());
}

}  // namespace
