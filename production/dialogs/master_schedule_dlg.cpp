/*
 * The dialog lists the production orders, one row each, in an order chosen by radio buttons, and
 * opens the diagram of a selected row's work order. Fill does the work: it brings buffer
 * penetration and the quantities still to make up to date in the model, gets a sorted list of
 * order indexes, and turns each order into a row of tab-separated text. The orders themselves are
 * never moved. OnShowWO finds the work order again from the text of the row, so the layout of
 * schedule_row and the lookup there belong together.
 */
#include "production/dialogs/master_schedule_dlg.h"

#include <cstdlib>

#include "controls/dialog_host.h"
#include "core/calendar.h"
#include "core/language.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "production/dialogs/production_dialogs.h"
#include "production/list_lookup.h"
#include "production/production_model.h"
#include "production/production_view.h"

namespace {

// The largest int16_t value, used as a year so that an order without a due date compares later
// than any real one.
constexpr int16_t kNeverDue = 32767;
// The sequence is that of the columns in schedule_row, not of the ids: the last two are out of
// numerical order.
const uint32_t kHeadings[] = {1215, 1216, 1217, 1218, 1219, 1221, 1220};

// Only the letters A to Z are folded; other characters must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A work order for a job item ends with that job, one for a product with the product's last job.
// The result is null when either lookup fails, and callers must test for it.
const RJob* final_job(const ProductionModel& model, const RWork_Order& wo) {
    if (wo.item_class == WO_CLASS_JOB_ITEM) return item_or_null(model.job_list, wo.item);
    const RProduct* p = item_or_null(model.product_list, wo.item);
    return p ? item_or_null(model.job_list, p->last_job) : nullptr;
}

// Market -1 means that item is already a product index; otherwise the product is found from the
// market and the item together.
int16_t product_index_of(const ProductionModel& model, const ProductionOrder& o) {
    return o.market == -1 ? o.item : model.find_product(o.market, o.item);
}

SimTime due_date(const ProductionModel& model, const ProductionOrder& o) {
    if (o.type == ORDER_MANUAL || o.type == ORDER_FORECAST) {
        SimTime never = o.created;
        never.year = kNeverDue;
        return never;
    }
    // The day of creation counts as the first day, so an order with 5 days falls due 4 working
    // days after it.
    return model.clock().add_working_days(o.created, static_cast<int16_t>(o.days - 1));
}

bool ranks_before(const ProductionModel& model, int32_t mode, int16_t j, int16_t i) {
    const ProductionOrder& a = *model.orders.Get(j);
    const ProductionOrder& b = *model.orders.Get(i);
    switch (mode) {
    case SORT_WO:
        // Orders without a work order go to the end. Orders that share one number are ranked by
        // their place in the order list.
        if (!a.work_order) return false;
        if (!b.work_order) return true;
        if (a.work_order->number != b.work_order->number) return a.work_order->number < b.work_order->number;
        return j < i;
    case SORT_PRODUCT: {
        // The higher item_class comes first, then the lower product or job index, and equal items
        // keep to their place in the order list.
        if (a.item_class != b.item_class) return a.item_class > b.item_class;
        const int16_t ka = a.item_class == 2 ? model.find_product(a.market, a.item) : a.item;
        const int16_t kb = b.item_class == 2 ? model.find_product(b.market, b.item) : b.item;
        if (ka != kb) return ka < kb;
        return j < i;
    }
    case SORT_DUE: return compare_dates(due_date(model, a), due_date(model, b)) == 0;
    default: return false;
    }
}

}  // namespace

void write_left_quantities(ProductionModel& model) {
    for (int16_t w = 0; w < model.work_order_list.count(); ++w) {
        RWork_Order* wo = model.work_order_list.Get(w);
        if (!wo) continue;
        // The whole quantity counts as made unless the final job's machine has a waiting entry
        // with a record; then the produced count of that record is used.
        int32_t made = wo->quantity;
        const RJob* job = final_job(model, *wo);
        if (job && job->machine) {
            const RWaiting_WO_Data* entry = job->machine->find_waiting_entry(job, wo);
            if (entry && entry->record) made = entry->record->produced;
        }
        for (int16_t r = 0; r < wo->requests.count(); ++r) {
            ProductionOrder* o = wo->requests.Get(r);
            if (!o) continue;
            // What is made is handed to the requests in their listed order. With 12 made and
            // requests of 10 and 5, the first has 0 left and passes on 2, and the second has 3
            // left. An exact match takes the other branch, which leaves 0 and passes on nothing.
            if (o->quantity < made) {
                o->scratch = 0;
                made -= o->quantity;
            } else {
                o->scratch = static_cast<int16_t>(o->quantity - made);
                made = 0;
            }
        }
    }
    // The loop above reaches orders only through work orders, so those without one are set here,
    // with everything still to make.
    for (int16_t i = 0; i < model.orders.count(); ++i) {
        ProductionOrder* o = model.orders.Get(i);
        if (o && !o->work_order) o->scratch = o->quantity;
    }
}

std::vector<int16_t> schedule_order(const ProductionModel& model, int32_t mode) {
    const int16_t n = model.orders.count();
    std::vector<int16_t> at(static_cast<size_t>(n));
    // Indexes are sorted in place of the orders. Each position is swapped with any later one that
    // ranks before it: work order numbers 7, 3 and none give 1, 0, 2. A mode that ranks_before
    // does not know leaves the list order as it is.
    for (int16_t k = 0; k < n; ++k) at[static_cast<size_t>(k)] = k;
    for (int16_t i = 0; i < n; ++i) {
        for (int16_t j = mode == SORT_DUE ? static_cast<int16_t>(i + 1) : i; j < n; ++j) {
            if (ranks_before(model, mode, at[static_cast<size_t>(j)], at[static_cast<size_t>(i)]))
                std::swap(at[static_cast<size_t>(i)], at[static_cast<size_t>(j)]);
        }
    }
    return at;
}

std::string schedule_row(const ProductionModel& model, const ProductionOrder& o) {
    std::string name;
    if (o.item_class == 2) {
        const RProduct* p = item_or_null(model.product_list, product_index_of(model, o));
        if (p) name = p->name;
    } else if (const RJob* job = item_or_null(model.job_list, o.item)) {
        name = job->name;
    }
    const int16_t order = model.clock().date_order();
    const std::string due = o.type == ORDER_MANUAL ? "********" : format_date(due_date(model, o), order);
    const RWork_Order* wo = o.work_order;
    // The scratch field holds the quantity left only after write_left_quantities has run, which
    // Fill sees to before it builds rows.
    const int16_t left = wo ? o.scratch : o.quantity;
    return "\t" + name + "\t" + std::to_string(o.quantity) + "\t" + std::to_string(left) + "\t" +
           format_date(o.created, order) + "\t" + due + "\t" + std::to_string(wo ? wo->buffer_penetration : 0) + "\t" +
           (wo ? wo->name : std::string("****"));
}

// Lateness counts only once there is a work order, but a priority above 0 marks the row with or
// without one.
bool schedule_row_late(const ProductionOrder& o) { return (o.work_order && o.work_order->lateness > 0) || o.priority > 0; }

// ---- the dialog ----------------------------------------------------------------------------

CMasterProductionScheduleDlg::CMasterProductionScheduleDlg(CProductionView& view)
    : CSimDialog(IDD_MASTER_PRODUCTION_SCHEDULE, active_view_link(), view.hwnd()), m_view(view), m_model(*view.model()) {
    set_help_context(HELP_MASTER_PRODUCTION_SCHEDULE);
}

bool CMasterProductionScheduleDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    const plat::Hwnd area = plat::get_dlg_item(hwnd(), IDC_SCHEDULE_LIST_AREA);
    const plat::Rect outer = plat::window_rect(area);
    plat::Point corners[2] = {{outer.left, outer.top}, {outer.right, outer.bottom}};
    // The window rectangle is in screen coordinates, while a child window is placed in those of
    // the dialog's client area.
    plat::map_window_points(0, hwnd(), corners, 2);
    const plat::Rect place{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    m_list.Create(IDC_SCHEDULE_LIST, hwnd(), place);
    int32_t columns[7] = {};
    for (int c = 0; c < 7; ++c) {
        const plat::Rect heading = plat::window_rect(plat::get_dlg_item(hwnd(), kHeadings[c]));
        // Both edges are still screen coordinates here, so their difference needs no mapping.
        columns[c] = heading.left - outer.left;
    }
    m_list.SetColumns(7, columns);
    m_list.m_font = dialog_font();
    // The first filling and the radio checked below must name the same order, as checking it this
    // way does not call Fill.
    Fill(SORT_TIME);
    plat::check_radio_button(hwnd(), IDC_SORT_TIME, IDC_SORT_DUE, IDC_SORT_TIME);
    return true;
}

void CMasterProductionScheduleDlg::Fill(int32_t mode) {
    const plat::Hcursor previous = plat::set_cursor(plat::load_cursor(plat::IDC_WAIT));
    m_list.ResetContent();
    // Both calls write into the model, and schedule_row reads their results, so they have to come
    // before any row is built.
    m_model.compute_buffer_penetration();
    write_left_quantities(m_model);
    if (m_model.orders.count() == 0) {
        m_list.AddRow(" No orders", 0);
    } else {
        for (int16_t k : schedule_order(m_model, mode)) {
            const ProductionOrder& o = *m_model.orders.Get(k);
            m_list.AddRow(schedule_row(m_model, o), schedule_row_late(o) ? 1 : 0);
        }
    }
    m_list.UpdateScrollRange();
    plat::invalidate_rect(m_list.hwnd(), nullptr, true);
    plat::set_cursor(previous);
}

bool CMasterProductionScheduleDlg::on_command(plat::WParam wparam, plat::LParam lparam) {
    const uint16_t id = plat::loword(wparam);
    if (plat::hiword(wparam) == plat::BN_CLICKED) {
        if (id >= IDC_SORT_TIME && id <= IDC_SORT_DUE) {
            // The mode is the button's distance from IDC_SORT_TIME, so the sort buttons and the
            // sort modes must run in the same sequence. A click that leaves the button unchecked
            // fills nothing.
            if (plat::is_dlg_button_checked(hwnd(), id) == 1) Fill(static_cast<int32_t>(id - IDC_SORT_TIME) + SORT_TIME);
            return true;
        }
        if (id == IDC_SHOW_WO) {
            OnShowWO();
            return true;
        }
    }
    return CSimDialog::on_command(wparam, lparam);
}

void CMasterProductionScheduleDlg::OnShowWO() {
    const int32_t selected = m_list.GetCurSel();
    if (selected < 0) {
        message_box_tr(hwnd(), "No Item selected!", "Voska Application", plat::MB_OK);
        return;
    }
    std::string row;
    m_list.GetRowText(selected, row);
    // The work order name is the last column, so it is whatever follows the last tab. The line
    // shown for an empty list has no tab and gives an empty name.
    const size_t last_tab = row.rfind('\t');
    const std::string name = last_tab == std::string::npos ? std::string() : row.substr(last_tab + 1);
    int16_t found = -1;
    // Four asterisks are what schedule_row writes for an order without a work order, so no search
    // is made for them. Otherwise the first work order with the same name wins, regardless of
    // case.
    if (name != "****") {
        for (int16_t w = 0; w < m_model.work_order_list.count() && found < 0; ++w)
            if (same_ignoring_case(m_model.work_order_list.Get(w)->name, name)) found = w;
    }
    if (found < 0) {
        message_box_tr(hwnd(), "WO not created yet for this order", nullptr, plat::MB_OK);
        return;
    }
    // The diagram is given the index in the work order list, not the row number, which changes
    // with the sorting.
    m_view.dialog_runs().run_wo_diagram(m_view, found);
}

void run_master_production_schedule(CProductionView& view) {
    if (!view.model()) return;
    CMasterProductionScheduleDlg dialog(view);
    dialog.do_modal();
}
