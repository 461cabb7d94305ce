/*
 * Fills three modal reports from the model when they open: a list box of jobs and two grids with
 * one row for each product. The grid reports register their grid with the base class in the
 * constructor, which then paints it, and registration as not editable keeps clicks away from it.
 * Rows are added in product order, so a row number serves as the product index when the cells are
 * filled.
 */
#include "production/dialogs/job_report_dlgs.h"

#include "core/format_text.h"
#include "core/language.h"
#include "plat/dialog.h"
#include "plat/window.h"
#include "production/dialogs/dialog_lists.h"
#include "production/production_model.h"

namespace {

// The largest int32_t value marks a lead time or deviation that has no figure; lead_time_text
// shows it as dashes.
constexpr int32_t kNoLeadTime = 2147483647;

std::string lead_time_text(int32_t hours) { return hours == kNoLeadTime ? "--------" : format_text("%ld", static_cast<long>(hours)); }

}  // namespace

CJobsInformationDlg::CJobsInformationDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CSimDialog(IDD_JOBS_INFORMATION, owner_view, parent), m_model(model) {
    set_help_context(405);
}

bool CJobsInformationDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // The unit and the kind of time stand clear of a time of four figures.
    list_tab_stops(hwnd(), IDC_JOBS_LIST, {10, 50, 90, 135, 155, 172});
    const std::string minutes = translate_text("min");
    const std::string per_batch = translate_text("TPB");
    const std::string per_piece = translate_text("TPP");
    auto& jobs = m_model.jobs();
    for (int16_t i = 0; i < jobs.count(); ++i) {
        const RJob* job = jobs.Get(i);
        // Job slots can be empty, so list rows need not match job indexes.
        if (job == nullptr) continue;
        // A job without a product or machine gets an empty text, which keeps the later columns at
        // their tab stops.
        const std::string product = job->product != nullptr ? job->product->name : "";
        const std::string machine = job->machine != nullptr ? job->machine->name : "";
        list_add(hwnd(), IDC_JOBS_LIST,
                 format_text("\t%s\t%s\t%s\t%d\t%s\t%s", job->name.c_str(), product.c_str(), machine.c_str(),
                             static_cast<int>(job->minutes_per_load), minutes.c_str(),
                             job->batch != 0 ? per_batch.c_str() : per_piece.c_str()));
    }
    return true;
}

CProductionTimesDlg::CProductionTimesDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CGridsDialog(IDD_PRODUCTION_TIMES, owner_view, parent), m_model(model) {
    set_help_context(408);
    add_grid(m_grid, false);
}

bool CProductionTimesDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    auto& products = m_model.products();
    m_grid.AddColumn("Time (min)", 0);
    for (int16_t i = 0; i < products.count(); ++i) m_grid.AddRow(products.Get(i)->name);
    const plat::Rect client = plat::client_rect(hwnd());
    // The height grows by 22 for each product: five products give 30 + 22 * 5 = 140.
    m_grid.Create(12, hwnd(), 10, 10, client.width() - 10, 30 + 22 * products.count(), 0);
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        int16_t market = -1;
        int16_t item = -1;
        // Turns the product index into the market and item pair that the process time is looked up
        // by.
        m_model.get_market_product(static_cast<int16_t>(r), market, item);
        m_grid.SetCellText(r, 0, format_text("%d", m_model.get_product_process_time(market, item)));
    }
    return true;
}

CWOLeadTimeStatisticsDlg::CWOLeadTimeStatisticsDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CGridsDialog(IDD_WO_LEAD_TIME_STATISTICS, owner_view, parent), m_model(model) {
    set_help_context(410);
    add_grid(m_grid, false);
}

bool CWOLeadTimeStatisticsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    auto& products = m_model.products();
    m_grid.AddColumn("Average WO (hours)", 0);
    m_grid.AddColumn("Standard Deviation", 0);
    for (int16_t i = 0; i < products.count(); ++i) m_grid.AddRow(products.Get(i)->name);
    const plat::Rect client = plat::client_rect(hwnd());
    m_grid.Create(12, hwnd(), 10, 10, client.width() - 10, 30 + 22 * products.count(), 0);
    for (int32_t r = 0; r < m_grid.row_count(); ++r) {
        const RProduct& product = *products.Get(static_cast<int16_t>(r));
        m_grid.SetCellText(r, 0, lead_time_text(product.average_lead_time));
        m_grid.SetCellText(r, 1, lead_time_text(product.lead_time_deviation));
    }
    // The outer height follows the products; the two buttons go to the client's bottom right.
    const plat::Rect outer = plat::window_rect(hwnd());
    // Five products give an outer height of 22 * 5 + 100 = 210; position and width stay the same.
    plat::move_window(hwnd(), outer.left, outer.top, outer.width(), 22 * products.count() + 100, true);
    // Measured again because the move has changed the client area; the earlier rectangle no longer
    // fits.
    const plat::Rect inner = plat::client_rect(hwnd());
    const plat::Hwnd close = plat::get_dlg_item(hwnd(), plat::IDOK);
    const plat::Hwnd help = plat::get_dlg_item(hwnd(), ID_DIALOG_HELP);
    // These rectangles are in screen coordinates, so only their sizes are used; the new positions
    // are counted from the dialog's client corner.
    const plat::Rect close_box = plat::window_rect(close);
    const plat::Rect help_box = plat::window_rect(help);
    // The buttons are placed from the right edge with gaps of 10. In a client 400 wide with
    // buttons 75 wide, Close starts at 400 - 10 - 75 = 315 and Help at 315 - 10 - 75 = 230.
    const int32_t close_left = inner.width() - 10 - close_box.width();
    const int32_t top = inner.height() - 10 - close_box.height();
    plat::move_window(close, close_left, top, close_box.width(), close_box.height(), true);
    plat::move_window(help, close_left - 10 - help_box.width(), top, help_box.width(), help_box.height(), true);
    return true;
}

void run_jobs_information(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CJobsInformationDlg dialog(owner_view, parent, model);
    dialog.do_modal();
}

void run_production_times(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CProductionTimesDlg dialog(owner_view, parent, model);
    dialog.do_modal();
}

void run_wo_lead_time_statistics(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CWOLeadTimeStatisticsDlg dialog(owner_view, parent, model);
    dialog.do_modal();
}
