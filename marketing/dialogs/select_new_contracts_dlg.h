#pragma once
// Select New Contracts: the contracts offered today, one enabled row per contract and a
// disabled row for each further line, answered Yes or No one by one or all at once. OK takes
// effect only once every contract has an answer; Hold leaves every offer as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/check_list.h"
#include "controls/sim_dialog.h"

class MarketingModel;

enum : uint32_t {
    IDD_SELECT_NEW_CONTRACTS = 103,
    IDC_NEW_CONTRACTS_LIST = 601,
    IDC_NEW_CONTRACTS_PLACE = 1223,
    IDC_CONTRACT_YES = 2,
    IDC_CONTRACT_NO = 3,
    IDC_CONTRACT_YES_ALL = 4,
    IDC_CONTRACT_NO_ALL = 5,
    IDC_DECISION_HOLD = 1010,
};

// The rows of one offered contract, its first line's row first.
std::vector<std::string> new_contract_rows(const MarketingModel& model, int16_t customer, int16_t contract);

class CSelectNewContractsDlg : public CSimDialog {
public:
    CSelectNewContractsDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent = 0);

    bool on_init_dialog() override;
    void on_ok() override;
    // Escape and the "&Yes" button share command 2.
    void on_cancel() override;

    CCheckList& list() { return m_list; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnClose();
    void OnNo();
    void OnYesAll();
    void OnNoAll();
    void OnHold();

    MSGMAP_DECLARE()

private:
    void set_all(uint32_t state);
    MarketingModel& m_model;
    CCheckList m_list;
};
