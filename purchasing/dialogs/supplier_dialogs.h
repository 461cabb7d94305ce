#pragma once
// The suppliers compared and each material's current supplier chosen (Suppliers, with Change
// Supplier as its keyboard way). The suppliers' average lead times are one of the purchasing
// reports.
#include <cstdint>
#include <vector>

#include "controls/grid_dialog.h"
#include "controls/sim_dialog.h"

class PurchasingModel;

enum : uint32_t {
    IDD_SUPPLIERS = 149,
    IDD_CHANGE_SUPPLIER = 150,
    IDD_SUPPLIERS_AVERAGE_LEAD_TIME = 166,
    IDC_SUPPLIERS_CHANGE = 3,  // hidden
    IDC_SUPPLIERS_HELP = 4,
    IDC_SUPPLIERS_NOTE = 1272,
    IDC_CHANGE_MATERIAL = 1092,
    IDC_CHANGE_SUPPLIER = 1028,
};

class CSuppliersDlg : public CGridDialog {
public:
    static constexpr int32_t kHelpContext = 213;
    static constexpr int32_t kFirstMaterialColumn = 3;
    CSuppliersDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    void on_ok() override;
    // The dialog's own copy of the current suppliers, display order.
    const std::vector<int16_t>& chosen() const { return m_chosen; }
    void fill();

protected:
    void build_grid(int32_t client_width) override;
    void on_click(int32_t x, int32_t y) override;
    void OnChangeSupplier();
    void OnHelpButton() { OnHelp(); }
    MSGMAP_DECLARE()

private:
    struct Place {
        int16_t family, material;
    };
    PurchasingModel& m_model;
    std::vector<Place> m_places;
    std::vector<int16_t> m_chosen;
};

class CChangeSupplierDlg : public CSimDialog {
public:
    CChangeSupplierDlg(PurchasingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    void on_ok() override;
    int16_t m_family = -1;
    int16_t m_material = -1;
    int16_t m_supplier = -1;

private:
    PurchasingModel& m_model;
};
