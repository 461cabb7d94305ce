#pragma once
// WO Diagram: the routing of one work order with its quantities; while the mouse button is
// held on a job's box the information pop-up shows what the job holds for the work order.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/info_popup.h"
#include "controls/sim_dialog.h"
#include "production/production_model.h"

enum : uint32_t {
    IDD_WO_DIAGRAM = 184,
    IDC_WO_DIAGRAM_LIST = 1087,
};

class CWODiagramDlg : public CSimDialog {
public:
    // popup: the production view's; null makes one of the dialog's own.
    CWODiagramDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t work_order_index,
                  CInfoPopup* popup);

    int16_t work_order_index() const { return m_index; }
    CInfoPopup& popup() { return *m_popup; }
    bool on_init_dialog() override;
    // Draws the work order's routing on the device context (0: the dialog's own).
    void draw(plat::Hdc dc);
    // The items of the work order's routing as drawn.
    std::vector<RouteItem> route_items();

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    void OnSelChange();
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnLButtonUp(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnCaptureChanged(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();
    MSGMAP_DECLARE()

private:
    RWork_Order* work_order() const;
    void hide_popup();

    ProductionModel& m_model;
    int16_t m_index;
    CInfoPopup* m_popup;
    std::unique_ptr<CInfoPopup> m_own_popup;
    bool m_pressed = false;
};

// work_order_index: a work order of the view's list, or -1 for the first. parent 0 opens it
// without an owner window.
void run_wo_diagram(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t work_order_index,
                    CInfoPopup* popup = nullptr);
