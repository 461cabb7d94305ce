/*
 * Builds the two advertising report tables from the model's campaigns, and runs the dialogs that
 * plan a campaign and request a promotion. The table functions only read the model, and each
 * report dialog is handed its table on construction, so it shows the state of that moment. The two
 * input dialogs fill their list on opening, refill a combo box when the list selection changes and
 * pass the choice to the model on OK. Row numbers carry the meaning throughout: a list row is a
 * campaign index or a running product number, and a combo row is the step of amount or discount.
 */
#include "marketing/dialogs/advertising_dlgs.h"

#include <string>

#include "controls/dialog_fields.h"
#include "core/calendar.h"
#include "core/decision_log.h"
#include "core/format_text.h"
#include "core/language.h"
#include "marketing/marketing_model.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

// The Help buttons of the advertising reports open the help file's contents.
constexpr int32_t kHelpContents = 1;
constexpr int kPlanMonths = 6;

// Steps count from 0, so step 0 is already one monthly_amount; with an amount of 5000, step 2
// costs 15000.
int32_t campaign_amount(const MrkCampaign& k, int32_t step) { return (step + 1) * k.monthly_amount; }

int16_t month_after(int16_t month) { return month >= 12 ? int16_t{1} : static_cast<int16_t>(month + 1); }

plat::Hwnd item(plat::Hwnd dialog, uint32_t id) { return plat::get_dlg_item(dialog, id); }

bool selection_changed(plat::WParam wparam, uint32_t id) {
    return plat::loword(wparam) == id && plat::hiword(wparam) == plat::LBN_SELCHANGE;
}

}  // namespace

ReportTable advertising_expenses_table(const MarketingModel& model) {
    ReportTable table;
    table.columns = {"Advertising Expenses"};
    for (int16_t c = 0; c < model.campaign_count; ++c)
        table.rows.push_back({model.campaigns[c].name,
                              {format_text("$%ld", static_cast<long>(model.campaigns[c].total_cost))}});
    return table;
}

// Projects the spending over six months beginning with the current one, one row per campaign and a
// closing row of column sums. The headings wrap at the year's end, so a plan made in October runs
// to March.
ReportTable advertising_plan_table(const MarketingModel& model) {
    ReportTable table;
    int16_t month = model.clock().now().month;
    for (int i = 0; i < kPlanMonths; ++i, month = month_after(month)) table.columns.push_back(month_name(month, 0));
    int32_t totals[kPlanMonths] = {};
    for (int16_t c = 0; c < model.campaign_count; ++c) {
        const MrkCampaign& k = model.campaigns[c];
        // A local copy, so counting the months down leaves the campaign itself unchanged.
        int32_t months = k.months_left;
        std::vector<std::string> cells;
        for (int i = 0; i < kPlanMonths; ++i) {
            int32_t amount = 0;
            // A campaign not running yet starts at the next month step.
            const bool this_month_idle = i == 0 && !k.active;
            // With an amount of 5000 at level 1 and 2 months left, a running campaign shows 10000,
            // 10000 and then zeros. One that is not running shows 0, 10000, 10000 and then zeros,
            // because the idle month does not use up one of its months.
            if (!this_month_idle && months > 0) {
                amount = campaign_amount(k, k.level);
                --months;
            }
            totals[i] += amount;
            cells.push_back(format_text("%ld", static_cast<long>(amount)));
        }
        table.rows.push_back({k.name, cells});
    }
    std::vector<std::string> total_cells;
    for (int32_t t : totals) total_cells.push_back(format_text("%d", static_cast<int>(t)));
    table.rows.push_back({translate_text("Total"), total_cells});
    return table;
}

CAdvertisingExpensesDlg::CAdvertisingExpensesDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_ADVERTISING_EXPENSES, advertising_expenses_table(model), kHelpContents, owner_view) {}

CAdvertisingPlanDlg::CAdvertisingPlanDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_ADVERTISING_PLAN, advertising_plan_table(model), kHelpContents, owner_view) {}

// ---- Advertising -----------------------------------------------------------------------------

CAdvertisingDlg::CAdvertisingDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_ADVERTISING, owner_view, parent), m_model(model) {}

void CAdvertisingDlg::do_data_exchange(plat::DataExchange& dx) {
    dx.integer(IDC_CAMPAIGN_PERIOD, m_period, 1, kLongestPeriod);
}

bool CAdvertisingDlg::on_init_dialog() {
    // Set before the base class initialises the dialog, so that it already finds a period within
    // the permitted range.
    m_period = 1;
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = item(hwnd(), IDC_CAMPAIGN_LIST);
    for (int16_t c = 0; c < m_model.campaign_count; ++c) list_add(list, m_model.campaigns[c].name);
    if (m_model.campaign_count > 0) {
        list_select(list, 0);
        show_amounts();
    }
    // Without a campaign there is nothing OK could plan.
    plat::enable_window(item(hwnd(), plat::IDOK), m_model.campaign_count > 0);
    return true;
}

// Refills the combo so that row n stands for step n of the selected campaign, which on_ok relies
// on. The first row is selected whatever level the campaign currently has.
void CAdvertisingDlg::show_amounts() {
    const plat::Hwnd combo = item(hwnd(), IDC_CAMPAIGN_AMOUNT);
    plat::send_message(combo, plat::CB_RESETCONTENT, 0, 0);
    const int32_t c = list_selection(item(hwnd(), IDC_CAMPAIGN_LIST));
    if (c < 0 || c >= m_model.campaign_count) return;
    const MrkCampaign& k = m_model.campaigns[c];
    for (int32_t step = 0; step < k.level_count; ++step)
        combo_add(combo, format_text("$%ld", static_cast<long>(campaign_amount(k, step))));
    plat::send_message(combo, plat::CB_SETCURSEL, 0, 0);
}

bool CAdvertisingDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    if (selection_changed(wparam, IDC_CAMPAIGN_LIST)) {
        show_amounts();
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

// Checks the input, asks for confirmation if the campaign is running, and only then changes the
// model. Each early return leaves the dialog open with the model untouched.
void CAdvertisingDlg::on_ok() {
    if (!update_data(true)) return;
    const int32_t c = list_selection(item(hwnd(), IDC_CAMPAIGN_LIST));
    if (c < 0 || c >= m_model.campaign_count) return;
    int32_t step = static_cast<int32_t>(plat::send_message(item(hwnd(), IDC_CAMPAIGN_AMOUNT), plat::CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL answers -1 when no row is selected, and that counts as the lowest amount.
    if (step < 0) step = 0;
    const auto campaign = static_cast<int16_t>(c);
    MrkCampaign& k = m_model.campaigns[c];
    int16_t f = -1, p = -1;
    // A campaign that is neither the first nor a general one must belong to a product the model
    // can find. The values of f and p are not used afterwards; only the success of the lookup
    // matters.
    if (c > 0 && !m_model.is_general_campaign(campaign) && !m_model.campaign_product(campaign, f, p)) {
        const std::string text = format_text(translate_text("'%s' is a new product which is not available yet").c_str(), k.name);
        plat::message_box(hwnd(), text.c_str(), nullptr, plat::MB_OK);
        return;
    }
    // Read before set_campaign, which may change the flag, because the repaint below depends on
    // the state before the new plan.
    const bool running = k.active != 0;
    if (running) {
        const int answer = message_box_tr(hwnd(),
                                          "Changing the advertising campaign will cause:\n\n1. The expenses will be "
                                          "according to the new value promptly.\n2. The new demand will take effect "
                                          "from this point on.\n\nAre you sure you want to continue?",
                                          "Advertising", plat::MB_YESNO);
        if (answer != plat::IDYES) return;
    }
    // A running campaign goes back to its old rates and starts again at once with the new plan.
    m_model.set_campaign(campaign, static_cast<int16_t>(step), static_cast<int16_t>(m_period));
    // Only a campaign that was already running changes the rates at once and needs a repaint. The
    // callback is optional.
    if (running && m_repaint) m_repaint();
    // The entry holds campaign index, step and period, the first two counted from 0: "2,1,6" is
    // the third campaign at its second amount for six months.
    log_event("Mrk", "Advertizing", "", "", format_text("%d,%d,%d", static_cast<int>(c), static_cast<int>(step),
                                                        static_cast<int>(m_period)),
              2, 0);
    end_dialog(plat::IDOK);
}

// ---- Promotion -------------------------------------------------------------------------------

CPromotionDlg::CPromotionDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_PROMOTION, owner_view, parent), m_model(model) {}

bool CPromotionDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd list = item(hwnd(), IDC_PROMOTION_PRODUCTS);
    // Rows are added family by family and product by product. selected_product counts in the same
    // order, so the two loops must be changed together.
    for (int16_t f = 0; f < m_model.family_count; ++f)
        for (int16_t p = 0; p < m_model.families[f].product_count; ++p) list_add(list, m_model.product_code(f, p));
    if (!list_lines(list).empty()) {
        list_select(list, 0);
        show_product();
    }
    return true;
}

// Turns the selected row back into a family and product by counting through the products. With
// families of 3 and 2 products, row 4 is family 1, product 1. When it returns false the two
// outputs are left as they were.
bool CPromotionDlg::selected_product(int16_t& family, int16_t& product_index) const {
    const int32_t selected = list_selection(item(hwnd(), IDC_PROMOTION_PRODUCTS));
    if (selected < 0) return false;
    int32_t n = 0;
    for (int16_t f = 0; f < m_model.family_count; ++f)
        for (int16_t p = 0; p < m_model.families[f].product_count; ++p, ++n)
            if (n == selected) {
                family = f;
                product_index = p;
                return true;
            }
    return false;
}

void CPromotionDlg::show_product() {
    int16_t f = -1, p = -1;
    if (!selected_product(f, p)) return;
    const plat::Hwnd combo = item(hwnd(), IDC_PROMOTION_DISCOUNT);
    plat::send_message(combo, plat::CB_RESETCONTENT, 0, 0);
    // n counts steps of ten percent from 1, so combo row 0 is the 10 percent discount. This is why
    // on_ok adds 1 to the row.
    for (int16_t n = 1; n <= kDiscountRows; ++n)
        combo_add(combo, format_text("%d ( %d%% )", static_cast<int>(m_model.get_discounted_price(f, p, n)), n * 10));
    plat::send_message(combo, plat::CB_SETCURSEL, 0, 0);
    // A promotion is shown for the coming month, since the month step is what runs it; in December
    // that is January.
    const int16_t next_month = month_after(m_model.clock().now().month);
    plat::set_dlg_item_text(hwnd(), IDC_PROMOTION_MONTH, translate_text(month_name(next_month, 1)).c_str());
    plat::set_dlg_item_text(hwnd(), IDC_PROMOTION_COST,
                            format_text("%d", static_cast<int>(m_model.product(f, p).promotion_cost)).c_str());
}

bool CPromotionDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    if (selection_changed(wparam, IDC_PROMOTION_PRODUCTS)) {
        show_product();
        return true;
    }
    return CSimDialog::on_command(wparam, lparam);
}

void CPromotionDlg::on_ok() {
    int16_t f = -1, p = -1;
    // Without a selected product nothing is requested and the dialog simply closes. Otherwise the
    // third row, 30 percent, reaches the model as 3.
    if (selected_product(f, p)) {
        const int32_t row = static_cast<int32_t>(plat::send_message(item(hwnd(), IDC_PROMOTION_DISCOUNT), plat::CB_GETCURSEL, 0, 0));
        // The discount row chosen is the promotion the month step runs.
        m_model.request_promotion(f, p, static_cast<int16_t>(row + 1));
    }
    end_dialog(plat::IDOK);
}
