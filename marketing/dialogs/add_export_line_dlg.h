#pragma once
// Add Export Line: the products' export lines with the terms of the selected one, and "&Add",
// which opens it. The company's first line pays the export business's initial expenses.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t {
    IDD_ADD_EXPORT_LINE = 219,
    IDC_EXPORT_LINES = 1266,
    IDC_EXPORT_ADD = 3,
    IDC_EXPORT_START = 1263,
    IDC_EXPORT_SALES = 1243,
    IDC_EXPORT_QLT = 1122,
    IDC_EXPORT_PRICE = 1123,
    IDC_EXPORT_TRANSPORT = 1265,
    IDC_EXPORT_INITIAL = 1244,
    IDC_EXPORT_MONTHLY = 1245,
    IDC_EXPORT_SHIPMENT_COST = 1037,
    IDC_EXPORT_UNIT_COST = 1039,
};

// The texts of a line's terms, in the order of the statics above.
struct ExportLineTerms {
    std::string start, sales, qlt, price, transport, initial, monthly, shipment_cost, unit_cost;
    friend bool operator==(const ExportLineTerms&, const ExportLineTerms&) = default;
};
// A line not opened yet gets its opening date stored as it is shown.
ExportLineTerms export_line_terms(MarketingModel& model, int16_t family, int16_t product_index);

class CAddExportLineDlg : public CSimDialog {
public:
    CAddExportLineDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;

protected:
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void OnAdd();
    MSGMAP_DECLARE()

private:
    struct Entry {
        int16_t family, product;
    };
    const Entry* selected() const;
    void show_line();
    MarketingModel& m_model;
    std::vector<Entry> m_entries;
};
