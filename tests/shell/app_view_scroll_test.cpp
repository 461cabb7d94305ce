// The department views in a main window smaller than their layouts, through the real
// application: each view keeps its layout and its place gains scroll bars, so that every box
// can be reached; a click where a scrolled box shows hits that box. At full size nothing
// scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "department/department_view.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "plat/capture.h"
#include "plat/input.h"
#include "plat/window.h"
#include "production/machine_box.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/command_ids.h"
#include "app_session_fixture.h"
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

}  // namespace
