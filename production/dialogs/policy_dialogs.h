#pragma once
// The machine, red-line and work-order planning policies, and the contract planning rules that
// Marketing owns but Production's menu opens.
#include <cstdint>
#include <string>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_SET_MACHINE_POLICY = 142,
    IDD_RED_LINE_LEVEL_POLICY = 144,
    IDD_WORK_ORDER_PLANNING = 156,
    IDD_PLANNING_FOR_CONTRACTS = 143,
    IDC_GRID_AREA = 1251,
    IDC_RED_LINE_POLICY = 1127,
    IDC_PLAN_FIXED = 1146,
    IDC_PLAN_WEEKLY = 1147,
    IDC_INTERVAL_LABEL = 1153,
    IDC_INTERVAL = 1149,
    IDC_WEEKDAY = 1150,
    IDC_MIN_BATCH = 1152,
    IDC_BY_QLT = 1122,
    IDC_DAYS_BEFORE_LABEL = 1125,
    IDC_DAYS_BEFORE = 1123,
    IDC_MERGE_LABEL = 1126,
    IDC_MERGE = 1124,
    SET_MACHINE_POLICY_GRID = 200,
    RED_LINE_GRID = 12,
    HELP_SET_MACHINE_POLICY = 416,
    HELP_WORK_ORDER_PLANNING = 417,
    HELP_RED_LINE_LEVEL_POLICY = 418,
    HELP_PLANNING_FOR_CONTRACTS = 419,
};

// The rules a machine can be given here; PRI and BUFFER come from elsewhere.
constexpr int32_t kOfferedRules = 4;
// Red-line cells hold a signed 16-bit value that the trainee can only raise from 0.
constexpr int32_t kRedLineMax = 32767;

class CSetMachinePolicyDlg : public CSimDialog {
public:
    CSetMachinePolicyDlg(ProductionModel& model, plat::Hwnd parent);
    bool on_init_dialog() override;
    void on_ok() override;
    CGrid m_grid;

protected:
    void OnPaint();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
};

class CRedLineLevelPolicyDlg : public CSimDialog {
public:
    CRedLineLevelPolicyDlg(ProductionModel& model, plat::Hwnd parent);
    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    void on_ok() override;
    CGrid m_grid;
    int32_t m_check = 0;

protected:
    void OnPaint();
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnEditFirstCell(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    // (family, product) of each row, in Marketing's order.
    struct Row {
        int16_t family, product;
    };
    Row m_rows[CGrid::MAX_ROWS] = {};
    int32_t m_row_count = 0;
    ProductionModel& m_model;
};

class CWorkOrderPlanningDlg : public CSimDialog {
public:
    CWorkOrderPlanningDlg(ProductionModel& model, plat::Hwnd parent);
    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void on_ok() override;
    // Shows the weekday list or the interval field by the radio.
    void LayOut();

    int32_t m_weekday = -1;
    int32_t m_radio = -1;
    int32_t m_interval = 10;
    int32_t m_batch = 0;

private:
    ProductionModel& m_model;
};

class CPlanningForContractsDlg : public CSimDialog {
public:
    CPlanningForContractsDlg(plat::Hwnd parent);
    bool on_init_dialog() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void on_ok() override;
    // The day fields and their labels are greyed while production starts by the quoted lead time.
    void FollowCheck();

    int32_t m_by_qlt = 0;
    int16_t m_days_before = -1;
    int16_t m_merge = -1;
};
