#pragma once
// The purchasing screens over a small company of three materials (MA, MB, EC) and two
// suppliers, with the decisions logged as the management view's hook sees them and message
// boxes recorded and answered at once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "controls/gfx_context.h"
#include "core/decision_log.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "purchasing_fixture.h"

class ScreenDecisionLog : public DecisionLogTarget {
public:
    ScreenDecisionLog() { set_decision_log_target(this); }
    ~ScreenDecisionLog() override { set_decision_log_target(nullptr); }
    bool logging_on() const override { return false; }
    std::string log_path() const override { return {}; }
    std::string simulated_date() const override { return {}; }
    void decision_hook(int32_t, std::string_view key, std::string_view object, std::string_view old_value,
                       std::string_view new_value) override {
        records.push_back(std::string(key) + " " + std::string(object) + " " + std::string(old_value) + " " +
                          std::string(new_value));
    }
    std::vector<std::string> records;  // "key object old new"
};

class PurchasingScreens : public ::testing::Test, public LiveFixture {
protected:
    PurchasingScreens() {
        plat::testing::set_desktop_size(800, 600);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        SupplierRow corrin{"Corrin Steel", 5, 4, 400, {{0, 0, 20}, {0, 1, 15}}, {}};
        corrin.packages = {PackageRow{4, 1, 100, {{0, 0, 18}, {0, 1, 13}}}};
        SupplierRow orbeck{"Orbeck Tube", 2, 2, 600, {{0, 0, 18}, {1, 0, 30}}, {}};
        orbeck.packages = {PackageRow{2, 2, 50, {{1, 0, 27}}}};
        MaterialRow ma{'A', 100, 0};
        MaterialRow mb{'B', 50, 0};
        MaterialRow ec{'C', 70, 1};
        load({{'M', {ma, mb}}, {'E', {ec}}}, {corrin, orbeck});
    }
    ~PurchasingScreens() override {
        plat::testing::clear_shown_message_boxes();
        gfx_delete_fonts();
        plat::testing::clear_desktop_size();
    }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes()) texts.push_back(box.text);
        return texts;
    }
    std::string last_caption() const {
        const auto& boxes = plat::testing::shown_message_boxes();
        return boxes.empty() ? std::string() : boxes.back().caption;
    }
    // Shown and saved under the test's temporary folder for a look.
    static void picture(plat::Hwnd window, const std::string& name) {
        plat::show_window(window, plat::SW_SHOW);
        plat::update_window(window);
        plat::testing::process_pending();
        EXPECT_TRUE(plat::save_window_png(window, (::testing::TempDir() + name + ".png").c_str()));
    }
    static bool visible(plat::Hwnd dialog, uint32_t id) {
        // The control's own flag: the dialog itself need not be shown.
        return (plat::get_window_long(plat::get_dlg_item(dialog, id), plat::GWL_STYLE) & plat::WS_VISIBLE) != 0;
    }

    ScreenDecisionLog decisions;
};
