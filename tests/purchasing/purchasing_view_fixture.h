/*
 * Builds a live view over the demo scenario and tears it down again, so that tests can compare
 * drawn pixels with model state. Desktop size, scale and fonts come first, then the host, then the
 * scenario, the window and its activation. Pending messages are processed after each change so
 * that pixel reads see the finished drawing.
 */
#pragma once
// The demo company's purchasing view on a 640 x 480 desktop (or another), current in a
// stand-in main view, over recording doubles of the neighbours; with pixel reads of the view's
// own image.
#include <gtest/gtest.h>

#include <string>

#include "controls/gfx_context.h"
#include "controls/gfx_palette.h"
#include "core/params.h"
#include "core/scaling.h"
#include "core/section_index.h"
#include "department_host_stand_in.h"
#include "plat/app.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "purchasing/purchasing_view.h"
#include "purchasing_fixture.h"
#include "view_colours.h"

namespace viewtest {

// The desktop size is set before the host window is made.
struct DesktopSize {
    DesktopSize(int32_t w, int32_t h) {
        plat::testing::set_desktop_size(w, h);
        set_scale_factors_for_desktop(w, h);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
    }
    ~DesktopSize() {
        gfx_delete_fonts();
        plat::testing::clear_desktop_size();
    }
};

class PurchasingViewAt : public PurchasingFixture {
public:
    // The base constructor has set the scale factors to 1 by now; the desktop member then replaces
    // them with those for this size.
    PurchasingViewAt(int32_t w, int32_t h) : desktop(w, h), host(w, h) {
        plat::testing::clear_shown_message_boxes();
        // A failed expectation here is recorded but does not stop the set-up, as googletest's
        // fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(demo.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
        build_section_index(demo);
        view.connect_model(clock, shell, finance, marketing, production);
        view.LoadScenario(demo);
        EXPECT_TRUE(view.CreateView(host, CPurchasingView::kKeyName, "Purchasing View"));
        view.LoadMenuSection(demo);
        host.current = &view;
        view.Activate();
        plat::testing::process_pending();
    }
    ~PurchasingViewAt() {
        // The window goes while view and host still exist, and its last messages are handled
        // before the members are destroyed.
        plat::destroy_window(view.hwnd());
        plat::testing::process_pending();
    }

    // This is the view's model, not the inherited model member, which the constructor leaves
    // unloaded.
    PurchasingModel& m() { return *view.model(); }
    // The result is dereferenced unchecked, so f and i must name an existing material.
    Material& material(int16_t f, int16_t i) { return *m().material_at(f, i); }
    MaterialBoxFrame box(int16_t f, int16_t i) { return material_box_frame(material(f, i), view.guided_layout()); }
    plat::Colorref family_colour(int16_t f) { return gfx_color(m().families[f].colour); }
    void repaint() {
        view.Repaint();
        plat::testing::process_pending();
    }
    plat::Colorref pixel(int32_t x, int32_t y) const {
        const plat::Hdc dc = plat::get_dc(view.hwnd());
        const plat::Colorref c = plat::get_pixel(dc, x, y);
        plat::release_dc(view.hwnd(), dc);
        return c;
    }
    int32_t count_pixels(const plat::Rect& within, plat::Colorref color) const {
        const plat::Hdc dc = plat::get_dc(view.hwnd());
        int32_t n = 0;
        // The right and bottom edges are excluded: left 10, right 12, top 5, bottom 6 covers two
        // pixels. An empty rectangle gives 0.
        for (int32_t y = within.top; y < within.bottom; ++y)
            for (int32_t x = within.left; x < within.right; ++x) n += plat::get_pixel(dc, x, y) == color ? 1 : 0;
        plat::release_dc(view.hwnd(), dc);
        return n;
    }
    std::vector<std::string> box_captions() const {
        std::vector<std::string> captions;
        for (const auto& box : plat::testing::shown_message_boxes()) captions.push_back(box.caption);
        return captions;
    }

    // Declared first so that it is built before the host and view and outlives both, fonts
    // included.
    DesktopSize desktop;
    ParametersFile demo;
    DepartmentHostStandIn host;
    CPurchasingView view;
};

class PurchasingViewTest : public ::testing::Test, public PurchasingViewAt {
protected:
    PurchasingViewTest() : PurchasingViewAt(640, 480) {}
};

}  // namespace viewtest
