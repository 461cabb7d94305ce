// Marketing's campaign and export screens in whole sessions of the demo: advertising, a
// promotion and the Norvale line set through their dialogs and seen in cash, expenses, order
// rates and the log as the months run; and the job-shop variant held with undecided jobs,
// whose forecast counts them.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/dialog_fields.h"
#include "controls/forecast_range_dlg.h"
#include "core/calendar.h"
#include "marketing/dialogs/add_export_line_dlg.h"
#include "marketing/dialogs/advertising_dlgs.h"
#include "marketing/dialogs/marketing_forecast_dlg.h"
#include "dialog_driver.h"
#include "plat/capture.h"
#include "recording_decision_log.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

using Answer = DialogDriver::Answer;

SimTime on(int16_t day, int16_t month) { return SimTime{127, month, day, 8, 0}; }

// The dialog as the trainee sees it on the demo, into the test's temporary folder.
void snap(plat::Hwnd dialog, const char* name) {
    plat::update_window(dialog);
    EXPECT_TRUE(plat::save_window_png(dialog, (::testing::TempDir() + "demo_" + name + ".png").c_str())) << name;
}

void send(plat::Hwnd dialog, uint32_t id) { plat::send_message(dialog, plat::WM_COMMAND, id, 0); }
void choose(plat::Hwnd dialog, uint32_t list, int32_t index) {
    list_select(plat::get_dlg_item(dialog, list), index);
    plat::send_message(dialog, plat::WM_COMMAND, plat::make_wparam(list, plat::LBN_SELCHANGE), 0);
}

// The Firm column of the Marketing Forecast screen, opened through its menu command over the
// default range.
std::vector<std::string> forecast_firm_column(DialogDriver& driver, WiredSession& s) {
    std::vector<std::string> firm;
    driver.answer_other = [&](plat::Hwnd d, plat::Wnd& w) {
        if (dynamic_cast<CForecastRangeDlg*>(&w)) {
            send(d, plat::IDOK);
            return true;
        }
        auto* forecast = dynamic_cast<CMarketingForecastDlg*>(&w);
        if (!forecast) return false;
        for (int32_t r = 0; r < forecast->table().row_count(); ++r) firm.push_back(forecast->table().GetCellText(r, 2));
        send(d, plat::IDOK);
        return true;
    };
    s.view.marketing()->OnMenuCommand(307);
    driver.answer_other = nullptr;
    return firm;
}

class MarketingCampaignSession : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        CMarketingView::set_dialogs_shown(true);
    }
};

TEST_F(MarketingCampaignSession, AdvertisingAPromotionAndTheNorvaleLineThroughTheirDialogs) {
    DialogDriver driver;
    WiredSession s("TOLLMERE.VKB");
    RecordingDecisionLog log;
    MarketingModel& m = s.company.marketing;
    FinanceModel& finance = s.company.finance;
    ASSERT_EQ(compare_dates(s.clock.CurrentTime(), on(1, 3)), 1);

    // Add Export Line on 1 March: Norvale's terms, then "&Add".
    std::vector<std::string> lines, terms;
    bool add_enabled_after = true;
    driver.answer_other = [&](plat::Hwnd d, plat::Wnd& w) {
        if (!dynamic_cast<CAddExportLineDlg*>(&w)) return false;
        lines = list_lines(plat::get_dlg_item(d, IDC_EXPORT_LINES));
        const auto norvale = std::find_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.find("Norvale") != std::string::npos; });
        if (norvale == lines.end()) return false;
        choose(d, IDC_EXPORT_LINES, static_cast<int32_t>(norvale - lines.begin()));
        for (uint32_t id : {IDC_EXPORT_START, IDC_EXPORT_SALES, IDC_EXPORT_QLT, IDC_EXPORT_TRANSPORT, IDC_EXPORT_INITIAL,
                            IDC_EXPORT_MONTHLY})
            terms.push_back(plat::get_dlg_item_text(d, id));
        snap(d, "add_export_line");
        send(d, IDC_EXPORT_ADD);
        add_enabled_after = plat::is_window_enabled(plat::get_dlg_item(d, IDC_EXPORT_ADD));
        send(d, plat::IDOK);
        return true;
    };
    const int32_t cash_before = finance.cash;
    const int32_t expenses_before = finance.marketing_expense_year;
    s.view.marketing()->OnMenuCommand(404);
    ASSERT_FALSE(terms.empty()) << "no Norvale line listed";
    EXPECT_EQ(terms, (std::vector<std::string>{format_date(on(1, 5), m.date_order()), "$450000 (1800 Un.)", "8 Days",
                                               "32 Hours", "$90000", "$7500"}));
    EXPECT_FALSE(add_enabled_after);
    EXPECT_EQ(finance.cash, cash_before - 90000);
    EXPECT_EQ(finance.marketing_expense_year, expenses_before + 90000);
    int16_t f = -1, p = -1;
    for (int16_t ff = 0; ff < m.family_count; ++ff)
        for (int16_t pp = 0; pp < m.families[ff].product_count; ++pp)
            if (m.export_line(ff, pp) && std::string(m.export_line(ff, pp)->export_name) == "Norvale") f = ff, p = pp;
    ASSERT_GE(f, 0);
    EXPECT_EQ(m.export_line(f, p)->opening_date, on(1, 5));
    CTabStrip* strip = s.view.marketing()->get_product_window(f, p);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->tab_count(), 2);
    EXPECT_STREQ(strip->tab_name(0), "Home");
    EXPECT_STREQ(strip->tab_name(1), "Norvale");

    // A promotion of the first product at the second discount row.
    driver.answer_other = [&](plat::Hwnd d, plat::Wnd& w) {
        if (!dynamic_cast<CPromotionDlg*>(&w)) return false;
        plat::send_dlg_item_message(d, IDC_PROMOTION_DISCOUNT, plat::CB_SETCURSEL, 1, 0);
        snap(d, "promotion");
        send(d, plat::IDOK);
        return true;
    };
    s.view.marketing()->OnMenuCommand(401);
    EXPECT_EQ(m.product(0, 0).promotion_state, 1);
    EXPECT_EQ(m.product(0, 0).promotion_choice, 2);

    // The general campaign at its first amount for two months.
    driver.answer_other = [&](plat::Hwnd d, plat::Wnd& w) {
        if (!dynamic_cast<CAdvertisingDlg*>(&w)) return false;
        choose(d, IDC_CAMPAIGN_LIST, 0);
        plat::set_dlg_item_text(d, IDC_CAMPAIGN_PERIOD, "2");
        snap(d, "advertising");
        send(d, plat::IDOK);
        return true;
    };
    s.view.marketing()->OnMenuCommand(405);
    driver.answer_other = nullptr;
    const MrkCampaign& general = m.campaigns[0];
    EXPECT_EQ(general.months_left, 2);
    EXPECT_EQ(general.level, 0);
    EXPECT_EQ(general.active, 0);  // the month step starts it
    const auto logged = std::find_if(log.records.begin(), log.records.end(),
                                     [](const auto& r) { return r.key == "Advertizing"; });
    ASSERT_NE(logged, log.records.end());
    EXPECT_EQ(logged->new_value, "0,0,2");
    EXPECT_EQ(logged->kind, 2);

    // April: the campaign raises every rate by its effect over the same session without it
    // (March runs alike in both); the promotion is paid.
    s.run_until(on(2, 4));
    EXPECT_EQ(general.active, 1);
    const float effect = (static_cast<float>(general.level_effects[0]) + 100.0f) / 100.0f;
    {
        WiredSession plain("TOLLMERE.VKB");
        plain.run_until(on(2, 4));
        const float without = plain.company.marketing.product(1, 0).order_rate;
        EXPECT_NEAR(m.product(1, 0).order_rate, effect * without, 1e-4f * without);
    }
    EXPECT_GT(finance.promotion_year, 0);
    EXPECT_EQ(m.product(0, 0).promotion_state, 2);
    // May: April's close charged the campaign; the line opened.
    s.run_until(on(6, 5));
    EXPECT_EQ(general.total_cost, general.monthly_amount);
    EXPECT_EQ(m.export_line(f, p)->line_state, EXPORT_ACTIVE);
    EXPECT_GE(finance.marketing_expense_year, expenses_before + 90000 + general.monthly_amount);
    // The Advertising Expenses report shows what was charged.
    std::string charged;
    driver.answer_other = [&](plat::Hwnd d, plat::Wnd& w) {
        auto* report = dynamic_cast<CAdvertisingExpensesDlg*>(&w);
        if (!report) return false;
        charged = report->grid().GetCellText(0, 0);
        snap(d, "advertising_expenses");
        send(d, plat::IDOK);
        return true;
    };
    s.view.marketing()->OnMenuCommand(318);
    EXPECT_EQ(charged, "$" + std::to_string(general.monthly_amount));
}

// The job-shop variant: jobs outside the accept windows stay undecided while a new product's
// decision holds the run, and the forecast's firm demand counts their units.
TEST_F(MarketingCampaignSession, JobShopForecastCountsTheUndecidedJobsInHold) {
    DialogDriver driver;
    WiredSession s("TOLLJOB.VKB");
    MarketingModel& m = s.company.marketing;
    ASSERT_TRUE(m.is_jobshop());
    // Small jobs are accepted; larger ones wait for the trainee.
    m.jobshop.accept_policy_on = 1;
    m.jobshop.any_factor = 1;
    m.jobshop.any_qty = 0;
    m.jobshop.window_bounds[2] = 1;
    m.jobshop.window_bounds[3] = 1;
    m.jobshop.reject_unaccepted = 0;
    ASSERT_GT(m.new_product_count, 0);
    m.new_products[0].launch_date = on(8, 3);
    driver.new_products = {Answer::hold};
    while (s.run.RunState() != RUN_HOLD && compare_dates(s.clock.CurrentTime(), on(31, 3)) == 0) s.run.Step(0);
    ASSERT_EQ(s.run.RunState(), RUN_HOLD);
    ASSERT_EQ(m.hold_kind, HOLD_NEW_PRODUCT);
    int32_t undecided = 0;
    int16_t jf = -1, jp = -1;
    m.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct&) {
        const int16_t units = m.get_unaccepted_jobshop_units(f, p);
        if (units > 0 && jf < 0) jf = f, jp = p;
        undecided += units;
    });
    ASSERT_GT(undecided, 0) << "no job stayed undecided";

    const std::vector<std::string> firm = forecast_firm_column(driver, s);
    ASSERT_FALSE(firm.empty());
    // The same figures without the undecided jobs, as outside a Hold.
    s.run.SetRunState(RUN_PAUSE);
    const std::vector<ForecastRow> without = forecast_rows(m, {});
    s.run.SetRunState(RUN_HOLD);
    size_t row = 0;
    bool checked = false;
    for (const ForecastRow& r : without) {
        const int32_t units = m.get_unaccepted_jobshop_units(r.family, r.product);
        EXPECT_EQ(firm[row], std::to_string(r.cells[2] + units)) << m.product_code(r.family, r.product);
        if (r.family == jf && r.product == jp) checked = true;
        ++row;
    }
    EXPECT_TRUE(checked);

    // Every marketing menu screen opens on the held state.
    const struct {
        int32_t command;
        const char* caption;
    } cases[] = {
        {301, "Product Information - D1"}, {302, "Contract List"},       {305, "Sales Summary Table"},
        {307, "Get Forecast Range"},       {310, "Monthly Sales"},       {311, "Monthly Ordered Units"},
        {314, "Units Sales Summary"},      {316, "Shipment List"},       {317, "Updated Sales"},
        {318, "Advertising Expenses"},     {319, "Advertising Plan"},    {320, "Lost Orders Summary"},
        {401, "Promotion"},                {402, "Order To Prodcue"},    {404, "Add Export Line"},
        {405, "Advertising"},              {501, "Edit Product Parameters"},
    };
    for (const auto& c : cases) {
        driver.captions.clear();
        plat::testing::clear_shown_message_boxes();
        s.view.marketing()->OnMenuCommand(c.command);
        EXPECT_EQ(driver.captions, std::vector<std::string>{c.caption}) << c.command;
        EXPECT_TRUE(plat::testing::shown_message_boxes().empty()) << c.command;
    }
    EXPECT_EQ(s.run.RunState(), RUN_HOLD);
}

// A held offer leaves its hold's kind behind once it is decided; the day's jobs that the policy
// leaves undecided come after the decision, outside Hold, and the forecast counts none of them.
TEST_F(MarketingCampaignSession, JobShopUndecidedJobsCountNoMoreOnceAHeldOfferIsDecided) {
    DialogDriver driver;
    driver.offers = {Answer::hold, Answer::accept};
    WiredSession s("TOLLJOB.VKB");
    MarketingModel& m = s.company.marketing;
    ASSERT_EQ(s.run.RunState(), RUN_HOLD);
    ASSERT_EQ(m.hold_kind, HOLD_NEW_CONTRACTS);
    // Only one-unit jobs are accepted; the rest wait for the trainee.
    m.jobshop.accept_policy_on = 1;
    m.jobshop.any_factor = 1;
    m.jobshop.any_qty = 0;
    m.jobshop.window_bounds[2] = 1;
    m.jobshop.window_bounds[3] = 1;
    m.jobshop.reject_unaccepted = 0;
    s.run.RestoreHold();
    ASSERT_NE(s.run.RunState(), RUN_HOLD);
    EXPECT_EQ(m.hold_kind, HOLD_NEW_CONTRACTS);
    int32_t undecided = 0;
    for (int16_t i = 0; i < m.jobshop_orders.count(); ++i) {
        const int16_t factor = m.get_jobshop_order_factor(i);
        if (factor > 0 && factor < kJobshopAccepted) undecided += m.jobshop_orders.Get(i)->units;
    }
    ASSERT_GT(undecided, 0) << "no job stayed undecided";

    m.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct&) {
        EXPECT_EQ(m.get_unaccepted_jobshop_units(f, p), 0) << m.product_code(f, p);
    });
    const std::vector<std::string> firm = forecast_firm_column(driver, s);
    // Firm demand is the accepted contracts and the orders taken, nothing waiting for a decision.
    std::vector<int16_t> accepted;
    for (int16_t c = 0; c < m.customer_count; ++c)
        for (int16_t k = 0; k < m.customers[c].contract_count; ++k)
            if (m.customers[c].contracts[k].status == CONTRACT_ACCEPTED) accepted.push_back(m.customers[c].contracts[k].id);
    EXPECT_FALSE(accepted.empty());
    size_t row = 0;
    m.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct&) {
        const int16_t range = m.forecast_range;
        const int32_t firm_demand = std::max<int32_t>(
            m.get_contract_demand(range, f, p, accepted) + m.get_units_ordered_in_window(f, p, range), 0);
        ASSERT_LT(row, firm.size());
        EXPECT_EQ(firm[row++], std::to_string(firm_demand)) << m.product_code(f, p);
    });
}

}  // namespace
