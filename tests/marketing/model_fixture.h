#pragma once
// A marketing model over recording doubles, loaded from a small company's sections; its
// decisions are stand-ins a test can make hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "marketing/marketing_model.h"
#include "marketing_fakes.h"
#include "scenario_file.h"

// The model with stand-ins for the decisions the day may stop for.
class StandInModel : public MarketingModel {
public:
    using MarketingModel::MarketingModel;
    using MarketingModel::hold_decision;

    // With real contracts the contract decisions run the model's own rules over scripted boxes.
    int16_t offer_new_contracts() override {
        return real_contracts ? MarketingModel::offer_new_contracts() : decide("offer_new_contracts", HOLD_NEW_CONTRACTS);
    }
    int16_t end_contracts() override {
        return real_contracts ? MarketingModel::end_contracts() : decide("end_contracts", HOLD_CONTRACT_END);
    }
    int16_t dlg_select_new_contracts() override {
        return real_contracts ? MarketingModel::dlg_select_new_contracts()
                              : decide("dlg_select_new_contracts", HOLD_NEW_CONTRACTS);
    }
    int16_t introduce_new_products() override {
        return real_new_products ? MarketingModel::introduce_new_products()
                                 : decide("introduce_new_products", HOLD_NEW_PRODUCT);
    }
    // The New Product decision's answers, in turn, with real new products (Yes, No or Cancel).
    int16_t launch_new_product_dialog(const std::string& name) override {
        calls.push_back("launch_new_product_dialog " + name);
        if (new_product_answers.empty()) return MarketingModel::launch_new_product_dialog(name);
        const int16_t answer = new_product_answers.front();
        new_product_answers.erase(new_product_answers.begin());
        if (answer == NEW_PRODUCT_ACCEPT && chosen_launch != SimTime{}) new_product_launch_choice = chosen_launch;
        return answer;
    }
    bool real_new_products = false;
    std::vector<int16_t> new_product_answers;
    SimTime chosen_launch{};
    void dlg_forecast() override { calls.push_back("dlg_forecast"); }
    // Contract deliveries that come due for planning today, as the contract work reports them.
    int32_t plan_contract_deliveries(int16_t family, int16_t product, std::vector<int16_t>* list,
                                     int16_t& earliest_due) override {
        if (real_contracts) return MarketingModel::plan_contract_deliveries(family, product, list, earliest_due);
        if (family != planned_family || product != planned_product) return 0;
        earliest_due = planned_due;
        return planned_units;
    }
    int16_t planned_family = -1, planned_product = -1, planned_due = 0;
    int32_t planned_units = 0;
    bool real_contracts = false;

    // Names of decisions that put the run on Hold the next time they are asked.
    std::vector<std::string> hold_next;
    std::vector<std::string> calls;

private:
    int16_t decide(const std::string& name, int16_t kind) {
        calls.push_back(name);
        for (auto it = hold_next.begin(); it != hold_next.end(); ++it) {
            if (*it != name) continue;
            hold_next.erase(it);
            return hold_decision(kind);
        }
        if (kind == HOLD_NEW_PRODUCT) hold_kind = HOLD_NONE;
        return 1;
    }
};

class MarketingTest : public ::testing::Test {
protected:
    MarketingTest();
    // Loads the company's sections into a new model.
    void load(const scenario::Company& company);
    void load() { load(company); }
    MrkProduct& product(int16_t f, int16_t p) { return model->product(f, p); }
    // Empties a product's lots and stock, then books lots of the given sizes on consecutive
    // weeks ending today.
    void set_lots(int16_t f, int16_t p, const std::vector<int16_t>& units);
    // An open order of the product as if it had arrived `days_ago` working days ago.
    MrkOpenOrder& add_order(int16_t f, int16_t p, int16_t units, int16_t days_ago);

    FakeClock clock;
    FakeShell shell;
    FakeProduction production;
    FakePurchasing purchasing;
    FakeFinance finance;
    scenario::Company company;
    std::unique_ptr<ParametersFile> file;
    std::unique_ptr<StandInModel> model;
};
