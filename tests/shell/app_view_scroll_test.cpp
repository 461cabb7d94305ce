// The department views in a main window smaller than their layouts, through the real
// application: each view keeps its layout and its place gains scroll bars, so that every box
// can be reached; a click where a scrolled box shows hits that box. At full size nothing
// scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controls/pane_panel.h"
#include "department/department_view.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "plat/window.h"
#include "production/machine_box.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/command_ids.h"
#include "shell/status_pane_set.h"
#include "app_session_fixture.h"
#include "bitmap_pixels.h"
#include "dialog_driver.h"

namespace {

// Where the main view puts a department view's place.
constexpr plat::Point kViewPlace{125, 28};

class AppViewScroll : public AppSessionFixture {
protected:
    void resize_frame(int32_t width, int32_t height) {
        plat::show_window(frame(), plat::SW_RESTORE);
        plat::move_window(frame(), 0, 0, width, height);
        plat::testing::process_pending();
    }
    static plat::Hwnd place_of(const CDepartmentView& v) { return v.viewport().hwnd(); }
    static plat::Rect room(const CDepartmentView& v) { return plat::client_rect(place_of(v)); }
    static bool scrolls(const CDepartmentView& v) {
        return room(v).width() < plat::window_rect(place_of(v)).width() ||
               room(v).height() < plat::window_rect(place_of(v)).height();
    }
    void scroll(const CDepartmentView& v, plat::Uint message, uint32_t code) {
        plat::send_message(place_of(v), message, code, 0);
        plat::testing::process_pending();
    }
    // A window's rectangle in the main view's client coordinates.
    plat::Rect in_view(plat::Hwnd window) {
        const plat::Rect outer = plat::window_rect(window);
        plat::Point top_left{outer.left, outer.top};
        plat::screen_to_client(view().hwnd(), &top_left);
        return {top_left.x, top_left.y, top_left.x + outer.width(), top_left.y + outer.height()};
    }

    DialogDriver driver;
};

TEST_F(AppViewScroll, AtFullSizeEveryViewFitsWithoutScrollBars) {
    // Below 1024 x 768 the scaling stays at the 640 x 480 design, which is wider than the room
    // right of the panes: there the views scroll even in a maximised window.
    for (const plat::Size desktop : {plat::Size{kDesktopWidth, kDesktopHeight}, plat::Size{1280, 1024}}) {
        SCOPED_TRACE(std::to_string(desktop.cx) + "x" + std::to_string(desktop.cy));
        if (m_app && m_app->frame()) plat::destroy_window(m_app->frame()->hwnd());
        m_app.reset();
        plat::testing::set_desktop_size(desktop.cx, desktop.cy);
        open_demo();
        plat::testing::process_pending();
        for (CDepartmentView* v : {static_cast<CDepartmentView*>(view().marketing()),
                                   static_cast<CDepartmentView*>(view().production()),
                                   static_cast<CDepartmentView*>(view().purchasing()),
                                   static_cast<CDepartmentView*>(view().finance())}) {
            SCOPED_TRACE(v->key_name());
            EXPECT_FALSE(scrolls(*v));
            EXPECT_GE(room(*v).width(), v->LayoutSize().cx);
            EXPECT_GE(room(*v).height(), v->LayoutSize().cy);
            // The view fills its place exactly, where the main view always put it.
            EXPECT_EQ(plat::window_rect(v->hwnd()), plat::window_rect(place_of(*v)));
            plat::Point origin{0, 0};
            plat::client_to_screen(v->hwnd(), &origin);
            plat::screen_to_client(view().hwnd(), &origin);
            EXPECT_EQ(origin, kViewPlace);
        }
    }
}

TEST_F(AppViewScroll, ProductionAt900x650ScrollsRightToItsLastMachineAndAClickThereHitsIt) {
    open_demo();
    command(CMD_PRODUCTION);
    resize_frame(900, 650);
    CProductionView& production = *view().production();
    ASSERT_TRUE(plat::is_window_visible(production.hwnd()));
    ASSERT_TRUE(scrolls(production));

    // The machine whose box reaches furthest right is cut off until the view scrolls.
    const ProductionModel& model = *production.model();
    const RMachine* last = nullptr;
    MachineBoxFrame box{};
    for (int16_t i = 0; i < model.machine_list.count(); ++i) {
        const MachineBoxFrame f = machine_box_frame(*model.machine_list.Get(i), false);
        if (!last || f.x + f.w > box.x + box.w) {
            last = model.machine_list.Get(i);
            box = f;
        }
    }
    ASSERT_NE(last, nullptr);
    ASSERT_GT(box.x + box.w, room(production).width()) << "cut off at 900x650";

    scroll(production, plat::WM_HSCROLL, plat::SB_LINERIGHT);
    EXPECT_EQ(production.viewport().Offset().x, CViewViewport::kLineStep);
    scroll(production, plat::WM_HSCROLL, plat::SB_RIGHT);
    const plat::Point offset = production.viewport().Offset();
    EXPECT_GT(offset.x, 0);
    EXPECT_GE(box.x - offset.x, 0);
    EXPECT_LE(box.x + box.w - offset.x, room(production).width()) << "the whole box shows";
    EXPECT_EQ(plat::get_scroll_pos(place_of(production), plat::SB_HORZ), offset.x) << "the thumb moves with the view";
    EXPECT_TRUE(plat::save_window_png(frame(), "production_900x650_scrolled_right.png"));

    // A click where the box shows in the main window asks for that machine's waiting work.
    std::string caption;
    driver.on("Waiting WO's", [&caption](plat::Hwnd dialog, plat::Wnd&) {
        caption = plat::get_window_text(dialog);
        plat::send_message(dialog, plat::WM_COMMAND, plat::IDCANCEL, 0);
    });
    const plat::Point shown{kViewPlace.x + box.x - offset.x + box.w / 2, kViewPlace.y + box.top - offset.y + 10};
    plat::testing::click(view().hwnd(), shown);
    plat::testing::process_pending();
    EXPECT_EQ(caption, "Waiting WO's - " + last->name);

    // Back at full width the bars go and the view is where it always was.
    resize_frame(1400, 1000);
    EXPECT_EQ(production.viewport().Offset(), (plat::Point{0, 0}));
}

TEST_F(AppViewScroll, FinanceAt640x480ScrollsDownToTheLastFigures) {
    open_demo();
    command(CMD_FINANCE);
    resize_frame(640, 480);
    CFinanceView& finance = *view().finance();
    ASSERT_TRUE(scrolls(finance));
    const plat::Size layout = finance.LayoutSize();
    ASSERT_GT(layout.cy, room(finance).height()) << "the last figures lie below the window";
    scroll(finance, plat::WM_VSCROLL, plat::SB_BOTTOM);
    scroll(finance, plat::WM_HSCROLL, plat::SB_RIGHT);
    const plat::Point offset = finance.viewport().Offset();
    EXPECT_EQ(offset.y, layout.cy - room(finance).height());
    EXPECT_EQ(offset.x, std::max(0, layout.cx - room(finance).width()));
    // The view keeps its layout: it is as large as the layout, moved by the offset.
    const plat::Rect v = plat::window_rect(finance.hwnd());
    EXPECT_EQ(v.width(), std::max(layout.cx, room(finance).width()));
    EXPECT_EQ(v.height(), layout.cy);
    EXPECT_TRUE(plat::save_window_png(frame(), "finance_640x480_scrolled_down.png"));
    scroll(finance, plat::WM_VSCROLL, plat::SB_TOP);
    EXPECT_EQ(finance.viewport().Offset().y, 0);
}

// The wheel over a view scrolls it three lines a notch, down and up, and Shift+wheel sideways,
// the thumbs with it; where the view ends the wheel stops. The square between the two bars is
// the frame's colour, whatever the view draws under it.
TEST_F(AppViewScroll, TheWheelScrollsAViewAndTheSquareBetweenTheBarsIsTheFramesColour) {
    open_demo();
    command(CMD_PRODUCTION);
    resize_frame(640, 480);
    CProductionView& production = *view().production();
    ASSERT_TRUE(plat::is_window_visible(production.hwnd()));
    const plat::Rect r = room(production);
    ASSERT_GT(production.LayoutSize().cx, r.width());
    ASSERT_GT(production.LayoutSize().cy, r.height());
    constexpr int32_t kNotch = 3 * CViewViewport::kLineStep;
    const plat::Point over{r.width() / 2, r.height() / 2};
    const struct {
        int delta;
        uint32_t modifiers;
        plat::Point offset;
    } turns[] = {
        {-120, 0, {0, kNotch}},
        {-240, 0, {0, 3 * kNotch}},
        {-120, plat::testing::MOD_SHIFT, {kNotch, 3 * kNotch}},
        {120, 0, {kNotch, 2 * kNotch}},
        {1200, 0, {kNotch, 0}},
        {1200, plat::testing::MOD_SHIFT, {0, 0}},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(std::to_string(turn.delta) + (turn.modifiers ? " with Shift" : ""));
        plat::testing::wheel(place_of(production), over, turn.delta, turn.modifiers);
        EXPECT_EQ(production.viewport().Offset(), turn.offset);
        EXPECT_EQ(plat::get_scroll_pos(place_of(production), plat::SB_HORZ), turn.offset.x);
        EXPECT_EQ(plat::get_scroll_pos(place_of(production), plat::SB_VERT), turn.offset.y);
    }

    const plat::Rect place = in_view(place_of(production));
    const plat::Hbitmap shown = plat::capture_client_bitmap(view().hwnd());
    ASSERT_NE(shown, 0u);
    const plat::Colorref face = plat::get_sys_color(plat::COLOR_BTNFACE);
    for (const plat::Point corner : {plat::Point{r.width(), r.height()}, plat::Point{r.width() + 15, r.height() + 15}}) {
        EXPECT_EQ(bitmap_pixel(shown, place.left + corner.x, place.top + corner.y), face)
            << corner.x << "," << corner.y;
    }
    plat::delete_object(shown);
}

// In a main window too low for the pane column, the column gains a scroll bar, one band wider,
// and the department view's place starts beside it; scrolled to its foot, the lowest pane shows
// whole.
TEST_F(AppViewScroll, At400x300ThePaneColumnScrollsToItsLowestPane) {
    open_demo();
    resize_frame(400, 300);
    const CViewViewport* column = view().pane_place();
    ASSERT_NE(column, nullptr);
    const plat::Hwnd profit = view().panes()->profit.hwnd();
    const plat::Rect place = in_view(column->hwnd());
    ASSERT_GT(in_view(profit).bottom, place.bottom) << "the lowest pane lies below the window";
    EXPECT_EQ(place.width(), CPanePanel::WIDTH + CViewViewport::kBarBand);
    EXPECT_EQ(plat::client_rect(column->hwnd()).width(), CPanePanel::WIDTH) << "no bar across";
    EXPECT_EQ(in_view(place_of(*view().current_department())).left, place.right);

    plat::testing::wheel(column->hwnd(), plat::Point{60, 60}, -1200);
    const plat::Rect shown = in_view(profit);
    EXPECT_GE(shown.top, place.top);
    EXPECT_LE(shown.bottom, place.bottom);
    EXPECT_TRUE(plat::save_window_png(frame(), "panes_400x300_scrolled_down.png"));

    // With room again the column is as it always was.
    resize_frame(1000, 750);
    EXPECT_EQ(in_view(column->hwnd()).width(), CPanePanel::WIDTH);
    EXPECT_EQ(in_view(m_app->view()->pane_panel()->hwnd()), in_view(column->hwnd()));
    EXPECT_EQ(column->Offset(), (plat::Point{0, 0}));
    EXPECT_EQ(in_view(place_of(*view().current_department())).left, CDepartmentView::kPlaceLeft);
}

}  // namespace
