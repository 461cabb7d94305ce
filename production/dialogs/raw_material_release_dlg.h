#pragma once
// The raw-material release policy (Raw Material Release) and the constraint machine's
// schedule option (Schedules Options), with the application of a confirmed release choice.
#include <cstdint>
#include <string>

#include "controls/sim_dialog.h"

class CProductionView;
class ProductionModel;

enum : uint32_t {
    IDD_RAW_MATERIAL_RELEASE = 136,
    IDC_RELEASE_IMMEDIATE = 1105,
    IDC_RELEASE_MRP = 1100,
    IDC_RELEASE_MANUAL = 1106,
    IDC_RELEASE_DBR = 1339,
    IDC_RELEASE_DBR_NO_CONSTRAINT = 1325,
    IDC_LEAD_TIME_LABEL = 1109,
    IDC_LEAD_TIME = 1108,
    IDC_LEAD_TIME_DAYS = 1154,
    IDC_U1_WORK_ORDERS = 1271,
    IDC_CONSTRAINT_LABEL = 1330,
    IDC_CONSTRAINT_MACHINE = 1335,
    IDC_SHIPPING_LABEL = 1329,
    IDC_SHIPPING_BUFFER = 1332,
    IDC_CONSTRAINT_BUFFER_LABEL = 1328,
    IDC_CONSTRAINT_BUFFER = 1333,
    IDC_ASSEMBLY_LABEL = 1327,
    IDC_ASSEMBLY_BUFFER = 1334,
    IDC_FACTOR_LABEL = 1326,
    IDC_CONTRACT_FACTOR = 1240,
    IDC_RED_LINE_HOURS_LABEL = 1331,
    IDC_RED_LINE_HOURS = 1241,
    HELP_RAW_MATERIAL_RELEASE = 415,
    IDD_SCHEDULES_OPTIONS = 139,
    IDC_SCHEDULE_CRITICAL = 1113,
    IDC_SCHEDULE_AS_POSSIBLE = 1114,
};

// Radio positions of the release policies.
enum : int32_t {
    RADIO_IMMEDIATE = 0,
    RADIO_MRP = 1,
    RADIO_MANUAL = 2,
    RADIO_DBR = 3,
    RADIO_DBR_NO_CONSTRAINT = 4,
};

// The most whole 480-minute days the 16-bit lead-time field holds.
constexpr int32_t kLeadDaysMax = 68;

// What the dialog hands to the application.
struct RawMaterialReleaseChoice {
    int32_t radio = -1;
    int32_t lead_days = 0;
    int32_t u1 = 0;
    int32_t red_line_hours = 0;
    int32_t assembly_buffer = 0;
    int32_t constraint_buffer = 0;
    double contract_factor = 1.0;
    int32_t shipping_buffer = 0;
    int32_t machine_position = -1;
};

// The dialog's starting values from the model.
RawMaterialReleaseChoice raw_material_release_from(const ProductionModel& model);
// A confirmed choice, applied in order and logged when the policy changed.
void apply_raw_material_release(CProductionView& view, const RawMaterialReleaseChoice& choice);
// The policy's name in the decision log.
const char* release_policy_name(int16_t policy);

class CRawMaterialReleaseDlg : public CSimDialog {
public:
    CRawMaterialReleaseDlg(ProductionModel& model, plat::Hwnd parent);
    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void on_ok() override;
    // Shows the parameter rows of the radio that is checked.
    void ShowRows();

    RawMaterialReleaseChoice m_choice;

private:
    int32_t checked_radio() const;
    ProductionModel& m_model;
};

class CSchedulesOptionsDlg : public CSimDialog {
public:
    CSchedulesOptionsDlg(ProductionModel& model, int16_t machine, plat::Hwnd parent);
    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;

    int32_t m_radio = -1;
    int16_t m_machine = 0;

private:
    ProductionModel& m_model;
};
