// The demo company's FINANCE section, read from the scenario file as the program reads it.
#include <gtest/gtest.h>

#include "core/params.h"
#include "core/section_index.h"
#include "finance_fixture.h"

namespace {

TEST(DemoFinance, TheDemoCompanyStartsWithItsPlannedCashTermsAndExpenses) {
    ParametersFile file;
    ASSERT_TRUE(file.load(VOSK_FIXTURES "/../../data/TOLLMERE.VKB"));
    build_section_index(file);
    FinanceFixture f;
    load_finance_section(f.model, file);

    const FinanceModel& m = f.model;
    EXPECT_EQ(m.cash, 500000);
    EXPECT_EQ(m.bank_credit_line, -300000);
    // Both sides trade on credit, so sales and receipts take the deferred path.
    EXPECT_EQ(m.client_credit_days, 20);
    EXPECT_EQ(m.supplier_credit_days, 10);
    EXPECT_EQ(m.interest_rate_on_cash, 0.008f);
    EXPECT_EQ(m.interest_rate_on_overdraft, 0.05f);
    EXPECT_EQ(m.capital_rate, 0.12f);
    EXPECT_EQ(m.machine_work_percent, 0.8f);
    EXPECT_EQ(m.direct_labor_monthly, 210000);
    EXPECT_EQ(m.production_expenses_monthly, 90000);
    EXPECT_EQ(m.marketing_fixed_monthly, 35000);
    EXPECT_EQ(m.management_monthly, 55000);
    EXPECT_EQ(m.building_value, 2400000);
    EXPECT_EQ(m.machine_value, 1495000);
}

}  // namespace
