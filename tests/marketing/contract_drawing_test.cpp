// A contract of each kind drawn as a row and as a card (kept as pictures in the temporary
// folder to look at), and a contract's shipments as column-list rows.
#include <gtest/gtest.h>

#include <filesystem>

#include "../controls/gfx_window_fixture.h"
#include "contract_fixture.h"
#include "plat/capture.h"

namespace {

class ContractDrawing : public ContractsTest {
protected:
    void SetUp() override {
        ContractsTest::SetUp();
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        // The one-time contract is the weekly one made a one-time order.
        MrkCustomer& c = model->customers[0];
        c.contract_count = 3;
        c.contracts[2] = c.contracts[0];
        c.contracts[2].kind = CONTRACT_ONE_TIME;
        c.contracts[2].line_count = 1;
        for (int16_t k = 0; k < 3; ++k) accept(0, k);
    }
    void TearDown() override {
        if (gfx_current()) gfx_release_context(gfx_current());
        gfx_delete_fonts();
    }
    std::string picture(const char* name) const {
        return (std::filesystem::temp_directory_path() / name).string();
    }
};

TEST_F(ContractDrawing, RowsAndCardsOfEachKind) {
    const plat::Hwnd window = gfxtest::make_window(510, 330);
    ASSERT_NE(gfx_use_window(window), nullptr);
    // Rows 18 pixels a line: the weekly contract takes two lines, the others one.
    model->draw_contract_row(0, 0, 4, 4);
    model->draw_contract_row(0, 1, 4, 4 + 2 * 18);
    model->draw_contract_row(0, 2, 4, 4 + 3 * 18);
    model->draw_contract_card(0, 0, 4, 90);
    model->draw_contract_card(0, 1, 4, 170);
    model->draw_contract_card(0, 2, 4, 230);
    gfx_release_context(gfx_current());
    EXPECT_TRUE(plat::save_window_png(window, picture("contract_rows_and_cards.png").c_str()));
    plat::destroy_window(window);
}

TEST_F(ContractDrawing, ShipmentsAsColumnListRows) {
    today(on(2, 5));
    MrkLoadedDelivery d;
    d.customer = 0;
    d.contract = 0;
    d.delivery_date = on(9, 3);
    d.due_date = on(10, 3);
    d.line_count = 2;
    d.lines[0] = {0, 0, 60};
    d.lines[1] = {1, 0, 30};
    model->loaded_deliveries.push_back(d);
    EXPECT_EQ(model->format_contract_shipments(0, 0),
              (std::vector<std::string>{"1  \tBrindle Home Stores\t09/03/27\t  -  \tShipment\tA1\t60\t239",
                                        "\t\t\t\t\tB1\t30\t193"}));
    // A blanket contract's waiting draws follow its loaded deliveries.
    MrkContract& blanket = contract(0, 1);
    blanket.next_to_draw = 2;
    blanket.drawn_count = 2;
    blanket.lines[0].drawn[0] = 91;
    blanket.lines[0].drawn[1] = 152;
    EXPECT_EQ(model->format_contract_shipments(0, 1),
              (std::vector<std::string>{"2  \tBrindle Home Stores\t03/05/27\t  -  \tShipment\tB1\t91\t197",
                                        "2  \tBrindle Home Stores\t03/06/27\t  -  \tShipment\tB1\t152\t197"}));
}

}  // namespace
