// Suppliers and Change Supplier, the average lead times, the packages and the contract-end
// question.
#include "controls/dialog_fields.h"
#include "inside_loop.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "purchasing/dialogs/package_dialogs.h"
#include "purchasing/dialogs/report_dialogs.h"
#include "purchasing/dialogs/supplier_dialogs.h"
#include "screen_fixture.h"

namespace {

using SupplierScreens = PurchasingScreens;

// Drives the supplier and package dialogs as a user would, by clicks, typed text and button
// commands, then checks the grid or list text, the message boxes shown and the changes made to the
// model. The helper here gives the middle of a grid cell, used as the point to click. Modal
// dialogs block their caller, so the tests post the user's actions to an inside loop before
// opening one, and the actions run while it is open. The last group runs the contract-end question
// to its end and checks the answer returned.
plat::Point centre_of(const plat::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST_F(SupplierScreens, TheTableMarksCurrentSuppliersAndAClickMovesTheMark) {
    CSuppliersDlg dialog(model, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    const CGrid& grid = dialog.grid();
    EXPECT_EQ(grid.GetCellText(0, 0), "Corrin Steel");
    EXPECT_EQ(grid.GetCellText(0, 1), "400");
    EXPECT_EQ(grid.GetCellText(0, 2), "5");
    // Rows are suppliers. The first three columns describe the supplier and the materials start at
    // column 3, so (0, 3) is the first supplier's price for MA. "(C)" marks the current supplier
    // and dashes mean there is no price.
    EXPECT_EQ(grid.GetCellText(0, 3), "(C) 20");
    EXPECT_EQ(grid.GetCellText(1, 3), "18");
    EXPECT_EQ(grid.GetCellText(0, 5), "-------");
    EXPECT_EQ(grid.GetCellText(1, 5), "(C) 30");
    picture(dialog.hwnd(), "suppliers");
    // A supplier without a price and the other columns change nothing.
    for (const auto& cell : {std::pair{1, 4}, std::pair{0, 0}, std::pair{1, 2}}) {
        plat::send_message(dialog.hwnd(), plat::WM_LBUTTONDOWN, 1,
                           plat::make_lparam(centre_of(grid.cell_rect(cell.first, cell.second)).x,
                                             centre_of(grid.cell_rect(cell.first, cell.second)).y));
        // One supplier index for each material column: MA and MB from supplier 0, EC from supplier
        // 1.
        EXPECT_EQ(dialog.chosen(), (std::vector<int16_t>{0, 0, 1}));
    }
    const plat::Point at = centre_of(grid.cell_rect(1, 3));
    plat::send_message(dialog.hwnd(), plat::WM_LBUTTONDOWN, 1, plat::make_lparam(at.x, at.y));
    EXPECT_EQ(dialog.grid().GetCellText(1, 3), "(C) 18");
    EXPECT_EQ(dialog.grid().GetCellText(0, 3), "20");
    dialog.on_ok();
    // Only the material whose supplier changed is recorded, with the old index and then the new
    // one.
    EXPECT_EQ(decisions.records, std::vector<std::string>{"Supplier MA 0 1"});
    const Material& ma = *model.material_at(0, 0);
    EXPECT_EQ(ma.current_supplier, 1);
    // Price and lead times are held on the material itself, so they must follow the new supplier
    // when OK is pressed.
    EXPECT_EQ(ma.price, 18);
    EXPECT_EQ(ma.qlt, 2);
    EXPECT_EQ(ma.actual_lead_time, 2);
    plat::destroy_window(dialog.hwnd());
}

TEST_F(SupplierScreens, CancelKeepsEverySupplier) {
    CSuppliersDlg dialog(model, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    const plat::Point at = centre_of(dialog.grid().cell_rect(1, 3));
    plat::send_message(dialog.hwnd(), plat::WM_LBUTTONDOWN, 1, plat::make_lparam(at.x, at.y));
    dialog.on_cancel();
    // A click changes only the dialog's own choice. The model is written on OK, so Cancel has
    // nothing to undo.
    EXPECT_EQ(model.material_at(0, 0)->current_supplier, 0);
    EXPECT_TRUE(decisions.records.empty());
    plat::destroy_window(dialog.hwnd());
}

// Both fields are typed as text. Suppliers are numbered from 1 on screen and from 0 in the model,
// so "2" is stored as index 1. A number out of range and text that is no number give the same
// message, and a supplier must also have a price for the material.
TEST_F(SupplierScreens, ChangeSupplierRefusesWhatItCannotTake) {
    const struct {
        const char* material;
        const char* supplier;
        const char* box;
    } cases[] = {
        {"MQ", "1", "Invalid material name: MQ"},
        {"MA", "7", "Invalid supplier ID: 7"},
        {"MA", "x", "Invalid supplier ID: x"},
        {"EC", "1", "Supplier: Corrin Steel does not supply to material: EC"},
        {"MA", "2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material + std::string(" ") + c.supplier);
        plat::testing::clear_shown_message_boxes();
        CChangeSupplierDlg change(model, nullptr, 0);
        ASSERT_TRUE(change.create());
        plat::set_dlg_item_text(change.hwnd(), IDC_CHANGE_MATERIAL, c.material);
        plat::set_dlg_item_text(change.hwnd(), IDC_CHANGE_SUPPLIER, c.supplier);
        change.on_ok();
        if (c.box) {
            EXPECT_EQ(box_texts(), std::vector<std::string>{c.box});
            EXPECT_EQ(last_caption(), "Change Supplier");
            // After a refusal the supplier stays -1, so the caller can't mistake it for a valid
            // index.
            EXPECT_EQ(change.m_supplier, -1);
        } else {
            EXPECT_TRUE(box_texts().empty());
            EXPECT_EQ(change.m_family, 0);
            EXPECT_EQ(change.m_material, 0);
            EXPECT_EQ(change.m_supplier, 1);
        }
        plat::destroy_window(change.hwnd());
    }
}

TEST_F(SupplierScreens, TheHiddenButtonOpensChangeSupplierAndButtonFourHelps) {
    CSuppliersDlg dialog(model, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    // Tests the button's own style bit. A visibility query would also depend on whether the parent
    // dialog is shown.
    EXPECT_EQ(plat::get_window_long(plat::get_dlg_item(dialog.hwnd(), 3), plat::GWL_STYLE) & plat::WS_VISIBLE, 0);
    InsideLoop loop;
    std::string title;
    // Posted before the command is sent, because that send does not return until Change Supplier
    // has closed. If the dialog is never found the title stays empty and the check below fails.
    loop.post([&title] {
        CChangeSupplierDlg* change = find_top_level<CChangeSupplierDlg>();
        if (!change) return;
        title = plat::get_window_text(change->hwnd());
        plat::set_dlg_item_text(change->hwnd(), IDC_CHANGE_MATERIAL, "MA");
        plat::set_dlg_item_text(change->hwnd(), IDC_CHANGE_SUPPLIER, "2");
        // Posted rather than called, so this function finishes before the dialog handles OK and
        // closes.
        plat::post_message(change->hwnd(), plat::WM_COMMAND, plat::IDOK);
    });
    plat::send_message(dialog.hwnd(), plat::WM_COMMAND, IDC_SUPPLIERS_CHANGE);
    EXPECT_EQ(title, "Change Supplier");
    // The typed supplier number 2 arrives as index 1, and the grid mark moves just as it does
    // after a click.
    EXPECT_EQ(dialog.chosen()[0], 1);
    EXPECT_EQ(dialog.grid().GetCellText(1, 3), "(C) 18");
    plat::destroy_window(dialog.hwnd());
}

TEST_F(SupplierScreens, AverageLeadTimesHaveTwoDecimals) {
    model.suppliers[0].average_lead_time = 4.256f;
    CPurchasingReportDlg dialog(PurchasingReport::suppliers_average_lead_time, model, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    // 4.256 is rounded to 4.26, not cut to 4.25. A supplier with no average yet shows 0.00.
    EXPECT_EQ(dialog.grid().GetCellText(0, 0), "4.26");
    EXPECT_EQ(dialog.grid().GetCellText(1, 0), "0.00");
    EXPECT_EQ(dialog.grid().row_header(1), "2");
    plat::destroy_window(dialog.hwnd());
}

using PackageScreens = PurchasingScreens;

TEST_F(PackageScreens, LinesGoInSupplierOrderWithTheSelectedLinesItems) {
    CPackagesDlg dialog(model, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    // The last column is the package's minimum quantity, the 100 that the order test below is
    // measured against. A monthly package has no weekday and shows dashes.
    EXPECT_EQ(list_lines(plat::get_dlg_item(d, IDC_PACKAGES)),
              (std::vector<std::string>{"\t1\tCorrin Steel\tWeekly\tWednesday\t100", "\t2\tOrbeck Tube\tMonthly\t----\t50"}));
    EXPECT_EQ(list_lines(plat::get_dlg_item(d, IDC_PACKAGE_ITEMS)), (std::vector<std::string>{"\tMA\t18", "\tMB\t13"}));
    list_select(plat::get_dlg_item(d, IDC_PACKAGES), 1);
    // Selecting a line from code does not notify the dialog, so the test sends the selection
    // change itself, with the control id and code in one parameter and the list's handle in the
    // other. Without it the items would still be those of the first package.
    plat::send_message(d, plat::WM_COMMAND, plat::make_wparam(IDC_PACKAGES, plat::LBN_SELCHANGE),
                       static_cast<plat::LParam>(plat::get_dlg_item(d, IDC_PACKAGES)));
    EXPECT_EQ(list_lines(plat::get_dlg_item(d, IDC_PACKAGE_ITEMS)), std::vector<std::string>{"\tEC\t27"});
    picture(d, "packages");
    plat::destroy_window(d);
}

// The minimum applies to the sum: 40 + 50 = 90 is refused and 40 + 60 = 100 is just enough. Each
// quantity is also checked alone, so -40 fails although -40 + 150 = 110 would pass, and 40000
// fails because it does not fit 16 bits. The message spellings are compared exactly as the program
// shows them.
TEST_F(PackageScreens, OrderPackageRefusesBadQuantitiesAndTotalsBelowTheMinimum) {
    const struct {
        const char* first;
        const char* second;
        const char* box;
    } cases[] = {
        {"40", "50", "Requested quantites are less than the minimum"},
        {"0", "0", "Requested quantites are less than the minimum"},
        {"-40", "150", "Invalid quantity: -40"},
        {"40000", "10", "Invalid quantity: 40000"},
        {"40", "60", "Order Recieved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        plat::testing::clear_shown_message_boxes();
        COrderPackageDlg order(model, 0, 0, nullptr, 0);
        ASSERT_TRUE(order.create());
        // 1193 and 1197 show the item names; 1194 and 1198 take their quantities.
        EXPECT_EQ(plat::get_dlg_item_text(order.hwnd(), 1193), "MA");
        EXPECT_EQ(plat::get_dlg_item_text(order.hwnd(), 1197), "MB");
        EXPECT_TRUE(visible(order.hwnd(), 1198));
        EXPECT_FALSE(visible(order.hwnd(), 1200));
        plat::set_dlg_item_text(order.hwnd(), 1194, c.first);
        plat::set_dlg_item_text(order.hwnd(), 1198, c.second);
        order.on_ok();
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.box});
        EXPECT_EQ(last_caption(), "Order Package");
        plat::destroy_window(order.hwnd());
    }
    // Five attempts leave one contract, so the refused ones added nothing.
    ASSERT_EQ(model.contracts.size(), 1u);
    EXPECT_EQ(model.contracts[0].contract_package.items[0].quantity, 40);
    EXPECT_EQ(model.contracts[0].contract_package.items[1].quantity, 60);
}

TEST_F(PackageScreens, OrderingAPackageUnderContractAsksWhetherToOverwrite) {
    model.add_package_contract(0, 0, {40, 60});
    InsideLoop loop;
    for (const int answer : {plat::IDNO, plat::IDYES}) {
        plat::testing::clear_shown_message_boxes();
        // Queued before the dialog opens, because the overwrite question comes up while the order
        // command is still being handled.
        plat::testing::queue_message_box_answer(answer);
        CPackagesDlg dialog(model, nullptr, 0);
        ASSERT_TRUE(dialog.create());
        loop.post([] {
            if (COrderPackageDlg* order = find_top_level<COrderPackageDlg>()) {
                // 100 in the first box alone reaches the package's minimum, so the second box can
                // be left as it is.
                plat::set_dlg_item_text(order->hwnd(), 1194, "100");
                plat::post_message(order->hwnd(), plat::WM_COMMAND, plat::IDOK);
            }
        });
        plat::send_message(dialog.hwnd(), plat::WM_COMMAND, IDC_PACKAGES_ORDER);
        // The order goes through after either answer, so No means a separate contract and not a
        // cancelled order. The count goes from 1 to 2 after No and stays at 2 after Yes.
        EXPECT_EQ(box_texts(),
                  (std::vector<std::string>{"Contract of this package already exist\nOverwite it ?", "Order Recieved"}));
        plat::destroy_window(dialog.hwnd());
    }
    // No kept the first and added a second; Yes replaced one of them.
    EXPECT_EQ(model.contracts.size(), 2u);
}

TEST_F(PackageScreens, PackagesListShowsEachContractWithItsSeparator) {
    {
        CPurchasingReportDlg empty(PurchasingReport::packages_list, model, nullptr, 0);
        ASSERT_TRUE(empty.create());
        EXPECT_EQ(list_lines(plat::get_dlg_item(empty.hwnd(), IDC_PACKAGES)),
                  std::vector<std::string>{"No packgaes ordered"});
        plat::destroy_window(empty.hwnd());
    }
    model.add_package_contract(0, 0, {40, 60});
    CPurchasingReportDlg list(PurchasingReport::packages_list, model, nullptr, 0);
    ASSERT_TRUE(list.create());
    const std::vector<std::string> lines = list_lines(plat::get_dlg_item(list.hwnd(), IDC_PACKAGES));
    ASSERT_EQ(lines.size(), 3u);
    // Only a contract's first line has its number and dates. Further items leave those columns
    // blank but keep the tabs so they stay aligned, and a row of 80 characters closes the
    // contract.
    EXPECT_EQ(lines[0], "\t1\t05/03/27\t01/03/28\tMA\t40\t18");
    EXPECT_EQ(lines[1], "\t\t\t\tMB\t60\t13");
    EXPECT_EQ(lines[2], std::string(80, '\xAF'));
    picture(list.hwnd(), "packages_list");
    plat::destroy_window(list.hwnd());
}

// Gives each test one contract with two items at index 0, the index passed to the dialog.
class ContractEnd : public PurchasingScreens {
protected:
    ContractEnd() { model.add_package_contract(0, 0, {40, 60}); }
    // The answer the dialog ends with after `act` inside its loop.
    int answer(std::function<void(plat::Hwnd)> act) {
        CPurchasingContractEndDlg dialog(model, 0, nullptr, 0);
        InsideLoop loop;
        // Must be posted before do_modal, which returns only once the dialog has ended. Holding
        // act by reference is sound because the loop is finished with it before this method
        // returns.
        loop.post([&act] {
            if (auto* d = find_top_level<CPurchasingContractEndDlg>()) act(d->hwnd());
        });
        return dialog.do_modal();
    }
};

TEST_F(ContractEnd, TheTableAndNoChoiceAtFirst) {
    CPurchasingContractEndDlg dialog(model, 0, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    const CGrid& grid = dialog.grid();
    ASSERT_EQ(grid.row_count(), 2);
    EXPECT_EQ(grid.row_header(0), "1");
    // The second row is a further item of the same contract, so its number and date are blank.
    EXPECT_EQ(grid.row_header(1), " ");
    EXPECT_EQ(grid.GetCellText(0, 0), "05/03/27");
    EXPECT_EQ(grid.GetCellText(1, 0), "");
    EXPECT_EQ(grid.GetCellText(1, 2), "MB");
    EXPECT_EQ(grid.GetCellText(1, 3), "60");
    // Neither button is preselected, so the user has to make a choice before Continue is accepted.
    EXPECT_EQ(plat::is_dlg_button_checked(dialog.hwnd(), IDC_CONTRACT_END_YES), 0u);
    EXPECT_EQ(plat::is_dlg_button_checked(dialog.hwnd(), IDC_CONTRACT_END_NO), 0u);
    picture(dialog.hwnd(), "contract_end");
    plat::destroy_window(dialog.hwnd());
}

TEST_F(ContractEnd, EachWayOutEndsWithItsAnswer) {
    const auto command = [](uint32_t id) {
        // The id is captured by value because the returned function outlives this call.
        return [id](plat::Hwnd d) { plat::post_message(d, plat::WM_COMMAND, id); };
    };
    const auto choose_then = [](uint32_t radio, uint32_t id) {
        return [radio, id](plat::Hwnd d) {
            plat::check_dlg_button(d, radio, plat::BST_CHECKED);
            plat::post_message(d, plat::WM_COMMAND, id);
        };
    };
    // IDCANCEL is the Continue button here, not a way to back out: it ends the dialog with
    // whichever radio button is checked.
    EXPECT_EQ(answer(choose_then(IDC_CONTRACT_END_YES, plat::IDCANCEL)), CONTRACT_RENEW);
    EXPECT_EQ(answer(choose_then(IDC_CONTRACT_END_NO, plat::IDCANCEL)), CONTRACT_CANCEL);
    EXPECT_EQ(answer(command(IDC_CONTRACT_END_HOLD)), CONTRACT_HOLD);
    EXPECT_EQ(answer([](plat::Hwnd d) { plat::post_message(d, plat::WM_CLOSE); }), CONTRACT_HOLD);
    EXPECT_EQ(answer([](plat::Hwnd d) {
                  plat::check_dlg_button(d, IDC_CONTRACT_END_YES, plat::BST_CHECKED);
                  // WM_CLOSE must not be treated as IDCANCEL, as Windows dialogs do by default.
                  // With Yes checked that would renew the contract instead of holding it.
                  plat::post_message(d, plat::WM_CLOSE);
              }),
              CONTRACT_HOLD)
        << "a close from outside holds even after a choice";
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(ContractEnd, ContinueWithoutAChoiceIsRefused) {
    CPurchasingContractEndDlg dialog(model, 0, nullptr, 0);
    ASSERT_TRUE(dialog.create());
    // Calls the Continue handler directly, without a modal loop. With neither button checked it
    // must show the box and leave the dialog window in existence.
    dialog.on_cancel();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"You must select yes/no for renew contract\n\nbefore continuing!"});
    EXPECT_EQ(last_caption(), "End of Contract");
    EXPECT_TRUE(plat::is_window_visible(dialog.hwnd()) || plat::is_window(dialog.hwnd()));
    plat::destroy_window(dialog.hwnd());
}

}  // namespace
