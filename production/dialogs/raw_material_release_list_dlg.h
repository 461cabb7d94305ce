#pragma once
// Raw Material Release List: the raw-material transports still to go to the shop floor, with
// the date each is released on. Nothing changes.
#include <cstdint>
#include <string>

#include "controls/sim_dialog.h"
#include "core/sim_time.h"

class ProductionModel;

enum : uint32_t {
    IDD_RAW_MATERIAL_RELEASE_LIST = 199,
    IDC_RELEASE_LIST = 1207,
};

// "Immediate", "*********" (held for planning) or the date of the release minute. In the
// 24-hour pattern every day works and the counter counts whole days, so the date is the
// calendar's; in the others the clock's working minutes are walked.
std::string release_text(const ProductionModel& model, int32_t release);

class CRawMaterialReleaseListDlg : public CSimDialog {
public:
    CRawMaterialReleaseListDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
    bool on_init_dialog() override;

private:
    ProductionModel& m_model;
};

void run_raw_material_release_list(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model);
