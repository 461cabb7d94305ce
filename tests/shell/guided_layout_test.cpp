// While a tutorial or guided run plays, the department views lay their boxes out beside the
// companion's strip: the shell hands them its companion flag when a session opens and when the
// flag changes, and Finance's statement takes its tighter rows as the scenario loads.
#include <gtest/gtest.h>

#include "app_session_fixture.h"
#include "core/scaling.h"
#include "finance/finance_model.h"
#include "finance/finance_view.h"
#include "marketing/marketing_view.h"
#include "production/production_view.h"
#include "purchasing/purchasing_view.h"
#include "shell/command_ids.h"

namespace {

class GuidedLayout : public AppSessionFixture {
protected:
    void open_demo_by_command() {
        plat::testing::queue_file_dialog_answer(kDemo);
        command(CMD_OPEN);
        plat::testing::process_pending();
        ASSERT_TRUE(view().session_open());
    }

    struct Layout {
        bool marketing, production, purchasing;
        int16_t statement_row_height;
    };
    Layout layout() {
        return {view().marketing()->guided_layout(), view().production()->guided(),
                view().purchasing()->guided_layout(), view().finance()->model()->statement_row_height};
    }

    // The material whose guided box stands furthest above its normal one: a point just inside
    // its guided top lies outside its normal box.
    const Material& raised_material(int16_t& family, int16_t& index) {
        const PurchasingModel& model = *view().purchasing()->model();
        const Material* best = nullptr;
        for (int16_t f = 0; f < model.family_count; ++f) {
            for (int16_t m = 0; m < model.families[f].material_count; ++m) {
                const Material& each = model.families[f].materials[m];
                if (!best || each.box_y - each.box_y_guided > best->box_y - best->box_y_guided) {
                    best = &each;
                    family = f;
                    index = m;
                }
            }
        }
        return *best;
    }
};

TEST_F(GuidedLayout, EachDepartmentTakesTheCompanionFlagAtSessionStartAndWhenItChanges) {
    struct Case {
        const char* name;
        bool companion;
    };
    for (const Case& c : {Case{"normal", false}, Case{"guided", true}}) {
        SCOPED_TRACE(c.name);
        start_without_session();
        // The tutorial sets the flag before its script opens the scenario.
        view().set_companion_running(c.companion);
        open_demo_by_command();
        const Layout at_start = layout();
        EXPECT_EQ(at_start.marketing, c.companion);
        EXPECT_EQ(at_start.production, c.companion);
        EXPECT_EQ(at_start.purchasing, c.companion);
        EXPECT_EQ(at_start.statement_row_height, scale_y(c.companion ? 15 : 17));

        // The click follows the boxes where they are drawn.
        int16_t family = -1, index = -1;
        const Material& material = raised_material(family, index);
        ASSERT_GT(material.box_y - material.box_y_guided, 1);
        int16_t found_family = -1, found = -1;
        const bool at_guided = view().purchasing()->material_at_point(material.box_x + 1, material.box_y_guided + 1,
                                                                      found_family, found);
        EXPECT_EQ(at_guided, c.companion);
        if (at_guided) {
            EXPECT_EQ(found_family, family);
            EXPECT_EQ(found, index);
        }

        // The flag turned over during the session reaches every view at once.
        view().set_companion_running(!c.companion);
        const Layout turned = layout();
        EXPECT_EQ(turned.marketing, !c.companion);
        EXPECT_EQ(turned.production, !c.companion);
        EXPECT_EQ(turned.purchasing, !c.companion);
        EXPECT_EQ(view().purchasing()->material_at_point(material.box_x + 1, material.box_y_guided + 1, found_family,
                                                          found),
                  !c.companion);

        if (m_app && m_app->frame()) plat::destroy_window(m_app->frame()->hwnd());
        m_app.reset();
    }
}

}  // namespace
