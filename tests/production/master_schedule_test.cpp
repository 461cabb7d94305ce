// The Master Production Schedule: left quantities, rows, the four sorts with their exchange
// procedure, and Show WO.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/input.h"
#include "production/dialogs/master_schedule_dlg.h"
#include "production/dialogs/production_order_dlg.h"
#include "production/floor/r_job.h"

namespace {

// Builds orders and work orders straight in the model, so a test controls list positions, links
// and produced amounts. Tests then call `write_left_quantities`, `schedule_row` and
// `schedule_order` directly, or drive the dialog through its controls. The left quantities must be
// written before a row is read.
class MasterSchedule : public CommandFixture {
protected:
    // The order lives on the heap and the list is given its pointer, so the returned reference
    // stays usable while later orders are appended. The default creation time shows as 01/03/27 in
    // a row.
    ProductionOrder& order(int16_t item_class, int16_t item, int16_t quantity, int16_t type = 0, int16_t days = 3,
                           SimTime created = {127, 3, 1, 8, 0}) {
        auto* o = new ProductionOrder;
        o->market = -1;
        o->item = item;
        o->item_class = item_class;
        o->quantity = quantity;
        o->type = type;
        o->days = days;
        o->created = created;
        m().orders.Append(o);
        return *o;
    }
    // Links both ways: the order points to its work order and counts as assigned, and the work
    // order lists it in `requests`. The sequence of `orders` matters, because produced units cover
    // the requests from first to last.
    RWork_Order& work_order(int16_t number, int32_t quantity, std::vector<ProductionOrder*> orders) {
        RWork_Order* wo = m().make_work_order();
        // `make_work_order` supplies a number of its own. It is replaced here, with the name, so
        // that rows and the work order sort have known values.
        wo->number = number;
        wo->name = "W" + std::to_string(number);
        wo->item_class = 2;
        wo->item = 0;  // A1, made by J2 on M1
        wo->quantity = quantity;
        for (ProductionOrder* o : orders) {
            o->work_order = wo;
            o->assigned = 1;
            wo->requests.Append(o);
        }
        m().work_order_list.Append(wo);
        return *wo;
    }
    // Queues the work order at machine 1 for the job at index 1, the last step of A1. `produced`
    // is what that job has finished so far, and the left quantities are computed from it.
    void waiting_at_final_job(RWork_Order& wo, uint16_t produced) {
        RJob& j2 = *m().job_list.Get(1);
        auto* record = new RWaiting_WO;
        record->work_order = &wo;
        record->produced = produced;
        records.push_back(record);
        auto* entry = new RWaiting_WO_Data;
        entry->record = record;
        entry->job = &j2;
        m().machine_list.Get(1)->waiting.Append(entry);
    }
    void TearDown() override {
        // The queue is emptied before the records are deleted because its entries point to them.
        // The base teardown comes last, since the model is still needed here.
        m().machine_list.Get(1)->waiting.RemoveAll();
        for (RWaiting_WO* r : records) delete r;
        CommandFixture::TearDown();
    }
    std::vector<RWaiting_WO*> records;
};

TEST_F(MasterSchedule, LeftQuantitiesFollowWhatTheFinalJobProduced) {
    ProductionOrder& a = order(2, 0, 4);
    ProductionOrder& b = order(2, 0, 3);
    ProductionOrder& c = order(2, 0, 5);
    // The work order makes 10 while its requests add up to 12, so the last request stays short by
    // 2 even when everything is made.
    RWork_Order& wo = work_order(1, 10, {&a, &b, &c});
    // With 6 produced, the first order takes 4 and has 0 left, the second takes the other 2 of its
    // 3 and has 1 left, and the third still lacks all 5.
    waiting_at_final_job(wo, 6);
    // An order without a work order has nothing made for it, so its whole quantity remains.
    ProductionOrder& loose = order(2, 0, 7);
    write_left_quantities(m());
    EXPECT_EQ(a.scratch, 0);
    EXPECT_EQ(b.scratch, 1);
    EXPECT_EQ(c.scratch, 5);
    EXPECT_EQ(loose.scratch, 7);
    // A finished work order no longer waits at its final job: all its 10 are made, which
    // covers the first two orders and 3 of the third.
    m().machine_list.Get(1)->waiting.RemoveAll();
    write_left_quantities(m());
    EXPECT_EQ(a.scratch, 0);
    EXPECT_EQ(b.scratch, 0);
    EXPECT_EQ(c.scratch, 2);
}

TEST_F(MasterSchedule, RowsShowTheOrderAndItsWorkOrder) {
    ProductionOrder& manual = order(2, 0, 10, ORDER_MANUAL, 5);
    ProductionOrder& dated = order(1, 0, 4, 0, 3);
    RWork_Order& wo = work_order(7, 10, {&manual});
    wo.buffer_penetration = 40;
    // The manual order will show 0 left: work order 7 is not waiting at machine 1, so its 10 units
    // count as made. The dated order has no work order and keeps all 4.
    write_left_quantities(m());
    EXPECT_EQ(schedule_row(m(), manual), "\tA1\t10\t0\t01/03/27\t********\t40\tW7");
    // Three working days from Monday 1 March: due Wednesday.
    EXPECT_EQ(schedule_row(m(), dated), "\tJ1\t4\t4\t01/03/27\t03/03/27\t0\t****");
    EXPECT_FALSE(schedule_row_late(manual));
    // Lateness can come from the work order, as here, or from the order's own `priority`, as for
    // the dated order below, which has no work order.
    wo.lateness = 1;
    EXPECT_TRUE(schedule_row_late(manual));
    dated.priority = 2;
    EXPECT_TRUE(schedule_row_late(dated));
}

TEST_F(MasterSchedule, TheFourSortsKeepTheExchangeProceduresTieOrder) {
    // Positions: 0 no WO, job 1; 1 WO 5, product 1; 2 WO 3, product 0; 3 WO 3, job 0;
    // 4 no WO, product 0 manual; 5 WO 5, product 1 forecast.
    ProductionOrder& o0 = order(1, 1, 1, 0, 4);
    ProductionOrder& o1 = order(2, 1, 1, 0, 2);
    ProductionOrder& o2 = order(2, 0, 1, 0, 4);
    ProductionOrder& o3 = order(1, 0, 1, 0, 1);
    // One day would make this the earliest along with position 3, yet the due sort puts manual and
    // forecast orders after the dated ones. That is why 4 and 5 end the last case.
    order(2, 0, 1, ORDER_MANUAL, 1);
    ProductionOrder& o5 = order(2, 1, 1, ORDER_FORECAST, 1);
    work_order(5, 1, {&o1, &o5});
    work_order(3, 1, {&o2, &o3});
    (void)o0;
    struct Case {
        int32_t mode;
        std::vector<int16_t> positions;
    };
    const Case cases[] = {
        {SORT_TIME, {0, 1, 2, 3, 4, 5}},
        {SORT_WO, {2, 3, 1, 5, 4, 0}},
        {SORT_PRODUCT, {2, 4, 1, 5, 3, 0}},
        // 0 and 2 are both due Thursday: the exchanges leave 2 before 0.
        {SORT_DUE, {3, 1, 2, 0, 4, 5}},
    };
    // Ties need not keep list order: sorting by work order ends with 4 before 0, although neither
    // has one. The product sort goes by the order's own item, with class 2 ahead of class 1.
    for (const Case& c : cases) EXPECT_EQ(schedule_order(m(), c.mode), c.positions) << c.mode;
}

TEST_F(MasterSchedule, TheDialogFillsSortsAndShowsTheWorkOrder) {
    ProductionOrder& a = order(2, 0, 3);
    order(2, 1, 2);
    work_order(4, 3, {&a});
    CMasterProductionScheduleDlg dialog(view);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    plat::show_window(d, plat::SW_SHOW);
    EXPECT_EQ(plat::get_window_text(d), "Master Production Schedule");
    EXPECT_EQ(plat::is_dlg_button_checked(d, IDC_SORT_TIME), 1u);
    ASSERT_EQ(dialog.m_list.row_count(), 2);
    std::string row;
    dialog.m_list.GetRowText(1, row);
    EXPECT_EQ(row.substr(0, 4), "\tC1\t");
    EXPECT_TRUE(plat::save_window_png(d, (::testing::TempDir() + "master_production_schedule.png").c_str()));

    // Nothing is selected yet, so this press gives the first message. The second comes from row 1,
    // whose order has no work order.
    press(d, IDC_SHOW_WO);
    dialog.m_list.SetCurSel(1);
    press(d, IDC_SHOW_WO);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Voska Application: No Item selected!",
                                                 plat::app_title() + ": WO not created yet for this order"}));
    dialog.m_list.SetCurSel(0);
    press(d, IDC_SHOW_WO);
    // The diagram receives the work order's index in the list, 0, and not its number, 4.
    EXPECT_EQ(runs.calls, std::vector<std::string>{"wo diagram 0"});

    plat::check_radio_button(d, IDC_SORT_TIME, IDC_SORT_DUE, IDC_SORT_WO);
    press(d, IDC_SORT_WO);
    EXPECT_EQ(dialog.m_list.row_count(), 2);
    plat::destroy_window(d);
}

// Each row's dates are written under the wait cursor; the cursor before comes back after.
TEST_F(MasterSchedule, TheListFillsUnderTheWaitCursor) {
    order(2, 0, 3);
    order(2, 1, 2);
    const plat::Hcursor before = plat::set_cursor(plat::load_cursor(plat::IDC_ARROW));
    std::vector<plat::Hcursor> while_filling;
    // The hook samples the cursor whenever a row's date is written, so two orders give two
    // samples. It is cleared after `create` because it refers to a local vector.
    clock.on_date_order = [&] { while_filling.push_back(plat::get_cursor()); };
    CMasterProductionScheduleDlg dialog(view);
    ASSERT_TRUE(dialog.create());
    clock.on_date_order = nullptr;
    ASSERT_EQ(while_filling.size(), 2u);
    for (plat::Hcursor c : while_filling) EXPECT_EQ(c, plat::load_cursor(plat::IDC_WAIT));
    EXPECT_EQ(plat::get_cursor(), plat::load_cursor(plat::IDC_ARROW));
    plat::destroy_window(dialog.hwnd());
    plat::set_cursor(before);
}

TEST_F(MasterSchedule, WithoutOrdersTheListSaysSo) {
    CMasterProductionScheduleDlg dialog(view);
    ASSERT_TRUE(dialog.create());
    ASSERT_EQ(dialog.m_list.row_count(), 1);
    std::string row;
    dialog.m_list.GetRowText(0, row);
    EXPECT_EQ(row, " No orders");
    plat::destroy_window(dialog.hwnd());
}

TEST_F(MasterSchedule, AnOrderPlacedThroughTheOrderDialogShowsInTheSchedule) {
    // The callback has to be registered before the menu command, which runs the dialog to its end.
    // Cancel closes the dialog but does not take back the order already placed.
    when_open<CProductionOrderDlg>([](CProductionOrderDlg& d) {
        plat::set_dlg_item_text(d.hwnd(), IDC_ORDER_QUANTITY, "12");
        press(d.hwnd(), IDC_ORDER_BUTTON);
        press(d.hwnd(), plat::IDCANCEL);
    });
    view.OnMenuCommand(405);
    std::string row;
    when_open<CMasterProductionScheduleDlg>([&](CMasterProductionScheduleDlg& d) {
        d.m_list.GetRowText(0, row);
        press(d.hwnd(), plat::IDOK);
    });
    view.OnMenuCommand(310);
    // Quantity and left are both 12, as no work order has made anything. The due column is starred
    // because the dialog places manual orders.
    EXPECT_EQ(row.substr(0, 10), "\tA1\t12\t12\t");
    EXPECT_NE(row.find("\t********\t0\t****"), std::string::npos);
}

}  // namespace
