// The tip window: light-grey erase, a translated tooltip over the whole window that goes with
// the window, and the shared drawing context bound to it and dropped with it.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/gfx_context.h"
#include "controls/tip_wnd.h"
#include "core/language.h"
#include "gfx_window_fixture.h"
#include "plat/common_controls.h"
#include "plat/gdi.h"

namespace {

// Fonts are created first and deleted last, around anything a test draws.
class TipWnd : public ::testing::Test {
protected:
    void SetUp() override {
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        plat::WndClass wc;
        wc.class_name = "TipWndTestClass";
        plat::register_class(wc);
    }
    void TearDown() override {
        // The context is shared by the whole program, so one left over from a test that stopped
        // early must not reach the next test.
        if (gfx_current()) gfx_release_context(gfx_current());
        // Otherwise an entry added by one test would translate texts in another.
        reset_language_table();
        gfx_delete_fonts();
    }
    // The last argument hands the tip object to the window being created. The object must outlive
    // that window, so the tests destroy the window before the tip leaves its scope.
    plat::Hwnd create(CTipWnd& tip) {
        return plat::create_window(0, "TipWndTestClass", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 60, 40, 0, 0,
                                   &tip);
    }
    // A tooltip finds a tool by window and id together, and here both are the tool window's
    // handle. The buffer starts zeroed, so if no text is copied the result is an empty string.
    static std::string tip_text(plat::Hwnd tooltip, plat::Hwnd tool) {
        char shown[80] = {};
        plat::ToolInfo info;
        info.hwnd = tool;
        info.id = tool;
        info.text = shown;
        plat::send_message(tooltip, plat::TTM_GETTEXT, 0, reinterpret_cast<plat::LParam>(&info));
        return shown;
    }
};

TEST_F(TipWnd, ErasesLightGrey) {
    CTipWnd tip;
    const plat::Hwnd w = create(tip);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(plat::get_class_long(w, plat::GCL_HBRBACKGROUND),
              static_cast<uintptr_t>(plat::get_stock_object(plat::LTGRAY_BRUSH)));
    plat::invalidate_rect(w, nullptr, true);
    plat::update_window(w);
    const plat::Hdc dc = plat::get_dc(w);
    EXPECT_EQ(plat::get_pixel(dc, 0, 0), gfxtest::silver);
    // The window is 60 by 40, so this is the corner opposite 0, 0, and the erase is shown to reach
    // both ends.
    EXPECT_EQ(plat::get_pixel(dc, 59, 39), gfxtest::silver);
    plat::release_dc(w, dc);
    plat::destroy_window(w);
}

// The entry is filed under 'S', the first letter of its source text. "Stops" begins with the same
// letter but has no entry, so it must be shown as given.
TEST_F(TipWnd, TooltipShowsTheTranslatedTextAndGoesWithTheWindow) {
    LanguageEntry* entry = add_language_entry('S');
    ASSERT_NE(entry, nullptr);
    std::strcpy(entry->source, "Starts the run");
    std::strcpy(entry->translation, "Lance la partie");

    CTipWnd tip;
    const plat::Hwnd w = create(tip);
    // Creating the window makes no tooltip. AttachToolTip does.
    EXPECT_EQ(tip.tooltip(), 0u);
    tip.AttachToolTip("Starts the run");
    const plat::Hwnd first = tip.tooltip();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(tip_text(first, w), "Lance la partie");

    // A second text replaces the first tooltip rather than stacking another one.
    tip.AttachToolTip("Stops");
    EXPECT_FALSE(plat::is_window(first));
    const plat::Hwnd second = tip.tooltip();
    EXPECT_EQ(tip_text(second, w), "Stops");

    plat::destroy_window(w);
    EXPECT_FALSE(plat::is_window(second));
    // The handle in the object is cleared too, so it does not keep naming a destroyed window.
    EXPECT_EQ(tip.tooltip(), 0u);
}

// The current context belongs to one window at a time. Destroying the tip may drop it when it is
// bound to the tip, but another window's binding must survive.
TEST_F(TipWnd, DestroyingDropsTheSharedContextOnlyWhenItIsTheWindows) {
    struct Case {
        const char* name;
        bool bound_to_tip;
    };
    const Case cases[] = {{"bound to the tip window", true}, {"bound to another window", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTipWnd tip;
        const plat::Hwnd w = create(tip);
        const plat::Hwnd other = gfxtest::make_window(20, 20);
        if (c.bound_to_tip) {
            tip.SelectForDrawing();
            ASSERT_NE(gfx_current(), nullptr);
            EXPECT_EQ(gfx_current()->window, w);
        } else {
            gfx_use_window(other);
        }
        plat::destroy_window(w);
        if (c.bound_to_tip) {
            EXPECT_EQ(gfx_current(), nullptr);
        } else {
            ASSERT_NE(gfx_current(), nullptr);
            EXPECT_EQ(gfx_current()->window, other);
            // The tip left this context alone, so the test releases it while the window it is
            // bound to still exists.
            gfx_release_context(gfx_current());
        }
        plat::destroy_window(other);
    }
}

}  // namespace
