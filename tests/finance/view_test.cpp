// The finance view: it forwards the protocol to its model, places and shows its controls by
// the state of "Summary graphs" and "Show profit", tells the Legend button and the check box
// apart although both are child 102, and writes the report menu.
#include <gtest/gtest.h>

#include "finance/dialogs/select_graphs_dlg.h"
#include "inside_loop.h"
#include "plat/dialog.h"

#include <string>
#include <vector>

#include "department_host_stand_in.h"
#include "finance/finance_view.h"
#include "finance/finance_view_layout.h"
#include "finance/profit_graph_dlg.h"
#include "finance_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/geometry.h"
#include "plat/input.h"
#include "plat/msgbox.h"

namespace {

// Records the Legend's help request and the Select button's dialog instead of opening them.
class RecordingFinanceView : public CFinanceView {
public:
    // The help context is read at the moment of the request, so the recorded text also tells which
    // state the view was in.
    void ShowHelp() override { requests.push_back("Help " + std::to_string(help_context())); }
    void dlg_select_graphs() override { requests.push_back("Select"); }
    std::vector<std::string> requests;
};

class FinanceViewTest : public ::testing::Test, public FinanceFixture {
protected:
    // The model is connected before the window is created, so view.model() is not null in these
    // tests; FinanceViewWithoutModel covers a view that never got one.
    void SetUp() override {
        view.connect_model(FinanceNeighbours{clock, shell, marketing, purchasing, production});
        ASSERT_TRUE(view.CreateView(host, CFinanceView::kKeyName, "Finance View"));
        host.current = &view;
        view.Activate();
        plat::testing::process_pending();
    }

    // A click may leave posted messages behind, such as the Select button's 0x40C, so the queue is
    // emptied before the caller checks anything.
    void click(uint32_t id) {
        plat::testing::click(view.control(id), {4, 4});
        plat::testing::process_pending();
    }
    // A handle of 0 counts as not shown, so a window that does not exist yet passes as hidden.
    bool shows(plat::Hwnd window) const { return window && plat::is_window_visible(window); }
    // The control's rectangle in the view's client coordinates.
    plat::Rect place_of(uint32_t id) const {
        // window_rect answers in screen coordinates, while the layout functions work in the view's
        // client area. Mapping from window 0, the screen, converts both corners, so the size is
        // checked along with the position.
        const plat::Rect outer = plat::window_rect(view.control(id));
        plat::Point corners[2] = {{outer.left, outer.top}, {outer.right, outer.bottom}};
        plat::map_window_points(0, view.hwnd(), corners, 2);
        return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    // Declared before the view on purpose of lifetime: members are destroyed in reverse order, so
    // the host outlives the view that was created in it.
    DepartmentHostStandIn host;
    RecordingFinanceView view;
};

TEST_F(FinanceViewTest, ControlsSitWhereTheLayoutPutsThem) {
    // The right-anchored places depend on the client size, so the expected values are worked out
    // from the window as it really is and not from fixed numbers.
    const plat::Rect client = plat::client_rect(view.hwnd());
    EXPECT_EQ(place_of(FINANCE_ADDED_VALUE_BOX), added_value_box_rect());
    EXPECT_EQ(place_of(FINANCE_SELECT_BUTTON), select_button_rect());
    EXPECT_EQ(place_of(FINANCE_SUMMARY_GRAPHS_BOX), summary_graphs_box_rect(client.width()));
    EXPECT_EQ(place_of(FINANCE_SHOW_PROFIT_BOX), show_profit_box_rect(client.width()));
    EXPECT_EQ(place_of(FINANCE_SUMMARY_GRAPH_WINDOW), summary_graph_window_rect(client.width(), client.height()));
    EXPECT_EQ(plat::get_dlg_ctrl_id(view.control(FINANCE_SUMMARY_GRAPH_WINDOW)), FINANCE_SUMMARY_GRAPH_WINDOW);
    EXPECT_EQ(plat::get_window_text(view.profit_graph_window()), "Profit");
}

TEST_F(FinanceViewTest, SummaryGraphsAndShowProfitDecideWhatShows) {
    struct Step {
        uint32_t click;
        bool added_value, show_profit, select, graph_window, profit_graph;
        int16_t help;
    };
    // The rows are one running sequence, each starting from the state the row before left; a click
    // of 0 checks the state right after activation. The help context follows the summary box
    // alone: 14 with the statement, 17 with the graphs, whatever "Show profit" says.
    const Step steps[] = {
        {0, true, false, false, false, false, 14},
        {FINANCE_SUMMARY_GRAPHS_BOX, false, true, true, true, false, 17},
        {FINANCE_SHOW_PROFIT_BOX, false, true, true, true, true, 17},
        // Unchecking hides the profit graph; checking again brings it back as asked for.
        {FINANCE_SUMMARY_GRAPHS_BOX, true, false, false, false, false, 14},
        {FINANCE_SUMMARY_GRAPHS_BOX, false, true, true, true, true, 17},
        {FINANCE_SHOW_PROFIT_BOX, false, true, true, true, false, 17},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        if (s.click) click(s.click);
        EXPECT_EQ(shows(view.control(FINANCE_ADDED_VALUE_BOX)), s.added_value);
        EXPECT_EQ(shows(view.control(FINANCE_SHOW_PROFIT_BOX)), s.show_profit);
        EXPECT_EQ(shows(view.control(FINANCE_SELECT_BUTTON)), s.select);
        EXPECT_EQ(shows(view.control(FINANCE_SUMMARY_GRAPH_WINDOW)), s.graph_window);
        EXPECT_EQ(shows(view.profit_graph_window()), s.profit_graph);
        EXPECT_EQ(view.help_context(), s.help);
    }
}

// The settings may hide the graph controls for the run; the summary graph window itself still
// follows the box's state.
TEST_F(FinanceViewTest, SettingsThatHideTheGraphControlsKeepThemHidden) {
    struct Case {
        bool checked_before, controls_shown;
        bool summary_box, show_profit, select, added_value, graph_window;
    };
    // In the second row the controls are hidden while the box is checked: the graph window stays
    // up and the added-value box stays away, because both follow the checked state and not the
    // setting.
    const Case cases[] = {
        {false, false, false, false, false, true, false},
        {true, false, false, false, false, false, true},
        {false, true, true, false, false, true, false},
        {true, true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.checked_before) + " " + std::to_string(c.controls_shown));
        // The view carries its state from case to case. Showing the controls first makes the box
        // clickable again, and since a click toggles it, one is sent only when the state differs
        // from the wanted one.
        view.show_graph_controls(true);
        if (view.summary_graphs_checked() != c.checked_before) click(FINANCE_SUMMARY_GRAPHS_BOX);
        ASSERT_EQ(view.summary_graphs_checked(), c.checked_before);
        view.show_graph_controls(c.controls_shown);
        EXPECT_EQ(shows(view.control(FINANCE_SUMMARY_GRAPHS_BOX)), c.summary_box);
        EXPECT_EQ(shows(view.control(FINANCE_SHOW_PROFIT_BOX)), c.show_profit);
        EXPECT_EQ(shows(view.control(FINANCE_SELECT_BUTTON)), c.select);
        EXPECT_EQ(shows(view.control(FINANCE_ADDED_VALUE_BOX)), c.added_value);
        EXPECT_EQ(shows(view.control(FINANCE_SUMMARY_GRAPH_WINDOW)), c.graph_window);
        // The check box's handler, as the shell's command runs it, keeps the hidden ones hidden.
        view.OnSummaryGraphs();
        // Called directly, the handler works from the box's present state and does not flip it: in
        // the last case the box is checked and both controls must still be visible afterwards.
        EXPECT_EQ(shows(view.control(FINANCE_SHOW_PROFIT_BOX)), c.show_profit);
        EXPECT_EQ(shows(view.control(FINANCE_SELECT_BUTTON)), c.select);
    }
}

TEST(FinanceViewSettings, GraphControlsHiddenBeforeCreationStayHidden) {
    DepartmentHostStandIn host;
    CFinanceView view;
    // No window exists yet, so the view has to remember the setting and apply it when the controls
    // are created and activated.
    view.show_graph_controls(false);
    ASSERT_TRUE(view.CreateView(host, CFinanceView::kKeyName, "Finance View"));
    host.current = &view;
    view.Activate();
    EXPECT_FALSE(plat::is_window_visible(view.control(FINANCE_SUMMARY_GRAPHS_BOX)));
    EXPECT_FALSE(plat::is_window_visible(view.control(FINANCE_SELECT_BUTTON)));
    // The setting covers the graph controls only; the added-value box belongs to the statement and
    // still shows.
    EXPECT_TRUE(plat::is_window_visible(view.control(FINANCE_ADDED_VALUE_BOX)));
}

// The graph boxes sit on light grey with a transparent text background, the added-value box
// on white; other children keep the default colours.
TEST_F(FinanceViewTest, EachCheckBoxGetsItsBrush) {
    const struct {
        uint32_t id;
        int stock;  // -1: not coloured by the view
    } cases[] = {
        {FINANCE_SUMMARY_GRAPHS_BOX, plat::LTGRAY_BRUSH},
        {FINANCE_SHOW_PROFIT_BOX, plat::LTGRAY_BRUSH},
        {FINANCE_ADDED_VALUE_BOX, plat::WHITE_BRUSH},
        {FINANCE_SELECT_BUTTON, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const plat::Hwnd control = view.control(c.id);
        ASSERT_NE(control, 0u);
        const plat::Hdc dc = plat::get_dc(control);
        // Both messages are tried because Windows asks for a check box's background with
        // WM_CTLCOLORSTATIC and for a push button's with WM_CTLCOLORBTN; the view must give the
        // same answer to either.
        for (plat::Uint message : {plat::WM_CTLCOLORBTN, plat::WM_CTLCOLORSTATIC}) {
            // By the Windows convention the first parameter is the device context, the second the
            // control, and the result is the brush handle; 0 here means the view chose no brush.
            const plat::LResult brush = plat::send_message(view.hwnd(), message, dc, control);
            if (c.stock < 0)
                EXPECT_EQ(brush, 0);
            else
                EXPECT_EQ(brush, static_cast<plat::LResult>(plat::get_stock_object(c.stock)));
        }
        plat::release_dc(control, dc);
    }
}

TEST_F(FinanceViewTest, TheProfitGraphHidesWithTheViewAndReturnsWithIt) {
    click(FINANCE_SUMMARY_GRAPHS_BOX);
    click(FINANCE_SHOW_PROFIT_BOX);
    // Both boxes stay checked while the view is inactive, so Activate must bring the graph back
    // without a new click.
    view.Deactivate();
    EXPECT_FALSE(shows(view.profit_graph_window()));
    view.Activate();
    EXPECT_TRUE(shows(view.profit_graph_window()));
}

TEST_F(FinanceViewTest, ChildOneHundredTwoIsToldApartByMessage) {
    // The Legend button posts 0x40C with 102: help, and the graphs stay as they were.
    plat::post_message(view.hwnd(), WM_BUTTON_COMMAND, LEGEND_BUTTON_ID, 0);
    plat::testing::process_pending();
    // 14 is the statement's help context, which also shows that the summary graphs were off when
    // help was asked for.
    EXPECT_EQ(view.requests, (std::vector<std::string>{"Help 14"}));
    EXPECT_FALSE(view.summary_graphs_checked());
    // The check box's click shows the graphs and asks for no help.
    click(FINANCE_SUMMARY_GRAPHS_BOX);
    EXPECT_TRUE(view.summary_graphs_checked());
    // Still the one request from the Legend button: the check box's own message with id 102 must
    // not be taken for help.
    EXPECT_EQ(view.requests.size(), 1u);
    // "Select" posts 0x40C with 103.
    click(FINANCE_SELECT_BUTTON);
    EXPECT_EQ(view.requests, (std::vector<std::string>{"Help 14", "Select"}));
}

TEST_F(FinanceViewTest, SelectPresetsTheBoxesAndOkGivesTheSlotsAnew) {
    // A plain CFinanceView, because the recording one overrides dlg_select_graphs and would never
    // open the dialog this test drives.
    CFinanceView plain;
    ASSERT_TRUE(plain.CreateView(host, CFinanceView::kKeyName, "Finance View"));
    EXPECT_EQ(plain.summary_slots(), kStartSlots);
    InsideLoop loop;
    // Queues the user's answer before the dialog exists; it runs once the dialog's own message
    // loop is turning. The toggles and the end command are captured by value because the posted
    // function outlives this call, while preset is a pointer and must stay valid until the dialog
    // has closed.
    const auto answer = [&loop](std::vector<uint32_t> toggles, uint32_t end, std::vector<uint32_t>* preset) {
        loop.post([toggles, end, preset] {
            CSelectGraphsDlg* dialog = find_top_level<CSelectGraphsDlg>();
            if (!dialog) return;
            if (preset)
                for (uint32_t id : {IDC_GRAPH_CASH, IDC_GRAPH_SALES, IDC_GRAPH_BACKLOG, IDC_GRAPH_WIP, IDC_GRAPH_INVENTORY,
                                    IDC_GRAPH_THROUGHPUT, IDC_GRAPH_OE, IDC_GRAPH_THROUGHPUT_OE})
                    if (plat::is_dlg_button_checked(dialog->hwnd(), id)) preset->push_back(id);
            // The clicks are sent, so each box has changed before the next step; the closing
            // command is posted and is handled only after this function has returned. The preset
            // was read earlier, so it holds the boxes as the dialog opened.
            for (uint32_t id : toggles) plat::send_message(plat::get_dlg_item(dialog->hwnd(), id), plat::BM_CLICK);
            plat::post_message(dialog->hwnd(), plat::WM_COMMAND, end);
        });
    };
    // Cancel changes nothing.
    std::vector<uint32_t> preset;
    answer({IDC_GRAPH_WIP}, plat::IDCANCEL, &preset);
    // The answer must already be queued here, since this call comes back only after the dialog has
    // ended.
    plat::send_message(plain.hwnd(), WM_BUTTON_COMMAND, FINANCE_SELECT_BUTTON, 0);
    EXPECT_EQ(preset, (std::vector<uint32_t>{IDC_GRAPH_CASH, IDC_GRAPH_SALES, IDC_GRAPH_BACKLOG}));
    EXPECT_EQ(plain.summary_slots(), kStartSlots);
    // Backlog off, Throughput+OE on: Cash, Sales and the pair share the last slot.
    answer({IDC_GRAPH_BACKLOG, IDC_GRAPH_THROUGHPUT_OE}, plat::IDOK, nullptr);
    plat::send_message(plain.hwnd(), WM_BUTTON_COMMAND, FINANCE_SELECT_BUTTON, 0);
    // -1 marks a series that is not drawn. Cash has slot 0 and Sales slot 1; the two entries with
    // 2 are Throughput and OE drawn together.
    EXPECT_EQ(plain.summary_slots(), (SummarySlots{0, 1, -1, 2, -1, -1, 2}));
    // The graph shows what was chosen.
    for (int16_t row = 0; row < SUMMARY_SERIES_COUNT; ++row)
        EXPECT_EQ(plain.summary_graph().series(row).slot, plain.summary_slots()[static_cast<size_t>(row)]) << row;
    // The answer appends to the list, so what the first opening left there has to go.
    preset.clear();
    answer({}, plat::IDCANCEL, &preset);
    plat::send_message(plain.hwnd(), WM_BUTTON_COMMAND, FINANCE_SELECT_BUTTON, 0);
    // One click on the pair's box comes back as three set boxes: Throughput, OE and the pair
    // itself.
    EXPECT_EQ(preset, (std::vector<uint32_t>{IDC_GRAPH_CASH, IDC_GRAPH_SALES, IDC_GRAPH_THROUGHPUT, IDC_GRAPH_OE,
                                             IDC_GRAPH_THROUGHPUT_OE}));
}

TEST_F(FinanceViewTest, AddedValueBoxSetsTheModelsFlag) {
    ASSERT_NE(view.model(), nullptr);
    // The flag starts from a known 1, so the first click must take it to 0 and the second back to
    // 1. With 0 the statement takes the inventory increases at material cost.
    view.model()->added_value_flag = 1;
    click(FINANCE_ADDED_VALUE_BOX);
    EXPECT_EQ(view.model()->added_value_flag, 0);
    click(FINANCE_ADDED_VALUE_BOX);
    EXPECT_EQ(view.model()->added_value_flag, 1);
}

TEST_F(FinanceViewTest, ProtocolReachesTheModel) {
    view.model()->load_finance("^500000^-300000^20^10^0.008^0.05^0.12^0.8^@\n^210000^90000^35000^55000^2400000^1495000^@\n");
    // The first field of the loaded text is the cash, and the view reads it from the model each
    // time: after posting -1,000 it answers 499,000.
    EXPECT_EQ(view.cash(), 500000);
    view.model()->post_cash(-1000, 0);
    EXPECT_EQ(view.cash(), 499000);
    // The day step ends with Purchasing's MRP step and never stops the day.
    log.clear();
    EXPECT_EQ(view.OnNewDay(0), 1);
    // Only Purchasing's entries are picked from the shared log, so calls to other neighbours do
    // not disturb the comparison.
    EXPECT_EQ(calls("purchasing"), (std::vector<std::string>{"purchasing mrp step"}));
    // A report chosen from the menu is the model's selection.
    view.OnMenuCommand(305);
    EXPECT_EQ(view.model()->get_report_type(), 'L');
    log.clear();
    view.OnMenuCommand(401);
    view.OnMenuCommand(501);
    EXPECT_TRUE(log.empty());
}

TEST_F(FinanceViewTest, MenusGetTheReportsAndOneBlankEntryEach) {
    view.BuildMenuTexts();
    const MenuTextTables& tables = host.menu_tables();
    // Entries count from 1, so with a count of 12 the last text is at index 12. The count is
    // asserted first because the indexing below relies on it.
    ASSERT_EQ(tables[0].count, 12);
    EXPECT_EQ(tables[0].texts[1], "&Product cost analysis");
    EXPECT_EQ(tables[0].texts[12], "&EVA measurement");
    ASSERT_EQ(tables[1].count, 1);
    EXPECT_EQ(tables[1].texts[1], std::string(13, ' '));
    ASSERT_EQ(tables[2].count, 1);
    EXPECT_EQ(tables[2].texts[1], std::string(15, ' '));
}

TEST(FinanceViewWithoutModel, AnswersNeutralValues) {
    CFinanceView view;
    EXPECT_EQ(view.model(), nullptr);
    EXPECT_EQ(view.cash(), 0);
    EXPECT_EQ(view.compute_profit('C', 1), 0);
    EXPECT_EQ(view.OnNewDay(0), 1);
    // Nothing to compare for these two: they pass by returning although there is no model to
    // forward to.
    view.OnMinute();
    view.OnMenuCommand(304);
}

// Renders the view both ways for a look; the pictures are written beside the test program.
TEST_F(FinanceViewTest, RendersWithAndWithoutSummaryGraphs) {
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "finance_view_statement.png"));
    click(FINANCE_SUMMARY_GRAPHS_BOX);
    click(FINANCE_SHOW_PROFIT_BOX);
    ASSERT_NE(view.profit_graph(), nullptr);
    EXPECT_EQ(view.profit_graph()->m_shown, 1);
    // Sixty days of seven values, one for each summary series. Cash climbs from 400,000 to
    // 547,500, the second value repeats every five days between 9,000 and 9,600, and the third
    // falls from 30,000 to 18,200, so the curves are easy to tell apart.
    for (int day = 0; day < 60; ++day)
        view.add_summary_points({400000.0 + 2500.0 * day, 9000.0 + 150.0 * (day % 5), 30000.0 - 200.0 * day, 3000, 80000,
                                 150000, 18000});
    const double profits[] = {12500, 31000, 27000, 52000};
    for (int month = 0; month < 4; ++month) view.add_profit_points(profits[month], 80 + 3 * month);
    // Pending paint messages are handled before the capture, so the picture includes the points
    // just added. The check is only that the file was written; its content is for the eye.
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), "finance_view_graphs.png"));
}

}  // namespace
