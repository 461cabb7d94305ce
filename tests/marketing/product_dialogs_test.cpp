// The product screens: Edit Product Parameters, Marketing-Production Links, Order To Produce
// and Product Information, opened from their templates over the small company's model.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "marketing/dialogs/edit_product_parameters_dlg.h"
#include "marketing/dialogs/links_dlg.h"
#include "marketing/dialogs/order_to_produce_dlg.h"
#include "marketing/dialogs/product_information_dlg.h"
#include "plat/help.h"

namespace {

using Record = RecordingDecisionLog::Record;

// Runs each product dialog modally over the model. A test builds the dialog, hands run_modal a
// body that fills in controls and sends commands while the window is open, and afterwards checks
// the result, the model and the decision log. A body that ends without closing the dialog yields
// kLeftOpen, which is how a refused OK is told from an accepted one.
class ProductDialogs : public MarketingDialogTest {
protected:
    std::vector<std::string> column_titles(CGrid& grid) {
        std::vector<std::string> titles;
        for (int c = 0; c < grid.col_count(); ++c) titles.push_back(grid.col_header(c));
        return titles;
    }
};

TEST_F(ProductDialogs, ProductParameterColumnsFollowTheLinkMode) {
    const std::vector<std::string> to_stock = {"Quoted Lead Time", "Price", "Max Level", "Order Level", "Red Line Level"};
    const struct {
        int16_t mode;
        std::vector<std::string> titles;
        std::vector<std::string> first_row;
    } cases[] = {
        {MODE_MAKE_TO_STOCK, to_stock, {"3", "260", "400", "220", "90"}},
        {MODE_MAKE_TO_ORDER, {"Quoted Lead Time", "Price", "Safety Stock", "Red Line Time"}, {"3", "260", "12", "6"}},
        {MODE_FORECAST, to_stock, {"3", "260", "400", "220", "90"}},
    };
    // These two values can be seen only in the make to order case, whose last two columns replace
    // the three level columns. Forecast mode keeps the same five columns as make to stock.
    product(0, 0).safety_stock = 12;
    product(0, 0).mto_red_time = 6;
    product(0, 1).withdrawn = 1;  // still listed
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        CEditProductParametersDlg dialog(*model, &view);
        const int result = run_modal(dialog, [&] {
            CGrid& grid = dialog.products();
            EXPECT_EQ(column_titles(grid), c.titles) << c.mode;
            ASSERT_EQ(grid.row_count(), 3);
            EXPECT_EQ(grid.row_header(1), "A2");
            for (int col = 0; col < grid.col_count(); ++col) EXPECT_EQ(grid.GetCellText(0, col), c.first_row[col]);
            // The window is as high as its rows; the three buttons stand on one line.
            EXPECT_EQ(plat::window_rect(dialog.hwnd()).height(), 22 * 3 + 105);
            const plat::Rect ok = plat::window_rect(plat::get_dlg_item(dialog.hwnd(), plat::IDOK));
            const plat::Rect help = plat::window_rect(plat::get_dlg_item(dialog.hwnd(), ID_DIALOG_HELP));
            EXPECT_EQ(ok.top, help.top);
            // Help stands two places to the right of OK, one place being a button's width plus a
            // gap of 10. With buttons 75 wide that would be 2 * (75 + 10) = 170.
            EXPECT_EQ(help.left - ok.left, 2 * (ok.width() + 10));
            // The queue is run before asking for the edit cell, so that the first cell has been
            // put in edit by the time it is checked.
            plat::testing::process_pending();
            EXPECT_EQ(grid.edit_row(), 0);
            EXPECT_EQ(grid.edit_col(), 0);
            if (c.mode == MODE_MAKE_TO_STOCK) snap(dialog.hwnd(), "edit_product_parameters");
            command(dialog.hwnd(), ID_DIALOG_HELP);
            EXPECT_EQ(plat::testing::help_topic_shown(), 113);
            command(dialog.hwnd(), plat::IDCANCEL);
        });
        EXPECT_EQ(result, plat::IDCANCEL);
    }
}

TEST_F(ProductDialogs, ProductParametersApplyChangesWithTheirDemandEffect) {
    // The rates are taken before the dialog runs, since OK changes them in the model.
    const float a1_rate = product(0, 0).order_rate;
    const float a2_rate = product(0, 1).order_rate;
    const float b1_rate = product(1, 0).order_rate;
    CEditProductParametersDlg dialog(*model, &view);
    const int result = run_modal(dialog, [&] {
        CGrid& grid = dialog.products();
        // The dialog starts with cell (0, 0) in edit, and that is one of the cells changed here,
        // so the edit is ended before any text is set.
        grid.EndEdit();
        grid.SetCellText(0, 0, "5");    // A1's lead time
        grid.SetCellText(1, 1, "380");  // A2's price
        grid.SetCellText(2, 2, "333");  // B1's max level
        command(dialog.hwnd(), plat::IDOK);
    });
    EXPECT_EQ(result, plat::IDOK);
    EXPECT_EQ(product(0, 0).qlt, 5);
    EXPECT_EQ(product(0, 1).price, 380);
    EXPECT_EQ(product(1, 0).max_level, 333);
    // A new lead time or price moves the product's order rate. A new max level does not, so B1
    // keeps its rate exactly.
    EXPECT_NE(product(0, 0).order_rate, a1_rate);
    EXPECT_NE(product(0, 1).order_rate, a2_rate);
    EXPECT_EQ(product(1, 0).order_rate, b1_rate);
    // One record for each changed cell, in row order, with the old and the new value as text. The
    // cells left alone are not logged.
    EXPECT_EQ(decisions.records, (std::vector<Record>{{2, "QLT", "A1", "3", "5"},
                                                      {2, "Price", "A2", "340", "380"},
                                                      {2, "MrkMaxLevel", "B1", "320", "333"}}));
}

TEST_F(ProductDialogs, ARefusedCellAppliesNothing) {
    // The price has its own limit, which 32001 passes by one. The other cells must fit 0 to 32767,
    // so 40000 and -5 fall outside on either side.
    const struct {
        int row, col;
        const char* typed;
        const char* box;
    } cases[] = {
        {1, 1, "32001", "Maximum price is $32000!"},
        {2, 3, "40000", "Enter a whole number from 0 to 32767."},
        {2, 0, "-5", "Enter a whole number from 0 to 32767."},
    };
    for (const auto& c : cases) {
        plat::testing::clear_shown_message_boxes();
        CEditProductParametersDlg dialog(*model, &view);
        const int result = run_modal(dialog, [&] {
            CGrid& grid = dialog.products();
            grid.EndEdit();
            // A valid change in the first row goes along with each bad cell further down. That A1
            // still has its lead time of 3 shows that the cells are all checked before any is
            // applied.
            grid.SetCellText(0, 0, "7");
            grid.SetCellText(c.row, c.col, c.typed);
            command(dialog.hwnd(), plat::IDOK);
            EXPECT_EQ(box_texts(), std::vector<std::string>{c.box}) << c.typed;
        });
        // The refusal keeps the dialog open, so the run ends with kLeftOpen instead of IDOK.
        EXPECT_EQ(result, kLeftOpen) << c.typed;
        EXPECT_EQ(product(0, 0).qlt, 3) << c.typed;
        EXPECT_TRUE(decisions.records.empty()) << c.typed;
    }
}

// OK leaves the mode in m_mode, and a record is written only when it differs from the mode at
// opening. Forecast has no button of its own: nothing is checked then, and OK without a choice
// must keep it.
TEST_F(ProductDialogs, LinksTakeTheChosenModeAndLogAChange) {
    const struct {
        int16_t mode;
        uint32_t checked_at_open;  // 0: none
        uint32_t choose;           // 0: leave as it is
        int16_t chosen;
        std::vector<Record> records;
    } cases[] = {
        {MODE_MAKE_TO_STOCK, IDC_LINK_STOCK, 0, MODE_MAKE_TO_STOCK, {}},
        {MODE_MAKE_TO_STOCK, IDC_LINK_STOCK, IDC_LINK_ORDER, MODE_MAKE_TO_ORDER,
         {{2, "Mrk-Prd Links", "---", "Make to stock", "Make to order"}}},
        {MODE_MAKE_TO_ORDER, IDC_LINK_ORDER, IDC_LINK_STOCK, MODE_MAKE_TO_STOCK,
         {{2, "Mrk-Prd Links", "---", "Make to order", "Make to stock"}}},
        {MODE_FORECAST, 0, 0, MODE_FORECAST, {}},
        {MODE_FORECAST, 0, IDC_LINK_ORDER, MODE_MAKE_TO_ORDER,
         {{2, "Mrk-Prd Links", "---", "Forecast driven", "Make to order"}}},
    };
    for (const auto& c : cases) {
        // The log outlives the loop's dialogs, so it is emptied for each case; otherwise the
        // unchanged modes would seem to have logged something.
        decisions.records.clear();
        model->link_mode = c.mode;
        CMarketingProductionLinksDlg dialog(*model, &view);
        const int result = run_modal(dialog, [&] {
            const plat::Hwnd d = dialog.hwnd();
            EXPECT_EQ(plat::get_checked_radio_button(d, IDC_LINK_STOCK, IDC_LINK_ORDER), c.checked_at_open);
            if (c.choose) plat::check_radio_button(d, IDC_LINK_STOCK, IDC_LINK_ORDER, c.choose);
            command(d, plat::IDOK);
        });
        EXPECT_EQ(result, plat::IDOK);
        EXPECT_EQ(dialog.m_mode, c.chosen) << c.mode;
        EXPECT_EQ(decisions.records, c.records) << c.mode;
    }
}

TEST_F(ProductDialogs, OrderToProduceOrdersAndStaysOpen) {
    product(0, 1).qlt = 4;
    COrderToProduceDlg dialog(*model, &view);
    const int result = run_modal(dialog, [&] {
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(plat::get_window_text(d), "Order To Prodcue");
        // The dialog opens with the first product already filled in.
        EXPECT_EQ(text(d, IDC_ORDER_PRODUCT), "A1");
        snap(d, "order_to_produce");
        // The quantity must be a whole number from 1 to 32767: 0, -5, plain letters and 40000 are
        // refused, while 32767 itself goes through. The box quotes the text as it was typed.
        const struct {
            const char* product;
            const char* quantity;
            const char* box;  // "" when the order goes through
        } cases[] = {
            {"ZZ", "10", "Invalid product name: ZZ"},
            {"A2", "0", "Invalid quantity: 0"},
            {"A2", "-5", "Invalid quantity: -5"},
            {"A2", "abc", "Invalid quantity: abc"},
            {"A2", "40000", "Invalid quantity: 40000"},
            {"A2", "25", ""},
            {"B1", "32767", ""},
        };
        for (const auto& c : cases) {
            // Boxes pile up from case to case, so they are cleared to let each case see only its
            // own.
            plat::testing::clear_shown_message_boxes();
            plat::set_dlg_item_text(d, IDC_ORDER_PRODUCT, c.product);
            plat::set_dlg_item_text(d, IDC_ORDER_QUANTITY, c.quantity);
            command(d, IDC_ORDER_PLACE);
            EXPECT_EQ(box_texts(), *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{}) << c.quantity;
            if (*c.box) { EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Order To Produce"); }
        }
        // Two orders have gone through by now and the window is still up; only Cancel ends the
        // run.
        EXPECT_TRUE(plat::is_window_visible(d));
        command(d, plat::IDCANCEL);
    });
    EXPECT_EQ(result, plat::IDCANCEL);
    // Only the two accepted orders reach production. Each call starts with family, product and
    // quantity, so A2 for 25 units is 0, 1, 25. The five refused entries leave neither a call nor
    // a record.
    EXPECT_EQ(production.orders, (std::vector<ProductionCall>{{0, 1, 25, 0, 2, 4}, {1, 0, 32767, 0, 2, 4}}));
    EXPECT_EQ(decisions.records, (std::vector<Record>{{2, "MrkOrder", "A2", "-----", "25"},
                                                      {2, "MrkOrder", "B1", "-----", "32767"}}));
}

TEST_F(ProductDialogs, ProductInformationShowsTheChosenProduct) {
    // The figures are all different, so a value shown in the wrong field, or taken from the wrong
    // year, cannot pass unnoticed.
    MrkProduct& a2 = product(0, 1);
    a2.safety_stock = 14;
    a2.mto_red_time = 5;
    a2.year_sales_value = 91000;
    a2.year_units_shipped = 260;
    a2.last_year_sales_value = 120000;
    a2.last_year_units_shipped = 350;
    a2.month_sales_value = 6800;
    a2.last_month_sales_value = 7140;
    a2.last_ddp = 0;
    a2.shelf_life = 30;
    production.material_cost = 37.125f;
    production.occurrences[1] = 2;
    const struct {
        int16_t mode;
        bool new_year;
        std::vector<std::string> labels;  // 1031, 1032, 1033, 1037
        std::vector<std::string> values;  // 1026, 1027, 1030, 1014, 1034
    } cases[] = {
        {MODE_MAKE_TO_STOCK, false, {"Max level:", "Order level:", "Red line level:", "Current year:"},
         {"240", "130", "50", "91000", "260"}},
        {MODE_MAKE_TO_ORDER, true, {"Safety stock:", "Red line time:", "", "Last year:"}, {"14", "5", "", "120000", "350"}},
        {MODE_FORECAST, false, {"Safety stock:", "Red line level:", "", "Current year:"}, {"14", "50", "", "91000", "260"}},
    };
    for (const auto& c : cases) {
        model->link_mode = c.mode;
        // The new year flag switches the yearly figures to last year's: 91000 and 260 give way to
        // 120000 and 350, and the label changes with them.
        clock.new_year = c.new_year;
        CProductInformationDlg dialog(*model, 0, 1, &view);
        run_modal(dialog, [&] {
            const plat::Hwnd d = dialog.hwnd();
            EXPECT_EQ(plat::get_window_text(d), "Product Information - A2");
            // The ids stand in the same order as the labels and values of a case, since the loops
            // pair them by index. Outside make to stock the third label and level must be empty,
            // not left over from the template.
            const uint32_t label_ids[] = {IDC_INFO_LABEL_1, IDC_INFO_LABEL_2, IDC_INFO_LABEL_3, IDC_INFO_YEAR_LABEL};
            const uint32_t value_ids[] = {IDC_INFO_LEVEL_1, IDC_INFO_LEVEL_2, IDC_INFO_LEVEL_3, IDC_INFO_YEAR_VALUE,
                                          IDC_INFO_YEAR_UNITS};
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(text(d, label_ids[i]), c.labels[i]) << c.mode;
            for (size_t i = 0; i < 5; ++i) EXPECT_EQ(text(d, value_ids[i]), c.values[i]) << c.mode;
            EXPECT_EQ(text(d, IDC_INFO_QLT), "3");
            EXPECT_EQ(text(d, IDC_INFO_PRICE), "340");
            EXPECT_EQ(text(d, IDC_INFO_DDP), "100");
            EXPECT_EQ(text(d, IDC_INFO_SHELF_LIFE), "30");
            // 37.125 is held exactly in a float, so this is a true tie between two cents. It is
            // expected to go up to 37.13, whereas rounding to even would give 37.12.
            EXPECT_EQ(text(d, IDC_INFO_RM_COST), "37.13");
            const plat::Hwnd structure = plat::get_dlg_item(d, IDC_INFO_STRUCTURE);
            ASSERT_EQ(plat::send_message(structure, plat::LB_GETCOUNT), 1);
            if (c.mode == MODE_MAKE_TO_STOCK) {
                snap(d, "product_information");
                // Another entry of the list shows its product.
                plat::send_dlg_item_message(d, IDC_INFO_PRODUCTS, plat::LB_SETCURSEL, 2);
                // LB_SETCURSEL moves the selection without notifying the dialog, so the update is
                // called by hand. Index 2 is B1, after A1 and A2.
                dialog.show_selected();
                EXPECT_EQ(plat::get_window_text(d), "Product Information - B1");
                EXPECT_EQ(text(d, IDC_INFO_PRICE), "210");
            }
            command(d, plat::IDCANCEL);
        });
    }
    // The rows can be had without a dialog. The occurrence count of 2 set above comes after the
    // tab, and parts without one give no row.
    EXPECT_EQ(product_structure_rows(*model, 0, 1), std::vector<std::string>{" RB\t2"});
}

}  // namespace
