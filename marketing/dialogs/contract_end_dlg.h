#pragma once
// Contract End asks whether a contract the customer would renew runs another year; Contract
// Canceled shows a contract the company has lost under its launcher's caption. Both draw the
// contract on display as a grid.
#include <cstdint>
#include <string>

#include "controls/grid.h"
#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t {
    IDD_CONTRACT_END = 154,
    IDD_CONTRACT_CANCELED = 155,
    IDC_RENEW_YES = 1168,
    IDC_RENEW_NO = 1170,
    IDC_CONTRACT_END_HOLD = 1010,
};

// Draws the model's contract on display (dialog_customer, dialog_contract) in its grid.
class CContractGridDlg : public CSimDialog {
public:
    CContractGridDlg(int32_t template_id, MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    CGrid& grid() { return m_grid; }

protected:
    void OnPaint();
    MSGMAP_DECLARE()

    MarketingModel& m_model;
    CGrid m_grid;
};

class CContractEndDlg : public CContractGridDlg {
public:
    CContractEndDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);
    // "&Continue" and Escape: the renewal chosen, or the dialog stays.
    void on_cancel() override;
    // -1 none, 0 "&Yes", 1 "&No".
    int32_t m_renew = -1;

protected:
    void OnHold();
    void OnClose();
    MSGMAP_DECLARE()
};

class CContractCanceledDlg : public CContractGridDlg {
public:
    CContractCanceledDlg(MarketingModel& model, std::string caption, ViewLink* owner_view, plat::Hwnd parent = 0);
    bool on_init_dialog() override;

private:
    std::string m_caption;
};
