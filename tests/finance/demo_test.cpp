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

    // Both sides trade on credit, so sales and receipts take the deferred path.
    EXPECT_EQ(section_values(f.model), (FinanceSectionValues{500000, -300000, 20, 10, 0.008f, 0.05f, 0.12f, 0.8f,
                                                             210000, 90000, 35000, 55000, 2400000, 1495000}));
}

}  // namespace
