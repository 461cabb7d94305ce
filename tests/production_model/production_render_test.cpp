// Pictures for a look, written beside the test program: the demo company's production view
// after an hour of work on two desktops, its total-load view, and a product's routing and
// its work order's routing with the quantities.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "controls/gfx_context.h"
#include "controls/gfx_palette.h"
#include "core/params.h"
#include "core/scaling.h"
#include "core/section_index.h"
#include "demo_scenario.h"
#include "department_host_stand_in.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "production/floor/r_machine.h"
#include "production/machine_box.h"
#include "production/production_view.h"
#include "production/route_drawing.h"
#include "production/transport.h"

namespace {

constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);

// Runs each test once per desktop size. Desktop size, scale factors and fonts are set outside the
// object, so SetUp puts them in place before the view exists and TearDown must put them back for
// the tests that follow.
class DemoRender : public ::testing::TestWithParam<plat::Size> {
protected:
    void SetUp() override {
        const plat::Size desktop = GetParam();
        plat::testing::set_desktop_size(desktop.cx, desktop.cy);
        // The scale is set before the fonts and the window are made, and the tests measure with
        // scale_x under the same factors.
        set_scale_factors_for_desktop(desktop.cx, desktop.cy);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        ASSERT_TRUE(demo.load("TOLLMERE.VKB"));
        ParametersFile file;
        ASSERT_TRUE(file.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
        // The section index is built before LoadScenario reads the file, and the neighbours are
        // connected before the load as well.
        build_section_index(file);
        view.connect_model(demo.clock, demo.marketing, demo.purchasing, demo.finance);
        view.LoadScenario(file);
        view.OnDataLoaded();
        ASSERT_TRUE(view.CreateView(host, CProductionView::kKeyName, "Production View"));
        host.current = &view;
        view.Activate();
        model().display_frequency_setting = DISPLAY_EVERY_MINUTE;
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, so a failed load doesn't leave
    // its desktop size and scale to the next test.
    void TearDown() override {
        gfx_delete_fonts();
        plat::testing::set_desktop_size(640, 480);
        set_scale_factors(1.0f, 1.0f);
    }
    ProductionModel& model() { return *view.model(); }
    // Work orders for the first products, then an hour of the floor.
    void work_an_hour() {
        // Both indexes start at -1 so that a product without a place in the market is recognised
        // and gets no order.
        for (int16_t p = 0; p < 3 && p < model().product_list.count(); ++p) {
            int16_t market = -1, product = -1;
            model().get_market_product(p, market, product);
            if (market >= 0) model().add_order(market, product, 6, ORDER_DEMAND, WO_CLASS_PRODUCT, 5);
        }
        model().create_work_orders(1);
        // Within a minute the clock moves first, then transport, then the machines in list order,
        // so the machines work on what transport has done in that same minute.
        for (int i = 0; i < 60; ++i) {
            demo.clock.minute += 1;
            model().transport().on_minute();
            for (int16_t m = 0; m < model().machine_list.count(); ++m) model().machine_list.Get(m)->on_minute();
        }
        plat::testing::process_pending();
    }
    // The desktop width ends the name, as in "machine_boxes_640.png", so the runs at the two sizes
    // don't overwrite each other's pictures.
    std::string name(const char* what) const {
        return std::string(what) + "_" + std::to_string(GetParam().cx) + ".png";
    }

    // Members are destroyed in reverse order: the view goes first, while the company it is
    // connected to and its host still exist. Keep the view last.
    DemoCompany demo;
    DepartmentHostStandIn host{GetParam().cx, GetParam().cy};
    CProductionView view;
};

TEST_P(DemoRender, ProductionViewAfterAnHour) {
    ASSERT_GE(model().machine_list.count(), 1);
    work_an_hour();
    view.Repaint();
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), name("production_view_demo").c_str()));
    const plat::Hdc dc = plat::get_dc(view.hwnd());
    for (int16_t m = 0; m < model().machine_list.count(); ++m) {
        const RMachine& machine = *model().machine_list.Get(m);
        const MachineBoxFrame f = machine_box_frame(machine, false);
        const plat::Rect client = plat::client_rect(view.hwnd());
        if (f.bottom() > client.bottom || f.x + f.w > client.right) continue;  // beyond the view
        SCOPED_TRACE(machine.name);
        // The right and bottom edges of the frame are exclusive, hence the - 1 at the far corner.
        // Two opposite black corners show that the box was drawn at the place and size
        // machine_box_frame gives.
        EXPECT_EQ(plat::get_pixel(dc, f.x, f.top), kBlack);
        EXPECT_EQ(plat::get_pixel(dc, f.x + f.w - 1, f.bottom() - 1), kBlack);
        EXPECT_EQ(f.w, scale_x(230));
    }
    plat::release_dc(view.hwnd(), dc);

    plat::send_message(view.total_load_box(), plat::BM_CLICK);
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), name("production_total_load_demo").c_str()));
}

// The ink columns of a box's text: for each column of left..right-1, whether any pixel of
// top..bottom-1 has the ink's colour; and the runs of inked columns as (first, width).
struct InkRun {
    int32_t first, width;
};
// Inked columns 10, 11 and 14 give the runs (10, 2) and (14, 1). rows_inked is the span from the
// highest to the lowest inked row, blank rows between included: ink in rows 3 and 9 only gives 7,
// and no ink gives 0.
std::vector<InkRun> ink_runs(plat::Hdc dc, const plat::Rect& area, plat::Colorref ink, int32_t& rows_inked) {
    std::vector<InkRun> runs;
    int32_t first_row = INT32_MAX, last_row = -1;
    for (int32_t x = area.left; x < area.right; ++x) {
        bool inked = false;
        for (int32_t y = area.top; y < area.bottom; ++y) {
            if (plat::get_pixel(dc, x, y) != ink) continue;
            inked = true;
            first_row = std::min(first_row, y);
            last_row = std::max(last_row, y);
        }
        if (!inked) continue;
        // A column extends the last run only if that run ends right before it; a blank column in
        // between starts a new run.
        if (!runs.empty() && runs.back().first + runs.back().width == x) ++runs.back().width;
        else runs.push_back({x, 1});
    }
    rows_inked = last_row < 0 ? 0 : last_row - first_row + 1;
    return runs;
}

// The unit rows' captions are tall enough to read and evenly set, and "Idle" keeps its "I"
// apart from its "d".
TEST_P(DemoRender, MachineBoxTextsKeepTheirLettersApart) {
    work_an_hour();
    view.Repaint();
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(host.view_window(), name("machine_boxes").c_str()));
    const plat::Hdc dc = plat::get_dc(view.hwnd());
    const plat::Rect client = plat::client_rect(view.hwnd());
    // Without an idle unit in a visible box the check of "Idle" would never run, so the test
    // demands at the end that one was seen.
    bool idle_seen = false;
    for (int16_t m = 0; m < model().machine_list.count(); ++m) {
        const RMachine& machine = *model().machine_list.Get(m);
        const MachineBoxFrame f = machine_box_frame(machine, false);
        if (f.bottom() > client.bottom || f.x + f.w > client.right) continue;
        SCOPED_TRACE(machine.name);
        const int32_t state_right = f.x + scale_x(49) - 1;
        for (int16_t u = 0; u < machine.active_units; ++u) {
            const int32_t band = f.row_top(u);
            int32_t rows = 0;
            // Six letters must give six runs: letters that touch merge into fewer, and a letter
            // with a blank column inside splits into more.
            const std::vector<InkRun> status =
                ink_runs(dc, {f.x + 6, band + 2, state_right, band + 13}, gfx_color(machine.text_colour), rows);
            EXPECT_EQ(status.size(), 6u) << "\"Status\" shows each of its letters apart";
            EXPECT_GE(rows, 7) << "\"Status\" is tall enough to read";
            int32_t widest = 0, narrowest = INT32_MAX;
            for (size_t i = 1; i < status.size(); ++i) {
                // Blank columns between neighbours: runs (10, 2) and (14, 1) lie 14 - 10 - 2 = 2
                // apart. With fewer than two runs the loop is skipped and the evenness check holds
                // by itself, so the count of six above has to catch that case.
                const int32_t gap = status[i].first - status[i - 1].first - status[i - 1].width;
                widest = std::max(widest, gap);
                narrowest = std::min(narrowest, gap);
            }
            EXPECT_LE(widest - narrowest, 1) << "\"Status\" is set evenly";
            if (machine.units.Get(u)->state != UNIT_IDLE) continue;
            idle_seen = true;
            const int32_t top = band + 13;
            const std::vector<InkRun> idle =
                ink_runs(dc, {f.x + 8, top + 1, state_right - 1, band + f.h - 6}, kBlack, rows);
            // Must stay an ASSERT, since the next line reads the first run.
            ASSERT_GE(idle.size(), 2u);
            // The first run is the stem of the "I"; joined to the "d" it would be wider than two
            // pixels.
            EXPECT_LE(idle[0].width, 2) << "the \"I\" of \"Idle\" stands apart from its \"d\"";
        }
    }
    plat::release_dc(view.hwnd(), dc);
    EXPECT_TRUE(idle_seen);
}

TEST_P(DemoRender, RoutingOfAProductAndOfItsWorkOrder) {
    work_an_hour();
    // The first product whose route draws a common part beside its consumer, else product 0.
    int16_t routed = 0;
    for (int16_t p = 0; p < model().product_list.count(); ++p) {
        std::vector<RouteItem> items;
        model().collect_route_info(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(p), 1}, items, 0, 0, true, nullptr);
        bool beside = false;
        for (const RouteItem& it : items) {
            // Only products are looked up by name. A name starting with U or V together with a
            // consumer_x other than -1 counts as a common part beside its consumer, and the first
            // product with such an item ends the search.
            const std::string n = it.kind == ITEM_PRODUCT ? model().get_item_name(ITEM_PRODUCT, it.index) : "";
            if (!n.empty() && (n[0] == 'U' || n[0] == 'V') && it.consumer_x != -1) beside = true;
        }
        if (beside) {
            routed = p;
            break;
        }
    }
    plat::WndClass wc;
    wc.class_name = "RouteRender";
    wc.background = plat::get_stock_object(plat::LTGRAY_BRUSH);
    plat::register_class(wc);
    const plat::Hwnd window = plat::create_window(0, "RouteRender", "routing", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE,
                                                  0, 0, scale_x(560), scale_y(420), 0, 0, nullptr);
    plat::testing::process_pending();
    // The canvas below is given no window, so the window has to be chosen here before anything is
    // drawn.
    GfxContext* context = gfx_use_window(window);
    ASSERT_NE(context, nullptr);
    GfxBoxCanvas canvas;
    std::vector<RouteItem> product;
    model().collect_route_info(StructureItem{ITEM_PRODUCT, static_cast<uint8_t>(routed), 1}, product, 0, 0, true,
                               nullptr);
    ASSERT_FALSE(product.empty());
    draw_route(canvas, model(), product, true, 0, ROUTE_PRODUCT);
    EXPECT_TRUE(plat::save_window_png(window, name("routing_product_demo").c_str()));

    // The first work order's routing, with its quantities, as the work-order diagram shows it.
    if (model().work_order_list.count() > 0) {
        const RWork_Order* wo = model().work_order_list.Get(0);
        plat::Rect all = plat::client_rect(window);
        // The same window serves both pictures, so the product's routing is painted over before
        // the work order's is drawn.
        canvas.bar(all.left, all.top, all.right, all.bottom, plat::rgb(192, 192, 192));
        std::vector<RouteItem> items;
        // A work order may make a product or a job's output, and its class decides how wo->item is
        // read. The offset 25 goes both to this call and to draw_route, as 0 does for the product
        // picture; keep the two equal.
        model().collect_route_info(StructureItem{wo->item_class == WO_CLASS_PRODUCT ? ITEM_PRODUCT : ITEM_JOB_OUTPUT,
                                                 wo->item, 1},
                                   items, 0, 25, false, wo);
        draw_route_quantities(canvas, model(), items, wo);
        draw_route(canvas, model(), items, false, 25, ROUTE_WORK_ORDER);
        EXPECT_TRUE(plat::save_window_png(window, name("routing_work_order_demo").c_str()));
    }
    // The drawing context is given up while its window still exists.
    gfx_drop_window(window);
    plat::destroy_window(window);
}

// The width alone names each instance, and GoogleTest needs these names unique, so a further
// desktop size must differ in width.
INSTANTIATE_TEST_SUITE_P(Desktops, DemoRender, ::testing::Values(plat::Size{640, 480}, plat::Size{1024, 768}),
                         [](const auto& info) { return std::to_string(info.param.cx); });

}  // namespace
