// Marketing's finished-goods reports and daily-sales chart in a whole session of the demo: the
// chart fed by the days run, and each report opened from the menu on the state they leave.
#include <gtest/gtest.h>

#include <memory>

#include "controls/dialog_host.h"
#include "controls/sim_dialog.h"
#include "inside_loop.h"
#include "marketing/dialogs/inventory_reports.h"
#include "dialog_driver.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

// Plays the demo through March and April, then checks the daily-sales chart and four menu reports
// against the state the run leaves. The fixture turns Marketing's dialogs on before a session
// exists, and the test reads the model and the view of one session throughout. The chart is
// compared with the model's series point for point, and each report is opened by its command,
// pictured and cancelled from inside its own loop.
class MarketingInventorySession : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        CMarketingView::set_dialogs_shown(true);
    }
};

TEST_F(MarketingInventorySession, TheChartFollowsTheRunAndTheReportsOpenOnIt) {
    auto driver = std::make_unique<DialogDriver>();
    WiredSession s("TOLLMERE.VKB");
    s.run_until(SimTime{127, 4, 30, 8, 0});
    // The driver lives through the session's start and the run and is gone before the reports
    // open, so only the callback posted below deals with those dialogs.
    driver.reset();
    const MarketingModel& m = s.company.marketing;
    CMarketingView& view = *s.view.marketing();

    // One point a working day; March's 23 days and the first of April averaged at April's start.
    const DailySalesSeries& series = m.daily_sales;
    EXPECT_EQ(series.daily.size(), static_cast<size_t>(m.day_counter));
    EXPECT_EQ(series.daily.size(), 23u + 22u);
    EXPECT_EQ(series.averages.size(), 24u);
    EXPECT_GT(series.y_max, 1000.0);
    KtpGraphSetInfo info{};
    ASSERT_EQ(KtpGetGraphSetInfoByID(view.sales_chart().graph(), CDailySalesWnd::DAILY_SET, &info), 0);
    EXPECT_EQ(static_cast<size_t>(info.point_count), series.daily.size());
    const auto view_graph = [&](bool on) {
        const plat::Hwnd box = view.control(VIEW_GRAPH_BOX_ID);
        // BM_SETCHECK alters the box without notifying its parent, so the BN_CLICKED command that
        // a real click would bring is sent by hand after it.
        plat::send_message(box, plat::BM_SETCHECK, on ? 1 : 0, 0);
        plat::send_message(view.hwnd(), plat::WM_COMMAND, plat::make_wparam(VIEW_GRAPH_BOX_ID, plat::BN_CLICKED),
                           static_cast<plat::LParam>(box));
        plat::testing::process_pending();
    };
    view_graph(true);
    EXPECT_TRUE(plat::is_window_visible(view.sales_chart().hwnd()));
    EXPECT_TRUE(plat::save_window_png(view.hwnd(), (::testing::TempDir() + "marketing_session_daily_sales.png").c_str()));
    view_graph(false);

    const struct {
        int32_t command;
        const char* caption;
        const char* picture;
    } cases[] = {
        {304, "Red Line Statistics", "marketing_session_red_line.png"},
        {309, "Due Shipments", "marketing_session_due_shipments.png"},
        {312, "Inventory by days of sales", "marketing_session_inventory_days.png"},
        {313, "Inventory Losses", "marketing_session_inventory_losses.png"},
    };
    for (const auto& c : cases) {
        InsideLoop loop;
        std::string caption;
        // Posted before the command because OnMenuCommand stays in the dialog's loop until the
        // dialog closes; the IDCANCEL at the end lets it return.
        loop.post([&] {
            plat::Hwnd dialog = 0;
            plat::enum_top_level_windows([&](plat::Hwnd window) {
                // Returning true goes on to the next window; the search ends at the first visible
                // CSimDialog.
                if (!plat::is_window_visible(window) || !dynamic_cast<CSimDialog*>(plat::Wnd::from_handle(window)))
                    return true;
                dialog = window;
                return false;
            });
            ASSERT_NE(dialog, 0u);
            caption = plat::get_window_text(dialog);
            EXPECT_TRUE(plat::save_window_png(dialog, (::testing::TempDir() + c.picture).c_str()));
            plat::send_message(dialog, plat::WM_COMMAND, plat::IDCANCEL, 0);
        });
        plat::testing::clear_shown_message_boxes();
        view.OnMenuCommand(c.command);
        // The caption stays empty if the callback never ran or found no dialog, so this also
        // proves that a report opened.
        EXPECT_EQ(caption, c.caption) << c.command;
        EXPECT_TRUE(plat::testing::shown_message_boxes().empty()) << c.command;
    }
}

}  // namespace
