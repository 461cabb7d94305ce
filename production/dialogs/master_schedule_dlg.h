#pragma once
// The Master Production Schedule: every open production order with what is left to make, its
// dates and its work order, late ones highlighted, in one of four orders.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/column_list.h"
#include "controls/sim_dialog.h"

class CProductionView;
class ProductionModel;
struct ProductionOrder;

enum : uint32_t {
    IDD_MASTER_PRODUCTION_SCHEDULE = 109,
    IDC_SCHEDULE_LIST = 601,
    IDC_SCHEDULE_LIST_AREA = 1214,
    IDC_SORT_TIME = 1086,
    IDC_SORT_WO = 1087,
    IDC_SORT_PRODUCT = 1088,
    IDC_SORT_DUE = 1089,
    IDC_SHOW_WO = 1259,
    HELP_MASTER_PRODUCTION_SCHEDULE = 102,
};

enum : int32_t { SORT_TIME = 1, SORT_WO = 2, SORT_PRODUCT = 3, SORT_DUE = 4 };

// Writes into every order what its work order has not made yet (kept in the order's scratch
// field, which the priority computation uses only in its own copies).
void write_left_quantities(ProductionModel& model);
// The orders' list positions in the sort's order: the exchange procedure over the positions.
std::vector<int16_t> schedule_order(const ProductionModel& model, int32_t mode);
// One row of the list for the order; its left quantity as last written.
std::string schedule_row(const ProductionModel& model, const ProductionOrder& order);
bool schedule_row_late(const ProductionOrder& order);

class CMasterProductionScheduleDlg : public CSimDialog {
public:
    CMasterProductionScheduleDlg(CProductionView& view);
    bool on_init_dialog() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void Fill(int32_t mode);
    void OnShowWO();
    CColumnList m_list;

private:
    CProductionView& m_view;
    ProductionModel& m_model;
};
