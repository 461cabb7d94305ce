// Each purchasing screen's Help opens its own topic of the help file, which holds them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "plat/dialog.h"
#include "plat/help.h"
#include "purchasing/dialogs/material_dialogs.h"
#include "purchasing/dialogs/order_dialogs.h"
#include "purchasing/dialogs/package_dialogs.h"
#include "purchasing/dialogs/report_dialogs.h"
#include "purchasing/dialogs/supplier_dialogs.h"
#include "screen_fixture.h"
#include "temp_folder.h"

namespace {

using ScreenHelp = PurchasingScreens;

// Creates the purchasing dialogs one at a time, sends each the command of its Help button and asks
// the help layer which topic came up. A table pairs a factory for each dialog with that command
// and the expected topic, and help is closed around each case. The help file is copied into a
// temporary folder that is the current directory while the loop runs. A second test reads the same
// file as plain text and checks that it has an entry for each listed topic.
TEST_F(ScreenHelp, EachHelpOpensItsContext) {
    TempFolder temp;
    std::filesystem::copy_file(std::filesystem::path(VOSK_DATA) / "vosk.hlp", std::filesystem::path(temp.path()) / "vosk.hlp");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    PurchasingModel& m = model;
    const struct {
        // A factory rather than a ready dialog, so each screen is built inside the loop after help
        // has been closed, and only one exists at a time.
        std::function<std::unique_ptr<CSimDialog>()> make;
        uint32_t command;
        int32_t topic;  // -1: nothing opens
    } cases[] = {
        {[&] { return std::make_unique<COrderRMDlg>(m, nullptr, 0); }, 3, 211},
        {[&] { return std::make_unique<COpenOrdersFromVendorsDlg>(m, nullptr, 0); }, 3, 209},
        {[&] { return std::make_unique<CMaterialInformationDlg>(m, -1, -1, nullptr, 0); }, 3, 201},
        {[&] { return std::make_unique<CEditMaterialParametersDlg>(m, nullptr, 0); }, 3, 214},
        {[&] { return std::make_unique<CPurchasingPolicyDlg>(m, nullptr, 0); }, 3, 215},
        {[&] { return std::make_unique<CSuppliersDlg>(m, nullptr, 0); }, 4, 213},
        {[&] { return std::make_unique<CPurchasingReportDlg>(PurchasingReport::suppliers_average_lead_time, m, nullptr, 0); }, 3, 205},
        {[&] { return std::make_unique<CPurchasingReportDlg>(PurchasingReport::mrp_list, m, nullptr, 0); }, 3, 210},
        {[&] { return std::make_unique<CPurchasingReportDlg>(PurchasingReport::red_line_statistics, m, nullptr, 0); }, 3, 202},
        {[&] { return std::make_unique<CPurchasingReportDlg>(PurchasingReport::consumption_summary, m, nullptr, 0); }, 3, 207},
        {[&] { return std::make_unique<CMeasurementsSummaryDlg>(m.measurements_summary(), nullptr, 0); }, 3, 208},
        {[&] { return std::make_unique<CPurchasingReportDlg>(PurchasingReport::daily_unsupplied, m, nullptr, 0); }, 3, 216},
        {[&] { return std::make_unique<CPurchasingReportDlg>(PurchasingReport::unsupplied_history, m, nullptr, 0); }, 3, -1},
        {[&] { return std::make_unique<CPackagesDlg>(m, nullptr, 0); }, 3, 212},
        {[&] { return std::make_unique<CPurchasingReportDlg>(PurchasingReport::packages_list, m, nullptr, 0); }, 3, 203},
        {[&] { return std::make_unique<COrderPackageDlg>(m, 0, 0, nullptr, 0); }, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        // Clears the topic left by an earlier case or test. Without it a screen whose Help does
        // nothing would report the previous topic instead of -1.
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        std::unique_ptr<CSimDialog> dialog = c.make();
        ASSERT_TRUE(dialog->create());
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::make_wparam(static_cast<int>(c.command), 0));
        EXPECT_EQ(plat::testing::help_topic_shown(), c.topic);
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        plat::destroy_window(dialog->hwnd());
    }
    // The current directory belongs to the whole process, so it is put back for tests that use
    // relative paths.
    std::filesystem::current_path(before);
}

TEST_F(ScreenHelp, TheHelpFileHoldsEveryPurchasingAndCostAnalysisTopic) {
    std::ifstream file(std::string(VOSK_DATA) + "/vosk.hlp");
    std::stringstream text;
    text << file.rdbuf();
    // The newline before "#" accepts an entry only at the start of a line, and the space after the
    // number keeps 201 from matching a longer number such as 2010. If the file can't be opened the
    // text is empty and every topic is reported.
    for (int topic : {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 301, 302, 306, 308, 309})
        EXPECT_NE(text.str().find("\n#" + std::to_string(topic) + " "), std::string::npos) << topic;
}

}  // namespace
