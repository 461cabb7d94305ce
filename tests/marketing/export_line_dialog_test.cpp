// Add Export Line over the small company (A1's line "Norvale", B1's "Kestria"), and the pop-up
// of the day's lost client orders.
#include <gtest/gtest.h>

#include "controls/dialog_fields.h"
#include "dialog_fixture.h"
#include "marketing/dialogs/add_export_line_dlg.h"
#include "marketing/dialogs/lost_customer_orders_dlg.h"

namespace {

// Tests the dialog that opens export lines, then the pop-up listing the day's lost orders. The
// first group selects entries and presses Add through window messages, and reads the outcome from
// the model and from the recorders for postings, tabs, message boxes and log records. Add leaves
// the dialog open, so one run can add several lines in turn. The pop-up is not run modally: the
// test builds it, owns it and inspects its window directly.
class AddExportLine : public MarketingDialogTest {
protected:
    void SetUp() override {
        MarketingDialogTest::SetUp();
        // The model has to be loaded by the base SetUp before it can be given the display that
        // records its tabs.
        model->set_display(&display);
        MrkExportLine& norvale = *model->export_line(0, 0);
        // The figures all differ, so a control filled from the wrong field shows up in the
        // comparison.
        norvale.expected_units = 1800;
        norvale.price = 250;
        norvale.due_days = 8;
        norvale.transport_days = 4;
        norvale.setup_cost = 90000;
        norvale.scenario_item11 = 7500;
        norvale.transport_fixed_cost = 1250;
        norvale.transport_unit_cost = 10;
        norvale.opening_months = 2;
    }
    // The texts keep the order of the ids, and tests index into them: 0 is the start date or
    // "Already active", 5 the initial cost.
    static std::vector<std::string> shown(plat::Hwnd d) {
        std::vector<std::string> texts;
        for (uint32_t id : {IDC_EXPORT_START, IDC_EXPORT_SALES, IDC_EXPORT_QLT, IDC_EXPORT_PRICE, IDC_EXPORT_TRANSPORT,
                            IDC_EXPORT_INITIAL, IDC_EXPORT_MONTHLY, IDC_EXPORT_SHIPMENT_COST, IDC_EXPORT_UNIT_COST})
            texts.push_back(text(d, id));
        return texts;
    }
    static bool add_enabled(plat::Hwnd d) { return plat::is_window_enabled(plat::get_dlg_item(d, IDC_EXPORT_ADD)); }
    static void select(plat::Hwnd d, int32_t entry) {
        list_select(plat::get_dlg_item(d, IDC_EXPORT_LINES), entry);
        // The notification code travels in the high word beside the control's id. It is sent by
        // hand so that the dialog reacts as it does to a user's choice.
        plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(IDC_EXPORT_LINES, plat::LBN_SELCHANGE), 0);
    }
    RecordingDisplay display;
};

TEST_F(AddExportLine, ListsTheLinesAndShowsTheSelectedTerms) {
    // A November date makes the two months to the opening cross into the next year.
    clock.date = SimTime{127, 11, 17, 8, 0};
    CAddExportLineDlg dialog(*model, &view);
    std::vector<std::string> lines, terms;
    // Starts as the opposite of what is expected, so the test fails if the driver never runs.
    bool enabled = false;
    run_modal(dialog, [&] {
        lines = list_lines(plat::get_dlg_item(dialog.hwnd(), IDC_EXPORT_LINES));
        // Two of the texts are worked out: 1800 units at 250 make $450000, and 4 transport days
        // read as 32 Hours, 8 to the day.
        terms = shown(dialog.hwnd());
        enabled = add_enabled(dialog.hwnd());
        snap(dialog.hwnd(), "add_export_line");
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"A1-Norvale", "B1-Kestria"}));
    // Two months on from November: the first of January next year, 08:00, stored in the line.
    EXPECT_EQ(terms, (std::vector<std::string>{"01/01/28", "$450000 (1800 Un.)", "8 Days", "$250", "32 Hours", "$90000",
                                               "$7500", "$1250", "$10"}));
    // Add was never pressed in this run, so showing the line is enough to store its opening date.
    EXPECT_EQ(model->export_line(0, 0)->opening_date, (SimTime{128, 1, 1, 8, 0}));
    EXPECT_TRUE(enabled);
}

// Only the company's first line pays; an open line reads "Already active" and cannot be added
// again; nothing is logged.
TEST_F(AddExportLine, AddOpensTheLineAndOnlyTheFirstPays) {
    CAddExportLineDlg dialog(*model, &view);
    std::vector<std::string> kestria_before, norvale_after;
    bool enabled_after_add = true, enabled_on_open_line = true;
    EXPECT_EQ(run_modal(dialog, [&] {
                  const plat::Hwnd d = dialog.hwnd();
                  command(d, IDC_EXPORT_ADD);
                  // Read at once, while the line just added is still selected.
                  enabled_after_add = add_enabled(d);
                  select(d, 1);
                  // Kestria's terms are read after Norvale was added but before its own Add, when
                  // the initial cost has already dropped to "None".
                  kestria_before = shown(d);
                  command(d, IDC_EXPORT_ADD);
                  select(d, 0);
                  norvale_after = shown(d);
                  enabled_on_open_line = add_enabled(d);
                  // A message sent straight to the dialog arrives even though the button is
                  // disabled, so the handler has to refuse the line by itself.
                  command(d, IDC_EXPORT_ADD);  // refused: already open
              }),
              kLeftOpen);
    EXPECT_FALSE(enabled_after_add);
    EXPECT_FALSE(enabled_on_open_line);
    EXPECT_EQ(kestria_before[5], "None");
    EXPECT_EQ(norvale_after[0], "Already active");
    // Two lines were added, yet there is a single posting: Norvale's setup cost.
    ASSERT_EQ(finance.posts.size(), 1u);
    EXPECT_EQ(finance.posts[0].amount, -90000);
    EXPECT_EQ(finance.posts[0].deferred, 0);
    EXPECT_EQ(finance.marketing_expense_total, 90000);
    EXPECT_EQ(finance.marketing_expense_year, 90000);
    EXPECT_EQ(finance.expenses_paid_total, 90000);
    EXPECT_EQ(finance.expenses_paid_year, 90000);
    EXPECT_EQ(product(0, 0).has_export_line, 1);
    EXPECT_EQ(product(1, 0).has_export_line, 1);
    EXPECT_EQ(model->export_line(0, 0)->line_state, EXPORT_ADDED);
    // One tab per added line, in the order of adding; the refused third press shows none.
    EXPECT_EQ(display.tabs, (std::vector<RecordingDisplay::Cell>{{0, 0, 0}, {1, 0, 0}}));
    const auto boxes = plat::testing::shown_message_boxes();
    // Three presses, two boxes: the refusal is silent.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Export Line: 'A1-Norvale' added successfully");
    EXPECT_EQ(boxes[0].caption, "Add ExportLine");
    EXPECT_EQ(boxes[1].text, "Export Line: 'B1-Kestria' added successfully");
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(AddExportLine, WithoutLinesTheListIsEmptyAndAddDoesNothing) {
    // Takes the line away from every product, so the list has nothing to offer and nothing is
    // selected.
    for (int16_t f = 0; f < model->family_count; ++f)
        for (int16_t p = 0; p < model->families[f].product_count; ++p) product(f, p).export_line.reset();
    CAddExportLineDlg dialog(*model, &view);
    bool enabled = true;
    run_modal(dialog, [&] {
        EXPECT_TRUE(list_lines(plat::get_dlg_item(dialog.hwnd(), IDC_EXPORT_LINES)).empty());
        enabled = add_enabled(dialog.hwnd());
        // Sent despite the disabled button, to reach the handler with no line selected.
        command(dialog.hwnd(), IDC_EXPORT_ADD);
    });
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(finance.posts.empty());
    EXPECT_TRUE(box_texts().empty());
}

class LostCustomerOrders : public MarketingDialogTest {};

TEST_F(LostCustomerOrders, RowsAndOneRecordPerProductThatLostOrders) {
    product(0, 0).lost_orders_today = 2;
    product(0, 0).lost_units_today = 35;
    product(0, 1).lost_orders_today = 1;
    product(0, 1).lost_units_today = 12;
    // A2 has losses too, so only its withdrawal can keep it out of both the list and the log.
    product(0, 1).withdrawn = 1;  // no longer listed
    product(1, 0).lost_orders_today = 1;
    product(1, 0).lost_units_today = 7;
    auto* dialog = new CLostCustomerOrdersDlg(*model);
    // The test owns the dialog, so it is freed at the end, also when the ASSERT below returns
    // early.
    std::unique_ptr<plat::Wnd> owned(dialog);
    ASSERT_TRUE(dialog->hwnd());
    EXPECT_EQ(list_lines(plat::get_dlg_item(dialog->hwnd(), IDC_LOST_ORDERS_LIST)),
              (std::vector<std::string>{"\tA1\t2\t35", "\tB1\t1\t7"}));
    // The record carries the units lost, not the number of orders: A1 lost 2 orders but logs 35.
    EXPECT_EQ(decisions.records, (std::vector<RecordingDecisionLog::Record>{{0, "OrderLost", "A1", "35", ""},
                                                                             {0, "OrderLost", "B1", "7", ""}}));
    EXPECT_EQ(plat::get_window_text(dialog->hwnd()), "Lost Customer Orders");
    // Centred on the desktop, then 20 pixels to the right.
    plat::Rect r;
    plat::get_window_rect(dialog->hwnd(), &r);
    // The desktop is the 1024 by 768 the fixture sets. A window 300 wide would start at 512 - 150
    // + 20 = 382.
    EXPECT_EQ(r.left, 1024 / 2 - r.width() / 2 + 20);
    EXPECT_EQ(r.top, 768 / 2 - r.height() / 2);
    snap(dialog->hwnd(), "lost_customer_orders");
    // Continue only hides it.
    command(dialog->hwnd(), plat::IDOK);
    // The window outlives Continue, so destroying it is left to its owner.
    EXPECT_TRUE(plat::is_window(dialog->hwnd()));
    EXPECT_FALSE(plat::is_window_visible(dialog->hwnd()));
}

}  // namespace
