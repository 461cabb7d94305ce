// The daily late-items report: five groups in a fixed order, a heading only above a group that
// added lines, the constraint groups only under their policy and link mode, the Warning
// buttons following whether anything is late, and the window given every line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbr_fixture.h"
#include "department/department_host.h"
#include "department/view_lists.h"
#include "production/late_items_report.h"
#include "production/planning/release_policies.h"

namespace {

// Stands in for the department window and records what the report does to it. The kept list and
// the window lines are held apart, so a test can check that both received the same text.
class RecordingHost : public DepartmentHost {
public:
    plat::Hwnd view_window() const override { return 0; }
    plat::Hmenu menu_bar() const override { return 0; }
    MenuTextTables& menu_tables() override { return tables; }
    CDepartmentView* current_department() const override { return nullptr; }
    void SwitchDepartment(int32_t) override {}
    void ShowRedWarnings() override {}
    void ShowWarningButtons(int32_t show) override { buttons.push_back(show); }
    // Recorded as an entry of its own, so that a test can tell that the window was emptied before
    // the new lines were added and not after.
    void ClearRedWarnings() override { window.push_back("(cleared)"); }
    void AddRedWarningLine(const std::string& text) override { window.push_back(text); }
    RedListItemList* red_list() const override { return &list; }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (int16_t i = 0; i < list.count(); ++i) out.push_back(list.Get(i)->text);
        return out;
    }

    MenuTextTables tables;
    // Mutable because the const accessor above hands out a pointer through which the report
    // changes the list.
    mutable RedListItemList list{VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1, "red_list"};
    std::vector<int32_t> buttons;
    std::vector<std::string> window;
};

// A constraint work order late at the drum with a thin shipping buffer, a material under its
// red line, and a late replenishment order; a late customer order when asked.
struct LateCompany : DbrFixture {
    // Sets up every cause of lateness except the late customer order, so a test can tell from the
    // policy and link mode alone which groups must be missing.
    explicit LateCompany(bool late_order) {
        mark_dbr_jobs(model);
        number_constraint_chain(model);
        wo = &order(0, 2, 5);
        RWaiting_WO_Data* drum = entry(2, *wo);
        drum->dbr_start = 0;
        drum->dbr_end = 3400 - 239;
        entry(1, *wo)->dbr_start = -1;
        purchasing.red_materials = {"BB"};
        a2->red_line_level = 5;
        // A replenishment order due in 0 days supplies the late WIP group; it has no market and is
        // never counted among the late customer orders.
        model.add_order(-1, 1, 1, ORDER_REPLENISHMENT, WO_CLASS_PRODUCT, 0);
        // The raised red line is what makes the customer order late. Left as it is, the same work
        // order still appears under the constraint heading but not under the late orders.
        if (late_order) marketing.figures[{0, 0}].red_line = 10;
    }
    RWork_Order* wo = nullptr;
};

TEST(LateItemsReport, GroupsInOrderEachUnderItsHeading) {
    struct Case {
        const char* what;
        int16_t policy;
        int16_t link_mode;
        bool late_order;
        std::vector<std::string> lines;
    };
    const std::string orders = "+++++ Late Orders: +++++", materials = "+++++ Late Materials: +++++",
                      constraint = "+++++ Late Constraint Work Orders: +++++",
                      buffer = "+++++ less than 50% shipping buffer: +++++", wip = "+++++ Late WIP Orders: +++++";
    // The same work order W1 can stand in more than one group, here under late orders and under
    // the constraint. Make to stock drops the buffer group but keeps the constraint one, and a
    // policy without a drum drops both, headings included.
    const Case cases[] = {
        {"drum with a link mode", RELEASE_DBR_CONSTRAINT, LINK_FORECAST, true,
         {orders, "W1", materials, "BB", constraint, "W1", buffer, "Click for full list", wip, ""}},
        {"drum, make to stock: no buffer group", RELEASE_DBR_CONSTRAINT, LINK_MAKE_TO_STOCK, false,
         {materials, "BB", constraint, "W1", wip, ""}},
        {"no drum: neither constraint group", RELEASE_IMMEDIATE, LINK_FORECAST, false, {materials, "BB", wip, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LateCompany f(c.late_order);
        f.model.set_release_policy(c.policy);
        f.marketing.mode = c.link_mode;
        RecordingHost host;
        EXPECT_TRUE(report_late_items(f.model, host));
        EXPECT_EQ(host.texts(), c.lines);
        EXPECT_EQ(host.buttons, std::vector<int32_t>{1});
        // The window must be cleared once, before the first line, and then get the same lines in
        // the same order as the list.
        std::vector<std::string> window = {"(cleared)"};
        window.insert(window.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(host.window, window);
        // Headings carry no work order; late orders carry theirs.
        EXPECT_EQ(host.list.Get(0)->kind, WARNING_HEADING);
        // A heading holds work order number 0, so code that follows a line to its work order has
        // to look at the kind first.
        EXPECT_EQ(host.list.Get(0)->work_order, uint16_t{0});
    }
}

TEST(LateItemsReport, ADayWithoutLateItemsEmptiesTheListAndHidesTheButtons) {
    ModelFixture f;
    f.build_company();
    RecordingHost host;
    // An item left from the day before, so the test fails if the report merely adds nothing
    // instead of emptying the list.
    host.list.Append(new WarningItem{"yesterday", uint16_t{3}, WARNING_LATE_ORDER});
    EXPECT_FALSE(report_late_items(f.model, host));
    EXPECT_TRUE(host.texts().empty());
    // The buttons are told to hide even though nothing was found; without this call they would
    // stay as the day before left them.
    EXPECT_EQ(host.buttons, std::vector<int32_t>{0});
    EXPECT_EQ(host.window, std::vector<std::string>{"(cleared)"});
}

TEST(LateItemsReport, ALateOrderAloneShowsTheButtonsUnderItsHeading) {
    ModelFixture f;
    f.build_company();
    f.marketing.figures[{0, 0}] = MarketProduct{};
    f.marketing.figures[{0, 0}].red_line = 10;
    f.model.add_order(0, 0, 5, ORDER_DEMAND, WO_CLASS_PRODUCT, 1);
    // Builds the work order by hand and ties it to order 0 through a request, without a creation
    // run. The request is what lets the late order be reported under the name W1.
    RWork_Order* wo = f.model.make_work_order();
    f.model.work_order_list.Append(wo);
    add_request(f.model, *wo, *f.model.orders.Get(0));
    RecordingHost host;
    EXPECT_TRUE(report_late_items(f.model, host));
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"+++++ Late Orders: +++++", "W1"}));
    // Unlike the heading above it, the line carries the number of its work order, so the two kinds
    // can be told apart by number as well as by kind.
    EXPECT_EQ(host.list.Get(1)->work_order, std::optional<uint16_t>(1));
    EXPECT_EQ(host.list.Get(1)->kind, WARNING_LATE_ORDER);
    EXPECT_EQ(host.buttons, std::vector<int32_t>{1});
}

}  // namespace
