// The purchasing view's menus and commands, its clicks and its hand cursor, and its legend.
#include <filesystem>

#include "core/bin_file.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "purchasing_view_fixture.h"

namespace viewtest {
namespace {

const std::vector<std::string> kInformation = {
    "&Material information", "&Red line statistics", "&Packages list", "C&onsumed units graph",
    "&Suppliers average lead time", "Purchasing &forecast Ctrl+F", "Co&nsumption summary", "M&easurements summary",
    "O&pen orders from vendors", "MRP &list", "&Unsupplied units", "U&nsupplied units history"};
const std::vector<std::string> kActions = {"&Order", "&Packages", "&Suppliers"};
const std::vector<std::string> kPolicies = {"&Material parameters", "&Purchasing policy"};

std::vector<std::string> texts(const MenuTextTable& table) {
    return {table.texts.begin() + 1, table.texts.begin() + 1 + table.count};
}

std::vector<std::string> popup_texts(plat::Hmenu bar, int index) {
    const plat::Hmenu popup = plat::get_sub_menu(bar, index);
    std::vector<std::string> out;
    for (int i = 0; i < plat::get_menu_item_count(popup); ++i)
        out.push_back(plat::get_menu_string(popup, static_cast<uint32_t>(i), plat::MF_BYPOSITION));
    return out;
}

// A session resumed from a file of the oldest version id.
void resume_as_base_version(PurchasingModel& model) {
    const std::string path = (std::filesystem::temp_directory_path() / "vosk_purchasing_base.PRC").string();
    BinFile out;
    ASSERT_TRUE(out.Create(path));
    model.save_state(out, kCurrentStateVersion);
    ASSERT_TRUE(out.Close());
    BinFile in;
    ASSERT_TRUE(in.OpenRead(path));
    model.load_state(in, "QX_1012");
    ASSERT_TRUE(in.Close());
    std::filesystem::remove(path);
}

TEST_F(PurchasingViewTest, TheMenusOfferEveryScreen) {
    MenuTextTables tables;
    m().BuildMenuTexts(tables);
    EXPECT_EQ(texts(tables[0]), kInformation);
    EXPECT_EQ(texts(tables[1]), kActions);
    EXPECT_EQ(texts(tables[2]), kPolicies);
    // The demo's section shows them all, in order, as the trainee sees them.
    EXPECT_EQ(popup_texts(host.menu_bar(), 1), kInformation);
    EXPECT_EQ(popup_texts(host.menu_bar(), 2), kActions);
    EXPECT_EQ(popup_texts(host.menu_bar(), 3), kPolicies);
}

TEST_F(PurchasingViewTest, ABaseVersionSessionLacksTheMrpAndUnsuppliedScreens) {
    resume_as_base_version(m());
    EXPECT_TRUE(m().is_base_state_version());
    MenuTextTables tables;
    m().BuildMenuTexts(tables);
    EXPECT_EQ(texts(tables[0]), std::vector<std::string>(kInformation.begin(), kInformation.begin() + 9));
    EXPECT_EQ(texts(tables[1]), kActions);
    EXPECT_EQ(texts(tables[2]), std::vector<std::string>{"&Material parameters"});
    view.Activate();
    EXPECT_EQ(popup_texts(host.menu_bar(), 1).size(), 9u);
    EXPECT_EQ(popup_texts(host.menu_bar(), 3).size(), 1u);
}

TEST_F(PurchasingViewTest, EachCommandOpensItsScreen) {
    const struct {
        int32_t command;
        const char* launcher;
    } cases[] = {
        {301, "dlg_material_information"}, {302, "dlg_red_line_statistics"},
        {303, "dlg_packages_list"},        {304, "dlg_consumed_units_graph"},
        {305, "dlg_suppliers_average_lead_time"}, {306, "dlg_forecast_range"},
        {307, "dlg_consumption_summary"},  {308, "dlg_measurements_summary"},
        {309, "dlg_open_orders_from_vendors"}, {310, "dlg_mrp_list"},
        {311, "dlg_daily_unsupplied_material"}, {312, "dlg_unsupplied_material_history"},
        {401, "dlg_order"}, {402, "dlg_packages"}, {403, "dlg_suppliers"},
        {501, "dlg_edit_material_parameters"}, {502, "dlg_purchasing_policy"},
    };
    for (const auto& c : cases) {
        plat::testing::clear_shown_message_boxes();
        view.OnMenuCommand(c.command);
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u) << c.command;
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Not implemented yet");
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, c.launcher);
    }
    plat::testing::clear_shown_message_boxes();
    for (int32_t other : {300, 313, 404, 503, 601}) view.OnMenuCommand(other);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    EXPECT_TRUE(m().orders.empty());
}

TEST_F(PurchasingViewTest, ThePolicyScreensStepsAfterOk) {
    // Material parameters: MRP orders at once, purchase to stock does not.
    m().safety_stock[0][0] = 5000;
    view.OnMenuCommand(501);
    EXPECT_TRUE(m().orders.empty());
    m().policy = POLICY_MRP;
    view.OnMenuCommand(501);
    ASSERT_EQ(m().orders.size(), 1u);
    EXPECT_EQ(m().orders[0].quantity, 5000 - 1300);
    // Purchasing policy: the colour mode follows the policy.
    view.OnMenuCommand(502);
    EXPECT_EQ(m().colour_mode, 0);
    m().policy = POLICY_PURCHASE_TO_STOCK;
    view.OnMenuCommand(502);
    EXPECT_EQ(m().colour_mode, 1);
}

TEST_F(PurchasingViewTest, TheLegendButtonShowsThePurchasingLegend) {
    view.ShowHelp();
    EXPECT_EQ(box_captions(), std::vector<std::string>{"dlg_purchasing_legend"});
}

TEST_F(PurchasingViewTest, ClicksAndTheHandFollowTheDrawnBoxes) {
    // MS at (40, 90), 95 x 60; guided it stands at y 88, MT beside it at x 190.
    const struct {
        bool guided;
        plat::Point at;
        bool over_box;
    } cases[] = {
        {false, {40, 90}, true},   {false, {134, 149}, true}, {false, {135, 120}, false},
        {false, {39, 120}, false}, {false, {60, 150}, false}, {false, {200, 100}, true},
        {true, {60, 150}, false},  {true, {40, material(2, 0).box_y_guided}, true},
        {true, {40, material(1, 0).box_y + 52}, false},  // below the guided EC, inside the normal one
    };
    const plat::Hcursor arrow = plat::load_cursor(plat::IDC_ARROW);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.guided ? "guided " : "") << c.at.x << "," << c.at.y);
        view.set_guided_layout(c.guided);
        plat::testing::clear_shown_message_boxes();
        plat::testing::mouse_move(view.hwnd(), c.at);
        if (c.over_box)
            EXPECT_NE(plat::get_cursor(), arrow);
        else
            EXPECT_EQ(plat::get_cursor(), arrow);
        plat::testing::click(view.hwnd(), c.at);
        plat::testing::process_pending();
        EXPECT_EQ(box_captions(), c.over_box ? std::vector<std::string>{"dlg_material_information"}
                                             : std::vector<std::string>{});
    }
}

TEST_F(PurchasingViewTest, AClickRepeatsTheMrpRuleOnlyUnderMrp) {
    m().safety_stock[0][0] = 5000;
    plat::testing::click(view.hwnd(), {450, 300});
    plat::testing::process_pending();
    EXPECT_TRUE(m().orders.empty());
    m().policy = POLICY_MRP;
    plat::testing::click(view.hwnd(), {450, 300});
    plat::testing::process_pending();
    EXPECT_EQ(m().orders.size(), 1u);
}

}  // namespace
}  // namespace viewtest
