/*
 * Compares the minutes a set of product quantities needs on each machine with the minutes the
 * machine has in a chosen range of days. Quantities come from the marketing side's net demand or
 * from what the user types, and the load grid shows the result as percentages. Typing a quantity,
 * changing the range unit or ticking a held contract updates one piece of state and then runs
 * dlg_production_forecast, which recomputes everything and rewrites both grids. OnCreate must have
 * built the grids and the row-to-product map before on_init_dialog runs the first forecast.
 */
#include "production/dialogs/rough_cut_capacity_dlg.h"

#include <cstdlib>

#include "core/calendar.h"
#include "core/fatal.h"
#include "core/format_text.h"
#include "core/named_list.h"
#include "core/number_text.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "production/dialogs/product_policy_dlgs.h"
#include "production/dialogs/short_values.h"
#include "production/production_model.h"

MSGMAP_BEGIN(CRoughCutCapacityDlg, CGridsDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSG_ENTRY(WM_OPEN_FIRST_CELL, OnOpenFirstCell)
CONTROL_ENTRY(plat::BN_CLICKED, IDC_RCC_DAYS, OnRangeUnit)
CONTROL_ENTRY(plat::BN_CLICKED, IDC_RCC_MONTHS, OnRangeUnit)
CONTROL_RANGE_ENTRY(plat::BN_CLICKED, IDC_RCC_FIRST_HELD, IDC_RCC_FIRST_HELD + 99, OnHeldContract)
CONTROL_RANGE_ENTRY(plat::EN_CHANGE, 0, 0xFFFF, OnEditChange)
MSGMAP_END()

namespace {

// The structure walk takes 16-bit quantities.
constexpr int32_t kWalkedQuantityMax = 65535;

// The clock counts 480-minute days for the computation and is put back on every path.
class ShiftModeGuard {
public:
    // Saves the mode before changing it; the destructor puts it back, so the guard must live as
    // long as the working-day arithmetic that relies on it.
    explicit ShiftModeGuard(ShellClock& clock) : m_clock(clock), m_saved(clock.shift_mode()) {
        m_clock.set_shift_mode(SHIFT_8_HOURS);
    }
    ~ShiftModeGuard() {
        if (m_clock.shift_mode() != m_saved) m_clock.set_shift_mode(m_saved);
    }
    // A copy would restore the mode a second time, at the end of its own life.
    ShiftModeGuard(const ShiftModeGuard&) = delete;
    ShiftModeGuard& operator=(const ShiftModeGuard&) = delete;

private:
    ShellClock& m_clock;
    int16_t m_saved;
};

// The service date of a unit on order: 08:00 on the first of the month `months` after now's.
SimTime service_date(SimTime now, int32_t months) {
    // Counts months from zero so that division carries the year: November plus 3 gives 10 + 3 =
    // 13, which is one year on and month 13 % 12 + 1 = 2, February.
    int32_t month = now.month - 1 + months;
    SimTime date{};
    date.year = static_cast<int16_t>(now.year + month / 12);
    date.month = static_cast<int16_t>(month % 12 + 1);
    date.day = 1;
    date.hour = 8;
    date.minute = 0;
    return date;
}

// The pattern must take exactly one string, since the number is already text with its percent
// sign: 12.5 becomes "12.5%", and "%6s" pads that to six characters.
std::string percent(double value, const char* width_pattern) {
    return format_text(width_pattern, (format_fixed(value, 1) + "%").c_str());
}

}  // namespace

// With a batch of 50, 130 becomes (2 + 1) * 50 = 150, while 100 stays. A batch of zero or less
// means no rounding and also keeps the remainder from dividing by zero.
int32_t round_up_to_batch(int32_t quantity, int32_t batch) {
    if (batch <= 0 || quantity % batch == 0) return quantity;
    return (quantity / batch + 1) * batch;
}

// The largest full multiple of the batch within 16 bits, so that rounding up an accepted quantity
// cannot pass the limit: a batch of 50 gives 1310 * 50 = 65500.
int32_t largest_what_if(int32_t batch) {
    return batch > 0 ? kWalkedQuantityMax / batch * batch : kWalkedQuantityMax;
}

// The search for 'J' skips the first three characters, and the minutes follow the last '='. A line
// such as "1: J12=340" yields job 12 and 340 minutes. When either mark is missing the outputs are
// left untouched.
bool read_job_time_line(const std::string& line, int32_t& job_number, int32_t& minutes) {
    const size_t j = line.find('J', 3);
    const size_t equals = line.rfind('=');
    if (j == std::string::npos || equals == std::string::npos) return false;
    job_number = std::atoi(line.c_str() + j + 1);
    minutes = std::atoi(line.c_str() + equals + 1);
    return true;
}

CRoughCutCapacityDlg::CRoughCutCapacityDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CGridsDialog(IDD_ROUGH_CUT_CAPACITY, owner_view, parent), m_model(model) {
    set_help_context(409);
    add_grid(m_quantities, true);
    add_grid(m_load, false);
    // Indexed by product, not by grid row; -1 means nothing has been typed and the net demand
    // applies.
    m_what_if.assign(static_cast<size_t>(model.products().count()), -1);
    m_held = model.marketing().held_contract_ids();
    m_selected_held = m_held;
}

plat::LResult CRoughCutCapacityDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    MarketingLink& marketing = m_model.marketing();
    m_quantities.AddColumn("Quantity", 0);
    for (int16_t f = 0; f < marketing.family_count(); ++f) {
        for (int16_t p = 0; p < marketing.product_count(f); ++p) {
            const std::string code = marketing.product_code(f, p);
            m_quantities.AddRow(format_text("%c%c", marketing.family_letter(f), code.size() > 1 ? code[1] : ' '));
            // Pushed with each AddRow, so a grid row finds its product here. Rows follow
            // marketing's families, which need not be the order of the model's product list.
            m_row_products.push_back(m_model.find_product(f, p));
        }
    }
    const int32_t rows = static_cast<int32_t>(m_row_products.size());
    m_quantities.Create(RCC_QUANTITY_GRID, hwnd(), 10, 10, 160, 30 + 22 * rows, 1);
    for (const char* column : {"Production", "Setup", "Break", "Total"}) m_load.AddColumn(column, 0);
    auto& machines = m_model.machines();
    for (int16_t m = 0; m < machines.count(); ++m) m_load.AddRow(machines.Get(m)->name);
    const plat::Rect client = plat::client_rect(hwnd());
    m_load.Create(RCC_LOAD_GRID, hwnd(), 190, 30, client.width() - 10, 50 + 20 * machines.count(), 0);
    return 0;
}

bool CRoughCutCapacityDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    plat::set_dlg_item_text(hwnd(), IDC_RCC_RANGE, "6");
    plat::check_radio_button(hwnd(), IDC_RCC_DAYS, IDC_RCC_MONTHS, m_range_unit == 0 ? IDC_RCC_DAYS : IDC_RCC_MONTHS);
    plat::Rect label{};
    const plat::Hwnd label_window = plat::get_dlg_item(hwnd(), IDC_RCC_HOLD_LABEL);
    label = plat::window_rect(label_window);
    plat::Point top_left{label.left, label.top};
    plat::screen_to_client(hwnd(), &top_left);
    // The id carries the index into m_held, which OnHeldContract relies on. Boxes stand 45 apart,
    // so the third is at 140 + 90 = 230, and they start ticked to match m_selected_held.
    for (size_t i = 0; i < m_held.size(); ++i) {
        const uint32_t id = IDC_RCC_FIRST_HELD + static_cast<uint32_t>(i);
        const plat::Hwnd box = plat::create_window(
            0, "BUTTON", format_text("%d", m_held[i]).c_str(),
            plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_AUTOCHECKBOX,
            140 + 45 * static_cast<int32_t>(i), top_left.y, 35, 20, hwnd(), id, nullptr);
        plat::send_message(box, plat::WM_SETFONT, dialog_font(), 0);
        plat::check_dlg_button(hwnd(), id, 1);
    }
    dlg_production_forecast();
    // Posted rather than sent, so the cell editor opens only after this initialisation has
    // returned.
    plat::post_message(hwnd(), WM_OPEN_FIRST_CELL, 0, 0);
    return true;
}

plat::LResult CRoughCutCapacityDlg::OnOpenFirstCell(plat::WParam, plat::LParam) {
    m_quantities.BeginEdit(0, 0);
    return 0;
}

void CRoughCutCapacityDlg::OnEditChange(uint32_t id) {
    // The in-place editor tells of every change of its text, typed or set by a message.
    if (m_quantities.editor() != nullptr && id == static_cast<uint32_t>(static_cast<uint16_t>(m_quantities.id_base())))
        on_quantity_typed();
}

void CRoughCutCapacityDlg::on_quantity_typed() {
    // The forecast sets m_busy while it writes cells. Without this test, a change event raised by
    // those writes would store a computed figure as a typed one.
    if (m_busy) return;
    const int32_t row = m_quantities.edit_row();
    if (row < 0 || row >= static_cast<int32_t>(m_row_products.size())) return;
    const int16_t product = m_row_products[static_cast<size_t>(row)];
    if (product < 0 || product >= static_cast<int16_t>(m_what_if.size())) return;
    const plat::Hwnd editor = m_quantities.editor()->hwnd();
    const std::string text = plat::get_window_text(editor);
    const int32_t typed = parse_int32(text);
    const int32_t most = largest_what_if(batch());
    if (typed > most) {
        // Not taken, and said so: the loads go on showing the last quantity that fits, and the
        // number stays as typed, selected, for the trainee to correct.
        refuse_whole_number(hwnd(), 0, most);
        // The refusal may have closed the editor, so it is tested again before the handle taken
        // above is used.
        if (m_quantities.editor() == nullptr) return;
        plat::send_message(editor, plat::EM_SETSEL, 0, -1);
        return;
    }
    // A negative number must not be stored, as it would read as "nothing typed"; the earlier
    // quantity stands.
    if (typed < 0) return;
    m_what_if[static_cast<size_t>(product)] = typed;
    dlg_production_forecast();
}

int32_t CRoughCutCapacityDlg::batch() const {
    return m_model.wo_batch_multiple > 0 ? m_model.wo_batch_multiple : m_model.wo_batch;
}

void CRoughCutCapacityDlg::OnRangeUnit(uint32_t id) {
    m_quantities.EndEdit();
    m_range_unit = id == IDC_RCC_MONTHS ? 1 : 0;
    int32_t days = parse_int32(plat::get_dlg_item_text(hwnd(), IDC_RCC_RANGE));
    // Six months at 20 working days each make 120 days. A result outside 1 to 999 leaves the
    // previous range and loads in place.
    if (m_range_unit == 1) days *= m_model.clock().working_days_per_month();
    if (days < 1 || days > 999) return;
    m_range_days = static_cast<int16_t>(days);
    dlg_production_forecast();
}

void CRoughCutCapacityDlg::OnHeldContract() {
    m_quantities.EndEdit();
    // Rebuilt from all the boxes, so the handler needs no id and the selection keeps the order of
    // m_held.
    m_selected_held.clear();
    for (size_t i = 0; i < m_held.size(); ++i) {
        if (plat::is_dlg_button_checked(hwnd(), IDC_RCC_FIRST_HELD + static_cast<uint32_t>(i)) == 1)
            m_selected_held.push_back(m_held[i]);
    }
    dlg_production_forecast();
}

int32_t CRoughCutCapacityDlg::available_minutes(int16_t machine_index) const {
    const RMachine& machine = *m_model.machines().Get(machine_index);
    const ShellClock& clock = m_model.clock();
    // Counts unit-days: 20 days with 2 active units give 40, and a unit on order that arrives
    // after 5 working days adds 15, making 55. The caller must hold the shift-mode guard, as the
    // working-day steps depend on the clock's mode.
    int32_t days = m_range_days * static_cast<int32_t>(machine.active_units);
    const SimTime now = clock.now();
    for (int16_t u = 0; u < machine.units.count(); ++u) {
        const RUnit& unit = *machine.units.Get(u);
        if (unit.state != UNIT_ON_ORDER) continue;
        // Working days from today to the service date; a date past the range adds nothing.
        const SimTime service = service_date(now, unit.countdown);
        int32_t waiting = 0;
        // The bound on waiting ends the walk just past the range, however far off the service date
        // is.
        for (SimTime day = now; compare_dates(day, service) == 0 && waiting <= m_range_days; ++waiting)
            day = clock.add_working_days(day, 1);
        if (m_range_days > waiting) days += m_range_days - waiting;
    }
    return days * kRoughCutDayMinutes;
}

void CRoughCutCapacityDlg::dlg_production_forecast() {
    m_busy = true;
    {
        ShiftModeGuard guard(m_model.clock());
        MarketingLink& marketing = m_model.marketing();
        auto& products = m_model.products();
        auto& machines = m_model.machines();
        auto& jobs = m_model.jobs();
        const int32_t batch_size = batch();
        // Products without a market or withdrawn from it keep -1, and their rows show that value.
        m_expected.assign(static_cast<size_t>(products.count()), -1);
        m_minutes.assign(static_cast<size_t>(machines.count()), 0);
        m_available.assign(static_cast<size_t>(machines.count()), 0);
        for (int16_t i = 0; i < products.count(); ++i) {
            int16_t market = -1;
            int16_t item = -1;
            m_model.get_market_product(i, market, item);
            if (market < 0 || marketing.is_product_withdrawn(market, item)) continue;
            int32_t quantity = m_what_if[static_cast<size_t>(i)];
            if (quantity < 0) {
                quantity = static_cast<int32_t>(marketing.get_net_demand(market, item, m_range_days, m_selected_held));
            }
            quantity = round_up_to_batch(quantity, batch_size);
            m_expected[static_cast<size_t>(i)] = quantity;
            const uint16_t walked =
                static_cast<uint16_t>(quantity < 0 ? 0 : quantity > kWalkedQuantityMax ? kWalkedQuantityMax : quantity);
            // A new list for each product, so lines of an earlier product are not added to the
            // loads again.
            NamedList lines(10, 5, 1);
            m_model.job_time_text(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(i), walked}, lines);
            for (int16_t n = 0; n < lines.count(); ++n) {
                int32_t job_number = 0;
                int32_t minutes = 0;
                if (!read_job_time_line(static_cast<const char*>(lines.Get(n)), job_number, minutes)) continue;
                // Job numbers in the text start at 1 and list positions at 0: job 12 is at
                // position 11.
                const RJob* job = job_number >= 1 && job_number <= jobs.count()
                                      ? jobs.Get(static_cast<int16_t>(job_number - 1))
                                      : nullptr;
                if (job == nullptr || job->machine_index < 0 || job->machine_index >= machines.count()) continue;
                m_minutes[static_cast<size_t>(job->machine_index)] += minutes;
            }
        }
        for (int32_t r = 0; r < m_quantities.row_count(); ++r) {
            const int16_t product = m_row_products[static_cast<size_t>(r)];
            const int32_t value = product >= 0 ? m_expected[static_cast<size_t>(product)] : -1;
            m_quantities.SetCellText(r, 0, format_text("%ld", static_cast<long>(value)));
        }
        for (int16_t m = 0; m < machines.count(); ++m) {
            const RMachine& machine = *machines.Get(m);
            const int32_t available = available_minutes(m);
            m_available[static_cast<size_t>(m)] = available;
            if (m >= m_load.row_count()) continue;
            // Dashes stand for a machine without capacity in the range, and leaving here avoids
            // dividing by zero.
            if (available <= 0) {
                for (int32_t c = 0; c < 4; ++c) m_load.SetCellText(m, c, "--");
                continue;
            }
            const double production = static_cast<double>(m_minutes[static_cast<size_t>(m)]) * 100.0 / available;
            double setup = 0;
            double breaks = 0;
            // Setup and breaks are scaled from last month's ratio to production. With shares of
            // 40, 10 and 4 and a production load of 50%, setup is 12.5%, breaks 5% and the total
            // 67.5%. Without production last month both stay at zero.
            if (machine.production_share_last_month != 0.0f) {
                setup = machine.setup_share_last_month / machine.production_share_last_month * production;
                breaks = machine.break_share_last_month / machine.production_share_last_month * production;
            }
            m_load.SetCellText(m, 0, percent(production, "%s"));
            m_load.SetCellText(m, 1, percent(setup, "%s"));
            m_load.SetCellText(m, 2, percent(breaks, "%s"));
            m_load.SetCellText(m, 3, percent(production + setup + breaks, "%6s"));
        }
    }
    m_busy = false;
}

void run_rough_cut_capacity(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model, int16_t range_days,
                            int32_t range_unit) {
    CRoughCutCapacityDlg dialog(owner_view, parent, model);
    // Range and unit must be set before do_modal, because on_init_dialog already uses them for the
    // radio button and the first forecast.
    dialog.m_range_days = range_days;
    dialog.m_range_unit = range_unit;
    dialog.do_modal();
}
