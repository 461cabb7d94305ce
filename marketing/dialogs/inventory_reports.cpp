/*
 * Turns the marketing model's stock, loss and shipment figures into ReportTable values and shows
 * them in dialogs. The table functions only read the model; the sales-report dialogs get their
 * finished table in the constructor, so such a report is a snapshot taken before it opens. Due
 * Shipments instead builds its grid once and refills the cells whenever another product is
 * selected. The past-due pop-up is modeless: its constructor creates the window, fills it and
 * writes the log records, and it belongs to the marketing view until on_cancel makes it delete
 * itself.
 */
#include "marketing/dialogs/inventory_reports.h"

#include "core/calendar.h"
#include "core/decision_log.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/number_text.h"
#include "core/window_helpers.h"
#include "marketing/marketing_model.h"
#include "marketing/marketing_view.h"
#include "plat/control_styles.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/window.h"

namespace {

constexpr int32_t kGridId = 12;
constexpr int32_t kRowHeight = 22;
constexpr int32_t kBelowMonthNotes = 30;
constexpr int32_t kRedLineHelp = 103;
constexpr int32_t kDueShipmentsRowHeader = 70;
constexpr int32_t kComingDays = 5;

// Rows of the products still sold, families and products in order, headed by their codes.
template <typename Fn>
ReportTable active_product_rows(const MarketingModel& model, std::vector<std::string> columns, Fn cells) {
    // The callback must return its cells in the order of the columns and as many of them; nothing
    // here compares the two.
    ReportTable table;
    table.columns = std::move(columns);
    model.for_each_active_product([&](int16_t f, int16_t p, const MrkProduct& product) {
        table.rows.push_back({model.product_code(f, p), cells(f, p, product)});
    });
    return table;
}

// A quantity over last month's daily sales; 0 for a product that sold nothing.
float in_days(float units, float daily_sales) { return daily_sales > 0 ? units / daily_sales : 0.0f; }

std::string whole(int32_t v) { return format_text("%d", static_cast<int>(v)); }

}  // namespace

ReportTable red_line_statistics_table(const MarketingModel& model) {
    const std::vector<int16_t> months = last_12_months(model.clock().now().month);
    std::vector<std::string> columns;
    // Entries 6 to 11 are the second half of the twelve months. The rows below take every entry of
    // red_series, so that series has to run over the same six months in the same order.
    for (size_t i = 6; i < 12; ++i) columns.push_back(month_name(months[i], 0));
    return active_product_rows(model, columns, [](int16_t, int16_t, const MrkProduct& p) {
        std::vector<std::string> cells;
        for (float fraction : p.red_series) cells.push_back(format_fixed(fraction, 2));
        return cells;
    });
}

ReportTable inventory_losses_table(const MarketingModel& model) {
    const std::string units = translate_text("(un)");
    return active_product_rows(model, {"Current Year", "LastYear"}, [&](int16_t, int16_t, const MrkProduct& p) {
        return std::vector<std::string>{whole(p.year_shelf_losses) + units, whole(p.last_year_shelf_losses) + units};
    });
}

ReportTable inventory_by_days_table(const MarketingModel& model) {
    return active_product_rows(
        model, {"Sold Last Month (U/D)", "Inventory", "Inventory ( U/D)", "Yearly Avg. Sales"},
        [&](int16_t f, int16_t pi, const MrkProduct& p) {
            // Days of stock are cut to whole days, not rounded: 50 units at 8 a day are 6.25 and
            // show as 6. A product without daily sales shows 0 days, however much it has in stock.
            const int16_t stock = model.get_stock(f, pi);
            float year = 0;
            for (float units : p.units_series) year += units;
            return std::vector<std::string>{format_fixed(p.avg_daily_units, 0), whole(stock),
                                            whole(static_cast<int32_t>(in_days(stock, p.avg_daily_units))),
                                            format_fixed(year / 12.0f, 0)};
        });
}

ReportTable inventory_policies_table(const MarketingModel& model) {
    // Make to order has a single figure, the safety stock. Both other modes fall through to the
    // three levels below. In either table a level reads 0 when the product has no daily sales,
    // even if the level itself is set.
    if (model.link_mode == MODE_MAKE_TO_ORDER)
        return active_product_rows(model, {"Safety Stock (U/D)"}, [](int16_t, int16_t, const MrkProduct& p) {
            return std::vector<std::string>{format_fixed(in_days(p.safety_stock, p.avg_daily_units), 0)};
        });
    return active_product_rows(model, {"Max Level (U/D)", "Order Level (U/D)", "Red Line Level (U/D)"},
                               [](int16_t, int16_t, const MrkProduct& p) {
                                   return std::vector<std::string>{
                                       format_fixed(in_days(p.max_level, p.avg_daily_units), 0),
                                       format_fixed(in_days(p.order_level, p.avg_daily_units), 0),
                                       format_fixed(in_days(p.red_level, p.avg_daily_units), 0)};
                               });
}

// Walks the open orders and then the loaded deliveries, adding the units of this product to the
// column of their day. compare_dates answering 1 is taken as the same day and 2 as beyond it. Only
// working days are counted, so a weekend does not use up a column.
ReportTable due_shipments_table(const MarketingModel& model, int16_t family, int16_t product_index) {
    const MarketingClock& clock = model.clock();
    SimTime today = clock.now();
    // All the coming dates are derived from this one morning hour, so the time of day at which the
    // report is opened does not shift them.
    today.hour = 8;
    today.minute = 0;
    SimTime coming[kComingDays + 1];
    // coming[0] is zero working days ahead and coming[5] five, hence one entry more than there are
    // day columns.
    for (int16_t i = 0; i <= kComingDays; ++i) coming[i] = clock.add_working_days(today, i);
    int32_t customers[kComingDays + 1] = {};  // columns "1" to "5", then "More"
    int32_t clients[kComingDays + 1] = {};
    for (int16_t i = 0; i < model.open_orders.count(); ++i) {
        const MrkOpenOrder& o = *model.open_orders.Get(i);
        if (o.family != family || o.product != product_index) continue;
        // One day less than the lead time, to fit the zero-based columns: an order placed today
        // with lead time 3 falls on coming[2], which is column "3".
        const SimTime due = clock.add_working_days(o.ordered, static_cast<int16_t>(o.lead_time - 1));
        for (int16_t d = 0; d < kComingDays; ++d)
            if (compare_dates(due, coming[d]) == 1) customers[d] += o.units;
        // The full lead time is used here against coming[5], so the columns join without overlap.
        // For orders placed today, lead time 5 matches coming[4] and goes to column "5", while
        // lead time 6 is past coming[5] and goes to "More".
        if (compare_dates(clock.add_working_days(o.ordered, o.lead_time), coming[kComingDays]) == 2)
            customers[kComingDays] += o.units;
    }
    for (const MrkLoadedDelivery& delivery : model.loaded_deliveries) {
        for (int16_t l = 0; l < delivery.line_count; ++l) {
            const auto& line = delivery.lines[l];
            if (line.family != family || line.product != product_index) continue;
            // A delivery carries its own date, so it is matched directly from coming[1] on and
            // stored one place lower: the next working day is column "1".
            for (int16_t d = 1; d <= kComingDays; ++d)
                if (compare_dates(delivery.delivery_date, coming[d]) == 1) clients[d - 1] += line.units;
            if (compare_dates(delivery.delivery_date, coming[kComingDays]) == 2) clients[kComingDays] += line.units;
        }
    }
    ReportTable table;
    table.columns = {"1", "2", "3", "4", "5", "More", "Late"};
    ReportTable::Row customer_row{"Customers", {}}, client_row{"Clients", {}};
    for (int i = 0; i <= kComingDays; ++i) {
        customer_row.cells.push_back(whole(customers[i]));
        client_row.cells.push_back(whole(clients[i]));
    }
    // The loop above gives six cells for seven columns; the seventh comes from the model's own
    // unit counts.
    customer_row.cells.push_back(whole(model.get_open_order_units(family, product_index)));
    client_row.cells.push_back(whole(model.get_loaded_contract_units(family, product_index)));
    table.rows = {customer_row, client_row};
    return table;
}

ReportTable past_due_inventory_table(const MarketingModel& model) {
    ReportTable table;
    table.columns = {"Lost Units"};
    // Goes over every product of every family, not only those still sold, so a loss on a withdrawn
    // product is listed too.
    for (int16_t f = 0; f < model.family_count; ++f) {
        for (int16_t p = 0; p < model.families[f].product_count; ++p) {
            const int16_t units = model.shelf_loss_today[f][p];
            if (units == 0) continue;
            // A negative figure still gets its row, but with dashes in place of a number.
            table.rows.push_back({model.product_code(f, p), {units > 0 ? format_text("%3d", units) : " --- "}});
        }
    }
    return table;
}

// ---- the modal reports

CRedLineStatisticsDlg::CRedLineStatisticsDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_RED_LINE_STATISTICS, red_line_statistics_table(model), kRedLineHelp, owner_view) {}

CInventoryLossesDlg::CInventoryLossesDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_INVENTORY_LOSSES, inventory_losses_table(model), 0, owner_view) {
    m_grid_top = kBelowMonthNotes;
}

CInventoryPoliciesDlg::CInventoryPoliciesDlg(const MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSalesReportDlg(IDD_INVENTORY_POLICIES, inventory_policies_table(model), 0, owner_view, parent) {
    m_grid_top = kBelowMonthNotes;
}

MSGMAP_BEGIN(CInventoryByDaysOfSalesDlg, CSalesReportDlg)
COMMAND_ENTRY(IDC_INVENTORY_POLICIES, OnPolicies)
MSGMAP_END()

CInventoryByDaysOfSalesDlg::CInventoryByDaysOfSalesDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSalesReportDlg(IDD_INVENTORY_BY_DAYS, inventory_by_days_table(model), 0, owner_view), m_model(model) {
    m_grid_top = kBelowMonthNotes;
}

void CInventoryByDaysOfSalesDlg::OnPolicies() {
    // The second report is a local object: do_modal returns only once it is closed, and this
    // report, passed as its parent, stays open beneath it.
    CInventoryPoliciesDlg policies(m_model, owner_view(), hwnd());
    policies.do_modal();
}

// ---- Due Shipments

MSGMAP_BEGIN(CDueShipmentsDlg, CSimDialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
CONTROL_ENTRY(plat::LBN_SELCHANGE, IDC_DUE_SHIPMENTS_PRODUCTS, OnSelectProduct)
MSGMAP_END()

CDueShipmentsDlg::CDueShipmentsDlg(const MarketingModel& model, ViewLink* owner_view)
    : CSimDialog(IDD_DUE_SHIPMENTS, owner_view, 0), m_model(model) {}

bool CDueShipmentsDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // This table only supplies the headings; its cells are not copied. Columns and rows are added
    // before Create, and the first real figures come from OnSelectProduct at the end.
    const ReportTable blank = due_shipments_table(m_model, -1, -1);
    for (const std::string& column : blank.columns) m_grid.AddColumn(column, static_cast<int16_t>(plat::SS_RIGHT));
    for (const ReportTable::Row& row : blank.rows) m_grid.AddRow(row.header);
    m_grid.m_row_header_width = kDueShipmentsRowHeader;
    const plat::Rect client = plat::client_rect(hwnd());
    m_grid.Create(kGridId, hwnd(), 60, 10, client.width() - 10, client.height() - 40, 0);
    // OnSelectProduct uses the list position as an index into product_codes(), so the list box has
    // to keep the codes in the order they are added here.
    for (const std::string& code : m_model.product_codes())
        plat::send_dlg_item_message(hwnd(), IDC_DUE_SHIPMENTS_PRODUCTS, plat::LB_ADDSTRING, 0,
                                    reinterpret_cast<plat::LParam>(code.c_str()));
    plat::send_dlg_item_message(hwnd(), IDC_DUE_SHIPMENTS_PRODUCTS, plat::LB_SETCURSEL, 0, 0);
    OnSelectProduct();
    return true;
}

// Goes from list position to code and from code to indices. With no selection the position is
// negative and the grid keeps what it shows.
void CDueShipmentsDlg::OnSelectProduct() {
    const int index = static_cast<int>(plat::send_dlg_item_message(hwnd(), IDC_DUE_SHIPMENTS_PRODUCTS, plat::LB_GETCURSEL));
    const std::vector<std::string> codes = m_model.product_codes();
    if (index < 0 || static_cast<size_t>(index) >= codes.size()) return;
    int16_t f = -1, p = -1;
    if (m_model.find_product(codes[static_cast<size_t>(index)], f, p)) show_product(f, p);
}

// Only cell texts are replaced. The grid was shaped in on_init_dialog from the same table
// function, so rows and columns agree for any product.
void CDueShipmentsDlg::show_product(int16_t family, int16_t product_index) {
    const ReportTable table = due_shipments_table(m_model, family, product_index);
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].cells.size(); ++c)
            m_grid.SetCellText(static_cast<int32_t>(r), static_cast<int32_t>(c), table.rows[r].cells[c]);
}

void CDueShipmentsDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    m_grid.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

// ---- Past Due Inventory

MSGMAP_BEGIN(CPastDueInventoryDlg, plat::Dialog)
MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CPastDueInventoryDlg::CPastDueInventoryDlg(CMarketingView& view, const MarketingModel& model)
    : plat::Dialog(IDD_PAST_DUE_INVENTORY, 0), m_view(view) {
    // When the window cannot be created the object stays without one, and no loss is logged.
    if (!create()) return;
    plat::set_window_text(hwnd(), translate_text(plat::get_window_text(hwnd())).c_str());
    translate_dialog(hwnd());
    const ReportTable table = past_due_inventory_table(model);
    for (const std::string& column : table.columns) m_grid.AddColumn(column, static_cast<int16_t>(plat::SS_RIGHT));
    for (const ReportTable::Row& row : table.rows) m_grid.AddRow(row.header);
    const int32_t rows = static_cast<int32_t>(table.rows.size());
    const plat::Rect client = plat::client_rect(hwnd());
    // The last two arguments are the right and bottom edges. Three rows give a bottom of 3 * 22 +
    // 30 = 96, which is 86 below the top edge at 10: 66 for the rows and 20 over.
    m_grid.Create(kGridId, hwnd(), 10, 10, client.width() - 10, kRowHeight * rows + 30, 0);
    for (int32_t r = 0; r < rows; ++r) {
        const ReportTable::Row& row = table.rows[static_cast<size_t>(r)];
        m_grid.SetCellText(r, 0, row.cells[0]);
    }
    // The same test as in past_due_inventory_table, so each row shown has one log record. The
    // record holds the plain number even where the row shows dashes.
    for (int16_t f = 0; f < model.family_count; ++f)
        for (int16_t p = 0; p < model.families[f].product_count; ++p)
            if (model.shelf_loss_today[f][p] != 0)
                log_event("Mrk", "InventoryLost", model.product_code(f, p), whole(model.shelf_loss_today[f][p]), "", 0, 0);
    center_window_offset(hwnd(), 60, 60);
}

// Covers the case where the owner deletes the pop-up. m_owns_itself is then still false, so
// destroying the window does not lead to a second delete.
CPastDueInventoryDlg::~CPastDueInventoryDlg() {
    if (hwnd() != 0) plat::destroy_window(hwnd());
}

void CPastDueInventoryDlg::on_cancel() {
    // At once: the view lets go of the pop-up, which then goes with its window.
    m_view.popup_destroyed(POPUP_INVENTORY);
    // The order matters: the view must have given up its ownership before the flag is set, and the
    // flag must be set before the window goes, because post_nc_destroy reads it. No member may be
    // used after destroy_window.
    m_owns_itself = true;
    plat::destroy_window(hwnd());
}

void CPastDueInventoryDlg::post_nc_destroy() {
    if (m_owns_itself) delete this;
}

void CPastDueInventoryDlg::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    m_grid.Paint(dc);
    plat::end_paint(hwnd(), &ps);
}

// Gives null when the view has no model. If window creation failed, the object is still returned,
// only without being shown.
std::unique_ptr<plat::Wnd> make_past_due_inventory(CMarketingView& view, int16_t) {
    if (!view.model()) return nullptr;
    auto popup = std::make_unique<CPastDueInventoryDlg>(view, *view.model());
    if (popup->hwnd()) plat::show_window(popup->hwnd(), plat::SW_SHOWNOACTIVATE);
    return popup;
}
