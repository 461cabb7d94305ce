#pragma once
// Rough Cut Capacity: whether the machines can make the expected demand of the coming range.
// Every product Marketing sells gets its expected quantity (net demand over the range, or a
// what-if the trainee types), rounded up to whole batches and turned into minutes per machine
// through its routing; each machine shows its production, setup, break and total load as a
// share of the minutes it has in the range. Nothing is stored in the model or logged.
#include <cstdint>
#include <string>
#include <vector>

#include "production/dialogs/grids_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_ROUGH_CUT_CAPACITY = 152,
    IDC_RCC_RANGE = 1090,
    IDC_RCC_DAYS = 1150,
    IDC_RCC_MONTHS = 1244,
    IDC_RCC_HOLD_LABEL = 1257,
    // Check box of the held contract at position i: this + i.
    IDC_RCC_FIRST_HELD = 300,
    RCC_QUANTITY_GRID = 12,
    RCC_LOAD_GRID = 200,
};

// Minutes a working day counts here, whatever the shift pattern.
constexpr int32_t kRoughCutDayMinutes = 480;

// q rounded up to a whole number of batches; a batch of 0 or less leaves it.
int32_t round_up_to_batch(int32_t quantity, int32_t batch);
// The largest what-if whose batches the routing walk can still take (it counts in 16 bits).
int32_t largest_what_if(int32_t batch);
// The minutes the lines of a product's job times give each job (by its number, from 1):
// "Job %3s : %3d x %2d Min = %5ld".
bool read_job_time_line(const std::string& line, int32_t& job_number, int32_t& minutes);

class CRoughCutCapacityDlg : public CGridsDialog {
public:
    CRoughCutCapacityDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);

    CGrid m_quantities;
    CGrid m_load;
    int16_t m_range_days = 0;
    int32_t m_range_unit = 1;  // 0 days, 1 months
    // The held contracts that count, in position order; every held one at the start.
    std::vector<int16_t> m_selected_held;
    // Per production product; -1 none.
    std::vector<int32_t> m_what_if;

    // Per production product the quantity counted, -1 not counted; per machine its minutes.
    const std::vector<int32_t>& expected() const { return m_expected; }
    const std::vector<int32_t>& machine_minutes() const { return m_minutes; }
    const std::vector<int32_t>& available_minutes() const { return m_available; }
    // The production product of each quantity row; -1 for one Production does not know.
    const std::vector<int16_t>& row_products() const { return m_row_products; }
    const std::vector<int16_t>& held_contracts() const { return m_held; }

    bool on_init_dialog() override;
    // Fills both grids from the range, the what-ifs and the selected held contracts.
    void dlg_production_forecast();
    // The machine's minutes over the range: its active units, and each unit on order from its
    // service date on.
    int32_t available_minutes(int16_t machine_index) const;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnOpenFirstCell(plat::WParam wparam, plat::LParam lparam);
    void OnEditChange(uint32_t id);
    void OnRangeUnit(uint32_t id);
    void OnHeldContract();
    MSGMAP_DECLARE()

private:
    void on_quantity_typed();
    // The batch a quantity is rounded up to: the batch multiple when set, else the batch.
    int32_t batch() const;

    ProductionModel& m_model;
    std::vector<int16_t> m_held;
    std::vector<int16_t> m_row_products;
    std::vector<int32_t> m_expected;
    std::vector<int32_t> m_minutes;
    std::vector<int32_t> m_available;
    bool m_busy = false;
};

// The command opens it on 6 x the working days of a month, in months (unit 1).
void run_rough_cut_capacity(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t range_days,
                            int32_t range_unit);
