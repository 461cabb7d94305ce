// The registry of open dialogs: the latest on top, removal from anywhere.
#include <gtest/gtest.h>

#include <vector>

#include "controls/dialog_registry.h"

namespace {

// Each step adds or removes one handle and then checks the top, where 0 means that no dialog is
// listed. In "outer closes first", 7 then 9 are added; removing 7 leaves 9 on top, and removing 9
// gives 0.
TEST(DialogRegistry, TopIsTheLatestStillListed) {
    struct Step {
        bool add;
        plat::Hwnd dialog;
        plat::Hwnd top_after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one dialog", {{true, 7, 7}, {false, 7, 0}}},
        {"inner closes first", {{true, 7, 7}, {true, 9, 9}, {false, 9, 7}, {false, 7, 0}}},
        {"outer closes first", {{true, 7, 7}, {true, 9, 9}, {false, 7, 9}, {false, 9, 0}}},
        {"unknown dialog removed", {{true, 7, 7}, {false, 5, 7}}},
        {"empty removal", {{false, 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh registry for each case, so handles left by one, such as the 7 in "unknown dialog
        // removed", do not reach the next.
        DialogRegistry registry;
        EXPECT_EQ(registry.top(), 0u);
        for (const Step& s : c.steps) {
            if (s.add) {
                registry.add(s.dialog);
            } else {
                registry.remove(s.dialog);
            }
            EXPECT_EQ(registry.top(), s.top_after);
        }
    }
}

}  // namespace
