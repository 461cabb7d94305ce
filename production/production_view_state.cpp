// The production view's state file: the model written whole, and read back only after a
// model loaded afresh from the scenario took the whole file without complaint.
#include <string>

#include "core/bin_file.h"
#include "core/trace.h"
#include "production/production_scenario.h"
#include "production/production_state_file.h"
#include "production/production_view.h"

void CProductionView::save_state(BinFile& file, std::string_view) {
    if (m_model) save_production_state(*m_model, file);
}

namespace {

// The file read whole into a model loaded afresh from the scenario's sections; the reason of a
// refusal goes to standard error and fails the file.
bool check_production_file(const ProductionModel& live, const ProductionSections& sections, BinFile& file,
                           std::string_view version, MarketingState marketing) {
    ProductionModel scratch(live.clock(), live.marketing(), live.purchasing(), live.finance());
    load_production_data(scratch, sections, live.clock().now().day);
    scratch.after_load_data();
    std::string error;
    if (read_production_state(scratch, file, version, error, marketing)) return true;
    trace("%s\n", error.c_str());
    return file.Fail();
}

}  // namespace

bool CProductionView::check_state(BinFile& file, std::string_view version) {
    if (!m_model) return file.Fail();
    return check_production_file(*m_model, ProductionSections{m_sections[0], m_sections[1], m_sections[2], m_sections[3]},
                                 file, version, MarketingState::kNotYetRead);
}

void CProductionView::load_state(BinFile& file, std::string_view version) {
    if (!m_model) return;
    const int64_t start = file.Tell();
    if (!check_production_file(*m_model, ProductionSections{m_sections[0], m_sections[1], m_sections[2], m_sections[3]},
                               file, version, MarketingState::kRead))
        return;
    std::string error;
    if (!file.Seek(start) || !read_production_state(*m_model, file, version, error)) {
        trace("%s\n", error.empty() ? "production file cannot be read again" : error.c_str());
        file.Fail();
        return;
    }
    rebuild_after_state_load(*m_model);
    Repaint();
}
