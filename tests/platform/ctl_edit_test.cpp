// Edits: what typing may add, texts and positions of multi-line edits (CR LF), and the edit
// messages programs use.
#include <cstring>
#include "ctl_test_util.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

// With the window active Qt hands keys to the edit's widget; without, the layer does.
class Edits : public ControlTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base set-up comes first; the parameter then decides whether the window is activated, so
    // one test body covers both key paths.
    void SetUp() override {
        ControlTest::SetUp();
        if (GetParam()) activate();
    }
    // Makes an edit with id 50 and gives it the focus. type and key name no window, so their input
    // goes to the edit made last.
    Hwnd edit(uint32_t style, int width = 120, int height = 22, const char* text = "") {
        const Hwnd h = make("EDIT", style, 10, 10, width, height, 50, text);
        set_focus(h);
        return h;
    }
    // Drains the pending events after the press, so a caller can check the text as soon as this
    // returns.
    static void key(uint32_t vk) {
        plat::testing::key_press(vk);
        plat::testing::process_pending();
    }
    // The program's way in, as against type and key. Tests compare the two to show which rules
    // bind the user alone.
    static void set(Hwnd h, const char* text) { send_message(h, WM_SETTEXT, 0, reinterpret_cast<LParam>(text)); }
};

TEST_P(Edits, WithoutAutoScrollTypingStopsAtTheVisibleWidth) {
    struct Case {
        uint32_t style;
        bool all_typed;
    };
    // The third case has no border either: what stops the typing is the missing ES_AUTOHSCROLL,
    // not the border.
    const Case cases[] = {{WS_BORDER, false}, {WS_BORDER | ES_AUTOHSCROLL, true}, {0, false}};
    const char* typed = "WWWWWWWWWWWWWWWWWWWW";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const Hwnd h = edit(c.style, 80);
        type(typed);
        const std::string got = get_window_text(h);
        if (c.all_typed) {
            EXPECT_EQ(got, typed);
        } else {
            // An edit that took nothing at all would also be shorter than what was typed, so an
            // empty text has to fail here.
            ASSERT_FALSE(got.empty());
            EXPECT_LT(got.size(), std::strlen(typed));
            // What was refused would not have fitted: the text plus one more W is too wide.
            const Hdc dc = get_dc(0);
            Size with_one_more;
            const std::string longer = got + "W";
            get_text_extent_point(dc, longer.c_str(), static_cast<int32_t>(longer.size()), with_one_more);
            release_dc(0, dc);
            // The field is 80 wide; the 8 is slack for what the edit keeps free at its sides, so
            // the longer text need only exceed 72 pixels.
            EXPECT_GT(with_one_more.cx, 80 - 8);
            // A text set by the program is not held to the width.
            set(h, typed);
            EXPECT_EQ(get_window_text(h), typed);
        }
        destroy_window(h);
    }
}

TEST_P(Edits, TheLimitHoldsForTypingNotForTheProgram) {
    const Hwnd h = edit(WS_BORDER | ES_AUTOHSCROLL);
    send_message(h, EM_LIMITTEXT, 3);
    EXPECT_EQ(send_message(h, EM_GETLIMITTEXT), 3);
    type("abcd");
    EXPECT_EQ(get_window_text(h), "abc");
    set(h, "abcdef");
    // Six bytes stay although the limit of 3 is still set.
    EXPECT_EQ(get_window_text(h), "abcdef");
    // Making this edit moves the focus, so the typing below no longer reaches h. Return breaks the
    // line even without ES_WANTRETURN, because the key goes to the edit and no dialog is asked
    // first.
    const Hwnd multi = edit(WS_BORDER | ES_MULTILINE);
    send_message(multi, EM_LIMITTEXT, 4);
    type("ab");
    key(VK_RETURN);  // CR LF: four bytes
    type("c");
    // The limit counts the line break as two: 2 + 2 reaches 4 exactly, so the break is taken and
    // the c is refused.
    EXPECT_EQ(get_window_text(multi), "ab\r\n");
}

// A key the field cannot take is refused aloud; one it takes, over a selection too, is not.
TEST_P(Edits, EveryCharacterTheFieldRefusesBeeps) {
    const struct {
        const char* name;
        uint32_t style;
        int32_t limit;  // 0: none set
        const char* start;
        const char* typed;
        // Null where the outcome depends on the font's width. The loop then works out the expected
        // beeps from the text, and the -1 in beeps is not read.
        const char* result;
        int beeps;
    } cases[] = {
        {"wider than the field", WS_BORDER, 0, "", "WWWWWWWWWWWWWWWWWWWW", nullptr, -1},
        {"beyond the limit", WS_BORDER | ES_AUTOHSCROLL, 3, "", "abcd", "abc", 1},
        {"over a whole selection at the limit", WS_BORDER | ES_AUTOHSCROLL, 3, "abc", "x", "x", 0},
        {"no digit in a number field", WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 0, "", "a1b2", "12", 2},
        {"everything taken", WS_BORDER | ES_AUTOHSCROLL, 0, "", "abc", "abc", 0},
        {"a line break beyond a multi-line limit", WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 3, "", "ab\r", "ab", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Hwnd h = edit(c.style, 80, (c.style & ES_MULTILINE) ? 60 : 22);
        if (c.limit > 0) send_message(h, EM_LIMITTEXT, static_cast<WParam>(c.limit));
        set(h, c.start);
        // Selects the whole start text. At a limit of 3 with "abc" selected, typing x leaves 3 - 3
        // + 1 = 1 byte, so it must be taken without a beep.
        send_message(h, EM_SETSEL, 0, -1);
        // The counter is not reset between cases, so each case compares against its value before
        // typing.
        const int before = plat::testing::beep_count();
        for (const char* p = c.typed; *p; ++p) {
            // Return goes in as a key press. With "ab" and a limit of 3 the break would need 2 + 2
            // = 4 bytes, so it is refused whole, with one beep and no lone CR left behind.
            if (*p == '\r') {
                key(VK_RETURN);
            } else {
                type(std::string(1, *p).c_str());
            }
        }
        const std::string got = get_window_text(h);
        const int beeps = plat::testing::beep_count() - before;
        if (c.result) {
            EXPECT_EQ(got, c.result);
            EXPECT_EQ(beeps, c.beeps);
        } else {
            // Each W that did not fit beeped.
            ASSERT_FALSE(got.empty());
            // One beep for each character missing: if 6 of the 20 had fitted, 14 beeps would be
            // due.
            EXPECT_EQ(beeps, static_cast<int>(std::strlen(c.typed) - got.size()));
            EXPECT_GT(beeps, 0);
        }
        destroy_window(h);
    }
}

TEST_P(Edits, MultiLineTextsReadBackWithCrLfAndPositionsCountBoth) {
    const Hwnd h = edit(WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 150, 80);
    set(h, "one\r\ntwo\nthree");
    EXPECT_EQ(get_window_text(h), "one\r\ntwo\r\nthree");
    // 3 + 2 + 3 + 2 + 5 = 15: the lone LF of the input counts as two once it is stored as a full
    // line break.
    EXPECT_EQ(get_window_text_length(h), 15);
    EXPECT_EQ(send_message(h, EM_GETLINECOUNT), 3);

    struct Line {
        int line;
        LResult index;
        LResult length;
    };
    for (const Line& l : {Line{0, 0, 3}, Line{1, 5, 3}, Line{2, 10, 5}, Line{3, -1, 0}}) {
        SCOPED_TRACE(l.line);
        EXPECT_EQ(send_message(h, EM_LINEINDEX, static_cast<WParam>(l.line)), l.index);
        if (l.index >= 0) {
            // EM_LINELENGTH takes a character position, not a line number, which is why the index
            // found above is passed.
            EXPECT_EQ(send_message(h, EM_LINELENGTH, static_cast<WParam>(l.index)), l.length);
            EXPECT_EQ(send_message(h, EM_LINEFROMCHAR, static_cast<WParam>(l.index)), l.line);
        }
    }

    // Positions 5 to 8 cover "two", the end being exclusive.
    send_message(h, EM_SETSEL, 5, 8);
    uint32_t start = 0;
    uint32_t end = 0;
    // The selection comes back twice: packed into the result, start in the low word, and through
    // the two pointers.
    EXPECT_EQ(send_message(h, EM_GETSEL, reinterpret_cast<WParam>(&start), reinterpret_cast<LParam>(&end)),
              LResult(make_long(5, 8)));
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 8u);
    send_message(h, EM_REPLACESEL, 0, reinterpret_cast<LParam>("2\r\n2"));
    EXPECT_EQ(get_window_text(h), "one\r\n2\r\n2\r\nthree");

    // EM_GETLINE: the buffer's first word is its size; no terminator is added.
    char line[8];
    // The filler shows where the edit stopped writing: the fourth byte must still be # after three
    // were copied.
    std::memset(line, '#', sizeof line);
    const uint16_t size = 3;
    // Copied bytewise because a char array need not be aligned for a 16-bit store.
    std::memcpy(line, &size, sizeof size);
    EXPECT_EQ(send_message(h, EM_GETLINE, 3, reinterpret_cast<LParam>(line)), 3);
    EXPECT_EQ(std::string(line, 4), "thr#");

    // Typed line breaks read back as CR LF too.
    set(h, "");
    type("a");
    key(VK_RETURN);
    type("b");
    EXPECT_EQ(get_window_text(h), "a\r\nb");
}

TEST_P(Edits, KeysWithoutACharacterEditFromWmKeyDown) {
    const Hwnd h = edit(WS_BORDER | ES_AUTOHSCROLL);
    type("abc");
    key(VK_BACK);
    EXPECT_EQ(get_window_text(h), "ab");
    key(VK_HOME);
    // Home put the caret before the a, so Delete removes that one. The caret stays at 0, and the x
    // sent below lands in front of the b.
    key(VK_DELETE);
    EXPECT_EQ(get_window_text(h), "b");
    // A character sent by the program is typed like the user's.
    send_message(h, WM_CHAR, 'x');
    EXPECT_EQ(get_window_text(h), "xb");
    // Tab is no edit's business.
    key(VK_TAB);
    EXPECT_EQ(get_window_text(h), "xb");
    EXPECT_EQ(get_focus(), h);
}

TEST_P(Edits, StylesShapeWhatTypingAdds) {
    struct Case {
        uint32_t style;
        const char* typed;
        const char* result;
    };
    // The ES_UPPERCASE row types an accented letter as the two bytes c3 a9 and reads back the
    // single byte c9, its capital in Windows-1252, so case conversion must reach beyond ASCII.
    const Case cases[] = {
        {ES_NUMBER, "a1b2", "12"},
        {ES_UPPERCASE, "abC\xc3\xa9", "ABC\xc9"},
        {ES_LOWERCASE, "AbC", "abc"},
        {ES_READONLY, "abc", ""},
        {0, "caf\xc3\xa9 \xe2\x82\xac", "caf\xe9 \x80"},  // UTF-8 typed, Windows-1252 read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const Hwnd h = edit(WS_BORDER | ES_AUTOHSCROLL | c.style);
        type(c.typed);
        EXPECT_EQ(get_window_text(h), c.result);
        destroy_window(h);
    }
}

TEST_P(Edits, SelectionModifyAndUndo) {
    const Hwnd h = edit(WS_BORDER | ES_AUTOHSCROLL, 150, 22, "hello");
    // Text given at creation does not count as a modification.
    EXPECT_EQ(send_message(h, EM_GETMODIFY), 0);
    send_message(h, EM_SETSEL, 0, -1);
    // An end of -1 means the end of the text, so it reads back as 5.
    EXPECT_EQ(send_message(h, EM_GETSEL), LResult(make_long(0, 5)));
    type("j");
    EXPECT_EQ(get_window_text(h), "j");
    EXPECT_EQ(send_message(h, EM_GETMODIFY), 1);
    EXPECT_EQ(send_message(h, EM_CANUNDO), 1);
    // One undo takes back both halves of the typing: the j goes and the selected text it replaced
    // returns.
    EXPECT_EQ(send_message(h, EM_UNDO), 1);
    EXPECT_EQ(get_window_text(h), "hello");
    // start -1 drops the selection and leaves the caret.
    send_message(h, EM_SETSEL, 1, 3);
    send_message(h, EM_SETSEL, static_cast<WParam>(-1), 0);
    // The selection was 1 to 3, so the caret that remains is at 3.
    EXPECT_EQ(send_message(h, EM_GETSEL), LResult(make_long(3, 3)));
    // WM_SETTEXT leaves the edit unmodified, and no text of the program's is cut.
    set(h, "new");
    EXPECT_EQ(send_message(h, EM_GETMODIFY), 0);
    // Longer than a signed 16-bit length can express (32,767).
    const std::string long_text(40000, 'x');
    set(h, long_text.c_str());
    EXPECT_EQ(get_window_text_length(h), 40000);
}

TEST_P(Edits, AMultiLineEditLeavesTheDialogItsKeys) {
    struct Case {
        uint32_t style;
        uint32_t vk;
        bool wants_all;
    };
    const Case cases[] = {
        {ES_MULTILINE, VK_RETURN, false}, {ES_MULTILINE | ES_WANTRETURN, VK_RETURN, true},
        {ES_MULTILINE, VK_ESCAPE, false}, {ES_MULTILINE, VK_TAB, false},
        {ES_MULTILINE, 'A', true},        {ES_AUTOHSCROLL, 'A', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        const Hwnd h = edit(WS_BORDER | c.style, 120, 60);
        // The virtual key in question travels in wParam, and the answer may differ from key to key
        // for the same edit.
        const LResult code = send_message(h, WM_GETDLGCODE, c.vk);
        // A multi-line edit claims the letter A but leaves Return, Escape and Tab to the dialog;
        // ES_WANTRETURN adds Return. The single-line edit does not claim even the letter, since
        // DLGC_WANTCHARS already covers it.
        EXPECT_EQ((code & DLGC_WANTALLKEYS) != 0, c.wants_all);
        EXPECT_EQ(code & (DLGC_WANTCHARS | DLGC_HASSETSEL), LResult(DLGC_WANTCHARS | DLGC_HASSETSEL));
        destroy_window(h);
    }
}

// Bool gives false and true, so every TEST_P above runs once inactive and once active.
INSTANTIATE_TEST_SUITE_P(ActiveOrNot, Edits, ::testing::Bool());

}  // namespace
