// Data exchange: strict readers, range checks with the layer's messages, nothing saved on a
// failure, radio groups, lists and combos; the lenient item functions beside it.
#include <cmath>
#include <string>
#include <vector>
#include "dlg_test_util.h"
#include "plat/text.h"

using namespace plat;
using dlgtest::LogDialog;
using dlgtest::object_of;
using dlgtest::StandInButton;
using dlgtest::StandInEdit;

namespace {

// Radio buttons 111 and 112 leave this out and take plain WS_VISIBLE, so the first button of their
// group is its one tab stop.
constexpr uint32_t kTab = WS_VISIBLE | WS_TABSTOP;

// The tests address these controls by id, so the numbers and styles are part of what they check.
// Buttons 110 to 112 form one radio group: it starts at the WS_GROUP of 110 and ends where 113
// carries WS_GROUP again. 113 is there to show that an exchange does not run on into the next
// group. Combo 131 is a fixed drop-down list, while 132 also takes typed text.
const DialogControl kFields[] = {
    {"TestEdit", 101, "", 5, 5, 60, 12, kTab},
    {"TestEdit", 102, "", 5, 20, 60, 12, kTab},
    {"TestEdit", 103, "", 5, 35, 60, 12, kTab},
    {"TestButton", 110, "A", 80, 5, 40, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {"TestButton", 111, "B", 80, 17, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"TestButton", 112, "C", 80, 29, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"TestButton", 113, "D", 80, 41, 40, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {"TestButton", 120, "Check", 80, 55, 40, 10, kTab | WS_GROUP | BS_AUTOCHECKBOX},
    {"LISTBOX", 130, "", 5, 50, 60, 30, kTab | WS_BORDER},
    {"COMBOBOX", 131, "", 130, 5, 60, 40, kTab | CBS_DROPDOWNLIST},
    {"COMBOBOX", 132, "", 130, 25, 60, 40, kTab | CBS_DROPDOWN},
    {"TestButton", 1, "OK", 130, 60, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"TestButton", 2, "Cancel", 130, 77, 50, 14, kTab},
};
const DialogTemplate kExchange = dlgtest::make_template(kFields);

// Gives each test a freshly created dialog of the template above, its list and combos filled. The
// tests put text or states into the controls, run a DataExchange on hwnd() and then look at the
// variable, the controls and the recorded message boxes.
class DialogExchange : public dlgtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Failure boxes carry the application title as their caption, and the range test compares
        // it with this text.
        set_app_title("Exchange Test");
        dlg_ = std::make_unique<LogDialog>(kExchange);
        // A fatal failure here keeps the test body from running, which matters because the helpers
        // below dereference dlg_.
        ASSERT_TRUE(dlg_->create());
        // The entries get the indexes 0, 1 and 2 in this order. "Alpha" is also the beginning of
        // "Alphabet", so a lookup that accepts a prefix can be told from an exact one.
        for (const char* item : {"Alpha", "Alphabet", "Beta"}) {
            send_dlg_item_message(hwnd(), 130, LB_ADDSTRING, 0, reinterpret_cast<LParam>(item));
            send_dlg_item_message(hwnd(), 131, CB_ADDSTRING, 0, reinterpret_cast<LParam>(item));
            send_dlg_item_message(hwnd(), 132, CB_ADDSTRING, 0, reinterpret_cast<LParam>(item));
        }
    }
    void TearDown() override {
        // The dialog goes before the base class tears down what it was created on, the reverse of
        // the order in SetUp.
        dlg_.reset();
        set_app_title("");
        DialogTest::TearDown();
    }
    Hwnd hwnd() const { return dlg_->hwnd(); }
    // Reaches the object behind the control, so that a test can read what the window functions do
    // not return, such as the typing limit or the selection last set.
    StandInEdit* edit(uint32_t id) const { return object_of<StandInEdit>(hwnd(), id); }
    StandInButton* button(uint32_t id) const { return object_of<StandInButton>(hwnd(), id); }
    // The message has to suit the control: LB_GETCURSEL for 130, CB_GETCURSEL for the combos. The
    // cast turns the result for "nothing selected" into a plain -1.
    int32_t selection(uint32_t id, Uint get_message) const {
        return static_cast<int32_t>(send_dlg_item_message(hwnd(), id, get_message));
    }
    // The message of the one box shown, or "" without one; forgets it.
    std::string shown_message() {
        const auto& shown = plat::testing::shown_message_boxes();
        // The text is copied before the record is cleared, since shown refers to that record. Two
        // boxes give "" and also fail the expectation below, so a second message cannot pass
        // unnoticed.
        std::string text = shown.size() == 1 ? shown[0].text : std::string();
        EXPECT_LE(shown.size(), 1u);
        plat::testing::clear_shown_message_boxes();
        return text;
    }

    std::unique_ptr<LogDialog> dlg_;
};

TEST_F(DialogExchange, IntegersAreReadStrictly) {
    constexpr const char* kNotWhole = "Enter a whole number.";
    // Whole, but beyond 32 bits: the field names the numbers it holds.
    constexpr const char* kBeyond = "Enter a whole number from -2147483648 to 2147483647.";
    // Where refusal is set, the value column is not used. The limits are tried from both sides:
    // 2147483647 is taken and 2147483648 refused with the message that names the range, while text
    // that is no whole number at all gets the plain one.
    const struct {
        const char* text;
        int32_t value;
        const char* refusal;  // nullptr where the text is taken
    } cases[] = {
        {"42", 42, nullptr},           {"  -17  ", -17, nullptr},      {"+8", 8, nullptr},
        {"\t5\t", 5, nullptr},         {"007", 7, nullptr},            {"2147483647", 2147483647, nullptr},
        {"-2147483648", INT32_MIN, nullptr},
        {"", 0, kNotWhole},            {"   ", 0, kNotWhole},           {"12abc", 0, kNotWhole},
        {"1 2", 0, kNotWhole},         {"- 3", 0, kNotWhole},          {"+-3", 0, kNotWhole},
        {"0x10", 0, kNotWhole},        {"1.0", 0, kNotWhole},          {"1,000", 0, kNotWhole},
        {"2147483648", 0, kBeyond},    {"-2147483649", 0, kBeyond},    {"99999999999", 0, kBeyond},
        {" +99999999999999999999999 ", 0, kBeyond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        set_dlg_item_text(hwnd(), 101, c.text);
        // No row reads as 99, so finding it afterwards proves that a refused text left the
        // variable alone.
        int32_t value = 99;
        DataExchange dx(hwnd(), true);
        dx.integer(101, value);
        // Called after a refusal too: a commit on a failed exchange must store nothing.
        dx.commit();
        EXPECT_EQ(dx.failed(), c.refusal != nullptr);
        EXPECT_EQ(value, c.refusal ? 99 : c.value);
        // Reading the message also empties the record, so the next row starts without a box.
        EXPECT_EQ(shown_message(), c.refusal ? c.refusal : "");
    }
}

TEST_F(DialogExchange, NumbersAreReadStrictlyInTheCLocale) {
    // The decimal sign is a point, so "1,5" is refused. So are "inf", "nan" and "0x1p3", which
    // strtod would accept, and "1e999", which is too large for a double. A digit on one side of
    // the point is enough: ".5" and "5." pass, "." does not.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},   {" -2e3 ", true, -2000}, {".5", true, 0.5},   {"5.", true, 5},
        {"+0.25", true, 0.25}, {"3E-2", true, 0.03},   {"12", true, 12},
        {"1,5", false, 0},    {"", false, 0},          {".", false, 0},     {"1e", false, 0},
        {"e5", false, 0},     {"1.5.2", false, 0},     {"inf", false, 0},   {"nan", false, 0},
        {"0x1p3", false, 0},  {"1e999", false, 0},     {"2 x", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        set_dlg_item_text(hwnd(), 102, c.text);
        // None of the accepted texts gives -1, so it marks a variable that was not written.
        double value = -1;
        DataExchange dx(hwnd(), true);
        dx.number(102, value);
        dx.commit();
        EXPECT_EQ(!dx.failed(), c.ok);
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -1);
        EXPECT_EQ(shown_message(), c.ok ? "" : "Enter a number.");
    }
}

TEST_F(DialogExchange, RangeAndLengthFailuresShowTheLayersTexts) {
    // Each row brings its own exchange call, because the reader and its limits differ. Both limits
    // belong to the range: 99 passes for 1 to 99 and 2.5 for 0.25 to 2.5. Text that is not a
    // number gets the plain message even when a range is given, but 99999999999 is a whole number
    // and so gets the range message.
    const struct {
        const char* name;
        uint32_t id;
        const char* text;
        std::function<void(DataExchange&)> exchange;
        const char* message;  // "" when it passes
    } cases[] = {
        {"below the range", 101, "0", [](DataExchange& dx) { int32_t v = 5; dx.integer(101, v, 1, 99); },
         "Enter a whole number from 1 to 99."},
        {"above the range", 101, "100", [](DataExchange& dx) { int32_t v = 5; dx.integer(101, v, 1, 99); },
         "Enter a whole number from 1 to 99."},
        {"on the edges", 101, "99", [](DataExchange& dx) { int32_t v = 5; dx.integer(101, v, 1, 99); }, ""},
        {"not a number at all", 101, "x", [](DataExchange& dx) { int32_t v = 5; dx.integer(101, v, 1, 99); },
         "Enter a whole number."},
        {"whole, beyond 32 bits", 101, "99999999999", [](DataExchange& dx) { int32_t v = 5; dx.integer(101, v, 1, 99); },
         "Enter a whole number from 1 to 99."},
        {"negative range", 101, "-3", [](DataExchange& dx) { int32_t v = 5; dx.integer(101, v, -10, -5); },
         "Enter a whole number from -10 to -5."},
        {"number outside", 102, "3", [](DataExchange& dx) { double v = 1; dx.number(102, v, 0.25, 2.5); },
         "Enter a number from 0.25 to 2.5."},
        {"number inside", 102, "2.5", [](DataExchange& dx) { double v = 1; dx.number(102, v, 0.25, 2.5); }, ""},
        {"too long", 103, "abcd", [](DataExchange& dx) { std::string v; dx.text(103, v, 3); },
         "Enter no more than 3 characters."},
        {"just fits", 103, "abc", [](DataExchange& dx) { std::string v; dx.text(103, v, 3); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus starts on the OK button, so finding it on the field later proves that the
        // failure moved it there.
        set_focus(get_dlg_item(hwnd(), 1));
        // A start of -2 differs from the 0 expected below, so the check cannot pass on a value
        // left over from the row before.
        edit(c.id)->selection_start = -2;
        set_dlg_item_text(hwnd(), c.id, c.text);
        DataExchange dx(hwnd(), true);
        // No commit() follows, and none may be added as the rows stand: v is a local of the lambda
        // and is gone when this call returns, so a value stored later would have no variable to go
        // to.
        c.exchange(dx);
        EXPECT_EQ(dx.failed(), *c.message != '\0');
        if (!dx.failed()) {
            EXPECT_EQ(shown_message(), "");
            continue;
        }
        // This has to be a copy, taken first: shown_message() on the next line clears the record
        // it comes from. With no box recorded, at(0) throws instead of reading past the end.
        const plat::testing::ShownMessageBox box = plat::testing::shown_message_boxes().at(0);
        EXPECT_EQ(shown_message(), c.message);
        EXPECT_EQ(box.caption, "Exchange Test") << "the application title";
        EXPECT_EQ(box.owner, hwnd());
        EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(get_focus(), get_dlg_item(hwnd(), c.id)) << "the focus goes back to the field";
        // Start 0 with end -1 is how an edit control is told to select its whole text.
        EXPECT_EQ(edit(c.id)->selection_start, 0);
        EXPECT_EQ(edit(c.id)->selection_end, -1) << "with its text selected";
    }
}

TEST_F(DialogExchange, MessagesPassThroughTheTranslationHookBeforeTheirValuesAreFilledIn) {
    // The hook is given the text with %1 and %2 still in it, so one entry serves every range. Here
    // "Zahl von %1 bis %2!" comes back and is then filled in with 10 and 20. Other texts are
    // returned unchanged.
    set_layer_text_translator([](const std::string& text) {
        return text == "Enter a whole number from %1 to %2." ? std::string("Zahl von %1 bis %2!") : text;
    });
    set_dlg_item_text(hwnd(), 101, "500");
    DataExchange dx(hwnd(), true);
    int32_t v = 0;
    dx.integer(101, v, 10, 20);
    // The hook is shared by the whole process, so it is removed before the checks and later tests
    // get the untranslated messages. The box has been recorded by then.
    set_layer_text_translator(nullptr);
    EXPECT_EQ(shown_message(), "Zahl von 10 bis 20!");
}

// A dialog naming several fields, as a program's dialog would.
class FieldsDialog : public LogDialog {
public:
    using LogDialog::LogDialog;
    std::string name = "old";
    int32_t count = 5;
    double rate = 1.5;
    int32_t colour = 1;
    int32_t checked = 0;
    // Serves both directions, loading and saving, depending on dx. The order matters to the tests:
    // name is read before count, the field they make fail, and rate, colour and checked come after
    // it.
    void do_data_exchange(DataExchange& dx) override {
        dx.text(103, name, 10);
        dx.integer(101, count, 1, 99);
        dx.number(102, rate);
        // Names the first button of the group, and colour is the position counted from there: 0 is
        // 110, 1 is 111, 2 is 112.
        dx.radio(110, colour);
        dx.check(120, checked);
    }
};

TEST_F(DialogExchange, AFailureSavesNothingAndStopsThePass) {
    // A second dialog beside the fixture's own, so the calls below go through dlg.hwnd() and not
    // hwnd().
    FieldsDialog dlg(kExchange);
    ASSERT_TRUE(dlg.create());
    ASSERT_TRUE(dlg.update_data(false));
    EXPECT_EQ(get_dlg_item_text(dlg.hwnd(), 103), "old");
    EXPECT_EQ(get_dlg_item_text(dlg.hwnd(), 101), "5");
    EXPECT_EQ(get_dlg_item_text(dlg.hwnd(), 102), "1.5");
    EXPECT_EQ(object_of<StandInEdit>(dlg.hwnd(), 103)->limit, 10u) << "loading limits the typing";

    // 103 is valid and is read first, 101 is out of range and stops the pass. The text put into
    // 102 would be refused as well, so a pass that went on would show a second box and
    // shown_message() would report it.
    set_dlg_item_text(dlg.hwnd(), 103, "new");
    set_dlg_item_text(dlg.hwnd(), 101, "500");
    set_dlg_item_text(dlg.hwnd(), 102, "not read");
    check_radio_button(dlg.hwnd(), 110, 112, 112);
    wintest::message_log().clear();
    EXPECT_FALSE(dlg.update_data(true));
    EXPECT_EQ(dlg.name, "old") << "a field read before the failure is not stored";
    EXPECT_EQ(dlg.count, 5);
    EXPECT_EQ(dlg.colour, 1);
    EXPECT_EQ(shown_message(), "Enter a whole number from 1 to 99.") << "only the first failure shows";

    // Just the two bad fields are mended. 103 still holds "new" and 112 is still checked, so the
    // second pass stores those along with the rest, and colour becomes 2.
    set_dlg_item_text(dlg.hwnd(), 101, "7");
    set_dlg_item_text(dlg.hwnd(), 102, "2.25");
    check_dlg_button(dlg.hwnd(), 120, 1);
    EXPECT_TRUE(dlg.update_data(true));
    EXPECT_EQ(dlg.name, "new");
    EXPECT_EQ(dlg.count, 7);
    EXPECT_DOUBLE_EQ(dlg.rate, 2.25);
    EXPECT_EQ(dlg.colour, 2);
    EXPECT_EQ(dlg.checked, 1);
}

TEST_F(DialogExchange, OkKeepsTheDialogOpenUntilEveryFieldPasses) {
    FieldsDialog dlg(kExchange);
    std::vector<int> steps;
    dlg.on_init = [&](LogDialog& d) {
        // do_modal() does not return until the dialog ends, so the steps are started by a message
        // posted to the dialog itself. Being posted, it is handled after the initialisation is
        // over.
        post_message(d.hwnd(), WM_USER + 1);
        return d.Dialog::on_init_dialog();
    };
    dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
        // Returning false leaves the other messages to their usual handling, including the
        // WM_COMMAND sent below.
        if (m != WM_USER + 1) return false;
        set_dlg_item_text(dlg.hwnd(), 101, "0");
        // Sent rather than posted: the OK has been dealt with when the call returns, so the next
        // lines see its outcome. 0 lies below the range 1 to 99 and is refused, and the 12 set
        // afterwards passes and closes the dialog.
        send_message(dlg.hwnd(), WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(is_window_visible(dlg.hwnd())) << "still open after the failure";
        EXPECT_EQ(get_focus(), get_dlg_item(dlg.hwnd(), 101));
        set_dlg_item_text(dlg.hwnd(), 101, "12");
        send_message(dlg.hwnd(), WM_COMMAND, IDOK, 0);
        return true;
    };
    EXPECT_EQ(dlg.do_modal(), IDOK);
    EXPECT_EQ(dlg.count, 12);
    // The one box comes from the first OK. The second must not add another.
    EXPECT_EQ(plat::testing::shown_message_boxes().size(), 1u);
}

TEST_F(DialogExchange, RadioGroupsReadMinusOneWhenNoneIsChecked) {
    const struct {
        const char* name;
        int32_t load;
        std::vector<int> states;  // 110, 111, 112, then 113 of the next group
    } loads[] = {
        {"third", 2, {0, 0, 1, 1}},
        {"none", -1, {0, 0, 0, 1}},
        {"beyond the group", 3, {0, 0, 0, 1}},
    };
    // 111 and 113 are checked before the load. Clearing 111 shows that the group was really set,
    // and 113 must keep its check. Index 3 would land on 113 if the group were counted too far, so
    // instead it leaves the group with nothing checked, just as -1 does.
    for (const auto& c : loads) {
        SCOPED_TRACE(c.name);
        check_radio_button(hwnd(), 110, 112, 111);
        check_dlg_button(hwnd(), 113, 1);
        int32_t index = c.load;
        // A load acts on the controls at once and needs no commit().
        DataExchange(hwnd(), false).radio(110, index);
        std::vector<int> states;
        for (uint32_t id : {110u, 111u, 112u, 113u}) states.push_back(button(id)->check);
        EXPECT_EQ(states, c.states) << "the next group is left alone";
    }
    const struct {
        uint32_t checked;  // 0: none
        int32_t index;
    } saves[] = {{0, -1}, {110, 0}, {112, 2}, {113, -1}};
    for (const auto& c : saves) {
        SCOPED_TRACE(c.checked);
        // The range runs to 113 on purpose, across the group border, so that 113 can be the one
        // button checked. An id of 0 matches none of them and clears all four.
        check_radio_button(hwnd(), 110, 113, c.checked);
        // 77 is not a possible result, so a -1 found afterwards was really stored.
        int32_t index = 77;
        DataExchange dx(hwnd(), true);
        dx.radio(110, index);
        dx.commit();
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(DialogExchange, ChecksListsAndCombos) {
    // 2 is the indeterminate state. The load hands it on as it is, although 120 has the two-state
    // style.
    int32_t state = 2;
    int32_t list_index = 1;
    int32_t combo_index = 2;
    std::string list_text = "Alphabet";
    std::string typed = "typed";
    DataExchange load(hwnd(), false);
    load.check(120, state);
    load.list_index(130, list_index);
    load.combo_index(131, combo_index);
    load.combo_text(132, typed);
    EXPECT_EQ(button(120)->check, 2);
    EXPECT_EQ(selection(130, LB_GETCURSEL), 1);
    EXPECT_EQ(selection(131, CB_GETCURSEL), 2);
    EXPECT_EQ(get_dlg_item_text(hwnd(), 132), "typed") << "a drop-down takes the text as typed";

    const struct {
        const char* text;
        int32_t selection;
    } list_texts[] = {{"Alphabet", 1}, {"Beta", 2}, {"Alp", -1}, {"", -1}};
    // The order of the rows counts: "Beta" leaves entry 2 selected, so "Alp" has to take the
    // selection away and not merely fail to find an entry. A prefix search would have chosen
    // "Alpha".
    for (const auto& c : list_texts) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        DataExchange(hwnd(), false).combo_text(131, text);
        EXPECT_EQ(selection(131, CB_GETCURSEL), c.selection) << "a drop-down list selects only the exact entry";
    }

    // The controls are now set to values that differ from the variables, so each one checked below
    // must have been written by the save. -1 takes the selection away from the list.
    send_dlg_item_message(hwnd(), 130, LB_SETCURSEL, static_cast<WParam>(-1));
    send_dlg_item_message(hwnd(), 131, CB_SETCURSEL, 0);
    button(120)->check = 0;
    set_dlg_item_text(hwnd(), 132, "other");
    DataExchange save(hwnd(), true);
    save.check(120, state);
    save.list_index(130, list_index);
    save.combo_index(131, combo_index);
    // Reads the same combo as the line above, once as the index 0 and once as its text "Alpha".
    save.combo_text(131, list_text);
    save.combo_text(132, typed);
    save.commit();
    EXPECT_EQ(state, 0);
    EXPECT_EQ(list_index, -1);
    EXPECT_EQ(combo_index, 0);
    EXPECT_EQ(list_text, "Alpha");
    EXPECT_EQ(typed, "other");
}

// The item function takes what the strict reader refuses: it skips leading blanks, reads digits
// and stops at the first other character, so "12 34" gives 12. Without digits, or with a number
// that does not fit, it gives 0 and sets translated to false.
TEST_F(DialogExchange, GetDlgItemIntReadsLeniently) {
    const struct {
        const char* text;
        bool is_signed;
        // The result is unsigned even for signed reading, so a negative number comes back as its
        // bit pattern: -17 is 4294967279.
        uint32_t value;
        bool translated;
    } cases[] = {
        {"42", true, 42, true},
        {"  -17xyz", true, static_cast<uint32_t>(-17), true},
        {"\t+5 apples", true, 5, true},
        {"12 34", true, 12, true},
        {"-2147483648", true, 0x80000000u, true},
        {"2147483648", true, 0, false},
        {"4294967295", false, 4294967295u, true},
        {"4294967296", false, 0, false},
        {"-17", false, 0, false},
        {"abc", true, 0, false},
        {"", true, 0, false},
        {"-", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        set_dlg_item_text(hwnd(), 101, c.text);
        // Starts as the opposite of what is expected, so the check fails unless the function
        // writes the flag.
        bool translated = !c.translated;
        EXPECT_EQ(get_dlg_item_int(hwnd(), 101, &translated, c.is_signed), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    bool translated = true;
    EXPECT_EQ(get_dlg_item_int(hwnd(), 999, &translated, true), 0u) << "no such control";
    EXPECT_FALSE(translated);
}

TEST_F(DialogExchange, ItemTextsNumbersAndButtonStates) {
    // The same 32 bits are written twice: read as signed they are -1, as unsigned 4294967295.
    set_dlg_item_int(hwnd(), 101, 0xFFFFFFFFu, true);
    EXPECT_EQ(get_dlg_item_text(hwnd(), 101), "-1");
    set_dlg_item_int(hwnd(), 101, 0xFFFFFFFFu, false);
    EXPECT_EQ(get_dlg_item_text(hwnd(), 101), "4294967295");

    // Four bytes hold three characters and the terminator, so "4294967295" is cut to "429" and the
    // result 3 does not count the terminator. The x's make a missing terminator visible.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(get_dlg_item_text(hwnd(), 101, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "429");
    // A control that does not exist still leaves a terminated, empty string, not the "429" from
    // before.
    EXPECT_EQ(get_dlg_item_text(hwnd(), 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");

    check_radio_button(hwnd(), 110, 112, 111);
    EXPECT_EQ(get_checked_radio_button(hwnd(), 110, 112), 111u);
    EXPECT_EQ(is_dlg_button_checked(hwnd(), 110), 0u);
    EXPECT_EQ(is_dlg_button_checked(hwnd(), 111), 1u);
    check_radio_button(hwnd(), 110, 112, 0);
    EXPECT_EQ(get_checked_radio_button(hwnd(), 110, 112), 0u);
    EXPECT_TRUE(wintest::logged({WM_COMMAND}).empty()) << "setting states notifies nothing";
}

}  // namespace
