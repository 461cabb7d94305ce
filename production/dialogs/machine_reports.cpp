/*
 * Three modal reports read a ProductionModel and show it as text; each run function returns at
 * once when the view has no model, and otherwise builds its dialog on the stack and waits in
 * do_modal. The figures are gathered once, in on_init_dialog, so an open report is a snapshot. The
 * two grid reports add their columns and rows first, then create the grid, then fill its cells,
 * and OnPaint only draws what is there. In the utilization report one choice of months, made from
 * the first machine, governs both the headings and the source of the cells.
 */
#include "production/dialogs/machine_reports.h"

#include "controls/dialog_host.h"
#include "core/calendar.h"
#include "core/language.h"
#include "core/number_text.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "production/dialogs/production_dialogs.h"
#include "production/list_lookup.h"
#include "production/planning/machine_load.h"
#include "production/production_model.h"
#include "production/production_view.h"

namespace {

// The index is the machine's dispatch_rule, so the order here must follow the rule values. A name
// added at the end also needs the 0 to 5 test in CMachineInformationDlg::on_init_dialog widened.
const char* const kRuleNames[] = {"FIFO", "Current Job", "Schedule", "EDD", "Product Priority", "BUFFER"};
const char* const kAcceptanceNames[] = {"Complete WO", "Partial WO"};
const char* const kGroupColumns[] = {"Prod.", "Setup", "Break", "Idle"};
// The first machine must have counted more than this many minutes before the running month gets a
// group of its own; exactly 10 is not enough.
constexpr uint32_t kFirstMonthMinutes = 10;
constexpr plat::Colorref kFirstHeadingFill = plat::rgb(224, 224, 224);
constexpr plat::Colorref kSecondHeadingFill = plat::rgb(208, 208, 208);
constexpr plat::Colorref kProductionText = plat::rgb(128, 0, 0);

// This sum both decides whether the running month is shown and divides its shares, so a counter
// left out here would make the four shares add up to more than 100.
uint32_t month_minutes(const RMachine& m) {
    return m.production_minutes + m.setup_minutes_counted + m.break_minutes_counted + m.idle_minutes;
}

std::string percent(double value) { return format_fixed(value, 1) + "%"; }

// Months count from 1, so month 1 steps back to 12 and never to 0.
int16_t month_before(int16_t month) { return static_cast<int16_t>(month <= 1 ? 12 : month - 1); }

// The end_paint call stays outside the test for a device context, because each begin_paint must be
// paired with one.
void paint_grid(plat::Hwnd dialog, CGrid& grid) {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(dialog, &ps);
    if (dc) grid.Paint(dc);
    plat::end_paint(dialog, &ps);
}

}  // namespace

// ---- Machine Information -------------------------------------------------------------------

CMachineInformationDlg::CMachineInformationDlg(ProductionModel& model, int16_t machine, std::string caption,
                                               plat::Hwnd parent)
    : CSimDialog(IDD_MACHINE_INFORMATION, active_view_link(), parent), m_model(model), m_machine(machine),
      m_caption(std::move(caption)) {
    set_help_context(HELP_MACHINE_INFORMATION);
}

bool CMachineInformationDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    plat::set_window_text(hwnd(), translate_text(m_caption.c_str()).c_str());
    const RMachine* m = item_or_null(m_model.machine_list, m_machine);
    // When the index finds no machine, the dialog still opens, with its caption but without
    // policy, acceptance or steps.
    if (!m) return true;
    const plat::Hwnd list = plat::get_dlg_item(hwnd(), IDC_MACHINE_STEPS);
    // One stop for each of the four columns: product, job, minutes and the unit of time. The rows
    // below start with a tab, so the first column sits on a stop as well; a new column needs a
    // stop here and a higher count in the message.
    const int32_t stops[] = {2, 40, 65, 100};
    plat::send_message(list, plat::LB_SETTABSTOPS, 4, reinterpret_cast<plat::LParam>(stops));
    // The value is checked against the bounds of kRuleNames before it is used as an index, and
    // anything outside 0 to 5 leaves the field blank. The acceptance below is treated the same way
    // for 0 and 1.
    const int16_t rule = m->dispatch_rule;
    plat::set_dlg_item_text(hwnd(), IDC_MACHINE_POLICY,
                            rule >= 0 && rule <= 5 ? translate_text(kRuleNames[rule]).c_str() : "");
    plat::set_dlg_item_text(hwnd(), IDC_MACHINE_ACCEPTANCE,
                            m->acceptance == 0 || m->acceptance == 1 ? translate_text(kAcceptanceNames[m->acceptance]).c_str() : "");
    bool any = false;
    for (int16_t j = 0; j < m_model.job_list.count(); ++j) {
        const RJob* job = m_model.job_list.Get(j);
        if (!job || job->machine_index != m_machine) continue;
        // A job whose product is not found still gets its row, with the product column left blank.
        const RProduct* product = item_or_null(m_model.product_list, job->product_index);
        const std::string row = "\t" + (product ? product->name : std::string()) + "\t" + job->name + "\t" +
                                std::to_string(job->minutes_per_load) + "\t" +
                                translate_text(job->batch == 1 ? "time per batch" : "time per part");
        plat::send_message(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(row.c_str()));
        any = true;
    }
    // An empty result gets a line of its own, without the leading tab of the job rows.
    if (!any) {
        const std::string none = translate_text("No jobs found");
        plat::send_message(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(none.c_str()));
    }
    return true;
}

void run_machine_information(CProductionView& view, int16_t machine_index, const std::string& caption) {
    if (!view.model()) return;
    CMachineInformationDlg dialog(*view.model(), machine_index, caption, view.hwnd());
    dialog.do_modal();
}

// ---- Machines Utilization ------------------------------------------------------------------

UtilizationMonths utilization_months(const ProductionModel& model, int16_t current_month) {
    UtilizationMonths months;
    // The first machine decides for all of them, so every row shows the same two months. With
    // current_month 3, 11 counted minutes give months 3 and 2, while 10 minutes give 2 and 1. An
    // empty machine list counts as no minutes.
    const RMachine* first = item_or_null(model.machine_list, 0);
    months.current_first = first && month_minutes(*first) > kFirstMonthMinutes;
    months.first_month = months.current_first ? current_month : month_before(current_month);
    months.second_month = month_before(months.first_month);
    return months;
}

// For the current month the shares are worked out from the counters and place is ignored: 30, 10,
// 0 and 60 minutes give 30.0%, 10.0%, 0.0% and 60.0%. For a past month the history already holds
// percentages, which are printed without dividing.
void utilization_cells(const RMachine& m, bool current, int16_t place, std::string out[4]) {
    if (current) {
        // The order of the counters, and of the histories below, must match kGroupColumns, since
        // the cells are told apart by position alone.
        const uint32_t counters[4] = {m.production_minutes, m.setup_minutes_counted, m.break_minutes_counted, m.idle_minutes};
        const uint32_t sum = month_minutes(m);
        // A machine with no minutes this month has no shares to divide out.
        for (int i = 0; i < 4; ++i) out[i] = percent(sum == 0 ? 0.0 : static_cast<double>(counters[i]) * 100.0 / sum);
        return;
    }
    const float* histories[4] = {m.production_history, m.setup_history, m.break_history, m.idle_history};
    for (int i = 0; i < 4; ++i) out[i] = percent(histories[i][place]);
}

MSGMAP_BEGIN(CMachinesUtilizationDlg, CSimDialog)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_CTLCOLORSTATIC, OnCtlColor)
MSGMAP_END()

CMachinesUtilizationDlg::CMachinesUtilizationDlg(ProductionModel& model, plat::Hwnd parent)
    : CSimDialog(IDD_MACHINES_UTILIZATION, active_view_link(), parent), m_model(model) {
    set_help_context(HELP_MACHINES_UTILIZATION);
}

bool CMachinesUtilizationDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // The same four headings are added twice, which makes columns 0 to 3 the first month and 4 to
    // 7 the second. OnPaint and OnCtlColor both count on this layout.
    for (int g = 0; g < 2; ++g)
        for (const char* column : kGroupColumns) m_grid.AddColumn(column, plat::SS_CENTER);
    const int16_t machines = m_model.machine_list.count();
    // Rows follow the machine list, so row r can be read back as machine r when the cells are
    // filled.
    for (int16_t i = 0; i < machines; ++i) m_grid.AddRow(m_model.machine_list.Get(i)->name);
    const plat::Rect client = plat::client_rect(hwnd());
    // The grid starts at 30 to leave room for the two heading boxes that OnPaint draws above it,
    // and its height grows by 24 for each machine.
    m_grid.Create(REPORT_GRID, hwnd(), 10, 30, client.width() - 10, 50 + 24 * machines, 0);

    const UtilizationMonths months = utilization_months(m_model, m_model.clock().now().month);
    m_headings[0] = month_name(months.first_month, 1);
    m_headings[1] = month_name(months.second_month, 1);
    plat::set_dlg_item_text(hwnd(), IDC_FIRST_HEADING, m_headings[0].c_str());
    plat::set_dlg_item_text(hwnd(), IDC_SECOND_HEADING, m_headings[1].c_str());
    for (int16_t r = 0; r < m_grid.row_count(); ++r) {
        const RMachine& m = *m_model.machine_list.Get(r);
        std::string cells[4];
        // History place 11 is the month just past and place 10 the one before it. When the current
        // month leads, this call reads the counters and the second group takes place 11; otherwise
        // the groups take 11 and 10.
        utilization_cells(m, months.current_first, 11, cells);
        for (int c = 0; c < 4; ++c) m_grid.SetCellText(r, c, cells[c]);
        utilization_cells(m, false, months.current_first ? 11 : 10, cells);
        for (int c = 0; c < 4; ++c) m_grid.SetCellText(r, 4 + c, cells[c]);
    }
    return true;
}

void CMachinesUtilizationDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    // Without rows there is no first cell to measure the heading boxes from, so nothing is drawn.
    if (dc && m_grid.row_count() > 0) {
        m_grid.Paint(dc);
        // The static of a cell lies 5 pixels inside its box.
        const plat::Rect first_cell{m_grid.cell_rect(0, 0).left - 5, 0, 0, 0};
        // Each box spans four columns. With the corrected left edge at 20 and a cell width of 60,
        // the first runs from 22 to 258 and the second from 262 to 500, both from 11 down to 29,
        // just above the grid.
        const int32_t width = m_grid.cell_width();
        const int32_t bottom = 30 - 1;
        const int32_t top = bottom - 18;
        const int32_t left1 = first_cell.left + 2;
        const int32_t right1 = first_cell.left + 4 * width - 4 + 2;
        const int32_t left2 = right1 + 4;
        const int32_t right2 = first_cell.left + 8 * width;
        const plat::Colorref fills[2] = {kFirstHeadingFill, kSecondHeadingFill};
        const plat::Rect boxes[2] = {{left1, top, right1, bottom}, {left2, top, right2, bottom}};
        const plat::Hgdiobj old_font = plat::select_object(dc, interface_font() ? interface_font() : dialog_font());
        plat::set_bk_mode(dc, plat::TRANSPARENT);
        for (int i = 0; i < 2; ++i) {
            const plat::Hbrush brush = plat::create_solid_brush(fills[i]);
            const plat::Hgdiobj old_brush = plat::select_object(dc, brush);
            const plat::Hgdiobj old_pen = plat::select_object(dc, plat::get_stock_object(plat::BLACK_PEN));
            plat::rectangle(dc, boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom);
            // The old pen and brush go back before the brush is deleted, as a GDI object must not
            // be deleted while it is selected. The pen is a stock object and the font is borrowed,
            // so neither is deleted here.
            plat::select_object(dc, old_pen);
            plat::select_object(dc, old_brush);
            plat::delete_object(brush);
            plat::Rect text_box = boxes[i];
            plat::draw_text(dc, m_headings[i].c_str(), -1, text_box, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
        }
        plat::select_object(dc, old_font);
    }
    plat::end_paint(hwnd(), &ps);
}

plat::LResult CMachinesUtilizationDlg::OnCtlColor(plat::WParam wparam, plat::LParam lparam) {
    // The default handling comes first: it supplies the brush to return, and the text colour set
    // afterwards is the one that holds.
    const plat::LResult brush = default_proc(plat::WM_CTLCOLORSTATIC, wparam, lparam);
    const int32_t id = static_cast<int32_t>(plat::get_dlg_ctrl_id(static_cast<plat::Hwnd>(lparam)));
    const int32_t offset = id - m_grid.id_base();
    // Cell ids rise by 100 for each row and by 1 for each column, so offset 304 is row 3, column
    // 4. Columns 0 and 4 are the production shares of the two months; ids outside the grid's range
    // keep their colour.
    if (offset >= 0 && offset < 100 * CGrid::MAX_ROWS && (offset % 100 == 0 || offset % 100 == 4))
        plat::set_text_color(static_cast<plat::Hdc>(wparam), kProductionText);
    return brush;
}

void run_machines_utilization(CProductionView& view) {
    if (!view.model()) return;
    CMachinesUtilizationDlg dialog(*view.model(), view.hwnd());
    dialog.do_modal();
}

// ---- Machine Total Load --------------------------------------------------------------------

std::string hours_and_minutes(int32_t minutes) {
    // 125 minutes become 2:05. Hours are not split into days, so 1500 minutes become 25:00.
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    return text;
}

MSGMAP_BEGIN(CMachineTotalLoadDlg, CSimDialog)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CMachineTotalLoadDlg::CMachineTotalLoadDlg(ProductionModel& model, plat::Hwnd parent)
    : CSimDialog(IDD_MACHINE_TOTAL_LOAD, active_view_link(), parent), m_model(model) {
    set_help_context(HELP_MACHINE_TOTAL_LOAD);
}

bool CMachineTotalLoadDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    m_grid.AddColumn("Time to finish existing WO", plat::SS_CENTER);
    m_grid.AddColumn("Time to finish available work", plat::SS_CENTER);
    const int16_t machines = m_model.machine_list.count();
    for (int16_t i = 0; i < machines; ++i) m_grid.AddRow(m_model.machine_list.Get(i)->name);
    const plat::Rect client = plat::client_rect(hwnd());
    m_grid.Create(REPORT_GRID, hwnd(), 10, 10, client.width() - 10, 30 + 22 * machines, 0);
    for (int16_t r = 0; r < m_grid.row_count(); ++r) {
        // Two forward plans per machine, made and freed here.
        int32_t available = 0, total = 0;
        // The available load is returned first but shown second: the total fills column 0, the
        // available work column 1.
        compute_machine_load(m_model, r, available, total);
        m_grid.SetCellText(r, 0, hours_and_minutes(total));
        m_grid.SetCellText(r, 1, hours_and_minutes(available));
    }
    return true;
}

void CMachineTotalLoadDlg::OnPaint() { paint_grid(hwnd(), m_grid); }

void run_machine_total_load(CProductionView& view) {
    if (!view.model()) return;
    // The loads on the machine boxes are brought up to date, and their load display put off,
    // before the dialog shows its own figures.
    view.update_total_load_view();
    CMachineTotalLoadDlg dialog(*view.model(), view.hwnd());
    dialog.do_modal();
}
