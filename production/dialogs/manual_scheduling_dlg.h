#pragma once
// Manual Scheduling: the trainee builds a machine's schedule from its waiting work orders.
// The schedule changes in place while the dialog is open; OK switches the machine to its
// schedule (outside drum-buffer-rope with a constraint) and logs the decision, Cancel puts the
// schedule back exactly as it was. The waiting entries belong to the machine throughout.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/column_list.h"
#include "controls/sim_dialog.h"
#include "core/named_list.h"

class ProductionModel;
class RMachine;
struct RWaiting_WO_Data;

enum : uint32_t {
    IDD_MANUAL_SCHEDULING = 168,
    IDC_MS_ADD = 3,
    IDC_MS_REMOVE = 4,
    IDC_MS_REMOVE_ALL = 5,
    IDC_MS_HELP = 6,
    IDC_MS_CRITICAL = 1113,
    IDC_MS_AS_POSSIBLE = 1166,
    IDC_MS_SCHEDULE = 1167,
    IDC_MS_WAITING = 1087,
    IDC_MS_WAITING_PLACE = 1307,
};

class CManualSchedulingDlg : public CSimDialog {
public:
    CManualSchedulingDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index);

    std::string m_caption;
    int16_t m_constraint_machine = -1;
    // -1 none, 0 Critical, 1 As possible.
    int32_t m_option = -1;
    bool m_changed = false;
    CColumnList m_waiting;

    bool on_init_dialog() override;
    void do_data_exchange(plat::DataExchange& dx) override;
    void on_ok() override;
    void on_cancel() override;

    void OnAdd();
    void OnRemove();
    void OnRemoveAll();

    const std::vector<RWaiting_WO_Data*>& old_schedule() const { return m_old_schedule; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnHelpButton();
    MSGMAP_DECLARE()

private:
    RMachine& machine() const;
    void fill_waiting_rows(int32_t selection);
    void fill_schedule();

    ProductionModel& m_model;
    int16_t m_machine;
    std::vector<RWaiting_WO_Data*> m_old_schedule;
    NamedList m_orders_txt{5, 2, 1, "m_orders_txt - dlg_machine_orders()"};
};

// True after OK, with the option the radios left (-1 none); the caller applies 0 or 1.
bool run_manual_scheduling(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index,
                           const std::string& caption, int32_t& option);
