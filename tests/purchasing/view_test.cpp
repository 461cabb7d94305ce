// The purchasing view: the protocol reaches its model with the step's kind, a held day resumes
// through the shell, and without its menu section it offers no menu entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/dc_drawing.h"
#include "core/params.h"
#include "core/section_index.h"
#include "department_host_stand_in.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "purchasing/purchasing_view.h"
#include "purchasing_fixture.h"

namespace {

const std::string kDemo = std::string(VOSK_DATA) + "/TOLLMERE.VKB";

class PurchasingViewProtocol : public ::testing::Test, public PurchasingFixture {
protected:
    void SetUp() override {
        view.connect_model(clock, shell, finance, marketing, production);
        ASSERT_TRUE(view.CreateView(host, CPurchasingView::kKeyName, "Purchasing View"));
        ASSERT_TRUE(file.load(kDemo));
        build_section_index(file);
        view.LoadScenario(file);
        host.current = &view;
        view.Activate();
        plat::testing::process_pending();
    }
    PurchasingModel& m() { return *view.model(); }

    DepartmentHostStandIn host;
    CPurchasingView view;
    ParametersFile file;
};

TEST_F(PurchasingViewProtocol, TheScenarioReachesTheModel) {
    ASSERT_NE(view.model(), nullptr);
    EXPECT_EQ(m().material_count(), 7);
    EXPECT_EQ(m().suppliers.size(), 6u);
}

// An order that has arrived is received by an ordinary day step but not by the rest of a
// held day (kind 3): the kind must reach the model unchanged.
TEST_F(PurchasingViewProtocol, TheDayStepKeepsItsKind) {
    const struct {
        int16_t kind;
        bool received;
    } cases[] = {{0, true}, {1, true}, {2, true}, {4, true}, {kResumePurchasingDay, false}};
    fixed_lead_factor(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        m().orders.clear();
        m().place_rm_order(0, 0, 10);
        clock.minute += 480;
        const int16_t day_before = m().day_index;
        EXPECT_EQ(view.OnNewDay(c.kind), 1);
        EXPECT_EQ(m().orders.empty(), c.received);
        EXPECT_EQ(m().day_index, day_before + 1);
    }
    view.OnNewMonth();
    EXPECT_EQ(m().day_index, 0);
    EXPECT_EQ(view.CheckPolicies(), 1);
}

TEST_F(PurchasingViewProtocol, AResumedHoldStepsTheRestOfTheDay) {
    view.ResumeFromHold();
    EXPECT_EQ(shell.log, (std::vector<std::string>{"step 3"}));
}

TEST_F(PurchasingViewProtocol, ShowsItsTitleBarAndWithoutItsSectionNoMenuEntries) {
    view.Activate();
    for (const MenuTextTable& table : host.menu_tables()) EXPECT_EQ(table.count, 0);
    EXPECT_TRUE(plat::is_window_visible(view.hwnd()));
    view.Repaint();
    plat::testing::process_pending();
    // The grey band right of the centred title, and the white area between the boxes.
    const plat::Rect client = plat::client_rect(view.hwnd());
    const plat::Hdc dc = plat::get_dc(view.hwnd());
    EXPECT_EQ(plat::get_pixel(dc, client.right - 20, 15), DRAW_SILVER);
    EXPECT_EQ(plat::get_pixel(dc, client.right / 2, client.bottom / 2), plat::rgb(255, 255, 255));
    plat::release_dc(view.hwnd(), dc);
    const std::string png = (std::filesystem::temp_directory_path() / "vosk_purchasing_view.png").string();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), png.c_str()));
}

TEST(PurchasingViewWithoutModel, AnswersTheBasesDefaults) {
    CPurchasingView view;
    EXPECT_EQ(view.model(), nullptr);
    EXPECT_EQ(view.OnNewDay(0), 1);
    EXPECT_EQ(view.CheckPolicies(), 1);
    view.OnNewMonth();
    view.OnMinute();
    view.ResumeFromHold();
}

}  // namespace
