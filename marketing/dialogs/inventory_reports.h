#pragma once
// The finished-goods reports: how often products stood below their red line, what expired,
// what is due to ship in the coming days, and stock and stock policies in days of sales; and
// the pop-up of the day's expired stock.
#include <cstdint>
#include <memory>

#include "marketing/dialogs/sales_reports.h"

class CMarketingView;

enum : uint32_t {
    IDD_RED_LINE_STATISTICS = 178,
    IDD_PAST_DUE_INVENTORY = 209,
    IDD_INVENTORY_LOSSES = 239,
    IDD_DUE_SHIPMENTS = 240,
    IDD_INVENTORY_BY_DAYS = 241,
    IDD_INVENTORY_POLICIES = 242,
    IDC_DUE_SHIPMENTS_PRODUCTS = 1088,
    IDC_INVENTORY_POLICIES = 1310,
};

ReportTable red_line_statistics_table(const MarketingModel& model);
ReportTable inventory_losses_table(const MarketingModel& model);
ReportTable inventory_by_days_table(const MarketingModel& model);
ReportTable inventory_policies_table(const MarketingModel& model);
// The product's coming shipments: "Customers" from its open orders, "Clients" from the
// contract deliveries loaded for shipping; columns "1" to "5", "More" and "Late".
ReportTable due_shipments_table(const MarketingModel& model, int16_t family, int16_t product_index);
// The day's expired stock: one row per product that lost units today.
ReportTable past_due_inventory_table(const MarketingModel& model);

class CRedLineStatisticsDlg : public CSalesReportDlg {
public:
    CRedLineStatisticsDlg(const MarketingModel& model, ViewLink* owner_view);
};
class CInventoryLossesDlg : public CSalesReportDlg {
public:
    CInventoryLossesDlg(const MarketingModel& model, ViewLink* owner_view);
};
class CInventoryPoliciesDlg : public CSalesReportDlg {
public:
    CInventoryPoliciesDlg(const MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
};
class CInventoryByDaysOfSalesDlg : public CSalesReportDlg {
public:
    CInventoryByDaysOfSalesDlg(const MarketingModel& model, ViewLink* owner_view);

protected:
    // Button 1310: the policies in days of sales, modal over this report.
    void OnPolicies();
    MSGMAP_DECLARE()

private:
    const MarketingModel& m_model;
};

class CDueShipmentsDlg : public CSimDialog {
public:
    CDueShipmentsDlg(const MarketingModel& model, ViewLink* owner_view);
    bool on_init_dialog() override;
    CGrid& grid() { return m_grid; }
    // The product whose shipments the grid shows.
    void show_product(int16_t family, int16_t product_index);

protected:
    void OnPaint();
    void OnSelectProduct();
    MSGMAP_DECLARE()

private:
    const MarketingModel& m_model;
    CGrid m_grid;
};

// The day's expired stock for two seconds, beside the marketing view; each loss logged as it
// is built. The view owns it until "&Continue", which destroys it at once.
class CPastDueInventoryDlg : public plat::Dialog {
public:
    CPastDueInventoryDlg(CMarketingView& view, const MarketingModel& model);
    ~CPastDueInventoryDlg() override;
    CGrid& grid() { return m_grid; }

    void on_cancel() override;

protected:
    void OnPaint();
    void post_nc_destroy() override;
    MSGMAP_DECLARE()

private:
    CMarketingView& m_view;
    CGrid m_grid;
    bool m_owns_itself = false;
};

// The marketing view's factory for its POPUP_INVENTORY pop-up.
std::unique_ptr<plat::Wnd> make_past_due_inventory(CMarketingView& view, int16_t kind);

// The report of an Information menu command (304, 309, 312, 313), run modally; false for
// other commands.
bool open_inventory_report(const MarketingModel& model, int32_t command);
