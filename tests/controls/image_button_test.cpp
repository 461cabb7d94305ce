// Image buttons: the press, move and release machine driven through the layer's input, the
// painting of each state, the caption font, and the yellow tip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chrome_test_fixture.h"
#include "controls/button_tip.h"
#include "controls/button_tip_host.h"
#include "controls/image_button.h"
#include "controls/resource_bitmap.h"
#include "core/control_helpers.h"
#include "plat/common_controls.h"
#include "plat/input.h"

using namespace chrometest;
using plat::Point;
namespace input = plat::testing;

namespace {

constexpr int32_t kCommand = 32777;
constexpr int32_t W = 85;
constexpr int32_t H = 22;
// Both points are in the button's client coordinates. kOut is at x 115, 30 pixels past the right
// edge, on the same row as kIn.
constexpr Point kIn{20, 10};
constexpr Point kOut{W + 30, 10};

class ImageButtonTest : public ChromeTest {
protected:
    // The probe is pinned to 13 so that the caption font does not depend on the machine's own
    // settings.
    void SetUp() override {
        ChromeTest::SetUp();
        set_caption_height_probe(&normal_fonts);
    }
    // The button goes before the base fixture tears down. Tests that delete it themselves must set
    // the pointer to null, which makes this delete do nothing.
    void TearDown() override {
        set_caption_height_probe(nullptr);
        delete button;
        ChromeTest::TearDown();
    }

    static int32_t normal_fonts() { return 13; }
    static int32_t large_fonts() { return 20; }

    // Each call overwrites the pointer without freeing the old button, so a loop must delete the
    // previous one first. Creation is checked with EXPECT because the ASSERT macros cannot be used
    // in a function that returns a value.
    CImageButton& make(const char* text = "Marketing", int32_t text_x = 25, plat::Rect at = {50, 40, 50 + W, 40 + H}) {
        button = new CImageButton;
        EXPECT_TRUE(button->Create(top, kCommand, at, text, "Visit", text_x));
        return *button;
    }
    plat::Hwnd hb() const { return button->hwnd(); }
    // The black ink of the caption on an outline-free button in the state.
    plat::Rect caption_in(int32_t state) {
        // The state is set before measuring, so the box belongs to that state. Callers switch the
        // outline off first, since its black lines would otherwise count as caption ink. When
        // there is no ink, right is expected to be 0.
        button->SetState(state);
        return box_of(hb(), black, plat::Rect{0, 0, W, H});
    }

    CImageButton* button = nullptr;
};

// ---- the mouse machine -------------------------------------------------------------------

struct Step {
    char op;   // d press, u release, m move with the button held, h move with no button
    Point at;
    // What state() must return straight after the step, which during a press is the state shown
    // and not yet the one a toggle will settle in.
    int32_t shown_after;
};

// A toggle's release depends on the state before the press, not on the one shown. Starting up, a
// press and release inside leave it down; the next press also shows down, but its release gives
// up. Dragging out shows up even for a toggle that was down, and releasing there restores down
// without a command.
TEST_F(ImageButtonTest, PressMoveAndReleaseFollowTheButtonKind) {
    using B = CImageButton;
    struct Case {
        const char* name;
        int32_t kind;
        int32_t holds;
        int32_t start;
        std::vector<Step> steps;
        // Commands expected from the whole sequence, counted once after the last step.
        size_t posts;
    };
    const Case cases[] = {
        {"push clicked", B::KIND_PUSH, 0, B::STATE_UP, {{'d', kIn, B::STATE_DOWN}, {'u', kIn, B::STATE_UP}}, 1},
        {"push released outside", B::KIND_PUSH, 0, B::STATE_UP,
         {{'d', kIn, B::STATE_DOWN}, {'m', kOut, B::STATE_UP}, {'u', kOut, B::STATE_UP}}, 0},
        {"push released outside without a move", B::KIND_PUSH, 0, B::STATE_UP,
         {{'d', kIn, B::STATE_DOWN}, {'u', kOut, B::STATE_UP}}, 0},
        {"push dragged out and back", B::KIND_PUSH, 0, B::STATE_UP,
         {{'d', kIn, B::STATE_DOWN}, {'m', kOut, B::STATE_UP}, {'m', kIn, B::STATE_DOWN}, {'u', kIn, B::STATE_UP}}, 1},
        {"toggle pressed twice", B::KIND_TOGGLE, 0, B::STATE_UP,
         {{'d', kIn, B::STATE_DOWN}, {'u', kIn, B::STATE_DOWN}, {'d', kIn, B::STATE_DOWN}, {'u', kIn, B::STATE_UP}}, 2},
        {"toggle released outside keeps its state", B::KIND_TOGGLE, 0, B::STATE_DOWN,
         {{'d', kIn, B::STATE_DOWN}, {'m', kOut, B::STATE_UP}, {'u', kOut, B::STATE_DOWN}}, 0},
        {"toggle that is down, dragged out and back", B::KIND_TOGGLE, 0, B::STATE_DOWN,
         {{'d', kIn, B::STATE_DOWN}, {'m', kOut, B::STATE_UP}, {'m', kIn, B::STATE_DOWN}, {'u', kIn, B::STATE_UP}}, 1},
        {"toggle that holds ignores presses while down", B::KIND_TOGGLE, 1, B::STATE_DOWN,
         {{'d', kIn, B::STATE_DOWN}, {'u', kIn, B::STATE_DOWN}}, 0},
        {"toggle that holds goes down", B::KIND_TOGGLE, 1, B::STATE_UP,
         {{'d', kIn, B::STATE_DOWN}, {'u', kIn, B::STATE_DOWN}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageButton& b = make();
        b.m_kind = c.kind;
        b.m_toggle_holds = c.holds;
        // Cases that start up leave the new button alone, so they also depend on Create giving
        // that state.
        if (c.start != CImageButton::STATE_UP) b.SetState(c.start);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(1, s.op));
            switch (s.op) {
            case 'd': input::mouse_down(hb(), s.at); break;
            case 'u': input::mouse_up(hb(), s.at); break;
            case 'm':
                // The move is sent straight to the button with the left button flag in wparam, so
                // it arrives even for kOut, which lies outside the window.
                plat::send_message(hb(), plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::make_lparam(s.at.x, s.at.y));
                break;
            default: input::mouse_move(hb(), s.at); break;
            }
            EXPECT_EQ(b.state(), s.shown_after);
            if (s.op == 'u') {
                // Checked after each release, inside or outside, because a press that kept the
                // capture would swallow the mouse input of other windows.
                EXPECT_FALSE(b.pressed());
                EXPECT_EQ(plat::get_capture(), 0u) << "the release lets the mouse go";
            }
        }
        const auto commands = take_commands();
        // A wrong count ends the test here, and TearDown then frees the button.
        ASSERT_EQ(commands.size(), c.posts);
        for (const Command& cmd : commands) {
            EXPECT_EQ(cmd.wparam, static_cast<plat::WParam>(kCommand));
            // lparam carries only the low 16 bits of the button's handle, so the expected value is
            // masked in the same way.
            EXPECT_EQ(cmd.lparam, static_cast<plat::LParam>(hb() & 0xFFFF));
        }
        // Deleted and cleared so that the next make() does not lose this button and TearDown does
        // not free it twice.
        delete button;
        button = nullptr;
    }
}

TEST_F(ImageButtonTest, ThePressHoldsTheMouseUntilReleasedAndLosingItEndsThePress) {
    make();
    input::mouse_down(hb(), kIn);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(plat::get_capture(), hb());

    // Losing the capture must cancel the press at once: the button shows up and is no longer
    // pressed, before any release arrives.
    plat::set_capture(top);   // somebody else takes the mouse mid-press
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(button->state(), CImageButton::STATE_UP);
    // The top window gives the mouse back first, so the release below is not made while another
    // window holds the capture.
    plat::release_capture();
    input::mouse_up(hb(), kIn);
    EXPECT_TRUE(take_commands().empty()) << "a release after the press was lost posts nothing";
}

TEST_F(ImageButtonTest, ADisabledButtonTakesNoInputAndComesBackEnabled) {
    make();
    button->SetState(CImageButton::STATE_DISABLED);
    EXPECT_FALSE(plat::is_window_enabled(hb()));
    input::click(hb(), kIn);
    EXPECT_EQ(button->state(), CImageButton::STATE_DISABLED);
    EXPECT_TRUE(take_commands().empty());

    // Only the change to the up state enables the window again here. Going from disabled to down
    // changes the state but leaves the window disabled, so code that wants a usable button must
    // pass through up.
    button->SetState(CImageButton::STATE_DOWN);
    EXPECT_FALSE(plat::is_window_enabled(hb())) << "state 1 leaves the window as it is";
    button->SetState(CImageButton::STATE_UP);
    EXPECT_TRUE(plat::is_window_enabled(hb()));
    input::click(hb(), kIn);
    EXPECT_EQ(take_commands().size(), 1u);
}

TEST_F(ImageButtonTest, TheCaptionFieldKeepsFortyCharacters) {
    const std::string forty(40, 'a');
    // Forty characters fit whole, which shows that the limit is inclusive; with 45 the last five
    // are dropped. The window text must be cut in the same way as the button's own field.
    for (const std::string& text : {forty, forty + "bcdef"}) {
        make(text.c_str());
        EXPECT_EQ(std::string(button->text()), forty);
        EXPECT_EQ(plat::get_window_text(hb()), forty);
        delete button;
        button = nullptr;
    }
}

TEST_F(ImageButtonTest, TheButtonCarriesAStandardTooltipAndResizesInPlace) {
    make("Open", 21, plat::Rect{50, 40, 102, 62});
    std::string shown;
    // Other tooltip windows may exist, so each one is asked for the tool whose hwnd and id are
    // both the button's handle. Returning true goes on to the next window, and the search stops
    // once one of them gives a text.
    plat::enum_top_level_windows([&](plat::Hwnd w) {
        if (!is_control_class(w, "TOOLTIPS_CLASS32")) return true;
        char text[80] = {};
        plat::ToolInfo tool;
        tool.hwnd = hb();
        tool.id = hb();
        tool.text = text;
        plat::send_message(w, plat::TTM_GETTEXT, 0, reinterpret_cast<plat::LParam>(&tool));
        if (text[0]) shown = text;
        return shown.empty();
    });
    EXPECT_EQ(shown, "Visit");

    const plat::Rect before = plat::window_rect(hb());
    // Only the width and height may change. The window rectangles are in screen coordinates, so
    // equal left and top values mean that the button did not move.
    button->SetSize(30, 18, false);
    const plat::Rect after = plat::window_rect(hb());
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, 30);
    EXPECT_EQ(after.bottom - after.top, 18);
}

// ---- painting -----------------------------------------------------------------------------

// The first pixel of the bitmap, scanning rows inside a margin, that is not silver.
Point first_ink(plat::Hbitmap bitmap, int32_t margin) {
    const plat::Hdc mem = plat::create_compatible_dc(0);
    const plat::Hgdiobj old = plat::select_object(mem, bitmap);
    plat::BitmapInfo info;
    plat::get_object(bitmap, info);
    // A negative x means nothing has been found yet, and it ends both loops as soon as a pixel is
    // found. A bitmap that is all silver, or too small for the margin, returns (-1, -1), so
    // callers should check x before using the point.
    Point found{-1, -1};
    for (int32_t y = margin; y < info.height - margin && found.x < 0; ++y)
        for (int32_t x = margin; x < info.width - margin && found.x < 0; ++x)
            if (plat::get_pixel(mem, x, y) != silver) found = Point{x, y};
    // The old object is selected back before the context is deleted, because a bitmap still
    // selected into a context cannot be deleted by the caller.
    plat::select_object(mem, old);
    plat::delete_dc(mem);
    return found;
}

// A bitmap can be selected into only one context at a time, so it is selected just for this read
// and released again before returning.
plat::Colorref bitmap_pixel(plat::Hbitmap bitmap, Point at) {
    const plat::Hdc mem = plat::create_compatible_dc(0);
    const plat::Hgdiobj old = plat::select_object(mem, bitmap);
    const plat::Colorref c = plat::get_pixel(mem, at.x, at.y);
    plat::select_object(mem, old);
    plat::delete_dc(mem);
    return c;
}

TEST_F(ImageButtonTest, PicturesAreCentredShiftedWhenDownAndReplacedWhenDisabled) {
    // A 65 x 20 picture on a 75 x 30 button sits at (5, 5).
    const int32_t picture = 232;
    const plat::Hbitmap reference = load_resource_bitmap(picture);
    ASSERT_NE(reference, 0u);
    // The probe must be a pixel that is not silver, otherwise a bare button face would pass as the
    // picture. The margin of 3 keeps it away from the picture's edge.
    const Point ink = first_ink(reference, 3);
    ASSERT_GE(ink.x, 0);
    const plat::Colorref expected = bitmap_pixel(reference, ink);
    plat::delete_object(reference);

    make("", 20, plat::Rect{10, 10, 85, 40});
    button->SetUpImage(picture);
    struct Case {
        int32_t state;
        // Added to the ink position on both axes. The centred 5 comes from (75 - 65) / 2 and (30 -
        // 20) / 2, and the down state adds 2 to make 7.
        int32_t offset;
    };
    for (const Case& c : {Case{CImageButton::STATE_UP, 5}, Case{CImageButton::STATE_DOWN, 7},
                          Case{CImageButton::STATE_DISABLED, 5}}) {
        SCOPED_TRACE(c.state);
        button->SetState(c.state);
        EXPECT_EQ(pixel(hb(), c.offset + ink.x, c.offset + ink.y), expected);
    }

    // A disabled picture of its own replaces the up picture in that state.
    button->SetUpImage(108);
    button->SetDisabledImage(118);
    button->SetState(CImageButton::STATE_DISABLED);
    const plat::Hbitmap disabled = load_resource_bitmap(118);
    const Point at = first_ink(disabled, 3);
    // This picture is 85 x 22, wider than the button, so centring gives x = -5 and y = 4. Its
    // first five columns fall outside the button.
    const int32_t x = (75 - 85) / 2, y = (30 - 22) / 2;
    EXPECT_EQ(pixel(hb(), x + at.x, y + at.y), bitmap_pixel(disabled, at));
    plat::delete_object(disabled);
}

TEST_F(ImageButtonTest, ADownPictureIsDrawnAtTheCornerWithoutBevel) {
    make();
    button->SetUpImage(108);
    button->SetDownImage(117);
    button->SetState(CImageButton::STATE_DOWN);
    const plat::Hbitmap down = load_resource_bitmap(117);
    // These points lie where an outline, a bevel or the usual shift of 2 for the down state would
    // show. Matching the picture at (0, 0) and at the far corner (84, 21) means that it covers the
    // whole button unshifted.
    for (const Point p : {Point{0, 0}, Point{1, 1}, Point{W - 1, H - 1}, Point{W / 2, 1}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(pixel(hb(), p.x, p.y), bitmap_pixel(down, p));
    }
    plat::delete_object(down);
}

// The bevel starts inside the outline when there is one, and at the very edge when there is none.
// Raised, the full bevel has two white and two grey lines, while the thin one has a single white
// line but still two grey. Sunken, the full bevel is grey only at the top and left, and the thin
// one has one grey line on each side.
TEST_F(ImageButtonTest, OutlineAndBevelFollowTheLineRules) {
    using B = CImageButton;
    struct Expect {
        Point at;
        plat::Colorref color;
    };
    struct Case {
        const char* name;
        int32_t style;
        int32_t outline;
        int32_t round;
        int32_t state;
        std::vector<Expect> pixels;
    };
    // Edge lines are probed at the middle of each side, away from the corners where white and grey
    // meet. The corner rows have their own points: in the full bevel the top white line reaches x
    // 82 on row 1 but only 81 on row 2, and the grey at x 83 starts on row 2.
    const int32_t mx = W / 2, my = H / 2;
    const Case cases[] = {
        {"full, square outline", B::BEVEL_FULL, 1, 0, B::STATE_UP,
         {{{0, 0}, black}, {{mx, 0}, black}, {{W - 1, my}, black}, {{mx, 1}, white}, {{mx, 2}, white},
          {{1, my}, white}, {{2, my}, white}, {{mx, 3}, silver}, {{W - 2, my}, grey}, {{W - 3, my}, grey},
          {{mx, H - 2}, grey}, {{mx, H - 3}, grey}, {{W - 4, my}, silver}, {{W - 3, 1}, white}, {{W - 2, 1}, silver}, {{W - 4, 2}, white},
          {{W - 3, 2}, silver}, {{W - 2, 2}, grey}}},
        {"full, round outline", B::BEVEL_FULL, 1, 1, B::STATE_UP,
         {{{mx, 0}, black}, {{0, my}, black}, {{mx, 1}, white}}},
        {"thin, no outline", B::BEVEL_THIN, 0, 1, B::STATE_UP,
         {{{mx, 0}, white}, {{0, my}, white}, {{mx, 1}, silver}, {{1, my}, silver}, {{W - 1, my}, grey},
          {{W - 2, my}, grey}, {{mx, H - 1}, grey}, {{mx, H - 2}, grey}, {{W - 2, 1}, grey}, {{1, H - 2}, grey}}},
        {"full sunken", B::BEVEL_FULL, 1, 0, B::STATE_DOWN,
         {{{mx, 0}, black}, {{mx, 1}, grey}, {{mx, 2}, grey}, {{1, my}, grey}, {{2, my}, grey},
          {{mx, H - 2}, silver}, {{W - 2, my}, silver}}},
        {"thin sunken", B::BEVEL_THIN, 0, 1, B::STATE_DOWN,
         {{{mx, 0}, grey}, {{0, my}, grey}, {{mx, H - 1}, grey}, {{W - 1, my}, grey}, {{mx, 1}, silver},
          {{W - 2, my}, silver}}},
        {"disabled is raised", B::BEVEL_THIN, 0, 1, B::STATE_DISABLED, {{{mx, 0}, white}, {{W - 1, my}, grey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty caption keeps text away from the probed pixels.
        make("");
        button->SetBevelStyle(c.style);
        button->SetOutline(c.outline);
        button->SetRoundOutline(c.round);
        button->SetState(c.state);
        for (const Expect& e : c.pixels) {
            SCOPED_TRACE(std::to_string(e.at.x) + "," + std::to_string(e.at.y));
            EXPECT_EQ(pixel(hb(), e.at.x, e.at.y), e.color);
        }
        delete button;
        button = nullptr;
    }
    make("");
    button->SetRoundOutline(1);
    button->SetState(B::STATE_UP);
    EXPECT_NE(pixel(hb(), 0, 0), black) << "a round outline leaves its corners out";
}

TEST_F(ImageButtonTest, TheCaptionMovesWithThePressAndIsLeftOffWhenDisabled) {
    make("Marketing", 25);
    // Without this the box would measure the black outline instead of the caption.
    button->SetOutline(0);
    const plat::Rect up = caption_in(CImageButton::STATE_UP);
    // An empty box would make the shift comparisons below meaningless, so the test stops here if
    // no caption was drawn.
    ASSERT_GT(up.right, up.left);
    EXPECT_GE(up.left, 25);
    const plat::Rect down = caption_in(CImageButton::STATE_DOWN);
    EXPECT_EQ(down.left, up.left + 2);
    EXPECT_EQ(down.top, up.top + 2);
    EXPECT_EQ(caption_in(CImageButton::STATE_DISABLED).right, 0) << "no caption on a disabled button";
}

TEST_F(ImageButtonTest, LargeSystemFontsGiveCaptionsASmallerFont) {
    make("Marketing", 25);
    button->SetOutline(0);
    const plat::Rect shared = caption_in(CImageButton::STATE_UP);
    // The probe changes after the button was created and measured, so the font has to follow the
    // height at the time of painting. The same text must then come out narrower in both the up and
    // the down state.
    set_caption_height_probe(&large_fonts);
    for (const int32_t state : {CImageButton::STATE_UP, CImageButton::STATE_DOWN}) {
        SCOPED_TRACE(state);
        const plat::Rect small = caption_in(state);
        ASSERT_GT(small.right, small.left);
        EXPECT_LT(small.right - small.left, shared.right - shared.left);
    }
}

// ---- the yellow tip ------------------------------------------------------------------------

// The frame as the tip sees it: the test's top window, and a log of the hiding flag.
class FakeFrame : public ButtonTipHost {
public:
    explicit FakeFrame(plat::Hwnd frame) : m_frame(frame) {}
    plat::Rect screen_rect() const override { return plat::window_rect(m_frame); }
    // The log takes one letter per call: H when the flag is raised and h when it is cleared.
    // Together with the letters from update_at_once, this lets a test check the order of calls as
    // one string.
    void set_hiding_tip(bool hiding) override {
        hiding_tip = hiding;
        log += hiding ? "H" : "h";
    }
    void update_at_once() override {
        // The tip is looked up by its child id at the moment of the update. A capital U means that
        // the flag was set then, and a dash is added when the tip window still exists but is
        // already hidden.
        const plat::Hwnd tip = plat::get_dlg_item(m_frame, CButtonTip::kId);
        log += hiding_tip ? "U" : "u";
        if (tip && !plat::is_window_visible(tip)) log += "-";
    }
    bool hiding_tip = false;
    std::string log;

private:
    plat::Hwnd m_frame;
};

class ButtonTipTest : public ImageButtonTest {
protected:
    // The base fixture runs first because the fake frame needs the top window's handle.
    void SetUp() override {
        ImageButtonTest::SetUp();
        frame = std::make_unique<FakeFrame>(top);
        set_button_tip_host(frame.get());
    }
    // The order is the reverse of SetUp. The base deletes the button, which may still have a tip
    // to hide through the host, so the host is cleared only afterwards. The frame object itself
    // lives until the fixture is destroyed.
    void TearDown() override {
        ImageButtonTest::TearDown();
        set_button_tip_host(nullptr);
    }
    std::unique_ptr<FakeFrame> frame;
};

TEST_F(ButtonTipTest, RestingOnTheButtonShowsTheTipAboveIt) {
    make();
    input::mouse_move(hb(), kIn);
    EXPECT_EQ(button->tip(), nullptr) << "no tip without a tip text";
    button->SetTooltip("Visit the Marketing department");
    // The text is set while the mouse is already over the button, so it takes another move, one
    // pixel on, to bring up the tip.
    input::mouse_move(hb(), Point{kIn.x + 1, kIn.y});
    ASSERT_NE(button->tip(), nullptr);
    const plat::Hwnd tip = button->tip()->hwnd();
    EXPECT_EQ(plat::get_parent(tip), top);
    EXPECT_EQ(plat::get_dlg_ctrl_id(tip), CButtonTip::kId);
    EXPECT_TRUE(plat::is_window_visible(tip));
    const plat::Rect at = plat::window_rect(tip);
    const plat::Rect frame_at = plat::window_rect(top);
    // The length of the text passed to SetTooltip above, so the two must change together. The tip
    // is expected to be 6 * 30 + 8 = 188 pixels wide.
    const int32_t text_length = 30;
    EXPECT_EQ(at.left - frame_at.left, 50 - 3);
    // The tip starts at y 26 and is 16 tall, so it ends at 42 and covers the top two rows of the
    // button, which starts at 40.
    EXPECT_EQ(at.top - frame_at.top, 40 - 14);
    EXPECT_EQ(at.right - at.left, 6 * text_length + 8);
    EXPECT_EQ(at.bottom - at.top, 16);
    EXPECT_EQ(frame->log, "u") << "the frame is updated at once";
    EXPECT_EQ(pixel(tip, 2, 2), plat::rgb(255, 255, 0));
    EXPECT_EQ(plat::get_capture(), 0u) << "hovering never grabs the mouse";
}

TEST_F(ButtonTipTest, AClickDismissesTheTipUntilTheMouseHasLeft) {
    make();
    button->SetTooltip("Visit");
    input::mouse_move(hb(), kIn);
    ASSERT_NE(button->tip(), nullptr);
    // Showing the tip has already logged an update, so the log is emptied to hold only what the
    // click causes.
    frame->log.clear();
    input::click(hb(), kIn);
    EXPECT_EQ(button->tip(), nullptr);
    EXPECT_TRUE(button->tip_dismissed());
    // In order, the flag is raised, the frame updates while the tip window is hidden but still
    // there, and the flag is cleared. Destroying the window before the update would lose the dash.
    EXPECT_EQ(frame->log, "HU-h") << "the flag is set while the hidden tip's place repaints";
    EXPECT_EQ(plat::get_dlg_item(top, CButtonTip::kId), 0u) << "the tip window is gone";

    input::mouse_move(hb(), Point{kIn.x + 2, kIn.y});
    EXPECT_EQ(button->tip(), nullptr) << "dismissed: no tip while the mouse stays";
    // A move over the top window is how the button learns that the mouse has left; only then may
    // the next hover show a tip again.
    input::mouse_move(top, Point{5, 5});
    EXPECT_FALSE(button->tip_dismissed()) << "leaving the button clears the dismissal";
    input::mouse_move(hb(), kIn);
    EXPECT_NE(button->tip(), nullptr);
    input::mouse_move(top, Point{5, 5});
    EXPECT_EQ(button->tip(), nullptr) << "leaving hides the tip";
}

TEST_F(ButtonTipTest, WithoutAFrameNoTipIsShown) {
    // This takes away the host that SetUp installed. With a tip text set and the mouse over the
    // button, the host is the one thing lacking.
    set_button_tip_host(nullptr);
    make();
    button->SetTooltip("Visit");
    input::mouse_move(hb(), kIn);
    EXPECT_EQ(button->tip(), nullptr);
}

TEST_F(ButtonTipTest, DestroyingTheButtonHidesItsTip) {
    make();
    button->SetTooltip("Visit");
    input::mouse_move(hb(), kIn);
    ASSERT_NE(button->tip(), nullptr);
    delete button;
    button = nullptr;
    // The tip is a child of the top window, not of the button, so destroying the button's window
    // would not remove it by itself; the button has to do that.
    EXPECT_EQ(plat::get_dlg_item(top, CButtonTip::kId), 0u);
}

}  // namespace
