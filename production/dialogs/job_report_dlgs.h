#pragma once
// The read-only job reports: Jobs Information (every job with its product, machine and process
// time), Production Times (one unit of every product) and WO Lead Time Statistics (every
// product's average work-order lead time and its deviation, in hours).
#include <cstdint>

#include "production/dialogs/grids_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_JOBS_INFORMATION = 159,
    IDC_JOBS_LIST = 1157,
    IDD_PRODUCTION_TIMES = 160,
    IDD_WO_LEAD_TIME_STATISTICS = 161,
};

class CJobsInformationDlg : public CSimDialog {
public:
    CJobsInformationDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
    bool on_init_dialog() override;

private:
    ProductionModel& m_model;
};

class CProductionTimesDlg : public CGridsDialog {
public:
    CProductionTimesDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
    CGrid m_grid;
    bool on_init_dialog() override;

private:
    ProductionModel& m_model;
};

class CWOLeadTimeStatisticsDlg : public CGridsDialog {
public:
    CWOLeadTimeStatisticsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
    CGrid m_grid;
    bool on_init_dialog() override;

private:
    ProductionModel& m_model;
};

void run_jobs_information(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
void run_production_times(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
void run_wo_lead_time_statistics(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
