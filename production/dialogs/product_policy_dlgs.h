#pragma once
// The product policy dialogs: Assemble to order (a common part's stocking and its three
// levels, applied by the command), Product Priority (each product's priority for the PRI
// rule, and the switch that turns priorities on), Make or Buy Decision (a common part made in
// production or bought) and Unassigned common part materials (finished common parts no work
// order holds yet).
#include <cstdint>
#include <string>

#include "production/dialogs/grids_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_ASSEMBLE_TO_ORDER = 204,
    IDC_ATO_ACTIVE = 1210,
    IDC_ATO_MAX_LEVEL = 1211,
    IDC_ATO_ORDER_LEVEL = 1212,
    IDC_ATO_RED_LINE_LEVEL = 1214,
    IDD_PRODUCT_PRIORITY = 208,
    IDC_PRIORITY_ENABLED = 1241,
    IDD_MAKE_OR_BUY = 211,
    IDC_MAKE_IN_PRODUCTION = 1248,
    IDC_BUY_THROUGH_PURCHASING = 1249,
    IDD_UNASSIGNED_COMMON_PARTS = 213,
    IDC_UNASSIGNED_PLACE = 1252,
};

// Posted by Product Priority to itself once shown: the editor opens on the first cell.
constexpr plat::Uint WM_OPEN_FIRST_CELL = 0x401;

class CAssembleToOrderDlg : public CSimDialog {
public:
    CAssembleToOrderDlg(ViewLink* owner_view, plat::Hwnd parent);

    std::string m_caption;
    int32_t m_stocked = 0;
    std::string m_max_level;
    std::string m_order_level;
    std::string m_red_line_level;

    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;

protected:
    void OnActive();
    MSGMAP_DECLARE()

private:
    void enable_levels();
};

// True after OK, the flag and the three texts read back.
bool run_assemble_to_order(ViewLink* owner_view, plat::Hwnd parent, const std::string& caption, int32_t& stocked,
                           std::string& max_level, std::string& order_level, std::string& red_line_level);

class CProductPriorityDlg : public CGridsDialog {
public:
    CProductPriorityDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    CGrid m_grid;

    bool on_init_dialog() override;
    void on_ok() override;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnOpenFirstCell(plat::WParam wparam, plat::LParam lparam);
    void OnEnabled();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
};

bool run_product_priority(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

class CMakeOrBuyDecisionDlg : public CSimDialog {
public:
    CMakeOrBuyDecisionDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t product_index);

    bool on_init_dialog() override;
    void on_ok() override;

private:
    ProductionModel& m_model;
    int16_t m_product;
};

// product_index: the common part the picker gave.
bool run_make_or_buy_decision(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model,
                              int16_t product_index);

class CUnassignedCommonPartMaterialsDlg : public CGridsDialog {
public:
    CUnassignedCommonPartMaterialsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    CGrid m_grid;

    bool on_init_dialog() override;

private:
    ProductionModel& m_model;
};

void run_unassigned_common_parts(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
