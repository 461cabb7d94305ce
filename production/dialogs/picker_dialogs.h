#pragma once
// The pickers of the production commands: a machine or a common part by name, a work order by
// number. Each closes with OK and its chosen index (or -1), or with Cancel.
#include <cstdint>
#include <string>

#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_GET_MACHINE_NAME = 138,
    IDD_GET_COMMON_PART_NAME = 203,
    IDD_GET_WO_NUM = 183,
    IDC_PICKER_LABEL = 1089,
    IDC_PICKER_NAME = 1112,
    IDC_WO_NUMBER = 1087,
};

// The longest name or number a picker reads from its combo box.
constexpr int kPickerTextMax = 100;

class CGetMachineNameDlg : public CSimDialog {
public:
    CGetMachineNameDlg(ProductionModel& model, plat::Hwnd parent, std::string caption);
    bool on_init_dialog() override;
    void on_ok() override;
    int32_t m_chosen = 0;

private:
    ProductionModel& m_model;
    std::string m_caption;
};

class CGetCommonPartNameDlg : public CSimDialog {
public:
    CGetCommonPartNameDlg(ProductionModel& model, plat::Hwnd parent, std::string caption);
    bool on_init_dialog() override;
    void on_ok() override;
    int32_t m_chosen = 0;

private:
    ProductionModel& m_model;
    std::string m_caption;
};

class CGetWONumDlg : public CSimDialog {
public:
    CGetWONumDlg(ProductionModel& model, plat::Hwnd parent, std::string caption);
    bool on_init_dialog() override;
    void on_ok() override;
    int16_t m_chosen = -1;

private:
    ProductionModel& m_model;
    std::string m_caption;
};

// Machine names compare without regard to letter case (ASCII).
int16_t find_machine_ignoring_case(const ProductionModel& model, const std::string& name);
