// Windows-1252 texts on their way through windows: titles shown in Unicode, typed characters
// arriving as bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "plat/app.h"
#include "plat/input.h"
#include "plat/text.h"
#include "plat/window.h"
#include "plat/winmsg.h"
#include "window_test_util.h"

using wintest::logged;

namespace {

class SvcTextThroughWindows : public wintest::WindowTest {};

bool some_window_shows_title(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == title) return true;
    }
    return false;
}

}  // namespace

TEST_F(SvcTextThroughWindows, EveryByteSurvivesAWindowTitle) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));  // 0 ends the text
    const plat::Hwnd hwnd = wintest::make_top(nullptr, plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE);
    ASSERT_TRUE(plat::set_window_text(hwnd, all.c_str()));
    EXPECT_EQ(plat::get_window_text(hwnd), all);

    QString shown;
    for (unsigned char c : all) shown.append(QChar(plat::cp1252_to_unicode(c)));
    EXPECT_TRUE(some_window_shows_title(shown));
    // The euro sign and the macron as the user sees them.
    ASSERT_TRUE(plat::set_window_text(hwnd, "\x80 \xAF"));
    EXPECT_TRUE(some_window_shows_title(QString::fromUtf8("\xE2\x82\xAC \xC2\xAF")));
}

TEST_F(SvcTextThroughWindows, TypedCharactersArriveAsWindows1252Bytes) {
    wintest::LogWnd object;
    const plat::Hwnd hwnd = wintest::make_top(&object, plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE);
    plat::set_focus(hwnd);
    // e-acute, euro sign, left double quote, a CJK character and an emoji (outside the code page).
    plat::testing::type_text("\xC3\xA9\xE2\x82\xAC\xE2\x80\x9C\xE4\xB8\xAD\xF0\x9F\x98\x80");
    plat::testing::process_pending();
    std::vector<plat::WParam> chars;
    for (const wintest::Logged& l : logged({plat::WM_CHAR})) chars.push_back(l.wparam);
    EXPECT_EQ(chars, (std::vector<plat::WParam>{0xE9, 0x80, 0x93, '?', '?'}));
}
