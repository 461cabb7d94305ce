// Rough Cut Capacity: the expected quantities with their batches, what-ifs and held contracts,
// the minutes they put on each machine and the minutes each machine has.
#include <gtest/gtest.h>

#include <memory>

#include "dialog_fixture.h"
#include "plat/input.h"
#include "production/dialogs/rough_cut_capacity_dlg.h"

namespace {

// A1 (Marketing's A1) is made by J2 on M1 (3 minutes a unit) from 2 of C1, made by J1 on M0
// (2 minutes a unit); Marketing's A2 is unknown to Production.
class RoughCut : public prodtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        build_company();
        marketing.net_demand[{0, 0}] = 95.4f;
        marketing.net_demand[{0, 1}] = 40.0f;
        model.wo_batch = 20;
    }
    std::unique_ptr<CRoughCutCapacityDlg> open(int16_t range_days) {
        auto dialog = std::make_unique<CRoughCutCapacityDlg>(&view, 0, model);
        dialog->m_range_days = range_days;
        EXPECT_TRUE(dialog->create());
        plat::show_window(dialog->hwnd(), plat::SW_SHOW);
        plat::testing::process_pending();
        return dialog;
    }
    std::vector<std::string> load_row(const CRoughCutCapacityDlg& d, int32_t machine) {
        std::vector<std::string> cells;
        for (int32_t c = 0; c < 4; ++c) cells.push_back(d.m_load.GetCellText(machine, c));
        return cells;
    }
    void type(CRoughCutCapacityDlg& d, const char* text) {
        ASSERT_NE(d.m_quantities.editor(), nullptr);
        plat::set_window_text(d.m_quantities.editor()->hwnd(), text);
    }
    static void expect_whole_text_selected(const CRoughCutCapacityDlg& d, const std::string& text) {
        ASSERT_NE(d.m_quantities.editor(), nullptr);
        const plat::Hwnd editor = d.m_quantities.editor()->hwnd();
        EXPECT_EQ(plat::get_window_text(editor), text);
        uint32_t start = 0;
        uint32_t end = 0;
        plat::send_message(editor, plat::EM_GETSEL, reinterpret_cast<plat::WParam>(&start),
                           reinterpret_cast<plat::LParam>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, text.size());
    }
};

TEST(RoughCutRules, BatchRoundingAndJobTimeLines) {
    const struct {
        int32_t quantity, batch, rounded;
    } cases[] = {{95, 20, 100}, {100, 20, 100}, {95, 0, 95}, {0, 20, 0}, {1, 7, 7}, {95, -3, 95}};
    for (const auto& c : cases) EXPECT_EQ(round_up_to_batch(c.quantity, c.batch), c.rounded) << c.quantity;
    int32_t job = 0;
    int32_t minutes = 0;
    ASSERT_TRUE(read_job_time_line("Job  J2 : 100 x  3 Min =   300", job, minutes));
    EXPECT_EQ(job, 2);
    EXPECT_EQ(minutes, 300);
    ASSERT_TRUE(read_job_time_line("Job J12 :   5 x 10 Min =    50", job, minutes));
    EXPECT_EQ(job, 12);
    EXPECT_FALSE(read_job_time_line("nothing", job, minutes));
}

TEST_F(RoughCut, QuantitiesGoToTheMachinesOfTheirJobsAsShares) {
    model.machines().Get(0)->production_share_last_month = 0.5f;
    model.machines().Get(0)->setup_share_last_month = 0.25f;
    model.machines().Get(0)->break_share_last_month = 0.05f;
    auto d = open(10);
    ASSERT_EQ(d->m_quantities.row_count(), 2);
    EXPECT_EQ(d->m_quantities.row_header(0), "A1");
    EXPECT_EQ(d->m_quantities.row_header(1), "A2");
    EXPECT_EQ(d->row_products(), (std::vector<int16_t>{0, -1}));
    // 95 rounded up to the batch of 20; the unknown product and the common part count nothing.
    EXPECT_EQ(d->m_quantities.GetCellText(1, 0), "-1");
    EXPECT_EQ(d->expected(), (std::vector<int32_t>{100, -1}));
    EXPECT_EQ(d->machine_minutes(), (std::vector<int32_t>{400, 300}));
    EXPECT_EQ(d->available_minutes(), (std::vector<int32_t>{4800, 4800}));
    EXPECT_EQ(marketing.asked_days, 10);
    // M0: 400 x 100 / 4800 = 8.33; setup and break in last month's proportion to production.
    EXPECT_EQ(load_row(*d, 0), (std::vector<std::string>{"8.3%", "4.2%", "0.8%", " 13.3%"}));
    EXPECT_EQ(load_row(*d, 1), (std::vector<std::string>{"6.3%", "0.0%", "0.0%", "  6.3%"}));
    show_and_save(d->hwnd(), "rough_cut_capacity");
    plat::destroy_window(d->hwnd());
}

TEST_F(RoughCut, BatchMultipleWinsAndWithdrawnProductsCountNothing) {
    model.wo_batch_multiple = 30;
    auto d = open(10);
    EXPECT_EQ(d->expected()[0], 120);
    plat::destroy_window(d->hwnd());
    marketing.figures[{0, 0}].withdrawn = true;
    d = open(10);
    EXPECT_EQ(d->expected()[0], -1);
    EXPECT_EQ(d->m_quantities.GetCellText(0, 0), "-1");
    EXPECT_EQ(d->machine_minutes(), (std::vector<int32_t>{0, 0}));
    plat::destroy_window(d->hwnd());
}

TEST_F(RoughCut, AWhatIfRecomputesOnEveryChangeOfTheEditorsText) {
    auto d = open(10);
    // The editor opens on the first cell once the dialog shows.
    ASSERT_NE(d->m_quantities.editor(), nullptr);
    EXPECT_EQ(d->m_quantities.edit_row(), 0);
    type(*d, "201");  // a message sets the text, as a guided run does
    EXPECT_EQ(d->expected()[0], 220);
    EXPECT_EQ(d->machine_minutes(), (std::vector<int32_t>{880, 660}));
    type(*d, "-5");  // negative: ignored
    EXPECT_EQ(d->expected()[0], 220);
    type(*d, "x");  // no number reads 0
    EXPECT_EQ(d->expected()[0], 0);
    type(*d, "");
    plat::testing::type_text("4");  // typed
    EXPECT_EQ(d->expected()[0], 20);
    // The unknown product's row changes nothing.
    d->m_quantities.BeginEdit(1, 0);
    type(*d, "500");
    EXPECT_EQ(d->expected(), (std::vector<int32_t>{20, -1}));
    EXPECT_EQ(d->m_what_if, (std::vector<int32_t>{4, -1}));
    plat::destroy_window(d->hwnd());
}

TEST_F(RoughCut, AWhatIfTooLargeForTheRoutingIsRefusedWithItsRange) {
    EXPECT_EQ(largest_what_if(20), 65520);
    EXPECT_EQ(largest_what_if(0), 65535);
    auto d = open(10);
    boxes();
    type(*d, "1000");
    ASSERT_EQ(d->expected()[0], 1000);
    const std::vector<int32_t> minutes = d->machine_minutes();
    // Not silently held at what the walk can take: refused, and the last quantity stays in the
    // loads while the number stays as typed, selected, for correction.
    for (const char* text : {"65521", "100000", "99999999", "99999999999"}) {
        SCOPED_TRACE(text);
        type(*d, text);
        EXPECT_EQ(boxes(), std::vector<std::string>{"Enter a whole number from 0 to 65520."});
        EXPECT_EQ(d->expected()[0], 1000);
        EXPECT_EQ(d->machine_minutes(), minutes);
        expect_whole_text_selected(*d, text);
    }
    type(*d, "65520");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(d->expected()[0], 65520);
    EXPECT_EQ(d->machine_minutes()[1], 3 * 65520);
    plat::destroy_window(d->hwnd());
}

// Typed as a trainee types: each digit the field has no room for beeps instead of going
// unnoticed, and a number too large stays as typed, selected, after the refusal.
TEST_F(RoughCut, ADigitTheQuantityFieldCannotTakeBeepsAndARefusedNumberStaysSelected) {
    auto d = open(10);
    boxes();
    // Zeros read 0 however many there are: only the field's width stops them.
    const std::string zeros(40, '0');
    type(*d, "");
    int before = plat::testing::beep_count();
    plat::testing::type_text(zeros.c_str());
    const std::string shown = plat::get_window_text(d->m_quantities.editor()->hwnd());
    ASSERT_LT(shown.size(), zeros.size());
    EXPECT_EQ(plat::testing::beep_count() - before, static_cast<int>(zeros.size() - shown.size()));
    EXPECT_TRUE(boxes().empty());

    type(*d, "");
    before = plat::testing::beep_count();
    plat::testing::type_text("99999");
    EXPECT_EQ(plat::testing::beep_count() - before, 0);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Enter a whole number from 0 to 65520."});
    expect_whole_text_selected(*d, "99999");
    // The loads stay at 9999, rounded up to the batch of 20.
    EXPECT_EQ(d->expected()[0], 10000);
    plat::destroy_window(d->hwnd());
}

TEST_F(RoughCut, TheRangeTakesDaysOrMonthsFromOneToNineHundredNinetyNine) {
    auto d = open(132);
    const plat::Hwnd w = d->hwnd();
    EXPECT_EQ(plat::get_dlg_item_text(w, IDC_RCC_RANGE), "6");
    const struct {
        const char* text;
        uint32_t radio;
        int16_t range;
    } steps[] = {
        {"6", IDC_RCC_DAYS, 6},     {"6", IDC_RCC_MONTHS, 132}, {"0", IDC_RCC_DAYS, 132},
        {"1000", IDC_RCC_DAYS, 132}, {"46", IDC_RCC_MONTHS, 132}, {"999", IDC_RCC_DAYS, 999},
        {"x", IDC_RCC_MONTHS, 999},  {"1", IDC_RCC_DAYS, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        plat::set_dlg_item_text(w, IDC_RCC_RANGE, s.text);
        plat::send_message(w, plat::WM_COMMAND, plat::make_wparam(s.radio, plat::BN_CLICKED),
                           static_cast<plat::LParam>(plat::get_dlg_item(w, s.radio)));
        EXPECT_EQ(d->m_range_days, s.range);
        EXPECT_EQ(d->available_minutes()[0], s.range * 480);
    }
    plat::destroy_window(w);
}

TEST_F(RoughCut, UntickingAHeldContractLowersTheNetDemand) {
    marketing.held = {7, 9};
    marketing.net_demand[{0, 0}] = 20.0f;
    auto d = open(10);
    const plat::Hwnd w = d->hwnd();
    EXPECT_EQ(plat::get_dlg_item_text(w, IDC_RCC_FIRST_HELD + 1), "9");
    EXPECT_EQ(plat::is_dlg_button_checked(w, IDC_RCC_FIRST_HELD), 1u);
    EXPECT_EQ(plat::is_dlg_button_checked(w, IDC_RCC_FIRST_HELD + 1), 1u);
    plat::Rect box{};
    plat::get_window_rect(plat::get_dlg_item(w, IDC_RCC_FIRST_HELD + 1), &box);
    plat::Rect label{};
    plat::get_window_rect(plat::get_dlg_item(w, IDC_RCC_HOLD_LABEL), &label);
    EXPECT_EQ(box.top, label.top);
    EXPECT_EQ(box.width(), 35);
    EXPECT_EQ(d->expected()[0], 60);
    plat::testing::click(plat::get_dlg_item(w, IDC_RCC_FIRST_HELD), {4, 4});
    plat::testing::process_pending();
    EXPECT_EQ(d->m_selected_held, std::vector<int16_t>{9});
    EXPECT_EQ(d->expected()[0], 40);
    show_and_save(w, "rough_cut_capacity_held");
    plat::destroy_window(w);
}

TEST_F(RoughCut, UnitsOnOrderAddTheirDaysInServiceAndAnEmptyMachineShowsDashes) {
    // Monday 2 March 2026: a unit due in one month serves from Wednesday 1 April, 22 working
    // days on; two such units both count.
    RMachine& m0 = *model.machines().Get(0);
    for (int i = 0; i < 2; ++i) {
        RUnit* unit = new RUnit();
        unit->machine = &m0;
        unit->state = UNIT_ON_ORDER;
        unit->countdown = 1;
        m0.units.Append(unit);
    }
    model.machines().Get(1)->active_units = 0;
    auto d = open(30);
    EXPECT_EQ(d->available_minutes()[0], (30 + 8 + 8) * 480);
    EXPECT_EQ(load_row(*d, 1), (std::vector<std::string>{"--", "--", "--", "--"}));
    plat::destroy_window(d->hwnd());
    d = open(10);  // beyond the range: no days, and nothing taken away
    EXPECT_EQ(d->available_minutes()[0], 10 * 480);
    plat::destroy_window(d->hwnd());
}

TEST_F(RoughCut, TheShiftModeIsTheSameAfterwards) {
    std::vector<std::string> trace;
    clock.trace = &trace;
    clock.shift = SHIFT_24_HOURS;
    auto d = open(10);
    EXPECT_EQ(clock.shift, SHIFT_24_HOURS);
    EXPECT_FALSE(trace.empty());
    type(*d, "40");
    EXPECT_EQ(clock.shift, SHIFT_24_HOURS);
    clock.trace = nullptr;
    plat::destroy_window(d->hwnd());
}

}  // namespace
