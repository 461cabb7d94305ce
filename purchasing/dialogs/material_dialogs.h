#pragma once
// One material inspected (Material Information), the per-material parameters edited in a table
// (Edit Material Parameters) and the purchasing policy with its MRP parameters.
#include <cstdint>

#include "controls/grid_dialog.h"
#include "controls/sim_dialog.h"

class PurchasingModel;

enum : uint32_t {
    IDD_MATERIAL_INFORMATION = 131,
    IDD_EDIT_MATERIAL_PARAMETERS = 132,
    IDD_PURCHASING_POLICY = 133,
    IDC_INFO_MATERIALS = 1092,
    IDC_INFO_LABEL_1 = 1031,
    IDC_INFO_VALUE_1 = 1026,
    IDC_INFO_UNITS_1 = 1095,
    IDC_INFO_LABEL_2 = 1032,
    IDC_INFO_VALUE_2 = 1027,
    IDC_INFO_UNITS_2 = 1096,
    IDC_INFO_LABEL_3 = 1033,
    IDC_INFO_VALUE_3 = 1030,
    IDC_INFO_UNITS_3 = 1097,
    IDC_INFO_SUPPLIER = 1028,
    IDC_INFO_PRICE = 1036,
    IDC_INFO_QLT = 1041,
    IDC_INFO_STRUCTURE = 1093,
    IDC_INFO_RED_THIS_MONTH = 1094,
    IDC_INFO_RED_LAST_MONTH = 1018,
    IDC_INFO_UNITS_HELD = 1040,
    IDC_INFO_CONSUMED_THIS_MONTH = 1053,
    IDC_INFO_CONSUMED_LAST_MONTH = 1062,
    IDC_INFO_MRP_LABEL = 1098,
    IDC_INFO_MRP_TOTAL = 1065,
    IDC_INFO_MRP_UNITS = 1066,
    IDC_POLICY_TO_STOCK = 1099,
    IDC_POLICY_MRP = 1100,
    IDC_POLICY_BY_QLT = 1101,
    IDC_POLICY_DAYS = 1102,
    IDC_POLICY_DAYS_LABEL = 1103,
    IDC_POLICY_MINIMUM_LABEL = 1104,
    IDC_POLICY_MINIMUM = 1105,
};
// Posted by Edit Material Parameters to itself: the first cell opens for editing. It is the
// number the dialog base posts for the translator's aid, which the handler serves as well.
constexpr plat::Uint WM_EDIT_FIRST_CELL = WM_TRANSLATOR_AID;

class CMaterialInformationDlg : public CSimDialog {
public:
    static constexpr int32_t kHelpContext = 201;
    // The material shown first; the first material when none is given (-1).
    CMaterialInformationDlg(PurchasingModel& model, int16_t family, int16_t material, ViewLink* owner_view,
                            plat::Hwnd parent);
    bool on_init_dialog() override;
    // Every field and the title for the material.
    void show_material(int16_t family, int16_t material);

protected:
    void OnSelectMaterial();
    MSGMAP_DECLARE()

private:
    PurchasingModel& m_model;
    int16_t m_family;
    int16_t m_material;
};

class CEditMaterialParametersDlg : public CGridDialog {
public:
    static constexpr int32_t kHelpContext = 214;
    CEditMaterialParametersDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    // Stores and logs the changed values; a cell beyond 16 bits is refused and edited again.
    void on_ok() override;

protected:
    void build_grid(int32_t client_width) override;
    void on_click(int32_t x, int32_t y) override { m_grid.OnLButtonDown(x, y); }
    plat::LResult OnEditFirstCell(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    PurchasingModel& m_model;
};

class CPurchasingPolicyDlg : public CSimDialog {
public:
    static constexpr int32_t kHelpContext = 215;
    static constexpr int32_t kMostDays = 32767;
    CPurchasingPolicyDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    void on_ok() override;

protected:
    // The MRP parameters shown with "&MRP", the days with "According to QLT" unchecked.
    void ShowParameters();
    MSGMAP_DECLARE()

private:
    // False after the field's refusal (the focus then on it).
    bool read_field(uint32_t id, int16_t& value);
    PurchasingModel& m_model;
};
