// The production view's state file: the model written whole, and read back only after a
// model loaded afresh from the scenario took the whole file without complaint.
#include <cstdio>
#include <string>

#include "core/bin_file.h"
#include "production/production_scenario.h"
#include "production/production_state_file.h"
#include "production/production_view.h"

void CProductionView::save_state(BinFile& file, std::string_view) {
    if (m_model) save_production_state(*m_model, file);
}

bool CProductionView::check_state(BinFile& file, std::string_view version) {
    if (!m_model) return file.Fail();
    ProductionModel scratch(m_model->clock(), m_model->marketing(), m_model->purchasing(), m_model->finance());
    load_production_data(scratch, ProductionSections{m_sections[0], m_sections[1], m_sections[2], m_sections[3]},
                         m_model->clock().now().day);
    scratch.after_load_data();
    std::string error;
    if (read_production_state(scratch, file, version, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return file.Fail();
}

void CProductionView::load_state(BinFile& file, std::string_view version) {
    if (!m_model) return;
    const int64_t start = file.Tell();
    if (!check_state(file, version)) return;
    std::string error;
    if (!file.Seek(start) || !read_production_state(*m_model, file, version, error)) {
        std::fprintf(stderr, "%s\n", error.empty() ? "production file cannot be read again" : error.c_str());
        file.Fail();
        return;
    }
    rebuild_after_state_load(*m_model);
    Repaint();
}
