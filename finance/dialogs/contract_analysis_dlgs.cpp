/*
 * Two grid dialogs show what customer contracts earn. Each takes its list of contracts from the
 * finance model when it is constructed and works on that list until it closes. The cost analysis
 * fills a list box, and the selected row picks the contract whose cost fields and grid cells are
 * shown. The summary puts one contract in each grid row and, when the list is longer than the
 * grid, moves a window over it with a scroll bar. In both, a row number is an index into the
 * stored list, so the two must stay in the same order.
 */
#include "finance/dialogs/contract_analysis_dlgs.h"

#include <algorithm>

#include "controls/dialog_fields.h"
#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "finance/dialogs/cost_analysis_dlgs.h"
#include "plat/control_styles.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace {

constexpr char kCostCaption[] = "Contract Cost Analysis";
constexpr char kNoContracts[] = "No available contracts";
constexpr int32_t kScrollWidth = 16;

// The period counts only for a periodic contract, where 0 means weekly and any other value
// monthly. Kinds not named in a case also fall under "Blanket".
const char* contract_type(const FinanceContract& k) {
    switch (k.kind) {
    case FinanceContract::PERIODIC: return k.period == 0 ? "Weekly" : "Monthly";
    case FinanceContract::ONE_TIME: return "OneTime";
    default: return "Blanket";
    }
}

}  // namespace

// Quantities and prices grow together, one entry each per contract line, so the same index in both
// belongs to the same product.
ContractGridTexts contract_grid_texts(const FinanceModel& model, const FinanceContract& k) {
    ContractGridTexts t;
    const int16_t order = model.clock_date_order();
    t.name = k.customer;
    t.start = format_date(k.start, order);
    // A one-time contract shows dashes here, and its end date is not read.
    t.end = k.kind == FinanceContract::ONE_TIME ? "  --- " : format_date(k.end, order);
    t.type = translate_text(contract_type(k));
    // The weekday is shown for weekly contracts alone; monthly, one-time and blanket ones get
    // dashes.
    const bool weekly = k.kind == FinanceContract::PERIODIC && k.period == 0;
    t.day = weekly ? weekday_short_name(k.day) : "---   ";
    for (const FinanceContractLine& line : k.lines) {
        const std::string code = model.product_code(line.family, line.product);
        // A blanket contract shows its range instead of a fixed quantity: product A with 10 to 50
        // units reads "A-10,50", while a fixed order of 30 reads "A-30".
        t.quantities.push_back(k.kind == FinanceContract::BLANKET
                                   ? format_text("%s-%d,%d", code.c_str(), line.minimum, line.maximum)
                                   : format_text("%s-%d", code.c_str(), line.quantity));
        t.prices.push_back(format_text("%d", static_cast<int>(line.price)));
    }
    return t;
}

// ---- Contract Cost Analysis --------------------------------------------------------------------

MSGMAP_BEGIN(CContractCostAnalysisDlg, CGridDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
CONTROL_ENTRY(plat::LBN_SELCHANGE, IDC_ANALYSIS_CONTRACTS, OnSelectContract)
MSGMAP_END()

CContractCostAnalysisDlg::CContractCostAnalysisDlg(const FinanceModel& model, ViewLink* owner_view,
                                                   plat::Hwnd parent)
    : CGridDialog(IDD_CONTRACT_COST_ANALYSIS, kHelpContext, owner_view, parent),
      m_model(model),
      m_contracts(model.listed_contracts(false)) {}

void CContractCostAnalysisDlg::build_grid(int32_t client_width) {
    const char* const columns[] = {"Name", "Start", "End", "Type", "Day", "Quantity", "Price"};
    // The first five columns are left-aligned text, the last two right-aligned. show_selected
    // addresses them by number, so a new order here needs the same change there.
    for (int c = 0; c < 7; ++c)
        m_grid.AddColumn(translate_text(columns[c]), static_cast<int16_t>(c < 5 ? plat::SS_LEFT : plat::SS_RIGHT));
    m_grid.m_title = translate_text("ID");
    // The customer's name is the table's longest text: three shares hold the demo's longest
    // whole, the template being wide enough that the other columns keep their dates and
    // quantities whole.
    m_grid.SetColumnShares(0, 3);
    // The rows are fixed and blank, whichever contract is chosen, because show_selected only
    // changes cell texts and never adds rows.
    for (int32_t r = 0; r < kGridRows; ++r) m_grid.AddRow(" ");
    // Five rows give a height of 5 * 20 + 30 = 130.
    create_grid_at_top(client_width, kGridRows * 20 + 30);
}

bool CContractCostAnalysisDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_ANALYSIS_CONTRACTS);
    // Entries go in in the order of the vector, since show_selected uses the selected row as an
    // index into it.
    for (const FinanceContract& k : m_contracts)
        list_add(list, k.held ? format_text("%d %s", k.id, translate_text("(In Hold)").c_str()) : format_text("%d", k.id));
    // With nothing to analyse the dialog reports it and closes itself, leaving before a selection
    // is made.
    if (m_contracts.empty()) {
        plat::message_box(hwnd(), translate_text(kNoContracts).c_str(), translate_text(kCostCaption).c_str(),
                          plat::MB_OK);
        end_dialog(plat::IDCANCEL);
        return true;
    }
    // In Win32 a selection set by code sends no LBN_SELCHANGE, so the first contract has to be
    // shown by a direct call.
    list_select(list, 0);
    show_selected();
    return true;
}

void CContractCostAnalysisDlg::show_selected() {
    const int32_t row = list_selection(plat::get_dlg_item(hwnd(), IDC_ANALYSIS_CONTRACTS));
    // A list box without a selection gives a negative row; the fields and cells then keep what
    // they show.
    if (row < 0 || row >= static_cast<int32_t>(m_contracts.size())) return;
    const FinanceContract& k = m_contracts[static_cast<size_t>(row)];
    // OnPaint compares this id with the selected contract to find out whether the display is
    // behind.
    m_shown_id = k.id;
    const FinanceModel::ProductCost c = m_model.contract_cost(k);
    const plat::Hwnd d = hwnd();
    show_cost_fields(d, c);

    // All cells are emptied first because contracts differ in length: after one of four lines, one
    // of two would otherwise leave the old texts in rows 2 and 3.
    for (int32_t r = 0; r < m_grid.row_count(); ++r)
        for (int32_t col = 0; col < m_grid.col_count(); ++col) m_grid.SetCellText(r, col, "");
    const ContractGridTexts t = contract_grid_texts(m_model, k);
    // The order must match columns 0 to 4 of build_grid.
    const std::string* first_row[] = {&t.name, &t.start, &t.end, &t.type, &t.day};
    for (int32_t col = 0; col < 5; ++col) m_grid.SetCellText(0, col, *first_row[col]);
    // Lines beyond the grid's rows would not be listed, though contract_cost still counts them in
    // the figures above.
    const auto lines = std::min<int32_t>(static_cast<int32_t>(t.quantities.size()), m_grid.row_count());
    for (int32_t r = 0; r < lines; ++r) {
        m_grid.SetCellText(r, 5, t.quantities[static_cast<size_t>(r)]);
        m_grid.SetCellText(r, 6, t.prices[static_cast<size_t>(r)]);
    }
}

// Before painting, the selected contract is compared with the one last shown, and the display is
// refreshed if they differ. Once show_selected has stored the id, later paints skip the refresh.
void CContractCostAnalysisDlg::OnPaint() {
    const int32_t row = list_selection(plat::get_dlg_item(hwnd(), IDC_ANALYSIS_CONTRACTS));
    if (row >= 0 && row < static_cast<int32_t>(m_contracts.size()) && m_contracts[static_cast<size_t>(row)].id != m_shown_id)
        show_selected();
    CGridDialog::OnPaint();
}

// ---- Contracts Throughput Summary --------------------------------------------------------------

MSGMAP_BEGIN(CContractsThroughputSummaryDlg, CGridDialog)
MSG_ENTRY(plat::WM_VSCROLL, OnVScroll)
MSGMAP_END()

CContractsThroughputSummaryDlg::CContractsThroughputSummaryDlg(const FinanceModel& model, ViewLink* owner_view,
                                                               plat::Hwnd parent)
    : CGridDialog(IDD_CONTRACTS_THROUGHPUT_SUMMARY, kHelpContext, owner_view, parent),
      m_model(model),
      m_contracts(model.listed_contracts(true)) {}

// Without contracts no grid is created, and on_init_dialog shows the "no contracts" control in its
// place.
void CContractsThroughputSummaryDlg::build_grid(int32_t client_width) {
    if (m_contracts.empty()) return;
    m_grid.m_title = translate_text("ID");
    m_grid.AddColumn(translate_text("Name"), plat::SS_LEFT);
    m_grid.AddColumn(translate_text("Throughput"), plat::SS_RIGHT);
    // The customer's name is the longer text: two shares show the demo's longest whole and leave
    // the throughput room for six figures.
    m_grid.SetColumnShares(0, 2);
    // The grid takes at most MAX_ROWS rows; the remaining contracts are reached by scrolling.
    const auto rows = std::min<int32_t>(static_cast<int32_t>(m_contracts.size()), CGrid::MAX_ROWS);
    for (int32_t r = 0; r < rows; ++r) m_grid.AddRow(format_text("%d", m_contracts[static_cast<size_t>(r)].id));
    const int32_t height = rows * 22 + 30;
    const bool scrolled = static_cast<int32_t>(m_contracts.size()) > rows;
    if (!scrolled) {
        create_grid_at_top(client_width, height);
    } else {
        // The grid ends early enough to leave the bar's width and the margin free, and the bar
        // starts at that same edge.
        const int32_t right = client_width - kGridMargin - kScrollWidth;
        m_grid.Create(kGridId, hwnd(), kGridMargin, kGridMargin, right, kGridMargin + height, 0);
        plat::create_window(0, "SCROLLBAR", "", plat::WS_CHILD | plat::WS_VISIBLE | plat::SBS_VERT, right,
                            kGridMargin, kScrollWidth, height, hwnd(), IDC_SUMMARY_SCROLL, &m_scroll);
        // The position is the index of the first contract shown, so the range ends where the last
        // page is full: 45 contracts in 40 rows would give 0 to 5.
        m_scroll.set_scroll_range(0, static_cast<int32_t>(m_contracts.size()) - rows, false);
    }
    // This comes last because it needs the rows to fill and sets the position of the bar, if there
    // is one.
    show_from(0);
}

bool CContractsThroughputSummaryDlg::on_init_dialog() {
    CGridDialog::on_init_dialog();
    if (m_contracts.empty()) plat::show_window(plat::get_dlg_item(hwnd(), IDC_NO_AVAILABLE_CONTRACTS), plat::SW_SHOW);
    return true;
}

// The start is clamped so that first + r stays inside the list for every row; with 45 contracts
// and 40 rows, a request for 60 becomes 5. Callers may therefore pass any start, even a negative
// one. Row headers are rewritten too, as the ids move with the contracts.
void CContractsThroughputSummaryDlg::show_from(int32_t first) {
    const int32_t rows = m_grid.row_count();
    first = std::clamp(first, 0, std::max(0, static_cast<int32_t>(m_contracts.size()) - rows));
    m_first = first;
    for (int32_t r = 0; r < rows; ++r) {
        const FinanceContract& k = m_contracts[static_cast<size_t>(first + r)];
        m_grid.SetRowHeader(r, format_text("%d", k.id));
        m_grid.SetCellText(r, 0, k.customer);
        m_grid.SetCellText(r, 1, format_text("%0.2f($)", static_cast<double>(m_model.contract_throughput(k))));
    }
    // The bar has a window only when the list is longer than the grid.
    if (m_scroll.hwnd()) m_scroll.set_scroll_pos(first);
}

// Each request becomes a new first row relative to m_first or absolute, and show_from does the
// limiting. SB_BOTTOM can thus pass the full count and land on the last page.
plat::LResult CContractsThroughputSummaryDlg::OnVScroll(plat::WParam wparam, plat::LParam) {
    const int32_t rows = m_grid.row_count();
    switch (plat::loword(wparam)) {
    case plat::SB_LINEUP: show_from(m_first - 1); break;
    case plat::SB_LINEDOWN: show_from(m_first + 1); break;
    case plat::SB_PAGEUP: show_from(m_first - rows); break;
    case plat::SB_PAGEDOWN: show_from(m_first + rows); break;
    case plat::SB_THUMBTRACK:
    // For the two thumb codes Win32 carries the position in the high word of wparam.
    case plat::SB_THUMBPOSITION: show_from(static_cast<int16_t>(plat::hiword(wparam))); break;
    case plat::SB_TOP: show_from(0); break;
    case plat::SB_BOTTOM: show_from(static_cast<int32_t>(m_contracts.size())); break;
    default: break;
    }
    return 0;
}
