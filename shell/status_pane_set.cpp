#include "shell/status_pane_set.h"

#include <string>

#include "core/language.h"
#include "plat/window.h"

namespace {

struct PanePlace {
    const char* caption;
    const char* tooltip;
    int32_t y;
};

constexpr int32_t kPaneX = 10;

}  // namespace

bool create_status_panes(plat::Hwnd panel, StatusPanes& panes) {
    if (!plat::is_window(panel)) return false;
    if (!panes.clock.Create(panel, translate_text("Clock").c_str())) return false;
    panes.clock.AttachToolTip("Simulation date and time");

    const struct {
        CStatusPaneWnd& pane;
        uint32_t id;
        PanePlace place;
    } others[] = {
        {panes.reputation, CReputationPane::kId,
         {"Reputation", "Customer satisfaction meter. Based on the on-time delivery", 93}},
        {panes.cash, CCashPane::kId, {"Cash", "Current cash meter", 143}},
        {panes.timer, CTimerPane::kId, {"Timer", "Time left for simulation", 193}},
        {panes.status, CStatusPane::kId, {"Status", "Show company measurements in graphs", 243}},
        {panes.session_end, CSessionEndPane::kId, {"Session End", "End date for this scenario", 293}},
        {panes.profit, CProfitPane::kId, {"Profit", "Profit generated up to last month", 343}},
    };
    for (const auto& entry : others) {
        const std::string caption = translate_text(entry.place.caption);
        if (!entry.pane.Create(panel, caption.c_str(), entry.id, kPaneX, entry.place.y, kStatusPaneHeight)) return false;
        entry.pane.AttachToolTip(entry.place.tooltip);
    }
    return true;
}
