#pragma once
// The clock and the six status panes of a session, created together in the pane panel and
// destroyed together when the session ends.
#include <array>

#include "department/clock_pane.h"
#include "shell/status_pane_links.h"
#include "shell/status_panes.h"

struct StatusPanes {
    explicit StatusPanes(StatusPaneLinks& links)
        : cash(links), timer(links), status(links), session_end(clock), profit(links, clock) {}

    CClockPane clock;
    CReputationPane reputation;
    CCashPane cash;
    CTimerPane timer;
    CStatusPane status;
    CSessionEndPane session_end;
    CProfitPane profit;

    // The clock first, then the others in the panel's order.
    std::array<CStatusPaneWnd*, 7> all() {
        return {&clock, &reputation, &cash, &timer, &status, &session_end, &profit};
    }
};

// Each pane as a child of the panel with its translated caption and tooltip, at its place,
// in the clock-first order of the panel. False when the panel is missing or a pane cannot be
// made. Showing them is left to the session start.
bool create_status_panes(plat::Hwnd panel, StatusPanes& panes);

// The height of the panel the panes need: the lowest pane and a margin below it as wide as the
// one at their left.
int32_t status_panes_height();
