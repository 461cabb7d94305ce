#pragma once
// The six status panes under the clock: reputation, cash, the session timer, the run state,
// the session's end date and the profit so far. Each is a child of the pane panel; the
// reputation and timer panes also hold session state.
#include <cstdint>
#include <string>

#include "core/sim_time.h"
#include "department/reputation_history.h"
#include "department/status_pane_wnd.h"
#include "shell/session_timer.h"
#include "shell/status_pane_links.h"

class ClockCalendar;

constexpr int32_t kStatusPaneHeight = 45;

class CReputationPane : public CStatusPaneWnd {
public:
    static constexpr uint32_t kId = 202;

    void LoadStatusSection(const ParametersFile& file) { m_history.LoadStatusSection(file); }
    ReputationHistory& History() { return m_history; }
    // The percentage of the weighted mean; Marketing calls it after rolling the history.
    void DrawValue();
    bool Save(BinFile& file) const { return m_history.Save(file); }
    bool Load(BinFile& file) { return m_history.Load(file); }

protected:
    void PaintValue() override { DrawValue(); }

private:
    ReputationHistory m_history;
};

class CCashPane : public CStatusPaneWnd {
public:
    static constexpr uint32_t kId = 205;
    explicit CCashPane(const StatusPaneLinks& links) : m_links(links) {}
    // Finance's cash; called whenever it moves.
    void DrawCash();

protected:
    void PaintValue() override { DrawCash(); }

private:
    const StatusPaneLinks& m_links;
};

class CTimerPane : public CStatusPaneWnd {
public:
    static constexpr uint32_t kId = 203;
    explicit CTimerPane(StatusPaneLinks& links) : m_links(links) {}

    void LoadTimerSection(const ParametersFile& file) { m_timer.LoadTimerSection(file); }
    SessionTimer& Timer() { return m_timer; }
    // Starts measuring from the computer's clock now (session start).
    void MarkWallClock();
    void DrawTimeLeft();
    // Every idle pass: the wall-clock seconds since the last pass come off the time left; at
    // zero the run is over, with a beep and the "Timer is zero!" box.
    void CountDown();
    // Ten more minutes, counted down at once.
    void AddTenMinutes();
    int16_t SavedTimerValue() const { return m_timer.SavedTimerValue(); }

protected:
    void PaintValue() override { DrawTimeLeft(); }

private:
    StatusPaneLinks& m_links;
    SessionTimer m_timer;
};

class CStatusPane : public CStatusPaneWnd {
public:
    static constexpr uint32_t kId = 204;
    explicit CStatusPane(const StatusPaneLinks& links) : m_links(links) {}
    static void GetStateText(int16_t run_state, std::string& text, plat::Colorref& color);

protected:
    void PaintValue() override;
    bool WhiteBody() const override { return false; }

private:
    const StatusPaneLinks& m_links;
};

class CSessionEndPane : public CStatusPaneWnd {
public:
    static constexpr uint32_t kId = 206;
    explicit CSessionEndPane(const ClockCalendar& clock) : m_clock(clock) {}
    void SetEndDate(SimTime date) { m_end = date; }
    SimTime EndDate() const { return m_end; }

protected:
    void PaintValue() override;

private:
    const ClockCalendar& m_clock;
    SimTime m_end{};
};

class CProfitPane : public CStatusPaneWnd {
public:
    static constexpr uint32_t kId = 207;
    CProfitPane(const StatusPaneLinks& links, ClockCalendar& clock) : m_links(links), m_clock(clock) {}

protected:
    // Last year's profit at the new-year minute, else the current year's, as the statement of
    // that year shows it, with the date its period runs to.
    void PaintValue() override;

private:
    const StatusPaneLinks& m_links;
    ClockCalendar& m_clock;
};
