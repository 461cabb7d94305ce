// The program's notes to the terminal: silent unless the settings ask for them, as a trainee's
// run must be.
#include <gtest/gtest.h>

#include <string>

#include "core/trace.h"
#include "plat/profile.h"
#include "temp_folder.h"

namespace {

// Captures stderr around one trace call and compares the text, first with no setting, then with
// the profile entry, then under scopes. The profile folder is pointed at an empty temporary folder
// before each test and reset afterwards, so no setting passes from one test to the next.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { plat::testing::set_profile_folder(settings.path().c_str()); }
    void TearDown() override { plat::testing::set_profile_folder(nullptr); }

    static std::string traced(int market) {
        ::testing::internal::CaptureStderr();
        trace("find_new_product: no new product for market %d product %d\n", market, 2);
        return ::testing::internal::GetCapturedStderr();
    }

    TempFolder settings;
};

TEST_F(TraceTest, WritesNothingWithoutTheSetting) {
    EXPECT_FALSE(trace_on());
    EXPECT_EQ(traced(1), "");
}

TEST_F(TraceTest, WritesWhenTheSettingsAskForIt) {
    ASSERT_TRUE(plat::write_profile_int("Debug", "Trace", 1));
    EXPECT_EQ(traced(1), "find_new_product: no new product for market 1 product 2\n");
    // Switching off within the same run must take effect at once, so the first answer may not be
    // kept.
    ASSERT_TRUE(plat::write_profile_int("Debug", "Trace", 0));
    EXPECT_EQ(traced(1), "");
}

TEST_F(TraceTest, AScopeOverridesTheSettings) {
    {
        const TraceScope on(true);
        EXPECT_EQ(traced(3), "find_new_product: no new product for market 3 product 2\n");
        // While both scopes live, the later one decides. After the block the profile decides
        // again, and it has no entry here.
        const TraceScope off(false);
        EXPECT_EQ(traced(3), "");
    }
    EXPECT_EQ(traced(3), "");
}

}  // namespace
