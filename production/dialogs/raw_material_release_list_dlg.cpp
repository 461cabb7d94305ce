/*
 * Fills a modal list with one line for each raw-material transport job of the model, giving its
 * order, product, material, destination, quantity and release text. The lines are built once, as
 * the dialog opens, and the run function returns when it is closed.
 */
#include "production/dialogs/raw_material_release_list_dlg.h"

#include "core/calendar.h"
#include "core/format_text.h"
#include "plat/dialog.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/work_order_product.h"
#include "production/production_model.h"
#include "production/transport.h"

// The two marker values are tested before any arithmetic, as they are not points on the minute
// counter. A release minute already reached gives the clock's present date, since only a positive
// distance moves it: with the counter at 1000, a release of 1500 lies 500 minutes ahead.
std::string release_text(const ProductionModel& model, int32_t release) {
    if (release == RELEASE_NOW) return "Immediate";
    if (release == RELEASE_HELD) return "*********";
    const ShellClock& clock = model.clock();
    SimTime date = clock.now();
    const int32_t ahead = release - clock.minute_counter();
    if (ahead > 0) {
        if (clock.shift_mode() == SHIFT_24_HOURS) {
            date = minutes_to_date(date_to_minutes(date) + ahead);
        } else {
            // One step per minute, so a release 2400 minutes ahead takes 2400 calls; plain
            // addition would also count minutes outside working time.
            for (int32_t n = 0; n < ahead; ++n) date = clock.add_working_minute(date);
        }
    }
    return format_date(date, clock.date_order());
}

CRawMaterialReleaseListDlg::CRawMaterialReleaseListDlg(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model)
    : CSimDialog(IDD_RAW_MATERIAL_RELEASE_LIST, owner_view, parent), m_model(model) {
    set_help_context(424);
}

bool CRawMaterialReleaseListDlg::on_init_dialog() {
    CSimDialog::on_init_dialog();
    list_tab_stops(hwnd(), IDC_RELEASE_LIST, {8, 35, 60, 86, 114, 143});
    const auto& jobs = m_model.transport().jobs;
    for (int16_t i = 0; i < jobs.count(); ++i) {
        const RTransport_Job& job = *jobs.Get(i);
        if (job.source_kind != SOURCE_RAW_MATERIAL) continue;
        // The source order only stands in when there is no destination order. With neither, order
        // and product both show asterisks; an order whose product is not found leaves the product
        // blank.
        const RWork_Order* wo = job.destination_wo != nullptr ? job.destination_wo : job.source_wo;
        std::string product = "***";
        if (wo != nullptr) {
            const int16_t index = work_order_product(m_model, *wo);
            product = index >= 0 ? m_model.product_list.Get(index)->name : "";
        }
        list_add(hwnd(), IDC_RELEASE_LIST,
                 format_text("\t%4s\t%3s\t%3s\t%3s\t%3d\t%s", wo != nullptr ? wo->name.c_str() : "***", product.c_str(),
                             m_model.get_item_name(ITEM_RAW_MATERIAL, job.item_index).c_str(),
                             m_model.get_item_name(ITEM_JOB_OUTPUT, job.destination_index).c_str(),
                             static_cast<int>(job.quantity), release_text(m_model, job.release).c_str()));
    }
    return true;
}

void run_raw_material_release_list(ViewLink* owner_view, plat::Hwnd parent, ProductionModel& model) {
    CRawMaterialReleaseListDlg dialog(owner_view, parent, model);
    dialog.do_modal();
}
