// The decision dialogs the day stops for: Select New Contracts, Contract End, Contract
// Canceled and New Product, opened from their templates over the small company's model and
// driven through their controls.
#include <gtest/gtest.h>

#include "contract_fixture.h"
#include "../controls/control_host.h"
#include "dialog_fixture.h"
#include "marketing/dialogs/contract_end_dlg.h"
#include "marketing/dialogs/new_product_dlg.h"
#include "marketing/dialogs/select_new_contracts_dlg.h"
#include "plat/input.h"

namespace {

// Opens the decision dialogs over a fixture model, drives them from a callback given to run_modal,
// then compares the dialog's result with what was written to the model. Contracts are prepared
// first with make_contract, because the dialogs read them from the model through offer_list or
// through dialog_customer and dialog_contract. The callback sends commands, clicks and keys and
// reads controls while the dialog is open; status, offered and launch fields are checked again
// once the loop has ended. Message boxes and decision records are collected by test doubles, so
// refusals can be checked by their text.
class DecisionDialogs : public MarketingDialogTest {
protected:
    // Two offers: a weekly contract of two lines, then a one-time contract.
    void offer_two() {
        // A line is family, product, units, price: {1, 0, 30, 200} appears in the dialogs as B1,
        // 30 units at 200. The second argument, 7, is the contract number in the first column.
        make_contract(0, 7, CONTRACT_PERIODIC, 0, {{0, 0, 60, 250}, {1, 0, 30, 200}});
        make_contract(1, 8, CONTRACT_ONE_TIME, 0, {{0, 1, 40, 330}});
        // Each pair is a customer and a contract index, so both offers belong to customer 0.
        model->offer_list = {{0, 0}, {0, 1}};
    }
};

TEST_F(DecisionDialogs, NewContractRowsByKind) {
    // A further line of a contract repeats none of the contract's own columns: four hold a single
    // space, while the kind and delivery day columns hold these 18 spaces.
    const std::string blanks(18, ' ');
    const struct {
        const char* name;
        int16_t kind, period;
        std::vector<std::string> rows;
    } cases[] = {
        {"weekly",
         CONTRACT_PERIODIC,
         0,
         {"\t7\tBrindle Home Stores\t01/03/27\t28/02/28\tWeekly\tMonday   \tA1\t60\t250",
          "\t \t \t \t \t" + blanks + "\t" + blanks + "\tB1\t30\t200"}},
        {"monthly",
         CONTRACT_PERIODIC,
         1,
         {"\t7\tBrindle Home Stores\t01/03/27\t28/02/28\tMonthly\t  ------------   \tA1\t60\t250",
          "\t \t \t \t \t" + blanks + "\t" + blanks + "\tB1\t30\t200"}},
        {"one time",
         CONTRACT_ONE_TIME,
         0,
         {"\t7\tBrindle Home Stores\t01/03/27\t  -  \tOne Time\t  ------------   \tA1\t60\t250",
          "\t \t \t \t \t" + blanks + "\t" + blanks + "\tB1\t30\t200"}},
        {"blanket",
         CONTRACT_BLANKET,
         0,
         {"\t7\tBrindle Home Stores\t01/03/27\t28/02/28\tBlanket(2)\t  ------------   \tA1\t80,160\t250",
          "\t \t \t \t \t" + blanks + "\t" + blanks + "\tB1\t80,160\t200"}},
    };
    for (const auto& c : cases) {
        // Each pass overwrites contract 0 with the same two lines, so differences between the rows
        // come from kind and period alone. The blanket rows show 80,160 for both lines instead of
        // the 60 and 30 units given here.
        make_contract(0, 7, c.kind, c.period, {{0, 0, 60, 250}, {1, 0, 30, 200}});
        EXPECT_EQ(new_contract_rows(*model, 0, 0), c.rows) << c.name;
    }
}

// Walks one dialog through refusal, bulk answers and a mouse click before it is finally accepted.
// The order matters, since each check builds on the marks left by the step before.
TEST_F(DecisionDialogs, SelectNewContractsAnswersEachContractBeforeOk) {
    offer_two();
    CSelectNewContractsDlg dialog(*model, &view);
    const int result = run_modal(dialog, [&] {
        const plat::Hwnd d = dialog.hwnd();
        CCheckList& list = dialog.list();
        snap(d, "select_new_contracts");
        // Two lines of the first contract plus one of the second give three rows, so the contracts
        // are answered on rows 0 and 2. A failing ASSERT leaves the callback only, not the test
        // body.
        ASSERT_EQ(list.row_count(), 3);
        EXPECT_EQ(list.GetCurSel(), 0);
        EXPECT_FALSE(list.is_enabled(1));
        list.SelectRow(1, false);  // a further line cannot be chosen
        // The selection stays on row 0, so the No that follows lands on the first contract.
        EXPECT_EQ(list.GetCurSel(), 0);
        command(d, IDC_CONTRACT_NO);
        EXPECT_EQ(list.GetCheck(0), CHECK_NO);
        plat::testing::key_press(plat::VK_ESCAPE);  // Escape is "&Yes" on the selected row
        EXPECT_EQ(list.GetCheck(0), CHECK_YES);
        EXPECT_TRUE(plat::is_window_visible(d));
        // The second contract is unanswered: OK refuses and changes nothing.
        command(d, plat::IDOK);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"You must accept/deny each contract"});
        ASSERT_FALSE(plat::testing::shown_message_boxes().empty());
        EXPECT_EQ(plat::testing::shown_message_boxes().back().caption, "New Contracts");
        // The first contract was already marked Yes, yet a refused OK must not store even that
        // answer.
        EXPECT_EQ(contract(0, 0).offered, 0);
        command(d, IDC_CONTRACT_NO_ALL);
        EXPECT_EQ(list.GetCheck(0), CHECK_NO);
        EXPECT_EQ(list.GetCheck(2), CHECK_NO);
        command(d, IDC_CONTRACT_YES_ALL);
        EXPECT_EQ(list.GetCheck(2), CHECK_YES);
        // A click in the check area turns an accepted contract down.
        const plat::Rect row = list.GetRowRect(2);
        // Row 2 was just set to Yes, and the click flips it to No. That leaves one contract
        // accepted and one declined for the final OK.
        plat::testing::click(list.hwnd(), plat::Point{5, row.top + 3});
        EXPECT_EQ(list.GetCheck(2), CHECK_NO);
        command(d, plat::IDOK);
    });
    EXPECT_EQ(result, plat::IDOK);
    EXPECT_EQ(contract(0, 0).status, CONTRACT_ACCEPTED);
    EXPECT_EQ(contract(0, 1).status, CONTRACT_CLOSED);
    // Both contracts count as offered after OK, whichever way they were answered.
    EXPECT_EQ(contract(0, 0).offered, 1);
    EXPECT_EQ(contract(0, 1).offered, 1);
    // Two contracts were answered but one record is written, for the accepted one. Its text names
    // the first line, A1-60, and shortens the second to dots.
    ASSERT_EQ(decisions.records.size(), 1u);
    EXPECT_EQ(decisions.records[0], (RecordingDecisionLog::Record{1, "NewCont.", "Brindle Home Stores", " ", "A1-60, ..."}));
}

TEST_F(DecisionDialogs, SelectNewContractsHoldAndCloseChangeNothing) {
    // Both ways out must give the same result. The offers are rebuilt in each pass, so the second
    // does not depend on what the first left behind.
    for (const bool close_box : {false, true}) {
        offer_two();
        CSelectNewContractsDlg dialog(*model, &view);
        const int result = run_modal(dialog, [&] {
            // Everything is answered Yes first, so the unchanged status below shows that holding
            // drops marks already made.
            command(dialog.hwnd(), IDC_CONTRACT_YES_ALL);
            if (close_box)
                plat::send_message(dialog.hwnd(), plat::WM_CLOSE, 0, 0);
            else
                command(dialog.hwnd(), IDC_DECISION_HOLD);
        });
        EXPECT_EQ(result, CONTRACTS_HOLD) << close_box;
        EXPECT_EQ(contract(0, 0).status, CONTRACT_NOT_OFFERED);
        EXPECT_EQ(contract(0, 0).offered, 0);
        EXPECT_TRUE(decisions.records.empty());
    }
}

TEST_F(DecisionDialogs, ContractEndShowsTheContractAndAsksForAChoice) {
    make_contract(0, 7, CONTRACT_PERIODIC, 0, {{0, 0, 60, 250}, {1, 0, 30, 200}});
    model->dialog_customer = 0;
    model->dialog_contract = 0;
    const struct {
        const char* name;
        // The first two cases choose a radio button and then continue; the last two leave without
        // a choice, which Hold and the close box allow.
        uint32_t radio;  // 0: none
        uint32_t button;
        int result;
    } cases[] = {
        {"yes", IDC_RENEW_YES, plat::IDCANCEL, CONTRACT_END_RENEW},
        {"no", IDC_RENEW_NO, plat::IDCANCEL, CONTRACT_END_LET_END},
        {"hold", 0, IDC_CONTRACT_END_HOLD, CONTRACT_END_HOLD},
        {"close box", 0, 0, CONTRACT_END_HOLD},
    };
    for (const auto& c : cases) {
        // Cleared in each pass because the callback expects exactly one box, the one from its own
        // early Continue.
        plat::testing::clear_shown_message_boxes();
        CContractEndDlg dialog(*model, &view);
        const int result = run_modal(dialog, [&] {
            const plat::Hwnd d = dialog.hwnd();
            CGrid& grid = dialog.grid();
            ASSERT_EQ(grid.row_count(), 2);
            EXPECT_EQ(grid.row_header(0), "7");
            EXPECT_EQ(grid.row_header(1), " ");
            // The grid words the contract differently from the new contract rows: the day is
            // shortened to Mon., and product and units share one cell, A1-60.
            const std::vector<std::string> first = {"Brindle Home Stores", "01/03/27", "28/02/28", "Weekly", "Mon.", "A1-60", "250"};
            for (int col = 0; col < 7; ++col) EXPECT_EQ(grid.GetCellText(0, col), first[col]) << col;
            // The second row belongs to the same contract, so its customer cell is empty and only
            // the line's own cells are filled.
            EXPECT_EQ(grid.GetCellText(1, 0), "");
            EXPECT_EQ(grid.GetCellText(1, 5), "B1-30");
            if (std::string(c.name) == "yes") snap(d, "contract_end");
            // "&Continue" with no choice keeps the dialog.
            command(d, plat::IDCANCEL);
            ASSERT_EQ(box_texts().size(), 1u);
            EXPECT_EQ(box_texts()[0], "You must select yes/no for renew contract\n\nbefore continuing!");
            EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "End of Contract");
            if (c.radio) plat::check_radio_button(d, IDC_RENEW_YES, IDC_RENEW_NO, c.radio);
            // The yes and no cases send IDCANCEL a second time here. The same command that was
            // refused above now closes the dialog, because a radio button is checked.
            if (c.button)
                command(d, c.button);
            else
                plat::send_message(d, plat::WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST_F(DecisionDialogs, ContractCanceledTakesItsLaunchersCaptionTranslated) {
    hosttest::LanguageScope language;
    // The caption handed to the dialog is the lookup key, so the window must show the translated
    // text instead.
    language.add("Contract Lost", "Customer gone");
    make_contract(0, 9, CONTRACT_ONE_TIME, 0, {{0, 1, 40, 330}});
    model->dialog_customer = 0;
    model->dialog_contract = 0;
    CContractCanceledDlg dialog(*model, "Contract Lost", &view);
    const int result = run_modal(dialog, [&] {
        EXPECT_EQ(plat::get_window_text(dialog.hwnd()), "Customer gone");
        // A one-time contract has neither an end date nor a delivery weekday, so both cells show
        // dashes. The padding spaces are part of the expected text.
        EXPECT_EQ(dialog.grid().GetCellText(0, 2), "  --- ");
        EXPECT_EQ(dialog.grid().GetCellText(0, 3), "OneTime");
        EXPECT_EQ(dialog.grid().GetCellText(0, 4), "---   ");
        snap(dialog.hwnd(), "contract_canceled");
        command(dialog.hwnd(), plat::IDCANCEL);
    });
    EXPECT_EQ(result, 2);
}

class NewProductDialog : public DecisionDialogs {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the entry is filled in on top of the fixture's
        // model.
        DecisionDialogs::SetUp();
        MrkNewProduct& n = entry();
        n.family = 0;
        n.image.letter = '3';
        n.image.price = 420;
        n.image.qlt = 5;
        n.image.material_cost = 95;
        n.image.shelf_life = 40;
        n.intro_cost = 150000;
        n.annual_sales = 1200;
        n.launch_date = on(1, 3);
        model->new_product_count = 1;
        model->dialog_new_product = 0;
    }
    // Returns a reference into the model, so the checks after the dialog see what it wrote.
    MrkNewProduct& entry() { return model->new_products[0]; }
};

TEST_F(NewProductDialog, ShowsTheRecordAndTakesTheLaunchDateOnAccept) {
    // The clock stands two days after the stored launch date of 1 March, and the launch field is
    // expected to open with the clock's 03/03/27.
    clock.date = on(3, 3);
    CNewProductDlg dialog(*model, entry(), &view);
    const int result = run_modal(dialog, [&] {
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_CODE), "A3");
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_PRICE), "$420");
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_QLT), "5 days");
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_MATERIALS), "$95");
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_SHELF_LIFE), "40 days");
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_EXPENSES), "$150000");
        // Estimated sales are price times annual units: 420 * 1200 = 504000.
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_ESTIMATED), "$504000 (1200 Un.)");
        EXPECT_EQ(text(d, IDC_NEW_PRODUCT_LAUNCH), "03/03/27");
        snap(d, "new_product");
        // An empty text, a day February does not have and plain words are each refused with a box.
        // Three boxes at the end also show that no refusal closed the dialog.
        for (const char* bad : {"", "31/02/27", "next week"}) {
            plat::set_dlg_item_text(d, IDC_NEW_PRODUCT_LAUNCH, bad);
            command(d, plat::IDOK);
        }
        EXPECT_EQ(box_texts(), std::vector<std::string>(3, "Invalid lunch date"));
        // Refused dates leave the record alone; launch_pending is set only by the accepted one.
        EXPECT_EQ(entry().launch_pending, 0);
        plat::set_dlg_item_text(d, IDC_NEW_PRODUCT_LAUNCH, "15/05/27");
        command(d, plat::IDOK);
    });
    EXPECT_EQ(result, NEW_PRODUCT_ACCEPT);
    EXPECT_EQ(entry().launch_date, on(15, 5));
    EXPECT_EQ(entry().launch_pending, 1);
}

TEST_F(NewProductDialog, CancelEscapeHoldAndTheCloseBox) {
    // Cancel and Escape decline the product, whereas the close box counts as Hold. Neither outcome
    // may touch the launch fields.
    const struct {
        const char* name;
        std::function<void(plat::Hwnd)> act;
        int result;
    } cases[] = {
        {"cancel", [](plat::Hwnd d) { command(d, plat::IDCANCEL); }, NEW_PRODUCT_DECLINE},
        {"escape", [](plat::Hwnd) { plat::testing::key_press(plat::VK_ESCAPE); }, NEW_PRODUCT_DECLINE},
        {"hold", [](plat::Hwnd d) { command(d, IDC_NEW_PRODUCT_HOLD); }, NEW_PRODUCT_HOLD},
        {"close box", [](plat::Hwnd d) { plat::send_message(d, plat::WM_CLOSE, 0, 0); }, NEW_PRODUCT_HOLD},
    };
    for (const auto& c : cases) {
        CNewProductDlg dialog(*model, entry(), &view);
        EXPECT_EQ(run_modal(dialog, [&] { c.act(dialog.hwnd()); }), c.result) << c.name;
        EXPECT_EQ(entry().launch_pending, 0) << c.name;
        EXPECT_EQ(entry().launch_date, on(1, 3)) << c.name;
    }
}

}  // namespace
