/*
 * Copies texts prepared by the caller into a report dialog's controls when it opens.
 */
#include "finance/dialogs/measure_report_dlg.h"

#include "plat/dialog.h"

CMeasureReportDlg::CMeasureReportDlg(int32_t template_id, int32_t help_context, ViewLink* owner_view,
                                     plat::Hwnd parent)
    : CSimDialog(template_id, owner_view, parent) {
    set_help_context(help_context);
}

bool CMeasureReportDlg::on_init_dialog() {
    const bool result = CSimDialog::on_init_dialog();
    // Fields must be filled before opening; later changes to the vector do not reach the controls.
    for (const ReportField& field : fields) plat::set_dlg_item_text(hwnd(), field.id, field.text.c_str());
    return result;
}
