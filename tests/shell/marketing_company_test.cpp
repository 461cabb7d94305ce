// The demo company's marketing over the real session: a new product accepted and launched, an
// export line added in March, a promotion and the general campaign bought; the session saved,
// resumed in a second company byte for byte, and run on a month without an error box.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/bin_file.h"
#include "plat/capture.h"
#include "plat/msgbox.h"
#include "shell/command_ids.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

class MarketingCompany : public ShellFixture {};

SimTime on(int16_t day, int16_t month, int16_t minute = 0) { return SimTime{127, month, day, 8, minute}; }

// The model's state file as the session's save writes it.
std::string state_bytes(const MarketingModel& m) {
    const std::string path = (std::filesystem::current_path() / "STATE.MRK").string();
    BinFile file;
    EXPECT_TRUE(file.Create(path));
    m.save_state(file, kCurrentStateVersion);
    EXPECT_TRUE(file.Close());
    std::string bytes(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
    BinFile in;
    EXPECT_TRUE(in.OpenRead(path));
    EXPECT_TRUE(in.Read(bytes.data(), bytes.size()));
    EXPECT_TRUE(in.Close());
    return bytes;
}

TEST_F(MarketingCompany, ASavedSessionResumesItsMarketing) {
    auto first = std::make_unique<WiredSession>("TOLLMERE.VKB");
    MarketingModel& a = first->company.marketing;
    // The new product comes up early; the boxes' default answer accepts it for today.
    a.new_products[0].launch_date = on(10, 3);
    first->run_until(on(12, 3, 1));
    const MrkNewProduct& d3 = a.new_products[0];
    ASSERT_EQ(d3.decided, 1);
    ASSERT_EQ(d3.slot, 2);
    EXPECT_EQ(d3.launched, 1);
    EXPECT_EQ(a.families[0].product_count, 3);
    EXPECT_EQ(a.product(0, 2).code, 200);

    ASSERT_EQ(a.add_export_line(1, 0), 1);
    ASSERT_EQ(a.request_promotion(0, 0, 1), 1);
    a.set_campaign(0, 0, 2);
    first->run_until(on(6, 4, 1));
    EXPECT_EQ(a.campaigns[0].active, 1);
    EXPECT_EQ(a.product(0, 0).promotion_state, 2);
    EXPECT_GT(first->company.finance.promotion_year, 0);

    const std::string path = (std::filesystem::current_path() / "MARKETED.vkb").string();
    ASSERT_TRUE(first->view.SaveSession(path, false));
    auto second = std::make_unique<WiredSession>("TOLLMERE.VKB");
    ASSERT_EQ(second->view.LoadSession(path), "");
    MarketingModel& b = second->company.marketing;
    EXPECT_EQ(state_bytes(b), state_bytes(a));
    EXPECT_EQ(b.families[0].product_count, 3);
    EXPECT_EQ(b.product(0, 2).box_x, a.product(0, 2).box_x);
    EXPECT_EQ(b.product(0, 2).ref_price, 245);
    ASSERT_NE(b.export_line(1, 0), nullptr);
    EXPECT_EQ(b.export_line(1, 0)->line_state, EXPORT_ADDED);
    EXPECT_EQ(b.campaigns[0].active, 1);

    plat::testing::clear_shown_message_boxes();
    second->run_until(on(6, 5, 1));
    for (const auto& box : plat::testing::shown_message_boxes()) EXPECT_NE(box.caption, "Error") << box.text;
    EXPECT_EQ(b.export_line(1, 0)->line_state, EXPORT_ACTIVE);
    // Bought in March: the campaign runs April and May, charged at April's close; the
    // promotion is in its second month.
    EXPECT_EQ(b.campaigns[0].active, 1);
    EXPECT_EQ(b.campaigns[0].months_left, 1);
    EXPECT_EQ(b.campaigns[0].total_cost, 15000);
    EXPECT_EQ(b.product(0, 0).promotion_state, 3);
    EXPECT_GT(b.product(0, 2).units_shipped + b.product(0, 2).num_units_ordered, 0);

    second->view.SwitchDepartment(static_cast<int32_t>(CMD_MARKETING));
    plat::testing::process_pending();
    const std::string png = (std::filesystem::temp_directory_path() / "vosk_marketing_resumed.png").string();
    EXPECT_TRUE(plat::save_window_png(plat::get_parent(second->view.hwnd()), png.c_str()));
}

}  // namespace
