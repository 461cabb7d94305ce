#pragma once
// Advertising starts or changes a campaign, Promotion asks for next month's price promotion of
// a product, and the two advertising reports show what the campaigns cost and will cost.
#include <cstdint>
#include <functional>

#include "controls/sim_dialog.h"
#include "marketing/dialogs/sales_reports.h"

class MarketingModel;

enum : uint32_t {
    IDD_ADVERTISING = 221,
    IDD_ADVERTISING_EXPENSES = 222,
    IDD_PROMOTION = 223,
    IDD_ADVERTISING_PLAN = 243,
    IDC_CAMPAIGN_LIST = 1088,
    IDC_CAMPAIGN_AMOUNT = 1274,
    IDC_CAMPAIGN_PERIOD = 1275,
    IDC_PROMOTION_PRODUCTS = 1088,
    IDC_PROMOTION_DISCOUNT = 1276,
    IDC_PROMOTION_MONTH = 1277,
    IDC_PROMOTION_COST = 1244,
};

// The campaigns' total expenses, one row a campaign.
ReportTable advertising_expenses_table(const MarketingModel& model);
// The next six months of each campaign's plan from the current month on, then their totals.
ReportTable advertising_plan_table(const MarketingModel& model);

class CAdvertisingDlg : public CSimDialog {
public:
    static constexpr int32_t kLongestPeriod = 12;

    CAdvertisingDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    void on_ok() override;

    // Months the campaign is planned for, as the period field reads.
    int32_t m_period = 1;
    // Redraws the marketing view once a running campaign is put back to its old rates.
    std::function<void()> m_repaint;

protected:
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

private:
    void show_amounts();
    MarketingModel& m_model;
};

class CPromotionDlg : public CSimDialog {
public:
    static constexpr int16_t kDiscountRows = 5;

    CPromotionDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    void on_ok() override;

protected:
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;

private:
    // The selected list entry's product; false without one.
    bool selected_product(int16_t& family, int16_t& product_index) const;
    void show_product();
    MarketingModel& m_model;
};

class CAdvertisingExpensesDlg : public CSalesReportDlg {
public:
    CAdvertisingExpensesDlg(const MarketingModel& model, ViewLink* owner_view);
};
class CAdvertisingPlanDlg : public CSalesReportDlg {
public:
    CAdvertisingPlanDlg(const MarketingModel& model, ViewLink* owner_view);
};
