#pragma once
// Select graphs: which of the summary graph's series to show, at most three, Throughput and
// OE possibly together in one slot (which checks and locks their own boxes).
#include <cstdint>

#include "controls/sim_dialog.h"
#include "finance/graph_slots.h"

enum : uint32_t {
    IDD_SELECT_GRAPHS = 210,
    IDC_GRAPH_BACKLOG = 1245,
    IDC_GRAPH_CASH = 1242,
    IDC_GRAPH_INVENTORY = 1249,
    IDC_GRAPH_OE = 1175,
    IDC_GRAPH_SALES = 1243,
    IDC_GRAPH_WIP = 1247,
    IDC_GRAPH_THROUGHPUT = 1172,
    IDC_GRAPH_THROUGHPUT_OE = 1250,
};

class CSelectGraphsDlg : public CSimDialog {
public:
    CSelectGraphsDlg(ViewLink* owner_view, plat::Hwnd parent);
    GraphChoice m_choice;  // set before opening, read after OK

    bool on_init_dialog() override;
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void on_ok() override;

private:
    // Reads the boxes into the choice and applies the Throughput+OE lock.
    void read_boxes();
};
