/*
 * Builds the text rows of two lists from the model and loads them into their dialogs. Rows are
 * tab-separated and begin with a tab, so the fields line up with columns taken from header
 * controls in one dialog and with fixed tab stops in the other. The contract rows are built by way
 * of the model's shared offer_list, which is refilled and sorted on the way, while the shipment
 * rows only read the model. Both lists are filled once, as the dialog opens.
 */
#include "marketing/dialogs/contract_list_dlg.h"

#include "core/calendar.h"
#include "core/format_text.h"
#include "core/language.h"
#include "core/window_helpers.h"
#include "marketing/dialogs/contract_texts.h"
#include "marketing/dialogs/header_columns.h"
#include "marketing/marketing_model.h"
#include "plat/controls.h"
#include "plat/dialog.h"

namespace {

constexpr uint32_t kHeaderIds[] = {1224, 1225, 1226, 1227, 1228, 1229, 1215, 1216, 1230};
constexpr int32_t kShipmentTabStops[] = {3, 60, 100};

// Gives the last three of the nine columns, each with its leading tab, so it can follow either a
// full contract row or six bare tabs.
std::string line_fields(const MarketingModel& model, const MrkContract& k, const MrkContractLine& line) {
    return "\t" + line_product_code(model, line) + "\t" + line_quantity_text(k, line) +
           format_text("\t%d", static_cast<int>(line.line_price));
}

}  // namespace

std::vector<std::string> contract_list_rows(MarketingModel& model) {
    // Returns before offer_list is touched, so with nothing active the list keeps its former
    // entries.
    if (model.count_active_contract_lines() == 0) return {"No active contracts"};
    model.offer_list.clear();
    for (int16_t c = 0; c < model.customer_count; ++c)
        for (int16_t k = 0; k < model.customers[c].contract_count; ++k)
            if (model.is_contract_active(c, k)) model.offer_list.push_back({c, k});
    model.sort_new_contracts(0);

    const int16_t order = model.date_order();
    std::vector<std::string> rows;
    for (const ContractRef& ref : model.offer_list) {
        const MrkContract& k = model.contract_at(ref);
        std::string row = format_text("\t%d\t%s\t%s", k.id, model.customers[ref.customer].name,
                                      format_date(k.start_date, order).c_str());
        // A one-time contract has no end date to show, so a dash fills the column and the later
        // fields stay in place.
        row += "\t" + (k.kind == CONTRACT_ONE_TIME ? std::string("  -  ") : format_date(k.end_date, order));
        if (k.kind == CONTRACT_PERIODIC)
            row += "\t" + translate_text(k.period == 0 ? "Weekly" : "Monthly");
        else if (k.kind == CONTRACT_ONE_TIME)
            row += "\t" + translate_text("OneTime  ");
        else
            row += format_text("\tBlanket(%d)", k.drawn_count);
        const std::string weekday = contract_weekday_name(k);
        row += "\t" + (weekday.empty() ? std::string(" - ") : weekday);
        // The contract's own six fields go on its first line only; further lines put six tabs in
        // their place, so product, quantity and price stay in columns seven to nine.
        for (int16_t l = 0; l < k.line_count; ++l) {
            if (l == 0)
                rows.push_back(row + line_fields(model, k, k.lines[l]));
            else
                rows.push_back("\t\t\t\t\t\t" + line_fields(model, k, k.lines[l]));
        }
        if (k.kind == CONTRACT_BLANKET)
            for (const std::string& shipment : model.format_contract_shipments(ref.customer, ref.contract)) rows.push_back(shipment);
        rows.push_back("\t" + std::string(199, '-'));
    }
    return rows;
}

std::vector<std::string> shipment_list_rows(const MarketingModel& model) {
    const MarketingClock& clock = model.clock();
    SimTime today = clock.now();
    // Today is fixed at 8:00 and the later days are counted from it, because orders and deliveries
    // are matched to a day by equality.
    today.hour = 8;
    today.minute = 0;
    std::vector<std::string> rows;
    for (int16_t d = 0; d < kShipmentListDays; ++d) {
        const SimTime day = d == 0 ? today : clock.add_working_days(today, d);
        for (int16_t f = 0; f < model.family_count; ++f) {
            for (int16_t pi = 0; pi < model.families[f].product_count; ++pi) {
                const MrkProduct& p = model.product(f, pi);
                int32_t units = 0;
                // Open-order and loaded contract units are added to today's row only.
                if (d == 0) units += model.get_open_order_units(f, pi) + model.get_loaded_contract_units(f, pi);
                // Open orders are searched only up to the product's qlt: with a qlt of 5, days 0
                // to 5 look at them and days 6 to 65 count contract deliveries alone.
                if (d <= p.qlt) {
                    for (int16_t i = 0; i < model.open_orders.count(); ++i) {
                        const MrkOpenOrder* o = model.open_orders.Get(i);
                        if (o->family != f || o->product != pi) continue;
                        // The order day counts as the first day of the lead time, so a lead time
                        // of 3 falls due two working days after the order.
                        if (clock.add_working_days(o->ordered, static_cast<int16_t>(o->lead_time - 1)) == day) units += o->units;
                    }
                }
                for (int16_t c = 0; c < model.customer_count; ++c) {
                    for (int16_t k = 0; k < model.customers[c].contract_count; ++k) {
                        if (!model.is_contract_active(c, k)) continue;
                        const MrkContract& contract = model.customers[c].contracts[k];
                        // Bounded by both the count and the vector's size, so a count larger than
                        // the stored dates cannot read past the end.
                        for (int16_t n = 0; n < contract.delivery_count && n < static_cast<int16_t>(contract.delivery_dates.size()); ++n) {
                            if (!(contract.delivery_dates[n] == day)) continue;
                            for (int16_t l = 0; l < contract.line_count; ++l)
                                if (contract.lines[l].family == f && contract.lines[l].product == pi)
                                    units += contract.lines[l].quantity;
                        }
                    }
                }
                // A product with nothing due that day gets no row.
                if (units > 0)
                    rows.push_back(format_text("\t%s\t%s\t%d", format_date(day, model.date_order()).c_str(),
                                               model.product_code(f, pi).c_str(), static_cast<int>(units)));
            }
        }
    }
    return rows;
}

MSGMAP_BEGIN(CContractListDlg, CSimDialog)
MSG_ENTRY(plat::WM_CREATE, OnCreate)
MSGMAP_END()

CContractListDlg::CContractListDlg(MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_CONTRACT_LIST, owner_view, parent), m_model(model) {
    set_help_context(101);
}

plat::LResult CContractListDlg::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // Returning -1 from WM_CREATE makes Windows abandon the window, so a failure in the base is
    // passed on.
    if (CSimDialog::OnCreate(wparam, lparam) == -1) return -1;
    // Created with an empty rectangle; on_init_dialog moves it over its placeholder.
    m_list.Create(IDC_CONTRACT_LIST, hwnd(), plat::Rect{});
    return 0;
}

bool CContractListDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    place_over_item(hwnd(), m_list.hwnd(), IDC_CONTRACT_LIST_PLACE);
    // Read after the list is placed, since the columns are worked out from the header controls and
    // the list window together.
    const std::vector<int32_t> columns = header_columns(hwnd(), m_list.hwnd(), kHeaderIds);
    m_list.SetColumns(static_cast<int32_t>(columns.size()), columns.data());
    m_list.m_font = interface_font();
    for (const std::string& row : contract_list_rows(m_model)) m_list.AddRow(row, 0);
    m_list.UpdateScrollRange();
    return true;
}

CShipmentListDlg::CShipmentListDlg(const MarketingModel& model, ViewLink* owner_view, plat::Hwnd parent)
    : CSimDialog(IDD_SHIPMENT_LIST, owner_view, parent), m_model(model) {
    set_help_context(111);
}

bool CShipmentListDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    // The 3 must match the number of tab stops. They are in dialog units, and the leading tab puts
    // the date at 3, the product code at 60 and the units at 100.
    plat::send_dlg_item_message(hwnd(), IDC_SHIPMENT_LIST, plat::LB_SETTABSTOPS, 3,
                                reinterpret_cast<plat::LParam>(kShipmentTabStops));
    for (const std::string& row : shipment_list_rows(m_model))
        plat::send_dlg_item_message(hwnd(), IDC_SHIPMENT_LIST, plat::LB_ADDSTRING, 0,
                                    reinterpret_cast<plat::LParam>(row.c_str()));
    return true;
}
