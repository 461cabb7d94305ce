// Reading the decisions menu file.
#include <gtest/gtest.h>
#include "companion/decision_menu.h"
#include "decision_menu_fixture.h"
#include "temp_folder.h"

using namespace tutix;
using namespace companiontest;

namespace {

// Entry texts lose their '&' while captions keep it. The added fourth department fills the last
// slot of the file, and the expectations look only at the first three.
TEST(DecisionMenu, CaptionsDepartmentsAndEntriesWithoutTheirAccessKeys) {
    auto departments = sample_departments();
    departments.push_back({"Finance", {{"Not read", 401}}, {}});
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the 'e' of "en" is one.
    const DecisionMenu menu = parse_decision_menu(decision_menu_bytes(departments, "&Schlie\xDF" "en"));
    ASSERT_TRUE(menu.loaded);
    EXPECT_EQ(menu.close_caption, "&Schlie\xDF" "en") << "captions keep their '&'";
    EXPECT_EQ(menu.actions_caption, "Actions");
    EXPECT_EQ(menu.policies_caption, "Policies");
    EXPECT_EQ(menu.departments[0].name, "Marketing");
    ASSERT_EQ(menu.departments[0].actions.size(), 2u);
    EXPECT_EQ(menu.departments[0].actions[0].text, "New contracts");
    EXPECT_EQ(menu.departments[0].actions[1].id, 402);
    EXPECT_EQ(menu.departments[1].policies[1].text, "Order production");
    EXPECT_TRUE(menu.departments[2].actions.empty());
    EXPECT_EQ(menu.departments[2].policies[0].text, "Ordering policy");
}

TEST(DecisionMenu, OnlyAFileOfExactlyItsSizeIsReadAndCountsAreHeldToTwenty) {
    const std::string good = decision_menu_bytes(sample_departments());
    // One byte short, one byte long and empty are all refused: the size must be exactly 14036.
    EXPECT_FALSE(parse_decision_menu(good.substr(0, 14035)).loaded);
    EXPECT_FALSE(parse_decision_menu(good + "x").loaded);
    EXPECT_FALSE(parse_decision_menu("").loaded);

    auto departments = sample_departments();
    // Only two actions are written, yet a count of 1000 is cut to 20 and the zeroed records are
    // returned as entries too. The count decides, not the texts.
    departments[0].action_count = 1000;
    // A negative count reads as none, although two policies stand in the file.
    departments[1].policy_count = -5;
    const DecisionMenu menu = parse_decision_menu(decision_menu_bytes(departments));
    EXPECT_EQ(menu.departments[0].actions.size(), 20u);
    EXPECT_TRUE(menu.departments[1].policies.empty());
}

TEST(DecisionMenu, AFieldWithoutItsTerminatorEndsAtItsWidth) {
    auto departments = sample_departments();
    // With all 40 bytes used there is no zero before the first action's text, so a reader that
    // looked only for a terminator would run on into the T's.
    departments[0].name = std::string(40, 'N');
    // Here the id follows at once: 401 is stored as 91 01 00 00, and those bytes must not join the
    // text.
    departments[0].actions[0].text = std::string(80, 'T');
    std::string bytes = decision_menu_bytes(departments);
    const DecisionMenu menu = parse_decision_menu(bytes);
    EXPECT_EQ(menu.departments[0].name, std::string(40, 'N'));
    EXPECT_EQ(menu.departments[0].actions[0].text, std::string(80, 'T'));
    EXPECT_EQ(menu.departments[0].actions[0].id, 401);
}

TEST(DecisionMenu, TheFileIsReadInBinary) {
    TempFolder folder;
    auto departments = sample_departments();
    departments[0].actions[0].id = 0x0A0D;  // CR LF in an id's bytes stays as it is
    folder.put("voskdec.mnu", decision_menu_bytes(departments));
    // The file was put under a lower-case name and is asked for in capitals, so loading also needs
    // the name matched whatever its case.
    const DecisionMenu menu = read_decision_menu(folder.file("VOSKDEC.MNU"));
    ASSERT_TRUE(menu.loaded);
    EXPECT_EQ(menu.departments[0].actions[0].id, 0x0A0D);
    // A missing file gives a menu that is not loaded, the same result as a file of the wrong size.
    EXPECT_FALSE(read_decision_menu(folder.file("missing.mnu")).loaded);
}

}  // namespace
