/*
 * Creates the session's panes inside a panel and works out how tall that panel must be. The clock
 * is made first and the other six follow from a table; the first failure ends the work with false,
 * leaving the panes already made in place.
 */
#include "shell/status_pane_set.h"

#include <string>

#include "controls/pane_panel.h"
#include "core/language.h"
#include "plat/window.h"

namespace {

constexpr int32_t kPaneX = 10;

struct PanePlace {
    const char* caption;
    const char* tooltip;
    int32_t y;
    // These two come last so that a table entry in the common column can leave them out; only the
    // profit pane sets them.
    int32_t x = kPaneX;
    int32_t width = kStatusPaneWidth;
};

// A profit in the millions with its date, a loss too, is wider than the other panes: the profit
// pane spans the panel inside its one-pixel bevel.
constexpr int32_t kProfitPaneX = 1;
constexpr int32_t kProfitPaneWidth = CPanePanel::WIDTH - 2;
// The lowest pane's top.
constexpr int32_t kProfitPaneY = 343;

}  // namespace

bool create_status_panes(plat::Hwnd panel, StatusPanes& panes) {
    if (!plat::is_window(panel)) return false;
    if (!panes.clock.Create(panel, translate_text("Clock").c_str())) return false;
    panes.clock.AttachToolTip("Simulation date and time");

    // The entries hold references, so Create acts on the caller's panes. Each top is 50 below the
    // one before, from 93 to 343.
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
        {panes.profit, CProfitPane::kId, {"Profit", "Profit generated up to last month", kProfitPaneY, kProfitPaneX, kProfitPaneWidth}},
    };
    for (const auto& entry : others) {
        const std::string caption = translate_text(entry.place.caption);
        if (!entry.pane.Create(panel, caption.c_str(), entry.id, entry.place.x, entry.place.y, kStatusPaneHeight,
                               entry.place.width)) return false;
        entry.pane.AttachToolTip(entry.place.tooltip);
    }
    return true;
}

// Relies on the profit pane being the lowest; a pane placed under it would have to be counted here
// instead.
int32_t status_panes_height() { return kProfitPaneY + kStatusPaneHeight + kPaneX; }
