#pragma once
// General Information: the company's credit terms and asset values, and Marketing's
// smoothing factor, as they stand when the dialog opens.
#include <cstdint>

#include "controls/sim_dialog.h"

enum : uint32_t {
    IDD_GENERAL_INFO = 110,
    IDC_INFO_BANK_CREDIT = 1087,
    IDC_INFO_CLIENT_DAYS = 1088,
    IDC_INFO_SUPPLIER_DAYS = 1089,
    IDC_INFO_BUILDING = 1091,
    IDC_INFO_MACHINES = 1092,
    IDC_INFO_SMOOTHING = 1093,
};
// The help topic of the dialog's Help button.
constexpr int32_t GENERAL_INFO_HELP_CONTEXT = 20;

struct GeneralInfoFigures {
    int32_t bank_credit_line = 0;
    int16_t client_credit_days = 0;
    int16_t supplier_credit_days = 0;
    // Less their depreciation so far.
    int32_t building_value = 0;
    int32_t machine_value = 0;
    float smoothing = 0;
};

class CGeneralInfoDlg : public CSimDialog {
public:
    CGeneralInfoDlg(ViewLink* owner_view, plat::Hwnd parent, const GeneralInfoFigures& figures);
    bool on_init_dialog() override;

private:
    GeneralInfoFigures m_figures;
};
