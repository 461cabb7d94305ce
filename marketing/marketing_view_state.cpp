// The marketing view's part of a saved session: the model's state file, and the boxes drawn
// again from what was read.
#include "core/bin_file.h"
#include "marketing/marketing_view.h"

void CMarketingView::save_state(BinFile& file, std::string_view version) {
    if (m_model) m_model->save_state(file, version);
}

bool CMarketingView::check_state(BinFile& file, std::string_view version) {
    return m_model ? m_model->check_state(file, version) : !file.Failed();
}

void CMarketingView::load_state(BinFile& file, std::string_view version) {
    if (!m_model) return;
    m_model->load_state(file, version);
    if (file.Failed()) return;
    show_all_export_tabs();
    m_sales_chart.LoadSeries(m_model->daily_sales);
    draw_all_boxes();
}
