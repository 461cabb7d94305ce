#pragma once
// Package contracts: the suppliers' packages with their items and the order of one (Packages,
// Order Package) and the question at a contract's end. The contracts in force (Packages List)
// are one of the purchasing reports.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/grid_dialog.h"
#include "controls/sim_dialog.h"

class PurchasingModel;
struct PackageItem;

// A package item's material code, "??" for a material the scenario does not have.
std::string item_code(const PurchasingModel& model, const PackageItem& item);

enum : uint32_t {
    IDD_PACKAGES_LIST = 185,
    IDD_PACKAGES = 187,
    IDD_ORDER_PACKAGE = 188,
    IDD_PURCHASING_CONTRACT_END = 206,
    IDC_PACKAGES = 1190,
    IDC_PACKAGE_ITEMS = 1158,
    IDC_PACKAGES_ORDER = 4,
    IDC_CONTRACT_END_YES = 1168,
    IDC_CONTRACT_END_NO = 1170,
    IDC_CONTRACT_END_HOLD = 1010,
};

class CPackagesDlg : public CSimDialog {
public:
    static constexpr int32_t kHelpContext = 212;
    CPackagesDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    // Line n's package: the n-th counting through the suppliers; false past the last.
    bool package_of_line(int32_t line, int16_t& supplier, int16_t& package) const;

protected:
    void OnSelectPackage();
    void OnOrder();
    MSGMAP_DECLARE()

private:
    PurchasingModel& m_model;
};

class COrderPackageDlg : public CSimDialog {
public:
    static constexpr int32_t kRows = 9;
    // Label and field of each row, top to bottom.
    static constexpr std::array<std::array<uint32_t, 2>, kRows> kRowIds = {{{1193, 1194},
                                                                           {1197, 1198},
                                                                           {1199, 1200},
                                                                           {1201, 1202},
                                                                           {1195, 1196},
                                                                           {1203, 1204},
                                                                           {1205, 1206},
                                                                           {1207, 1208},
                                                                           {1209, 1210}}};
    static constexpr int32_t kMostUnits = 32767;
    COrderPackageDlg(PurchasingModel& model, int16_t supplier, int16_t package, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    // Makes the contract through the model; refusals keep the dialog open.
    void on_ok() override;

private:
    PurchasingModel& m_model;
    int16_t m_supplier;
    int16_t m_package;
};

// Ends with CONTRACT_RENEW, CONTRACT_CANCEL or CONTRACT_HOLD. A close from outside (the close
// box, the companion, a pending session end) holds: the decision stays open.
class CPurchasingContractEndDlg : public CGridDialog {
public:
    CPurchasingContractEndDlg(PurchasingModel& model, int16_t contract, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    // "&Continue" and Esc: the radio choice, or the error box without one.
    void on_cancel() override;

protected:
    void build_grid(int32_t client_width) override;
    void OnHold();
    plat::LResult OnClose(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    PurchasingModel& m_model;
    int16_t m_contract;
};
