#pragma once
// What a customer contract earns: the Contract Cost Analysis of one shipment, chosen from the
// running contracts (and, while the run is held, those waiting for an answer), and the
// Contracts Throughput Summary of every listed contract.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/grid_dialog.h"
#include "finance/finance_model.h"
#include "plat/controls.h"

enum : uint32_t {
    IDD_CONTRACT_COST_ANALYSIS = 151,
    IDD_CONTRACTS_THROUGHPUT_SUMMARY = 173,
    IDC_ANALYSIS_CONTRACTS = 1143,
    IDC_NO_AVAILABLE_CONTRACTS = 1171,
    IDC_SUMMARY_SCROLL = 1172,
};

// The contract's row of the grid: name, start, end, type and day in row 0, one line of
// product-quantity and price per row.
struct ContractGridTexts {
    std::string name, start, end, type, day;
    std::vector<std::string> quantities, prices;
};
ContractGridTexts contract_grid_texts(const FinanceModel& model, const FinanceContract& contract);

class CContractCostAnalysisDlg : public CGridDialog {
public:
    static constexpr int32_t kHelpContext = 302;
    // A contract has at most five lines, one grid row each.
    static constexpr int32_t kGridRows = 5;
    CContractCostAnalysisDlg(const FinanceModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    void show_selected();
    int16_t shown_id() const { return m_shown_id; }

protected:
    void build_grid(int32_t client_width) override;
    void OnSelectContract() { show_selected(); }
    void OnPaint();
    MSGMAP_DECLARE()

private:
    const FinanceModel& m_model;
    std::vector<FinanceContract> m_contracts;
    int16_t m_shown_id = -1;
};

// One row per listed contract, by id. Every contract stays reachable: past the grid's rows a
// scroll bar beside it chooses the contracts shown.
class CContractsThroughputSummaryDlg : public CGridDialog {
public:
    static constexpr int32_t kHelpContext = 309;
    CContractsThroughputSummaryDlg(const FinanceModel& model, ViewLink* owner_view, plat::Hwnd parent);
    bool on_init_dialog() override;
    // Fills the grid from the listed contract at `first` on.
    void show_from(int32_t first);
    int32_t first_shown() const { return m_first; }
    const std::vector<FinanceContract>& contracts() const { return m_contracts; }

protected:
    void build_grid(int32_t client_width) override;
    plat::LResult OnVScroll(plat::WParam wparam, plat::LParam lparam);
    MSGMAP_DECLARE()

private:
    const FinanceModel& m_model;
    std::vector<FinanceContract> m_contracts;
    plat::ScrollBar m_scroll;
    int32_t m_first = 0;
};
