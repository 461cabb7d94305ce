// Routing Diagram and WO Diagram: the dialog scale, the routing drawn inside the dialog, the
// work orders to choose from, the job's inputs shown while the button is held, and the
// production view drawing as before afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/scaling.h"
#include "department_host_stand_in.h"
#include "production/dialogs/dialog_lists.h"
#include "production/dialogs/routing_diagram_dlgs.h"
#include "production/dialogs/wo_diagram_dlg.h"
#include "production/production_view.h"
#include "waiting_work_fixture.h"

namespace {

// Reads the file unchanged, in binary mode. A file that can't be opened gives an empty string, so
// two missing files would compare as equal; callers must first make sure that both were written.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Diagrams : public prodtest::WaitingWorkTest {
protected:
    void SetUp() override {
        WaitingWorkTest::SetUp();
        model.position_tracking = 0;
        // The scale factors are shared by whatever draws, not held by a dialog, so each test
        // starts from 1.0 whatever the one before it left.
        set_scale_factors(1.0f, 1.0f);
    }
    void TearDown() override {
        // A drawing context may still be current after a test. It is released before the base
        // class takes down what it set up.
        if (gfx_current()) gfx_release_context(gfx_current());
        WaitingWorkTest::TearDown();
    }
    // Makes the dialog's outer size w x h.
    static void size_to(plat::Hwnd d, int32_t w, int32_t h) {
        // The top left corner stays where it is; the size includes the frame and caption, not just
        // the client area.
        const plat::Rect outer = plat::window_rect(d);
        plat::move_window(d, outer.left, outer.top, w, h, true);
    }
};

TEST_F(Diagrams, RoutingDiagramDrawsAtTheDialogScale) {
    // Starts from the other mode, so the check after create proves that the dialog switched it.
    model.route_mode = ROUTE_WORK_ORDER;
    CRoutingDiagramDlg d(&view, 0, model, 0);
    ASSERT_TRUE(d.create());
    EXPECT_EQ(model.route_mode, ROUTE_PRODUCT);
    EXPECT_FALSE(d.items().empty());
    // Both sizes fit a scale of (width - 20) / 510 by (height - 20) / 409: 530 x 429 gives 1, and
    // 1040 x 838 gives 2. Doubling the outer size would therefore overshoot 2.
    size_to(d.hwnd(), 530, 429);
    EXPECT_FLOAT_EQ(dialog_scale(d.hwnd()).x, 1.0f);
    EXPECT_FLOAT_EQ(dialog_scale(d.hwnd()).y, 1.0f);
    size_to(d.hwnd(), 1040, 838);
    EXPECT_FLOAT_EQ(dialog_scale(d.hwnd()).x, 2.0f);
    EXPECT_FLOAT_EQ(dialog_scale(d.hwnd()).y, 2.0f);
    size_to(d.hwnd(), 530, 429);
    show_and_save(d.hwnd(), "routing_diagram");
    plat::destroy_window(d.hwnd());
}

TEST_F(Diagrams, WODiagramListsOpenWorkOrdersAndChoosesOne) {
    struct Case {
        int16_t given;
        int16_t chosen;
    } cases[] = {{-1, 0}, {2, 2}, {9, 0}};
    for (const Case& c : cases) {
        CWODiagramDlg d(&view, 0, model, c.given, nullptr);
        ASSERT_TRUE(d.create());
        EXPECT_EQ(plat::get_window_text(d.hwnd()), "WO Diagram");
        EXPECT_EQ(plat::send_dlg_item_message(d.hwnd(), IDC_WO_DIAGRAM_LIST, plat::CB_GETCOUNT), 5);
        EXPECT_EQ(d.work_order_index(), c.chosen);
        EXPECT_EQ(combo_selection(d.hwnd(), IDC_WO_DIAGRAM_LIST), c.chosen);
        plat::destroy_window(d.hwnd());
    }
    CWODiagramDlg d(&view, 0, model, -1, nullptr);
    ASSERT_TRUE(d.create());
    combo_select(d.hwnd(), IDC_WO_DIAGRAM_LIST, 3);
    // The selection is set by code, so the change notification is sent by hand, with the list's
    // handle in the last argument as a real combo box does.
    plat::send_message(d.hwnd(), plat::WM_COMMAND, plat::make_wparam(IDC_WO_DIAGRAM_LIST, plat::CBN_SELCHANGE),
                       static_cast<plat::LParam>(plat::get_dlg_item(d.hwnd(), IDC_WO_DIAGRAM_LIST)));
    EXPECT_EQ(d.work_order_index(), 3);
    size_to(d.hwnd(), 530, 429);
    show_and_save(d.hwnd(), "wo_diagram");
    // Opening and choosing in this dialog leaves the shared model in work order mode, the
    // counterpart of the product mode that the routing diagram sets.
    EXPECT_EQ(model.route_mode, ROUTE_WORK_ORDER);
    EXPECT_EQ(model.routing_product, 0);
    plat::destroy_window(d.hwnd());
}

TEST_F(Diagrams, HoldingTheButtonOnAJobShowsItsInputs) {
    // Job 1 is the one named J2. Its store gets a raw material for the first entry's work order,
    // which is the one the dialog is opened on.
    model.jobs().Get(1)->add_to_store(entry(0)->record->work_order, ITEM_RAW_MATERIAL, 1, 5, RoutePos{});
    CWODiagramDlg d(&view, 0, model, 0, nullptr);
    ASSERT_TRUE(d.create());
    // At this size the dialog scale is 1, so item coordinates need no other conversion than the
    // 0.95 below.
    size_to(d.hwnd(), 530, 429);
    plat::show_window(d.hwnd(), plat::SW_SHOW);
    plat::testing::process_pending();
    // The job's box, at the dialog scale with the Y factor x 0.95.
    const std::vector<RouteItem> items = d.route_items();
    const RouteItem* job = nullptr;
    for (const RouteItem& item : items)
        if (item.kind == ITEM_JOB_OUTPUT && item.index == 1) job = &item;
    ASSERT_NE(job, nullptr);
    // The point lies 5 right of the item's position and 5 above it, inside the box. The offset
    // comes off before the factor: an item y of 105 gives 100 * 0.95 = 95.
    const plat::Point at{job->x + 5, static_cast<int32_t>((job->y - 5) * 0.95f)};
    plat::send_message(d.hwnd(), plat::WM_LBUTTONDOWN, 0, plat::make_lparam(at.x, at.y));
    EXPECT_TRUE(plat::is_window_visible(d.popup().hwnd()));
    EXPECT_EQ(d.popup().text().substr(0, 10), "J2 Inputs:");
    plat::send_message(d.hwnd(), plat::WM_LBUTTONUP, 0, plat::make_lparam(at.x, at.y));
    EXPECT_FALSE(plat::is_window_visible(d.popup().hwnd()));
    // Elsewhere nothing shows.
    plat::send_message(d.hwnd(), plat::WM_LBUTTONDOWN, 0, plat::make_lparam(2, 400));
    EXPECT_FALSE(plat::is_window_visible(d.popup().hwnd()));
    plat::destroy_window(d.hwnd());
}

TEST_F(Diagrams, WithoutWorkOrdersNothingIsDrawnAndClicksAreIgnored) {
    // Shares the clock and the departments with the fixture's model but has its own lists, which
    // are empty.
    ProductionModel empty{clock, marketing, purchasing, finance};
    CWODiagramDlg d(&view, 0, empty, -1, nullptr);
    ASSERT_TRUE(d.create());
    EXPECT_EQ(d.work_order_index(), -1);
    EXPECT_TRUE(d.route_items().empty());
    plat::send_message(d.hwnd(), plat::WM_LBUTTONDOWN, 0, plat::make_lparam(100, 100));
    EXPECT_FALSE(plat::is_window_visible(d.popup().hwnd()));
    // Checked before and after draw: with no work order, neither the click nor the drawing may
    // leave a current context behind.
    EXPECT_EQ(gfx_current(), nullptr);
    d.draw(0);
    EXPECT_EQ(gfx_current(), nullptr);
    plat::destroy_window(d.hwnd());
}

TEST_F(Diagrams, TheViewDrawsAsBeforeAfterEveryDiagram) {
    DepartmentHostStandIn host;
    CProductionView production;
    production.connect_model(clock, marketing, purchasing, finance);
    ASSERT_TRUE(production.CreateView(host, CProductionView::kKeyName, "Production View"));
    // A machine box on the view, and the view's own drawing state: its factors and its window.
    RMachine* box = new RMachine(*production.model());
    box->name = "MX";
    box->x = 40;
    box->y = 80;
    box->add_scenario_unit(new RUnit(0));
    production.model()->machine_list.Append(box);
    // The factors differ from 1 and from each other, so a leftover dialog scale, or x and y
    // exchanged, would fail the checks below.
    set_scale_factors(1.25f, 1.5f);
    // Makes the view's window the current drawing target; the dialogs draw in between and have to
    // put it back.
    gfx_use_window(production.hwnd());
    plat::invalidate_rect(production.hwnd(), nullptr, true);
    plat::update_window(production.hwnd());
    const std::string before = picture("view_before_diagrams");
    // An assertion and not an expectation, since the comparison at the end means nothing without
    // both files.
    ASSERT_TRUE(plat::save_window_png(production.hwnd(), before.c_str()));

    CRoutingDiagramDlg routing(&view, 0, model, 0);
    ASSERT_TRUE(routing.create());
    routing.draw(0);
    // This dialog gets the view's own popup where the other tests pass nullptr, so the two share a
    // window during the click below.
    CWODiagramDlg wo(&view, 0, model, 0, &production.info_popup());
    ASSERT_TRUE(wo.create());
    wo.draw(0);
    // The click goes through the dialog's scale too, so restoring has to work for mouse handling
    // as well as for draw.
    plat::send_message(wo.hwnd(), plat::WM_LBUTTONDOWN, 0, plat::make_lparam(1, 1));
    EXPECT_FLOAT_EQ(scale_factor_x(), 1.25f);
    EXPECT_FLOAT_EQ(scale_factor_y(), 1.5f);
    ASSERT_NE(gfx_current(), nullptr);
    EXPECT_EQ(gfx_current()->window, production.hwnd());
    EXPECT_NE(gfx_current()->dc, 0u);
    plat::destroy_window(wo.hwnd());
    plat::destroy_window(routing.hwnd());

    // The whole window is invalidated, so the second picture comes from a new drawing and not from
    // pixels left over from the first.
    plat::invalidate_rect(production.hwnd(), nullptr, true);
    plat::update_window(production.hwnd());
    const std::string after = picture("view_after_diagrams");
    ASSERT_TRUE(plat::save_window_png(production.hwnd(), after.c_str()));
    // Equal pixels saved by the same writer give equal files, so comparing bytes compares the
    // pictures.
    EXPECT_EQ(file_bytes(before), file_bytes(after));
}

}  // namespace

namespace {

class AllRouting : public prodtest::WaitingWorkTest {
protected:
    void TearDown() override {
        if (gfx_current()) gfx_release_context(gfx_current());
        WaitingWorkTest::TearDown();
    }
};

TEST_F(AllRouting, IsWiderStacksTheBandsAndHidesTheBarWhenAllFits) {
    CRoutingDiagramDlg single(&view, 0, model, 0);
    ASSERT_TRUE(single.create());
    // Measured on a real single-product dialog, so the test follows that dialog's size and holds
    // no number of its own.
    const int32_t plain_width = plat::window_rect(single.hwnd()).width();
    plat::destroy_window(single.hwnd());

    CAllProductsRoutingDlg d(&view, 0, model);
    ASSERT_TRUE(d.create());
    // The product is cut to a whole number, not rounded: a width of 530 would give 593, not 594.
    EXPECT_EQ(plat::window_rect(d.hwnd()).width(), static_cast<int32_t>(plain_width * 1.12));
    const plat::Rect client = plat::client_rect(d.hwnd());
    // The drawing area leaves 30 free at the right and 50 at the bottom of the client area.
    EXPECT_EQ(d.area().right, client.right - 30);
    EXPECT_EQ(d.area().bottom, client.bottom - 50);
    d.draw(0);
    // The fixture's model yields two bands. Their tops are read after a draw, the first at 0 and
    // the second below it.
    ASSERT_EQ(d.band_tops().size(), 2u);
    EXPECT_EQ(d.band_tops()[0], 0);
    EXPECT_GT(d.band_tops()[1], 0);
    EXPECT_EQ(d.largest_scroll(), 0);
    EXPECT_FALSE(plat::is_window_visible(plat::get_dlg_item(d.hwnd(), IDC_ALL_ROUTING_SCROLL)));
    show_and_save(d.hwnd(), "all_products_routing");
    plat::destroy_window(d.hwnd());
}

TEST_F(AllRouting, ScrollsByItsStepsAndNeverPastEitherEnd) {
    // Six more products, P0 to P5, make the picture taller than the area. The largest scroll must
    // exceed 300, or steps such as the release at 200 could be cut short by the end.
    for (int i = 0; i < 6; ++i) add_product(std::string("P") + char('0' + i), 1, PRODUCT_END);
    CAllProductsRoutingDlg d(&view, 0, model);
    ASSERT_TRUE(d.create());
    d.draw(0);
    const int32_t largest = d.largest_scroll();
    ASSERT_GT(largest, 300);
    const plat::Hwnd bar = plat::get_dlg_item(d.hwnd(), IDC_ALL_ROUTING_SCROLL);
    // Each step starts where the one before it ended. A line down adds 20, a line up takes off 25
    // (40 to 15), and a page moves 100 either way. From 15 a page up would give -85 and stops at
    // 0. Tracking at 200 moves nothing; the position is taken when the thumb is released.
    const struct {
        const char* what;
        uint32_t code;
        int32_t thumb;
        int32_t position;  // -1: the largest
    } steps[] = {
        {"line up at the top", plat::SB_LINEUP, 0, 0},
        {"line down", plat::SB_LINEDOWN, 0, 20},
        {"line down", plat::SB_LINEDOWN, 0, 40},
        {"line up", plat::SB_LINEUP, 0, 15},
        {"page down", plat::SB_PAGEDOWN, 0, 115},
        {"page up", plat::SB_PAGEUP, 0, 15},
        {"page up past the top", plat::SB_PAGEUP, 0, 0},
        {"tracking", plat::SB_THUMBTRACK, 200, 0},
        {"thumb released", plat::SB_THUMBPOSITION, 200, 200},
        {"bottom", plat::SB_BOTTOM, 0, -1},
        {"line down at the bottom", plat::SB_LINEDOWN, 0, -1},
        {"page down at the bottom", plat::SB_PAGEDOWN, 0, -1},
        {"top", plat::SB_TOP, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // The scroll code is in the low word and the thumb in the high word, which limits the
        // thumb to 16 bits.
        plat::send_message(d.hwnd(), plat::WM_VSCROLL, plat::make_wparam(s.code, static_cast<uint16_t>(s.thumb)),
                           static_cast<plat::LParam>(bar));
        // The largest scroll depends on the laid out height, so the table marks it with -1 and it
        // is filled in here.
        const int32_t expected = s.position < 0 ? largest : s.position;
        EXPECT_EQ(d.scroll_position(), expected);
        // The dialog's own position and the bar's must agree, or the thumb would show another
        // place than the picture.
        EXPECT_EQ(plat::get_scroll_pos(bar, plat::SB_CTL), expected);
    }
    // The table ends at the top, so one line down gives 20, and the next draw puts the first band
    // 20 above the area.
    plat::send_message(d.hwnd(), plat::WM_VSCROLL, plat::make_wparam(plat::SB_LINEDOWN, 0), static_cast<plat::LParam>(bar));
    d.draw(0);
    EXPECT_EQ(d.band_tops()[0], -20);
    show_and_save(d.hwnd(), "all_products_routing_scrolled");
    plat::destroy_window(d.hwnd());
}

}  // namespace
