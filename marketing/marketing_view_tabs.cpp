// The tab strips above exported products' boxes: "Home" and the export market, switching the
// box between the two sets of figures.
#include "controls/gfx_palette.h"
#include "core/scaling.h"
#include "marketing/marketing_view.h"

namespace {

constexpr int32_t kStripHeight = 16;
constexpr int16_t kBoxWidth = 120;

}  // namespace

// Creates the strip at the first request and hands back the same one afterwards; m_product_windows
// owns it, so callers must not delete it. The slot is checked before the array is indexed, and an
// unknown slot gives null.
CTabStrip* CMarketingView::get_product_window(int16_t family, int16_t product_index) {
    if (!m_model || !m_model->find_product_slot(family, product_index)) return nullptr;
    std::unique_ptr<CTabStrip>& strip = m_product_windows[family][product_index];
    if (!strip) {
        const MrkProduct& p = m_model->product(family, product_index);
        // The strip stands on the top edge of the box. Its width is scaled, its height of 16 is
        // not.
        const plat::Rect rect{p.box_x, p.box_y - kStripHeight, p.box_x + scale_x(kBoxWidth), p.box_y};
        strip = std::make_unique<CTabStrip>(hwnd(), rect, p.code, gfx_color(m_model->families[family].colour));
    }
    return strip.get();
}

void CMarketingView::show_export_tabs(int16_t family, int16_t product_index) {
    if (!m_model || !hwnd()) return;
    const MrkExportLine* line = m_model->export_line(family, product_index);
    if (!line) return;
    // Must be read before get_product_window, which fills the pointer; read afterwards, it would
    // be false and "Home" would not be added.
    const bool created = !m_product_windows[family][product_index];
    CTabStrip* strip = get_product_window(family, product_index);
    if (!strip) return;
    if (created) strip->AddTab("Home");
    strip->AddTab(line->export_name);
}

void CMarketingView::show_all_export_tabs() {
    if (!m_model) return;
    m_model->for_each_active_product([&](int16_t f, int16_t pi, const MrkProduct& p) {
        if (p.has_export_line) show_export_tabs(f, pi);
    });
}

plat::LResult CMarketingView::OnProductWindow(plat::WParam wparam, plat::LParam lparam) {
    if (!m_model) return 1;
    const auto id = static_cast<int32_t>(lparam);
    // The id is laid out like a product code, family * 1000 + slot * 100: 2300 gives family 2,
    // slot 3.
    const auto family = static_cast<int16_t>(id / 1000);
    const auto product_index = static_cast<int16_t>(id % 1000 / 100);
    if (!m_model->find_product_slot(family, product_index)) return 1;
    m_model->export_flag[family][product_index] = static_cast<int32_t>(wparam);
    draw_product_box(family, product_index);
    return 1;
}
