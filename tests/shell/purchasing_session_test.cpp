// The purchasing screens in the running program, as a new trainee would use them: another
// supplier chosen in Suppliers, an order from a supplier who is not the material's, a weekly
// package ordered and run until its first shipment, every report opened; and on the 16-hour
// variant, whose floor releases by MRP, the switch to MRP in Purchasing Policy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app_session_fixture.h"
#include "dialog_driver.h"
#include "controls/dialog_fields.h"
#include "finance/finance_model.h"
#include "finance/finance_view.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "purchasing/dialogs/material_dialogs.h"
#include "purchasing/dialogs/order_dialogs.h"
#include "purchasing/dialogs/package_dialogs.h"
#include "purchasing/dialogs/report_dialogs.h"
#include "purchasing/dialogs/supplier_dialogs.h"
#include "purchasing/purchasing_model.h"
#include "purchasing/purchasing_view.h"
#include "shell/command_ids.h"
#include "shell/run_dialog.h"
#include "shell/run_state.h"

namespace {

// These tests work the purchasing screens of a running application by menu command and then check
// the results in the model behind the view. A modal dialog holds its menu command until it closes,
// so the steps that fill in and close the dialog are queued in m_inside beforehand, and the checks
// on the model come after the command returns. The first test is one continuous story: its
// supplier choice, order, package contract, run and reports all act on the same session, so their
// order matters. The second starts a fresh session on another scenario and checks the change of
// policy.
plat::Point centre_of(const plat::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The model is reached through the view at every call, so the checks read what the running program
// holds and not a copy.
class PurchasingSession : public AppSessionFixture {
protected:
    std::string png(const std::string& name) { return ::testing::TempDir() + "purchasing_session_" + name + ".png"; }
    PurchasingModel& model() { return *view().purchasing()->model(); }
    // An ASSERT in this helper leaves only the helper, so a calling test carries on after its
    // failure.
    void open_purchasing(const std::string& scenario) {
        start_app();
        open_from_about(scenario);
        view().SwitchDepartment(CMD_PURCHASING);
        plat::testing::process_pending();
        ASSERT_EQ(view().current_department(), view().purchasing());
    }
    // Runs whole weeks from the Run dialog until `done` holds or the weeks run out; `around`,
    // when given, is called before (false) and after (true) every minute the run steps.
    template <class Done>
    void run_weeks_until(Done done, int weeks, const std::function<void(bool)>& around = {}) {
        // The condition is tested only between weeks: one that already holds starts no run, and
        // one that comes true on a Tuesday still lets that week finish.
        for (int w = 0; w < weeks && !done(); ++w) {
            // Queued before the Run command, since the dialog it looks for exists only once that
            // command is under way.
            m_inside.post([] {
                if (CRunDlg* run = find_top_level<CRunDlg>()) {
                    plat::send_message(plat::get_dlg_item(run->hwnd(), IDC_RUN_WEEK), plat::BM_CLICK);
                    // The week button is clicked with a sent message, which takes effect at once,
                    // while OK is posted and so waits until this step has returned to the dialog's
                    // message loop.
                    plat::post_message(run->hwnd(), plat::WM_COMMAND, plat::IDOK);
                }
            });
            command(CMD_RUN);
            int passes = 0;
            // The cap keeps a run that never stops from hanging the test; reaching it leaves the
            // state at RUN_RUN, which the assertion after the loop reports.
            while (view().run_state() == RUN_RUN && passes < 20000) {
                if (around) around(false);
                m_app->on_idle(0);
                if (around) around(true);
                ++passes;
            }
            ASSERT_NE(view().run_state(), RUN_RUN);
        }
    }
    // Material (family, material) of the Suppliers column, counted through the families.
    void material_of_column(int32_t column, int16_t& family, int16_t& material) {
        int32_t ordinal = column - CSuppliersDlg::kFirstMaterialColumn;
        for (family = 0; family < model().family_count; ++family) {
            const int32_t count = model().families[family].material_count;
            if (ordinal < count) {
                material = static_cast<int16_t>(ordinal);
                return;
            }
            ordinal -= count;
        }
        // A column past the last material, or a model without families, ends here with both
        // results at -1, which the caller tests for.
        family = material = -1;
    }
};

TEST_F(PurchasingSession, SupplierOrderPackageAndEveryReport) {
    open_purchasing(kDemo);

    // Suppliers: the second supplier's first price that is not current is clicked and kept.
    int32_t column = -1;
    // The column is captured by reference so that the checks after the dialog closes know which
    // price was clicked. It stays -1 when the dialog or a suitable price is not found.
    m_inside.post([&column, this] {
        CSuppliersDlg* dialog = find_top_level<CSuppliersDlg>();
        if (!dialog) return;
        const CGrid& grid = dialog->grid();
        for (int32_t c = CSuppliersDlg::kFirstMaterialColumn; c < grid.col_count() && column < 0; ++c) {
            const std::string text = grid.GetCellText(1, c);
            // Dashes mark a cell without a price, and a leading "(C)" marks the current
            // supplier's; comparing rfind from position 0 with 0 is a test for that prefix.
            if (text != "-------" && text.rfind("(C)", 0) != 0) column = c;
        }
        if (column >= 0) {
            const plat::Point at = centre_of(grid.cell_rect(1, column));
            // Sent and not posted, so the grid has handled the click by the time the next line
            // reads the cell again.
            plat::send_message(dialog->hwnd(), plat::WM_LBUTTONDOWN, 1, plat::make_lparam(at.x, at.y));
            EXPECT_EQ(grid.GetCellText(1, column).rfind("(C)", 0), 0u);
        }
        EXPECT_TRUE(plat::save_window_png(dialog->hwnd(), png("suppliers").c_str()));
        plat::post_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK);
    });
    view().purchasing()->OnMenuCommand(403);
    ASSERT_GE(column, 0);
    int16_t family = -1, material = -1;
    material_of_column(column, family, material);
    ASSERT_GE(material, 0);
    // Row 1 of the grid stands for supplier index 1, so the choice must have reached the model
    // under that index.
    EXPECT_EQ(model().material_at(family, material)->current_supplier, 1);

    // Order: 50 units of the first material the second supplier prices but does not supply now.
    int16_t of = -1, om = -1;
    // Both loops also test om, so the search ends at the first match. Leaving out materials
    // already bought from supplier 1 is what lets the later check show that a single order does
    // not change the current supplier.
    for (int16_t f = 0; f < model().family_count && om < 0; ++f)
        for (int16_t m = 0; m < model().families[f].material_count && om < 0; ++m)
            if (model().supplier_supplies_material(1, f, m) && model().material_at(f, m)->current_supplier != 1) of = f, om = m;
    ASSERT_GE(om, 0);
    const int16_t own_supplier = model().material_at(of, om)->current_supplier;
    // The code is two characters, the family's letter and then the material's: 'M' and 'S' make
    // "MS".
    const std::string code{model().families[of].letter, model().material_at(of, om)->letter};
    const size_t orders_before = model().orders.size();
    m_inside.post([code, this] {
        COrderRMDlg* dialog = find_top_level<COrderRMDlg>();
        if (!dialog) return;
        plat::set_dlg_item_text(dialog->hwnd(), IDC_ORDER_MATERIAL, code.c_str());
        plat::set_dlg_item_text(dialog->hwnd(), IDC_ORDER_QUANTITY, "50");
        plat::send_message(plat::get_dlg_item(dialog->hwnd(), IDC_ORDER_SUPPLIER), plat::CB_SETCURSEL, 1);
        // This button places the order and leaves the dialog open with the quantity cleared. The
        // dialog is then closed by Cancel, so exactly one order is added.
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, IDC_ORDER_QUIET);
        EXPECT_EQ(plat::get_dlg_item_text(dialog->hwnd(), IDC_ORDER_QUANTITY), "");
        EXPECT_TRUE(plat::save_window_png(dialog->hwnd(), png("order").c_str()));
        plat::post_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDCANCEL);
    });
    view().purchasing()->OnMenuCommand(401);
    ASSERT_EQ(model().orders.size(), orders_before + 1);
    EXPECT_EQ(model().orders.back().supplier, 1);
    EXPECT_EQ(model().orders.back().quantity, 50);
    EXPECT_EQ(model().material_at(of, om)->current_supplier, own_supplier);

    // Packages: the first weekly package, its first item ordered at the package's size.
    std::string package_line;
    m_inside.post([&package_line, this] {
        CPackagesDlg* dialog = find_top_level<CPackagesDlg>();
        if (!dialog) return;
        const plat::Hwnd list = plat::get_dlg_item(dialog->hwnd(), IDC_PACKAGES);
        const std::vector<std::string> lines = list_lines(list);
        const auto weekly = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.find("Weekly") != std::string::npos; });
        if (weekly == lines.end()) return;
        package_line = *weekly;
        list_select(list, static_cast<int32_t>(weekly - lines.begin()));
        // The dialog is told of the new selection explicitly, as a user's click in the list would
        // do.
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::make_wparam(IDC_PACKAGES, plat::LBN_SELCHANGE),
                           static_cast<plat::LParam>(list));
        EXPECT_TRUE(plat::save_window_png(dialog->hwnd(), png("packages").c_str()));
        // The inner dialog's steps are queued before the order button is pressed, because that
        // sent message does not return until the inner dialog has closed. Only then is the outer
        // dialog's Cancel posted, and it leaves the new contract in place.
        m_inside.post([this] {
            COrderPackageDlg* order = find_top_level<COrderPackageDlg>();
            if (!order) return;
            plat::set_dlg_item_text(order->hwnd(), COrderPackageDlg::kRowIds[0][1], "500");
            EXPECT_TRUE(plat::save_window_png(order->hwnd(), png("order_package").c_str()));
            plat::post_message(order->hwnd(), plat::WM_COMMAND, plat::IDOK);
        });
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, IDC_PACKAGES_ORDER);
        plat::post_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDCANCEL);
    });
    view().purchasing()->OnMenuCommand(402);
    ASSERT_FALSE(package_line.empty());
    ASSERT_EQ(model().contracts.size(), 1u);

    // Run until its first shipment has come in: put on order and no longer waiting.
    const auto received = [this] {
        const PackageContract& c = model().contracts[0];
        const auto waiting = std::count_if(model().loaded_shipments.begin(), model().loaded_shipments.end(),
                                           [](const LoadedShipment& s) { return s.contract == 0; });
        return c.next_shipment - waiting >= 1;
    };
    // The minute it comes in is watched: the stock of each of its materials rises by the
    // shipment (with any order received that morning, less what the floor drew that minute),
    // and Finance is owed its price with the supplier's shipping spread over its units.
    ASSERT_NE(model().policy, POLICY_MRP);  // an MRP build would reset the issued figures
    FinanceModel& finance = *view().finance()->model();
    // With positive credit days a new debt falls due later than the minute it arises in, so it can
    // be looked for among the pending payments.
    ASSERT_GT(finance.supplier_credit_days, 0);
    // A snapshot by value of the figures one minute can change; the checks work on the difference
    // between two of them.
    struct Books {
        int32_t minute = 0;
        int16_t day = 0;  // the purchasing day's place in its month's daily figures
        std::vector<std::vector<int32_t>> stock, issued;  // [family][material]
        std::vector<std::pair<int32_t, int32_t>> pending;  // amount, due minute
    };
    const auto books = [&] {
        Books b;
        b.minute = view().run()->MinuteCounter();
        // day_index counts from 1 while the daily arrays start at 0. A day_index of 0 would give
        // -1, which is asserted against before the value is used.
        b.day = static_cast<int16_t>(model().day_index - 1);
        for (int16_t f = 0; f < model().family_count; ++f) {
            b.stock.emplace_back();
            b.issued.emplace_back();
            for (int16_t m = 0; m < model().families[f].material_count; ++m) {
                b.stock[f].push_back(model().material_at(f, m)->stock);
                // This is a running total, so what the floor drew in a minute is the difference
                // between two snapshots.
                b.issued[f].push_back(model().issued_since_build[f][m]);
            }
        }
        for (int16_t i = 0; i < finance.pending_count(); ++i)
            b.pending.emplace_back(finance.get_pending_payment(i)->amount, finance.get_pending_payment(i)->due_time);
        return b;
    };
    Books before, after;
    bool seen = false, was_received = false;
    // The earlier snapshot is replaced before each minute until the shipment arrives, and
    // afterwards both are left alone. The pair therefore brackets just the minute of arrival,
    // although the run goes on to the end of its week.
    run_weeks_until(received, 6, [&](bool stepped) {
        if (seen) return;
        if (!stepped) {
            before = books();
            was_received = received();
        } else if (!was_received && received()) {
            after = books();
            seen = true;
        }
    });
    ASSERT_TRUE(received());
    ASSERT_TRUE(seen) << "the shipment came in outside a watched minute";
    // The stock and debt sums below hold only if the two snapshots are a single minute apart.
    ASSERT_EQ(after.minute, before.minute + 1);
    {
        const PackageContract& c = model().contracts[0];
        const SupplierPackage& package = c.contract_package;
        const int16_t today = after.day;
        ASSERT_GE(today, 0);
        int32_t units = 0;
        for (int16_t j = 0; j < package.item_count; ++j) units += package.items[j].quantity;
        // This confirms that the quantity typed in the dialog reached the contract, and it keeps
        // the unit total used as a divisor below from being zero.
        ASSERT_EQ(package.items[0].quantity, 500);
        const float shipping = model().suppliers[static_cast<size_t>(c.supplier)].shipping_cost;
        float cost = 0.0f;
        for (int16_t j = 0; j < package.item_count; ++j) {
            const PackageItem& item = package.items[j];
            if (item.quantity == 0) continue;
            const int16_t f = item.family, m = item.material;
            const Material& material = *model().material_at(f, m);
            const int32_t drawn = after.issued[f][m] - before.issued[f][m];
            const int32_t ordered_in = material.daily_value(DAILY_RECEIVED_ORDERS, today);
            EXPECT_EQ(material.daily_value(DAILY_RECEIVED_CONTRACTS, today), item.quantity) << f << "/" << m;
            // For a shipment of 500, with 50 more from an order that day and 20 drawn by the
            // floor, the stock must rise by 530.
            EXPECT_EQ(after.stock[f][m] - before.stock[f][m], item.quantity + ordered_in - drawn)
                << f << "/" << m << " drawn " << drawn << " ordered in " << ordered_in;
            // Shipping is shared by quantity: a charge of 300 on items of 500 and 250 units adds
            // 200 to the first and 100 to the second.
            cost += static_cast<float>(item.price * item.quantity) +
                    static_cast<float>(item.quantity) * shipping / static_cast<float>(units);
        }
        // What the minute left owing to suppliers, due after their credit days.
        std::vector<int32_t> owed;
        // Money owed is held as a negative amount. A payment counts as new when no pair with the
        // same amount and due minute was there before the step.
        for (const auto& [amount, due] : after.pending)
            if (amount < 0 && std::find(before.pending.begin(), before.pending.end(), std::pair{amount, due}) ==
                                  before.pending.end()) {
                EXPECT_EQ(due, after.minute + finance.supplier_credit_days * kMinutesPerCreditDay);
                owed.push_back(-amount);
            }
        // At least one match is asked for, not exactly one, because orders received in the same
        // minute leave debts of their own. The cast drops the fraction, so the comparison is in
        // whole units of money.
        EXPECT_GE(std::count(owed.begin(), owed.end(), static_cast<int32_t>(cost)), 1)
            << "shipment cost " << static_cast<int32_t>(cost) << ", " << owed.size() << " new debts";
    }

    // Every report, each pictured and closed (the forecast's range question cancelled); the
    // packages list's lines are read before it closes.
    std::vector<std::string> packages_list;
    std::vector<std::string> reports;
    DialogDriver driver;
    // Each report's menu command waits for its window to close, so the answer is set up before the
    // loop and ends every dialog it is given. The packages list is told apart by its report kind
    // and is not counted among the titles.
    driver.answer_other = [&](plat::Hwnd window, plat::Wnd& dialog) {
        const auto* report = dynamic_cast<CPurchasingReportDlg*>(&dialog);
        if (report && report->report() == PurchasingReport::packages_list) {
            EXPECT_TRUE(plat::save_window_png(window, png("packages_list").c_str()));
            plat::enum_child_windows(window, [&](plat::Hwnd child) {
                if (plat::get_class_name(child) == "LISTBOX") packages_list = list_lines(child);
                return true;
            });
        } else {
            reports.push_back(plat::get_window_text(window));
            EXPECT_TRUE(plat::save_window_png(window, png("report_" + std::to_string(reports.size())).c_str()));
        }
        static_cast<plat::Dialog&>(dialog).end_dialog(plat::IDCANCEL);
        return true;
    };
    for (int32_t command = 301; command <= 312; ++command) {
        view().purchasing()->OnMenuCommand(command);
        plat::testing::process_pending();
    }
    EXPECT_GE(reports.size(), 10u);
    ASSERT_FALSE(packages_list.empty());
    EXPECT_NE(packages_list[0], "No packgaes ordered");
}

TEST_F(PurchasingSession, MrpOnTheSixteenHourVariant) {
    std::string bytes;
    {
        // Binary mode keeps the scenario's bytes unchanged, with no translation of line endings.
        std::ifstream in(fs::path(VOSK_DATA) / "TOLL16H.VKB", std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }
    open_purchasing(place_own_scenario(bytes, "h16_"));
    // The starting policy is pinned so that the MRP found later can only come from the dialog.
    ASSERT_EQ(model().policy, POLICY_PURCHASE_TO_STOCK);
    m_inside.post([this] {
        CPurchasingPolicyDlg* dialog = find_top_level<CPurchasingPolicyDlg>();
        if (!dialog) return;
        // The click is sent, so the option that belongs to MRP must already be visible on the next
        // line.
        plat::send_message(plat::get_dlg_item(dialog->hwnd(), IDC_POLICY_MRP), plat::BM_CLICK);
        EXPECT_TRUE(plat::is_window_visible(plat::get_dlg_item(dialog->hwnd(), IDC_POLICY_BY_QLT)));
        EXPECT_TRUE(plat::save_window_png(dialog->hwnd(), png("policy_mrp").c_str()));
        plat::post_message(dialog->hwnd(), plat::WM_COMMAND, plat::IDOK);
    });
    view().purchasing()->OnMenuCommand(502);
    EXPECT_EQ(model().policy, POLICY_MRP);
    // Accepting MRP must clear the safety stock of every material, since orders then follow
    // planned needs.
    for (int16_t f = 0; f < model().family_count; ++f)
        for (int16_t m = 0; m < model().families[f].material_count; ++m)
            EXPECT_EQ(model().safety_stock[f][m], 0) << f << "/" << m;
    // Messages still waiting after the switch are handled first, so that the picture shows the
    // view under the new policy.
    plat::testing::process_pending();
    EXPECT_TRUE(plat::save_window_png(frame(), png("mrp_view").c_str()));
}

}  // namespace
