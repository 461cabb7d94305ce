// The sample resource file compiled into this test program, read back through the lookups,
// and dialog units turned into pixels.
#include <gtest/gtest.h>
#include <QFile>
#include <string>
#include "plat/control_styles.h"
#include "plat/dialog_units.h"
#include "plat/resource.h"
#include "plat/types.h"
#include "plat/winmsg.h"

namespace {

using namespace plat;

// Base units of an 8-point sans face, pinned so that the table below does not depend on the
// fonts installed.
constexpr DialogBaseUnits sample_units{6, 13};

// Reads back the resources compiled into this test program and compares them field by field with
// tables written by hand. The lookups take an id and, if wanted, a module name; without one they
// search the program's own module. Dialog measures are turned into pixels with fixed base units,
// so the expected rectangles hold on every machine. The last tests check that arithmetic alone,
// with numbers small enough to follow by hand.
struct ExpectedControl {
    const char* class_name;
    int32_t id;
    const char* text;
    uint32_t style;
    // Left, top, right and bottom in pixels. Position and size are scaled separately and then
    // added. The last row shows it: the left edge is -5 and 20 units of width give 30, so the
    // right edge is 25. Scaling the right edge itself could not give 25, as 16 units make 24 and
    // 17 make 25.5, rounded to 26.
    Rect pixels;
};

// In the order of the resource file, since the test compares by index. Styles are compared whole,
// so a row has to list every bit, including WS_VISIBLE. Of the two radio buttons only the first
// has WS_GROUP and WS_TABSTOP, because it opens the group.
const ExpectedControl every_control[] = {
    {"STATIC", -1, "&Name:", WS_VISIBLE | SS_LEFT, {11, 11, 56, 24}},
    {"EDIT", 1001, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {60, 8, 180, 28}},
    {"EDIT", 1002, "line", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL,
     {60, 33, 180, 82}},
    {"BUTTON", 1, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {270, 8, 345, 31}},
    {"BUTTON", 2, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, {270, 36, 345, 59}},
    {"BUTTON", 1003, "&Check", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, {11, 89, 101, 105}},
    {"BUTTON", 1004, "Group", WS_VISIBLE | BS_GROUPBOX, {105, 89, 255, 154}},
    {"BUTTON", 1005, "&Yes", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, {114, 106, 174, 122}},
    {"BUTTON", 1006, "&No", WS_VISIBLE | BS_AUTORADIOBUTTON, {114, 127, 174, 143}},
    {"LISTBOX", 1007, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS,
     {11, 163, 101, 228}},
    {"COMBOBOX", 1008, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, {105, 163, 195, 261}},
    {"COMBOBOX", 1009, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, {203, 163, 293, 261}},
    {"SCROLLBAR", 1010, "", WS_VISIBLE | SBS_HORZ, {11, 236, 161, 252}},
    {"SCROLLBAR", 1011, "", WS_VISIBLE | SBS_VERT, {342, 65, 357, 228}},
    {"SysListView32", 1012, "", WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {165, 236, 345, 285}},
    {"SysTreeView32", 1013, "", WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
     {270, 65, 338, 154}},
    // A negative coordinate rounds away from zero (-4.5 -> -5), a one-unit height to 2 pixels.
    {"STATIC", 1014, "", WS_VISIBLE | SS_ETCHEDHORZ | SS_NOTIFY, {-5, 260, 25, 262}},
};

TEST(ResourceRuntime, DialogTemplateKeepsEveryControlInOrderWithItsPixelRectangle) {
    const DialogTemplate* dialog = find_dialog_template(300);
    ASSERT_NE(dialog, nullptr);
    // The literal is split after \xDC because 'b' and 'e' are hex digits too and would otherwise
    // be read as part of the escape.
    EXPECT_STREQ(dialog->caption, "Every Control \x96 \xDC" "ber");  // en dash and U umlaut in Windows-1252
    EXPECT_EQ(dialog->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    EXPECT_EQ(dialog->font_points, 8);
    EXPECT_STREQ(dialog->font_face, "MS Sans Serif");
    // With base units 6 and 13 a unit is 6/4 pixels wide and 13/8 high: 240 units give 360, and
    // 180 give 292.5, rounded up to 293.
    EXPECT_EQ(dialog_client_size_in_pixels(*dialog, sample_units), (Size{360, 293}));

    // Both lists are indexed with the same i below, so a differing length has to end the test
    // here.
    ASSERT_EQ(dialog->controls.size(), std::size(every_control));
    for (size_t i = 0; i < dialog->controls.size(); ++i) {
        const DialogControl& control = dialog->controls[i];
        const ExpectedControl& expected = every_control[i];
        SCOPED_TRACE(std::string(expected.class_name) + " " + std::to_string(expected.id));
        EXPECT_STREQ(control.class_name, expected.class_name);
        EXPECT_EQ(control.id, expected.id);
        EXPECT_STREQ(control.text, expected.text);
        EXPECT_EQ(control.style, expected.style);
        EXPECT_EQ(control_rect_in_pixels(control, sample_units), expected.pixels);
    }
}

TEST(ResourceRuntime, DialogWithoutFontOrControlsGetsTheDefaults) {
    const DialogTemplate* dialog = find_dialog_template(301);
    ASSERT_NE(dialog, nullptr);
    // An omitted caption is an empty text and not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(dialog->caption, "");
    // Unlike the font, the style has no default to fall back on: no bits are added to a dialog
    // that names none.
    EXPECT_EQ(dialog->style, 0u);
    EXPECT_EQ(dialog->font_points, 8);
    EXPECT_STREQ(dialog->font_face, "MS Sans Serif");
    EXPECT_TRUE(dialog->controls.empty());
}

TEST(ResourceRuntime, MenuTemplateIsATree) {
    const MenuTemplate* menu = find_menu_template(2);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 2u);

    const MenuItem& session = menu->items[0];
    EXPECT_EQ(session.kind, MenuItemKind::popup);
    EXPECT_STREQ(session.text, "&Session");
    ASSERT_EQ(session.children.size(), 5u);
    // Separators and popups have the id 0, which no command can have, and a separator's text is
    // empty but not null. Only the guided runs entry is grayed.
    const struct {
        MenuItemKind kind;
        int32_t id;
        const char* text;
        bool grayed;
    } session_items[] = {
        {MenuItemKind::item, 32806, "R&un tutorial", false},
        {MenuItemKind::item, 32821, "&Guided runs ...", true},
        {MenuItemKind::separator, 0, "", false},
        {MenuItemKind::popup, 0, "&More", false},
        {MenuItemKind::item, 32783, "E&xit", false},
    };
    for (size_t i = 0; i < std::size(session_items); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(session.children[i].kind, session_items[i].kind);
        EXPECT_EQ(session.children[i].id, session_items[i].id);
        EXPECT_STREQ(session.children[i].text, session_items[i].text);
        EXPECT_EQ(session.children[i].grayed, session_items[i].grayed);
    }
    // Index 3 is the popup row of the table above; its own entries hang below it and are not
    // counted among the five.
    const MenuItem& more = session.children[3];
    ASSERT_EQ(more.children.size(), 1u);
    EXPECT_EQ(more.children[0].id, 40001);
    // The tab is a single character by now, the escape in the resource file having been resolved.
    EXPECT_STREQ(more.children[0].text, "Deep\titem");

    const MenuItem& help = menu->items[1];
    ASSERT_EQ(help.children.size(), 1u);
    EXPECT_EQ(help.children[0].id, 57664);
}

TEST(ResourceRuntime, AcceleratorsKeepKeysAndExactModifiers) {
    const AcceleratorTable* table = find_accelerators(2);
    ASSERT_NE(table, nullptr);
    // Letters and digits are stored by their character code, letters in upper case, and the other
    // keys by their VK_ code; VK_NEXT is Page Down. Modifiers are combined bits, and 0 means that
    // the key is pressed with none.
    const Accelerator expected[] = {
        {'D', 0, 32784},
        {'F', ACCEL_ALT, 32813},
        {'I', ACCEL_CONTROL, 32801},
        {VK_F5, ACCEL_CONTROL | ACCEL_SHIFT, 100},
        {VK_ESCAPE, ACCEL_SHIFT, 101},
        {VK_NEXT, ACCEL_ALT, 102},
        {VK_F12, 0, 103},
        {'7', 0, 104},
    };
    ASSERT_EQ(table->entries.size(), std::size(expected));
    // Compared by index, so the table must also keep the order of the resource file.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table->entries[i].key, expected[i].key);
        EXPECT_EQ(table->entries[i].modifiers, expected[i].modifiers);
        EXPECT_EQ(table->entries[i].command, expected[i].command);
    }
}

TEST(ResourceRuntime, StringsAreWindows1252WithEscapesResolved) {
    const struct {
        int32_t id;
        const char* text;
    } cases[] = {
        {1, "KT Interface API"},
        {7, "Caf\xE9 5 \x80"},
        {1000, "Quote \"inside\", back\\slash, two\nlines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(load_string(c.id), c.text);
    }
    // The two lookups report a missing id differently: the first with null, the second with an
    // empty string. A caller that must tell a missing string from an empty one needs the first.
    EXPECT_EQ(find_string_resource(2), nullptr);
    EXPECT_EQ(load_string(2), "");
}

TEST(ResourceRuntime, BitmapAndCursorHoldTheFileBytes) {
    QFile file(VOSK_FIXTURES "/res/tiny.bmp");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const BitmapResource* bitmap = find_bitmap_resource(103);
    ASSERT_NE(bitmap, nullptr);
    // Cast because QByteArray wants plain char. Size and content are both compared, so the bitmap
    // must be the whole file, headers included.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bitmap->bytes.data()), static_cast<qsizetype>(bitmap->bytes.size())),
              bytes);

    const CursorResource* cursor = find_cursor_resource(106);
    ASSERT_NE(cursor, nullptr);
    // The picture is the same size as the bitmap file. A BMP has no place for a hotspot, so the
    // two numbers below have to come from the resource itself.
    EXPECT_EQ(cursor->bytes.size(), static_cast<size_t>(bytes.size()));
    EXPECT_EQ(cursor->hotspot_x, 1);
    EXPECT_EQ(cursor->hotspot_y, 2);
}

TEST(ResourceRuntime, LookupsByModuleAndUnknownIds) {
    // Compares addresses: naming the program's own module leads to the very same template as
    // naming none.
    EXPECT_EQ(find_dialog_template(300, "test_platform"), find_dialog_template(300));
    // An unknown module gives null; the lookup does not fall back on the program's own template
    // 300.
    EXPECT_EQ(find_dialog_template(300, "Ktp32"), nullptr);
    EXPECT_EQ(find_dialog_template(299), nullptr);
    EXPECT_EQ(find_menu_template(3), nullptr);
    EXPECT_EQ(find_accelerators(1), nullptr);
    EXPECT_EQ(find_bitmap_resource(106), nullptr);  // a cursor's id names no bitmap
    EXPECT_EQ(find_cursor_resource(103), nullptr);
}

TEST(ResourceRuntime, ALibraryModuleIsFoundOnlyByItsName) {
    // Static, so that the tables stay valid until the process ends. The registration is not
    // undone, so the module may still be there when later tests run.
    static constexpr StringResource library_strings[] = {{1, "library title"}, {5, "five"}};
    static constexpr ResourceModule library{"LibraryUnderTest", false, {}, {}, {}, library_strings, {}, {}};
    register_resource_module(library);
    EXPECT_EQ(load_string(5, "LibraryUnderTest"), "five");
    EXPECT_EQ(load_string(1, "LibraryUnderTest"), "library title");
    // Id 1 exists in both modules. The library's must neither replace nor hide the program's.
    EXPECT_EQ(load_string(1), "KT Interface API");  // the program's own
    // Id 5 exists only in the library, so a lookup without a name must not stray into it.
    EXPECT_EQ(find_string_resource(5), nullptr);
}

TEST(DialogUnits, BaseWidthFromTheAlphabetWidth) {
    const struct {
        int32_t alphabet_width;
        int32_t base_width;
    } cases[] = {
        {312, 6},  // 12 per letter pair
        {311, 6},  // 11 -> (11 + 1) / 2
        {338, 7},
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alphabet_width);
        // The alphabet has 52 letters, so the width is divided by 26 and then halved, rounding up.
        // 338 / 26 is 13, and (13 + 1) / 2 gives 7. 311 / 26 is cut to 11, which still gives 6,
        // the same as 312.
        EXPECT_EQ(dialog_base_width(c.alphabet_width), c.base_width);
    }
}

TEST(DialogUnits, ScalingRoundsHalfAwayFromZero) {
    const struct {
        int32_t units;
        int32_t x_pixels;  // base width 6: x * 1.5
        int32_t y_pixels;  // base height 12: y * 1.5
    } cases[] = {
        {0, 0, 0}, {1, 2, 2}, {2, 3, 3}, {3, 5, 5}, {-1, -2, -2}, {-3, -5, -5}, {4, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        // Three units are 4.5 pixels and become 5; minus three are -4.5 and become -5. Adding a
        // half and rounding down would give -4, so negative values need their own treatment.
        EXPECT_EQ(dialog_x_to_pixels(c.units, {6, 12}), c.x_pixels);
        EXPECT_EQ(dialog_y_to_pixels(c.units, {6, 12}), c.y_pixels);
    }
}

}  // namespace
