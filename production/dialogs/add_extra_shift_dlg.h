#pragma once
// Add Extra Shift: the period of an extra shift, in the calendar's date order, and what one
// day of it costs (a working day's production expenses and direct labour at time and a half).
// The command stores and logs the dates after OK.
#include <cstdint>
#include <string>

#include "controls/sim_dialog.h"
#include "core/sim_time.h"

class ProductionModel;

enum : uint32_t {
    IDD_ADD_EXTRA_SHIFT = 220,
    IDC_EXTRA_SHIFT_FROM = 1178,
    IDC_EXTRA_SHIFT_TO = 1179,
    IDC_EXTRA_SHIFT_COST = 1321,
};

// "$%0.0f" of a day's cost: (production expenses + direct labour) x 1.5 / 22.
std::string extra_shift_cost_text(int32_t production_expenses_monthly, int32_t direct_labor_monthly);

class CAddExtraShiftDlg : public CSimDialog {
public:
    CAddExtraShiftDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    SimTime m_from{};
    SimTime m_to{};

    bool on_init_dialog() override;
    void on_ok() override;

protected:
    void OnHelpContents();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
};

// Runs the dialog on the two dates; true, with both dates taken, after OK.
bool run_add_extra_shift(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, SimTime& from,
                         SimTime& to);
