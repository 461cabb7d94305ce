// The demo company's FINANCE section, read from the scenario file as the program reads it.
#include <gtest/gtest.h>

#include "core/params.h"
#include "finance_fixture.h"

namespace {

// The section index the program builds on opening a scenario: each "[NAME]" line, its body
// from the next line up to the following header.
void index_sections(ParametersFile& file) {
    const std::string& text = file.text();
    size_t pos = 0;
    FileIndexEntry* open = nullptr;
    while ((pos = text.find('[', pos)) != std::string::npos) {
        const size_t close = text.find(']', pos);
        ASSERT_NE(close, std::string::npos);
        if (open) open->length = static_cast<int32_t>(pos) - open->offset;
        const size_t body = text.find('\n', close);
        open = new FileIndexEntry{text.substr(pos + 1, close - pos - 1),
                                  static_cast<int32_t>(body == std::string::npos ? text.size() : body + 1), 0};
        file.index().Append(open);
        pos = close;
    }
}

TEST(DemoFinance, TheDemoCompanyStartsWithItsPlannedCashTermsAndExpenses) {
    ParametersFile file;
    ASSERT_TRUE(file.load(VOSK_FIXTURES "/../../data/TOLLMERE.VKB"));
    index_sections(file);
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
