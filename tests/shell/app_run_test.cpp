// Whole runs through the real application object: the Run dialog answered as the trainee
// would, Stop and Continue, the toolbar's Run button, a department holding the run and its
// Restore hold, and a run to the scenario's end date.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <cstdint>
#include <vector>

#include "controls/image_button.h"
#include "core/sim_time.h"
#include "plat/capture.h"
#include "plat/clock.h"
#include "plat/dialog.h"
#include "plat/dib.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/msgmap.h"
#include "plat/window.h"
#include "purchasing/purchasing_view.h"
#include "finance/finance_model.h"
#include "finance/finance_view.h"
#include "finance/pl_statement.h"
#include "department/clock_calendar.h"
#include "shell/command_ids.h"
#include "shell/run_dialog.h"
#include "shell/session_company.h"
#include "shell/status_pane_set.h"
#include "app_session_fixture.h"
#include "clock_fixture.h"
#include "shell_harness.h"

using clocktest::at;

namespace {

// Monday 1 March 2027 is the demo's first day; its dates are typed day first.
const SimTime kStart = at(2027, 3, 1);
constexpr int32_t kMinutesPerDay = 480;

std::string date_text(SimTime t) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year + 1900);
    return text;
}

std::string day_call(const char* department, int16_t kind, SimTime now) {
    return std::string(department) + " day" + std::to_string(kind) + " " + date_text(now);
}

bool same_day(SimTime a, SimTime b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

using DialogAnswer = std::function<void(plat::Hwnd)>;

void click_item(plat::Hwnd dialog, uint32_t id) {
    const plat::Hwnd item = plat::get_dlg_item(dialog, id);
    ASSERT_NE(item, 0u) << id;
    plat::testing::click(item, plat::Point{4, 4});
}
DialogAnswer choose(uint32_t radio) {
    return [radio](plat::Hwnd dialog) { click_item(dialog, radio); };
}
// Into the date field, whose focus chooses Until.
DialogAnswer type_until(std::string date) {
    return [date](plat::Hwnd dialog) {
        click_item(dialog, IDC_RUN_DATE);
        plat::testing::type_text(date);
    };
}

// Marketing in the session's place: logs its day calls and, on one chosen date, holds the run
// for a decision through the shell link every department is given; resumed, it has decided and
// finishes the day as kind 1 through the same link.
class HoldingMarketing : public RecordingMarketing {
public:
    HoldingMarketing(CVoskView& view, CallLog& log, SimTime hold_day)
        : RecordingMarketing(log, "Marketing"), m_view(view), m_hold_day(hold_day) {}

    int32_t OnNewDay(int16_t kind) override {
        const SimTime now = m_view.clock()->CurrentTime();
        m_log.push_back(day_call("Marketing", kind, now));
        if (kind == 0 && same_day(now, m_hold_day) && m_view.run()->RunState() != RUN_HOLD) {
            m_view.links()->shell_link.enter_hold(HOLD_MARKETING);
            return 0;
        }
        return 1;
    }
    void ResumeFromHold() override {
        m_log.push_back("Marketing resume");
        m_view.links()->shell_link.step(1);
    }

private:
    CVoskView& m_view;
    SimTime m_hold_day;
};

// The real Purchasing, with its day calls logged.
class DayLoggingPurchasing : public CPurchasingView {
public:
    DayLoggingPurchasing(CVoskView& view, CallLog& log) : m_view(view), m_log(log) {}
    int32_t OnNewDay(int16_t kind) override {
        m_log.push_back(day_call("Purchasing", kind, m_view.clock()->CurrentTime()));
        return CPurchasingView::OnNewDay(kind);
    }

private:
    CVoskView& m_view;
    CallLog& m_log;
};

// Acts on the Run dialog from inside its own loop. A click serves the command it posts before
// it returns, so the waiter is armed first and looks for the dialog at each tick of a short
// timer, which the dialog's loop serves once it runs.
class RunDialogWaiter : public plat::Wnd {
public:
    RunDialogWaiter() {
        plat::WndClass wc;
        wc.class_name = "RunDialogWaiterWindow";
        plat::register_class(wc);
        plat::create_window(0, "RunDialogWaiterWindow", "", 0, 0, 0, 1, 1, 0, 0, this);
    }
    // `act` runs once, on the next Run dialog that opens while armed.
    void arm(std::function<void(CRunDlg&)> act) {
        m_act = std::move(act);
        plat::set_timer(hwnd(), kTimer, 1);
    }
    void disarm() {
        plat::kill_timer(hwnd(), kTimer);
        m_act = nullptr;
    }

protected:
    plat::LResult on_timer(plat::WParam, plat::LParam) {
        CRunDlg* dialog = find_top_level<CRunDlg>();
        if (!dialog || !m_act) return 0;
        const std::function<void(CRunDlg&)> act = std::move(m_act);
        disarm();
        act(*dialog);
        return 0;
    }
    MSGMAP_DECLARE()

private:
    static constexpr uint32_t kTimer = 78;
    std::function<void(CRunDlg&)> m_act;
};

MSGMAP_BEGIN(RunDialogWaiter, plat::Wnd)
    MSG_ENTRY(plat::WM_TIMER, on_timer)
MSGMAP_END()

class AppRun : public AppSessionFixture {
protected:
    // The demo under a name of this test, so that parallel tests never share the file.
    void open_own_demo() {
        start_app();
        open_from_about(place_own_scenario(read_demo()));
    }

    // Purchasing logged in its place, and Marketing too when it is to hold the run.
    void log_departments(bool marketing_holds = false, SimTime hold_day = {}) {
        DepartmentFactories factories = DepartmentFactories::standard();
        if (marketing_holds)
            factories.marketing = [this, hold_day] { return std::make_unique<HoldingMarketing>(view(), m_log, hold_day); };
        factories.purchasing = [this] { return std::make_unique<DayLoggingPurchasing>(view(), m_log); };
        view().set_department_factories(std::move(factories));
    }

    // The next Run dialog: `answer` acts on it as the trainee would, then OK is clicked.
    void answer_run_dialog(DialogAnswer answer) {
        m_waiter.arm([this, answer = std::move(answer)](CRunDlg& dialog) {
            ++m_run_dialogs;
            m_run_dialog_label = plat::get_dlg_item_text(dialog.hwnd(), IDC_RUN_DATE_FORMAT);
            answer(dialog.hwnd());
            click_item(dialog.hwnd(), plat::IDOK);
        });
    }
    // A Run dialog that opens next is counted and cancelled.
    void cancel_any_run_dialog() {
        m_waiter.arm([this](CRunDlg& dialog) {
            ++m_run_dialogs;
            click_item(dialog.hwnd(), plat::IDCANCEL);
        });
    }

    CImageButton* toolbar_button(uint32_t id) { return view().toolbar().FindButton(static_cast<int32_t>(id)); }
    bool button_shown(uint32_t id) {
        const CImageButton* button = toolbar_button(id);
        return button && plat::is_window_visible(button->hwnd());
    }
    // A real click on a toolbar button; the click serves the command it posts.
    void click_toolbar(uint32_t id) {
        CImageButton* button = toolbar_button(id);
        ASSERT_NE(button, nullptr) << id;
        plat::testing::click(button->hwnd(), plat::Point{5, 5});
        plat::testing::process_pending();
    }

    void idle_passes(int count) {
        for (int i = 0; i < count; ++i) m_app->on_idle(0);
    }
    SimTime now() { return view().clock()->CurrentTime(); }
    int32_t counter() { return view().run()->MinuteCounter(); }

    int boxes_reading(const std::string& text, const std::string& caption) const {
        const auto& boxes = plat::testing::shown_message_boxes();
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const plat::testing::ShownMessageBox& b) {
            return b.text == text && b.caption == caption;
        }));
    }

    RunDialogWaiter m_waiter;
    int m_run_dialogs = 0;
    std::string m_run_dialog_label;
    CallLog m_log;
};

// ---- The Run dialog's choices ---------------------------------------------------------------

struct DialogCase {
    const char* name;
    DialogAnswer answer;
    SimTime pause;  // one working minute after the target
    int32_t counter;  // every working minute from the start counted once

    friend void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }
};

class RunDialogChoices : public AppRun, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(RunDialogChoices, RunGoesToTheChosenTargetThenPausesAMinuteAfter) {
    const DialogCase& c = GetParam();
    open_own_demo();
    ASSERT_EQ(now(), kStart);
    EXPECT_FALSE(command_enabled(CMD_CONTINUE));

    answer_run_dialog(c.answer);
    click_toolbar(CMD_RUN);
    EXPECT_EQ(m_run_dialogs, 1);
    EXPECT_EQ(m_run_dialog_label, "dd/mm/yy");
    ASSERT_EQ(view().run_state(), RUN_RUN);
    EXPECT_TRUE(command_enabled(CMD_CONTINUE));

    run_until_paused();
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
    EXPECT_EQ(now(), c.pause);
    EXPECT_EQ(counter(), c.counter);
    EXPECT_FALSE(command_enabled(CMD_CONTINUE));
    // Paused, idle passes move nothing.
    idle_passes(20);
    EXPECT_EQ(now(), c.pause);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RunDialogChoices,
    ::testing::Values(DialogCase{"Day", choose(IDC_RUN_DAY), at(2027, 3, 2, 8, 1), 1 * kMinutesPerDay + 1},
                      DialogCase{"Week", choose(IDC_RUN_WEEK), at(2027, 3, 8, 8, 1), 5 * kMinutesPerDay + 1},
                      DialogCase{"UntilTyped", type_until("10/03/27"), at(2027, 3, 10, 8, 1), 7 * kMinutesPerDay + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A date the clock has reached already, today's 08:00 among them, is refused: the run would
// stop at its first minute.
TEST_F(AppRun, RunUntilADateAlreadyReachedIsRefused) {
    open_own_demo();
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    ASSERT_EQ(now(), at(2027, 3, 2, 8, 1));
    const SimTime target = view().run()->RunTarget();
    for (const char* date : {"01/03/27", "02/03/27", "15/02/26"}) {
        plat::testing::clear_shown_message_boxes();
        answer_run_dialog(type_until(date));
        command(CMD_RUN);
        EXPECT_EQ(boxes_reading("The run can only go on until a later date.", "Run"), 1) << date;
        EXPECT_EQ(view().run_state(), RUN_PAUSE) << date;
        EXPECT_EQ(view().run()->RunTarget(), target) << date;
    }
}

}  // namespace

namespace {

// ---- Stop and Continue --------------------------------------------------------------------

TEST_F(AppRun, StopAndContinueReachTheSameTargetAndTheRunButtonContinuesWhileOneLiesAhead) {
    open_own_demo();
    const SimTime week_pause = at(2027, 3, 8, 8, 1);
    answer_run_dialog(choose(IDC_RUN_WEEK));
    command(CMD_RUN);
    ASSERT_EQ(view().run_state(), RUN_RUN);
    const SimTime target = view().run()->RunTarget();

    // Each way on after a Stop while the target lies ahead. The menu's Run asks for a new
    // target even then; cancelled, it leaves the run paused with its target.
    const struct {
        const char* name;
        std::function<void()> go_on;
        bool asks;
    } ways[] = {
        {"Continue", [&] { command(CMD_CONTINUE); }, false},
        {"toolbar Run", [&] { click_toolbar(CMD_RUN); }, false},
        {"menu Run", [&] { command(CMD_RUN); }, true},
    };
    for (const auto& way : ways) {
        if (view().run_state() == RUN_RUN) idle_passes(300);
        click_toolbar(CMD_STOP);
        ASSERT_EQ(view().run_state(), RUN_PAUSE) << way.name;
        const SimTime stopped = now();
        idle_passes(5);
        EXPECT_EQ(now(), stopped) << way.name;
        EXPECT_TRUE(command_enabled(CMD_CONTINUE)) << way.name;

        const int dialogs_before = m_run_dialogs;
        cancel_any_run_dialog();
        way.go_on();
        m_waiter.disarm();
        EXPECT_EQ(m_run_dialogs - dialogs_before, way.asks ? 1 : 0) << way.name;
        EXPECT_EQ(view().run_state(), way.asks ? RUN_PAUSE : RUN_RUN) << way.name;
        EXPECT_EQ(view().run()->RunTarget(), target) << way.name;
    }
    click_toolbar(CMD_RUN);
    ASSERT_EQ(view().run_state(), RUN_RUN);
    run_until_paused();
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
    EXPECT_EQ(now(), week_pause);
    EXPECT_EQ(counter(), 5 * kMinutesPerDay + 1);

    // With no target ahead Continue is off and the Run button asks again.
    EXPECT_FALSE(command_enabled(CMD_CONTINUE));
    const int dialogs_before = m_run_dialogs;
    cancel_any_run_dialog();
    click_toolbar(CMD_RUN);
    m_waiter.disarm();
    EXPECT_EQ(m_run_dialogs - dialogs_before, 1);
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
    EXPECT_EQ(now(), week_pause);
}

// ---- Hold -----------------------------------------------------------------------------------

TEST_F(AppRun, MarketingHoldsTheRunAndRestoreHoldFinishesTheHeldDayOnce) {
    const SimTime held_day = at(2027, 3, 3);
    start_app();
    log_departments(true, held_day);
    open_from_about(place_own_scenario(read_demo()));
    answer_run_dialog(choose(IDC_RUN_WEEK));
    click_toolbar(CMD_RUN);
    ASSERT_EQ(view().run_state(), RUN_RUN);

    run_until_paused();
    ASSERT_EQ(view().run_state(), RUN_HOLD);
    EXPECT_EQ(view().run()->StateBeforeHold(), RUN_RUN);
    EXPECT_EQ(view().run()->HoldOwner(), HOLD_MARKETING);
    EXPECT_EQ(now(), held_day);
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(m_log.back(), day_call("Marketing", 0, held_day));  // Purchasing not reached
    EXPECT_TRUE(button_shown(CMD_RESTORE_HOLD));
    const int32_t held_counter = counter();
    EXPECT_EQ(held_counter, 2 * kMinutesPerDay);

    // Held, idle passes step nothing and Stop is refused.
    idle_passes(20);
    click_toolbar(CMD_STOP);
    EXPECT_EQ(view().run_state(), RUN_HOLD);
    EXPECT_EQ(now(), held_day);
    EXPECT_EQ(counter(), held_counter);
    EXPECT_EQ(boxes_reading("Can not stop in HOLD State", plat::app_title()), 1);

    m_log.clear();
    click_toolbar(CMD_RESTORE_HOLD);
    EXPECT_EQ(view().run_state(), RUN_RUN);
    EXPECT_FALSE(button_shown(CMD_RESTORE_HOLD));
    EXPECT_EQ(m_log, (CallLog{"Marketing resume", day_call("Marketing", 1, held_day),
                              day_call("Purchasing", 1, held_day)}));
    EXPECT_EQ(now(), held_day);
    EXPECT_EQ(counter(), held_counter);

    // The run goes on to its week's end; the held day's calls came once.
    m_log.clear();
    run_until_paused();
    EXPECT_EQ(view().run_state(), RUN_PAUSE);
    EXPECT_EQ(now(), at(2027, 3, 8, 8, 1));
    EXPECT_EQ(counter(), 5 * kMinutesPerDay + 1);
    CallLog days;
    for (SimTime day : {at(2027, 3, 4), at(2027, 3, 5), at(2027, 3, 8)}) {
        days.push_back(day_call("Marketing", 0, day));
        days.push_back(day_call("Purchasing", 0, day));
    }
    EXPECT_EQ(m_log, days);
}

// ---- The end ----------------------------------------------------------------------------------

// The demo with the date that opens a section's record replaced; empty without the section.
std::string demo_with_date(const std::string& section, const std::string& ddmmyy) {
    std::string demo = read_demo();
    const std::string record = "[" + section + "]\n^";
    const size_t at_date = demo.find(record);
    if (at_date == std::string::npos) return {};
    demo.replace(at_date + record.size(), 6, ddmmyy);
    return demo;
}

// The demo with its end date (the first item of its NEW_FEATURES record) replaced.
std::string demo_ending(const std::string& ddmmyy) { return demo_with_date("NEW_FEATURES", ddmmyy); }

TEST_F(AppRun, RunToTheEndDateRunsItsFirstMinuteThenIsOver) {
    const SimTime end = at(2027, 3, 4);  // Thursday: three working days on
    const std::string scenario = demo_ending("040327");
    ASSERT_FALSE(scenario.empty());
    start_app();
    log_departments();
    open_from_about(place_own_scenario(scenario));
    EXPECT_EQ(view().clock()->EndDate(), end);

    answer_run_dialog(choose(IDC_RUN_YEAR));
    click_toolbar(CMD_RUN);
    ASSERT_EQ(view().run_state(), RUN_RUN);
    run_until_paused();
    EXPECT_EQ(view().run_state(), RUN_OVER);
    EXPECT_EQ(now(), end);
    EXPECT_EQ(counter(), 3 * kMinutesPerDay);
    // The end day's 08:00 minute ran its calls before the run ended.
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(m_log.back(), day_call("Purchasing", 0, end));
    EXPECT_EQ(boxes_reading("Simulation over!", "VOSKA"), 1);

    // Over: idle passes step nothing, the Timer pane counts no more, and the run commands are
    // refused.
    CTimerPane& timer = view().panes()->timer;
    const int64_t wall = plat::time_now();
    plat::testing::set_fixed_time(wall);
    idle_passes(1);
    const int32_t left = timer.Timer().SecondsLeft();
    plat::testing::set_fixed_time(wall + 60);
    idle_passes(20);
    plat::testing::clear_fixed_time();
    EXPECT_EQ(now(), end);
    EXPECT_EQ(timer.Timer().SecondsLeft(), left);
    EXPECT_EQ(boxes_reading("Simulation over", "Timer is zero!"), 0);
    for (uint32_t id : {CMD_RUN, CMD_RUN_ON_DAY, CMD_CONTINUE}) {
        plat::testing::clear_shown_message_boxes();
        command(id);
        EXPECT_EQ(view().run_state(), RUN_OVER) << id;
        EXPECT_EQ(boxes_reading("Simulation over", "Run"), 1) << id;
    }
    EXPECT_EQ(m_run_dialogs, 1);
}

// ---- What the panes and the view show once a run stops ----------------------------------------

// A window's client image as it stands, copied in one go: a department view is too large to
// read a pixel at a time.
std::vector<plat::Colorref> client_image(plat::Hwnd window) {
    plat::Rect client{};
    plat::get_client_rect(window, &client);
    const plat::Hdc dc = plat::get_dc(window);
    const plat::Hdc copy = plat::create_compatible_dc(dc);
    const plat::Hbitmap bitmap = plat::create_compatible_bitmap(dc, client.right, client.bottom);
    const plat::Hgdiobj previous = plat::select_object(copy, bitmap);
    plat::bit_blt(copy, 0, 0, client.right, client.bottom, dc, 0, 0, plat::SRCCOPY);
    plat::select_object(copy, previous);
    std::vector<uint8_t> packed;
    EXPECT_TRUE(plat::get_dibits(bitmap, 32, packed));
    plat::delete_object(bitmap);
    plat::delete_dc(copy);
    plat::release_dc(window, dc);
    std::vector<plat::Colorref> pixels(packed.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = plat::rgb(packed[4 * i + 2], packed[4 * i + 1], packed[4 * i]);
    return pixels;
}

// A window as it shows now: what is pending is painted, nothing more.
std::vector<plat::Colorref> shown_pixels(plat::Hwnd window) {
    plat::update_window(window);
    return client_image(window);
}

// A window painted whole from the session as it stands.
std::vector<plat::Colorref> whole_pixels(plat::Hwnd window) {
    plat::invalidate_rect(window, nullptr, true);
    return shown_pixels(window);
}

// Figures that change through the day without being drawn at once: Marketing's stock, each
// time Production moves finished units into it, and Production's machines, drawn by the day at
// the demo's display frequency; the run stops a minute past its target, mid-hour.
TEST_F(AppRun, AfterARunStopsEveryPaneAndTheViewShowTheMinuteItStoppedAt) {
    open_own_demo();
    for (const uint32_t department : {CMD_MARKETING, CMD_MARKETING, CMD_PRODUCTION}) {
        command(department);
        command(CMD_RUN_ON_DAY);
        run_until_paused();
        SCOPED_TRACE(date_text(now()) + " " + std::to_string(department));
        for (CStatusPaneWnd* pane : view().panes()->all()) {
            if (!plat::is_window_visible(pane->hwnd())) continue;
            const std::vector<plat::Colorref> shown = shown_pixels(pane->hwnd());
            EXPECT_TRUE(shown == whole_pixels(pane->hwnd())) << pane->Title();
        }
        const plat::Hwnd view_window = view().current_department()->hwnd();
        const std::vector<plat::Colorref> shown = shown_pixels(view_window);
        EXPECT_TRUE(shown == whole_pixels(view_window)) << "the department view";
    }
}

// ---- The profit pane beside the statement -------------------------------------------------------

// Fixed answers for a profit pane painted beside the session's own.
class FixedProfitLinks : public StatusPaneLinks {
public:
    FixedProfitLinks(int32_t profit, SimTime period_end) : m_profit(profit), m_end(period_end) {}
    int32_t cash() const override { return 0; }
    int32_t net_profit(char) const override { return m_profit; }
    SimTime report_period_end(char) const override { return m_end; }
    int16_t run_state() const override { return RUN_PAUSE; }
    void set_run_state(int16_t) override {}
    bool timer_display_on() const override { return false; }

private:
    int32_t m_profit;
    SimTime m_end;
};

// A pane of the session's own size and caption, painted with `profit` and `period_end`: the
// session's pane shows the same pixels when it shows that text.
std::vector<plat::Colorref> profit_pane_reading(CVoskView& view, int32_t profit, SimTime period_end) {
    const CProfitPane& shown = view.panes()->profit;
    plat::Rect client{};
    plat::get_client_rect(shown.hwnd(), &client);
    FixedProfitLinks links(profit, period_end);
    CProfitPane reading(links, *view.clock());
    EXPECT_TRUE(reading.Create(plat::get_parent(shown.hwnd()), shown.Title().c_str(), CProfitPane::kId + 100, 0, 0,
                               client.bottom, client.right));
    plat::show_window(reading.hwnd(), plat::SW_SHOW);
    const std::vector<plat::Colorref> pixels = whole_pixels(reading.hwnd());
    plat::destroy_window(reading.hwnd());
    return pixels;
}

std::vector<plat::Colorref> profit_pane_shown(CVoskView& view) { return shown_pixels(view.panes()->profit.hwnd()); }

int32_t net_profit_of(const FinanceModel& finance, PlSnapshot slot) {
    return work_out_statement(slot, finance.added_value_flag).net_profit;
}

SimTime report_end(FinanceModel& finance, int16_t report) {
    SimTime from{}, to{};
    finance.get_report_period(report, from, to);
    return to;
}

// A hold at the first working day of a month stops its roll halfway: the statement shows the
// month before's figures, up to that month's end, and so does the pane. Restored, both show the
// month just closed.
TEST_F(AppRun, HeldAtAMonthsFirstDayTheProfitPaneShowsTheStatementsFiguresAndDate) {
    const SimTime first_of_month = at(2027, 4, 1);  // Thursday
    const std::string scenario = demo_with_date("TIME", "290327");
    ASSERT_FALSE(scenario.empty());
    start_app();
    log_departments(true, first_of_month);
    open_from_about(place_own_scenario(scenario));
    FinanceModel& finance = *view().finance()->model();

    answer_run_dialog(choose(IDC_RUN_WEEK));
    click_toolbar(CMD_RUN);
    run_until_paused();
    ASSERT_EQ(view().run_state(), RUN_HOLD);
    ASSERT_EQ(now(), first_of_month);
    const int32_t month_before = net_profit_of(finance, finance.month_start_slot);
    ASSERT_NE(month_before, net_profit_of(finance, finance.current_slot)) << "the two months cannot be told apart";
    const SimTime held_end = report_end(finance, REPORT_CURRENT_YEAR);
    EXPECT_TRUE(profit_pane_shown(view()) == profit_pane_reading(view(), month_before, held_end));

    click_toolbar(CMD_RESTORE_HOLD);
    run_until_paused();
    ASSERT_EQ(view().run_state(), RUN_PAUSE);
    EXPECT_TRUE(same_day(report_end(finance, REPORT_CURRENT_YEAR), at(2027, 3, 31)));
    EXPECT_TRUE(profit_pane_shown(view()) ==
                profit_pane_reading(view(), finance.compute_profit(REPORT_CURRENT_YEAR, 1), at(2027, 3, 31)));
}

// On the year's first working day the pane shows last year's profit up to last year's end; after
// it, the new year's, whose statement runs from that first working day and, until January
// closes, ends there too.
TEST_F(AppRun, AtTheYearRollTheProfitPaneDatesTheYearItsFigureIsOf) {
    const SimTime first_working_day = at(2028, 1, 3);  // Monday; the 1st is a Saturday
    const std::string scenario = demo_with_date("TIME", "271227");
    ASSERT_FALSE(scenario.empty());
    start_app();
    open_from_about(place_own_scenario(scenario));
    FinanceModel& finance = *view().finance()->model();

    // The new year's first step pauses the run at its first minute.
    for (int day = 0; day < 6 && !same_day(now(), first_working_day); ++day) {
        command(CMD_RUN_ON_DAY);
        run_until_paused();
    }
    ASSERT_EQ(now(), first_working_day);
    EXPECT_TRUE(profit_pane_shown(view()) ==
                profit_pane_reading(view(), finance.compute_profit(REPORT_LAST_YEAR, 1), at(2027, 12, 31)));

    command(CMD_RUN_ON_DAY);
    run_until_paused();
    ASSERT_EQ(now(), at(2028, 1, 4, 8, 1));
    SimTime from{}, to{};
    finance.get_report_period(REPORT_CURRENT_YEAR, from, to);
    EXPECT_TRUE(same_day(from, first_working_day)) << date_text(from);
    EXPECT_TRUE(same_day(to, first_working_day)) << date_text(to);
    EXPECT_TRUE(profit_pane_shown(view()) ==
                profit_pane_reading(view(), finance.compute_profit(REPORT_CURRENT_YEAR, 1), first_working_day));
}

// ---- The main window ------------------------------------------------------------------------

TEST_F(AppRun, MainWindowAfterADayRendersToAPicture) {
    open_own_demo();
    command(CMD_RUN_ON_DAY);
    run_until_paused();
    ASSERT_EQ(now(), at(2027, 3, 2, 8, 1));
    plat::update_window(frame());
    const std::string png =
        std::string(::testing::TempDir()) + "app_run_main_window_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(plat::save_window_png(frame(), png.c_str()));
    std::printf("main window: %s\n", png.c_str());
}

}  // namespace
