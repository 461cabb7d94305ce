// The purchasing view's menus and commands, its clicks and its hand cursor, and its legend.
#include <filesystem>

#include "core/bin_file.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "controls/sim_dialog.h"
#include "inside_loop.h"
#include "plat/dialog.h"
#include "purchasing_view_fixture.h"

namespace viewtest {
namespace {

// Checks the purchasing view from the outside: the texts its menus offer, the screen each command
// number opens, and what the mouse does over the material boxes. Expected texts and titles are
// written out here, so renaming a menu entry or dialog has to be followed in these tables.
// Commands that open a modal dialog do not return until it closes, so a test first posts a
// callback to an InsideLoop and then issues the command; the callback finds the dialog from within
// its loop and closes or answers it.
const std::vector<std::string> kInformation = {
    "&Material information", "&Red line statistics", "&Packages list", "C&onsumed units graph",
    "&Suppliers average lead time", "Purchasing &forecast Ctrl+F", "Co&nsumption summary", "M&easurements summary",
    "O&pen orders from vendors", "MRP &list", "&Unsupplied units", "U&nsupplied units history"};
const std::vector<std::string> kActions = {"&Order", "&Packages", "&Suppliers"};
const std::vector<std::string> kPolicies = {"&Material parameters", "&Purchasing policy"};

// Entries are counted from 1, so slot 0 is skipped: with a count of 3 the result is texts[1] to
// texts[3].
std::vector<std::string> texts(const MenuTextTable& table) {
    return {table.texts.begin() + 1, table.texts.begin() + 1 + table.count};
}

// Reads the real menu by position, so the order of entries is compared as well as their wording.
// The popups at bar index 1 to 3 correspond to tables 0 to 2.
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
    // The id passed here makes the session a base-version one, although the file was written with
    // kCurrentStateVersion.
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
    // The first nine entries end with the open orders; the MRP list and the two unsupplied screens
    // drop out.
    EXPECT_EQ(texts(tables[0]), std::vector<std::string>(kInformation.begin(), kInformation.begin() + 9));
    EXPECT_EQ(texts(tables[1]), kActions);
    EXPECT_EQ(texts(tables[2]), std::vector<std::string>{"&Material parameters"});
    // The tables above came straight from the model; activating again brings the shorter lists to
    // the host's bar, which is read next.
    view.Activate();
    EXPECT_EQ(popup_texts(host.menu_bar(), 1).size(), 9u);
    EXPECT_EQ(popup_texts(host.menu_bar(), 3).size(), 1u);
}

TEST_F(PurchasingViewTest, EachCommandOpensItsScreen) {
    // Numbers follow the menu order within each hundred: 301 to 312 are the information entries,
    // 401 to 403 the actions, 501 and 502 the policies. The tenth information entry, the MRP list,
    // is thus 310.
    const struct {
        int32_t command;
        const char* title;
    } cases[] = {
        {301, "Material Information - MS"}, {302, "Red Line Statistics"},
        {303, "Packages List"},             {304, "Consumed Units Graph"},
        {305, "Suppliers Average Lead Time (Last month)"}, {306, "Get Forecast Range"},
        {307, "Consumption Summary"},       {308, "Measurements Summary"},
        {309, "Open Orders From Vendors"},  {310, "MRP List"},
        {311, "Daily unsupplied material"}, {312, "Unsupplied Material History"},
        {401, "Order"}, {402, "Packages"}, {403, "Suppliers"},
        {501, "Edit Material Parameters"}, {502, "Purchasing Policy"},
    };
    InsideLoop loop;
    for (const auto& c : cases) {
        std::string title;
        // If no dialog is found the title stays empty and the comparison below fails for that
        // command.
        loop.post([&title] {
            CSimDialog* dialog = find_top_level<CSimDialog>();
            if (!dialog) return;
            title = plat::get_window_text(dialog->hwnd());
            // Posted rather than sent, so the dialog closes only after this callback has returned.
            plat::post_message(dialog->hwnd(), plat::WM_CLOSE);
        });
        view.OnMenuCommand(c.command);
        EXPECT_EQ(title, c.title) << c.command;
    }
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    // Numbers just outside the ranges must open nothing. No callback waits to close a dialog here,
    // so one that did open would hold up the test.
    for (int32_t other : {300, 313, 404, 503, 601}) view.OnMenuCommand(other);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    EXPECT_TRUE(m().orders.empty());
}

TEST_F(PurchasingViewTest, ThePolicyScreensStepAfterOkOnly) {
    InsideLoop loop;
    // Call this before the command it answers. The flag is captured by value because the callback
    // runs after this lambda has returned.
    const auto answer = [&loop](bool ok) {
        loop.post([ok] {
            if (CSimDialog* dialog = find_top_level<CSimDialog>())
                plat::post_message(dialog->hwnd(), plat::WM_COMMAND, ok ? plat::IDOK : plat::IDCANCEL);
        });
    };
    // Material parameters: MRP orders at once after OK, purchase to stock does not.
    m().safety_stock[0][0] = 5000;
    // Three rounds separate the two conditions: OK without MRP, Cancel under MRP, then OK under
    // MRP. Only the last may place an order.
    answer(true);
    view.OnMenuCommand(501);
    EXPECT_TRUE(m().orders.empty());
    m().policy = POLICY_MRP;
    answer(false);
    view.OnMenuCommand(501);
    EXPECT_TRUE(m().orders.empty());
    answer(true);
    view.OnMenuCommand(501);
    ASSERT_EQ(m().orders.size(), 1u);
    // The order fills the gap between the safety stock and the 1300 in stock: 3700.
    EXPECT_EQ(m().orders[0].quantity, 5000 - 1300);
    // Purchasing policy: the colour mode follows the policy after OK.
    production.release = PurchasingProduction::kReleaseByMrp;
    // Mode 1 is set so that a change can be seen. The policy is still MRP from the steps above, so
    // OK gives mode 0 while Cancel leaves 1.
    m().colour_mode = 1;
    answer(false);
    view.OnMenuCommand(502);
    EXPECT_EQ(m().colour_mode, 1);
    answer(true);
    view.OnMenuCommand(502);
    EXPECT_EQ(m().colour_mode, 0);
}

TEST_F(PurchasingViewTest, TheLegendButtonShowsThePurchasingLegend) {
    view.ShowHelp();
    EXPECT_EQ(box_captions(), std::vector<std::string>{"dlg_purchasing_legend"});
}

// The edges are half open: MS covers x 40 to 134 and y 90 to 149, so (134, 149) hits while x 135
// or y 150 misses.
TEST_F(PurchasingViewTest, ClicksAndTheHandFollowTheDrawnBoxes) {
    // MS at (40, 90), 95 x 60; guided it stands at y 88, MT beside it at x 190.
    const struct {
        bool guided;
        plat::Point at;
        const char* shown;  // the material whose information opens; "" for none
    } cases[] = {
        {false, {40, 90}, "MS"},   {false, {134, 149}, "MS"}, {false, {135, 120}, ""},
        {false, {39, 120}, ""},    {false, {60, 150}, ""},    {false, {200, 100}, "MT"},
        {true, {60, 150}, ""},     {true, {40, material(2, 0).box_y_guided}, "U1"},
        {true, {40, material(1, 0).box_y + 52}, ""},  // below the guided EC, inside the normal one
    };
    const plat::Hcursor arrow = plat::load_cursor(plat::IDC_ARROW);
    InsideLoop loop;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.guided ? "guided " : "") << c.at.x << "," << c.at.y);
        const bool over_box = c.shown[0] != 0;
        // The layout is switched before the mouse moves, so that the cursor and the click are both
        // judged against the same box positions.
        view.set_guided_layout(c.guided);
        plat::testing::mouse_move(view.hwnd(), c.at);
        if (over_box)
            EXPECT_NE(plat::get_cursor(), arrow);
        else
            EXPECT_EQ(plat::get_cursor(), arrow);
        std::string title;
        loop.post([&title] {
            if (CSimDialog* dialog = find_top_level<CSimDialog>()) {
                title = plat::get_window_text(dialog->hwnd());
                plat::post_message(dialog->hwnd(), plat::WM_CLOSE);
            }
        });
        // Sent as the click's press: a modal loop nested in a delivered mouse event would not
        // serve the test's post.
        plat::send_message(view.hwnd(), plat::WM_LBUTTONDOWN, 1, plat::make_lparam(c.at.x, c.at.y));
        // After a miss no modal loop has run, so the callback may still be waiting; it is served
        // here while the title it refers to still exists.
        plat::testing::process_pending();
        EXPECT_EQ(title, over_box ? std::string("Material Information - ") + c.shown : std::string());
    }
}

// Stock of 1300 against a safety stock of 5000 is short in both halves, so the policy alone
// decides whether the click orders.
TEST_F(PurchasingViewTest, AClickRepeatsTheMrpRuleOnlyUnderMrp) {
    m().safety_stock[0][0] = 5000;
    // No callback is ready to close a dialog, so this point has to lie outside the boxes.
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
