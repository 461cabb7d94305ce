// The production department's menus in the running program, and the Policy Decisions Change
// buttons opening Production's policy dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_session_fixture.h"
#include "department/department_view.h"
#include "plat/dialog.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "production/dialogs/policy_dialogs.h"
#include "production/production_view.h"
#include "shell/policy_decisions_dlg.h"

namespace {

class ProductionCommandsRun : public AppSessionFixture {
protected:
    // Closes every dialog that opens until stopped, noting its caption.
    void keep_closing() {
        loop.post([this] {
            plat::enum_top_level_windows([this](plat::Hwnd hwnd) {
                auto* dialog = dynamic_cast<plat::Dialog*>(plat::Wnd::from_handle(hwnd));
                if (dialog && plat::is_window_visible(hwnd)) {
                    opened.push_back(plat::get_window_text(hwnd));
                    dialog->end_dialog(plat::IDCANCEL);
                }
                return true;
            });
            if (closing) keep_closing();
        });
    }

    InsideLoop loop;
    bool closing = false;
    std::vector<std::string> opened;
};

TEST_F(ProductionCommandsRun, TheProductionMenusFollowTheView) {
    open_demo();
    command(CMD_PRODUCTION);
    ASSERT_EQ(view().current_department(), view().production());
    const plat::Hmenu bar = plat::get_menu(frame());
    const int counts[3] = {18, 14, 14};
    for (int m = 0; m < 3; ++m) ASSERT_EQ(plat::get_menu_item_count(plat::get_sub_menu(bar, 1 + m)), counts[m]);
    EXPECT_EQ(plat::get_menu_string(plat::get_sub_menu(bar, 1), 318, plat::MF_BYCOMMAND), "&Unassigned common parts ");
}

TEST_F(ProductionCommandsRun, PolicyDecisionsChangeButtonsOpenThePolicyDialogs) {
    open_demo();
    const struct {
        uint32_t button;
        const char* caption;
    } cases[] = {{IDC_POLICY_DISPATCH, "Set Machine Policy"},
                 {IDC_POLICY_MIN_BATCH, "Work Order Planning"},
                 {IDC_POLICY_RED_LEVELS, "Red line level policy"}};
    for (const auto& c : cases) {
        opened.clear();
        closing = true;
        keep_closing();
        view().RunPolicyChange(c.button);
        closing = false;
        plat::testing::process_pending();
        EXPECT_EQ(opened, std::vector<std::string>{c.caption});
    }
}

}  // namespace
