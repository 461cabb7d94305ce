// The product screens once an export line is open: Edit Product Parameters' export table and
// Product Information's export entries, over the small company with A1's line "Norvale".
#include <gtest/gtest.h>

#include "controls/dialog_fields.h"
#include "dialog_fixture.h"
#include "marketing/dialogs/edit_product_parameters_dlg.h"
#include "marketing/dialogs/product_information_dlg.h"

namespace {

// Runs the two product dialogs modally over a model whose A1 line carries known export terms, and
// checks what they show and what they write back. Whether the line counts as open is settled
// before a dialog is built, since open_norvale only changes the model. Each test then acts from
// inside run_modal's loop, reading the grids and controls by cell or control id. A driver that
// presses no OK, or whose OK is refused, ends with kLeftOpen instead of IDOK.
class ExportEntries : public MarketingDialogTest {
protected:
    void SetUp() override {
        MarketingDialogTest::SetUp();
        // The base SetUp has to come first: it loads the model that this pointer is taken from.
        MrkExportLine& norvale = *model->export_line(0, 0);
        norvale.due_days = 8;
        norvale.price = 250;
        norvale.max_level = 180;
        norvale.order_level = 90;
        norvale.red_level = 30;
    }
    // Sets the flag alone, without going through add_export_line, so no setup cost is posted.
    void open_norvale() { product(0, 0).has_export_line = 1; }
};

TEST_F(ExportEntries, TheExportTableShowsOnlyWhileALineIsOpen) {
    // The closed case has to come first, because open_norvale is not undone between the passes and
    // both use the same model.
    for (bool open : {false, true}) {
        if (open) open_norvale();
        CEditProductParametersDlg dialog(*model, &view);
        run_modal(dialog, [&] {
            const plat::Hwnd d = dialog.hwnd();
            if (!open) {
                EXPECT_EQ(dialog.exports().row_count(), 0);
                EXPECT_EQ(plat::window_rect(d).height(), 22 * 3 + 105);
                // Leaves only the driver; run_modal then closes the dialog itself.
                return;
            }
            CGrid& exports = dialog.exports();
            // A failed ASSERT also returns from the driver alone, so the modal loop still ends.
            ASSERT_EQ(exports.row_count(), 1);
            EXPECT_EQ(exports.row_header(0), "A1-Norvale");
            ASSERT_EQ(exports.col_count(), 5);
            EXPECT_EQ(exports.col_header(4), "Red Line Level");
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(exports.GetCellText(0, c), (std::vector<std::string>{"8", "250", "180", "90", "30"})[c]);
            // With three product rows and one export row the height is 66 + 22 + 155 = 243,
            // against 66 + 105 = 171 without the export table.
            EXPECT_EQ(plat::window_rect(d).height(), 22 * 3 + 22 * 1 + 155);
            snap(d, "edit_product_parameters_export");
        });
    }
}

// OK writes the export table back into the lines with no log and no demand effect.
TEST_F(ExportEntries, OkStoresTheExportTermsWithoutALog) {
    open_norvale();
    const float rate = product(0, 0).order_rate;
    CEditProductParametersDlg dialog(*model, &view);
    EXPECT_EQ(run_modal(dialog, [&] {
                  // Column 1 is the price and column 4 the red line level, in the order the
                  // previous test reads them.
                  dialog.exports().SetCellInt(0, 1, 275);
                  dialog.exports().SetCellInt(0, 4, 35);
                  command(dialog.hwnd(), plat::IDOK);
              }),
              plat::IDOK);
    EXPECT_EQ(model->export_line(0, 0)->price, 275);
    EXPECT_EQ(model->export_line(0, 0)->red_level, 35);
    // An untouched cell must come back unchanged when the whole row is written.
    EXPECT_EQ(model->export_line(0, 0)->due_days, 8);
    EXPECT_FLOAT_EQ(product(0, 0).order_rate, rate);
    EXPECT_TRUE(decisions.records.empty());
}

TEST_F(ExportEntries, ARefusedExportCellAppliesNothing) {
    open_norvale();
    CEditProductParametersDlg dialog(*model, &view);
    EXPECT_EQ(run_modal(dialog, [&] {
                  // This price is valid by itself. It is typed so that the test can tell whether a
                  // bad export cell also holds back the edits of the other table.
                  dialog.products().SetCellInt(0, 1, 270);
                  dialog.exports().SetCellText(0, 2, "40000");
                  command(dialog.hwnd(), plat::IDOK);
              }),
              kLeftOpen);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Enter a whole number from 0 to 32767."});
    // The price from before the edit: 270 here would mean that products were stored before the
    // export cells were checked.
    EXPECT_EQ(product(0, 0).price, 260);
    EXPECT_EQ(model->export_line(0, 0)->max_level, 180);
}

// The line's entry follows its product's; chosen, it shows the line's own terms and sales.
TEST_F(ExportEntries, ProductInformationListsAndShowsTheExportLine) {
    open_norvale();
    MrkExportLine& norvale = *model->export_line(0, 0);
    norvale.year_sales_value = 45000;
    norvale.year_units_shipped = 180;
    norvale.month_sales_value = 5000;
    norvale.export_shelf_life = 60;
    // The link mode picks the labels of a plain product entry, so the export entry's own labels
    // can be told apart from them below.
    model->link_mode = MODE_MAKE_TO_ORDER;
    CProductInformationDlg dialog(*model, 0, 0, &view);
    // Set before the dialog opens, this makes it start on A1's export line, entry 1 of the list.
    dialog.m_view = 1;
    run_modal(dialog, [&] {
        const plat::Hwnd d = dialog.hwnd();
        const plat::Hwnd list = plat::get_dlg_item(d, IDC_INFO_PRODUCTS);
        // An open line shifts the entries after it: A2 stands at 2, not 1, so a list position is
        // not a product index.
        EXPECT_EQ(list_lines(list), (std::vector<std::string>{"A1", "A1-Norvale", "A2", "B1"}));
        EXPECT_EQ(list_selection(list), 1);
        EXPECT_EQ(plat::get_window_text(d), "Product Information - A1-Norvale");
        const std::vector<std::pair<uint32_t, std::string>> shown = {
            {IDC_INFO_QLT, "8"},          {IDC_INFO_PRICE, "250"},         {IDC_INFO_LABEL_1, "Max level:"},
            {IDC_INFO_LEVEL_1, "180"},    {IDC_INFO_LABEL_2, "Order level:"}, {IDC_INFO_LEVEL_2, "90"},
            {IDC_INFO_LABEL_3, "Red line level:"}, {IDC_INFO_LEVEL_3, "30"}, {IDC_INFO_YEAR_VALUE, "45000"},
            {IDC_INFO_YEAR_UNITS, "180"}, {IDC_INFO_MONTH_VALUE, "5000"},  {IDC_INFO_SHELF_LIFE, "60"},
        };
        for (const auto& [id, expected] : shown) EXPECT_EQ(text(d, id), expected) << id;
        snap(d, "product_information_export");
        // The plain entry shows the home market again, in the link mode's labels.
        list_select(list, 0);
        // Selecting from code is followed by a direct call, which makes the dialog redraw its
        // fields for the new entry.
        dialog.show_selected();
        EXPECT_EQ(plat::get_window_text(d), "Product Information - A1");
        EXPECT_EQ(text(d, IDC_INFO_LABEL_1), "Safety stock:");
        EXPECT_EQ(text(d, IDC_INFO_PRICE), "260");
    });
}

// A line not open has no entry, and a view asked for it shows the product.
TEST_F(ExportEntries, ALineNotOpenHasNoEntry) {
    CProductInformationDlg dialog(*model, 0, 0, &view);
    // Asks for the export view although the line was never opened; the title below shows that the
    // product is taken instead.
    dialog.m_view = 1;
    run_modal(dialog, [&] {
        EXPECT_EQ(list_lines(plat::get_dlg_item(dialog.hwnd(), IDC_INFO_PRODUCTS)),
                  (std::vector<std::string>{"A1", "A2", "B1"}));
        EXPECT_EQ(plat::get_window_text(dialog.hwnd()), "Product Information - A1");
    });
}

}  // namespace
