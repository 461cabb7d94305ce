#pragma once
// Read-only reports on the machines: one machine's policy and production steps, every
// machine's shares of time over two months, and every machine's hours of waiting work.
#include <cstdint>
#include <string>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class ProductionModel;
class RMachine;

enum : uint32_t {
    IDD_MACHINE_INFORMATION = 147,
    IDC_MACHINE_POLICY = 1131,
    IDC_MACHINE_ACCEPTANCE = 1132,
    IDC_MACHINE_STEPS = 1133,
    IDD_MACHINES_UTILIZATION = 157,
    IDC_FIRST_HEADING = 1156,
    IDC_SECOND_HEADING = 1157,
    IDD_MACHINE_TOTAL_LOAD = 158,
    REPORT_GRID = 12,
    HELP_MACHINE_INFORMATION = 401,
    HELP_MACHINES_UTILIZATION = 402,
    HELP_MACHINE_TOTAL_LOAD = 404,
};

class CMachineInformationDlg : public CSimDialog {
public:
    CMachineInformationDlg(ProductionModel& model, int16_t machine, std::string caption, plat::Hwnd parent);
    bool on_init_dialog() override;

private:
    ProductionModel& m_model;
    int16_t m_machine;
    std::string m_caption;
};

// Which two months the utilisation shows, decided on the first machine.
struct UtilizationMonths {
    bool current_first = false;  // the first group is this month, from the counters
    int16_t first_month = 0, second_month = 0;
};
UtilizationMonths utilization_months(const ProductionModel& model, int16_t current_month);
// A machine's four cells of a group: production, setup, break and idle.
void utilization_cells(const RMachine& machine, bool current, int16_t history_place, std::string out[4]);

class CMachinesUtilizationDlg : public CSimDialog {
public:
    CMachinesUtilizationDlg(ProductionModel& model, plat::Hwnd parent);
    bool on_init_dialog() override;
    CGrid m_grid;
    std::string m_headings[2];

protected:
    void OnPaint();
    plat::LResult OnCtlColor(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
};

// Minutes as "h:mm".
std::string hours_and_minutes(int32_t minutes);

class CMachineTotalLoadDlg : public CSimDialog {
public:
    CMachineTotalLoadDlg(ProductionModel& model, plat::Hwnd parent);
    bool on_init_dialog() override;
    CGrid m_grid;

protected:
    void OnPaint();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
};
