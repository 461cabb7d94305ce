#pragma once
// The demo company's marketing view on a 640 x 480 desktop, current in a stand-in main view,
// over recording doubles of the neighbours; with pixel reads of the view's own image and a
// view that records the Product Information requests instead of opening the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/dialog_host.h"
#include "controls/dialog_registry.h"
#include "controls/gfx_context.h"
#include "core/params.h"
#include "core/scaling.h"
#include "core/section_index.h"
#include "department_host_stand_in.h"
#include "marketing/marketing_view.h"
#include "marketing_fakes.h"
#include "plat/app.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "view_colours.h"

namespace viewtest {

// The demo's family colours: navy, teal, purple.
constexpr plat::Colorref navy = plat::rgb(0, 0, 128);

class RecordingMarketingView : public CMarketingView {
public:
    std::vector<std::string> opened;
    // The summary graphs shown: title, entries with their lines' first and last values.
    struct Graph {
        std::string title;
        std::vector<CSummaryGraphDlg::Entry> entries;
        std::vector<std::array<float, 12>> values;  // line by line, entry by entry
    };
    std::vector<Graph> graphs;

protected:
    int run_summary_graph(CSummaryGraphDlg& dialog) override {
        Graph g{dialog.m_title, {}, {}};
        for (int32_t e = 0; e < dialog.entry_count(); ++e) {
            g.entries.push_back(dialog.entry(e));
            for (int16_t l = 0; l < dialog.entry(e).line_count; ++l) {
                std::array<float, 12> v{};
                for (int i = 0; i < 12; ++i) v[static_cast<size_t>(i)] = dialog.entry(e).lines[static_cast<size_t>(l)].values[i];
                g.values.push_back(v);
            }
        }
        graphs.push_back(g);
        return plat::IDOK;
    }

    void dlg_product_information(int16_t family, int16_t product_index) override {
        opened.push_back(model()->product_code(family, product_index));
    }
};

class MarketingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_desktop_size(640, 480);
        set_scale_factors_for_desktop(640, 480);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        ASSERT_TRUE(demo.load(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
        build_section_index(demo);
        CMarketingView::set_dialogs_shown(false);
        view.connect_model(clock, shell, production, purchasing, finance);
        view.model()->load_data(demo);
        ASSERT_TRUE(view.CreateView(host, CMarketingView::kKeyName, "Marketing View"));
        host.current = &view;
        view.Activate();
        plat::testing::process_pending();
    }
    void TearDown() override {
        CMarketingView::set_dialogs_shown(true);
        plat::destroy_window(view.hwnd());
        plat::testing::process_pending();
        gfx_delete_fonts();
        plat::testing::clear_desktop_size();
    }

    MarketingModel& model() { return *view.model(); }
    MrkProduct& product(int16_t f, int16_t p) { return model().product(f, p); }
    ProductBoxFrame box(int16_t f, int16_t p) const {
        return product_box_frame(view.model()->product(f, p), view.guided_layout());
    }
    // Paints what is pending now.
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
        for (int32_t y = within.top; y < within.bottom; ++y)
            for (int32_t x = within.left; x < within.right; ++x) n += plat::get_pixel(dc, x, y) == color ? 1 : 0;
        plat::release_dc(view.hwnd(), dc);
        return n;
    }

    FakeClock clock;
    FakeShell shell;
    FakeProduction production;
    FakePurchasing purchasing;
    FakeFinance finance;
    ParametersFile demo;
    DepartmentHostStandIn host{640, 480};
    RecordingMarketingView view;
};

// A main view with a session open and no dialog of its own up.
class NoDialogsUp : public ViewLink {
public:
    bool session_open() const override { return true; }
    bool show_ids() const override { return false; }
    DialogRegistry& dialogs() override { return registry; }
    DialogRegistry registry;
};

// The demo's view whose model asks through the view's own screens and pop-ups.
class ScreensShownViewTest : public MarketingViewTest {
protected:
    void SetUp() override {
        MarketingViewTest::SetUp();
        set_active_view_link(&link);
        CMarketingView::set_dialogs_shown(true);
        view.connect_model(clock, shell, production, purchasing, finance);
        view.model()->load_data(demo);
    }
    void TearDown() override {
        set_active_view_link(nullptr);
        MarketingViewTest::TearDown();
    }
    NoDialogsUp link;
};

}  // namespace viewtest
