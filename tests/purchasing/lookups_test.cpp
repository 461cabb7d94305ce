// Naming materials: by code, by place in display order, by supplier; the supplier refresh and
// the combo box of codes.
#include <gtest/gtest.h>

#include <string>

#include "plat/controls.h"
#include "plat/window.h"
#include "purchasing/material_combo.h"
#include "purchasing_fixture.h"

namespace {

class Lookups : public ::testing::Test, public PurchasingFixture {
protected:
    // Families M (S, T, B), E (C) and a second M (X): the last M wins a code lookup.
    void SetUp() override {
        SupplierRow steel{"Steel", 5, 4, 400, {{0, 0, 20}, {0, 1, 15}, {0, 2, 25}, {1, 0, 13}, {2, 0, 8}}};
        SupplierRow tubes{"Tubes", 2, 2, 600, {{0, 1, 18}}};
        load({{'M', {MaterialRow{'S'}, MaterialRow{'T'}, MaterialRow{'B'}}},
              {'E', {MaterialRow{'C'}}},
              {'M', {MaterialRow{'X'}}}},
             {steel, tubes});
    }
};

TEST_F(Lookups, FindMaterialByItsTwoLetters) {
    const struct {
        const char* code;
        int16_t family, material;
    } cases[] = {
        {"EC", 1, 0},
        {"MX", 2, 0},   // the last family with the letter
        {"MS", 2, -1},  // ... even when an earlier one holds the material
        {"EX", 1, -1},
        {"QS", -1, -1},
        {"ec", -1, -1},  // case counts
        {"E", -1, -1},
    };
    for (const auto& c : cases) {
        int16_t f = 7, m = 7;
        model.find_material(c.code, f, m);
        EXPECT_EQ(f, c.family) << c.code;
        EXPECT_EQ(m, c.material) << c.code;
    }
}

TEST_F(Lookups, MaterialAtOrdinalWalksFamiliesThenMaterials) {
    const struct {
        int16_t n, family, material;
    } cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {4, 2, 0}};
    for (const auto& c : cases) {
        int16_t f = -9, m = -9;
        model.material_at_ordinal(c.n, f, m);
        EXPECT_EQ(f, c.family) << c.n;
        EXPECT_EQ(m, c.material) << c.n;
    }
    for (int16_t n : {int16_t{5}, int16_t{-1}}) {
        int16_t f = 11, m = 12;
        model.material_at_ordinal(n, f, m);
        EXPECT_EQ(f, 11) << n;
        EXPECT_EQ(m, 12) << n;
    }
}

TEST_F(Lookups, SupplierSuppliesWhatItsPriceListHolds) {
    EXPECT_EQ(model.supplier_supplies_material(0, 0, 2), 1);
    EXPECT_EQ(model.supplier_supplies_material(1, 0, 1), 1);
    EXPECT_EQ(model.supplier_supplies_material(1, 0, 0), 0);
    EXPECT_EQ(model.supplier_supplies_material(2, 0, 0), 0);  // no such supplier
    EXPECT_EQ(model.supplier_price(1, 0, 1), 18);
}

TEST_F(Lookups, RefreshFollowsTheCurrentSupplierButKeepsTheListPrice) {
    Material& tube = *model.material_at(0, 1);
    tube.average_unit_cost = 16.5f;
    tube.current_supplier = 1;
    model.refresh_material_supplier_data();
    EXPECT_EQ(tube.price, 18);
    EXPECT_EQ(tube.qlt, 2);
    EXPECT_EQ(tube.actual_lead_time, 2);
    EXPECT_EQ(tube.list_price, 15);
    EXPECT_FLOAT_EQ(tube.average_unit_cost, 16.5f);
    // A current supplier without a price for the material leaves the price as it was.
    Material& base = *model.material_at(0, 2);
    base.current_supplier = 1;
    model.refresh_material_supplier_data();
    EXPECT_EQ(base.price, 25);
    EXPECT_EQ(base.qlt, 2);
}

TEST_F(Lookups, TheComboBoxListsEveryCodeInDisplayOrder) {
    plat::WndClass wc;
    wc.class_name = "PurchasingLookupsTest";
    plat::register_class(wc);
    const plat::Hwnd dialog =
        plat::create_window(0, "PurchasingLookupsTest", "Dialog", plat::WS_POPUP, 0, 0, 200, 200, 0, 0, nullptr);
    const plat::Hwnd combo = plat::create_window(0, "COMBOBOX", "", plat::WS_CHILD | plat::CBS_DROPDOWN, 0, 0, 80,
                                                 120, dialog, 1092, nullptr);
    ASSERT_NE(combo, 0u);
    fill_material_combo(model, combo);
    const char* expected[] = {"MS", "MT", "MB", "EC", "MX"};
    ASSERT_EQ(plat::send_message(combo, plat::CB_GETCOUNT), static_cast<plat::LResult>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        char item[8] = {};
        plat::send_message(combo, plat::CB_GETLBTEXT, i, reinterpret_cast<plat::LParam>(item));
        EXPECT_STREQ(item, expected[i]) << i;
    }
    plat::destroy_window(dialog);
}

}  // namespace
