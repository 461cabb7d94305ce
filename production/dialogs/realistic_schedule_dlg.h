#pragma once
// Realistic Schedule: the work orders at the constraint machine whose shipping buffer is more
// than half used, with their due and realistic dates; a double-click opens the work order's
// diagram. A plain dialog of the platform: not translated, not centred, not registered as the
// open dialog, opened without an owner from the red warnings.
#include <cstdint>
#include <vector>

#include "plat/dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_REALISTIC_SCHEDULE = 251,
    IDC_REALISTIC_LIST = 1334,
    IDC_REALISTIC_CLOSE = 8,
};

class CRealisticScheduleDlg : public plat::Dialog {
public:
    CRealisticScheduleDlg(plat::Hwnd parent, ProductionModel& model);

    // The work-order number of each line.
    const std::vector<int16_t>& line_work_orders() const { return m_numbers; }

    bool on_init_dialog() override;
    void OnDoubleClick();
    void OnClose();

protected:
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
    std::vector<int16_t> m_numbers;
};

void run_realistic_schedule(ProductionModel& model);
