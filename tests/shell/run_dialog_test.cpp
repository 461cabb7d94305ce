// The Run dialog: its opening state, the date field taking the until choice, and the choice
// read at OK.
#include <gtest/gtest.h>

#include "plat/capture.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/window.h"
#include "shell/run_dialog.h"

namespace {

// One open Run dialog for the length of a scope. The format is assigned before create(), since the
// opening state is built from it. The destructor's body runs while the dialog member is still
// alive, so its hwnd() can still be read to destroy the window.
struct OpenRunDialog {
    CRunDlg dialog{nullptr, 0};
    explicit OpenRunDialog(const char* format) {
        dialog.m_date_format = format;
        // EXPECT rather than ASSERT, because an ASSERT returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(dialog.create());
    }
    ~OpenRunDialog() { plat::destroy_window(dialog.hwnd()); }
    plat::Hwnd item(uint32_t id) const { return plat::get_dlg_item(dialog.hwnd(), id); }
    uint32_t checked(uint32_t id) const { return plat::is_dlg_button_checked(dialog.hwnd(), id); }
};

}  // namespace

TEST(RunDialog, OpensOnDayWithTheDateOrdersLabel) {
    // Order 1 puts the month first, order 0 the day.
    for (int32_t order : {0, 1}) {
        OpenRunDialog run(date_format_label(order));
        EXPECT_EQ(plat::get_dlg_item_text(run.dialog.hwnd(), IDC_RUN_DATE_FORMAT), order == 1 ? "mm/dd/yy" : "dd/mm/yy");
        EXPECT_EQ(run.checked(IDC_RUN_DAY), 1u);
        EXPECT_EQ(plat::get_focus(), run.item(IDC_RUN_DAY));
        run.dialog.on_ok();
        EXPECT_EQ(run.dialog.Request().choice, RunChoice::day);
    }
}

TEST(RunDialog, DateFieldFocusChoosesUntilAndOkReadsTheDate) {
    OpenRunDialog run("dd/mm/yy");
    // Week is checked first, so that the change to until can come from the focus alone.
    plat::check_radio_button(run.dialog.hwnd(), IDC_RUN_YEAR, IDC_RUN_NEXT_MONTH, IDC_RUN_WEEK);
    plat::set_focus(run.item(IDC_RUN_DATE));
    EXPECT_EQ(run.checked(IDC_RUN_UNTIL), 1u);
    for (uint32_t id : {IDC_RUN_YEAR, IDC_RUN_MONTH, IDC_RUN_WEEK, IDC_RUN_DAY, IDC_RUN_NEXT_YEAR, IDC_RUN_NEXT_MONTH})
        EXPECT_EQ(run.checked(id), 0u) << id;
    plat::set_dlg_item_text(run.dialog.hwnd(), IDC_RUN_DATE, "20/03/2026 and more");
    run.dialog.on_ok();
    const RunRequest request = run.dialog.Request();
    EXPECT_EQ(request.choice, RunChoice::until);
    // Of "20/03/2026 and more" the first eight characters stay, which cuts the year to its first
    // two digits; the request holds text, not a checked date.
    EXPECT_EQ(request.until_text, "20/03/20");  // eight characters at most
}

TEST(RunDialog, EachChoiceIsReadAtOk) {
    // Day and until are left to the tests above. A new dialog per case keeps one choice from
    // carrying over to the next.
    const std::pair<uint32_t, RunChoice> cases[] = {
        {IDC_RUN_YEAR, RunChoice::year},        {IDC_RUN_MONTH, RunChoice::month},
        {IDC_RUN_WEEK, RunChoice::week},        {IDC_RUN_NEXT_YEAR, RunChoice::next_year},
        {IDC_RUN_NEXT_MONTH, RunChoice::next_month},
    };
    for (const auto& [id, choice] : cases) {
        OpenRunDialog run("dd/mm/yy");
        plat::check_radio_button(run.dialog.hwnd(), IDC_RUN_YEAR, IDC_RUN_NEXT_MONTH, id);
        run.dialog.on_ok();
        EXPECT_EQ(run.dialog.Request().choice, choice) << id;
    }
}

TEST(RunDialog, RendersItsGroups) {
    OpenRunDialog run("mm/dd/yy");
    plat::show_window(run.dialog.hwnd(), plat::SW_SHOW);
    const std::string path = ::testing::TempDir() + "run_dialog.png";
    // Only the writing of the picture is checked, not its contents.
    EXPECT_TRUE(plat::save_window_png(run.dialog.hwnd(), path.c_str()));
}
