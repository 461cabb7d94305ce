// The dialogs the departments share: the modeless base, Get Forecast Range and the Sales
// Summary Graph, each opened from its template and driven through its real controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "controls/forecast_range_dlg.h"
#include "controls/modeless_dlg.h"
#include "controls/summary_graph_dlg.h"
#include "core/language.h"
#include "owned_dialog_fixture.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/geometry.h"
#include "plat/help.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "temp_folder.h"
#include "scoped_message_box_scripting.h"

namespace {

// Counts the objects alive, so a test sees the self-deletion.
int g_alive = 0;

// The private destructor keeps a test from deleting the object or placing it on the stack. Only
// the base class can end it, through the virtual destructor, and g_alive shows when that has
// happened.
class ProbeModeless : public CModelessDlg {
public:
    explicit ProbeModeless(plat::Hwnd parent) : CModelessDlg(126, parent) { ++g_alive; }

private:
    ~ProbeModeless() override { --g_alive; }
};

// A language file that renames the texts the pictures show, so that the pictures show the
// translation at work.
class DialogControls : public hosttest::OwnedDialogTest {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so it also covers boxes
    // raised while the fixture starts or ends.
    ScopedMessageBoxScripting m_scripted_boxes;
    void SetUp() override {
        OwnedDialogTest::SetUp();
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before load_language_file reads the file. The names left of the equals signs are the
        // texts the dialogs ask for, and those on the right are what they show.
        std::ofstream(std::filesystem::path(m_temp.path()) / "test.lng") << "Font=\nGet Forecast Range=Forecast horizon\nRange In=Count in\n"
                                                     "Product:=Lamp:\n";
        set_language_file_path((std::filesystem::path(m_temp.path()) / "test.lng").string());
        load_language_file(0);
    }
    // The language settings are made through free functions and outlive the fixture, so they are
    // undone here. Otherwise a later test would find "Forecast horizon" where it expects the
    // untranslated title. The base class is torn down last, the reverse of SetUp.
    void TearDown() override {
        set_language_file_path("");
        reset_language_table();
        OwnedDialogTest::TearDown();
    }
    static std::string picture(const char* name) { return ::testing::TempDir() + name + ".png"; }
    static int32_t click_result(plat::Dialog& dialog, uint32_t id) {
        return static_cast<int32_t>(plat::send_message(dialog.hwnd(), plat::WM_COMMAND, id, 0));
    }

    TempFolder m_temp;
};

// The object is made with new and never deleted here, because closing the window is what frees it.
// After the close the dialog pointer dangles, so the checks use only the saved window handle and
// the counter.
TEST_F(DialogControls, ModelessWindowIsMadeAtOnceAndEscapeOrCancelDeletesTheObject) {
    for (const bool by_escape : {true, false}) {
        ProbeModeless* dialog = new ProbeModeless(host);
        const plat::Hwnd window = dialog->hwnd();
        ASSERT_TRUE(plat::is_window(window));
        EXPECT_EQ(g_alive, 1);
        EXPECT_EQ(CModelessDlg::alive<ProbeModeless>(window), dialog);
        // Escape arrives as a key press at the focused control, so the window must be shown and a
        // child given the focus first. Cancel goes straight to the dialog as a command and needs
        // neither.
        if (by_escape) {
            plat::show_window(window, plat::SW_SHOW);
            plat::set_focus(plat::get_dlg_item(window, IDC_FORECAST_RANGE));
            plat::testing::key_press(plat::VK_ESCAPE);
        } else {
            plat::send_message(window, plat::WM_COMMAND, plat::IDCANCEL, 0);
        }
        // The queued key, and whatever closing leaves in the queue, is handled here. The window
        // and the counter are checked only after that.
        plat::testing::process_pending();
        EXPECT_FALSE(plat::is_window(window));
        EXPECT_EQ(g_alive, 0);
        EXPECT_EQ(CModelessDlg::alive<ProbeModeless>(window), nullptr);
    }
}

// A Get Forecast Range dialog that runs `drive` from inside its own modal loop.
class DrivenForecastRange : public CForecastRangeDlg {
public:
    DrivenForecastRange(int16_t days_per_month, std::function<void(plat::Hwnd)> drive)
        : CForecastRangeDlg(0, days_per_month), m_drive(std::move(drive)) {}
    // The message is posted, not sent, so it waits in the queue until the modal loop runs. By then
    // the base class has filled the controls, and `drive` sees the dialog as a user would. The
    // base's answer about the focus is passed on unchanged.
    bool on_init_dialog() override {
        const bool focus = CForecastRangeDlg::on_init_dialog();
        plat::post_message(hwnd(), kDrive, 0, 0);
        return focus;
    }
    // The drive message is taken here and everything else goes to the base. m_drive may end the
    // dialog from inside this call, so nothing but the return follows it.
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        if (message == kDrive) {
            m_drive(hwnd());
            return 0;
        }
        return CForecastRangeDlg::window_proc(message, wparam, lparam);
    }

private:
    // Messages from WM_USER upward are free for a window class's own use, so this one does not
    // collide with the system messages the dialog handles.
    static constexpr plat::Uint kDrive = plat::WM_USER + 90;
    std::function<void(plat::Hwnd)> m_drive;
};

// The range typed, the unit chosen and the shift mode's month give the end code; refused
// entries keep the dialog open with their message.
TEST_F(DialogControls, ForecastRangeEndsWithDaysOrStaysWithItsMessage) {
    // Months are multiplied by the days per month: 3 gives 66 with 22 days and 90 with 30. Days
    // pass through unchanged, so 3 stays 3 even with 30 days per month. The entry 0 has a message
    // of its own, apart from the one for 501.
    struct Case {
        const char* typed;
        uint32_t unit;
        uint32_t button;
        int16_t days_per_month;
        int code;  // -1: the dialog stayed and was cancelled
        const char* box;
    } cases[] = {
        {"3", IDC_FORECAST_MONTHS, plat::IDOK, 22, 66, nullptr},
        {"3", IDC_FORECAST_MONTHS, plat::IDOK, 30, 90, nullptr},
        {"3", IDC_FORECAST_DAYS, plat::IDOK, 30, 3, nullptr},
        {"500", IDC_FORECAST_DAYS, plat::IDOK, 22, 500, nullptr},
        {"7", IDC_FORECAST_DAYS, plat::IDCANCEL, 22, 0, nullptr},
        {"0", IDC_FORECAST_DAYS, plat::IDOK, 22, -1, "Invalid range"},
        {"501", IDC_FORECAST_DAYS, plat::IDOK, 22, -1, "Enter a whole number from 0 to 500."},
        {"x", IDC_FORECAST_MONTHS, plat::IDOK, 22, -1, "Enter a whole number."},
    };
    bool pictured = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The list of shown boxes is kept across dialogs, so it is emptied for each case. Without
        // this a refusal in one case would make the next one look refused as well.
        plat::testing::clear_shown_message_boxes();
        bool stayed = false;
        // The lambda captures by reference, which holds because do_modal runs it and returns
        // within the same pass of the loop. It first checks the opening state, 1 month, before
        // changing anything.
        DrivenForecastRange dialog(c.days_per_month, [&](plat::Hwnd shown) {
            EXPECT_EQ(plat::get_dlg_item_text(shown, IDC_FORECAST_RANGE), "1");
            EXPECT_EQ(plat::is_dlg_button_checked(shown, IDC_FORECAST_MONTHS), 1u);
            plat::set_dlg_item_text(shown, IDC_FORECAST_RANGE, c.typed);
            plat::send_dlg_item_message(shown, c.unit, plat::BM_CLICK);
            if (!pictured) {
                pictured = true;
                EXPECT_EQ(plat::get_window_text(shown), "Forecast horizon");
                plat::update_window(shown);
                EXPECT_TRUE(plat::save_window_png(shown, picture("forecast_range").c_str()));
            }
            // send_message returns only after the command has been handled, so a refusal's box is
            // already recorded when `stayed` is worked out. An accepted entry leaves the list
            // empty, and no second command goes to a dialog that is ending.
            plat::send_message(shown, plat::WM_COMMAND, c.button, 0);
            // A refusal shows its box and keeps the dialog: the trainee then cancels.
            stayed = !plat::testing::shown_message_boxes().empty();
            if (stayed) plat::send_message(shown, plat::WM_COMMAND, plat::IDCANCEL, 0);
        });
        const int code = dialog.do_modal();
        EXPECT_EQ(stayed, c.code < 0);
        // Cancelling gives 0 both when chosen at once and after a refusal, so the code alone
        // cannot tell the two apart. `stayed` and the box text do that.
        EXPECT_EQ(code, c.code < 0 ? 0 : c.code);
        const auto& boxes = plat::testing::shown_message_boxes();
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

// The dialog keeps the addresses of these arrays rather than copies, as the comparisons of `y`
// show. They are members so that they outlive the dialog, which is a local of the test body.
class SummaryGraph : public DialogControls {
protected:
    float lamps_a[12] = {10, 12, 14, 13, 15, 18, 20, 22, 21, 19, 17, 16};
    float lamps_b[12] = {5, 6, 6, 7, 8, 9, 9, 10, 11, 10, 9, 8};
    float lanterns[12] = {30, 28, 26, 25, 24, 22, 21, 20, 22, 24, 26, 28};
    float walls[12] = {2, 3, 5, 8, 9, 11, 14, 15, 16, 18, 20, 22};
    float months[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    // Four lines are set for three entries: entry 0 has two lines under one name, entries 1 and 2
    // have one each. The two colours of a line are for the stroke and for its points, in that
    // order. The test that uses this calls it before create, so the window opens with the data in
    // place.
    void fill(CSummaryGraphDlg& dialog) {
        dialog.m_title = "Sales Summary Graph";
        dialog.m_y_title = "Units";
        dialog.m_label_text = "Product:";
        dialog.set_help_context(17);
        dialog.AddLegend("Sold", plat::rgb(255, 0, 0));
        dialog.AddLegend("Ordered", plat::rgb(0, 0, 255));
        dialog.SetMonthOrder(months);
        dialog.SetLine(0, 0, "Desk lamp", lamps_a, plat::rgb(255, 0, 0), plat::rgb(128, 0, 0));
        dialog.SetLine(0, 1, "Desk lamp", lamps_b, plat::rgb(0, 0, 255), plat::rgb(0, 0, 128));
        dialog.SetLine(1, 0, "Garden lantern", lanterns, plat::rgb(255, 0, 0), plat::rgb(128, 0, 0));
        dialog.SetLine(2, 0, "Wall light", walls, plat::rgb(255, 0, 0), plat::rgb(128, 0, 0));
    }
};

TEST_F(SummaryGraph, ListsTheEntriesAndShowsTheChosenOneOnly) {
    CSummaryGraphDlg dialog(0);
    fill(dialog);
    ASSERT_TRUE(dialog.create());
    plat::show_window(dialog.hwnd(), plat::SW_SHOW);
    const plat::Hwnd combo = plat::get_dlg_item(dialog.hwnd(), IDC_SUMMARY_ENTRIES);
    // The count is 3 although SetLine was called four times, because the two desk lamp lines share
    // entry 0.
    ASSERT_EQ(plat::send_message(combo, plat::CB_GETCOUNT, 0, 0), 3);
    const char* names[] = {"Desk lamp", "Garden lantern", "Wall light"};
    for (int i = 0; i < 3; ++i) {
        // CB_GETLBTEXT is given no buffer size, so the array must hold the longest name and its
        // terminator. "Garden lantern" needs 15 bytes.
        char text[64] = {};
        plat::send_message(combo, plat::CB_GETLBTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text));
        EXPECT_STREQ(text, names[i]);
    }
    EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), IDC_SUMMARY_LABEL), "Lamp:");
    // The plot area is the hidden marker's rectangle.
    const plat::Hwnd marker = plat::get_dlg_item(dialog.hwnd(), IDC_SUMMARY_PLOT);
    EXPECT_FALSE(plat::is_window_visible(marker));
    // window_rect answers in screen coordinates while m_plot is in the dialog's client area, so
    // the corner is converted before it is compared. A width is the same in both and needs no
    // conversion.
    const plat::Rect marker_rect = plat::window_rect(marker);
    plat::Point corner{marker_rect.left, marker_rect.top};
    plat::screen_to_client(dialog.hwnd(), &corner);
    EXPECT_EQ(dialog.m_plot.left, corner.x);
    EXPECT_EQ(dialog.m_plot.top, corner.y);
    EXPECT_EQ(dialog.m_plot.right - dialog.m_plot.left, marker_rect.width());

    // Entry 0 opens: two series a line, the line then its points.
    ASSERT_EQ(dialog.m_series_count, 4);
    // Comparing `y` with an array compares addresses, so this checks which data a series points to
    // and not merely that the numbers are equal.
    EXPECT_EQ(dialog.m_series[0].y, lamps_a);
    EXPECT_EQ(dialog.m_series[0].points_only, 0);
    EXPECT_EQ(dialog.m_series[0].line_width, 2);
    EXPECT_EQ(dialog.m_series[1].y, lamps_a);
    EXPECT_EQ(dialog.m_series[1].points_only, 1);
    EXPECT_EQ(dialog.m_series[1].color, plat::rgb(128, 0, 0));
    EXPECT_EQ(dialog.m_series[1].marker, 1);
    EXPECT_EQ(dialog.m_series[2].y, lamps_b);
    plat::update_window(dialog.hwnd());
    EXPECT_TRUE(plat::save_window_png(dialog.hwnd(), picture("summary_graph_first").c_str()));

    // Choosing the third entry in the box shows its line alone.
    plat::set_focus(combo);
    // Two presses go from entry 0 past entry 1 to entry 2. The series count then drops from 4 to
    // 2, one line with its stroke and its points, which shows that the first entry's series were
    // not left behind.
    plat::testing::key_press(plat::VK_DOWN);
    plat::testing::key_press(plat::VK_DOWN);
    plat::testing::process_pending();
    EXPECT_EQ(dialog.shown_entry(), 2);
    ASSERT_EQ(dialog.m_series_count, 2);
    EXPECT_EQ(dialog.m_series[0].y, walls);
    EXPECT_EQ(dialog.m_series[1].y, walls);
    plat::update_window(dialog.hwnd());
    EXPECT_TRUE(plat::save_window_png(dialog.hwnd(), picture("summary_graph_third").c_str()));

    // Help opens the caller's topic.
    std::ofstream(std::filesystem::path(m_temp.path()) / "vosk.hlp") << "#1 Contents\nAll.\n\n#17 Sales\nSales.\n";
    // The help file is named without a folder, so the current folder is moved to the temporary one
    // where it was written. That setting belongs to the whole process, so the help is closed and
    // the old folder put back before the test ends.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_temp.path());
    plat::send_message(dialog.hwnd(), plat::WM_COMMAND, ID_DIALOG_HELP, 0);
    // 17 is the number fill gave to set_help_context, and the help file has a topic under it.
    EXPECT_EQ(plat::testing::help_topic_shown(), 17);
    plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
    std::filesystem::current_path(before);
    plat::destroy_window(dialog.hwnd());
}

// The tables can be filled before any window exists, so no create is needed. The valid indexes run
// from 0 to one below each maximum, and the three calls outside them must leave the entry count at
// 0.
TEST_F(SummaryGraph, LinesAndEntriesOutsideTheTablesAreIgnored) {
    CSummaryGraphDlg dialog(0);
    dialog.SetLine(CSummaryGraphDlg::MAX_ENTRIES, 0, "x", lamps_a, 0, 0);
    dialog.SetLine(0, CSummaryGraphDlg::MAX_LINES, "x", lamps_a, 0, 0);
    dialog.SetLine(-1, 0, "x", lamps_a, 0, 0);
    EXPECT_EQ(dialog.entry_count(), 0);
    dialog.SetLine(0, 4, std::string(150, 'n').c_str(), lamps_a, 0, 0);
    EXPECT_EQ(dialog.entry_count(), 1);
    EXPECT_EQ(dialog.entry(0).line_count, 5);
    EXPECT_EQ(dialog.entry(0).name.size(), CSummaryGraphDlg::ENTRY_NAME_MAX);
}

}  // namespace
