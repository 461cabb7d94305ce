// The finance screens in the running program on the demo, as a new trainee would use them:
// every cost analysis and summary opened, the summary graphs checked with three of them
// chosen, the profit graph shown, and a month run with both graphs drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "controls/sim_dialog.h"
#include "finance/dialogs/select_graphs_dlg.h"
#include "finance/finance_view.h"
#include "finance/finance_view_layout.h"
#include "finance/profit_graph_dlg.h"
#include "plat/capture.h"
#include "plat/dialog.h"
#include "shell/command_ids.h"
#include "shell/run_dialog.h"
#include "shell/run_state.h"

namespace {

class FinanceSession : public AppSessionFixture {
protected:
    std::string png(const std::string& name) { return ::testing::TempDir() + "finance_session_" + name + ".png"; }
    CFinanceView& finance() { return *view().finance(); }
};

TEST_F(FinanceSession, EveryAnalysisOpensTheGraphsFollowAMonth) {
    open_demo();
    view().SwitchDepartment(CMD_FINANCE);
    plat::testing::process_pending();
    ASSERT_EQ(view().current_department(), view().finance());

    // Each analysis and summary, pictured and closed.
    const struct {
        int16_t command;
        const char* caption;
    } screens[] = {{301, "Product Cost Analysis - "},
                   {302, "Contract Cost Analysis"},
                   {309, "Marginal Profit Summary"},
                   {310, "Product Throughput Summary"},
                   {311, "Contracts Throughput Summary"}};
    for (const auto& screen : screens) {
        std::string shown;
        const std::string file = png(std::to_string(screen.command));
        m_inside.post([&shown, file] {
            if (CSimDialog* dialog = find_top_level<CSimDialog>()) {
                shown = plat::get_window_text(dialog->hwnd());
                EXPECT_TRUE(plat::save_window_png(dialog->hwnd(), file.c_str()));
                plat::post_message(dialog->hwnd(), plat::WM_CLOSE);
            }
        });
        finance().OnMenuCommand(screen.command);
        EXPECT_EQ(shown.rfind(screen.caption, 0), 0u) << screen.command << ": " << shown;
    }

    // The summary graphs with Cash, WIP and Throughput+OE, and the profit graph.
    command(CMD_SUMMARY_GRAPHS);
    ASSERT_TRUE(finance().summary_graphs_checked());
    m_inside.post([] {
        if (CSelectGraphsDlg* dialog = find_top_level<CSelectGraphsDlg>()) {
            for (uint32_t id : {IDC_GRAPH_SALES, IDC_GRAPH_BACKLOG, IDC_GRAPH_WIP, IDC_GRAPH_THROUGHPUT_OE})
                plat::send_message(plat::get_dlg_item(dialog->hwnd(), id), plat::BM_CLICK);
            plat::post_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK);
        }
    });
    plat::send_message(finance().hwnd(), WM_BUTTON_COMMAND, FINANCE_SELECT_BUTTON, 0);
    EXPECT_EQ(finance().summary_slots(), (SummarySlots{0, -1, -1, 2, 1, -1, 2}));
    command(CMD_PROFIT_GRAPH);
    ASSERT_NE(finance().profit_graph(), nullptr);
    EXPECT_TRUE(plat::is_window_visible(finance().profit_graph_window()));

    // A month's run from the Run dialog.
    m_inside.post([] {
        if (CRunDlg* run = find_top_level<CRunDlg>()) {
            plat::send_message(plat::get_dlg_item(run->hwnd(), IDC_RUN_MONTH), plat::BM_CLICK);
            plat::post_message(run->hwnd(), plat::WM_COMMAND, plat::IDOK);
        }
    });
    command(CMD_RUN);
    ASSERT_EQ(view().run_state(), RUN_RUN);
    int passes = 0;
    while (view().run_state() == RUN_RUN && passes < 60000) {
        m_app->on_idle(0);
        ++passes;
    }
    ASSERT_NE(view().run_state(), RUN_RUN);
    // One point a working day for every series, the first on the first morning.
    const CSummaryGraphWnd& graph = finance().summary_graph();
    const size_t days = graph.series(0).days.size();
    EXPECT_GE(days, 20u);
    for (int32_t row = 0; row < SUMMARY_SERIES_COUNT; ++row) EXPECT_EQ(graph.series(row).days.size(), days) << row;
    EXPECT_EQ(graph.series(0).days.back(), finance().cash());
    // April's first working day drew the profit of March and the reputation.
    ASSERT_NE(finance().profit_graph(), nullptr);
    EXPECT_EQ(finance().profit_graph()->series(0).count, 1);
    EXPECT_EQ(finance().profit_graph()->series(1).count, 1);
    EXPECT_EQ(finance().profit_graph()->series(0).points[0], finance().compute_profit('C', 1));
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(frame(), png("month").c_str()));
}

}  // namespace
