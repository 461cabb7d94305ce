// Dialogs from templates: creation order, the dialog font and its units, initialisation and
// the initial focus, end codes and failed creation.
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>
#include "dlg_test_util.h"
#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"

using namespace plat;
using dlgtest::LogDialog;
using dlgtest::StandInEdit;
using wintest::message_log;

namespace {

// The order is part of the test: a static that is no tab stop, then the edit as first tab stop,
// then the default button. Positions and sizes are in dialog units.
const DialogControl kThreeControls[] = {
    {"TestStatic", -1, "&Name:", 5, 5, 30, 8, WS_VISIBLE},
    {"TestEdit", 101, "abc", 40, 5, 60, 12, WS_VISIBLE | WS_TABSTOP},
    {"TestButton", 1, "OK", 120, 5, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
const DialogTemplate kThree = dlgtest::make_template(kThreeControls);

class DialogCreation : public dlgtest::DialogTest {};

// Names the messages that the order test keeps from the log; any other shows as its number.
std::string message_name(Uint m) {
    switch (m) {
    case WM_CREATE: return "create";
    case WM_SETFONT: return "setfont";
    case WM_INITDIALOG: return "initdialog";
    case WM_PAINT: return "paint";
    case WM_USER + 1: return "posted";
    default: return std::to_string(m);
    }
}

TEST_F(DialogCreation, ControlsComeInTemplateOrderWithTheFontThenInitialisationThenPostsBeforeThePaint) {
    LogDialog dlg(kThree);
    // Starts at 1 so that the check for 0 fails if WM_CREATE never reaches the hook.
    Hwnd children_seen_at_create = 1;
    std::vector<Hwnd> controls;
    Hfont font_at_init = 0;
    Hwnd focus_at_paint = 0;
    StandInEdit* edit = nullptr;
    LParam selection[2] = {0, 0};
    // Answering false leaves the message to the dialog's normal handling. The first paint is the
    // last event of interest, so the state is taken there and the dialog ended. `edit` is set by
    // then, since initialisation comes before painting.
    dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
        if (m == WM_CREATE) children_seen_at_create = get_window(dlg.hwnd(), GW_CHILD);
        if (m == WM_PAINT && focus_at_paint == 0) {
            focus_at_paint = get_focus();
            selection[0] = edit->selection_start;
            selection[1] = edit->selection_end;
            dlg.end_dialog(42);
        }
        return false;
    };
    dlg.on_init = [&](LogDialog& d) {
        // The handles are taken now because the windows are gone once do_modal() returns, while
        // the log is only compared after that. Ids are unsigned, hence the cast of -1.
        controls = {get_dlg_item(d.hwnd(), static_cast<uint32_t>(-1)), get_dlg_item(d.hwnd(), 101),
                    get_dlg_item(d.hwnd(), 1)};
        edit = dlgtest::object_of<StandInEdit>(d.hwnd(), 101);
        font_at_init = d.dialog_font();
        post_message(d.hwnd(), WM_USER + 1);
        // The qualified name runs Dialog's own version rather than an override; its non-zero
        // answer is what moves the focus to the edit.
        return d.Dialog::on_init_dialog();
    };
    ASSERT_EQ(dlg.do_modal(), 42);

    EXPECT_EQ(children_seen_at_create, 0u) << "WM_CREATE comes before any control exists";
    ASSERT_EQ(controls.size(), 3u);
    ASSERT_NE(font_at_init, 0u);
    std::vector<std::string> order;
    Hwnd dialog = 0;
    for (const wintest::Logged& l : message_log()) {
        // The first window created in the log is the dialog, as it exists before its controls.
        if (l.message == WM_CREATE && dialog == 0) dialog = l.hwnd;
        const bool wanted = l.message == WM_CREATE || l.message == WM_SETFONT || l.message == WM_INITDIALOG ||
                            l.message == WM_PAINT || l.message == WM_USER + 1;
        // Only the dialog's own paint counts; when the controls paint is not part of the order.
        if (!wanted || (l.message == WM_PAINT && l.hwnd != dialog)) continue;
        // The number is the window's position in `controls`. A window not found there becomes
        // "control3", which no expected line contains.
        std::string who = l.hwnd == dialog ? "dialog" : "control" + std::to_string(std::find(controls.begin(), controls.end(), l.hwnd) - controls.begin());
        order.push_back(who + " " + message_name(l.message));
        if (l.message == WM_SETFONT) {
            EXPECT_EQ(l.wparam, font_at_init) << who;
            EXPECT_EQ(l.lparam, 0) << who << " is not asked to redraw";
        }
        if (l.message == WM_INITDIALOG) {
            EXPECT_EQ(static_cast<Hwnd>(l.wparam), controls[1]) << "the first tab stop";
        }
        if (l.message == WM_PAINT) break;
    }
    const std::vector<std::string> expected = {
        "dialog create",  "control0 create", "control0 setfont", "control1 create", "control1 setfont",
        "control2 create", "control2 setfont", "dialog initdialog", "dialog posted", "dialog paint",
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(focus_at_paint, controls[1]) << "a non-zero answer focuses the first tab stop";
    EXPECT_EQ(selection[0], 0);
    EXPECT_EQ(selection[1], -1) << "and selects the edit's whole text";
}

TEST_F(DialogCreation, AZeroAnswerLeavesTheFocusWhereInitialisationPutIt) {
    const struct {
        const char* name;
        bool answer;
        uint32_t focused_by_handler;  // 0: none
        uint32_t expected_focus;
        bool edit_selected;
    } cases[] = {
        {"non-zero, nothing focused", true, 0, 101, true},
        {"non-zero after focusing OK", true, 1, 101, true},
        {"zero after focusing OK", false, 1, 1, false},
        {"zero, nothing focused", false, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes any focus left from before, so that "nothing focused" is true at the start of
        // each case.
        set_focus(0);
        LogDialog dlg(kThree);
        // No control has the id 12345, and 0 stands for no focus, so a value that was never set
        // cannot pass for either.
        uint32_t focus_id = 12345;
        bool selected = false;
        dlg.on_init = [&](LogDialog& d) {
            if (c.focused_by_handler) set_focus(get_dlg_item(d.hwnd(), c.focused_by_handler));
            // The message is handled only after the dialog has acted on the answer, so the hook
            // sees the final focus.
            post_message(d.hwnd(), WM_USER + 1);
            return c.answer;
        };
        dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
            if (m != WM_USER + 1) return false;
            const Hwnd f = get_focus();
            focus_id = f ? get_dlg_ctrl_id(f) : 0;
            selected = dlgtest::object_of<StandInEdit>(dlg.hwnd(), 101)->selection_start == 0;
            dlg.end_dialog(1);
            return true;
        };
        EXPECT_EQ(dlg.do_modal(), 1);
        EXPECT_EQ(focus_id, c.expected_focus);
        EXPECT_EQ(selected, c.edit_selected);
    }
}

TEST_F(DialogCreation, EndDialogDuringInitialisationAnswersItsCodeAndTheDialogNeverShows) {
    // -1 is also the answer for a failed creation, and still has to come back as an ordinary code.
    for (int code : {0, 1, 2, -7, 123456, -1}) {
        SCOPED_TRACE(code);
        message_log().clear();
        LogDialog dlg(kThree);
        Hwnd dialog = 0;
        dlg.on_init = [&](LogDialog& d) {
            // Kept for the search in the log, since dlg.hwnd() is 0 after do_modal().
            dialog = d.hwnd();
            d.end_dialog(code);
            // The answer asks for the initial focus although the dialog has already been ended;
            // even so it must not be shown.
            return true;
        };
        EXPECT_EQ(dlg.do_modal(), code);
        EXPECT_EQ(dlg.hwnd(), 0u);
        for (const wintest::Logged& l : wintest::logged({WM_SHOWWINDOW, WM_PAINT})) {
            EXPECT_NE(l.hwnd, dialog) << "message " << l.message;
        }
    }
}

TEST_F(DialogCreation, AnyCodeGivenToEndDialogComesBackFromDoModal) {
    // The last two are the largest and the smallest int, so a code narrowed or given a special
    // meaning on the way would show.
    for (int code : {3, -2, 0x7FFFFFFF, static_cast<int>(0x80000000u)}) {
        SCOPED_TRACE(code);
        LogDialog dlg(kThree);
        // Ending from a posted message means the modal loop is already running, unlike in the test
        // before.
        dlg.on_init = [](LogDialog& d) {
            post_message(d.hwnd(), WM_USER + 1);
            return true;
        };
        dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
            if (m == WM_USER + 1) dlg.end_dialog(code);
            return false;
        };
        EXPECT_EQ(dlg.do_modal(), code);
    }
}

// The first control is valid, so creation fails with one control already made, which then has to
// be cleaned up with the dialog.
const DialogControl kUnknownClassControls[] = {
    {"TestEdit", 101, "", 5, 5, 60, 12, WS_VISIBLE | WS_TABSTOP},
    {"NoSuchClass", 102, "", 5, 25, 60, 12, WS_VISIBLE},
};
const DialogTemplate kUnknownClass = dlgtest::make_template(kUnknownClassControls);

TEST_F(DialogCreation, FailedCreationAnswersMinusOneAndLeavesNoWindowAndTheOwnerEnabled) {
    const Hwnd owner = wintest::make_top();
    const struct {
        const char* name;
        // Each case is a function because the dialogs are built in different ways and must be new,
        // with the owner, when their turn comes.
        std::function<std::unique_ptr<LogDialog>()> make;
    } cases[] = {
        {"no template with that id", [&] { return std::make_unique<LogDialog>(424242, owner); }},
        {"a control of an unknown class", [&] { return std::make_unique<LogDialog>(kUnknownClass, owner); }},
        {"WM_CREATE answers -1",
         [&] {
             auto d = std::make_unique<LogDialog>(kThree, owner);
             d->on_message = [](Uint m, WParam, LParam, LResult* r) {
                 // Answering true makes *r the result of the message, and -1 from WM_CREATE
                 // refuses the window.
                 if (m != WM_CREATE) return false;
                 *r = -1;
                 return true;
             };
             return d;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LogDialog> dlg = c.make();
        bool initialised = false;
        // Sets the flag and answers true in one expression; it must not run for a dialog that was
        // never completed.
        dlg->on_init = [&](LogDialog&) { return initialised = true; };
        EXPECT_EQ(dlg->do_modal(), -1);
        EXPECT_FALSE(initialised);
        EXPECT_EQ(dlg->hwnd(), 0u);
        int tops = 0;
        // The comma counts the window and then answers true, which keeps the enumeration going.
        enum_top_level_windows([&](Hwnd) { return ++tops, true; });
        EXPECT_EQ(tops, 1) << "only the owner is left";
        EXPECT_TRUE(is_window_enabled(owner));
    }
}

// The sample's geometry in stand-in controls: the same dialog units give the same pixels.
const DialogControl kSampleGeometry[] = {
    {"TestEdit", 1001, "", 40, 5, 80, 12, WS_VISIBLE | WS_TABSTOP},
    {"TestButton", 1, "OK", 180, 5, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"TestStatic", 1014, "", -3, 160, 20, 1, WS_VISIBLE},
};
const DialogTemplate kSample = {900, 240, 180, "Units", dlgtest::kDialogStyle, 8, "MS Sans Serif", kSampleGeometry};

TEST_F(DialogCreation, TheDialogFontIsMeasuredAndPlacesEveryControlInPixels) {
    // The expected position depends on the desktop, so its size is fixed here and released again
    // after the dialog.
    plat::testing::set_desktop_size(1024, 768);
    LogDialog dlg(kSample);
    DialogBaseUnits units{0, 0};
    Rect client;
    Rect outer;
    std::vector<Rect> placed;
    Rect mapped{4, 8, 40, 16};
    LogFont font;
    dlg.on_init = [&](LogDialog& d) {
        units = d.base_units();
        get_client_rect(d.hwnd(), &client);
        get_window_rect(d.hwnd(), &outer);
        for (const DialogControl& c : kSampleGeometry) {
            Rect r;
            get_window_rect(get_dlg_item(d.hwnd(), static_cast<uint32_t>(c.id)), &r);
            // get_window_rect answers in screen coordinates. Taking off the screen position of the
            // client area's corner gives places within the dialog.
            Point origin{0, 0};
            client_to_screen(d.hwnd(), &origin);
            placed.push_back(Rect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y});
        }
        map_dialog_rect(d.hwnd(), &mapped);
        get_object(d.dialog_font(), font);
        EXPECT_EQ(static_cast<Hfont>(send_message(d.hwnd(), WM_GETFONT)), d.dialog_font());
        d.end_dialog(0);
        return true;
    };
    dlg.do_modal();
    plat::testing::clear_desktop_size();

    // Pinned for the fonts installed here: the 8-point sans face measures 6 by 13.
    EXPECT_EQ(units.width, 6);
    EXPECT_EQ(units.height, 13);
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign
    // marks a character height rather than a cell height.
    EXPECT_EQ(font.height, -11);
    EXPECT_STREQ(font.face_name, "MS Sans Serif");
    // Across, a unit is a quarter of the base width: 240 * 6 / 4 = 360. Down, it is an eighth of
    // the base height: 180 * 13 / 8 = 292.5, rounded up to 293.
    EXPECT_EQ(client, (Rect{0, 0, 360, 293}));
    EXPECT_EQ(outer.width(), 366) << "a modal frame is 6 wider";
    EXPECT_EQ(outer.height(), 318) << "and 25 higher";
    EXPECT_EQ(outer.left, (1024 - 366) / 2) << "centred on the desktop without an owner";
    EXPECT_EQ(outer.top, (768 - 318) / 2);
    // Position and size are converted separately, with halves rounded away from zero. The static
    // shows it: left is -3 * 6 / 4 = -4.5, so -5, and the width 20 * 6 / 4 = 30 puts the right
    // edge at 25. Converting the right edge itself, 17 * 6 / 4 = 25.5, would give 26.
    const Rect expected[] = {{60, 8, 180, 28}, {270, 8, 345, 31}, {-5, 260, 25, 262}};
    ASSERT_EQ(placed.size(), std::size(expected));
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i], expected[i]) << i;
    // 4 * 6 / 4 = 6, 8 * 13 / 8 = 13, 40 * 6 / 4 = 60 and 16 * 13 / 8 = 26.
    EXPECT_EQ(mapped, (Rect{6, 13, 60, 26}));
}

TEST_F(DialogCreation, DialogColoursAnswerTheStaticsAndFillTheBackground) {
    LogDialog dlg(kThree);
    Colorref text_seen = 0;
    Colorref back_seen = 0;
    Colorref brush_color = 0;
    QTemporaryDir dir;
    const std::string png = dir.filePath(QStringLiteral("dialog.png")).toStdString();
    dlg.on_init = [&](LogDialog& d) {
        post_message(d.hwnd(), WM_USER + 1);
        return true;
    };
    dlg.on_message = [&](Uint m, WParam, LParam, LResult*) {
        if (m != WM_USER + 1) return false;
        const Hdc dc = get_dc(dlg.hwnd());
        // Asks the dialog as a static would when painting. The answer is the background brush, and
        // the text and background colours are left in the device context, so they are read before
        // it is released.
        const auto brush = static_cast<Hbrush>(
            send_message(dlg.hwnd(), WM_CTLCOLORSTATIC, dc, static_cast<LParam>(get_dlg_item(dlg.hwnd(), 101))));
        LogBrush described;
        EXPECT_TRUE(get_object(brush, described));
        brush_color = described.color;
        text_seen = get_text_color(dc);
        back_seen = get_bk_color(dc);
        release_dc(dlg.hwnd(), dc);
        // Saved before end_dialog(), while there is still a window to capture.
        save_window_png(dlg.hwnd(), png.c_str());
        dlg.end_dialog(1);
        return true;
    };
    // The colours are not tied to one dialog object, so they are set before it runs and put back
    // afterwards; otherwise later dialogs would use them too.
    set_dialog_colors(rgb(0, 128, 128), rgb(255, 255, 0));
    dlg.do_modal();
    set_dialog_colors(get_sys_color(COLOR_BTNFACE), get_sys_color(COLOR_BTNTEXT));

    EXPECT_EQ(text_seen, rgb(255, 255, 0));
    EXPECT_EQ(back_seen, rgb(0, 128, 128));
    EXPECT_EQ(brush_color, rgb(0, 128, 128));
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The point is close to the bottom left corner, clear of the controls, which all end within 19
    // units of the top.
    EXPECT_EQ(image.pixelColor(2, image.height() - 2), QColor(0, 128, 128)) << "the background is erased in it";
}

// A program's own edit class, derived from the edit's behaviour, with a handler of its own.
class CountingEdit : public StandInEdit {
public:
    int chars = 0;
    void on_char() { ++chars; }

protected:
    MSGMAP_DECLARE()
};

// Only WM_CHAR is taken here; what the map does not list goes on to StandInEdit.
MSGMAP_BEGIN(CountingEdit, StandInEdit)
    MSG_ENTRY(WM_CHAR, on_char)
MSGMAP_END()

TEST_F(DialogCreation, SubclassDlgItemPutsTheProgramsObjectInFrontOfATemplateControl) {
    LogDialog dlg(kThree);
    ASSERT_TRUE(dlg.create());
    CountingEdit edit;
    const Hwnd control = get_dlg_item(dlg.hwnd(), 101);
    // The failed call must leave `edit` without a window, or the next one could not attach it.
    EXPECT_FALSE(dlg.subclass_dlg_item(999, edit)) << "no such control";
    ASSERT_TRUE(dlg.subclass_dlg_item(101, edit));
    EXPECT_EQ(edit.hwnd(), control);
    EXPECT_EQ(Wnd::from_handle(control), &edit);
    // Control 1 exists, so the refusal is due to the object: it can stand for one window at a
    // time.
    EXPECT_FALSE(dlg.subclass_dlg_item(1, edit)) << "the object has its window already";

    send_message(control, WM_CHAR, 'a', 0);
    EXPECT_EQ(edit.chars, 1) << "its own map sees the control's messages";
    EXPECT_EQ(send_message(control, WM_GETDLGCODE) & DLGC_HASSETSEL, uint32_t{DLGC_HASSETSEL})
        << "its class's defaults answer the rest";
    EXPECT_EQ(get_window_text(control), "abc") << "the control's state stays with its window";

    // The window goes while `edit` is still in scope, so the object can be seen to have let go of
    // its handle.
    destroy_window(dlg.hwnd());
    EXPECT_EQ(edit.hwnd(), 0u) << "the program's object outlives the window and is left to the program";
}

}  // namespace
