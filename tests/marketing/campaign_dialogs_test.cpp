// Advertising, Promotion and the advertising reports over the small company with three
// campaigns: "General", one of the new product A3 (not in the company yet) and A1's.
#include <gtest/gtest.h>

#include "controls/dialog_fields.h"
#include "core/format_text.h"
#include "dialog_fixture.h"
#include "marketing/dialogs/advertising_dlgs.h"

namespace {

using scenario::record;
using scenario::topics;

class CampaignDialogs : public MarketingDialogTest {
protected:
    void SetUp() override {
        // The section must be in place before the base setup runs, since that loads the model from
        // it. A campaign has two records: its name, the percentage of the effect that stays
        // afterwards, the cost of one step and the number of steps, then the effect of each step
        // in percent. "a1" finds product A1 although the case differs.
        company.sections["MARKET_ADVERTISING"] = topics({
            record({"3"}),
            record({"General", "30", "15000", "4"}) + record({"5", "7", "8", "9"}),
            record({"A3", "40", "500", "1"}) + record({"50"}),
            record({"a1", "40", "1000", "2"}) + record({"10", "25"}),
        });
        MarketingDialogTest::SetUp();
        // A1 starts at 100, A2 and B1 at 200, so a percentage can be read straight off A1's rate.
        for (int16_t f = 0; f < model->family_count; ++f)
            for (int16_t p = 0; p < model->families[f].product_count; ++p) product(f, p).order_rate = 100.0f * (f + p + 1);
    }
    // Chooses a campaign, an amount step and a period as the trainee does, then OK.
    void plan(plat::Hwnd d, int32_t campaign, int32_t step, const char* months) {
        // Selecting by program sends no notification, as with a standard list box, so the change
        // is reported by hand on the next line. Without it the dialog would still show the amounts
        // of the campaign before.
        list_select(plat::get_dlg_item(d, IDC_CAMPAIGN_LIST), campaign);
        command_from(d, IDC_CAMPAIGN_LIST, plat::LBN_SELCHANGE);
        // Has to come after the campaign's change, which fills the amounts anew and selects the
        // first one. A step chosen earlier would be lost.
        plat::send_dlg_item_message(d, IDC_CAMPAIGN_AMOUNT, plat::CB_SETCURSEL, static_cast<plat::WParam>(step), 0);
        plat::set_dlg_item_text(d, IDC_CAMPAIGN_PERIOD, months);
        command(d, plat::IDOK);
    }
    static void command_from(plat::Hwnd d, uint32_t id, uint16_t code) {
        // The control's id and the notification code share the first parameter. The second,
        // normally the control's window, is 0, so the handlers reached this way have to manage
        // without it.
        plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(id, code), 0);
    }
    float rate(int16_t f, int16_t p) { return product(f, p).order_rate; }
};

TEST_F(CampaignDialogs, AdvertisingListsTheCampaignsAndTheirAmounts) {
    CAdvertisingDlg dialog(*model, &view);
    std::vector<std::string> general, a1;
    // The function passed in runs while the dialog is open. The amounts are copied out there
    // because the controls are gone once the dialog has closed.
    run_modal(dialog, [&] {
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(list_lines(plat::get_dlg_item(d, IDC_CAMPAIGN_LIST)), (std::vector<std::string>{"General", "A3", "a1"}));
        EXPECT_EQ(list_selection(plat::get_dlg_item(d, IDC_CAMPAIGN_LIST)), 0);
        EXPECT_EQ(text(d, IDC_CAMPAIGN_PERIOD), "1");
        general = combo_lines(plat::get_dlg_item(d, IDC_CAMPAIGN_AMOUNT));
        // The amounts are multiples of a campaign's own step cost: four of 15000 for "General",
        // two of 1000 for a1. Changing the campaign must replace the list, not add to it.
        list_select(plat::get_dlg_item(d, IDC_CAMPAIGN_LIST), 2);
        command_from(d, IDC_CAMPAIGN_LIST, plat::LBN_SELCHANGE);
        a1 = combo_lines(plat::get_dlg_item(d, IDC_CAMPAIGN_AMOUNT));
        EXPECT_EQ(plat::send_dlg_item_message(d, IDC_CAMPAIGN_AMOUNT, plat::CB_GETCURSEL), 0);
        snap(d, "advertising");
    });
    EXPECT_EQ(general, (std::vector<std::string>{"$15000", "$30000", "$45000", "$60000"}));
    EXPECT_EQ(a1, (std::vector<std::string>{"$1000", "$2000"}));
}

// What OK refuses leaves the dialog open and the campaigns as they were.
TEST_F(CampaignDialogs, AdvertisingRefusesABadPeriodAndANewProductsCampaign) {
    const struct {
        int32_t campaign;
        const char* months;
        const char* box;
    } cases[] = {
        {0, "0", "Enter a whole number from 1 to 12."},
        {0, "13", "Enter a whole number from 1 to 12."},
        {2, "x", "Enter a whole number."},
        {1, "3", "'A3' is a new product which is not available yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        // Each case expects exactly one box, so those of the case before are cleared.
        plat::testing::clear_shown_message_boxes();
        CAdvertisingDlg dialog(*model, &view);
        // The last case has a valid period, so the product itself is the reason for the refusal.
        // A3 has just one amount, which means step 1 isn't in its list, yet the message about the
        // new product is the one shown.
        const int answer = run_modal(dialog, [&] { plan(dialog.hwnd(), c.campaign, 1, c.months); });
        EXPECT_EQ(answer, kLeftOpen);
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.box});
        for (int16_t k = 0; k < model->campaign_count; ++k) {
            // No months and level -1 are the state of a campaign never planned. All campaigns are
            // looked at, so a plan written to the wrong one would be noticed too.
            EXPECT_EQ(model->campaigns[k].months_left, 0);
            EXPECT_EQ(model->campaigns[k].level, -1);
        }
    }
    EXPECT_TRUE(decisions.records.empty());
}

// A campaign not running is only planned: the month step starts it.
TEST_F(CampaignDialogs, AdvertisingPlansACampaignThatIsNotRunning) {
    CAdvertisingDlg dialog(*model, &view);
    // The level is the position in the amount list counted from 0, so step 2 is the third amount,
    // $45000. The decision is recorded as campaign, step and months: "0,2,6".
    EXPECT_EQ(run_modal(dialog, [&] { plan(dialog.hwnd(), 0, 2, "6"); }), plat::IDOK);
    const MrkCampaign& general = model->campaigns[0];
    EXPECT_EQ(general.months_left, 6);
    EXPECT_EQ(general.level, 2);
    // The plan is stored but not active, and no rate moves yet. Were the rate raised here, the
    // month step would raise it a second time.
    EXPECT_EQ(general.active, 0);
    EXPECT_FLOAT_EQ(rate(0, 0), 100.0f);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(decisions.records, (std::vector<RecordingDecisionLog::Record>{{2, "Advertizing", "", "", "0,2,6"}}));
}

// Changing a running campaign asks first: No keeps everything, Yes restarts it at once.
TEST_F(CampaignDialogs, AdvertisingRestartsARunningCampaignOnlyOnYes) {
    // The first step's 10 % is put on by the month step, which also keeps the rate of 100 from
    // before.
    model->set_campaign(2, 0, 3);
    model->run_advertising();
    ASSERT_FLOAT_EQ(rate(0, 0), 110.0f);
    int repaints = 0;
    {
        // The answer must be queued before the dialog opens, because the question comes up inside
        // OK and nobody is there to click.
        plat::testing::queue_message_box_answer(plat::IDNO);
        CAdvertisingDlg dialog(*model, &view);
        dialog.m_repaint = [&] { ++repaints; };
        EXPECT_EQ(run_modal(dialog, [&] { plan(dialog.hwnd(), 2, 1, "2"); }), kLeftOpen);
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Advertising");
        // A search that may match at position 0 alone is a test for the beginning. The rest of the
        // long text is left open.
        EXPECT_EQ(box_texts()[0].rfind("Changing the advertising campaign will cause:\n\n1. The expenses", 0), 0u);
        EXPECT_EQ(model->campaigns[2].level, 0);
        EXPECT_EQ(model->campaigns[2].months_left, 3);
        // No must come before any change: taking the old effect off first and asking afterwards
        // would already have lost the 110.
        EXPECT_FLOAT_EQ(rate(0, 0), 110.0f);
        EXPECT_EQ(repaints, 0);
    }
    plat::testing::queue_message_box_answer(plat::IDYES);
    CAdvertisingDlg dialog(*model, &view);
    dialog.m_repaint = [&] { ++repaints; };
    EXPECT_EQ(run_modal(dialog, [&] { plan(dialog.hwnd(), 2, 1, "2"); }), plat::IDOK);
    const MrkCampaign& a1 = model->campaigns[2];
    EXPECT_EQ(a1.active, 1);
    // The new period counts in full from now on. Nothing of the 3 months planned before is added.
    EXPECT_EQ(a1.months_left, 2);
    EXPECT_EQ(a1.level, 1);
    // 100 x 1.25 = 125. Raising the current rate instead would give 110 x 1.25 = 137.5, so the old
    // effect has to be taken off first.
    EXPECT_FLOAT_EQ(rate(0, 0), 125.0f);  // the new level at once, from the rate kept before
    // The count is still 1 after both dialogs, so the repaint belongs to the accepted change
    // alone.
    EXPECT_EQ(repaints, 1);
    ASSERT_FALSE(decisions.records.empty());
    EXPECT_EQ(decisions.records.back().new_value, "2,1,2");
    // The restarted campaign charges its new amount at the month's close.
    EXPECT_EQ(model->accrue_advertising(), 2000);
}

TEST_F(CampaignDialogs, AdvertisingCancelChangesNothing) {
    CAdvertisingDlg dialog(*model, &view);
    EXPECT_EQ(run_modal(dialog, [&] {
                  // "General" is selected when the dialog opens, so a period stored by mistake
                  // would show up in campaign 0.
                  plat::set_dlg_item_text(dialog.hwnd(), IDC_CAMPAIGN_PERIOD, "5");
                  command(dialog.hwnd(), plat::IDCANCEL);
              }),
              plat::IDCANCEL);
    EXPECT_EQ(model->campaigns[0].months_left, 0);
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(CampaignDialogs, AdvertisingWithoutACampaignCannotBeConfirmed) {
    // With no campaigns the list is empty, and OK has no selection to work on.
    model->campaign_count = 0;
    CAdvertisingDlg dialog(*model, &view);
    // Starts as true so that the check below fails if the dialog never gets as far as setting it.
    bool ok_enabled = true;
    EXPECT_EQ(run_modal(dialog, [&] {
                  ok_enabled = plat::is_window_enabled(plat::get_dlg_item(dialog.hwnd(), plat::IDOK));
                  // The command goes straight to the dialog and so gets past the disabled button.
                  // The handler must refuse by itself as well, or it would use a campaign that
                  // isn't there.
                  command(dialog.hwnd(), plat::IDOK);
              }),
              kLeftOpen);
    EXPECT_FALSE(ok_enabled);
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(CampaignDialogs, PromotionShowsTheDiscountsAndRequestsTheChosenRow) {
    // A round price makes the rows easy to check: 10 % off 300 is 270, 50 % off is 150. It is set
    // before the dialog opens, and A1 keeps its own price, so rows not refilled after the product
    // changes would be noticed.
    product(0, 1).price = 300;
    product(0, 1).promotion_cost = 4500;
    CPromotionDlg dialog(*model, &view);
    std::vector<std::string> a1_rows, a2_rows;
    std::string month, cost;
    EXPECT_EQ(run_modal(dialog, [&] {
                  const plat::Hwnd d = dialog.hwnd();
                  EXPECT_EQ(list_lines(plat::get_dlg_item(d, IDC_PROMOTION_PRODUCTS)),
                            (std::vector<std::string>{"A1", "A2", "B1"}));
                  a1_rows = combo_lines(plat::get_dlg_item(d, IDC_PROMOTION_DISCOUNT));
                  list_select(plat::get_dlg_item(d, IDC_PROMOTION_PRODUCTS), 1);
                  plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(IDC_PROMOTION_PRODUCTS, plat::LBN_SELCHANGE), 0);
                  a2_rows = combo_lines(plat::get_dlg_item(d, IDC_PROMOTION_DISCOUNT));
                  month = text(d, IDC_PROMOTION_MONTH);
                  cost = text(d, IDC_PROMOTION_COST);
                  snap(d, "promotion");
                  // Position 2 in the list is the third discount. The model counts its rows from
                  // 1, so the request below holds 3.
                  plat::send_dlg_item_message(d, IDC_PROMOTION_DISCOUNT, plat::CB_SETCURSEL, 2, 0);
                  command(d, plat::IDOK);
              }),
              plat::IDOK);
    ASSERT_EQ(a2_rows.size(), 5u);
    EXPECT_EQ(a2_rows[0], "270 ( 10% )");
    EXPECT_EQ(a2_rows[4], "150 ( 50% )");
    // A1's price comes from the shared company, so the expected row is taken from the model
    // instead of a fixed number.
    EXPECT_EQ(a1_rows[0], format_text("%d ( 10%% )", static_cast<int>(model->get_discounted_price(0, 0, 1))));
    // The date is in March, and a promotion begins with the next month step.
    EXPECT_EQ(month, "April");
    EXPECT_EQ(cost, "4500");
    // State 1 means requested and not begun. A1, which was selected first, must stay at 0: the
    // request goes to the product chosen last.
    EXPECT_EQ(product(0, 1).promotion_state, 1);
    EXPECT_EQ(product(0, 1).promotion_choice, 3);
    EXPECT_EQ(product(0, 1).price, 300);  // the discount is the month step's
    EXPECT_EQ(product(0, 0).promotion_state, 0);
    // Unlike an advertising plan, a promotion request leaves no entry in the decision log.
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(CampaignDialogs, PromotionInDecemberIsForJanuary) {
    // Month 12 plus one has to wrap to 1, or the name would be looked up past December.
    clock.date = SimTime{127, 12, 6, 8, 0};
    CPromotionDlg dialog(*model, &view);
    std::string month;
    run_modal(dialog, [&] { month = text(dialog.hwnd(), IDC_PROMOTION_MONTH); });
    EXPECT_EQ(month, "January");
}

// Running: its months from this one on; not running: from the next month step on.
TEST_F(CampaignDialogs, TheAdvertisingReports) {
    // Set directly, so the expenses report has a total to show without any month being closed.
    model->campaigns[0].total_cost = 45000;
    model->set_campaign(0, 1, 3);  // planned, starts next month
    model->set_campaign(2, 0, 3);
    // Starts campaign 2 alone. "General" stays planned, which gives the plan one row of each kind.
    model->run_advertising(2);  // running
    const ReportTable expenses = advertising_expenses_table(*model);
    EXPECT_EQ(expenses.columns, std::vector<std::string>{"Advertising Expenses"});
    // a1 is running but still shows $0, because costs are added at the month's close and not by
    // the month step.
    EXPECT_EQ(expenses.rows, (std::vector<ReportTable::Row>{{"General", {"$45000"}}, {"A3", {"$0"}}, {"a1", {"$0"}}}));
    const ReportTable plan = advertising_plan_table(*model);
    EXPECT_EQ(plan.columns, (std::vector<std::string>{"Mar", "Apr", "May", "Jun", "Jul", "Aug"}));
    // a1 runs now, so its 3 months are March to May. "General" starts with the next step, so its 3
    // months are April to June at 2 x 15000. April and May hold both: 30000 + 1000 = 31000.
    EXPECT_EQ(plan.rows, (std::vector<ReportTable::Row>{
                             {"General", {"0", "30000", "30000", "30000", "0", "0"}},
                             {"A3", {"0", "0", "0", "0", "0", "0"}},
                             {"a1", {"1000", "1000", "1000", "0", "0", "0"}},
                             {"Total", {"1000", "31000", "31000", "30000", "0", "0"}},
                         }));
    clock.date = SimTime{127, 10, 4, 8, 0};
    // Six months from October run over the end of the year, so the names must wrap from December
    // to January.
    EXPECT_EQ(advertising_plan_table(*model).columns, (std::vector<std::string>{"Oct", "Nov", "Dec", "Jan", "Feb", "Mar"}));

    CAdvertisingPlanDlg plan_dialog(*model, &view);
    run_modal(plan_dialog, [&] {
        // Row 3 is the total and column 1 the second month. The plan is laid out from the current
        // month on, so the figure stays the same although the date has moved to October.
        EXPECT_EQ(plan_dialog.grid().GetCellText(3, 1), "31000");
        snap(plan_dialog.hwnd(), "advertising_plan");
    });
    CAdvertisingExpensesDlg expenses_dialog(*model, &view);
    run_modal(expenses_dialog, [&] {
        // The grid has no cells for the row names: column 0 is already the first column of
        // figures.
        EXPECT_EQ(expenses_dialog.grid().GetCellText(0, 0), "$45000");
        snap(expenses_dialog.hwnd(), "advertising_expenses");
        // Help opens the help file's contents.
        command(expenses_dialog.hwnd(), ID_DIALOG_HELP);
        EXPECT_EQ(plat::testing::help_topic_shown(), 1);
    });
}

}  // namespace
