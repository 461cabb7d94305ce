#pragma once
// A bitmap button drawn by the program in three states (up, down, disabled), with an optional
// caption, as a push button or a toggle. Released over itself it posts 0x40C with its command
// id to its parent. It carries a standard tooltip and, when given a text, a yellow tip shown
// while the mouse rests on it.
#include <cstdint>
#include <memory>

#include "plat/types.h"
#include "plat/window.h"

class CButtonTip;

constexpr plat::Uint WM_BUTTON_COMMAND = 0x40C;

class CImageButton : public plat::Wnd {
public:
    enum : int32_t { STATE_UP = 0, STATE_DOWN = 1, STATE_DISABLED = 2 };
    enum : int32_t { KIND_PUSH = 0, KIND_TOGGLE = 1 };
    enum : int32_t { BEVEL_FULL = 0, BEVEL_THIN = 1 };
    static constexpr int32_t kTextChars = 40;

    CImageButton();
    ~CImageButton() override;
    CImageButton(const CImageButton&) = delete;
    CImageButton& operator=(const CImageButton&) = delete;

    // A visible child with the caption as its window text and the command id as its control
    // id, then a standard tooltip with the translated tooltip text. False when creation fails.
    bool Create(plat::Hwnd parent, int32_t command_id, const plat::Rect& rect, const char* text, const char* tooltip,
                int32_t text_x);
    // 2 disables the window, 0 enables it, 1 leaves it; repaints at once.
    void SetState(int32_t state);
    void SetUpImage(int32_t bitmap_id);
    void SetDownImage(int32_t bitmap_id);
    void SetDisabledImage(int32_t bitmap_id);
    void SetTooltip(const char* text);
    void SetBevelStyle(int32_t style) { m_bevel_style = style; }
    void SetOutline(int32_t on) { m_outline = on; }
    void SetRoundOutline(int32_t on) { m_round_outline = on; }
    void SetBevelWidth(int32_t width) { m_bevel_width = width; }
    // Resizes in place; without repainting when redraw is false.
    void SetSize(int32_t width, int32_t height, bool redraw);
    void PostCommand();

    int32_t command_id() const { return m_command_id; }
    int32_t state() const { return m_state; }
    bool pressed() const { return m_pressed != 0; }
    bool tip_dismissed() const { return m_tip_dismissed != 0; }
    const CButtonTip* tip() const { return m_tip.get(); }
    const char* text() const { return m_text; }

    // Set by the owner: the toolbar's department buttons are toggles that hold.
    int32_t m_kind = KIND_PUSH;
    int32_t m_toggle_holds = 0;

    MSGMAP_DECLARE()
    void OnPaint();
    plat::LResult OnLButtonDown(plat::WParam keys, plat::LParam point);
    plat::LResult OnMouseMove(plat::WParam keys, plat::LParam point);
    plat::LResult OnLButtonUp(plat::WParam keys, plat::LParam point);
    void OnMouseLeave();
    plat::LResult OnCaptureChanged(plat::WParam, plat::LParam new_holder);

private:
    bool inside(plat::LParam point) const;
    void show_state(int32_t state);
    void ShowTip();
    void HideTip();
    // The press ends without a command: the button shows what it showed before it.
    void abandon_press();
    void replace_bitmap(plat::Hbitmap& slot, int32_t bitmap_id);
    void paint_outline_and_bevel(plat::Hdc dc, bool sunken) const;
    void paint_caption(plat::Hdc dc, int32_t shift, bool down) const;

    plat::Hwnd m_parent = 0;
    int32_t m_command_id = 0;
    std::unique_ptr<CButtonTip> m_tip;
    std::unique_ptr<char[]> m_tip_text;
    int32_t m_tip_dismissed = 0;
    char m_text[kTextChars + 1] = {};
    int32_t m_text_x = 0;
    int32_t m_bevel_style = BEVEL_FULL;
    int32_t m_outline = 1;
    int32_t m_round_outline = 1;
    int32_t m_bevel_width = 2;
    plat::Hbitmap m_bmp_up = 0;
    plat::Hbitmap m_bmp_down = 0;
    plat::Hbitmap m_bmp_disabled = 0;
    int32_t m_pressed = 0;
    int32_t m_state = STATE_UP;
    int32_t m_toggle_before = STATE_UP;
};

// The list-box item height that picks the caption font (above 16: large system fonts).
// Tests put a probe of their own in; null restores the system's answer.
void set_caption_height_probe(int32_t (*probe)());
