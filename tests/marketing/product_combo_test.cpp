// The product combo box lists the codes in family and product order.
#include <gtest/gtest.h>

#include "marketing/product_combo.h"
#include "model_fixture.h"
#include "plat/control_styles.h"
#include "plat/controls.h"
#include "plat/window.h"

namespace {

// Fills a real drop-down list from the loaded model and reads the entries back by index, so a
// missing, extra or misplaced code fails the one comparison.
TEST_F(MarketingTest, ProductComboListsTheCodesInOrder) {
    load();
    plat::Hwnd combo = plat::create_window(0, "COMBOBOX", "", plat::CBS_DROPDOWNLIST, 0, 0, 100, 100, 0, 90, nullptr);
    ASSERT_NE(combo, 0u);
    fill_product_combo(*model, combo);
    std::vector<std::string> texts;
    int count = static_cast<int>(plat::send_message(combo, plat::CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT takes no buffer length, so the buffer must hold the longest code and its
        // terminator; a longer code needs a larger one.
        char text[8] = {};
        plat::send_message(combo, plat::CB_GETLBTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text));
        texts.push_back(text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "A2", "B1"}));
    plat::destroy_window(combo);
}

}  // namespace
