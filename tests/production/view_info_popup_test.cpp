// The production view keeps one information pop-up for the work-order diagram: made hidden with
// the view and owned by it.
#include <gtest/gtest.h>

#include "../production_model/model_fixture.h"
#include "department_host_stand_in.h"
#include "plat/app.h"
#include "plat/window.h"
#include "production/production_view.h"

namespace {

TEST(ProductionViewPopup, IsMadeHiddenWithTheView) {
    ModelFixture company;
    DepartmentHostStandIn host;
    CProductionView view;
    view.connect_model(company.clock, company.marketing, company.purchasing, company.finance);
    ASSERT_TRUE(view.CreateView(host, CProductionView::kKeyName, "Production View"));
    plat::testing::process_pending();
    const plat::Hwnd popup = view.info_popup().hwnd();
    ASSERT_NE(popup, 0u);
    EXPECT_FALSE(plat::is_window_visible(popup));
    view.info_popup().ShowAt(plat::Point{100, 200}, "Inputs:\n", view.hwnd());
    EXPECT_TRUE(plat::is_window_visible(popup));
    view.info_popup().HidePopup();
    EXPECT_FALSE(plat::is_window_visible(popup));
}

}  // namespace
