#pragma once
// Schedule End: a machine that follows its schedule has run out of it; the trainee chooses
// to set its policy (0), enter a new schedule (1) or pause (2). The command acts on the
// choice.
#include <cstdint>

#include "controls/sim_dialog.h"

class ProductionModel;

enum : uint32_t {
    IDD_SCHEDULE_END = 186,
    IDC_SCHEDULE_END_POLICY = 1191,
    IDC_SCHEDULE_END_NEW = 1192,
    IDC_SCHEDULE_END_PAUSE = 1122,
};

class CScheduleEndDlg : public CSimDialog {
public:
    CScheduleEndDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index);

    // -1 none, else the checked radio's place.
    int32_t m_choice = -1;

    bool on_init_dialog() override;
    void on_ok() override;

protected:
    void OnHelpContents();
    MSGMAP_DECLARE()

private:
    ProductionModel& m_model;
    int16_t m_machine;
};

// The choice the dialog left: the one checked at Continue, else the one it was given.
int32_t run_schedule_end(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t machine_index,
                         int32_t choice);
