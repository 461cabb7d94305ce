#pragma once
// Contract List: every running contract in start-date order with its lines and, for a blanket
// contract, its coming shipments. Shipment List: the units due of each product on each of the
// coming 66 working days.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/column_list.h"
#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t {
    IDD_CONTRACT_LIST = 107,
    IDC_CONTRACT_LIST = 100,
    IDC_CONTRACT_LIST_PLACE = 1074,
    IDD_SHIPMENT_LIST = 108,
    IDC_SHIPMENT_LIST = 1075,
};

inline constexpr int16_t kShipmentListDays = 66;

// The rows of Contract List; the model's display list is left holding the running contracts
// in start-date order.
std::vector<std::string> contract_list_rows(MarketingModel& model);
// The rows of Shipment List, day by day from today.
std::vector<std::string> shipment_list_rows(const MarketingModel& model);

class CContractListDlg : public CSimDialog {
public:
    CContractListDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;
    CColumnList& list() { return m_list; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    MarketingModel& m_model;
    CColumnList m_list;
};

class CShipmentListDlg : public CSimDialog {
public:
    CShipmentListDlg(const MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;

private:
    const MarketingModel& m_model;
};
