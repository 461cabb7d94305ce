// The profit-and-loss statement on the finance view: where each text goes, the figures of a
// known snapshot, the added-value box switching the increases, and the view rendered at a
// 640 x 480 desktop and at twice that.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/scaling.h"
#include "core/text_edit.h"
#include "department_host_stand_in.h"
#include "finance/finance_view.h"
#include "finance/finance_view_layout.h"
#include "finance/statement_layout.h"
#include "finance_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/input.h"
#include "plat/window.h"

namespace {

// Sales 1,234,567; costs 400,000 + 250,000 + 90,000 + 12,345.6; FG +30,000 (material 5,000);
// WIP +8,000 (material 1,000); marketing 40,000 + promotion 2,000; management 55,000;
// finance 1,500.
PlSnapshot known_snapshot() {
    return PlSnapshot{.sales = 1234567, .raw_materials_consumed = 400000, .direct_labor = 250000,
                      .production_expenses = 90000, .depreciation = 12345.6f, .fg_increase = 30000,
                      .fg_increase_material = 5000, .wip_increase = 8000, .wip_increase_material = 1000,
                      .marketing = 40000, .promotion = 2000, .management = 55000, .finance = 1500};
}

TEST(StatementLayout, TextsGoToTheirRowsWithScaledDotsAndPaddedFigures) {
    set_scale_factors(1.0f, 1.0f);
    PlSnapshot shown = known_snapshot();
    const PlStatement st = work_out_statement(shown, 1);
    const StatementDrawing d =
        lay_out_statement({60, 350, 90, 17}, shown, st, SimTime{126, 1, 5, 8, 0}, SimTime{126, 2, 28, 8, 0}, 0);
    ASSERT_EQ(d.texts.size(), 16u + 5u + 15u + 4u);
    EXPECT_EQ(d.texts[0], (StatementText{"Sales" + std::string(65, '.'), 60, 90, false}));
    EXPECT_EQ(d.texts[1], (StatementText{"Cost of goods sold:", 60, 107, false}));
    EXPECT_EQ(d.texts[2], (StatementText{"Raw materials consumed" + std::string(41, '.'), 80, 124, false}));
    EXPECT_EQ(d.texts[6], (StatementText{"Production cost" + std::string(59, '.'), 80, 192, false}));
    EXPECT_EQ(d.texts[7], (StatementText{"Increase in FG inv" + std::string(40, '.'), 60, 209, false}));
    EXPECT_EQ(d.texts[10].y, 265);  // 5 pixels more after "Gross profit"
    EXPECT_EQ(d.texts[13].y, 321);
    EXPECT_EQ(d.texts[15], (StatementText{"Net profit" + std::string(63, '.'), 60, 360, false}));
    // The marks, 9 pixels into the rows of sales, gross profit and the three profits.
    const int32_t marked_rows[] = {90, 243, 299, 338, 360};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.texts[16 + i], (StatementText{"======", 350, marked_rows[i] + 9, true}));
    // Figures: separators, then '.' on the left to 18 characters (23 for the profit before finance).
    EXPECT_EQ(d.texts[21], (StatementText{".........1,234,567", 350, 90, true}));
    EXPECT_EQ(d.texts[25], (StatementText{"............12,346", 350, 175, true}));  // "%0.0f"
    EXPECT_EQ(d.texts[26], (StatementText{"...........752,345", 350, 192, true}));  // 12,345 truncated
    EXPECT_EQ(d.texts[27].text, pad_left("30,000", 18, '.'));
    EXPECT_EQ(d.texts[29], (StatementText{"...........520,222", 350, 243, true}));
    EXPECT_EQ(d.texts[30].text, pad_left("42,000", 18, '.'));
    EXPECT_EQ(d.texts[32], (StatementText{"................423,222", 350, 299, true}));
    EXPECT_EQ(d.texts[33].text, pad_left("1,500", 18, '.'));
    EXPECT_EQ(d.texts[34], (StatementText{"...........421,722", 350, 338, true}));
    EXPECT_EQ(d.texts[35], (StatementText{"...........274,119", 350, 360, true}));
    EXPECT_EQ(d.rule_from, (plat::Point{350, 187}));
    EXPECT_EQ(d.rule_to, (plat::Point{390, 187}));
    EXPECT_EQ(d.texts[36], (StatementText{"From:", 380, 45, false}));
    EXPECT_EQ(d.texts[37], (StatementText{"05/01/26", 420, 45, false}));
    EXPECT_EQ(d.texts[38], (StatementText{"To:", 380, 60, false}));
    EXPECT_EQ(d.texts[39], (StatementText{"28/02/26", 420, 60, false}));

    // At twice the size the dots and the padding double; a loss keeps its sign.
    set_scale_factors(2.0f, 2.0f);
    PlSnapshot loss{.sales = -5};
    const StatementDrawing twice = lay_out_statement({120, 700, 180, 34}, loss, work_out_statement(loss, 1), {}, {}, 1);
    EXPECT_EQ(twice.texts[0].text, "Sales" + std::string(130, '.'));
    EXPECT_EQ(twice.texts[21].text, std::string(34, '.') + "-5");
    EXPECT_EQ(twice.texts[32].text, std::string(39, '.') + "-5");
    EXPECT_EQ(twice.texts[36], (StatementText{"From:", 760, 90, false}));
    set_scale_factors(1.0f, 1.0f);
}

class StatementViewTest : public ::testing::Test, public FinanceFixture {
protected:
    void open(int32_t desktop_width, int32_t desktop_height) {
        set_scale_factors(desktop_width / 640.0f, desktop_height / 480.0f);
        clock.at(SimTime{126, 3, 2, 8, 0}, 100);
        host = std::make_unique<DepartmentHostStandIn>(desktop_width, desktop_height);
        view.connect_model(FinanceNeighbours{clock, shell, marketing, purchasing, production});
        // The view keeps its own model: the figures go into it.
        FinanceModel& m = *view.model();
        m.load_finance("^500000^-300000^20^10^0.008^0.05^0.12^0.8^@\n^210000^90000^35000^55000^2400000^1495000^@\n");
        m.year_start_date = SimTime{126, 1, 5, 8, 0};
        m.current_slot = known_snapshot();
        ASSERT_TRUE(view.CreateView(*host, CFinanceView::kKeyName, "Finance View"));
        host->current = &view;
        view.Activate();
        plat::testing::process_pending();
    }
    void TearDown() override { set_scale_factors(1.0f, 1.0f); }

    std::unique_ptr<DepartmentHostStandIn> host;
    CFinanceView view;
};

TEST_F(StatementViewTest, TheStatementIsDrawnAtADesktopOf640By480) {
    open(640, 480);
    EXPECT_TRUE(plat::save_window_png(host->view_window(), "finance_statement_640.png"));
    // Drawing took the chosen slot and its tax.
    EXPECT_EQ(view.model()->displayed_slot, known_snapshot());
    EXPECT_EQ(view.model()->displayed_tax, static_cast<int32_t>(421722 * 0.35));
}

TEST_F(StatementViewTest, TheStatementIsDrawnAtTwiceTheSize) {
    open(1280, 960);
    EXPECT_TRUE(plat::save_window_png(host->view_window(), "finance_statement_1280.png"));
}

TEST_F(StatementViewTest, WithoutAddedValueTheIncreasesAreAtMaterialCost) {
    open(640, 480);
    plat::testing::click(view.control(FINANCE_ADDED_VALUE_BOX), {4, 4});
    plat::testing::process_pending();
    EXPECT_EQ(view.model()->added_value_flag, 0);
    plat::update_window(view.hwnd());
    EXPECT_TRUE(plat::save_window_png(host->view_window(), "finance_statement_material.png"));
    const PlSnapshot& shown = view.model()->displayed_slot;
    EXPECT_EQ(shown.fg_increase, 5000);
    EXPECT_EQ(shown.wip_increase, 1000);
    // 421,722 less the 32,000 the added value brought
    EXPECT_EQ(view.model()->displayed_tax, static_cast<int32_t>(389722 * 0.35));
    // The stored slot is unchanged.
    EXPECT_EQ(view.model()->current_slot, known_snapshot());
}

}  // namespace
