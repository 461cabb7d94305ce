// The shell's general dialogs opened from their templates and driven through their controls,
// each pictured with a language file that translates some of its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../controls/dialog_host_doubles.h"
#include "controls/gfx_context.h"
#include "core/language.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/help.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "shell/choice_dialogs.h"
#include "shell/general_info_dlg.h"
#include "shell/message_dlg.h"
#include "shell/open_session_dlg.h"
#include "shell/policy_decisions_dlg.h"
#include "shell/red_warnings_dlg.h"
#include "shell/text_dialogs.h"
#include "shell_fixture.h"

namespace {

class GeneralDialogs : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Each line maps an English text to its translation, with the & of an access key as part
        // of the text. Texts left out stay English, so the tests can tell the two apart.
        write_language("General Information=Company terms\nOpen Session=Choose a level\nBackground=Story\n"
                       "&Product parameters=&Product settings\nRed Warnings=Late items\n");
        load_language_file(0);
        // The link is a plain pointer to this fixture's view, so TearDown sets it back to null
        // before the view goes.
        set_active_view_link(&view);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
    }
    // Undoes SetUp's steps from the last to the first, with the base fixture's folder and files
    // left until the end.
    void TearDown() override {
        gfx_delete_fonts();
        set_active_view_link(nullptr);
        ShellFixture::TearDown();
    }
    static std::string picture(const char* name) { return ::testing::TempDir() + name + ".png"; }
    // The window is shown and painted at once, so the picture does not depend on messages still
    // waiting in the queue.
    static void snap(plat::Hwnd dialog, const char* name) {
        plat::show_window(dialog, plat::SW_SHOW);
        plat::update_window(dialog);
        EXPECT_TRUE(plat::save_window_png(dialog, picture(name).c_str())) << name;
    }
    static std::string text(plat::Hwnd dialog, uint32_t id) { return plat::get_dlg_item_text(dialog, id); }
    static bool enabled(plat::Hwnd dialog, uint32_t id) { return plat::is_window_enabled(plat::get_dlg_item(dialog, id)); }
    // Asks the control for the font it draws with and reads that font's description. Call it while
    // the dialog is still open, because the control has to answer.
    static plat::LogFont font_of(plat::Hwnd dialog, uint32_t id) {
        plat::LogFont font{};
        const auto handle = static_cast<plat::Hfont>(plat::send_dlg_item_message(dialog, id, plat::WM_GETFONT));
        plat::get_object(handle, font);
        return font;
    }

    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    // Holds a pointer to the frame declared above it. Members are destroyed in reverse order, so
    // the scope ends before the frame does; keep the two in this order.
    hosttest::FrameScope frame_scope{&frame};
};

// The caption comes from the language file, the amounts are grouped in thousands with the sign
// kept, and the day counts are shown plain.
TEST_F(GeneralDialogs, GeneralInformationShowsItsFiguresAndOpensItsHelpTopic) {
    // 0.375 has an exact binary value, so the two-decimal text below starts from a true half and
    // not from a number slightly under it.
    GeneralInfoFigures figures{1250000, 30, 45, 2400000, -12500, 0.375f};
    CGeneralInfoDlg dialog(&view, 0, figures);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    EXPECT_EQ(plat::get_window_text(d), "Company terms");
    EXPECT_EQ(text(d, IDC_INFO_BANK_CREDIT), "1,250,000");
    EXPECT_EQ(text(d, IDC_INFO_CLIENT_DAYS), "30");
    EXPECT_EQ(text(d, IDC_INFO_SUPPLIER_DAYS), "45");
    EXPECT_EQ(text(d, IDC_INFO_BUILDING), "2,400,000");
    EXPECT_EQ(text(d, IDC_INFO_MACHINES), "-12,500");
    EXPECT_EQ(text(d, IDC_INFO_SMOOTHING), "0.38");  // halves away from zero
    snap(d, "general_information");
    plat::send_message(d, plat::WM_COMMAND, ID_DIALOG_HELP, 0);
    EXPECT_EQ(plat::testing::help_topic_shown(), GENERAL_INFO_HELP_CONTEXT);
    // Puts the help away again so that the topic does not stay open after this test.
    plat::show_help(0, "", plat::HELP_QUIT, 0);
    plat::destroy_window(d);
}

// Each dialog sets a font of its own on its text control: bold for the background, normal weight
// for the result, large bold italic for the intermission. A negative height is the height of the
// characters, without the leading.
TEST_F(GeneralDialogs, TextDialogsMakeTheirFonts) {
    {
        CBackgroundDlg dialog(&view, 0);
        dialog.m_text = "Tollmere Lighting\r\nmakes lamps.\r\n";
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(text(d, IDC_BACKGROUND_TEXT), dialog.m_text);
        const plat::LogFont font = font_of(d, IDC_BACKGROUND_TEXT);
        EXPECT_EQ(font.height, -13);
        EXPECT_GE(font.weight, 700);
        const auto selection = plat::send_dlg_item_message(d, IDC_BACKGROUND_TEXT, plat::EM_GETSEL);
        // EM_GETSEL packs the start of the selection in the low word and its end in the high word.
        // Equal halves mean that nothing is selected, although an edit control that gets the focus
        // in a dialog usually has its whole text marked.
        EXPECT_EQ(plat::loword(static_cast<plat::WParam>(selection)), plat::hiword(static_cast<plat::WParam>(selection)));
        snap(d, "background");
        plat::destroy_window(d);
    }
    {
        CSimOverDlg dialog(&view, 0);
        dialog.m_profit = "125000$";
        dialog.m_ddp = "93";
        dialog.m_result = "A fine year: your customers got their lamps on time.";
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        EXPECT_EQ(text(d, IDC_SIM_OVER_PROFIT), "125000$");
        EXPECT_EQ(text(d, IDC_SIM_OVER_DDP), "93");
        EXPECT_EQ(text(d, IDC_SIM_OVER_RESULT), dialog.m_result);
        const plat::LogFont font = font_of(d, IDC_SIM_OVER_RESULT);
        EXPECT_EQ(font.height, -13);
        // The upper bound is the point here: this text must not take the bold weight of the
        // background dialog.
        EXPECT_LT(font.weight, 600);
        snap(d, "simulation_over");
        plat::destroy_window(d);
    }
    {
        CIntermissionDlg dialog(&view, 0);
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        const plat::LogFont font = font_of(d, IDC_INTERMISSION_TEXT);
        EXPECT_EQ(font.height, -24);
        EXPECT_GE(font.weight, 700);
        EXPECT_TRUE(font.italic);
        snap(d, "intermission");
        plat::destroy_window(d);
    }
}

// Run modally: Enter and other keys leave the Intermission up, Escape or a click ends it.
class DrivenIntermission : public CIntermissionDlg {
public:
    DrivenIntermission(ViewLink* view, bool by_click) : CIntermissionDlg(view, 0), m_by_click(by_click) {}
    // do_modal does not return until the dialog ends, so the test has to act from inside. The
    // message is posted, not sent, so that it waits until the initialisation is finished and
    // messages are being dispatched.
    bool on_init_dialog() override {
        CIntermissionDlg::on_init_dialog();
        plat::post_message(hwnd(), kDrive, 0, 0);
        return true;
    }
    // Takes out the private drive message and passes all others to the dialog, whose own handling
    // is what is being tested.
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        if (message != kDrive) return CIntermissionDlg::window_proc(message, wparam, lparam);
        // Simulated keys go to the focused window, so the focus is set first.
        plat::set_focus(hwnd());
        plat::testing::key_press(plat::VK_RETURN);
        plat::testing::key_press('A');
        // The keys have to be handled before the visibility is read; otherwise the dialog would
        // look open only because they were still waiting.
        plat::testing::process_pending();
        still_open_after_keys = plat::is_window_visible(hwnd());
        if (m_by_click)
            plat::testing::click(hwnd(), {5, 5});
        else
            plat::testing::key_press(plat::VK_ESCAPE);
        return 0;
    }
    // Starts false, so the test passes only if the drive message ran and found the dialog visible
    // after the keys.
    bool still_open_after_keys = false;

private:
    static constexpr plat::Uint kDrive = plat::WM_USER + 91;
    bool m_by_click;
};

// Both ways out give the same result, IDCANCEL, so a caller cannot tell Escape from a click.
TEST_F(GeneralDialogs, IntermissionEndsOnlyByEscapeOrAClick) {
    for (const bool by_click : {false, true}) {
        DrivenIntermission dialog(&view, by_click);
        EXPECT_EQ(dialog.do_modal(), plat::IDCANCEL);
        EXPECT_TRUE(dialog.still_open_after_keys);
    }
}

// Three levels with the same profit target and no results yet. In this state only the first level
// can be chosen; a test adds results to open more.
LearningTables three_levels() {
    LearningTables tables;
    for (const char* name : {"Lamps in spring", "Lamps all year", "The whole catalogue"}) {
        LearnLevel level;
        level.display_name = name;
        level.profit_target = 10000;
        tables.levels.push_back(level);
    }
    tables.ddp_threshold = 80;
    return tables;
}

// The buttons are numbered from 100 in list order: three levels at 100 to 102, then the last
// session at 103. The choice comes back as the place in that list, or -1 for the tutorial.
TEST_F(GeneralDialogs, OpenSessionOffersTheOpenedLevelsAtTheirPlaces) {
    LearningTables tables = three_levels();
    tables.result_count = 1;
    // 85 is over the threshold of 80 and 12000 over the target of 10000, so the level after the
    // first opens. Level 2 stays locked because there is no result for level 1.
    tables.results[0] = {85, 12000, 0};  // level 1 opens by its marks
    // An empty file is enough: its presence is what brings the fourth button. It has to exist
    // before the dialog is constructed.
    write_file("LASTLRN", "");
    bool tutorial = true;
    COpenSessionDlg dialog(&view, 0, tables, tutorial);
    // The flag is passed by reference and the constructor already clears it, so an old true does
    // not survive into a new choice.
    EXPECT_FALSE(tutorial);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    EXPECT_EQ(plat::get_window_text(d), "Choose a level");
    for (int i = 0; i < 4; ++i) {
        const plat::Hwnd button = plat::get_dlg_item(d, static_cast<uint32_t>(100 + i));
        ASSERT_NE(button, 0u) << i;
        plat::Rect r = plat::window_rect(button);
        plat::Point corner{r.left, r.top};
        plat::screen_to_client(d, &corner);
        EXPECT_EQ(corner.x, 50);
        // Rows are 25 apart with buttons 20 high, so the fourth one, at i = 3, starts at 30 + 75 =
        // 105.
        EXPECT_EQ(corner.y, 30 + 25 * i);
        EXPECT_EQ(r.width(), 200);
        EXPECT_EQ(r.height(), 20);
    }
    EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(d, 103)), "Last session");
    EXPECT_TRUE(dialog.has_last_session());
    EXPECT_EQ(plat::is_dlg_button_checked(d, 100), 1u);
    // Level 2 is the locked one; the last session is open whatever the marks are.
    const bool expected[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(enabled(d, static_cast<uint32_t>(100 + i)), expected[i]) << i;
    snap(d, "open_session");

    // The tutorial box locks every level and gives back exactly what the rule opens.
    plat::send_dlg_item_message(d, IDC_OPEN_SESSION_TUTORIAL, plat::BM_CLICK);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(enabled(d, static_cast<uint32_t>(100 + i))) << i;
    plat::send_dlg_item_message(d, IDC_OPEN_SESSION_TUTORIAL, plat::BM_CLICK);
    // Compared with the same table as before the box was ticked, so unlocking must not simply
    // enable all four buttons.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(enabled(d, static_cast<uint32_t>(100 + i)), expected[i]) << i;

    // OK: the checked level, then "Last session", then the tutorial.
    plat::send_dlg_item_message(d, 101, plat::BM_CLICK);
    // Called directly, so the window is still there afterwards and the test destroys it itself.
    dialog.on_ok();
    EXPECT_EQ(dialog.m_result, 1);
    plat::destroy_window(d);

    COpenSessionDlg last(&view, 0, tables, tutorial);
    ASSERT_TRUE(last.create());
    plat::send_dlg_item_message(last.hwnd(), 103, plat::BM_CLICK);
    last.on_ok();
    // Three levels take the results 0 to 2, so the last session is 3. The number moves with the
    // count of levels.
    EXPECT_EQ(last.m_result, 3);
    plat::destroy_window(last.hwnd());

    COpenSessionDlg tutor(&view, 0, tables, tutorial);
    ASSERT_TRUE(tutor.create());
    plat::send_dlg_item_message(tutor.hwnd(), IDC_OPEN_SESSION_TUTORIAL, plat::BM_CLICK);
    tutor.on_ok();
    // The caller's flag is set on OK, together with the result -1.
    EXPECT_TRUE(tutorial);
    EXPECT_EQ(tutor.m_result, -1);
    plat::destroy_window(tutor.hwnd());
}

// Without the file the button is not created at all, rather than shown disabled. With no results
// the first level alone is open.
TEST_F(GeneralDialogs, OpenSessionWithoutALastSessionFileHasNoSuchButton) {
    const LearningTables tables = three_levels();
    bool tutorial = false;
    COpenSessionDlg dialog(&view, 0, tables, tutorial);
    ASSERT_TRUE(dialog.create());
    EXPECT_FALSE(dialog.has_last_session());
    EXPECT_EQ(plat::get_dlg_item(dialog.hwnd(), 103), 0u);
    EXPECT_TRUE(enabled(dialog.hwnd(), 100));
    EXPECT_FALSE(enabled(dialog.hwnd(), 101));
    plat::destroy_window(dialog.hwnd());
}

TEST_F(GeneralDialogs, OpenScenarioListsTheNamesAndTheTutorialClearsTheChoice) {
    // The paths mix a backslash folder, a slash folder and a bare name; the list shows the file
    // name alone, while the result is the index into the list as it was given.
    COpenScenarioDlg dialog(&view, 0, {"C:\\VOSK\\TOLLMERE.VKB", "data/TOLL24H.VKB", "TOLLJOB.VKB"});
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    const plat::Hwnd list = plat::get_dlg_item(d, IDC_SCENARIO_LIST);
    ASSERT_EQ(plat::send_message(list, plat::LB_GETCOUNT, 0, 0), 3);
    // LB_GETTEXT is given no buffer size, so the array must be longer than the longest entry plus
    // its closing zero.
    char name[40] = {};
    plat::send_message(list, plat::LB_GETTEXT, 1, reinterpret_cast<plat::LParam>(name));
    EXPECT_STREQ(name, "TOLL24H.VKB");
    EXPECT_EQ(plat::send_message(list, plat::LB_GETCURSEL, 0, 0), 0);
    snap(d, "open_scenario");
    plat::send_message(list, plat::LB_SETCURSEL, 2, 0);
    dialog.on_ok();
    EXPECT_EQ(dialog.m_result, 2);
    plat::send_dlg_item_message(d, IDC_SCENARIO_TUTORIAL, plat::BM_CLICK);
    EXPECT_FALSE(plat::is_window_enabled(list));
    // LB_GETCURSEL answers -1 when nothing is selected.
    EXPECT_EQ(plat::send_message(list, plat::LB_GETCURSEL, 0, 0), -1);
    dialog.on_ok();
    EXPECT_EQ(dialog.m_result, -1);
    // Unticking enables the list again but does not bring back the earlier choice of entry 2, so
    // OK gives -1 until something is selected.
    plat::send_dlg_item_message(d, IDC_SCENARIO_TUTORIAL, plat::BM_CLICK);
    EXPECT_TRUE(plat::is_window_enabled(list));
    dialog.on_ok();
    EXPECT_EQ(dialog.m_result, -1);  // nothing selected
    plat::destroy_window(d);
}

// Blanks around the number are accepted. Trailing letters, an empty field and a value one above
// the 32-bit maximum of 2147483647 are refused with a message box, and the seed keeps its earlier
// 7.
TEST_F(GeneralDialogs, ChangeSeedTakesOnlyAWholeNumber) {
    const struct {
        const char* typed;
        bool taken;
        int32_t seed;
    } cases[] = {{" -42 ", true, -42}, {"2147483647", true, 2147483647}, {"12abc", false, 7}, {"", false, 7},
                 {"2147483648", false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        plat::testing::clear_shown_message_boxes();
        CChangeSeedDlg dialog(&view, 0);
        dialog.m_seed = 7;
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(text(dialog.hwnd(), IDC_SEED), "7");
        plat::set_dlg_item_text(dialog.hwnd(), IDC_SEED, c.typed);
        // True means from the controls into the members; the return value says whether the text
        // was taken.
        EXPECT_EQ(dialog.update_data(true), c.taken);
        EXPECT_EQ(dialog.m_seed, c.seed);
        EXPECT_EQ(plat::testing::shown_message_boxes().empty(), c.taken);
        plat::destroy_window(dialog.hwnd());
    }
}

// Files are found whatever the case of their names and are listed by number, so Guide10 comes
// after Guide3. Guide11 is left out although its file exists.
TEST_F(GeneralDialogs, GuidedRunsListsOnlyTheGuidesPresent) {
    write_file("guide1.cmd", "");
    write_file("GUIDE3.CMD", "");
    write_file("Guide10.cmd", "");
    write_file("Guide11.cmd", "");
    CGuidedRunsDlg dialog(&view, 0);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd list = plat::get_dlg_item(dialog.hwnd(), IDC_GUIDED_RUN_LIST);
    std::vector<std::string> names;
    for (int i = 0; i < plat::send_message(list, plat::LB_GETCOUNT, 0, 0); ++i) {
        // The list box copies the text without knowing the array's size; the longest name here,
        // Guide10, fits with room to spare.
        char name[20] = {};
        plat::send_message(list, plat::LB_GETTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(name));
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Guide1", "Guide3", "Guide10"}));
    EXPECT_TRUE(enabled(dialog.hwnd(), plat::IDOK));
    snap(dialog.hwnd(), "guided_runs");
    // The first run is chosen as the dialog opens: OK takes it.
    EXPECT_EQ(plat::send_message(list, plat::LB_GETCURSEL, 0, 0), 0);
    dialog.on_ok();
    // The result is built from the name shown, so it reads Guide1.cmd even though the file was
    // written as guide1.cmd.
    EXPECT_EQ(dialog.m_result, "Guide1.cmd");
    plat::send_message(list, plat::LB_SETCURSEL, 1, 0);
    dialog.on_ok();
    EXPECT_EQ(dialog.m_result, "Guide3.cmd");
    plat::destroy_window(dialog.hwnd());

    // Guide11.cmd is left in the folder, so this also shows that a file outside the listed numbers
    // does not enable OK.
    for (const char* name : {"guide1.cmd", "GUIDE3.CMD", "Guide10.cmd"}) std::filesystem::remove(path(name));
    CGuidedRunsDlg none(&view, 0);
    ASSERT_TRUE(none.create());
    EXPECT_FALSE(enabled(none.hwnd(), plat::IDOK));
    plat::destroy_window(none.hwnd());
}

// Stands in for the main view: offered holds the menu texts it claims to have, and run collects
// the buttons passed on, in order.
struct PolicyHostDouble : PolicyDecisionsHost {
    std::vector<std::string> offered;
    std::vector<uint32_t> run;
    // The comparison is exact, including the & and its place, so a button is enabled only if the
    // dialog asks with the very text the menu holds.
    bool HasMenuItem(int32_t, int16_t table, std::string_view text) override {
        EXPECT_EQ(table, MENU_TABLE_POLICIES);
        for (const std::string& o : offered)
            if (o == text) return true;
        return false;
    }
    void RunPolicyChange(uint32_t button) override { run.push_back(button); }
};

// The first offered text is a translation from the language file and the second has no entry
// there, so both ways of finding a menu text are covered.
TEST_F(GeneralDialogs, PolicyDecisionsEnablesTheOfferedScreensByTheirTranslatedTexts) {
    PolicyHostDouble host;
    // The menus hold translated texts: the marketing button follows the translation.
    host.offered = {"&Product settings", "Red &level policy"};
    CPolicyDecisionsDlg dialog(&view, 0, host);
    ASSERT_TRUE(dialog.create());
    const plat::Hwnd d = dialog.hwnd();
    EXPECT_TRUE(enabled(d, IDC_POLICY_MARKETING));
    EXPECT_FALSE(enabled(d, IDC_POLICY_DISPATCH));
    EXPECT_FALSE(enabled(d, IDC_POLICY_MIN_BATCH));
    EXPECT_TRUE(enabled(d, IDC_POLICY_RED_LEVELS));
    EXPECT_FALSE(enabled(d, IDC_POLICY_MIN_MAX));
    snap(d, "policy_decisions");
    // The commands go straight to the dialog and so also arrive for the three disabled buttons;
    // this checks the passing on of each id, not the enabling.
    for (uint32_t id : {IDC_POLICY_MARKETING, IDC_POLICY_DISPATCH, IDC_POLICY_MIN_BATCH, IDC_POLICY_RED_LEVELS,
                        IDC_POLICY_MIN_MAX}) {
        plat::send_message(d, plat::WM_COMMAND, id, 0);
    }
    EXPECT_EQ(host.run, (std::vector<uint32_t>{1260, 1124, 1125, 1126, 1127}));
    plat::destroy_window(d);
}

// Answers the dialog's questions from a fixed small plant and writes each action to the log. One
// work order is known, number 12 named W12, at position 4; any other gives -1.
struct RedHostDouble : RedWarningsHost {
    RedListItemList items{10, 5, 1, "RedListItemList"};
    std::vector<std::string> log;
    const RedListItemList* warning_items() const override { return &items; }
    int16_t work_order_position_by_name(const std::string& name) const override { return name == "W12" ? 4 : -1; }
    int16_t work_order_position_by_number(uint16_t number) const override { return number == 12 ? 4 : -1; }
    void switch_to_purchasing() override { log.push_back("purchasing"); }
    void open_work_order_diagram(int16_t position) override { log.push_back("diagram " + std::to_string(position)); }
    void open_realistic_schedule() override { log.push_back("schedule"); }
    void add(const char* text, std::optional<uint16_t> work_order, int32_t kind) {
        items.Append(new WarningItem{text, work_order, kind});
    }
};

// The dialog is given bare texts through AddLine, so what a row means has to come from the host's
// item at the same index. The lines must therefore be added in the order of the items.
TEST_F(GeneralDialogs, RedWarningsActsOnADoubleClickByKind) {
    RedHostDouble host;
    host.add("Late orders", std::nullopt, WARNING_HEADING);
    host.add("W12", 12, WARNING_LATE_ORDER);
    host.add("W9", 9, WARNING_LATE_WIP_ORDER);       // finished meanwhile: not in the list
    // This item has a name the host knows but no number, and the expected answer is the box saying
    // that no item was selected.
    host.add("W12", std::nullopt, WARNING_LATE_CONSTRAINT_WORK_ORDER);
    host.add("Brass sheet", std::nullopt, WARNING_LATE_MATERIAL);
    host.add("Shipping buffer", std::nullopt, WARNING_SHIPPING_BUFFER_LOW);
    // A kind outside the named ones must do nothing: no box and no action.
    host.add("Other", std::nullopt, 9);
    auto* dialog = new CRedWarningsDlg(0, host);
    const plat::Hwnd d = dialog->hwnd();
    EXPECT_FALSE(plat::is_window_visible(d));
    EXPECT_EQ(plat::get_window_text(d), "Late items");
    for (int16_t i = 0; i < host.items.count(); ++i) dialog->AddLine(host.items.Get(i)->text);
    plat::show_window(d, plat::SW_SHOW);
    snap(d, "red_warnings");
    const plat::Hwnd list = plat::get_dlg_item(d, IDC_RED_WARNINGS_LIST);
    const int32_t height = static_cast<int32_t>(plat::send_message(list, plat::LB_GETITEMHEIGHT, 0, 0));
    // One entry for each item added above, in the same order: either the box shown or the action
    // logged, or neither for the last.
    const struct {
        const char* box;
        const char* logged;
    } expected[] = {{"Error - header chosen", nullptr}, {nullptr, "diagram 4"}, {"WO already finished!", nullptr},
                    {"No Item selected!", nullptr},     {nullptr, "purchasing"}, {nullptr, "schedule"},
                    {nullptr, nullptr}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        plat::testing::clear_shown_message_boxes();
        host.log.clear();
        // Aims at the middle of the row: with rows 16 high, row 2 is clicked at 2 * 16 + 8 = 40.
        // No scrolling is allowed for, so all seven rows have to fit in the list.
        plat::testing::double_click(list, {10, i * height + height / 2});
        plat::testing::process_pending();
        const auto& boxes = plat::testing::shown_message_boxes();
        if (expected[i].box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, expected[i].box);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(host.log, expected[i].logged ? std::vector<std::string>{expected[i].logged} : std::vector<std::string>{});
    }
    dialog->Clear();
    EXPECT_EQ(plat::send_message(list, plat::LB_GETCOUNT, 0, 0), 0);
    // Close only hides the window, which stays alive and could be shown again; the test has to
    // destroy it explicitly.
    plat::send_dlg_item_message(d, IDC_RED_WARNINGS_CLOSE, plat::BM_CLICK);
    EXPECT_TRUE(plat::is_window(d));
    EXPECT_FALSE(plat::is_window_visible(d));
    plat::destroy_window(d);
}

// The window's size follows from the text, so the button places are checked as shares of the
// client area and not as fixed numbers.
TEST_F(GeneralDialogs, MessageDialogSizesItselfToItsLinesAndPlacesItsButtons) {
    for (const bool placed : {false, true}) {
        CMessageDlg dialog(&view, 0);
        // Both the ~ and the line break end a line, which makes three lines of this one string.
        dialog.AddText("Welcome to the plant#12#B~Run the first week\nthen look at the stock");
        ASSERT_EQ(dialog.lines().size(), 3u);
        // The position has to be set before create(); without it the dialog is centred across the
        // desktop.
        if (placed) dialog.SetPosition(40, 60);
        ASSERT_TRUE(dialog.create());
        const plat::Hwnd d = dialog.hwnd();
        const plat::Rect client = plat::client_rect(d);
        EXPECT_GT(client.width(), 150);
        const plat::Rect outer = plat::window_rect(d);
        if (placed) {
            EXPECT_EQ(outer.left, 40);
            EXPECT_EQ(outer.top, 60);
        } else {
            EXPECT_NEAR(outer.left, (kDesktopWidth - outer.width()) / 2, 1);
        }
        // The button centres stand at one third and two thirds of the width: in a client area 300
        // wide, OK is centred at 100 and Exit at 200. The tolerance of 1 covers the integer
        // divisions.
        for (const auto& [id, third] : {std::pair<uint32_t, int>{plat::IDOK, 1}, {IDC_MESSAGE_EXIT, 2}}) {
            const plat::Hwnd button = plat::get_dlg_item(d, id);
            plat::Rect r = plat::window_rect(button);
            plat::Point corner{r.left, r.top};
            plat::screen_to_client(d, &corner);
            EXPECT_NEAR(corner.x + r.width() / 2, client.width() * third / 3, 1);
            EXPECT_EQ(corner.y + r.height(), client.height() - 10);
        }
        if (!placed) snap(d, "message");
        plat::destroy_window(d);
    }
}

// The captions have no entry in the language file and so appear as the templates give them. A
// dialog must be at the top of the view's registry while it is open and be gone from it once its
// window is destroyed.
TEST_F(GeneralDialogs, LesserTemplatesOpenAndClose) {
    CLastChangesDlg changes(&view, 0);
    CWizardDlg wizard(&view, 0);
    CSaveResultsDlg results(&view, 0);
    const std::pair<CSimDialog*, const char*> dialogs[] = {
        {&changes, "About Last Changes"}, {&wizard, "VOKSA Wizard"}, {&results, "Save Results"}};
    for (const auto& [dialog, caption] : dialogs) {
        ASSERT_TRUE(dialog->create()) << caption;
        EXPECT_EQ(plat::get_window_text(dialog->hwnd()), caption);
        EXPECT_EQ(view.registry.top(), dialog->hwnd());
        plat::destroy_window(dialog->hwnd());
        EXPECT_TRUE(view.registry.empty());
    }
}

}  // namespace
